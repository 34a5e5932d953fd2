// The sales list of the day totals: one line per closed sale with what it
// was paid with, the numbering gaps, the totals and the summary.
#include "sales/printing/daytotals/PdvToDia.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "printing/PrintFast.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// Prints the sales part of the day-totals report on a TPrintFast. Each sale of order type "55" in
// the period whose operation has MAPAVENDA 'S' gets one line showing what it was paid with, and
// lines for skipped order numbers are placed between the sales. Per-sale lookups (customer,
// salesperson, received titles, credits) go through TConsultaPreparada, which keeps one statement
// and rebinds it for each sale. Column sums stay local, while the cash, change and freight totals
// go to members that later sections read. After the list come the excluded orders, the totals row,
// the summary and the ticked sections in a fixed order.
const QString SPdvToDiaVendas = QStringLiteral("S");

// Formats v with a TPrintFast number mask; each printed column below uses its own mask.
QString FmtPdvToDiaVendas(const char* mascara, double v) { return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v); }

// One statement prepared once and bound again for each sale.
class TConsultaPreparada
{
public:
    // The SQL text is set once; only the parameter values change between calls to Abre.
    explicit TConsultaPreparada(const QString& sql) : m_q(TFrmBasico::ConexaoPrincipal()) { m_q.SQL().SetText(sql); }
    // Closes the previous result before binding, so each call replaces the rows of the last one.
    // Values are bound by position to parameter 0, 1, and so on, so their order must follow the
    // placeholders in the text. The same query object is handed back and its rows last only until
    // the next Abre.
    TQueryBdeDbExpress& Abre(const QVariantList& parametros)
    {
        m_q.Close();
        for (int i = 0; i < parametros.size(); ++i)
            m_q.Params().Items(i).SetValue(parametros[i]);
        m_q.Open();
        return m_q;
    }
    // Returns the first column of the first row as a number, or 0 when there is no row or the
    // value is null; a sum over no matching credit rows is null and so gives 0.
    double Valor(const QVariantList& parametros)
    {
        TQueryBdeDbExpress& q = Abre(parametros);
        return q.IsEmpty() || q.DataSet()->Fields(0).IsNull() ? 0 : q.DataSet()->Fields(0).AsFloat();
    }

private:
    TQueryBdeDbExpress m_q;
};

} // namespace

