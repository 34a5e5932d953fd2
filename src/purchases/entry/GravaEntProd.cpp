/*
 * Writes a purchase-entry invoice: the header row in NFENTRC, one NFENTRI row per item with its
 * conversion to the stock unit, the stock ledger through the PGRAVA_MVGERAL procedure, product
 * cost and average in COMPPROD, last-purchase statistics, serial numbers, substitution-tax (ST)
 * figures and, at the closing, sale prices. A TGravaEntProd works on one connection and keeps, for
 * its own life, parameter values by key (ParametroLido), product rows (ProdutoLido) and two
 * stored-procedure objects made on first use. PGravaCabecalho saves the header and, on an
 * alteration, spreads a changed ST over the items and re-costs the ledger through
 * PAtualizaCustoMvGeral. PGravaItens writes the items through FGravaItem, and PFinalizaNota
 * updates sale prices and marks the invoice finished.
 */
#include "purchases/entry/GravaEntProd.h"

#include <QScopeGuard>
#include "purchases/entry/GravaEntProdComum.h"
#include "purchases/entry/OrdemCompraEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/dialogs/RateioCentroCusto.h"

#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "einvoice/import/DmImpNfe.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/Formula.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/Comando.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Integracao.h"
#include "core/entidades/NotaEntrada.h"
#include "core/entidades/OrdemCompra.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/entidades/TipoOperacao.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>


// The item's net total: (price − unit discount) × quantity, less the header percentage only in
// mode "C", rounded by Arred2GravaEntProd. Example: price 10, discount 1, quantity 3 give 27; in
// "C" with 10% they give 24.30.
double FValorItem(const TItemEntProd& item, double descPercCabecalho, const QString& modo)
{
    double valor = (item.PrecoNf - item.DescVlr) * item.Quantidade;
    if (modo == QLatin1String("C"))
        valor -= valor * descPercCabecalho / 100.0;
    return Arred2GravaEntProd(valor);
}

double FIpiItem(const TItemEntProd& item, double descPercCabecalho, bool consideraDescontoIpi)
{
    const double preco = consideraDescontoIpi ? item.PrecoNf - item.DescVlr : item.PrecoNf;
    return Arred2GravaEntProd(preco * (1 - descPercCabecalho / 100.0) * item.Quantidade * item.AliqIpi / 100.0);
}

TGravaEntProd::TGravaEntProd(TConexao* conexao) : m_conexao(conexao) {}

TGravaEntProd::~TGravaEntProd() = default;

bool TGravaEntProd::FMontaSqlNfEntrC(const QString& codEmpresa, const QString& codFornec,
                                     const QString& numeroNf) const
{
    // Company and supplier go through ZerosGravaEntProd with widths 2 and 6 before the lookup; the
    // invoice number goes as given.
    return FExisteLinha(m_conexao,
                        QStringLiteral("SELECT CODEMPRESA FROM NFENTRC WHERE (CODEMPRESA = :P1) AND (CODFORNEC = :P2) "
                                       "AND (NUMERONF = :P3)"),
                        {ZerosGravaEntProd(codEmpresa, 2), ZerosGravaEntProd(codFornec, 6), numeroNf});
}

bool TGravaEntProd::FMontaSqlNfEntrI(const QString& codEmpresa, const QString& numeroNf, const QString& codFornec,
                                     const QString& codProd, const QString& codGrade) const
{
    QString sql = QStringLiteral("SELECT NFENTRI.CODPROD FROM NFENTRI WHERE (CODEMPRESA = :P1) AND (NUMERONF = :P2) "
                                 "AND (CODFORNEC = :P3)");
    QVariantList p{ZerosGravaEntProd(codEmpresa, 2), numeroNf, ZerosGravaEntProd(codFornec, 6)};
    // Each optional filter takes the next mark number: with product and grade they are :P4 and
    // :P5, with the grade alone it is :P4.
    if (!codProd.isEmpty()) {
        sql += QStringLiteral(" AND (CODPROD = :P%1)").arg(p.size() + 1);
        p << codProd;
    }
    if (!codGrade.isEmpty()) {
        sql += QStringLiteral(" AND (CODGRADE = :P%1)").arg(p.size() + 1);
        p << codGrade;
    }
    return FExisteLinha(m_conexao, sql, p);
}

bool TGravaEntProd::FProdutoKit(const QString& codProd) const
{
    // A product counts as a kit when KitPadrao has any row naming it as CodKit.
    return FExisteLinha(m_conexao, QStringLiteral("Select KitPadrao.CodProd From KitPadrao Where KitPadrao.CodKit = :P1"),
                        {codProd});
}

// Cached under "PARANF.<column>" and trimmed, so each column is read once per writer.
QString TGravaEntProd::FParametroParaNF(const QString& coluna) const
{
    // The column name comes from this program's fixed list, never from input.
    return ParametroLido(QStringLiteral("PARANF.") + coluna,
                         QStringLiteral("select first 1 %1 from PARANF").arg(coluna))
        .toString()
        .trimmed();
}

// As FParametroParaNF, for PARAFAT, cached under "PARAFAT.<column>".
QString TGravaEntProd::ParametroFat(const QString& coluna) const
{
    return ParametroLido(QStringLiteral("PARAFAT.") + coluna,
                         Entidades::ParaFat::SqlPrimeiroCampo().arg(coluna))
        .toString()
        .trimmed();
}

// The first read of a key goes to the database; every later read of that key returns the kept
// value for the writer's life, an empty or null one included. The key alone identifies the value,
// so any SQL parameter must be folded into it, as ParametroOper does with the operation code.
// texto picks text reading over the raw value.
QVariant TGravaEntProd::ParametroLido(const QString& chave, const QString& sql, const QVariantList& params,
                                      bool texto) const
{
    const auto achado = m_parametros.constFind(chave);
    if (achado != m_parametros.constEnd())
        return achado.value();
    const QVariant valor =
        texto ? QVariant(FPrimeiroTexto(m_conexao, sql, params)) : FPrimeiroValor(m_conexao, sql, params);
    m_parametros.insert(chave, valor);
    return valor;
}

bool TGravaEntProd::OperacaoGravaCusto(const QString& codOper) const
{
    // GRAVACUSTO is a text searched for the trimmed operation code as a substring; a blank code
    // never matches.
    const QString lista = ParametroFat(QStringLiteral("GRAVACUSTO"));
    return !codOper.trimmed().isEmpty() && lista.contains(codOper.trimmed());
}

