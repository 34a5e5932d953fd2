// The sales list of the day totals: one line per closed sale with what it
// was paid with, the numbering gaps, the totals and the summary.
#include "sales/printing/daytotals/RelatorioPdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/PrintFast.h"


namespace {

// Formats a value with a numeric mask through TPrintFast, so every money column and total in this
// file uses the same formatting.
QString FmtPdvToDiaVendas(const char* mascara, double v) { return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v); }

} // namespace

// Prints the whole sales report in a fixed order: the header, an optional warning, one line per
// sale with the missing numbers between them, the missing numbers after the last sale, any
// excluded orders, the column totals, the summary and then the later sections. codAnterior and
// codSeguinte are the order numbers just before and just after the period, so that gaps at both
// edges are found. An interruption makes any step return false, and the report then stops without
// a new page or finalising.
void TRelatorioPdvToDia::PImprimeTotais(TPrintFast& pf, qint64 codAnterior, qint64 codSeguinte)
{
    // The credits option is read once here so that the column header and every sale line agree on
    // what the last two value columns hold.
    const bool creditos = m_f.Creditos;
    PCabecalhoTotais(pf, creditos);

    // The closed sales of the period.
    TConsultasPdvToDia consultas = Consultas();
    // The parameter list starts with company, period start and period end. The same list is given
    // to the filter builder and then to the query, so the filter text and its parameters are built
    // from one list.
    QVariantList p{LoginContext().CodEmpresa, Inicio(), Fim()};
    const QString condicoes = FiltroData() + PFiltroVendedorUsuario(p);
    auto vendas = consultas.Vendas(m_f.FiltraDtFatur, condicoes, p);
    // Counts the rows with a full pass only to size the progress bar. PListaVendas rewinds the
    // query with First before it lists the sales.
    int linhas = 0;
    for (vendas->First(); !vendas->Eof(); vendas->Next())
        ++linhas;
    m_andamento.Inicia(TAndamentoPdvToDia::Pedidos, linhas, QStringLiteral("Pdv´s"));
    m_andamento.AtualizaTela();

    // With the billing-date filter on, a boxed warning and a blank line are printed before the
    // first sale.
    if (m_f.FiltraDtFatur) {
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

    // Read once and passed down, so each sale line and the summary decide the same way whether
    // freight is part of a sale's total.
    const bool naoInsereFrete = consultas.FNaoInsereFrete();
    TSomasVendas somas;
    // These members add up over all sale lines and are read again by the totals and the summary,
    // so they must be zeroed before the list.
    TotalDinheiroPdv = TotalTrocoPdv = TotalFretePdv = 0;
    // Passed by reference: after the list it holds the last sale's number, which is where the
    // search for missing numbers after the last sale starts.
    qint64 anterior = codAnterior;
    if (!PListaVendas(pf, consultas, *vendas, creditos, naoInsereFrete, anterior, somas))
        return;
    // The numbers after the last sale, up to the next day's first order.
    if (!PAusentesAposVendas(pf, codSeguinte, anterior))
        return;
    // Excluded orders are listed only when ECF orders are imported and the option asks for them.
    // Nothing is printed if there are none.
    if (FImportaPedidoECF() && m_f.ListaExcluidos) {
        const QString excluidos = FPedidosExcluidos();
        if (!excluidos.isEmpty()) {
            pf.PImprimeColuna(QString(), QString(), 0, true);
            pf.PImprimeColuna(QString(), QString(), 0, true);
            pf.PImprimeColuna(QString(), QStringLiteral("PEDIDOS EXCLUÍDOS :  ") + excluidos, 0, true);
            pf.PImprimeColuna(QString(), QString(), 0, true);
        }
    }
    // Prints the column totals before the summary.
    PSomasVendas(pf, somas);
    if (!PResumoVendas(pf, consultas, somas, naoInsereFrete))
        return;
    if (!PSecoesAposVendas(pf, somas))
        return;
    // Reached only when no section was interrupted.
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}

// Fills the page header. The column header text is laid out to match the columns that PLinhaVenda
// and PSomasVendas print, and the last two money titles change with the credits option.
void TRelatorioPdvToDia::PCabecalhoTotais(TPrintFast& pf, bool creditos)
{
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("Totais do PDV");
    pf.HeaderData.Title2 = QStringLiteral("Período: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim;
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.Left4 = m_f.Usuario.trimmed().isEmpty() ? QStringLiteral("  ")
                                                              : QStringLiteral("Usuario: ") + m_f.Usuario.trimmed();
    pf.HeaderData.ColHeader1 =
        creditos ? QStringLiteral("NO PDV   CLIENTE      TOTAL PDV   CH VISTA   CH PRAZO  CONVENIOS   DINHEIRO CONTAS REC    "
                                  "TROCO  ACRESC. CRD. APVT. CRD. GER.     TROCA VENDEDOR        ORC.,000")
                 : QStringLiteral("NO PDV   CLIENTE      TOTAL PDV   CH VISTA   CH PRAZO  CONVENIOS   DINHEIRO CONTAS REC    "
                                  "TROCO  ACRESC.   FINANC.   FIN. LIQ     TROCA VENDEDOR        ORC.,000");
    // 159 characters hold the widest column, which starts at 150.
    pf.PageWidth = 159;
}

// Walks the sales, printing before each sale the numbers missing since the previous one, then the
// sale's own line. The interrupt check runs per sale and per missing number, and a false result
// goes up to PImprimeTotais.
bool TRelatorioPdvToDia::PListaVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                              bool naoInsereFrete, qint64& anterior, TSomasVendas& somas)
{
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        if (FInterrompe(pf))
            return false;
        const QString codEmp = vendas.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
        const QString tipo = vendas.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed();
        const QString pedido = vendas.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed();
        bool numerico = false;
        // An order code that is not a number becomes -1. No gap is checked against it, and the
        // next sale's gap check is skipped because anterior is then negative.
        qint64 numero = pedido.toLongLong(&numerico);
        if (!numerico)
            numero = -1;
        // Caps one gap at 48 listed numbers. With anterior 100 and numero 200 the difference is
        // 100, so anterior becomes 151 and only 152 to 199 are printed.
        if (numero - anterior >= 50)
            anterior = numero - 49;
        // Lists only real gaps of 2 to 49. With anterior 100 and numero 103, it prints 101 and
        // 102. Consecutive numbers or a lower number print nothing.
        if (anterior >= 0 && numero - anterior >= 2 && numero - anterior <= 49 && m_f.ChecaAusentes)
            for (qint64 n = anterior + 1; n < numero; ++n) {
                if (FInterrompe(pf))
                    return false;
                PLinhaAusente(pf, n, codEmp, tipo, true);
            }
        // Each sale becomes the base for the next gap even when nothing was listed.
        anterior = numero;
        m_andamento.Avanca(TAndamentoPdvToDia::Pedidos);
        if (!PLinhaVenda(pf, consultas, vendas, creditos, naoInsereFrete, somas))
            return false;
    }
    return true;
}

