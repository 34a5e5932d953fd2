// Day totals: the cheque lists, the discount authorisations and the orders
// per user.
#include "sales/printing/daytotals/RelatorioPdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/PrintFast.h"

#include <cmath>

namespace {

// Prints the cheque lists, the discount-authorisation list and the order count per user of the
// day-totals report. PImprimeCheques lists the third-party cheques of the period twice, first all
// of them and then only those of the sales order types. It compares the second total with the
// cheque sums that the sales list left in m_chequesVista and m_chequesPrazo, so it must run after
// that list. The other two sections build their parameters as order types, company, start and end,
// followed by the salesperson and user values.
QString FmtPdvToDiaCheques(const char* mascara, double v) { return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v); }

// Formats the date part as day/month/year; the cheque list compares these strings to spot
// post-dated cheques.
QString DataPdvToDiaCheques(TQueryBdeDbExpress& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

bool TRelatorioPdvToDia::PListaCheques(TPrintFast& pf, const QString& titulo, bool soDoPdv, double& total)
{
    PNovaSecao(pf);
    pf.HeaderData.Title1 = titulo;
    pf.HeaderData.Title2 = QStringLiteral("Período: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim;
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.ColHeader1 = QStringLiteral("Emissao     Entrada     Banco                       Agen.  Conta            "
                                              "Cheque      Sacado                                 Valor,000");
    pf.PageWidth = 153;
    // An empty type list leaves the cheques unrestricted by order type.
    auto consulta = Consultas().ChequesTerceiros(LoginContext().CodEmpresa, Inicio(), Fim(),
                                                 soDoPdv ? TiposPedido() : QVariantList());
    TQueryBdeDbExpress& q = *consulta;
    double pre = 0;
    total = 0;
    for (; !q.Eof(); q.Next()) {
        if (FInterrompe(pf))
            return false;
        auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const double valor = q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        const QString emissao = DataPdvToDiaCheques(q, "DT_EMISSAO"), entrada = DataPdvToDiaCheques(q, "DT_ENTRADA");
        pf.PImprimeColuna(QString(), emissao, 0, false);
        pf.PImprimeColuna(QString(), entrada, 12, false);
        pf.PImprimeColuna(QString(), texto("CODBANCO"), 24, false);
        pf.PImprimeColuna(QString(), texto("NOMEBANCO").left(20), 30, false);
        pf.PImprimeColuna(QString(), texto("CODAGEN"), 52, false);
        pf.PImprimeColuna(QString(), texto("CONTA"), 59, false);
        pf.PImprimeColuna(QString(), texto("NUMCHEQUE"), 76, false);
        pf.PImprimeColuna(QString(), texto("SACADO").left(30), 88, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("#,###,##0.00", valor), 120, true);
        total += valor;
        if (entrada != emissao)
            pre += valor;
    }
    auto linha = [&pf](const QString& rotulo, double v) {
        pf.PImprimeColuna(QString(), rotulo, 0, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("#,###,##0.00", v), 120, true);
    };
    linha(QStringLiteral("TOTAL CH. A VISTA -->"), total - pre);
    linha(QStringLiteral("TOTAL CH. PRE -->"), pre);
    linha(QStringLiteral("TOTAL GERAL -->"), total);
    return true;
}

// Prints both lists in turn; false means the user stopped the report in one of them.
bool TRelatorioPdvToDia::PImprimeCheques(TPrintFast& pf)
{
    double geral = 0, doPdv = 0;
    if (!PListaCheques(pf, QStringLiteral("CHEQUES (GERAL)"), false, geral))
        return false;
    if (!PListaCheques(pf,
                       m_f.VendasECF ? QStringLiteral("CHEQUES (PDV/ECF)") : QStringLiteral("CHEQUES (SOMENTE PDV)"),
                       true, doPdv))
        return false;
    // The sale headers and the cheques of the sales should agree.
    if (m_f.CodVendedor.trimmed().isEmpty() && m_f.Usuario.trimmed().isEmpty() &&
        std::abs(doPdv - (m_chequesVista + m_chequesPrazo)) > 0.02 + 1e-9) {
        // The check runs only without salesperson and user filters and allows 0.02 of difference,
        // plus a tiny margin for floating rounding. Cheques of 500.00 against header sums of
        // 499.97 differ by 0.03 and print this boxed warning across the page width.
        pf.PImprimeColuna(QString(), QString(), 0, true);
        pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('*')), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("****"), 0, false);
        pf.PImprimeColuna(QString(),
                          QStringLiteral("ATENCAO: O total dos cheques de PDV emitidos no dia não confere com o total dos "
                                         "cheques nos cabeçalhos dos PDVs."),
                          6, false);
        pf.PImprimeColuna(QString(), QStringLiteral("****"), pf.PageWidth - 4, true);
        pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('*')), 0, true);
        pf.PImprimeColuna(QString(), QString(), 0, true);
    }
    return true;
}