void TGravaEntProd::PGravaCabecalho(TCabecalhoEntProd& cab, bool inclusao)
{
    // The keys are padded first, so the row, the order-number lookup and the log key all use the
    // same form.
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    // An inclusion always takes a new order number; an alteration keeps the stored one and takes a
    // new number only when none is stored.
    if (inclusao || cab.NumOrd.isEmpty()) {
        const QString atual = inclusao ? QString()
                                       : Entidades::NotaEntrada::NumOrdPorCodEmpresaCodFornecNumeroNf(m_conexao, cab.CodEmpresa, cab.CodFornec, cab.NumeroNf)
                                             .trimmed();
        cab.NumOrd = atual.isEmpty() ? FProximoNumOrdTexto(m_conexao) : atual;
    }
    // Every save writes FINALIZADO "N", so an altered header leaves the invoice open until
    // PFinalizaNota sets "S" again. An empty CIFFOB is saved as "C".
    QVariantMap linha{{QStringLiteral("DT_EMISSAO"), DataGravaEntProd(cab.DtEmissao)},
                      {QStringLiteral("DT_ENTRADA"), DataGravaEntProd(cab.DtEntrada)},
                      {QStringLiteral("CODOPER"), cab.CodOper},
                      {QStringLiteral("NOP"), cab.Nop},
                      {QStringLiteral("NOP2"), cab.Nop2},
                      {QStringLiteral("CODTRANSPT"), cab.CodTranspt},
                      {QStringLiteral("CIFFOB"), cab.CifFob.isEmpty() ? QStringLiteral("C") : cab.CifFob},
                      {QStringLiteral("SERIE"), cab.Serie},
                      {QStringLiteral("MODELO"), cab.Modelo},
                      {QStringLiteral("ESPECIENF"), cab.EspecieNf},
                      {QStringLiteral("TOTALNF"), cab.TotalNf},
                      {QStringLiteral("DESCPERC"), cab.DescPerc},
                      {QStringLiteral("DESCVLRNF"), cab.DescVlrNf},
                      {QStringLiteral("TOTALIPI"), cab.TotalIpi},
                      {QStringLiteral("ENCARGOS"), cab.Encargos},
                      {QStringLiteral("ENCNAOTRIBUT"), cab.EncNaoTribut},
                      {QStringLiteral("IPIENCARGOS"), cab.IpiEncargos},
                      {QStringLiteral("FRETENF"), cab.FreteNf},
                      {QStringLiteral("ALIQICMFRETENF"), cab.AliqIcmFreteNf},
                      {QStringLiteral("BASEICMFRETENF"), cab.BaseIcmFreteNf},
                      {QStringLiteral("FRETECONHEC"), cab.FreteConhec},
                      {QStringLiteral("TOTALNFCONHEC"), cab.TotalNfConhec},
                      {QStringLiteral("BASEICM"), cab.BaseIcm},
                      {QStringLiteral("TOTALICM"), cab.TotalIcm},
                      {QStringLiteral("ICMSUBSTIT"), cab.IcmSubstit},
                      {QStringLiteral("DESCBOLETA"), cab.DescBoleta},
                      {QStringLiteral("ENCFORANF"), cab.EncForaNf},
                      {QStringLiteral("ALIQICMSENCARGOS"), cab.AliqIcmsEncargos},
                      {QStringLiteral("TOTALISS"), cab.TotalIss},
                      {QStringLiteral("ICMSSTREPASSAR"), cab.IcmsStRepassar},
                      {QStringLiteral("ICMSSTCOMPLEMENTAR"), cab.IcmsStComplementar},
                      {QStringLiteral("DESCONTOABATEICMS"), cab.DescontoAbateIcms},
                      {QStringLiteral("DESCBASEICMSST"), cab.DescBaseIcmsSt},
                      {QStringLiteral("DESCBASEICMSSTFORANF"), cab.DescBaseIcmsStForaNf},
                      {QStringLiteral("NUMORD"), cab.NumOrd},
                      {QStringLiteral("FINALIZADO"), QStringLiteral("N")}};
    linha.insert(QStringLiteral("CODPRAZO"), cab.CodPrazo);
    // Dots are stripped from the account and it is cut to seven characters: "1.2.34" becomes
    // "1234".
    linha.insert(QStringLiteral("CONTACXA"), QString(cab.ContaCxa).remove(QLatin1Char('.')).trimmed().left(7));
    linha.insert(QStringLiteral("CENTROCUSTO"), cab.CentroCusto.trimmed());
    linha.insert(QStringLiteral("CODPROJ"), cab.CodProj);
    linha.insert(QStringLiteral("OBSLIVROFISCAL"), cab.ObsFisc.trimmed().left(100));
    linha.insert(QStringLiteral("NUMNFSAIDA"), cab.NumNfSaida);
    linha.insert(QStringLiteral("NUMEROOC"), cab.NumeroOc);
    // The twelve instalments (imported, or typed by hand without a term).
    for (int k = 0; k < 12; ++k) {
        // Slots are numbered "01" to "12"; slots past cab.Parcelas get an empty Parcela, so three
        // instalments clear slots 04 to 12 of an altered header.
        const QString n = QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
        const TCabecalhoEntProd::Parcela p = k < cab.Parcelas.size() ? cab.Parcelas[k] : TCabecalhoEntProd::Parcela();
        linha.insert(QStringLiteral("VENCPARC") + n, DataGravaEntProd(p.Vencimento));
        linha.insert(QStringLiteral("VLRPARC") + n, p.Valor);
        linha.insert(QStringLiteral("DOCTOFORNEC") + n, p.DoctoFornec.left(20));
    }
    // Only a set import flag is written, so altering the header by hand keeps a stored one.
    if (cab.NfeImp) {
        linha.insert(QStringLiteral("NFEIMP"), cab.NfeImp);
        linha.insert(QStringLiteral("VERSAOIMP"), cab.VersaoImp);
    }
    // The issue time only when one was given: an empty one keeps the stored time.
    if (!cab.HoraEntr.trimmed().isEmpty())
        linha.insert(QStringLiteral("HORAENTR"), cab.HoraEntr.trimmed().left(5));
    // The freight bill and its instalments.
    {
        linha.insert(QStringLiteral("NUMEROCONHEC"), cab.NumeroConhec);
        linha.insert(QStringLiteral("ESPECIECONHEC"), cab.EspecieConhec);
        linha.insert(QStringLiteral("SITFRETECONHEC"), cab.SitFreteConhec);
        linha.insert(QStringLiteral("VENCFRETE"), DataGravaEntProd(cab.VencFrete));
        linha.insert(QStringLiteral("BASEICMCONHEC"), cab.BaseIcmConhec);
        linha.insert(QStringLiteral("ALIQICMCONHEC"), cab.AliqIcmConhec);
        linha.insert(QStringLiteral("ICMCONHEC"), cab.IcmConhec);
        linha.insert(QStringLiteral("NOPFRETECONHEC"), cab.NopFreteConhec);
        linha.insert(QStringLiteral("SERIEFRETECONHEC"), cab.SerieFreteConhec);
        linha.insert(QStringLiteral("PLACAVEICULO"), cab.PlacaVeiculo);
        linha.insert(QStringLiteral("DT_CONHECFRETE"), DataGravaEntProd(cab.DtConhecFrete));
        // Four freight slots, "01" to "04", cleared past the last freight instalment in the same
        // way.
        for (int k = 0; k < 4; ++k) {
            const QString n = QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
            const TCabecalhoEntProd::Parcela p =
                k < cab.ParcelasFrete.size() ? cab.ParcelasFrete[k] : TCabecalhoEntProd::Parcela();
            linha.insert(QStringLiteral("VENCFRETE") + n, DataGravaEntProd(p.Vencimento));
            linha.insert(QStringLiteral("VLRPARCFRETE") + n, p.Valor);
        }
    }
    // The operation's GERALIVROS and GERALIVROIPI are copied onto the header at each save, so a
    // changed operation takes its own values.
    const QString operacao = ParametroOper(QStringLiteral("GERALIVROS"), cab.CodOper);
    linha.insert(QStringLiteral("GERALIVRO"), operacao);
    linha.insert(QStringLiteral("GERALIVROIPI"), ParametroOper(QStringLiteral("GERALIVROIPI"), cab.CodOper));
    const QVariantMap chave{{QStringLiteral("CODEMPRESA"), cab.CodEmpresa},
                            {QStringLiteral("CODFORNEC"), cab.CodFornec},
                            {QStringLiteral("NUMERONF"), cab.NumeroNf}};
    TGravadorRegistro gravador(m_conexao, QStringLiteral("NFENTRC"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("CODFORNEC"), QStringLiteral("NUMERONF")});
    gravador.NomeIntegracao = QStringLiteral("NFENTRC");
    // The padded keys joined, used only as the log key.
    const QString textoChave = cab.CodEmpresa + cab.CodFornec + cab.NumeroNf;
    // The ST stored before this save, read before the row is written so that a change can be told
    // afterwards; an inclusion has none and uses 0.
    const double stGravado =
        inclusao ? 0
                 : FPrimeiroValor(m_conexao,
                                  QStringLiteral("select ICMSUBSTIT from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = "
                                                 ":P2 and NUMERONF = :P3"),
                                  {cab.CodEmpresa, cab.CodFornec, cab.NumeroNf})
                       .toDouble();
    // An inclusion merges the key columns into the row; an alteration passes them separately as
    // the key.
    if (inclusao) {
        QVariantMap completa = linha;
        completa.insert(chave);
        gravador.Inclui(completa);
    } else {
        gravador.Altera(chave, linha);
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("NFENTRC"), textoChave, inclusao ? QStringLiteral("I") : QStringLiteral("A"));
    // An inclusion stops here, before the ST spread and the ledger re-costing.
    if (inclusao)
        return;
    // A new header ST is spread again before the items' cost is rewritten.
    if (ParametroFat(QStringLiteral("TIPOCONTROLESUBST")) == QLatin1String("2") &&
        std::abs(cab.IcmSubstit - stGravado) > 0.000001)
        PRecalculaSTItens(cab);
    // Runs on every alteration, whether the ST changed or not; it returns early itself for
    // operations that move no stock.
    PAtualizaCustoMvGeral(cab);
}

// ICMS of an item: fiscal types "2" and "3" tax the net value alone, the others the net value with
// IPI. Example: quantity 2, price 50, IPI 10%, ICMS 18%, base 100% give 100 × 1.1 × 0.18 = 19.80,
// or 18 for type "3".
double FTotICM(const QString& tipoFisc, double q, double p, double desconto, double aliqIpi, double aliqIcm,
               double baseIcm)
{
    const double g = (p - desconto) * q;
    if (tipoFisc == QLatin1String("2") || tipoFisc == QLatin1String("3"))
        return g * aliqIcm / 100 * baseIcm / 100;
    return g * (1 + aliqIpi / 100) * aliqIcm / 100 * baseIcm / 100;
}

// Empty when accepted, else the message: a margin of 1000 or more is refused.
QString FValidaLucroST(double lucro)
{
    if (lucro >= 1000)
        return QStringLiteral("O percentual de lucro da Subst. Tributária deve ser menor que 1000.");
    return QString();
}

// Rates above zero and up to 30 pass: 30 passes, while 0 and 30.5 are refused.
QString FValidaAliqST(double aliquota)
{
    if (aliquota <= 0 || aliquota > 30)
        return QStringLiteral("O percentual de alíquota da subst. tributária deve ser maior que zero e menor que "
                              "trinta.");
    return QString();
}

// ST is computed per item only under TIPOCONTROLESUBST "1"; under "2" the header ST is spread
// instead (PRecalculaSTItens).
bool TGravaEntProd::FControleSTCalculado() const
{
    return ParametroFat(QStringLiteral("TIPOCONTROLESUBST")) == QLatin1String("1");
}

namespace {

// Columns of the stored header that the ST computation reads.
struct TCabecalhoST {
    double TotalNf = 0, IcmSubstit = 0, FreteNf = 0, EncNaoTribut = 0, Encargos = 0, TotalIpi = 0, DescVlrNf = 0,
           DescPerc = 0, BaseIcmFreteNf = 0, AliqIcmFreteNf = 0, AliqIcmsEncargos = 0;
    bool DescontoAbateIcms = false, DescBaseIcmsSt = false;
};

// Reads the stored header, not the values in cab, so figures not yet saved are not seen; no row
// leaves every figure at 0 and both flags false.
TCabecalhoST LeCabecalhoST(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    std::optional<QSqlQuery> qc;
    QSqlQuery& c = FExecutaNaConexao(
        conexao,
        QStringLiteral("select TOTALNF, ICMSUBSTIT, FRETENF, ENCNAOTRIBUT, ENCARGOS, TOTALIPI, DESCVLRNF, DESCPERC, "
                       "BASEICMFRETENF, ALIQICMFRETENF, ALIQICMSENCARGOS, DESCONTOABATEICMS, DESCBASEICMSST from "
                       "NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"),
        {ZerosGravaEntProd(cab.CodEmpresa, 2), ZerosGravaEntProd(cab.CodFornec, 6), cab.NumeroNf}, qc);
    TCabecalhoST h;
    if (!c.next())
        return h;
    // The pointers follow the first eleven select columns in order, so a new column must be placed
    // the same in both.
    double* v[] = {&h.TotalNf,   &h.IcmSubstit, &h.FreteNf,        &h.EncNaoTribut,   &h.Encargos,        &h.TotalIpi,
                   &h.DescVlrNf, &h.DescPerc,   &h.BaseIcmFreteNf, &h.AliqIcmFreteNf, &h.AliqIcmsEncargos};
    for (int i = 0; i < 11; ++i)
        *v[i] = c.value(i).toDouble();
    // Each flag counts only when it is exactly "S" after trimming.
    h.DescontoAbateIcms = c.value(11).toString().trimmed() == QLatin1String("S");
    h.DescBaseIcmsSt = c.value(12).toString().trimmed() == QLatin1String("S");
    return h;
}

// The item's share of the merchandise value: the header total less ST, freight, non-taxed charges,
// charges and IPI, with the value discount added back when it reduces ICMS. Example: total 1000,
// ST 50, freight 30, charges 20, IPI 0 give 900, and an item of 3 × 100 gets 300 / 900 ≈ 0.333. A
// zero item value or a zero base gives 0.
double PercRateio(const TCabecalhoST& h, double q, double unitario)
{
    double n = h.TotalNf - h.IcmSubstit - h.FreteNf - h.EncNaoTribut - h.Encargos - h.TotalIpi;
    if (h.DescontoAbateIcms && h.DescVlrNf > 0)
        n += h.DescVlrNf;
    const double valor = q * unitario;
    if (valor == 0 || n == 0)
        return 0;
    return valor / n;
}

} // namespace

double TGravaEntProd::FPercRateioItem(const TCabecalhoEntProd& cab, double q, double unitario) const
{
    return PercRateio(LeCabecalhoST(m_conexao, cab), q, unitario);
}