// Prints one sale at fixed columns and adds its values to somas and to the PDV member totals. Only
// the interrupt check before the per-sale queries returns false.
bool TRelatorioPdvToDia::PLinhaVenda(TPrintFast& pf, TConsultasPdvToDia& consultas, TQueryBdeDbExpress& vendas, bool creditos,
                             bool naoInsereFrete, TSomasVendas& somas)
{
    auto texto = [&vendas](const char* c) { return vendas.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto valor = [&vendas](const char* c) { return vendas.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    const QString codEmp = texto("CODEMPRESA"), tipo = texto("TIPOPEDIDO"), pedido = texto("CODPEDIDO");
    const double frete = valor("FRETE");
    // Freight always goes into TotalFretePdv. It is added to the sale total only when the freight
    // is not already inserted into the order.
    TotalFretePdv += frete;
    const double totalVenda = valor("TOTALPEDIDO") + (naoInsereFrete ? 0 : frete);
    const QString codCliente = texto("CODCLIENTE"), codVendedor = texto("CODVENDEDOR");
    // Twenty question marks stand in when the client is not found. Only the first 11 characters
    // reach the line.
    QString nomeCliente(20, QLatin1Char('?'));
    if (TQueryBdeDbExpress& c = consultas.Cliente(codCliente); !c.IsEmpty())
        nomeCliente = c.DataSet()->Fields(0).AsString().left(24);
    QString nomeVendedor;
    if (TQueryBdeDbExpress& v = consultas.Vendedor(codVendedor); !v.IsEmpty())
        nomeVendedor = v.DataSet()->Fields(0).AsString().left(20);
    if (FInterrompe(pf))
        return false;
    TQueryBdeDbExpress& rec = consultas.Recebidos(codEmp, codCliente, tipo + pedido);
    // The first field of the received-items query is a count and the second a sum. A null sum
    // counts as zero.
    const int qtdeRecebidos = rec.DataSet()->Fields(0).AsInteger();
    const double valorRecebidos = rec.DataSet()->Fields(1).IsNull() ? 0 : rec.DataSet()->Fields(1).AsFloat();
    const double gerado = consultas.FCreditoGerado(codEmp, tipo, pedido, codCliente);
    // With credits on, the two columns are credit used and credit generated. Otherwise they are
    // VLRFINANC and the financed value from the query, matching the header chosen in
    // PCabecalhoTotais.
    const double col1 = creditos ? consultas.FCreditoAproveitado(codEmp, codCliente, tipo, pedido) : valor("VLRFINANC");
    const double col2 = creditos ? gerado : consultas.FFinanciado(codEmp, tipo, pedido);
    // Change paid less the credit generated by the sale. A change of 50 with 20 of generated
    // credit prints 30. Change of zero or less prints 0.
    const double troco = valor("VLRTROCO") > 0 ? valor("VLRTROCO") - gerado : 0;

    pf.PImprimeColuna(QString(), pedido, 0, false);
    pf.PImprimeColuna(QString(), nomeCliente.left(11), 9, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", totalVenda), 21, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCHEQUE")), 32, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCHPREDATADO")), 43, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRCONVENIO")), 54, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRDINHEIRO")), 65, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", valor("VLRRECEBER")), 76, false);
    // The asterisk marks a sale with received items and fills the single column before the change.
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
    // A bank deposit for the sale gets its own line under the sale and only adds to
    // somas.Depositos. It does not enter any other total.
    if (m_f.ImpBancos) {
        const double dep =
            consultas.FDeposito(codEmp, tipo + pedido, vendas.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date());
        if (dep > 0) {
            somas.Depositos += dep;
            pf.PImprimeColuna(QString(), QStringLiteral("VALOR DEPÓSITO BANCÁRIO -> "), 116, false);
            pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", dep), 126, true);
        }
    }
    somas.Total += totalVenda;
    somas.Cheque += valor("VLRCHEQUE");
    somas.Pre += valor("VLRCHPREDATADO");
    somas.Convenio += valor("VLRCONVENIO");
    somas.Receber += valor("VLRRECEBER");
    somas.Acrescimo += valor("VLRACRESCIMO");
    somas.Col1 += col1;
    somas.Col2 += col2;
    somas.Troca += valor("DESCONTOTROCA");
    somas.Recebidos += valorRecebidos;
    TotalDinheiroPdv += valor("VLRDINHEIRO");
    ++somas.Quantidade;
    return true;
}

