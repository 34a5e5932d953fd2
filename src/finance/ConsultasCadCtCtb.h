#pragma once

#include <QString>

#include <functional>

class TConexao;
class TQueryBdeDbExpress;

// What the chart-of-accounts register reads and deletes besides its table:
// the uniqueness of the codes, the account of the level above, the entries
// an account already has and the listing. porFilial: each branch keeps its
// own chart (the rows are then read for empresa only).
class TConsultasCadCtCtb
{
public:
    TConsultasCadCtCtb(TConexao* conexao, bool porFilial, const QString& empresa)
        : m_conexao(conexao), m_porFilial(porFilial), m_empresa(empresa)
    {
    }

    // The reduced code is used by any branch.
    bool ReduzidaExiste(int reduzida) const;
    // The first account (of the branch, when by branch) whose analytic code
    // starts with prefixo; false when there is none.
    struct TConta {
        bool Achou = false;
        QString NatLancamentos, NatSaldo;
    };
    TConta ContaComPrefixo(const QString& prefixo) const;
    // The analytic code is taken (in the branch, when by branch).
    bool AnaliticaExiste(const QString& conta) const;
    // No entry of the level of the account since the first open day of the
    // branch (of any branch, when the chart is shared). False when the
    // check itself fails.
    bool ContaSemLancamentos(const QString& contaAnal, int nivel) const;
    // An entry uses the reduced code.
    bool TemLancamentos(int reduzida) const;
    // How many analytic codes match the pattern ("_" for any digit).
    int TotalAnaliticasComo(const QString& padrao) const;
    // Why the account (analytic code, reduced code) cannot be deleted: not
    // found, a fixed one, with entries, or with analytic accounts under it.
    // Empty texto when it can; informacao: shown as information, not a warning.
    struct TRecusaExclusao {
        QString texto, titulo;
        bool informacao = false;
    };
    TRecusaExclusao RecusaExclusao(const QString& conta, int reduzida) const;
    // Deletes the account, in the caller's transaction.
    void ExcluiConta(int reduzida) const;
    // Opens the listing on q, in the given column order.
    void AbreLista(TQueryBdeDbExpress& q, const QString& ordem) const;
    // The listing's line of each account, in the given order, column by column.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveListagem(const QString& ordem, const TColunaListagem& coluna) const;

private:
    TConexao* m_conexao;
    bool m_porFilial;
    QString m_empresa;
};
