/*
 * Prints the payment authorisation forms of a purchase invoice, one form per payable, for either
 * the invoice's own payables or the carrier's freight payables. It first asks for the print option
 * through the print screen. It then reads the invoice header with its joined descriptions and the
 * payables under the invoice's order number. After printing the forms on a fixed-width text page,
 * it raises a copy counter on the invoice, so the next print is labelled as a later copy.
 */
#include "purchases/entry/AutorizacaoPagamentoEntProd.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QDate>
#include <QDialog>
#include <QLocale>

namespace {

// Width in characters of every printed line; the centred parcel line and the dash rule are derived
// from it.
constexpr int kLargura = 78;

// A null date prints as an empty string, which the caller's arg width then pads to its column.
QString DataAutorizacaoPagamentoEntProd(TField& f) { return f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

QString ValorAutorizacaoPagamentoEntProd(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2).rightJustified(10); }

} // namespace

bool PImprimeAutorizacaoPagamento(QWidget* pai, TConexao* conexao, const QString& codEmpresa,
                                  const QString& codFornec, const QString& numeroNf, bool frete)
{
    TTelaImp tela(pai, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FEntProd");
    // The option is preset to "C" before the dialog, so a dialog that leaves it untouched reads as
    // cancelled. Afterwards "V" means preview, and any other non-empty value except "C" prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    const bool aceito = ExecutaDialogo(&tela) == QDialog::Accepted;
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (!aceito || resposta.isEmpty() || resposta == QLatin1String("C"))
        return false;

    TQueryBdeDbExpress nota(conexao);
    nota.SQL().SetText(QStringLiteral(
        "select c.*, o.DESCRICAO as DESCOPER, f.NOME as NOMEFORNEC, p.DESCRICAO as DESCPRAZO, t.NOME as NOMETRANSP, "
        "t.CODEMFORNECE from NFENTRC c left join CDOPERC o on o.CODOPER = c.CODOPER left join FORNECE f on "
        "f.CODFORNEC = c.CODFORNEC left join CONDPAG p on p.CODPRAZO = c.CODPRAZO left join TRANSPT t on "
        "t.CODTRANSPT = c.CODTRANSPT where c.CODEMPRESA = :E and c.CODFORNEC = :F and c.NUMERONF = :N"));
    nota.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    nota.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    nota.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    nota.Open();
    // Without the invoice header nothing is printed, and false is answered with no message.
    if (nota.IsEmpty())
        return false;
    // Reads a header field as trimmed text; it serves both the joined descriptions and the order
    // number.
    auto texto = [&nota](const char* c) { return nota.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    const QString numOrd = texto("NUMORD");

    // The payables authorised: the invoice's own (its document types), or
    // the carrier's freight payables.
    TQueryBdeDbExpress docs(conexao);
    // Freight payables are those under the carrier's supplier code, CODEMFORNECE, with the
    // document type PARAFAT names. The invoice's own payables are type 'NF' under the invoice's
    // supplier. Both sets are ordered by due date, then by document.
    if (frete) {
        docs.SQL().SetText(QStringLiteral(
            "select d.VALORDOCTO, d.DT_VENCIMENTO, cc.DESCRICAO as DESCCENTRO, pc.DESCRICAO as DESCCAIXA from DOCUPAG d "
            "left join CENTROCUSTO cc on cc.CENTROCUSTO = d.CENTROCUSTO left join PCONTAS pc on pc.CONTACX = "
            "d.CONTACXA where d.CODEMPRESA = :E and d.NUMORD = :O and d.CODFORNEC = :F and d.TIPODOCTO = (select "
            "first 1 TIPODOCPAGARFRETE from PARAFAT) order by d.DT_VENCIMENTO, d.CODDOCTO"));
        docs.ParamByName(QStringLiteral("F")).SetAsString(texto("CODEMFORNECE"));
    } else {
        docs.SQL().SetText(QStringLiteral(
            "select d.VALORDOCTO, d.DT_VENCIMENTO, cc.DESCRICAO as DESCCENTRO, pc.DESCRICAO as DESCCAIXA from DOCUPAG d "
            "left join CENTROCUSTO cc on cc.CENTROCUSTO = d.CENTROCUSTO left join PCONTAS pc on pc.CONTACX = "
            "d.CONTACXA where d.CODEMPRESA = :E and d.NUMORD = :O and d.CODFORNEC = :F and d.TIPODOCTO = 'NF' order by "
            "d.DT_VENCIMENTO, d.CODDOCTO"));
        docs.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    }
    docs.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    docs.ParamByName(QStringLiteral("O")).SetAsString(numOrd);
    docs.Open();
    // An empty order number is treated as missing data, the same as an empty result.
    if (numOrd.isEmpty() || docs.IsEmpty()) {
        MsgInformacao(QStringLiteral("Não foi encontrado o dados para emissão deste documento."));
        return false;
    }
    // A first pass counts the payables, so each form can print its "n/total".
    int total = 0;
    for (docs.First(); !docs.Eof(); docs.Next())
        ++total;

    // Sets up a 60-line, 78-column text page without the page header or Windows printing. A false
    // answer from ConfiguraPrintFast for the FEntProd report ends the function before anything is
    // printed.
    TPrintFast pf;
    pf.QtLines = 60;
    pf.PageWidth = kLargura;
    pf.PageHeader = false;
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.Windows.PrintForWindows = false;
    pf.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    if (!ConfiguraPrintFast(pf, QStringLiteral("FEntProd"), relatorP, rlPadrao))
        return false;
    // The copy count stored on the invoice labels the forms: 0 prints "O r i g i n a l", 1 prints
    // "2a  V i a", and so on. Freight forms and invoice forms keep separate counters.
    const int vias = nota.FieldByName(QLatin1String(frete ? "VIAFRETE" : "VEZESEMITIDAAUTORIZ")).AsInteger();
    const QString via =
        vias == 0 ? QStringLiteral("O r i g i n a l") : QString::number(vias + 1) + QStringLiteral("a  V i a");
    auto linha = [&pf](const QString& t) { pf.PImprimeColuna(QString(), t, 0, true); };
    const QString traco(kLargura, QLatin1Char('-'));
    int n = 0;
    for (docs.First(); !docs.Eof(); docs.Next()) {
        ++n;
        linha(frete ? QStringLiteral("                FORMULARIO DE AUTORIZACAO DE PAGAMENTO DE FRETE               ")
                    : QStringLiteral("                    FORMULARIO DE AUTORIZACAO DE PAGAMENTO                    "));
        const QString parcela = QStringLiteral("(%1 - Parcela: %2/%3)")
                                    .arg(via)
                                    .arg(n, 2, 10, QLatin1Char('0'))
                                    .arg(total, 2, 10, QLatin1Char('0'));
        // Centres the line: a 30-character parcel line starts at column (78 - 30) / 2 = 24.
        pf.PImprimeColuna(QString(), parcela, (kLargura - parcela.size()) / 2, true);
        linha(traco);
        // Negative field widths in arg pad on the right, so the columns line up: the operation
        // code "12" prints as "12  ".
        linha(QStringLiteral("Operacao..: %1 %2  ").arg(texto("CODOPER"), -4).arg(texto("DESCOPER").left(35), -35) +
              (frete ? QStringLiteral("Nº Conhecimento: ") + texto("NUMEROCONHEC")
                     : QStringLiteral("Nota Fiscal: ") + numeroNf));
        linha(frete ? QStringLiteral("Tranportadora.: %1 %2").arg(texto("CODTRANSPT"), -6).arg(texto("NOMETRANSP"))
                    : QStringLiteral("Fornecedor.: %1 %2").arg(codFornec, -6).arg(texto("NOMEFORNEC")));
        linha(QStringLiteral("Dt Entrada.: %1                                Dt. Emissao: %2")
                  .arg(DataAutorizacaoPagamentoEntProd(nota.FieldByName(QStringLiteral("DT_ENTRADA"))), -10)
                  .arg(DataAutorizacaoPagamentoEntProd(nota.FieldByName(QStringLiteral("DT_EMISSAO"))), -10));
        // Freight forms leave the cost centre and the cash account blank.
        linha(QStringLiteral("C.Custo...: %1 Cta.Cxa: %2")
                  .arg(frete ? QString() : docs.FieldByName(QStringLiteral("DESCCENTRO")).AsString().trimmed(), -18)
                  .arg(frete ? QString() : docs.FieldByName(QStringLiteral("DESCCAIXA")).AsString().trimmed()));
        const QString prazo = QStringLiteral("Pagto.....: %1 %2").arg(texto("CODPRAZO"), -3).arg(texto("DESCPRAZO"));
        // Only invoice forms print the invoice total ahead of the payment terms.
        linha(frete ? prazo
                    : QStringLiteral("Total NF...: %1  ").arg(ValorAutorizacaoPagamentoEntProd(nota.FieldByName(QStringLiteral("TOTALNF")).AsFloat())) +
                          prazo);
        linha((frete ? QStringLiteral("Vlr Frete.: %1  Vencimento: %2") : QStringLiteral("Vlr Parcela: %1  Vencimento: %2"))
                  .arg(ValorAutorizacaoPagamentoEntProd(docs.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()))
                  .arg(DataAutorizacaoPagamentoEntProd(docs.FieldByName(QStringLiteral("DT_VENCIMENTO")))));
        linha(QString(kLargura, QLatin1Char(' ')));
        linha(QString(kLargura, QLatin1Char(' ')));
        linha(QStringLiteral("                           -----------------------------------                "));
        linha(QStringLiteral("                                     AUTORIZADO                               "));
        linha(traco);
    }
    // A single page break and finalisation follow all the forms and end the report.
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    // The copy counter is raised after printing, with a null counted as 0, and the parameters are
    // bound by position as :P1 to :P3. A failure here only produces a warning, and true is still
    // answered, since the forms are already printed.
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(frete ? QStringLiteral("update NFENTRC set VIAFRETE = coalesce(VIAFRETE, 0) + 1 where CODEMPRESA = "
                                               ":P1 and CODFORNEC = :P2 and NUMERONF = :P3")
                              : QStringLiteral("update NFENTRC set VEZESEMITIDAAUTORIZ = coalesce(VEZESEMITIDAAUTORIZ, 0) "
                                               "+ 1 where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"));
        q.Params().Items(0).SetValue(codEmpresa);
        q.Params().Items(1).SetValue(codFornec);
        q.Params().Items(2).SetValue(numeroNf);
        q.ExecSQL();
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro ao atualizar o controle de vias:\r") + e.Message());
    }
    return true;
}