// Lists the numbers missing after the last sale up to the next order after the period, using the
// same 48-number cap as PListaVendas. A codSeguinte of -1 means there is no next order and nothing
// is listed. The company comes from the login and the type is fixed at "55".
bool TRelatorioPdvToDia::PAusentesAposVendas(TPrintFast& pf, qint64 codSeguinte, qint64 anterior)
{
    if (!m_f.ChecaAusentes || codSeguinte == -1)
        return true;
    const qint64 numero = codSeguinte;
    if (numero - anterior >= 50)
        anterior = numero - 49;
    // Here only -1 stops the check. With anterior 90 and codSeguinte 95, the numbers 91 to 94 are
    // printed.
    if (anterior != -1 && numero - anterior >= 2 && numero - anterior <= 49)
        for (qint64 n = anterior + 1; n < numero; ++n) {
            if (FInterrompe(pf))
                return false;
            PLinhaAusente(pf, n, LoginContext().CodEmpresa, QStringLiteral("55"), false);
        }
    return true;
}

// Prints the column totals under the same columns as the sale lines. Money and change come from
// the PDV member totals, not from somas.
void TRelatorioPdvToDia::PSomasVendas(TPrintFast& pf, const TSomasVendas& somas)
{
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAIS --->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Total), 21, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Cheque), 32, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Pre), 43, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Convenio), 54, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", TotalDinheiroPdv), 65, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Receber), 76, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", TotalTrocoPdv), 87, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("#,##0.00", somas.Acrescimo), 96, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somas.Col1), 105, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somas.Col2), 116, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somas.Troca), 126, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    if (m_f.ImpBancos) {
        pf.PImprimeColuna(QString(), QStringLiteral("TOTAL DEPÓSITOS BANCÁRIOS->"), 0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", somas.Depositos), 32, true);
    }
    pf.PImprimeColuna(QString(), QString(), 0, true);
}

