/*
 * Reads a finance company's plan from PLANOSFINANC and works out the retention, the customer's
 * instalment and the net financed value of a financing from that plan. The plan row and the chosen
 * coefficient are the inputs of all three calculations. FLe is the only step that touches the
 * database. The retention it computes is the `retencao` argument that the instalment calculation
 * takes when `alemMaximo` is set. The helpers at the top turn payment-form indexes into codes and
 * descriptions, and descriptions back into indexes.
 */
#include "sales/closing/FinanciamentoPdv.h"

#include "core/FuncoesNumero.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/closing/ValorPresente.h"

#include <cmath>

const QStringList& FColunasCoeficientes()
{
    // Built once, on the first call. The loop yields (150 - (-15)) / 5 + 1 = 34 names: -15 gives
    // "COEFICIENTEMENOS15", 0 gives "COEFICIENTE00" and 30 gives "COEFICIENTEMAIS30".
    static const QStringList colunas = [] {
        QStringList l;
        for (int d = -15; d <= 150; d += 5) {
            if (d < 0)
                l << QStringLiteral("COEFICIENTEMENOS%1").arg(-d);
            else if (d == 0)
                l << QStringLiteral("COEFICIENTE00");
            else
                l << QStringLiteral("COEFICIENTEMAIS%1").arg(d);
        }
        return l;
    }();
    return colunas;
}

// The code is the index plus one, padded to two digits: 0 gives "01" and 2 gives "03". There is no
// range check, so 9 gives "10".
QString FCodFormaPgtoFinanc(int forma) { return QStringLiteral("%1").arg(forma + 1, 2, 10, QLatin1Char('0')); }

QString FDescFormaPgtoFinanc(int forma)
{
    // Only 1 and 2 have their own text; 0, negative numbers and any other value all give "Carnet".
    switch (forma) {
    case 1: return QStringLiteral("Cheque_Pre_Datado");
    case 2: return QStringLiteral("Cartao");
    default: return QStringLiteral("Carnet");
    }
}

// Trims the text and compares it without case against the descriptions of forms 0..2, so " cartao"
// maps to 2. Any other text gives -1.
int FFormaPgtoFinancDesc(const QString& descricao)
{
    const QString d = descricao.trimmed();
    for (int i = 0; i < 3; ++i)
        if (d.compare(FDescFormaPgtoFinanc(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// When no row matches, the returned plan keeps `Encontrado` false and every number at zero, so
// callers must test `Encontrado` before using the plan.
TPlanoFinanc TPlanoFinanc::FLe(TConexao* con, const QString& financeira, const QString& codForma, const QString& plano)
{
    TPlanoFinanc p;
    TQueryBdeDbExpress q(con);
    q.SQL().SetText(QStringLiteral("select * from PLANOSFINANC where CODFINANCEIRA = :P1 and CODFORMAPGTO = :P2 and "
                                   "CODPLANO = :P3"));
    q.Params().Items(0).SetValue(financeira);
    q.Params().Items(1).SetValue(codForma);
    q.Params().Items(2).SetValue(plano);
    q.Open();
    if (q.IsEmpty())
        return p;
    // Reads a numeric column of the current row by its Latin-1 name.
    auto n = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    p.Encontrado = true;
    p.Entrada = q.FieldByName(QStringLiteral("ENTRADA")).AsString().trimmed() == QLatin1String("S");
    p.NumParc = q.FieldByName(QStringLiteral("NUMPARC")).AsInteger();
    p.Tac = n("TAC");
    p.TacLoja = n("TACLOJA");
    p.TaxaAM = n("TAXAAM");
    p.TaxaCobrada = n("TAXACOBRADA");
    p.TaxaRetencao = n("TAXARETENCAO");
    p.RetencaoLimiteAlemMaximo = n("RETENCAOLIMITEALEMMAXIMO");
    // Coefficient columns the table lacks are skipped. Coeficiente() then returns 0 for them,
    // because it looks up the upper-cased name with a default of 0.
    for (const QString& c : FColunasCoeficientes())
        if (TField* f = q.DataSet()->FindField(c))
            p.Coeficientes.insert(c, f->AsFloat());
    return p;
}

namespace {
// Cut to cents; the binary noise of the rate (19.9999999 for 20 %) is rounded away first.
double TruncaCentavos(double v) { return FTruncaDecimais(2, ArredondaCasas(8, v)); }
} // namespace

double FRetencaoFinanc(const TPlanoFinanc& plano, double c, double vlrFinanciar, bool alemMaximo)
{
    // Plain retention is a percentage of the financed value alone: 2.5 % of 1000 gives 25.00.
    if (!alemMaximo)
        return TruncaCentavos(plano.TaxaRetencao / 100 * vlrFinanciar);
    const double base = vlrFinanciar + plano.Tac + plano.TacLoja;
    const double produto = c * plano.NumParc;
    double taxa = std::abs(plano.TaxaRetencao);
    // Above the maximum, the rate is taken from the coefficient. With c = 0.1 and 12 instalments
    // the product is 1.2, giving (1 - 1/1.2) * 100 = 16.67 %. On a base of 1000 + 20 TAC that is
    // 170.00. A zero base or a zero product keeps |TaxaRetencao|.
    if (base != 0 && produto != 0) {
        taxa = (1 - 1 / produto) * 100;
        // A derived rate above |RetencaoLimiteAlemMaximo| falls back to |TaxaRetencao| and is
        // never capped at the limit.
        if (taxa > std::abs(plano.RetencaoLimiteAlemMaximo))
            taxa = std::abs(plano.TaxaRetencao);
    }
    return TruncaCentavos(base * taxa / 100);
}

double FValorMensalidadeFinanc(const TPlanoFinanc& plano, double c, double vlrFinanciar, double vlrSeguro,
                               double retencao, bool alemMaximo)
{
    // Without the maximum rule the insurance is financed too: (1000 + 20 + 0 + 50) * 0.1 = 107.
    if (!alemMaximo)
        return (vlrFinanciar + plano.Tac + plano.TacLoja + vlrSeguro) * c;
    // With the maximum rule the retention comes off the base and the insurance is left out.
    return (vlrFinanciar + plano.TacLoja + plano.Tac - retencao) * c;
}

double FValorLiquidoFinanc(const TPlanoFinanc& plano, const TDadosFinanc& d, int numParcPlano, double valorParcela,
                           bool spread)
{
    // A plan with an entry discounts one instalment fewer at the charged rate.
    const int n = plano.Entrada ? numParcPlano - 1 : numParcPlano;
    double liquido = FValorPresente(plano.TaxaCobrada / 100, n, valorParcela) - d.Tac - d.TacLoja - d.Retencao;
    // The spread adds what the lower monthly rate is worth over the charged one. It uses all
    // `numParcPlano` instalments, minus the full financed base.
    if (spread && plano.TaxaAM < plano.TaxaCobrada)
        liquido += FValorPresente(plano.TaxaAM / 100, numParcPlano, valorParcela) - (d.VlrFinanciar + d.Tac + d.TacLoja);
    return ArredondaCasas(2, liquido);
}