// Reads the period, filters and ticked options from the form's widgets. codAnterior is the order
// number before the period, where the missing-number search starts; a codSeguinte of -1 skips the
// search after the last sale.
void TFPDVToDia::PImprimeTotais(TPrintFast& pf, qint64 codAnterior, qint64 codSeguinte)
{
    const QString empresa = LoginContext().CodEmpresa;
    // The credit columns are printed when their box is ticked or not shown at all; otherwise the
    // financing columns replace them, both in the header and in col1/col2 below.
    const bool creditos = ImpCreditos->isChecked() || ImpCreditos->isHidden();
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("Totais do PDV");
    pf.HeaderData.Title2 = QStringLiteral("Período: ") + DataIni->text() + QStringLiteral(" a ") + DataFim->text();
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.Left4 = Usuario->text().trimmed().isEmpty() ? QStringLiteral("  ")
                                                              : QStringLiteral("Usuario: ") + Usuario->text().trimmed();
    pf.HeaderData.ColHeader1 =
        creditos ? QStringLiteral("NO PDV   CLIENTE      TOTAL PDV   CH VISTA   CH PRAZO  CONVENIOS   DINHEIRO CONTAS REC    "
                                  "TROCO  ACRESC. CRD. APVT. CRD. GER.     TROCA VENDEDOR        ORC.,000")
                 : QStringLiteral("NO PDV   CLIENTE      TOTAL PDV   CH VISTA   CH PRAZO  CONVENIOS   DINHEIRO CONTAS REC    "
                                  "TROCO  ACRESC.   FINANC.   FIN. LIQ     TROCA VENDEDOR        ORC.,000");
    pf.PageWidth = 159;

    // The closed sales of the period.
    QVariantList p{empresa, Inicio(), Fim()};
    // With billing-date filtering the query starts from PEDIDOC, otherwise from ENCEFAT; both
    // joins use the same keys and select the same columns.
    QString sql =
        FiltraDtFatur->isChecked()
            ? QStringLiteral("select E.*, P.USUARIO, P.TOTALPEDIDO, P.CODOPER, P.DESCONTOTROCA, P.FRETE, P.CODORC from "
                             "PEDIDOC P inner join ENCEFAT E on E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO "
                             "and E.CODPEDIDO = P.CODPEDIDO")
            : QStringLiteral("select E.*, P.USUARIO, P.TOTALPEDIDO, P.CODOPER, P.DESCONTOTROCA, P.FRETE, P.CODORC from "
                             "ENCEFAT E inner join PEDIDOC P on P.CODEMPRESA = E.CODEMPRESA and P.TIPOPEDIDO = E.TIPOPEDIDO "
                             "and P.CODPEDIDO = E.CODPEDIDO");
    sql += QStringLiteral(" inner join CDOPERC O on O.CODOPER = P.CODOPER where O.MAPAVENDA = 'S' and P.TIPOPEDIDO = '55' "
                          "and P.CODEMPRESA = :PEMPRESA") +
           FiltroData() + PFiltroVendedorUsuario(p) + QStringLiteral(" order by P.CODPEDIDO");
    TQueryBdeDbExpress vendas(TFrmBasico::ConexaoPrincipal());
    vendas.SQL().SetText(sql);
    // The period comes after the branch in the text, then the filters.
    vendas.Params().Items(0).SetValue(p[0]);
    for (int i = 1; i < p.size(); ++i)
        vendas.Params().Items(i).SetValue(p[i]);
    vendas.Open();
    // This first pass only counts the rows to size the progress bar; the listing loop below
    // rewinds with First().
    int linhas = 0;
    for (vendas.First(); !vendas.Eof(); vendas.Next())
        ++linhas;
    ProgressPDV->setMaximum(linhas);
    ProgressPDV->setValue(0);
    LblPDVS->setText(QStringLiteral("Pdv´s"));
    ProgressPDV->show();
    LblPDVS->show();
    // Lets the bar and its label repaint before the long loop starts.
    QCoreApplication::processEvents();

    if (FiltraDtFatur->isChecked()) {
        for (const QString& l :
             {QStringLiteral("* * * * * * * * * * * * * * * * * * * * * * ATENCAO * * * * * * * * * * * * * * * * * * * * * *"),
              QStringLiteral("Este relatorio esta sendo impresso com a opcao \"Filtrar por Data de Faturamento\" ativada."),
              QStringLiteral("Por esta razao, os resultados aqui exibidos poderao diferir de outros relatorios do sistema."),
              QStringLiteral("Se desejar comparar os resultados deste relatorio com outro relatorio do sistema, voce devera"),
              QStringLiteral("desativar esta opcao em primeiro lugar."),
              QStringLiteral("* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *"),
              QString()})
            pf.PImprimeColuna(QString(), l, 0, true);
    }

    TConsultaPreparada cliente(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P"));
    TConsultaPreparada vendedor(QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :P"));
    TConsultaPreparada recebidos(QStringLiteral(
        "select count(*), sum(M.VALORMOV) from MOVIREC M inner join DOCUREC D on D.CODEMPRESA = M.CODEMPRESA and "
        "D.CODCLIENTE = M.CODCLIENTE and D.TIPODOCTO = M.TIPODOCTO and D.CODDOCTO = M.CODDOCTO where M.CODEMPRESA = "
        ":PEMPRESA and M.CODCLIENTE = :PCLIENTE and D.NUMDOCORIG = :PDOC and M.ESTORNADO = 'N' and M.TIPOMOV in ('04', "
        "'05') and M.DT_MOVIMENTO = D.DT_EMISSAO"));
    TConsultaPreparada credAp(QStringLiteral(
        "select sum(VALORMOVIMENTO) from CREDITOS where CODEMPRESA = :PEMPRESA and CODCLIENTE = :PCLIENTE and TIPOREGISTRO "
        "= 'M' and TIPODOCUMENTOBAIXA = :PTIPO and DOCUMENTOBAIXA = :PPEDIDO"));
    TConsultaPreparada credGer(QStringLiteral(
        "select sum(VALORMOVIMENTO) from CREDITOS where CODEMPRESA = :PEMPRESA and TIPODOCUMENTO = :PTIPO and DOCUMENTO = "
        ":PPEDIDO and CODCLIENTE = :PCLIENTE and TIPOREGISTRO = 'C'"));
    // When the PARAFAT flag is "S", freight is not added to each sale's total; an empty table
    // counts as not set, so freight is added.
    const bool naoInsereFrete = [] {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select first 1 NAOINSEREFRETE from PARAFAT"));
        q.Open();
        return !q.IsEmpty() && q.DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S");
    }();
    // Financed net value and bank deposit: tables of other subsystems,
    // read only when asked for and counted as none when unreadable.
    auto financiado = [](const QString& emp, const QString& tipo, const QString& pedido) {
        try {
            TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
            q.SQL().SetText(QStringLiteral("select first 1 VALORRECEBER from FINANCIAMENTO where CODEMPRESA = :PEMPRESA "
                                           "and TIPOVENDA = :PTIPO and CODVENDA = :PPEDIDO"));
            q.Params().Items(0).SetValue(emp);
            q.Params().Items(1).SetValue(tipo);
            q.Params().Items(2).SetValue(pedido);
            q.Open();
            return q.IsEmpty() ? 0.0 : q.DataSet()->Fields(0).AsFloat();
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    auto deposito = [](const QString& emp, const QString& doc, const QDate& data) {
        try {
            TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
            q.SQL().SetText(QStringLiteral("select first 1 VALORMOV from MOVIBAN where CODEMPRESA = :PEMPRESA and "
                                           "NUMDOCORIG = :PDOC and DATAMOV = :PDATA"));
            q.Params().Items(0).SetValue(emp);
            q.Params().Items(1).SetValue(doc);
            q.Params().Items(2).SetValue(data);
            q.Open();
            return q.IsEmpty() ? 0.0 : q.DataSet()->Fields(0).AsFloat();
        } catch (const std::exception&) {
            return 0.0;
        }
    };

    // Column sums for the totals row; the cash, change and freight totals are kept in members
    // instead, because later sections read them.
    double somaTotal = 0, somaCheque = 0, somaPre = 0, somaConvenio = 0, somaReceber = 0, somaAcrescimo = 0,
           somaCol1 = 0, somaCol2 = 0, somaTroca = 0, somaRecebidos = 0, somaDepositos = 0;
    int quantidade = 0;
    TotalDinheiroPdv = TotalTrocoPdv = TotalFretePdv = 0;
    // anterior is the last order number seen, starting from the order just before the period.
    qint64 anterior = codAnterior;
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        if (FInterrompe(pf))
            return;
        auto texto = [&vendas](const char* c) { return vendas.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        auto valor = [&vendas](const char* c) { return vendas.FieldByName(QString::fromLatin1(c)).AsFloat(); };
        const QString codEmp = texto("CODEMPRESA"), tipo = texto("TIPOPEDIDO"), pedido = texto("CODPEDIDO");
        bool numerico = false;
        // A non-numeric order code becomes -1. It shows no gap before it, and as anterior it stops
        // the gap check for the next sale unless that sale is 50 or more above.
        qint64 numero = pedido.toLongLong(&numerico);
        if (!numerico)
            numero = -1;
        // Gaps are capped: on a jump of 50 or more, only the 48 numbers just below the current one
        // are checked. For example, anterior 100 and numero 200 set anterior to 151 and check 152
        // to 199; anterior 100 and numero 103 check 101 and 102.
        if (numero - anterior >= 50)
            anterior = numero - 49;
        if (anterior >= 0 && numero - anterior >= 2 && numero - anterior <= 49 && ChecaAusentes->isChecked())
            for (qint64 n = anterior + 1; n < numero; ++n) {
                if (FInterrompe(pf))
                    return;
                PLinhaAusente(pf, n, codEmp, tipo, true);
            }
        anterior = numero;
        ProgressPDV->setValue(ProgressPDV->value() + 1);
        const double frete = valor("FRETE");
        TotalFretePdv += frete;
        // With naoInsereFrete false, the freight is part of the sale total and so of somaTotal;
        // the summary takes it off again for its TOTAIS line.
        const double totalVenda = valor("TOTALPEDIDO") + (naoInsereFrete ? 0 : frete);
        const QString codCliente = texto("CODCLIENTE"), codVendedor = texto("CODVENDEDOR");
        // Twenty question marks stand for a customer that isn't found; only the first 11
        // characters are printed.
        QString nomeCliente(20, QLatin1Char('?'));
        if (TQueryBdeDbExpress& c = cliente.Abre({codCliente}); !c.IsEmpty())
            nomeCliente = c.DataSet()->Fields(0).AsString().left(24);
        QString nomeVendedor;
        if (TQueryBdeDbExpress& v = vendedor.Abre({codVendedor}); !v.IsEmpty())
            nomeVendedor = v.DataSet()->Fields(0).AsString().left(20);
        if (FInterrompe(pf))
            return;
        // Titles are matched by the document built from type and order code, e.g. "55" and
        // "00000123" give "5500000123". Only non-reversed 04/05 movements dated on the document's
        // issue date are counted; any match prints an asterisk after the receivable column.
        TQueryBdeDbExpress& rec = recebidos.Abre({codEmp, codCliente, tipo + pedido});
        // count(*) always yields a row, so no empty check is needed; the sum is null when nothing
        // matched.
        const int qtdeRecebidos = rec.DataSet()->Fields(0).AsInteger();
        const double valorRecebidos = rec.DataSet()->Fields(1).IsNull() ? 0 : rec.DataSet()->Fields(1).AsFloat();
        // The generated credit is read even when the financing columns are shown, because the
        // change below subtracts it.
        const double gerado = credGer.Valor({codEmp, tipo, pedido, codCliente});
        const double col1 = creditos ? credAp.Valor({codEmp, codCliente, tipo, pedido}) : valor("VLRFINANC");
        const double col2 = creditos ? gerado : financiado(codEmp, tipo, pedido);
        // Change is reduced by the credit generated for the customer: 10.00 change with 3.00
        // generated prints 7.00. With no change recorded it prints 0 whatever the credit.
        const double troco = valor("VLRTROCO") > 0 ? valor("VLRTROCO") - gerado : 0;

        pf.PImprimeColuna(QString(), pedido, 0, false);
        pf.PImprimeColuna(QString(), nomeCliente.left(11), 9, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", totalVenda), 21, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCHEQUE")), 32, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCHPREDATADO")), 43, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCONVENIO")), 54, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRDINHEIRO")), 65, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRRECEBER")), 76, false);
        if (qtdeRecebidos > 0)
            pf.PImprimeColuna(QString(), QStringLiteral("*"), 86, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", troco), 87, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", valor("VLRACRESCIMO")), 96, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", col1), 105, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", col2), 116, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", valor("DESCONTOTROCA")), 126, false);
        pf.PImprimeColuna(QString(), codVendedor + QLatin1Char(' ') + nomeVendedor.left(8), 136, false);
        pf.PImprimeColuna(QString(), texto("CODORC"), 150, true);
        TotalTrocoPdv += troco;
        // The deposit is matched by the same type-plus-order document and the sale's movement
        // date; its line, under the sale, appears only when the amount is above zero.
        if (ckImpBancos->isChecked()) {
            const double dep = deposito(codEmp, tipo + pedido, vendas.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date());
            if (dep > 0) {
                somaDepositos += dep;
                pf.PImprimeColuna(QString(), QStringLiteral("VALOR DEPÓSITO BANCÁRIO -> "), 116, false);
                pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", dep), 126, true);
            }
        }
        somaTotal += totalVenda;
        somaCheque += valor("VLRCHEQUE");
        somaPre += valor("VLRCHPREDATADO");
        somaConvenio += valor("VLRCONVENIO");
        somaReceber += valor("VLRRECEBER");
        somaAcrescimo += valor("VLRACRESCIMO");
        somaCol1 += col1;
        somaCol2 += col2;
        somaTroca += valor("DESCONTOTROCA");
        somaRecebidos += valorRecebidos;
        TotalDinheiroPdv += valor("VLRDINHEIRO");
        ++quantidade;
    }
    // The numbers after the last sale, up to the next day's first order.
    if (ChecaAusentes->isChecked() && codSeguinte != -1) {
        const qint64 numero = codSeguinte;
        if (numero - anterior >= 50)
            anterior = numero - 49;
        if (anterior != -1 && numero - anterior >= 2 && numero - anterior <= 49)
            for (qint64 n = anterior + 1; n < numero; ++n) {
                if (FInterrompe(pf))
                    return;
                PLinhaAusente(pf, n, empresa, QStringLiteral("55"), false);
            }
    }
    // Excluded orders of the fiscal import are listed only when the import is in use and the radio
    // group answers "S"; an empty list prints nothing.
    if (FImportaPedidoECF() && rdPDVExcluidos->Valor() == SPdvToDiaVendas) {
        const QString excluidos = FPedidosExcluidos();
        if (!excluidos.isEmpty()) {
            pf.PImprimeColuna(QString(), QString(), 0, true);
            pf.PImprimeColuna(QString(), QString(), 0, true);
            pf.PImprimeColuna(QString(), QStringLiteral("PEDIDOS EXCLUÍDOS :  ") + excluidos, 0, true);
            pf.PImprimeColuna(QString(), QString(), 0, true);
        }
    }
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAIS --->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaTotal), 21, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaCheque), 32, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaPre), 43, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaConvenio), 54, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", TotalDinheiroPdv), 65, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaReceber), 76, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", TotalTrocoPdv), 87, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", somaAcrescimo), 96, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somaCol1), 105, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somaCol2), 116, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somaTroca), 126, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    if (ckImpBancos->isChecked()) {
        pf.PImprimeColuna(QString(), QStringLiteral("TOTAL DEPÓSITOS BANCÁRIOS->"), 0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somaDepositos), 32, true);
    }
    pf.PImprimeColuna(QString(), QString(), 0, true);
    const QString prontaEntrega = [] {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select first 1 CODOPERPRONTAENTRE from PARATLM"));
        q.Open();
        return q.IsEmpty() ? QString() : q.DataSet()->Fields(0).AsString().trimmed();
    }();
    // The ready-delivery total is read only when PARATLM names an operation; otherwise it is 0,
    // which drops it from the summary and the receivables line.
    TotalProntaEntrega = prontaEntrega.isEmpty() ? 0 : FTotalProntaEntrega(prontaEntrega);
    // Returns of point-of-sale sales.
    TotalDevolucoes = 0;
    if (ChkImpDevVenda->isChecked()) {
        bool interrompido = false;
        // PListaDevolucoes sets interrompido when the user stopped the report, which then ends
        // here.
        TotalDevolucoes = PListaDevolucoes(pf, QStringLiteral("55"), QStringLiteral("DEVOLUCOES PDV"), interrompido);
        if (interrompido)
            return;
    }
    auto resumo = [&pf](const char* rotulo, double v) {
        pf.PImprimeColuna(QString(), QString::fromLatin1(rotulo) + FmtPdvToDiaVendas("###,###,##0.00", v), 0, true);
    };
    // TOTAIS shows goods without freight: sales of 1,000.00 that include 50.00 of added freight
    // print 950.00 here and 50.00 as FRETE.
    resumo("TOTAIS.................................: ", naoInsereFrete ? somaTotal : somaTotal - TotalFretePdv);
    resumo("FRETE..................................: ", TotalFretePdv);
    resumo("TROCA..................................: ", -somaTroca);
    if (ChkImpDevVenda->isChecked())
        resumo("DEVOLUCAO..............................: ", -TotalDevolucoes);
    if (!prontaEntrega.isEmpty())
        resumo("TOTAL PRONTA ENTREGA...................: ", -TotalProntaEntrega);
    pf.PImprimeColuna(QString(), QStringLiteral("                                         --------------"), 0, true);
    // TOTAL GERAL keeps freight as summed. For example, somaTotal 1,000.00, ready delivery 100.00,
    // exchanges 20.00 and returns 30.00 give 850.00; returns stay 0 when their section is off.
    resumo("TOTAL GERAL............................: ", somaTotal - TotalProntaEntrega - somaTroca - TotalDevolucoes);
    pf.PImprimeColuna(QString(),
                      QStringLiteral("QUANTIDADE DE PEDIDOS .................: ") + FmtPdvToDiaVendas("###,###,###,##0", quantidade), 0,
                      true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("(DINHEIRO - TROCO)-->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", TotalDinheiroPdv - TotalTrocoPdv), 21, false);
    pf.PImprimeColuna(QString(), QStringLiteral("(Títulos a Receber gerados no período)-->"), 36, false);
    // For example, 400.00 on account, less 150.00 received on the issue day, less 100.00 of ready
    // delivery, prints 150.00.
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somaReceber - somaRecebidos - TotalProntaEntrega), 76, true);
    // The wait cursor covers the fiscal-coupon, agreement and term sections, which run without
    // interruption checks here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PImprimeVendasECF(pf);
    PImprimeConvenios(pf);
    PImprimePrazos(pf);
    QApplication::restoreOverrideCursor();
    // These sums must be stored before PImprimeCheques, which compares the cheque list against
    // them.
    m_chequesVista = somaCheque;
    m_chequesPrazo = somaPre;
    if (Liquidados->isChecked())
        PImprimeLiquidacoes(pf);
    // A false answer means the user stopped the report during the cheque lists.
    if (Cheques->isChecked() && !PImprimeCheques(pf))
        return;
    if (CaixaDia->isChecked())
        PImprimeFechamentoCaixa(pf);
    if (AutorizaDesc->isChecked())
        PImprimeAutorizacoes(pf);
    if (ckbImpTotalPorUsuario->isChecked())
        PImprimeTotalUsuarios(pf);
    // On a normal end, a last page break is printed and the report is finalised.
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
