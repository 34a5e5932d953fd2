/*
 * Turns an NF-e read by TClassNFeImportaXML into a purchase-entry header and items, and asks for
 * serial numbers where a product controls them. FMontaNotaImportada copies totals, installments,
 * freight-bill data and CFOPs onto a copy of the given header. It then builds each item through
 * FItemImportadoNFe, reading the product's SUBSTRIB only when the invoice has ST in its totals.
 * FItemImportadoNFe derives rates, bases, per-unit discount, ST margin and tax code from the
 * item's ICMS groups, and FCstDoCsosn maps a Simples Nacional CSOSN to a CST.
 * PPedeSeriesImportadas reads the products inside a transaction, then shows the serial dialog per
 * item after it closes, dropping the items whose dialog is refused.
 */
#include "purchases/entry/ImportaNFeEntProd.h"
#include "core/entidades/Produto.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Comando.h"
#include "core/db/Transacao.h"

#include <QSqlQuery>
#include <optional>
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "purchases/dialogs/ContSer.h"
#include "core/entidades/Parametros.h"

#include <cmath>

namespace {

// Text made only of whitespace counts as absent.
bool Tem(const QString& t) { return !t.trimmed().isEmpty(); }

// Rounds half away from zero to casas decimals: 1.23456 with 2 gives 123.456, then 123, then 1.23.
double ArredondaImportacao(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// O diálogo de séries vê o item importado como se estivesse digitado na
// entrada: cabeçalho da nota, produto, preço e quantidade do item.
class TTelaSerieImportada : public IEntProdTela
{
public:
    // Holds references to the header and the item, so it must not outlive them. SetQuantidade
    // writes straight into the imported item. The members with no screen behind them return empty
    // or zero values, or do nothing.
    TTelaSerieImportada(const TCabecalhoEntProd& cab, TItemEntProd& item, const QString& nomeFornec,
                        const QString& descricao)
        : m_cab(cab), m_item(item), m_nomeFornec(nomeFornec), m_descricao(descricao)
    {
    }
    double TotalNf() const override { return m_cab.TotalNf; }
    double DescBoleta() const override { return 0; }
    QString DtEmissao() const override { return m_cab.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")); }
    QString DtEntrada() const override { return m_cab.DtEntrada.toString(QStringLiteral("dd/MM/yyyy")); }
    QString CodFornec() const override { return m_cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0')); }
    QString NumeroNf() const override { return m_cab.NumeroNf; }
    QString NumOrd() const override { return {}; }
    QString GerarPagarDtEntrada() const override { return {}; }
    void PCamposLimpa(const QString&) override {}
    void Show() override {}
    QString CodProd() const override { return m_item.CodProd; }
    QString MostraProduto() const override { return m_descricao; }
    double PrecoNf() const override { return m_item.PrecoNf; }
    double Quantidade() const override { return m_item.Quantidade; }
    void SetQuantidade(double q) override { m_item.Quantidade = q; }
    QString NomeFornecedor() const override { return m_nomeFornec; }
    void PAposParcelasFrete(bool) override {}

private:
    const TCabecalhoEntProd& m_cab;
    TItemEntProd& m_item;
    QString m_nomeFornec, m_descricao;
};

} // namespace

// 201 gives "10", 202 and 203 give "30", and 500 gives "60". Anything else gives "90", including
// text toInt cannot read, which becomes 0. "0201" reads as 201.
QString FCstDoCsosn(const QString& csosn)
{
    const int c = csosn.trimmed().toInt();
    switch (c) {
    case 201:
        return QStringLiteral("10");
    case 202:
    case 203:
        return QStringLiteral("30");
    case 500:
        return QStringLiteral("60");
    default:
        return QStringLiteral("90");
    }
}

// Returns how many items were dropped. Product codes are padded in place. produtos runs parallel
// to nota.Itens, so both lose the same index together, and i does not advance after a removal. A
// product not found counts as not controlling serials.
int PPedeSeriesImportadas(TConexao* conexao, TNotaImportadaEntProd& nota, const QString& nomeFornec)
{
    // Every item's product first, in one read-only transaction that
    // prepares the read once; no transaction stays open while a dialog waits.
    struct TSerieProduto {
        bool controla = false;
        QString descricao;
    };
    QList<TSerieProduto> produtos;
    {
        TTransacao leitura(conexao);
        for (TItemEntProd& item : nota.Itens) {
            item.CodProd = item.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
            std::optional<QSqlQuery> q;
            QSqlQuery& r = FExecutaNaConexao(
                conexao, Entidades::Produto::SqlCampoPorCodProd().arg(QStringLiteral("CONTROLESERIE, DESCRICAO")),
                {item.CodProd}, q, true);
            TSerieProduto p;
            if (r.next()) {
                p.controla = r.value(0).toString().trimmed() == QLatin1String("S");
                p.descricao = r.value(1).toString().trimmed();
            }
            // finish() releases the result before the next item's query.
            r.finish();
            produtos << p;
        }
    }
    int deixados = 0;
    for (int i = 0; i < nota.Itens.size();) {
        TItemEntProd& item = nota.Itens[i];
        const bool controla = produtos[i].controla;
        const QString descricao = produtos[i].descricao;
        if (!controla) {
            ++i;
            continue;
        }
        TEstadoEntProd estado;
        TTelaSerieImportada tela(nota.Cabecalho, item, nomeFornec, descricao);
        // A refused dialog removes the item from the note; an accepted one stores the serials
        // typed in the dialog's state.
        if (!TFContSer::FMostra(tela, estado, conexao)) {
            nota.Itens.removeAt(i);
            produtos.removeAt(i);
            ++deixados;
            continue;
        }
        item.Series = estado.kbmContSer;
        ++i;
    }
    return deixados;
}

// The code is only trimmed here. PrecoNf is set only when vProd is present. The ICMS rate comes
// from the first of groups 0, 10, 20, 51, 70 and 90 that has pICMS.
TItemEntProd FItemImportadoNFe(TClassNFeImportaXML& l, int i, const QString& tipoFiscMapa,
                               const QString& tipoControleSubst, double icmSubstit, bool substribProduto)
{
    TItemEntProd item;
    item.CodProd = l.FProdCProd(i).trimmed();
    item.ConsValorItem = l.FProdIndTot(i).trimmed() == QLatin1String("1");
    item.AliqIpi = FNumeroNFe(l.FIPIPIPI(i));
    item.Quantidade = FNumeroNFe(l.FProdQCom(i));
    if (Tem(l.FProdVProd(i)))
        item.PrecoNf = FNumeroNFe(l.FProdVUnCom(i));
    // The item's own discount (prod/vDesc) as the entry keeps it: per unit.
    const double vDesc = FNumeroNFe(l.FProdVDesc(i));
    // The discount is stored per unit: vDesc 10 over quantity 4 gives DescVlr 2.5. A zero quantity
    // leaves it at 0.
    if (vDesc > 0 && item.Quantidade > 0)
        item.DescVlr = vDesc / item.Quantidade;
    item.Cfop = FCfopEntrada(l.FProdCFOP(i));

    for (int g : {0, 10, 20, 51, 70, 90}) {
        const QString p = l.FICMS(i, g, "pICMS");
        if (Tem(p)) {
            item.AliqIcm = FNumeroNFe(p);
            break;
        }
    }

    // Group 30 with vBCST sets the ST base. Group 40, or group 60 with an ST base, zeroes both
    // bases. Otherwise the first group with vBC gives the base, and from group 20 onwards its
    // pRedBC is kept for the percentage below.
    QString reducao;
    if (Tem(l.FICMS30VBCST(i))) {
        item.BaseSt = FNumeroNFe(l.FICMS30VBCST(i));
    } else if (Tem(l.FICMSOrig(i, 40)) || Tem(l.FICMS60VBCST(i))) {
        item.BaseSt = 0;
        item.BaseIcm = 0;
    } else {
        for (int g : {0, 10, 20, 51, 70, 90}) {
            const QString vbc = l.FICMS(i, g, "vBC");
            if (Tem(vbc)) {
                item.BaseIcm = FNumeroNFe(vbc);
                if (g >= 20)
                    reducao = l.FICMS(i, g, "pRedBC");
                break;
            }
        }
    }

    // Simples Nacional issuer: the CSOSN stays on the item; the ICMS the
    // entry may credit is the Simples credit (pCredSN) or, under 900, the
    // group's own rate and base.
    const QString csosn = l.FICMSSN(i, "CSOSN").trimmed();
    // The CSOSN is padded to four digits, so "102" becomes "0102". pICMS is preferred over pCredSN
    // and replaces any rate from the regular groups. The reduction is read only when the group has
    // vBC.
    if (!csosn.isEmpty()) {
        item.CodCsosn = csosn.rightJustified(4, QLatin1Char('0'));
        const QString pIcms = Tem(l.FICMSSN(i, "pICMS")) ? l.FICMSSN(i, "pICMS") : l.FICMSSN(i, "pCredSN");
        if (Tem(pIcms))
            item.AliqIcm = FNumeroNFe(pIcms);
        if (Tem(l.FICMSSN(i, "vBC")))
            reducao = l.FICMSSN(i, "pRedBC");
    }
    // The ST group of the item: one of the regular groups or, for a Simples
    // Nacional issuer, its own group.
    auto st = [&](int g, const char* campo) { return g < 0 ? l.FICMSSN(i, campo) : l.FICMS(i, g, campo); };

    // Type "2" skips ST altogether. Otherwise the first group with vICMSST wins, in the order 10,
    // 30, 60, 70, 90, then the Simples group.
    if (tipoControleSubst.trimmed() != QLatin1String("2")) {
        for (int g : {10, 30, 60, 70, 90, -1}) {
            const QString vst = st(g, "vICMSST");
            if (!Tem(vst))
                continue;
            item.ValorSubstrib = FNumeroNFe(vst);
            const QString mva = st(g, "pMVAST");
            const double bcst = FNumeroNFe(st(g, "vBCST"));
            if (bcst > 0)
                item.BaseSt = bcst;
            if (Tem(mva)) {
                item.LucroSubstrib = FNumeroNFe(mva);
            } else if (bcst > 0) {
                // A margem que faz a base do ST da entrada (valor do item com
                // o IPI) chegar à base do documento.
                const double valor = item.Quantidade * item.PrecoNf;
                const double comIpi = valor + ArredondaImportacao(valor * item.AliqIpi / 100, 2);
                if (comIpi > 0)
                    item.LucroSubstrib = std::clamp(ArredondaImportacao((bcst / comIpi - 1) * 100, 4), 0.0, 999.9999);
            }
            break;
        }
    }

    // BaseIcm becomes a percentage of the base. A reduction of 33.33 gives 66.67, no reduction
    // gives 100, and no ICMS rate with no ST in the totals gives 0.
    if (item.AliqIcm > 0 || icmSubstit > 0) {
        const double red = FNumeroNFe(reducao);
        item.BaseIcm = ArredondaImportacao(Tem(reducao) && red > 0 ? 100 - red : 100, 2);
    } else {
        item.BaseIcm = 0;
    }

    // Origin digit plus CST from the first group, in order, that has an origin and meets its
    // condition. Groups 0, 20 and 51 need a CST; group 40 uses its own CST text; groups 10, 30 and
    // 70 need vICMSST; groups 60 and 90 always match. Origin "0" in group 20 gives "020", and in
    // group 10 gives "010".
    const QString o = [&] {
        for (int g : {0, 10, 20, 30, 40, 51, 60, 70, 90}) {
            const QString orig = l.FICMSOrig(i, g).trimmed();
            if (orig.isEmpty())
                continue;
            switch (g) {
            case 0:
            case 20:
            case 51:
                if (Tem(l.FICMS(i, g, "CST")))
                    return orig + QString::number(g).rightJustified(2, QLatin1Char('0'));
                break;
            case 40:
                if (Tem(l.FICMS40CST(i)))
                    return orig + l.FICMS40CST(i).trimmed();
                break;
            case 10:
            case 30:
            case 70:
                if (Tem(l.FICMS(i, g, "vICMSST")))
                    return orig + QString::number(g);
                break;
            case 60:
            case 90:
                return orig + QString::number(g);
            }
        }
        return QString();
    }();
    item.CodTribut = o;
    // With no regular group, the Simples origin plus the mapped CST is used: origin "0" with CSOSN
    // 500 gives "060".
    if (o.isEmpty() && !csosn.isEmpty())
        item.CodTribut = l.FICMSSN(i, "orig").trimmed() + FCstDoCsosn(csosn);

    const QString tipo = tipoFiscMapa.trimmed();
    // TipoFisc is the first character of the mapped type, defaulting to "2". Substrib is "S" only
    // with ST in the totals and the product flag set.
    item.TipoFisc = tipo.isEmpty() ? QStringLiteral("2") : tipo.left(1);
    item.Substrib = icmSubstit > 0 && substribProduto ? QStringLiteral("S") : QStringLiteral("N");
    return item;
}

// Supplier and number come from the dialog. The entry date is replaced only when valid, and the
// emission date only when the first ten characters parse as yyyy-MM-dd. Freight is taken only when
// modFrete is "1" and a value is present.
TNotaImportadaEntProd FMontaNotaImportada(TConexao* conexao, TClassNFeImportaXML& l, const TCabecalhoEntProd& cabecalho,
                                          const TCabecalhoImportadoNFe& importado)
{
    TNotaImportadaEntProd nota;
    TCabecalhoEntProd& c = nota.Cabecalho;
    c = cabecalho;
    c.CodFornec = importado.CodFornec;
    c.NumeroNf = importado.NumeroNf;
    if (importado.DtEntrada.isValid())
        c.DtEntrada = importado.DtEntrada;
    if (Tem(l.FIdeSerie()))
        c.Serie = l.FIdeSerie().trimmed();
    if (Tem(l.FIdeMod()))
        c.Modelo = l.FIdeMod().trimmed();
    const QDate emissao = QDate::fromString(l.FIdeDEmi().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (emissao.isValid())
        c.DtEmissao = emissao;
    c.EspecieNf = QStringLiteral("NF");
    c.BaseIcm = FNumeroNFe(l.FTotVBC());
    c.TotalIcm = FNumeroNFe(l.FTotVICMS());
    c.IcmSubstit = FNumeroNFe(l.FTotVST());
    if (l.FTranspModFrete().trimmed() == QLatin1String("1") && Tem(l.FTotVFrete()))
        c.FreteNf = FNumeroNFe(l.FTotVFrete());
    // The items carry their own discounts; the header keeps only what is
    // left of the invoice's discount beyond them.
    double descItens = 0;
    for (int i = 0; i < l.FQtdeItens(); ++i)
        descItens += FNumeroNFe(l.FProdVDesc(i));
    // Invoice discount 15 with item discounts totalling 10 leaves 5 on the header. Item discounts
    // above the total leave 0.
    c.DescVlrNf = std::max(0.0, ArredondaImportacao(FNumeroNFe(l.FTotVDesc()) - descItens, 2));
    c.TotalIpi = FNumeroNFe(l.FTotVIPI());
    c.TotalNf = FNumeroNFe(l.FTotVNF());
    c.VersaoImp = l.EhVersao200() ? QStringLiteral("v200") : QStringLiteral("v110");
    c.HoraEntr = l.FIdeHSaiEnt().trimmed().left(5);
    c.CodPrazo = importado.CodPrazo;
    c.Parcelas.clear();
    // Installments are copied only when no payment term was chosen, skipping rows with zero value
    // and no due date.
    if (importado.CodPrazo.isEmpty())
        for (const TParcelaNFe& p : importado.Parcelas.Parcelas)
            if (p.Valor != 0 || !p.Vencimento.isEmpty())
                c.Parcelas.append({QDate::fromString(p.Vencimento, QStringLiteral("dd/MM/yyyy")), p.Valor, p.Docto});
    const TDadosConhecimentoNFe& k = importado.Conhec;
    // The freight-bill fields apply only with a carrier code. CIF/FOB defaults to "C", and the
    // bill date is the login's movement date. Without a carrier, those fields and ObsFisc are
    // cleared.
    if (!k.CodTranspt.isEmpty()) {
        c.CodTranspt = k.CodTranspt;
        c.PlacaVeiculo = k.PlacaVeiculo;
        c.FreteConhec = k.FreteConhec;
        c.EspecieConhec = k.Especie;
        c.CifFob = k.CifFob.isEmpty() ? QStringLiteral("C") : k.CifFob;
        c.SitFreteConhec = k.SitFreteConhec;
        c.VencFrete = QDate::fromString(k.VencFreteConh, QStringLiteral("dd/MM/yyyy"));
        c.BaseIcmConhec = k.BaseIcmConhec;
        c.AliqIcmConhec = k.AliqIcmConhec;
        c.IcmConhec = k.IcmConhec;
        c.NumeroConhec = k.NumeroConhec;
        c.NopFreteConhec = k.NOPConh;
        c.SerieFreteConhec = k.SerieFreteConhec;
        c.TotalNfConhec = k.TotalNfConhec;
        c.ObsFisc = k.ObsFisc;
        c.DtConhecFrete = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
        if (!k.ContaCxa.isEmpty())
            c.ContaCxa = k.ContaCxa;
    } else {
        c.CodTranspt.clear();
        c.ObsFisc.clear();
        c.FreteConhec = c.BaseIcmConhec = c.AliqIcmConhec = c.IcmConhec = c.TotalNfConhec = 0;
    }
    // O centro de custo do diálogo vai com ou sem conhecimento.
    c.CentroCusto = k.CentroCusto;
    // Both CFOP fields are split on '/'. "1102/1403" and "2102/2403" give Nop "1102/1403" and Nop2
    // "2102/2403".
    QStringList cfops;
    for (const QString& t : {importado.CCFOP, importado.CCFOP2})
        for (const QString& p : t.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            cfops << p.trimmed();
    if (!cfops.isEmpty()) {
        c.Nop = cfops.value(0) + QLatin1Char('/') + cfops.value(1);
        if (cfops.size() > 2)
            c.Nop2 = cfops.value(2) + QLatin1Char('/') + cfops.value(3);
    }

    // Read before the transaction opens; it is the tipoControleSubst that FItemImportadoNFe tests
    // against "2".
    const QString tipoSubst =
        Entidades::ParaFat::TipoControleSubst(conexao).trimmed();
    // Só leituras; na transação o comando de cada item é reaproveitado.
    TTransacao leitura(conexao);
    const int n = l.FQtdeItens();
    // The product's SUBSTRIB counts only on an invoice with ST in its
    // totals (see FItemImportadoNFe): without it nothing is read per item.
    const bool comSt = c.IcmSubstit > 0;
    for (int i = 0; i < n; ++i) {
        const QString cod = l.FProdCProd(i).trimmed();
        bool substrib = false;
        if (comSt) {
            std::optional<QSqlQuery> q;
            QSqlQuery& r = FExecutaNaConexao(
                conexao, Entidades::Produto::SqlCampoPorCodProd().arg(QStringLiteral("SUBSTRIB")), {cod}, q, true);
            substrib = r.next() && r.value(0).toString().trimmed() == QLatin1String("S");
            r.finish();
        }
        // Each item's fiscal type comes from the import map for its trimmed product code.
        nota.Itens.append(FItemImportadoNFe(l, i, TDmImpNfe::FConsultaMapaNFe(importado.Mapa, cod, QStringLiteral("T")),
                                            tipoSubst, c.IcmSubstit, substrib));
    }
    return nota;
}
