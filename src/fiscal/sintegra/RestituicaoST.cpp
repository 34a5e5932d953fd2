// ST restitution: the stock of a product under tax substitution on the day
// before the period and the received items behind it (88STES, 88STITNF).
#include "core/LoginContext.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

using namespace Sintegra;

namespace {

// Receipts of one product for the logged-in company, with supplier document and product ST margin.
// SOMANOTA is the gross sum (quantity × price) of all items on the same invoice and is used to
// prorate the invoice-level discount. The caller's filter is appended after the WHERE clause, so
// it must start with AND.
QString ItensRecebidos(const QString& filtro)
{
    return QStringLiteral(
               "SELECT C.NUMERONF, C.SERIE, C.MODELO, C.DT_ENTRADA, C.DESCPERC, C.DESCVLRNF, I.QUANTIDADE, I.PRECONF, "
               "I.DESCVLR, I.CODTRIBUT, I.ALIQICM, I.BASEICM, I.CFOP, I.ALIQIPI, F.CGCCPF, P.LUCROSUBSTRIB, "
               "(SELECT SUM(X.QUANTIDADE * X.PRECONF) FROM NFENTRI X WHERE X.CODEMPRESA = I.CODEMPRESA AND "
               "X.NUMERONF = I.NUMERONF AND X.CODFORNEC = I.CODFORNEC) AS SOMANOTA "
               "FROM NFENTRC C JOIN NFENTRI I ON I.CODEMPRESA = C.CODEMPRESA AND I.NUMERONF = C.NUMERONF AND "
               "I.CODFORNEC = C.CODFORNEC JOIN PRODUTO P ON P.CODPROD = I.CODPROD JOIN FORNECE F ON "
               "F.CODFORNEC = I.CODFORNEC WHERE C.CODEMPRESA = :PCodEmpresa AND I.CODPROD = :PCodProd ") +
           filtro;
}

// Net value of the item: gross, minus the per-unit discount times the quantity, minus DESCPERC
// percent on the discounted value, minus the item's share of DESCVLRNF. Example: quantity 2, price
// 10, DESCVLR 1, DESCPERC 10, DESCVLRNF 5, SOMANOTA 100 gives 20 − (2 + 1.8) − 1 = 15.2. A
// SOMANOTA of 0 gives no share.
double TotalItemDesc(TQuery& q)
{
    const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    const double preco = q.FieldByName(QStringLiteral("PRECONF")).AsFloat();
    const double desc = q.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
    const double soma = q.FieldByName(QStringLiteral("SOMANOTA")).AsFloat();
    const double rateio = soma != 0 ? q.FieldByName(QStringLiteral("DESCVLRNF")).AsFloat() * (qtde * preco / soma) : 0;
    return qtde * preco - (qtde * desc + qtde * (preco - desc) * q.FieldByName(QStringLiteral("DESCPERC")).AsFloat() / 100) -
           rateio;
}

} // namespace

// One 88STITNF row for the current row of q, without moving the cursor. The item text is read with
// toInt, so non-numeric text gives 0.
void TDMSintegra::PInsereTipo88STITNF(TQuery& q, const QString& produto, const QString& item)
{
    TReg88STITNF& r = Tipo88stitnf.Inclui();
    const double base = TotalItemDesc(q);
    r.Cnpj = q.FieldByName(QStringLiteral("CGCCPF")).AsString();
    r.Modelo = q.FieldByName(QStringLiteral("MODELO")).AsString();
    r.Serie = q.FieldByName(QStringLiteral("SERIE")).AsString();
    r.Numnf = q.FieldByName(QStringLiteral("NUMERONF")).AsString();
    r.Cfop = q.FieldByName(QStringLiteral("CFOP")).AsString();
    r.CST = q.FieldByName(QStringLiteral("CODTRIBUT")).AsString();
    r.Numeroitem = item.toInt();
    r.DataEntrada = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.CodProd = produto;
    r.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    r.ValorProduto = q.FieldByName(QStringLiteral("PRECONF")).AsFloat();
    r.Valordesc = q.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
    r.BaseIcmsOP = base;
    // The ST base is the net value raised by the product's margin. Example: net 15.2 with
    // LUCROSUBSTRIB 40 gives 1.4 × 15.2 = 21.28.
    r.BaseicmsSt = (q.FieldByName(QStringLiteral("LUCROSUBSTRIB")).AsFloat() / 100 + 1) * base;
    // Only the product's own internal rate is used here, which is 0 when the product is not found.
    // There is no fallback to the state rate as in the restitution walk.
    r.AliqIcmsSt = QString::number(FAliquotaInternaProduto(produto));
    r.AliqIcmsOp = QString::number(q.FieldByName(QStringLiteral("ALIQICM")).AsFloat());
    // IPI is taken on the gross quantity × price, not on the discounted base.
    r.Valoripi = q.FieldByName(QStringLiteral("ALIQIPI")).AsFloat() / 100 * r.Quantidade * r.ValorProduto;
}

