/*
 * Declares the calculated field, which evaluates one expression against member queries and
 * accumulates it per group, and the grouping table built on the in-memory table. The group owns
 * member queries, fields and parameters; fields keep non-owning pointers to the group and its
 * member list, so they must not outlive it.
 */
#pragma once

// Agrupamento de consultas: várias consultas gravadas percorridas juntas,
// cada combinação de linhas avaliada pelos campos calculados e as
// combinações seguidas de mesma chave somadas numa linha em memória.

#include "core/db/MemTable.h"
#include "core/db/Parametros.h"
#include "reports/generator/expressao/Expressao.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TQueryBde;
class TQueryGroup;

// Um campo calculado do agrupamento.
class TCampoExpr
{
public:
    using TMembros = std::vector<std::pair<QString, TQueryBde*>>;

    // membros points at the group's abbreviation-to-query list used to resolve 'ABREV.CAMPO'.
    TCampoExpr(TQueryGroup* grupo, const QString& mascara, QChar operacao, const QString& expressao, int tipo,
               const TMembros* membros);

    void PZera();
    void PAcumula();
    bool FMudou();
    void PGuardaValor();
    QString FTexto() const;
    double FValor() const;
    TExpressao FResolveCampo(const QString& identificador, TListaParametros& lista);

    QChar Operacao() const { return m_operacao; }
    int Tipo() const { return m_tipo; }

private:
    TExpressao FAvalia();
    QString FData(double valor) const;
    QString FNumero(double valor) const;

    // Non-owning; supplies the user-function dataset.
    TQueryGroup* m_grupo;
    const TMembros* m_membros;
    // tvTexto, tvReal or tvDataHora; chooses formatting and whether N and X read the text
    // extremes.
    int m_tipo;
    // Aggregate letter: A or S sum, C count, M average, N minimum, X maximum; anything else shows
    // the last value.
    QChar m_operacao;
    QString m_expressao;
    QString m_mascara;
    int m_contador = 0;
    // The constructor's PZera overwrites these defaults with the extreme sentinels.
    double m_soma = 0, m_maior = 0, m_menor = 0;
    bool m_temTexto = false;
    QString m_maiorTexto, m_menorTexto;
    TExpressao m_ultimo;
    bool m_temGuardado = false;
    // Previous key value as text, compared by FMudou.
    QString m_guardado;
};

class TQueryGroup : public TMemTable
{
    Q_OBJECT
public:
    explicit TQueryGroup(QObject* dono = nullptr);
    ~TQueryGroup() override;

    void PDefineBanco(const QString& banco);
    void PCarregaAgrupamento(int codigo);
    TParam& FParametro(const QString& nome);
    void PLimpaDefinicao();

    // As funções de usuário do agrupamento (abertas com ele).
    TDataSet* Funcoes() const;
    // O texto de filtro montado para um membro na carga.
    QString FiltroMembro(const QString& abreviacao) const;

protected:
    void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) override;
    void FechaDados() override;

private:
    // A member query with its relation text, its filter text built at load, its required flag and
    // its parameter types.
    struct TMembro {
        QString abreviacao;
        std::unique_ptr<TQueryBde> consulta;
        QString relacao;
        QString filtro;
        bool obrigatorio = false;
        std::vector<std::pair<QString, QChar>> tiposParametros;
    };

    void PAdicionaQuery(int codigo, const QString& abreviacao, const QString& relacao, const QString& filtro,
                        bool obrigatorio);
    void PAdicionaCampo(const QString& abreviacao, const QString& campo, const QString& nome, QChar operacao,
                        QChar tipo, int tamanho, const QString& mascara);
    QString FMontaFiltros(const QString& abreviacao);
    void PPosicionaQueries(int inicio);
    void PAtribuiParametrosRelacao(TMembro& membro);
    void PAplicaFiltro(TMembro& membro);
    void PAvanca();
    void PPulaObrigatorias();
    bool FObrigatoriaVazia() const;
    bool FProximoGrupo();
    void PPreencheLinhas(QList<QVector<QVariant>>& linhas);
    TQueryBde* FMembro(const QString& abreviacao) const;
    static void PAtribuiPorTipo(TParam& parametro, QChar tipo, const QVariant& valor);

    QString m_banco;
    int m_codigo = -1;
    // Principal first, then the other members in load order; this is the walk order.
    std::vector<TMembro> m_membros;
    // Pairs pointing at the queries in m_membros, shared with every field.
    TCampoExpr::TMembros m_listaMembros;
    std::vector<std::pair<QString, std::unique_ptr<TCampoExpr>>> m_campos;
    // Fields with operation 'V', pointing into m_campos.
    std::vector<TCampoExpr*> m_chaves;
    TParams m_parametros;
    std::vector<std::pair<QString, QChar>> m_tiposParametros;
    std::unique_ptr<TQueryBde> m_funcoes;
};

// O valor de uma coluna como entra num texto de filtro.
QString FTextoFiltro(const TField& campo);
