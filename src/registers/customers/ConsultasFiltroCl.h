#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

class TConexao;
class TField;
class TQuery;
class TTable;

// The reads of the customer selection ("Seleção de Clientes"): the lists
// beside its code fields, the checks of the codes typed and its settings.
// Values are always bound.
class TConsultasFiltroCl
{
public:
    explicit TConsultasFiltroCl(TConexao* conexao) : m_conexao(conexao) {}

    // The code fields that have a list beside them.
    enum class Lista { Praca, Cidade, Status, Segmento, Vendedor, Transportadora, Responsavel, Empresa, Rota, Forma,
                       Prazo };

    // Opens the list's rows (code and description as Colunas gives them);
    // false when the table cannot be read.
    bool AbreLista(TQuery& q, Lista lista) const;
    // The selection's column set-up: VARCOREL's rows of "FFILTROCL", the
    // table set up on the connection, not yet opened.
    void PreparaVarCorel(TTable& varCorel) const;
    static void Colunas(Lista lista, QString& codigo, QString& descricao);
    // The code is registered in the list's table.
    bool CodigoExiste(Lista lista, const QString& codigo) const;
    bool EstadoExiste(const QString& uf) const;
    // The customer's name; false when the code is not registered.
    bool NomeCliente(const QString& codCliente, QString& nome) const;
    // The customer's whole row (upper-case column names, NULL as an invalid
    // value); false when the code is not registered.
    bool LinhaCliente(const QString& codCliente, QVariantMap& linha) const;
    // The branch of the customer is chosen (PARACAD.CODCLIENTEEMP).
    bool UsaClienteEmpresa() const;

    // ---- The tables a configured column of the grid may come from besides CLIENTE
    static bool TabelaLigada(const QString& tabela);
    // The CLIENTE column that points at the table's row.
    static QString ChaveCliente(const QString& tabela);
    // The table's rows by key, each column (upper-case name) as text; empty
    // when the table cannot be read.
    QHash<QString, QVariantMap> LinhasTabelaLigada(const QString& tabela) const;
    // A column as the grid shows it: dates "dd/mm/yyyy", decimal comma, a
    // text cut at 8 characters a unit of width (none when 0).
    static QString TextoValor(const TField& f, int tamanho);

private:
    TConexao* m_conexao;
};