// Every receipt of the product inside the period becomes an 88STITNF row, and all of them carry
// the same item number.
void TDMSintegra::PEntradasPeriodoST(const QString& produto, const QDate& inicio, const QDate& fim, const QString& item)
{
    auto q = Abre(ZeZidivud(), ItensRecebidos(QStringLiteral("AND C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim")),
                  {LoginContext().CodEmpresa, produto, DataParam(inicio), DataParam(fim)});
    for (q->First(); !q->Eof(); q->Next())
        PInsereTipo88STITNF(*q, produto, item);
}

void TDMSintegra::PVerificaRestituicaoST(const QString& segmento, const QString& produto, const QString& item,
                                         const QString& substrib, double stItem)
{
    // Skipped when the option is off, the item already carries ST, the segment is blank, or
    // substrib is not exactly "S".
    if (!Opcoes.GeraRestituicaoST || stItem > 0 || segmento.trimmed().isEmpty() || substrib != QLatin1String("S"))
        return;
    // A product is looked at once per run, also when it had no receipt.
    if (m_restituicaoTratados.contains(produto))
        return;
    m_restituicaoTratados.insert(produto);
    // The period's receipts are added before the stock is known. They therefore appear even when
    // the stock is zero or no older receipt exists.
    PEntradasPeriodoST(produto, Data(Opcoes.DataIni), Data(Opcoes.DataFim), item);
    // Inventory is taken on the day before the period starts. For example, a period opening on
    // 01/03 reads the stock at the end of February.
    const QDate inventario = Data(Opcoes.DataIni).addDays(-1);
    auto comp = Abre(ZeZidivud(),
                     QStringLiteral("Select CodEmpresa, CodGrade From CompProd Where CodProd = :PCodProd and "
                                    "CodEmpresa = :PCodEmpresa"),
                     {produto, LoginContext().CodEmpresa});
    double estoque = 0, medio = 0, custo = 0;
    // Without a CompProd row the stock stays 0, which leads to the zeroed 88STES line below.
    if (!comp->IsEmpty())
        PPosicaoEstoqueData(ZeZidivud(), comp->FieldByName(QStringLiteral("CODEMPRESA")).AsString(), produto,
                            comp->FieldByName(QStringLiteral("CODGRADE")).AsString(), inventario, estoque, medio, custo);
    const auto linha = [&](double quantidade, double st, double proprio) {
        TReg88STES& r = Tipo88stes.Inclui();
        r.Cnpj = DadosEmpresa.CGC;
        r.Datainventario = inventario.toString(QStringLiteral("dd/MM/yyyy"));
        r.codprod = produto;
        r.Quantidade = quantidade;
        r.ValorIcmsSt = st;
        r.ValoricmsOp = proprio;
    };
    // A stock of zero or less gives one 88STES line with all values 0, and no older receipts are
    // walked.
    if (estoque <= 0) {
        linha(0, 0, 0);
        return;
    }
    // Receipts up to the inventory date, newest first. The stock is explained by the most recent
    // purchases.
    auto q = Abre(ZeZidivud(),
                  ItensRecebidos(QStringLiteral("AND C.DT_ENTRADA <= :PData ORDER BY C.DT_ENTRADA DESC, C.NUMERONF")),
                  {LoginContext().CodEmpresa, produto, DataParam(inventario)});
    // Stock with no receipt behind it produces a divergence and no 88STES line at all.
    if (q->IsEmpty()) {
        PAdicionaDivergencia(QStringLiteral("Produto ") + produto + QStringLiteral(", sem nota fiscal de entrada "));
        return;
    }
    double resta = estoque, somaProprio = 0, somaSt = 0;
    // Walks receipts until their quantities cover the stock. Each receipt read counts whole,
    // including the one that takes resta to zero or below.
    for (q->First(); !q->Eof() && resta > 0; q->Next()) {
        const double base = TotalItemDesc(*q);
        const double proprio = q->FieldByName(QStringLiteral("ALIQICM")).AsFloat() / 100 * base;
        const double baseSt = (q->FieldByName(QStringLiteral("LUCROSUBSTRIB")).AsFloat() / 100 + 1) * base;
        // Uses the product's internal rate when it is positive, otherwise the state rate. Both
        // lookups are cached, so the repeated call costs no query.
        const double interna = FAliquotaInternaProduto(produto) > 0 ? FAliquotaInternaProduto(produto) : FAliquotaIcmsEstado();
        const double stTotal = interna / 100 * baseSt;
        somaProprio += proprio;
        // ST is the total ST minus the own ICMS. Example: base 100 with ALIQICM 12 gives own ICMS
        // 12. Margin 40 gives an ST base of 140. At 18% internal that is 25.2, so ST is 13.2.
        somaSt += stTotal - proprio;
        PInsereTipo88STITNF(*q, produto, item);
        resta -= q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    }
    // The line carries the full stock quantity, not the sum of the quantities of the receipts
    // walked.
    linha(estoque, somaSt, somaProprio);
}
