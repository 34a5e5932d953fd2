#pragma once

#include <QString>

class TConexao;

// The reads and clean-ups of the operation types' register (CDOPERC): the
// lists of its look-ups, what keeps a type from being deleted, the settings
// it checks against and the rows that go with a deleted type.
class TConsultasTipoOP
{
public:
    explicit TConsultasTipoOP(TConexao* conexao) : m_conexao(conexao) {}

    // ---- Lists (CODIGO and MOSTRA)
    static QString ListaCartoes();
    static QString ListaFinanceiras();
    static QString ListaFiliais();
    static QString ListaHistoricos();
    // The analytic accounts of a branch (:P1, a like pattern) and nature (:P2).
    static QString ListaContas();

    // ---- Look-ups
    bool CfopExiste(const QString& cfop) const;
    bool FilialExiste(const QString& codEmpresa) const;
    // The invoice option "GERA NOTA UNICA": on for every branch in TABULANF,
    // or for some branch in TABULANFEMP. A database without the tables has it off.
    bool GeraNotaUnica() const;
    // The operation the PDV uses for exchanges.
    QString OperacaoTroca() const;

    // ---- What keeps a type from being deleted
    // Settlements of the type in MOVIPAG or MOVIREC (the table given).
    bool TemLiquidacoes(const QString& tabela, const QString& codOper) const;
    // Orders or purchase invoices of the type.
    bool TemDocumentos(const QString& codOper) const;
    // Why a type of the kind cannot be deleted (settlements of a
    // settlement kind, documents); empty when it can.
    QString MotivoNaoExclui(const QString& tipo, const QString& codOper) const;

    // The type's user links and accounting pairs (inside the caller's transaction).
    void ApagaVinculos(const QString& codOper) const;

private:
    TConexao* m_conexao;
};