// Prints on a new page with its own title lines and without the page header.
void TRelatorioPdvToDia::PImprimeAutorizacoes(TPrintFast& pf)
{
    pf.PageHeader = false;
    pf.PNovaPagina();
    QVariantList p = TiposPedido();
    p << LoginContext().CodEmpresa << Inicio() << Fim();
    // The quote releases belong to the closing subsystem; without their table
    // no sale shows a releasing user.
    const QString condicoes = PFiltroVendedorUsuario(p) + QStringLiteral(" order by 9");
    auto consulta = Consultas().DescontosAutorizados(m_f.FiltraDtFatur, condicoes, p);
    TQueryBdeDbExpress& q = *consulta;
    pf.PImprimeColuna(QString(), QStringLiteral("Relacao de Pedidos c/ Descontos Autorizacao"), 63, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Período: ") + m_f.DataIni + QStringLiteral(" a ") + m_f.DataFim, 0,
                      true);
    pf.PImprimeColuna(QString(), LoginContext().NomeFilial, 0, true);
    pf.PImprimeColuna(QString(), LoginContext().NomeSistema, 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(),
                      QStringLiteral("EMP  COD. PEDIDO  VALOR LIQUIDO  VALOR DESC  DESC TROCA  TOTAL BRUTO  USUARIO"), 0, true);
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    double liquido = 0, desconto = 0, bruto = 0;
    for (; !q.Eof(); q.Next()) {
        auto valor = [&q](const char* c) {
            TField& f = q.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? 0.0 : f.AsFloat();
        };
        // Null values count as 0.
        const double total = valor("TOTALPEDIDO"), troca = valor("DESCONTOTROCA"), vlrDesconto = valor("VLRDESCONTO");
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(), 0, false);
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed(), 5, false);
        // Net is total less the exchange discount, and gross adds the discount back: total 100.00,
        // exchange 10.00 and discount 5.00 give 90.00 net and 95.00 gross.
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", total - troca), 21, false);
        // When there is an exchange discount this column shows DESCONTOVLR, otherwise VLRDESCONTO;
        // the totals always sum VLRDESCONTO.
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", troca > 0 ? valor("DESCONTOVLR") : vlrDesconto), 33, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", troca), 45, false);
        pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", vlrDesconto + total - troca), 58, false);
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(), 80, true);
        liquido += total - troca;
        desconto += vlrDesconto;
        bruto += vlrDesconto + total - troca;
    }
    pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Total: "), 0, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", liquido), 21, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", desconto), 40, false);
    pf.PImprimeColuna(QString(), FmtPdvToDiaCheques("###,##0.00", bruto), 58, true);
}

// Prints one row per user with its order count, using the same date basis and filters as the sales
// list.
void TRelatorioPdvToDia::PImprimeTotalUsuarios(TPrintFast& pf)
{
    QVariantList p = TiposPedido();
    p << LoginContext().CodEmpresa << Inicio() << Fim();
    const QString condicoes = FiltroData() + PFiltroVendedorUsuario(p) + QStringLiteral(" group by P.USUARIO order by P.USUARIO");
    auto consulta = Consultas().PedidosPorUsuario(condicoes, p);
    TQueryBdeDbExpress& q = *consulta;
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("** TOTAIS POR USUARIO **"), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Usuario"), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("Pedidos"), 18, true);
    pf.PImprimeColuna(QString(), QStringLiteral("-------------------------"), 0, true);
    for (; !q.Eof(); q.Next()) {
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(), 0, false);
        pf.PImprimeColuna(QString(), QString::number(q.FieldByName(QStringLiteral("PEDIDOS")).AsInteger()), 18, true);
    }
}