// ST of one item: the base is the net value plus its shares of freight base and charges (and IPI
// for type "3"), raised by the margin and taxed at the internal rate on the ST base percentage,
// less the item's own ICMS and the ICMS on those shares.
double TGravaEntProd::FSubsTrib(const TCabecalhoEntProd& cab, const QString& tipoFisc, const QString& codProd, double q,
                                double p, double du, double aliqIpi, double dp, double aliqIcm, double baseSt,
                                double baseIcm, double lucro, double aliqInterna, double d) const
{
    const TCabecalhoST h = LeCabecalhoST(m_conexao, cab);
    double ipiSt = 0;
    // For type "3" the IPI enters the base: v is the value after the unit and header discounts,
    // and x adds the unit discount back unless CONSIDERADESCONTOIPI is "S".
    if (tipoFisc == QLatin1String("3")) {
        const double v = q * (p - d) * (1 - dp / 100);
        const double x = FParametroParaNF(QStringLiteral("CONSIDERADESCONTOIPI")) == QLatin1String("S") ? 0 : d * q;
        ipiSt = (v + x) * aliqIpi / 100;
    }
    double percDescSt = 0;
    double descSt = 0;
    // With DESCBASEICMSST on the stored header, the header percentage and the spread unit discount
    // du come off the base price.
    if (h.DescBaseIcmsSt) {
        percDescSt = p * dp / 100;
        descSt = du + percDescSt;
    }
    // Internal rate: the item's, else the product's ALIQICMSREG00, else the rate of the company's
    // state, else 18.
    double ai = aliqInterna;
    if (ai == 0) {
        ai = FPrimeiroValor(m_conexao, QStringLiteral("select ALIQICMSREG00 from PRODUTO where CODPROD = :P1"),
                            {ZerosGravaEntProd(codProd, 6)})
                 .toDouble();
        if (ai <= 0) {
            const QVariant estado = FPrimeiroValor(
                m_conexao,
                Entidades::Filial::SqlAliqIcmEstado(),
                {ZerosGravaEntProd(cab.CodEmpresa, 2)});
            ai = estado.isValid() && !estado.isNull() ? estado.toDouble() : 18;
        }
    }
    const double s = PercRateio(h, q, p - percDescSt - d);
    const double base = h.BaseIcmFreteNf * s + q * (p - descSt) + ipiSt + h.Encargos * s;
    // Example: base 100, margin 40, internal 18%, ST base 100% give 100 × 1.4 × 0.18 = 25.20; less
    // own ICMS of 12, with no freight or charges, the ST is 13.20.
    const double bruto = base * (1 + lucro / 100) * ai / 100 * baseSt / 100;
    const double descIcms = h.DescontoAbateIcms ? p * dp / 100 + du : 0;
    double k = 0;
    // The ICMS on the freight and charges shares is deducted only when the item has a share.
    if (s > 0) {
        k = h.BaseIcmFreteNf * s * h.AliqIcmFreteNf / 100;
        double aliqEnc = h.AliqIcmsEncargos;
        double baseEnc = 100;
        // Charges without their own rate use the item's ICMS rate and base.
        if (aliqEnc <= 0) {
            aliqEnc = aliqIcm;
            baseEnc = baseIcm;
        }
        if (h.Encargos > 0)
            k += h.Encargos * s * aliqEnc / 100 * baseEnc / 100;
    }
    return bruto - (FTotICM(tipoFisc, q, p, descIcms, aliqIpi, aliqIcm, baseIcm) + k);
}

// ST of an item at the stored header's figures: the share is taken on the price after unit and
// header discounts, and the header's value discount is spread per unit. Example: header discount
// 30, share 0.2, quantity 4 add 1.5 to each unit's discount.
double TGravaEntProd::PCalculaValorST(const TCabecalhoEntProd& cab, const TItemEntProd& item) const
{
    const TCabecalhoST h = LeCabecalhoST(m_conexao, cab);
    const double q = item.Quantidade;
    const double d = item.DescVlr;
    const double p = item.PrecoNf;
    const double dp = h.DescPerc;
    const double s = PercRateio(h, q, p - d - p * dp / 100);
    double du = d;
    if (q > 0)
        du += h.DescVlrNf * s / q;
    return FSubsTrib(cab, item.TipoFisc, item.CodProd, q, p, du, item.AliqIpi, dp, item.AliqIcm, item.BaseSt,
                     item.BaseIcm, item.LucroSubstrib, item.AliqInternaSt, d);
}

// The parts of the ST paid outside the invoice, with the same shares as PCalculaValorST, returned
// one by one for the screen: quantity, price, discount, IPI, ICMS, and the freight and charges
// shares with their rates.
TFigurasStForaNf TGravaEntProd::FFigurasStForaNf(const TCabecalhoEntProd& cab, const TItemEntProd& item) const
{
    const TCabecalhoST h = LeCabecalhoST(m_conexao, cab);
    const double q = item.Quantidade;
    const double p = item.PrecoNf;
    const double d = item.DescVlr;
    const double dp = h.DescPerc;
    const double s = PercRateio(h, q, p - d - p * dp / 100);
    const double du = d + (q > 0 ? h.DescVlrNf * s / q : 0);
    const bool descontaBase =
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select DESCBASEICMSSTFORANF from NFENTRC where CODEMPRESA = :P1 and "
                                      "CODFORNEC = :P2 and NUMERONF = :P3"),
                       {ZerosGravaEntProd(cab.CodEmpresa, 2), ZerosGravaEntProd(cab.CodFornec, 6), cab.NumeroNf})
            .toString()
            .trimmed() == QLatin1String("S");
    TFigurasStForaNf f;
    f.Quantidade = q;
    f.PrecoNf = p;
    // The base discount applies only when the stored header's DESCBASEICMSSTFORANF is "S";
    // otherwise it is 0.
    f.DescUnitario = descontaBase ? p * dp / 100 + du : 0;
    // IPI only for fiscal type "3"; other types keep the default.
    if (item.TipoFisc == QLatin1String("3"))
        f.ValorIpi =
            FIpiItem(item, dp, FParametroParaNF(QStringLiteral("CONSIDERADESCONTOIPI")) == QLatin1String("S"));
    const double descIcms = h.DescontoAbateIcms ? p * dp / 100 + du : 0;
    f.ValorIcms = FTotICM(item.TipoFisc, q, p, descIcms, item.AliqIpi, item.AliqIcm, item.BaseIcm);
    f.BaseFrete = h.BaseIcmFreteNf * s;
    f.AliqFrete = h.AliqIcmFreteNf;
    f.Encargos = h.Encargos > 0 ? h.Encargos * s : 0;
    // Charges with their own rate use it on a 100% base; without one, the item's rate and base.
    f.AliqEncargos = h.AliqIcmsEncargos > 0 ? h.AliqIcmsEncargos : item.AliqIcm;
    f.BaseEncargos = h.AliqIcmsEncargos > 0 ? 100 : item.BaseIcm;
    return f;
}

TValoresStForaNf TGravaEntProd::FLeICMSSTForaNF(const TCabecalhoEntProd& cab, const QString& codProd) const
{
    std::optional<QSqlQuery> qc;
    QSqlQuery& c = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select BASESTFORANF, ALIQSTFORANF, LUCROSTFORANF, VALORSTFORANF from NFENTRIICMSST where "
                       "CODEMPRESA = :P1 and NUMERONF = :P2 and CODFORNEC = :P3 and CODPROD = :P4"),
        {ZerosGravaEntProd(cab.CodEmpresa, 2), cab.NumeroNf, ZerosGravaEntProd(cab.CodFornec, 6), ZerosGravaEntProd(codProd, 6)}, qc);
    // A missing row gives all zeros.
    TValoresStForaNf v;
    if (c.next()) {
        v.BaseSt = c.value(0).toDouble();
        v.AliqSt = c.value(1).toDouble();
        v.LucroSt = c.value(2).toDouble();
        v.ValorSt = c.value(3).toDouble();
    }
    return v;
}

void TGravaEntProd::PGravaICMSSTForaNF(const TCabecalhoEntProd& cab, const QString& codProd,
                                       const TValoresStForaNf& v)
{
    // Delete then insert keeps at most one row per product; all four figures at zero only delete.
    PExcluiICMSSTForaNF(cab.CodEmpresa, cab.NumeroNf, codProd, cab.CodFornec);
    if (v.BaseSt == 0 && v.AliqSt == 0 && v.LucroSt == 0 && v.ValorSt == 0)
        return;
    ExecutaGravaEntProd(m_conexao,
            QStringLiteral("insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, LUCROSTFORANF, "
                           "BASESTFORANF, ALIQSTFORANF, VALORSTFORANF) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
            {ZerosGravaEntProd(cab.CodEmpresa, 2), cab.NumeroNf, ZerosGravaEntProd(cab.CodFornec, 6), ZerosGravaEntProd(codProd, 6), v.LucroSt, v.BaseSt,
             v.AliqSt, v.ValorSt});
}

// An empty product deletes the rows of every product of the invoice.
void TGravaEntProd::PExcluiICMSSTForaNF(const QString& codEmpresa, const QString& numeroNf, const QString& codProd,
                                        const QString& codFornec)
{
    QString sql = QStringLiteral("delete from NFENTRIICMSST where CODEMPRESA = :P1 and NUMERONF = :P2 and CODFORNEC = "
                                 ":P3");
    QVariantList p{ZerosGravaEntProd(codEmpresa, 2), numeroNf, ZerosGravaEntProd(codFornec, 6)};
    if (!codProd.isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P4");
        p << ZerosGravaEntProd(codProd, 6);
    }
    ExecutaGravaEntProd(m_conexao, sql, p);
}

// Spreads the header ST over the ST items in proportion to their net value. Example: a header ST
// of 90 over items worth 200 and 100 gives 60 and 30.
void TGravaEntProd::PRecalculaSTItens(const TCabecalhoEntProd& cab)
{
    const QVariantList chave{ZerosGravaEntProd(cab.CodEmpresa, 2), ZerosGravaEntProd(cab.CodFornec, 6), cab.NumeroNf};
    try {
        const double soma =
            FPrimeiroValor(m_conexao,
                           QStringLiteral("select sum((PRECONF - coalesce(DESCVLR, 0)) * QUANTIDADE) from NFENTRI where "
                                          "CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3 and SUBSTRIB = 'S'"),
                           chave)
                .toDouble();
        // A zero sum writes nothing, which keeps :P2 from dividing by zero.
        if (soma == 0)
            return;
        // The casts make the database divide in double precision; the key follows as :P3 to :P5.
        ExecutaGravaEntProd(m_conexao,
                QStringLiteral("update NFENTRI set VALORSUBSTRIB = cast(:P1 as double precision) * (PRECONF - "
                               "coalesce(DESCVLR, 0)) * QUANTIDADE / cast(:P2 as double precision) where CODEMPRESA = "
                               ":P3 and CODFORNEC = :P4 and NUMERONF = :P5 and SUBSTRIB = 'S'"),
                QVariantList{cab.IcmSubstit, soma} + chave);
    } catch (const Exception&) {
        // Any database failure in the spread is replaced by this one message.
        throw Exception(QStringLiteral("Erro ao recalcular o valor de ST dos itens com base no novo rateio."));
    }
}

// Spreads the stored header's ST and re-costs the ledger, only under TIPOCONTROLESUBST "2".
void TGravaEntProd::PRateiaSTItens(const TCabecalhoEntProd& cabOriginal)
{
    if (ParametroFat(QStringLiteral("TIPOCONTROLESUBST")) != QLatin1String("2"))
        return;
    TCabecalhoEntProd cab = cabOriginal;
    // The ST is read from the stored header, not from the caller's copy, so only a saved value is
    // spread.
    cab.IcmSubstit = FPrimeiroValor(m_conexao,
                                    QStringLiteral("select ICMSUBSTIT from NFENTRC where CODEMPRESA = :P1 and CODFORNEC "
                                                   "= :P2 and NUMERONF = :P3"),
                                    {ZerosGravaEntProd(cab.CodEmpresa, 2), ZerosGravaEntProd(cab.CodFornec, 6), cab.NumeroNf})
                         .toDouble();
    // Without a positive ST the items' values stay as they are.
    if (cab.IcmSubstit <= 0)
        return;
    PRecalculaSTItens(cab);
    PAtualizaCustoMvGeral(cab);
}

QString TGravaEntProd::ParametroOper(const QString& coluna, const QString& codOper) const
{
    // The operation code is part of the key, so two operations never share a cached value.
    return ParametroLido(QStringLiteral("CDOPERC.") + codOper + QLatin1Char('.') + coluna,
                         Entidades::TipoOperacao::SqlCampoPorCodOper().arg(coluna), {codOper})
        .toString()
        .trimmed();
}

const TGravaEntProd::TProdutoGravado& TGravaEntProd::ProdutoLido(const QString& codProd) const
{
    // Products are cached by the code as passed, so callers pad it first; a product not found is
    // cached too, with existe false.
    const auto achado = m_produtos.constFind(codProd);
    if (achado != m_produtos.constEnd())
        return achado.value();
    // Read straight from the statement the connection keeps prepared: one
    // product per item of an invoice of hundreds.
    std::optional<QSqlQuery> avulso;
    QSqlQuery& q = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select UNIDADEENT, UNIDADESAIDA, MULTDIVIDE, FATORCONVERSAO, ALIQICMSREG00, BASEICMSREG00, DVV, "
                       "TIPOPROD, CONTROLESERIE, GRADE, DESCRICAO, PRINCIPALFORNEC, PERCPERDA from PRODUTO where "
                       "CODPROD = ?"),
        {codProd}, avulso, true);
    TProdutoGravado p;
    p.existe = q.next();
    if (p.existe) {
        using namespace ValoresDb;
        auto texto = [&q](int i) { return FValorParaTexto(q.value(i)).trimmed(); };
        auto numero = [&q](int i) { return VariantParaFloat(q.value(i)); };
        p.unidadeEnt = texto(0);
        p.unidadeSaida = texto(1);
        p.multDivide = texto(2).toUpper();
        p.fator = numero(3);
        p.aliqIcm = numero(4);
        p.baseIcm = numero(5);
        p.dvv = numero(6);
        p.tipoProd = texto(7).toUpper();
        p.controleSerie = texto(8).toUpper();
        // The grid type is kept as a number; FGradeLedger tests it against 2.
        p.grade = int(VariantParaInteiro(q.value(9)));
        p.descricao = texto(10);
        p.principalFornec = texto(11);
        p.percPerda = numero(12);
    }
    // finish releases the result so the kept statement is ready for the next product.
    q.finish();
    // The returned reference points into m_produtos; a later insert or remove there, as FGravaItem
    // makes after a supplier change, can move or drop it, so callers use it before the cache
    // changes again.
    return m_produtos.insert(codProd, p).value();
}

