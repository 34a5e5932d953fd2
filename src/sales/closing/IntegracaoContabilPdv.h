#pragma once

#include "core/TabelasFormula.h"

// The accounting entries of a closed sale (CDOPERC.GERACTB "S"): every
// integration row of the branch and operation (INTCONTABILI) is evaluated
// over the rows the closing just wrote and posted as a double entry in
// LANCCTB, or kept in CONTABILIZACAOFUTURA for later posting. Runs inside
// the closing's transaction; any failure raises, so the closing rolls back.

#include <QDate>
#include <QString>

class TConexao;

struct TDadosIntegracaoContabilPdv {
    QString Empresa, Pedido8, CodCliente, CodOper;
    QDate DataMov;
    QString NumOrd;        // the posting number (12 digits)
    int ChequesPre = 0;    // post-dated cheques of the sale (CompCheque)
    int ParcelasReceber = 1; // receivable instalments (CompReceber)
    // The deposit page's account, for the Contas query.
    QString BancoDep, AgenciaDep, ContaDep;
};

class TIntegracaoContabilPdv
{
public:
    TIntegracaoContabilPdv(TConexao* conexao, const TDadosIntegracaoContabilPdv& dados);
    // False when the movement date lies outside the accounting period (the
    // integration is then skipped after its message).
    bool PIntegracaoContabil();

private:
    TConexao* m_con;
    TDadosIntegracaoContabilPdv D;
};