// Prints the summary. TOTAIS excludes freight and FRETE shows it apart. The deductions are then
// subtracted into TOTAL GERAL. Returns false only when the returns list is interrupted.
bool TRelatorioPdvToDia::PResumoVendas(TPrintFast& pf, TConsultasPdvToDia& consultas, const TSomasVendas& somas,
                               bool naoInsereFrete)
{
    const QString prontaEntrega = consultas.FOperProntaEntrega();
    // Pronta entrega totals are read only when such an operation is set up. Otherwise they stay 0
    // and leave every later figure unchanged.
    TotalProntaEntrega = prontaEntrega.isEmpty() ? 0 : FTotalProntaEntrega(prontaEntrega);
    // Returns of point-of-sale sales.
    TotalDevolucoes = 0;
    if (m_f.ImpDevVenda) {
        bool interrompido = false;
        TotalDevolucoes = PListaDevolucoes(pf, QStringLiteral("55"), QStringLiteral("DEVOLUCOES PDV"), interrompido);
        if (interrompido)
            return false;
    }
    auto resumo = [&pf](const char* rotulo, double v) {
        pf.PImprimeColuna(QString(), QString::fromLatin1(rotulo) + FmtPdvToDiaVendas("###,###,##0.00", v), 0, true);
    };
    // When freight is inside the sale totals, it is taken out here. Sales of 1000 with 50 of
    // freight print TOTAIS 950 and FRETE 50.
    resumo("TOTAIS.................................: ", naoInsereFrete ? somas.Total : somas.Total - TotalFretePdv);
    resumo("FRETE..................................: ", TotalFretePdv);
    resumo("TROCA..................................: ", -somas.Troca);
    if (m_f.ImpDevVenda)
        resumo("DEVOLUCAO..............................: ", -TotalDevolucoes);
    if (!prontaEntrega.isEmpty())
        resumo("TOTAL PRONTA ENTREGA...................: ", -TotalProntaEntrega);
    pf.PImprimeColuna(QString(), QStringLiteral("                                         --------------"), 0, true);
    // The grand total keeps freight and subtracts pronta entrega, trade-ins and returns. Sales of
    // 1000 with 30 of trade-ins and no other deductions give 970.
    resumo("TOTAL GERAL............................: ", somas.Total - TotalProntaEntrega - somas.Troca - TotalDevolucoes);
    pf.PImprimeColuna(QString(),
                      QStringLiteral("QUANTIDADE DE PEDIDOS .................: ") +
                          FmtPdvToDiaVendas("###,###,###,##0", somas.Quantidade),
                      0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("(DINHEIRO - TROCO)-->"), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("###,##0.00", TotalDinheiroPdv - TotalTrocoPdv), 21, false);
    pf.PImprimeColuna(QString(), QStringLiteral("(Títulos a Receber gerados no período)-->"), 36, false);
    // Titles receivable that were created in the period: receivables minus what was received on
    // them and minus pronta entrega.
    pf.PImprimeColuna(QString(), FmtPdvToDiaVendas("##,##0.00", somas.Receber - somas.Recebidos - TotalProntaEntrega), 76,
                      true);
    return true;
}

// Prints the sections that follow the summary. Only the cheques section can stop the report. The
// others are printed whenever their option is on.
bool TRelatorioPdvToDia::PSecoesAposVendas(TPrintFast& pf, const TSomasVendas& somas)
{
    // The progress display is marked busy only around the three sections that are always printed.
    m_andamento.Ocupado(true);
    PImprimeVendasECF(pf);
    PImprimeConvenios(pf);
    PImprimePrazos(pf);
    m_andamento.Ocupado(false);
    // The cheque totals of the sale list are stored in members before the optional sections run.
    m_chequesVista = somas.Cheque;
    m_chequesPrazo = somas.Pre;
    if (m_f.Liquidados)
        PImprimeLiquidacoes(pf);
    if (m_f.Cheques && !PImprimeCheques(pf))
        return false;
    if (m_f.CaixaDia)
        PImprimeFechamentoCaixa(pf);
    if (m_f.AutorizaDesc)
        PImprimeAutorizacoes(pf);
    if (m_f.ImpTotalPorUsuario)
        PImprimeTotalUsuarios(pf);
    return true;
}