bool TGravaEntProd::FMovimentaEstoque(const QString& codProd) const
{
    const QString cod = ZerosGravaEntProd(codProd, 6);
    // Codes starting with "P", in either case, never move stock.
    if (cod.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        return false;
    const TProdutoGravado& p = ProdutoLido(cod);
    if (!p.existe)
        return false;
    // Services move stock only under serial control; every other existing product moves it.
    return !(p.tipoProd == QLatin1String("S") && p.controleSerie != QLatin1String("S"));
}

QString TGravaEntProd::FGradeLedger(const QString& codProd, const QString& codGrade) const
{
    // Products of grid type 2 always post to grade "0000"; a blank grade posts there too.
    if (ProdutoLido(ZerosGravaEntProd(codProd, 6)).grade == 2)
        return QStringLiteral("0000");
    return codGrade.trimmed().isEmpty() ? QStringLiteral("0000") : codGrade.trimmed();
}

bool TGravaEntProd::FPerguntaPrincipalFornec(const TCabecalhoEntProd& cab, const QString& codProd,
                                             QString& pergunta) const
{
    // Asked only under GRAVAPRINCIPALFORNECENTPROD "P" and when the invoice's supplier is not
    // already principal; pergunta is filled only when true is returned.
    if (ParametroFat(QStringLiteral("GRAVAPRINCIPALFORNECENTPROD")) != QLatin1String("P"))
        return false;
    const QString cod = ZerosGravaEntProd(codProd, 6);
    const TProdutoGravado& p = ProdutoLido(cod);
    if (!p.existe || p.principalFornec == ZerosGravaEntProd(cab.CodFornec, 6))
        return false;
    pergunta = QStringLiteral("Deseja substituir o principal fornecedor do produto ") + QLatin1Char('\n') + cod +
               QLatin1Char(' ') + p.descricao + QLatin1Char('\n') + QStringLiteral("pelo fornecedor da NF ") +
               cab.NumeroNf + QLatin1Char('?');
    return true;
}

namespace {

// A unit the database can convert for the product: an alternative unit of
// the product (PRODUNID) or a general one (UNIDADES), with factor and operation.
bool FUnidadeComFator(TConexao* conexao, const QString& codProd, const QString& unidade)
{
    // A unit qualifies only with a nonzero factor and operation "M" or "D", from either table.
    return FExisteLinha(conexao,
                        QStringLiteral("select 1 from PRODUNID where CODPROD = :P1 and UNIDADE = :P2 and "
                                       "coalesce(FATORCONVERSAO, 0) <> 0 and MULTDIVIDE in ('M', 'D')"),
                        {codProd, unidade}) ||
           FExisteLinha(conexao,
                        QStringLiteral("select 1 from UNIDADES where UNIDADE = :P1 and coalesce(FATORCONVERSAO, 0) <> 0 "
                                       "and MULTDIVIDE in ('M', 'D')"),
                        {unidade});
}

} // namespace

double TGravaEntProd::FQuantidadeSemPerda(const QString& codProd, double quantidade) const
{
    // As the database conversion does: services and "S" or "P" codes lose nothing.
    const TProdutoGravado& p = ProdutoLido(codProd);
    if (p.tipoProd == QLatin1String("S") || codProd.startsWith(QLatin1Char('S')) || codProd.startsWith(QLatin1Char('P')))
        return quantidade;
    // Example: 100 units with a 2% loss give 98.
    return quantidade * (1 - p.percPerda / 100);
}

// Converts the item's quantity, price and discount to the stock unit by the first source that
// applies: the item's own factor, a database factor for an alternative unit, or the conversion
// procedure for the product's own unit.
TConversaoEntProd TGravaEntProd::PConverteUnidadeEstoque(const TItemEntProd& item) const
{
    const QString codProd = ZerosGravaEntProd(item.CodProd, 6);
    const TProdutoGravado& p = ProdutoLido(codProd);
    if (!p.existe)
        throw Exception(QStringLiteral("Produto não cadastrado."));
    TConversaoEntProd c;
    // A blank item unit stands for the product's entry unit.
    c.UnidadeEnt = item.UnidadeEnt.trimmed().isEmpty() ? p.unidadeEnt : item.UnidadeEnt.trimmed().toUpper();
    c.Fator = 0;
    c.Operacao.clear();
    const QString opItem = item.FatConvOperacao.trimmed().toUpper();
    if (item.FatorConversao > 0 && (opItem == QLatin1String("M") || opItem == QLatin1String("D"))) {
        // The item's own factor, typed with its unit, works on the entry
        // values; the purchase loss comes off as on every other path.
        c.Fator = item.FatorConversao;
        c.Operacao = opItem;
        const bool m = opItem == QLatin1String("M");
        // Example with "M" and factor 5: quantity 10, price 50, discount 5 give 50 units at 10
        // with 1 off, before the loss. With "D" and factor 4, quantity 8 gives 2 and price 3 gives
        // 12.
        c.QtdUnidSaida = FQuantidadeSemPerda(codProd, m ? item.Quantidade * c.Fator : item.Quantidade / c.Fator);
        c.PrecoUnidSaida = m ? item.PrecoNf / c.Fator : item.PrecoNf * c.Fator;
        c.DescVlrUnidSaida = m ? item.DescVlr / c.Fator : item.DescVlr * c.Fator;
        return c;
    }
    // The database converts: an empty unit stands for the product's own
    // (its factor between entry and stock units), any other unit for an
    // alternative one. The purchase loss comes off either way.
    const bool propria = c.UnidadeEnt.isEmpty() || c.UnidadeEnt == p.unidadeEnt || c.UnidadeEnt == p.unidadeSaida;
    // The product's own factor counts only when positive with operation "M" or "D".
    const bool fatorProprio = p.fator > 0 && (p.multDivide == QLatin1String("M") || p.multDivide == QLatin1String("D"));
    QString unidade;
    // The product's own units go to the procedure with an empty unit when a factor exists or none
    // is needed (an entry unit equal to the stock unit).
    if (propria && (fatorProprio || c.UnidadeEnt == p.unidadeSaida || p.unidadeEnt == p.unidadeSaida)) {
        unidade.clear();
    } else if (FUnidadeComFator(m_conexao, codProd, c.UnidadeEnt)) {
        // An alternative unit converts by its own factor (the product's
        // PRODUNID row, else the general UNIDADES one) straight to the stock
        // unit: the product's own factor is not applied on top of it. The
        // purchase loss comes off.
        std::optional<QSqlQuery> qf;
        QSqlQuery& f = FExecutaNaConexao(
            m_conexao,
            QStringLiteral("select FATORCONVERSAO, MULTDIVIDE from PRODUNID where CODPROD = :P1 and UNIDADE = :P2 and "
                           "coalesce(FATORCONVERSAO, 0) <> 0 and MULTDIVIDE in ('M', 'D') union all select "
                           "FATORCONVERSAO, MULTDIVIDE from UNIDADES where UNIDADE = :P3 and coalesce(FATORCONVERSAO, "
                           "0) <> 0 and MULTDIVIDE in ('M', 'D')"),
            {codProd, c.UnidadeEnt, c.UnidadeEnt}, qf);
        // FUnidadeComFator has just found a row, so the first one is read; the PRODUNID part comes
        // first in the union.
        f.next();
        const double fator = f.value(0).toDouble();
        const bool m = f.value(1).toString().trimmed().toUpper() == QLatin1String("M");
        f.finish();
        // Example: an alternative unit with "D" and factor 12: quantity 24 gives 2 stock units and
        // price 1 gives 12, then the loss comes off.
        c.QtdUnidSaida = FQuantidadeSemPerda(codProd, m ? item.Quantidade * fator : item.Quantidade / fator);
        c.PrecoUnidSaida = m ? item.PrecoNf / fator : item.PrecoNf * fator;
        c.DescVlrUnidSaida = m ? item.DescVlr / fator : item.DescVlr * fator;
        return c;
    } else if (p.tipoProd != QLatin1String("S") && !codProd.startsWith(QLatin1Char('S')) &&
               !codProd.startsWith(QLatin1Char('P'))) {
        // A stock product without any usable factor is refused with its code.
        throw Exception(QStringLiteral("Fator de conversão inválido para o produto ") + codProd + QStringLiteral("."));
    }
    // Services and "S" or "P" codes without a usable factor reach here with the empty unit; the
    // procedure object is made on first use and kept for the writer's life.
    if (!m_procConversao)
        m_procConversao = std::make_unique<TStoredProcBdeDbExpress>(m_conexao);
    QString cod = codProd;
    double q = item.Quantidade, preco = item.PrecoNf, desconto = item.DescVlr;
    // On a database error the message is shown and the entry values stay.
    FConverteUnidadeProduto(*m_procConversao, cod, q, preco, desconto, unidade, QStringLiteral("01"),
                            QStringLiteral("S"), QStringLiteral("N"));
    // The converted figures are read from q, preco and desconto as they stand after the call.
    c.QtdUnidSaida = q;
    c.PrecoUnidSaida = preco;
    c.DescVlrUnidSaida = desconto;
    return c;
}

double TGravaEntProd::FIcmsStForaNf(const TCabecalhoEntProd& cab, const TItemEntProd& item) const
{
    // Inside PGravaItens the value comes from the map loaded once for the invoice; otherwise from
    // one query per call.
    const QVariant gravado =
        m_stForaNfDaNota ? m_stForaNfDaNota->value(ZerosGravaEntProd(item.CodProd, 6)) :
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select VALORSTFORANF from NFENTRIICMSST where CODEMPRESA = :P1 and NUMERONF = :P2 "
                                      "and CODFORNEC = :P3 and CODPROD = :P4"),
                       {ZerosGravaEntProd(cab.CodEmpresa, 2), cab.NumeroNf, ZerosGravaEntProd(cab.CodFornec, 6), ZerosGravaEntProd(item.CodProd, 6)});
    // A valid, non-null stored value wins over the item's typed one, even when it is zero;
    // otherwise the item's value when positive, else 0.
    if (gravado.isValid() && !gravado.isNull())
        return gravado.toDouble();
    return item.ValorStForaNf > 0 ? item.ValorStForaNf : 0;
}

