#pragma once

// Financing of part of a sale through a finance company: the confirmed
// financing of one closing, the plan it uses (PLANOSFINANC with its 34
// coefficients) and the arithmetic of instalment, retention and net value.
// Plain code without widgets: the closing's financing page shows it and the
// closing's writer stores it.

#include <QMap>
#include <QString>
#include <QStringList>

class TConexao;

// The financing confirmed on the financing page (or carried over from a quote).
struct TDadosFinanc {
    bool GeraCxa = false, GeraRec = false, Entrada = false;
    QString CodEmpresaCxa, CodEmpresaRec, CodFinanceira, CodPlano;
    int DiasCompensacao = 0;
    int NumParc = 0;   // instalments after the first when the plan has an entry
    int FormaPgto = 0; // 0 "Carnet", 1 "Cheque", 2 "Cartao"
    double VlrFinanciar = 0, Tac = 0, TacLoja = 0, VlrSeguro = 0, Retencao = 0, Mensalidade = 0;
    QString Coeficiente; // column of the coefficient used ("COEFICIENTEMAIS30")
    // The retention was the cashier's to type (PARAPDV.AlteraTaxaRetencao):
    // the receivables against the finance company discount it as it stands.
    bool RetencaoDigitada = false;
};

// The 34 coefficient columns, from -15 to +150 days in steps of 5.
const QStringList& FColunasCoeficientes();
// "01", "02", "03" for the payment forms 0..2.
QString FCodFormaPgtoFinanc(int forma);
// "Carnet", "Cheque_Pre_Datado", "Cartao"; and back (-1 for another text).
QString FDescFormaPgtoFinanc(int forma);
int FFormaPgtoFinancDesc(const QString& descricao);

// A finance company's plan for one payment form.
struct TPlanoFinanc {
    bool Encontrado = false;
    bool Entrada = false;
    int NumParc = 0;
    double Tac = 0, TacLoja = 0, TaxaAM = 0, TaxaCobrada = 0, TaxaRetencao = 0, RetencaoLimiteAlemMaximo = 0;
    QMap<QString, double> Coeficientes; // by column name

    static TPlanoFinanc FLe(TConexao* con, const QString& financeira, const QString& codForma, const QString& plano);
    double Coeficiente(const QString& coluna) const { return Coeficientes.value(coluna.toUpper(), 0); }
};

// The retention of the store (truncated to 2 decimals). alemMaximo:
// PARAPDV.RetencaoLimiteAlemMaximo "S".
double FRetencaoFinanc(const TPlanoFinanc& plano, double coeficiente, double vlrFinanciar, bool alemMaximo);
// The customer's instalment (unrounded); retencao is the page's retention.
double FValorMensalidadeFinanc(const TPlanoFinanc& plano, double coeficiente, double vlrFinanciar, double vlrSeguro,
                               double retencao, bool alemMaximo);
// The net financed value kept as ENCEFAT.VlrFinLiq, rounded to 2 decimals.
// spread: PARAFAT.CONTACXASPREAD is set.
double FValorLiquidoFinanc(const TPlanoFinanc& plano, const TDadosFinanc& dados, int numParcPlano, double valorParcela,
                           bool spread);
