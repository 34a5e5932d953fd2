#pragma once

// The reads of the supplier selection ("Seleção para Listagem"): the lists
// beside its codes, the checks of the codes typed and the selection's
// statement. Values are always bound.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;
class TQuery;

// The filters as typed (trimmed).
struct TFiltroFornecedores {
    QString Linha;              // product line
    QString Inicio, Fim;        // code or name range
    bool Numerica = false;      // by code (else by name)
    QString Tipo, Estado, Cidade, Pessoa;
    bool PorCep = false;        // in order of postcode (the labels)
};

class TConsultasFiltroFo
{
public:
    explicit TConsultasFiltroFo(TConexao* conexao) : m_conexao(conexao) {}

    // (code, text) of the lists, in their order.
    QList<QPair<QString, QString>> TiposFornecedor() const;
    QList<QPair<QString, QString>> Linhas() const;
    QList<QPair<QString, QString>> Etiquetas() const;
    // Every city, or only the state's.
    QList<QPair<QString, QString>> Cidades(const QString& uf = QString()) const;

    // The supplier's name; false when the code is not registered.
    bool NomeFornecedor(const QString& codFornec, QString& nome) const;
    bool TipoExiste(const QString& tipo) const;
    bool EstadoExiste(const QString& uf) const;
    // The city is registered (in the state, when one is given).
    bool CidadeExiste(const QString& codCidade, const QString& uf) const;
    bool LinhaExiste(int codLinha) const;

    // Sets the selection's statement on q: colunas, when given, are the only
    // FORNECE columns read (else all of them); buscas are columns of the
    // supplier's city or type, read by a join as BUSCA1, BUSCA2...
    void MontaSelecao(TQuery& q, const TFiltroFornecedores& f, const QStringList& colunas = {},
                      const QStringList& buscas = {}) const;

private:
    QList<QPair<QString, QString>> Pares(const QString& sql, const QString& p1 = QString()) const;
    TConexao* m_conexao;
};