double TGravaEntProd::FCalculaCustoItem(const TCabecalhoEntProd& cab, const TItemEntProd& item,
                                        const TConversaoEntProd& conv) const
{
    double custo = 0;
    // A typed cost wins over the formula; with neither a typed cost nor a formula, the cost is 0.
    if (item.PrecoCustoDigitado > 0) {
        custo = item.PrecoCustoDigitado;
    } else {
        const QString formula = ParametroFat(QStringLiteral("FORMULAPC"));
        if (!formula.isEmpty()) {
            // d is the invoice's merchandise value, the base of the item's share in MF_PERCRATEIO.
            const double d = cab.TotalNf - cab.Encargos - cab.EncNaoTribut - cab.FreteNf - cab.IcmSubstit + cab.DescVlrNf;
            // A freight bill covering more than this invoice is prorated: freight 100 on a bill of
            // 1200 for an invoice of 600 gives 50.
            const double freteConhec =
                cab.TotalNfConhec > 0 ? cab.FreteConhec * cab.TotalNf / cab.TotalNfConhec : cab.FreteConhec;
            // MF_PERCRATEIO is the stock-unit net value with IPI over d: price 10, no discount, 30
            // units, IPI 10%, d 1100 give 330 / 1100 = 0.3; a zero d gives 0.
            const QHash<QString, double> v{
                {QStringLiteral("MF_PRECONF"), conv.PrecoUnidSaida},
                {QStringLiteral("MF_DESCVLR"), conv.DescVlrUnidSaida},
                {QStringLiteral("MF_QTDUNIDSAIDA"), conv.QtdUnidSaida},
                {QStringLiteral("MF_ALIQIPI"), item.AliqIpi},
                {QStringLiteral("MF_ALIQICM"), item.AliqIcm},
                {QStringLiteral("MF_BASEICM"), item.BaseIcm},
                {QStringLiteral("MF_ICMSUBSTITEM"), item.ValorSubstrib},
                {QStringLiteral("MF_ACRESCIMOCUSTO"), item.AcrescimoCusto},
                {QStringLiteral("MF_ICMSTFORANF"), FIcmsStForaNf(cab, item)},
                {QStringLiteral("MF_ALIQICMCONHEC"), cab.AliqIcmConhec},
                {QStringLiteral("MF_TOTALNF"), cab.TotalNf},
                {QStringLiteral("MF_TOTALIPI"), cab.TotalIpi},
                {QStringLiteral("MF_ENCARGOS"), cab.Encargos},
                {QStringLiteral("MF_ENCNAOTRIBUT"), cab.EncNaoTribut},
                {QStringLiteral("MF_IPIENCARGOS"), cab.IpiEncargos},
                {QStringLiteral("MF_FRETENF"), cab.FreteNf},
                {QStringLiteral("MF_TOTALICM"), cab.TotalIcm},
                {QStringLiteral("MF_ICMSUBSTIT"), cab.IcmSubstit},
                {QStringLiteral("MF_DESCVLRNF"), cab.DescVlrNf},
                {QStringLiteral("MF_DESCBOLETA"), cab.DescBoleta},
                {QStringLiteral("MF_ENCFORANF"), cab.EncForaNf},
                {QStringLiteral("MF_DESCPERC"), cab.DescPerc},
                {QStringLiteral("MF_FRETECONHEC"), freteConhec},
                {QStringLiteral("MF_PERCRATEIO"),
                 d == 0 ? 0.0
                        : (conv.PrecoUnidSaida - conv.DescVlrUnidSaida) * conv.QtdUnidSaida * (1 + item.AliqIpi / 100.0) /
                              d}};
            // Product figures come from the cached row, which holds 0 for a product not found.
            const TProdutoGravado& lido = ProdutoLido(item.CodProd);
            const QHash<QString, double> produto{{QStringLiteral("MF_ALIQICMPROD"), lido.aliqIcm},
                                                 {QStringLiteral("MF_BASEICMPROD"), lido.baseIcm},
                                                 {QStringLiteral("MF_DVV"), lido.dvv}};
            QString resultado;
            try {
                // Names are matched upper-cased, first in the invoice table, then in the
                // product's; any other name is reported back as unknown.
                FCalculaFormula(formula, resultado, [&](const QString& nome, double& valor) {
                    const QString n = nome.toUpper();
                    if (v.contains(n)) {
                        valor = v.value(n);
                        return true;
                    }
                    if (produto.contains(n)) {
                        valor = produto.value(n);
                        return true;
                    }
                    return false;
                }, nullptr, TextosFormulaGravaEntProd(item.TipoFisc.trimmed(), item.Substrib.trimmed(), cab.CifFob.trimmed().isEmpty() ? QStringLiteral("C") : cab.CifFob.trimmed()));
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("Erro durante o cálculo do Preço Custo:") + QLatin1Char('\n') + e.Message());
            }
            // The result is read in Brazilian notation, "12,34" as 12.34; text that does not parse
            // gives 0.
            custo = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resultado);
        }
    }
    // Operations in GRAVACUSTO take the product's current COMPPROD cost over the computed one;
    // without such a value the computed one stays.
    if (OperacaoGravaCusto(cab.CodOper)) {
        const QVariant atual = FPrimeiroValor(m_conexao,
                                              QStringLiteral("select PRECOCUSTO from COMPPROD where CODPROD = :P1 and "
                                                             "CODEMPRESA = :P2 and CODGRADE = :P3"),
                                              {item.CodProd, cab.CodEmpresa, item.CodGrade});
        if (atual.isValid() && !atual.isNull())
            custo = atual.toDouble();
    }
    // Only costs above 1 are rounded to PARACAD.DECIMAISPRECOCUSTO, so a cost of 0.123456 keeps
    // its decimals; the setting is read as a raw value and cached like the others.
    if (custo > 1) {
        const QVariant casas = ParametroLido(QStringLiteral("PARACAD.DECIMAISPRECOCUSTO"),
                                             QStringLiteral("select first 1 DECIMAISPRECOCUSTO from PARACAD"), {}, false);
        if (casas.isValid() && !casas.isNull())
            custo = ArredondaCasas(casas.toInt(), custo);
    }
    return custo;
}

void TGravaEntProd::GravaLedger(const TCabecalhoEntProd& cab, const TItemEntProd& item, const TConversaoEntProd& conv,
                                double custo, const QString& operacao)
{
    // One procedure object for the writer's life: its parameters are read
    // from the server once, not once per item.
    if (!m_procLedger) {
        m_procLedger = std::make_unique<TStoredProcBdeDbExpress>(m_conexao);
        m_procLedger->SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    }
    // The ledger row carries the stock-unit quantity and price, entry type "01" from agent "F"
    // (the supplier), the invoice as document and the entry date as dd/MM/yyyy text.
    TMvGeral mv;
    mv.CodEmpresa = cab.CodEmpresa;
    mv.CodProd = item.CodProd;
    mv.CodGrade = FGradeLedger(item.CodProd, item.CodGrade);
    mv.Dt_Movimento = cab.DtEntrada.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("F");
    mv.CodigoAgente = cab.CodFornec;
    mv.TipoMov = QStringLiteral("01");
    mv.Documento = cab.NumeroNf;
    mv.Quantidade = conv.QtdUnidSaida;
    mv.PrecoCusto = custo;
    mv.PrecoEntrada = conv.PrecoUnidSaida;
    mv.Operacao = operacao;
    // A failed write raises an exception naming inclusion or alteration after operacao.
    if (!FGrava_MvGeral(m_procLedger.get(), mv))
        throw Exception(operacao == QLatin1String("I")
                            ? QStringLiteral("A última inclusão no arquivo MvGeral foi cancelada.")
                            : QStringLiteral("A última alteração no arquivo MvGeral foi cancelada."));
}

void TGravaEntProd::PAtualizaCustoCompProd(const QString& codEmpresa, const QString& codProd, const QString& codGrade,
                                           double custo, bool gravaCusto, bool medioDoLedger)
{
    // A cost of 0 is no cost (no formula, nothing to take it from): the
    // product keeps the cost it has.
    if (!gravaCusto && custo > 0) {
        // The marks are numbered by position: without the company filter the grade is :P3.
        QString sql = QStringLiteral("update COMPPROD set PRECOCUSTO = :P1 where CODPROD = :P2");
        QVariantList p{custo, codProd};
        // PRECOCUSTOINT "S" writes the cost for every company, and ATUALIZATODASGRADES "S" for
        // every grade.
        if (ParametroFat(QStringLiteral("PRECOCUSTOINT")) != QLatin1String("S")) {
            sql += QStringLiteral(" and CODEMPRESA = :P3");
            p << codEmpresa;
        }
        if (FParametroParaNF(QStringLiteral("ATUALIZATODASGRADES")) != QLatin1String("S")) {
            sql += QStringLiteral(" and CODGRADE = :P%1").arg(p.size() + 1);
            p << codGrade;
        }
        ExecutaGravaEntProd(m_conexao, sql, p);
    }
    // The average follows the newest ledger row, so that COMPPROD and the
    // kardex agree. Right after a ledger write the ledger's own triggers have
    // put it there already (an append, or the walk of the later rows).
    if (medioDoLedger)
        return;
    // The newest ledger row by date, then by sequence; no valid value leaves PRECOMEDIO as it is.
    const QVariant medio = FPrimeiroValor(
        m_conexao,
        QStringLiteral("select first 1 PRECOMEDIO from MVGERAL where CODEMPRESA = :P1 and CODPROD = :P2 and "
                       "CODGRADE = :P3 order by CODEMPRESA desc, CODPROD desc, CODGRADE desc, DT_MOVIMENTO desc, "
                       "SEQUENCIA desc"),
        {codEmpresa, codProd, codGrade});
    if (medio.isValid() && !medio.isNull())
        ExecutaGravaEntProd(m_conexao,
                QStringLiteral("update COMPPROD set PRECOMEDIO = :P1 where CODEMPRESA = :P2 and CODPROD = :P3 and "
                               "CODGRADE = :P4"),
                {medio.toDouble(), codEmpresa, codProd, codGrade});
}

void TGravaEntProd::PEstatisticaProd(const TCabecalhoEntProd& cab, const TItemEntProd& item)
{
    // One statement: slots 1 and 2 move down unless slot 1 already holds
    // this invoice of this supplier, and slot 1 takes the item (the SET
    // expressions all read the row as it was). Each parameter mark is bound
    // by its position. The text is the same for every item: built once.
    static const QString sql = [] {
        QStringList sets;
        int marca = 0;
        // Five columns by two slots give ten SET expressions, slot 3 before slot 2 for each
        // column. Each takes its own pair of marks, :F and :N numbered 0, 2, … 18: the first is
        // PR_ULT_ENT3 = iif(… = :F0 and … = :N0, PR_ULT_ENT3, PR_ULT_ENT2).
        for (const char* c : {"PR_ULT_ENT", "DATA_ULT_ENT", "QUANT_ULT_ENT", "FORNEC_ULT_ENT", "NOTA_ULT_ENT"})
            for (int slot : {3, 2}) {
                sets << QStringLiteral("%1%2 = iif(trim(coalesce(FORNEC_ULT_ENT1, '')) = :F%3 and "
                                       "trim(coalesce(NOTA_ULT_ENT1, '')) = :N%3, %1%2, %1%4)")
                            .arg(QString::fromLatin1(c))
                            .arg(slot)
                            .arg(marca)
                            .arg(slot - 1);
                marca += 2;
            }
        sets << QStringLiteral("PR_ULT_ENT1 = :P1, DATA_ULT_ENT1 = :P2, QUANT_ULT_ENT1 = :P3, FORNEC_ULT_ENT1 = :P4, "
                               "NOTA_ULT_ENT1 = :P5");
        return QStringLiteral("update PRODUTO set ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" where CODPROD = :P6");
    }();
    QVariantList valores;
    // Ten supplier and invoice pairs fill the twenty :F and :N marks in text order, then :P1 to
    // :P6 follow: 26 values in all.
    for (int i = 0; i < 10; ++i)
        valores << cab.CodFornec << cab.NumeroNf;
    valores << item.PrecoNf << DataGravaEntProd(cab.DtEntrada) << item.Quantidade << cab.CodFornec << cab.NumeroNf << item.CodProd;
    ExecutaGravaEntProd(m_conexao, sql, valores);
}

void TGravaEntProd::FGravaItem(const TCabecalhoEntProd& cabOriginal, const TItemEntProd& itemOriginal,
                               const QString& operacao, int sequencia)
{
    // Works on copies, so the caller's header and item keep their unpadded keys.
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    TItemEntProd item = itemOriginal;
    item.CodProd = ZerosGravaEntProd(item.CodProd, 6);
    // A blank grade is stored as "0000".
    if (item.CodGrade.isEmpty())
        item.CodGrade = QStringLiteral("0000");
    // Converted first: the cost, the row and the ledger all read the stock-unit figures.
    const TConversaoEntProd conv = PConverteUnidadeEstoque(item);
    // Stock moves for a stock-moving operation and a product that holds stock.
    const bool estoque = ParametroOper(QStringLiteral("ATUALEST"), cab.CodOper) == QLatin1String("S") &&
                         FMovimentaEstoque(item.CodProd);
    // Operations in GRAVACUSTO keep the stored cost in COMPPROD and write no statistics.
    const bool gravaCusto = OperacaoGravaCusto(cab.CodOper);
    // Without stock movement the cost is 0, and neither the ledger nor COMPPROD is touched.
    const double custo = estoque ? FCalculaCustoItem(cab, item, conv) : 0;
    QString cfop = item.Cfop;
    // A blank CFOP takes the first one FCfopsCabecalho gives for the header's NOP.
    if (cfop.isEmpty())
        cfop = FCfopsCabecalho(cab.Nop, QString()).at(0);
    // CODTRIBUT goes as a null text when blank, CONSVALORITEM as 1 or 0, and the conversion's
    // factor and operation as the entry was converted.
    QVariantMap linha{{QStringLiteral("CODEMPRESA"), cab.CodEmpresa},
                            {QStringLiteral("NUMERONF"), cab.NumeroNf},
                            {QStringLiteral("CODFORNEC"), cab.CodFornec},
                            {QStringLiteral("CODPROD"), item.CodProd},
                            {QStringLiteral("CODGRADE"), item.CodGrade},
                            {QStringLiteral("QUANTIDADE"), item.Quantidade},
                            {QStringLiteral("QTDUNIDSAIDA"), conv.QtdUnidSaida},
                            {QStringLiteral("PRECONF"), item.PrecoNf},
                            {QStringLiteral("PRECOUNIDSAIDA"), conv.PrecoUnidSaida},
                            {QStringLiteral("ALIQIPI"), item.AliqIpi},
                            {QStringLiteral("ALIQICM"), item.AliqIcm},
                            {QStringLiteral("BASEICM"), item.BaseIcm},
                            {QStringLiteral("TIPOFISC"), item.TipoFisc},
                            {QStringLiteral("DESCVLR"), item.DescVlr},
                            {QStringLiteral("DESCVLRUNIDSAIDA"), conv.DescVlrUnidSaida},
                            {QStringLiteral("DESCPERC"), item.DescPerc},
                            {QStringLiteral("CFOP"), cfop},
                            {QStringLiteral("UNIDADEENT"), conv.UnidadeEnt},
                            {QStringLiteral("PRECOCUSTODIGITADO"), item.PrecoCustoDigitado},
                            {QStringLiteral("CODTRIBUT"), item.CodTribut.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                                   : QVariant(item.CodTribut)},
                            {QStringLiteral("SUBSTRIB"), item.Substrib},
                            {QStringLiteral("LUCROSUBSTRIB"), item.LucroSubstrib},
                            {QStringLiteral("VALORSUBSTRIB"), item.ValorSubstrib},
                            {QStringLiteral("BASEST"), item.BaseSt},
                            {QStringLiteral("ALIQINTERNAST"), item.AliqInternaSt},
                            {QStringLiteral("CONSVALORITEM"), item.ConsValorItem ? 1 : 0},
                            {QStringLiteral("FATORCONVERSAO"), conv.Fator},
                            {QStringLiteral("FATCONV_OPERACAO"), conv.Operacao},
                            {QStringLiteral("ACRESCIMOCUSTO"), item.AcrescimoCusto}};
    if (!item.CodCsosn.isEmpty())
        linha.insert(QStringLiteral("CODCSOSN"), item.CodCsosn);
    // Only a positive sequence is written; 0 leaves the column out.
    if (sequencia > 0)
        linha.insert(QStringLiteral("SEQUENCIADIGITACAO"), sequencia);
    TGravadorRegistro gravador(m_conexao, QStringLiteral("NFENTRI"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("NUMERONF"), QStringLiteral("CODFORNEC"),
                                QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")});
    gravador.NomeIntegracao = QStringLiteral("NFENTRI");
    QVariantMap linhaOc = linha;
    // The quantity the purchase order holds for the product, beside the delivered one.
    if (!cab.NumeroOc.trimmed().isEmpty())
        linhaOc.insert(QStringLiteral("QUANTIDADEOC"),
                       FPrimeiroValor(m_conexao,
                                      Entidades::OrdemCompra::SqlSomaQuantidadeItemTipoA(),
                                      {cab.CodEmpresa, cab.NumeroOc.trimmed(), item.CodProd})
                           .toDouble());
    // The row is always inserted, whatever operacao says; operacao labels only the ledger and the
    // log.
    gravador.Inclui(linhaOc);
    if (estoque) {
        // The stock quantity may differ from the invoice quantity (FItemEstoqueOC); only then is
        // it converted again.
        const TItemEntProd itemEstoque = FItemEstoqueOC(cab, item);
        GravaLedger(cab, item, itemEstoque.Quantidade == item.Quantidade ? conv : PConverteUnidadeEstoque(itemEstoque),
                    custo, operacao);
        // medioDoLedger is true, so the average is left to the ledger write just made.
        PAtualizaCustoCompProd(cab.CodEmpresa, item.CodProd, FGradeLedger(item.CodProd, item.CodGrade), custo,
                               gravaCusto, true);
        PLogLedgerEntrada(cab, item.CodProd, FGradeLedger(item.CodProd, item.CodGrade), operacao);
    }
    // Statistics are skipped for GRAVACUSTO operations.
    if (!gravaCusto)
        PEstatisticaProd(cab, item);
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("NFENTRI"),
                    cab.CodEmpresa + cab.NumeroNf + cab.CodFornec + item.CodProd + item.CodGrade, operacao);
    // The invoice's supplier becomes the product's principal one: always
    // with "S", on the user's Yes with "P".
    const QString principal = ParametroFat(QStringLiteral("GRAVAPRINCIPALFORNECENTPROD"));
    if ((principal == QLatin1String("S") || (principal == QLatin1String("P") && item.TrocaPrincipalFornec)) &&
        ProdutoLido(item.CodProd).principalFornec != cab.CodFornec) {
        ExecutaGravaEntProd(m_conexao, Entidades::Produto::SqlAtualizaPrincipalFornecPorCodProd(),
                {cab.CodFornec, item.CodProd});
        // The cached row is dropped so the next read sees the new principal supplier.
        m_produtos.remove(item.CodProd);
    }
    // Serials are written after the item row, only when the item has any.
    if (!item.Series.isEmpty())
        PGravaSeriesItem(cab, item);
}

// After a ledger write, copies the matching ledger rows to the integration table when integration
// is on, and writes the log; both are keyed by company, product, grade, date, agent "F", supplier,
// type "01" and invoice.
void TGravaEntProd::PLogLedgerEntrada(const TCabecalhoEntProd& cab, const QString& codProd, const QString& codGrade,
                                      const QString& operacao)
{
    const QString data = cab.DtEntrada.toString(QStringLiteral("dd/MM/yyyy"));
    if (LoginContext().UsarInteg) {
        TQuery origem;
        origem.SetConnection(m_conexao);
        origem.setObjectName(QStringLiteral("MVGERAL"));
        origem.SQL().SetText(QStringLiteral("select * from MVGERAL where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE "
                                            "= :P3 and TIPOAGENTE = 'F' and CODIGOAGENTE = :P4 and DOCUMENTO = :P5 and "
                                            "DT_MOVIMENTO = :P6 and TIPOMOV = '01'"));
        // Bound by position to :P1 to :P6.
        const QVariantList p{cab.CodEmpresa, codProd, codGrade, cab.CodFornec, cab.NumeroNf, cab.DtEntrada};
        for (int i = 0; i < p.size(); ++i)
            origem.Params().Items(i).SetValue(p[i]);
        // Nothing is copied when no ledger row matches.
        origem.Open();
        if (!origem.IsEmpty()) {
            TQueryBdeDbExpress insercao(m_conexao);
            insercao.SQL().SetText(Entidades::Integracao::SqlInsereMvInteg());
            GravaMvInteg(QStringLiteral("MvGeral"),
                         QStringList{cab.CodEmpresa, codProd, codGrade, data, QStringLiteral("F"), cab.CodFornec,
                                     QStringLiteral("01"), cab.NumeroNf}
                             .join(QLatin1Char(';')),
                         operacao, origem, insercao);
        }
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("MVGeral"),
                    cab.CodEmpresa + codProd + codGrade + data + QStringLiteral("F") + cab.CodFornec +
                        QStringLiteral("01") + cab.NumeroNf,
                    operacao);
}

void TGravaEntProd::PGravaItens(const TCabecalhoEntProd& cab, const QList<TItemEntProd>& itens)
{
    // Conclui is reached only after the last item, so an exception from any item leaves without
    // it.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    // The invoice's highest typing order, read once: left to the table, each
    // new row would look at every item written before it.
    int sequencia = std::max(
        0, FPrimeiroValor(m_conexao,
                          QStringLiteral("select max(SEQUENCIADIGITACAO) from NFENTRI where CODFORNEC = :P1 and "
                                         "NUMERONF = :P2 and CODEMPRESA = :P3"),
                          {ZerosGravaEntProd(cab.CodFornec, 6), cab.NumeroNf, ZerosGravaEntProd(cab.CodEmpresa, 2)})
               .toInt());
    // The ST paid outside the invoice, which the cost formula reads per
    // item, for all the items at once.
    QHash<QString, QVariant> stForaNf;
    {
        std::optional<QSqlQuery> q;
        QSqlQuery& r = FExecutaNaConexao(
            m_conexao,
            QStringLiteral("select CODPROD, VALORSTFORANF from NFENTRIICMSST where CODEMPRESA = :P1 and NUMERONF = "
                           ":P2 and CODFORNEC = :P3"),
            {ZerosGravaEntProd(cab.CodEmpresa, 2), cab.NumeroNf, ZerosGravaEntProd(cab.CodFornec, 6)}, q);
        while (r.next()) {
            const QString cod = ZerosGravaEntProd(r.value(0).toString(), 6);
            // Only the first row of a product is kept when there are several.
            if (!stForaNf.contains(cod))
                stForaNf.insert(cod, r.value(1));
        }
    }
    // m_stForaNfDaNota points at the local map only during the loop; the scope guard clears it on
    // every exit, exceptions included, so FIcmsStForaNf never reads it afterwards.
    m_stForaNfDaNota = &stForaNf;
    const auto fim = qScopeGuard([this] { m_stForaNfDaNota = nullptr; });
    // Items continue after the highest stored sequence: with 3 stored the new ones get 4, 5 and so
    // on; an invoice without rows starts at 1.
    for (const TItemEntProd& item : itens)
        FGravaItem(cab, item, QStringLiteral("I"), ++sequencia);
    adiada.Conclui();
}

void TGravaEntProd::PGravaSeriesItem(const TCabecalhoEntProd& cabOriginal, const TItemEntProd& item)
{
    // One CONTSER row per serial, keyed by company, type "01", supplier, invoice, product and
    // serial number.
    const QString empresa = ZerosGravaEntProd(cabOriginal.CodEmpresa, 2);
    const QString fornec = ZerosGravaEntProd(cabOriginal.CodFornec, 6);
    const QString prod = ZerosGravaEntProd(item.CodProd, 6);
    // Invalid dates are written as null dates.
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
    // A serial without its own date takes the login's movement date.
    const QDate movimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    TGravadorRegistro gravador(m_conexao, QStringLiteral("CONTSER"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"), QStringLiteral("CODIGOAGENTE"),
                                QStringLiteral("DOCUMENTO"), QStringLiteral("CODPROD"), QStringLiteral("NUMSERIE")});
    gravador.NomeIntegracao = QStringLiteral("CONTSER");
    // An empty MovAtual is written as "S".
    for (const TSerieEntrada& s : item.Series)
        gravador.Inclui({{QStringLiteral("CODEMPRESA"), empresa},
                         {QStringLiteral("TIPOMOV"), QStringLiteral("01")},
                         {QStringLiteral("CODIGOAGENTE"), fornec},
                         {QStringLiteral("DOCUMENTO"), cabOriginal.NumeroNf},
                         {QStringLiteral("CODPROD"), prod},
                         {QStringLiteral("NUMSERIE"), s.NumSerie},
                         {QStringLiteral("SEQUENCIA"), s.Sequencia},
                         {QStringLiteral("MOVATUAL"), s.MovAtual.isEmpty() ? QStringLiteral("S") : s.MovAtual},
                         {QStringLiteral("ULTIMOMOV"), s.UltimoMov},
                         {QStringLiteral("DT_MOVIMENTO"), data(s.DtMovimento.isValid() ? s.DtMovimento : movimento)},
                         {QStringLiteral("DATAGARANTIA"), data(s.DataGarantia)},
                         {QStringLiteral("VALOR"), s.Valor},
                         {QStringLiteral("PRECOCUSTO"), s.PrecoCusto}});
}

// Rewrites the ledger cost of every stock row of a stored invoice from the given header, then the
// product cost in COMPPROD; called after header alterations and ST spreads.
void TGravaEntProd::PAtualizaCustoMvGeral(const TCabecalhoEntProd& cabOriginal)
{
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    // Nothing for an operation that moves no stock or keeps the GRAVACUSTO cost.
    if (ParametroOper(QStringLiteral("ATUALEST"), cab.CodOper) != QLatin1String("S"))
        return;
    if (OperacaoGravaCusto(cab.CodOper))
        return;
    // A sale return keeps the cost its return gave it: an origin sale invoice
    // on the stored header, or a customer-return operation of a supplier
    // that is also a customer.
    if (!FPrimeiroTexto(m_conexao,
                        QStringLiteral("select NUMNFSAIDA from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                                       "NUMERONF = :P3"),
                        {cab.CodEmpresa, cab.CodFornec, cab.NumeroNf})
             .trimmed()
             .isEmpty())
        return;
    if (ParametroOper(QStringLiteral("DEVVENDA"), cab.CodOper) == QLatin1String("S") &&
        !Entidades::Fornecedor::CodCliente(m_conexao, cab.CodFornec)
             .trimmed()
             .isEmpty())
        return;
    // Each row with the stock values it was entered with: converted once,
    // by the unit it came in, whatever the product's units say today.
    QList<QPair<TItemEntProd, TConversaoEntProd>> itens;
    {
        // All rows are read and the query closed before any write, so no ledger write runs while
        // it is open.
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(Entidades::NotaEntrada::SqlLinhaPorCodEmpresaNumeroNfCodFornecOrdemCodProd());
        q.ParamByName(QStringLiteral("E")).SetAsString(cab.CodEmpresa);
        q.ParamByName(QStringLiteral("N")).SetAsString(cab.NumeroNf);
        q.ParamByName(QStringLiteral("F")).SetAsString(cab.CodFornec);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            TItemEntProd i;
            i.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
            i.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
            i.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            i.PrecoNf = q.FieldByName(QStringLiteral("PRECONF")).AsFloat();
            i.DescVlr = q.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
            i.AliqIpi = q.FieldByName(QStringLiteral("ALIQIPI")).AsFloat();
            i.AliqIcm = q.FieldByName(QStringLiteral("ALIQICM")).AsFloat();
            i.BaseIcm = q.FieldByName(QStringLiteral("BASEICM")).AsFloat();
            i.ValorSubstrib = q.FieldByName(QStringLiteral("VALORSUBSTRIB")).AsFloat();
            i.AcrescimoCusto = q.FieldByName(QStringLiteral("ACRESCIMOCUSTO")).AsFloat();
            i.PrecoCustoDigitado = q.FieldByName(QStringLiteral("PRECOCUSTODIGITADO")).AsFloat();
            i.UnidadeEnt = q.FieldByName(QStringLiteral("UNIDADEENT")).AsString().trimmed();
            i.FatorConversao = q.FieldByName(QStringLiteral("FATORCONVERSAO")).AsFloat();
            i.FatConvOperacao = q.FieldByName(QStringLiteral("FATCONV_OPERACAO")).AsString().trimmed();
            TConversaoEntProd conv;
            conv.UnidadeEnt = i.UnidadeEnt;
            conv.Fator = i.FatorConversao;
            conv.Operacao = i.FatConvOperacao;
            conv.QtdUnidSaida = q.FieldByName(QStringLiteral("QTDUNIDSAIDA")).AsFloat();
            conv.PrecoUnidSaida = q.FieldByName(QStringLiteral("PRECOUNIDSAIDA")).AsFloat();
            conv.DescVlrUnidSaida = q.FieldByName(QStringLiteral("DESCVLRUNIDSAIDA")).AsFloat();
            itens.append({i, conv});
        }
    }
    // Conclui only after every row; an exception leaves without it.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    try {
        for (const auto& [i, conv] : itens) {
            // Missing products, "P" codes and services hold no ledger row.
            if (!FMovimentaEstoque(i.CodProd))
                continue;
            // The cost is computed again from the stored row and its stored conversion.
            const double custo = FCalculaCustoItem(cab, i, conv);
            const TItemEntProd estoque = FItemEstoqueOC(cab, i);
            // Stock paid by the purchase order: its quantity at the row's rate.
            TConversaoEntProd convEstoque = conv;
            // Example: 10 entered as 40 stock units, with 5 paid by the order, post 20; a zero
            // entered quantity converts the order quantity afresh.
            if (estoque.Quantidade != i.Quantidade)
                convEstoque.QtdUnidSaida = i.Quantidade != 0 ? conv.QtdUnidSaida * estoque.Quantidade / i.Quantidade
                                                             : PConverteUnidadeEstoque(estoque).QtdUnidSaida;
            // Posted as alteration "A", with medioDoLedger true for COMPPROD.
            GravaLedger(cab, i, convEstoque, custo, QStringLiteral("A"));
            PAtualizaCustoCompProd(cab.CodEmpresa, i.CodProd, FGradeLedger(i.CodProd, i.CodGrade), custo, false, true);
        }
    } catch (const Exception& e) {
        // The item's message follows the general one.
        throw Exception(QStringLiteral("Erro na atualização do preço de custo.\r") + e.Message());
    }
    adiada.Conclui();
}

// Suggests a sale price from FORMULAPV, using the stored item row (the first by grade), the
// product row and the header; an empty formula gives 0.
double TGravaEntProd::FPrecoSugestao(const TCabecalhoEntProd& cabOriginal, const QString& codProd, int tipoPreco) const
{
    const QString formula = ParametroFat(QStringLiteral("FORMULAPV"));
    if (formula.isEmpty())
        return 0;
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    TQueryBdeDbExpress it(m_conexao);
    it.SQL().SetText(QStringLiteral("select first 1 * from NFENTRI where CODEMPRESA = :E and NUMERONF = :N and "
                                    "CODFORNEC = :F and CODPROD = :P order by CODGRADE"));
    it.ParamByName(QStringLiteral("E")).SetAsString(cab.CodEmpresa);
    it.ParamByName(QStringLiteral("N")).SetAsString(cab.NumeroNf);
    it.ParamByName(QStringLiteral("F")).SetAsString(cab.CodFornec);
    it.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    it.Open();
    auto i = [&](const char* col) { return it.FieldByName(QString::fromLatin1(col)).AsFloat(); };
    // Without an item row the grade is "0000".
    const QString grade = it.IsEmpty() ? QStringLiteral("0000") : it.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
    TQueryBdeDbExpress pr(m_conexao);
    pr.SQL().SetText(QStringLiteral("select * from PRODUTO where CODPROD = :P"));
    pr.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    pr.Open();
    // tipoPreco of 1 or less reads LUCRO; 3 reads LUCRO3.
    const QString colLucro = tipoPreco <= 1 ? QStringLiteral("LUCRO") : QStringLiteral("LUCRO%1").arg(tipoPreco);
    // The same merchandise base and prorated freight as in FCalculaCustoItem.
    const double d = cab.TotalNf - cab.Encargos - cab.EncNaoTribut - cab.FreteNf - cab.IcmSubstit + cab.DescVlrNf;
    const double freteConhec = cab.TotalNfConhec > 0 ? cab.FreteConhec * cab.TotalNf / cab.TotalNfConhec : cab.FreteConhec;
    QHash<QString, double> v{{QStringLiteral("MF_PRECONF"), i("PRECONF")},
                             {QStringLiteral("MF_DESCVLR"), i("DESCVLR")},
                             {QStringLiteral("MF_QTDUNIDSAIDA"), i("QTDUNIDSAIDA")},
                             {QStringLiteral("MF_ALIQIPI"), i("ALIQIPI")},
                             {QStringLiteral("MF_ALIQICM"), i("ALIQICM")},
                             {QStringLiteral("MF_BASEICM"), i("BASEICM")},
                             {QStringLiteral("MF_ICMSUBSTITEM"), i("VALORSUBSTRIB")},
                             {QStringLiteral("MF_ICMSTFORANF"), FLeICMSSTForaNF(cab, codProd).ValorSt},
                             {QStringLiteral("MF_ALIQICMCONHEC"), cab.AliqIcmConhec},
                             {QStringLiteral("MF_TOTALNF"), cab.TotalNf},
                             {QStringLiteral("MF_TOTALIPI"), cab.TotalIpi},
                             {QStringLiteral("MF_ENCARGOS"), cab.Encargos},
                             {QStringLiteral("MF_ENCNAOTRIBUT"), cab.EncNaoTribut},
                             {QStringLiteral("MF_IPIENCARGOS"), cab.IpiEncargos},
                             {QStringLiteral("MF_FRETENF"), cab.FreteNf},
                             {QStringLiteral("MF_TOTALICM"), cab.TotalIcm},
                             {QStringLiteral("MF_ICMSUBSTIT"), cab.IcmSubstit},
                             {QStringLiteral("MF_DESCVLRNF"), cab.DescVlrNf},
                             {QStringLiteral("MF_DESCBOLETA"), cab.DescBoleta},
                             {QStringLiteral("MF_ENCFORANF"), cab.EncForaNf},
                             {QStringLiteral("MF_DESCPERC"), cab.DescPerc},
                             {QStringLiteral("MF_FRETECONHEC"), freteConhec},
                             {QStringLiteral("MF_ALIQICMPROD"), pr.FieldByName(QStringLiteral("ALIQICMSREG00")).AsFloat()},
                             {QStringLiteral("MF_BASEICMPROD"), pr.FieldByName(QStringLiteral("BASEICMSREG00")).AsFloat()},
                             {QStringLiteral("MF_DVV"), pr.FieldByName(QStringLiteral("DVV")).AsFloat()},
                             {QStringLiteral("MF_LUCRO"), pr.FieldByName(colLucro).AsFloat()},
                             {QStringLiteral("MF_COMISSAO"), pr.FieldByName(QStringLiteral("COMISSAO")).AsFloat()}};
    // Rule B: the discount is not subtracted; a zero divisor gives a zero share.
    if (formula.contains(QStringLiteral("MF_PERCRATEIO"), Qt::CaseInsensitive))
        v.insert(QStringLiteral("MF_PERCRATEIO"),
                 d == 0 ? 0.0 : i("PRECONF") * i("QTDUNIDSAIDA") * (1 + i("ALIQIPI") / 100.0) / d);
    // Cost and average are read only when the formula names them.
    for (const char* col : {"PRECOCUSTO", "PRECOMEDIO"}) {
        const QString nome = QStringLiteral("MF_") + QString::fromLatin1(col);
        if (!formula.contains(nome, Qt::CaseInsensitive))
            continue;
        const QVariant valor = FPrimeiroValor(
            m_conexao,
            QStringLiteral("select %1 from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3")
                .arg(QString::fromLatin1(col)),
            {cab.CodEmpresa, codProd, grade});
        // An invalid result warns, naming CompProd, and the suggestion is 0.
        if (!valor.isValid()) {
            MsgAviso((qstrcmp(col, "PRECOCUSTO") == 0
                          ? QStringLiteral("Atenção: Impossível calcular a sugestão de preço de custo")
                          : QStringLiteral("Atenção: impossível calcular a sugestão de preço médio")) +
                     QLatin1Char('\n') + QStringLiteral("para o produto") + codProd +
                     QStringLiteral(" o mesmo não foi localizado no arquivo CompProd."));
            return 0;
        }
        v.insert(nome, valor.toDouble());
    }
    QString resultado;
    FCalculaFormula(
        formula, resultado,
        [&](const QString& nome, double& valor) {
            const QString n = nome.toUpper();
            if (!v.contains(n))
                return false;
            valor = v.value(n);
            return true;
        },
        nullptr,
        TextosFormulaGravaEntProd(it.FieldByName(QStringLiteral("TIPOFISC")).AsString().trimmed(),
                      it.FieldByName(QStringLiteral("SUBSTRIB")).AsString().trimmed(), cab.CifFob.trimmed().isEmpty() ? QStringLiteral("C") : cab.CifFob.trimmed()));
    // Read in Brazilian notation; text that does not parse gives 0.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resultado);
}

// Writes the suggested prices of each product of the invoice, only under ATUALIZARPV "1" and for
// operations outside the GravaVenda list.
void TGravaEntProd::PAtualizaPrecoVenda(const TCabecalhoEntProd& cabOriginal)
{
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    const QString lista = Entidades::ParaTlm::GravaVenda(m_conexao).trimmed();
    if (!cab.CodOper.trimmed().isEmpty() && lista.contains(cab.CodOper.trimmed()))
        return;
    if (ParametroFat(QStringLiteral("ATUALIZARPV")) != QLatin1String("1"))
        return;
    const bool estoque = ParametroOper(QStringLiteral("ATUALEST"), cab.CodOper) == QLatin1String("S");
    const QString formula = ParametroFat(QStringLiteral("FORMULAPV"));
    // One code per item row, so a product in two grades is processed twice.
    QStringList produtos;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(Entidades::NotaEntrada::SqlCodProdPorCodEmpresaNumeroNfCodFornecOrdemCodProd());
        q.ParamByName(QStringLiteral("E")).SetAsString(cab.CodEmpresa);
        q.ParamByName(QStringLiteral("N")).SetAsString(cab.NumeroNf);
        q.ParamByName(QStringLiteral("F")).SetAsString(cab.CodFornec);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            produtos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    }
    for (const QString& prod : produtos) {
        // A non-stock operation or a suggestion of 0 or less writes no price; the log is still
        // written.
        const double s1 = estoque ? FPrecoSugestao(cab, prod, 1) : 0;
        if (s1 > 0) {
            ExecutaGravaEntProd(m_conexao, Entidades::Produto::SqlAtualizaSugestaoPorCodProd(), {s1, prod});
            for (int k = 1; k <= 4; ++k) {
                // Prices 1 to 4 take the suffixes "", "2", "3" and "4"; price 1 reuses s1.
                const QString sufixo = k == 1 ? QString() : QString::number(k);
                // A formula with the margin leaves a price of zero margin alone.
                if (formula.contains(QStringLiteral("MF_LUCRO"), Qt::CaseInsensitive) &&
                    FPrimeiroValor(m_conexao,
                                   QStringLiteral("select coalesce(LUCRO%1, 0) from PRODUTO where CODPROD = :P1").arg(sufixo),
                                   {prod})
                            .toDouble() == 0)
                    continue;
                const double sk = k == 1 ? s1 : FPrecoSugestao(cab, prod, k);
                ExecutaGravaEntProd(m_conexao, QStringLiteral("update PRODUTO set PRECO%1 = :P1 where CODPROD = :P2").arg(sufixo),
                        {sk, prod});
            }
        }
        if (LoginContext().UsarLog)
            GravaMovLog(m_conexao, QStringLiteral("PRODUTO"), prod, QStringLiteral("A"));
    }
}

void TGravaEntProd::PFinalizaNota(const TCabecalhoEntProd& cabOriginal)
{
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    // Sale prices come first, for stock operations only, then FINALIZADO "S".
    if (ParametroOper(QStringLiteral("ATUALEST"), cab.CodOper) == QLatin1String("S"))
        PAtualizaPrecoVenda(cab);
    ExecutaGravaEntProd(m_conexao,
            QStringLiteral("update NFENTRC set FINALIZADO = 'S' where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"),
            {cab.CodEmpresa, cab.CodFornec, cab.NumeroNf});
}

