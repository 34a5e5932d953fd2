/*
 * Shared helpers of the day-totals report: the typed dates as QDate, the salesperson/user and date
 * conditions with their parameters, the ready-delivery total, the excluded-orders list, the
 * interruption check, the missing-number line and the print setup. Each query goes through a new
 * TConsultasPdvToDia on the report's connection. Parameter lists are built in the same order as
 * the conditions are appended to the SQL text.
 */
#include "sales/printing/daytotals/RelatorioPdvToDia.h"
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "core/db/Query.h"

namespace {

const QString SRelatorioPdvToDia = QStringLiteral("S");
const QString InterrompidoPdvToDia = QStringLiteral("********* RELATÓRIO INTERROMPIDO PELO USUÁRIO *********");

QString FmtRelatorioPdvToDia(const char* mascara, double v)
{
    return TPrintFast::FFormataNumero(QString::fromLatin1(mascara), v);
}

} // namespace

// The typed strings are converted again by FTextoParaData on every call.
QDate TFiltroPdvToDia::Inicio() const { return FTextoParaData(DataIni); }
QDate TFiltroPdvToDia::Fim() const { return FTextoParaData(DataFim); }

// FormasLiquidacao refers into m_f, which is declared before it and so is initialised first; the
// reference stays valid for the report's lifetime.
TRelatorioPdvToDia::TRelatorioPdvToDia(TConexao* conexao, const TFiltroPdvToDia& filtro, TAndamentoPdvToDia& andamento)
    : m_conexao(conexao), m_f(filtro), m_andamento(andamento), FormasLiquidacao(m_f.FormasLiquidacao)
{
}

TConsultasPdvToDia TRelatorioPdvToDia::Consultas() const { return TConsultasPdvToDia(m_conexao); }

bool TRelatorioPdvToDia::FImportaPedidoECF()
{
    return Consultas().FImportaPedidoECF(LoginContext().CodEmpresa);
}

// Each non-blank filter adds a condition and appends its value after those already in the list,
// keeping placeholders and values in the same order; blank filters add neither.
QString TRelatorioPdvToDia::PFiltroVendedorUsuario(QVariantList& parametrosPdvToDia) const
{
    QString sql;
    if (!m_f.CodVendedor.trimmed().isEmpty()) {
        sql += QStringLiteral("  And (P.CODVENDEDOR = :PCODVENDEDOR)");
        parametrosPdvToDia << m_f.CodVendedor;
    }
    if (!m_f.Usuario.trimmed().isEmpty()) {
        sql += QStringLiteral("  And (P.USUARIO = :PUSUARIO)");
        parametrosPdvToDia << m_f.Usuario;
    }
    return sql;
}

// The billing-date basis also drops orders with a CODPEDIDOVENDA set; both forms bind :PINI and
// then :PFIM.
QString TRelatorioPdvToDia::FiltroData() const
{
    return m_f.FiltraDtFatur
               ? QStringLiteral(" and P.DATAFATURA is not null and P.DATAFATURA between :PINI and :PFIM and "
                                "(P.CODPEDIDOVENDA is null or P.CODPEDIDOVENDA = '')")
               : QStringLiteral(" and E.DT_MOVIMENTO between :PINI and :PFIM");
}

double TRelatorioPdvToDia::FTotalProntaEntrega(const QString& codOper)
{
    // Company, operation, start and end come first, then the filter values, in the order of the
    // conditions built after them.
    QVariantList p{LoginContext().CodEmpresa, codOper, Inicio(), Fim()};
    const QString condicoes = FiltroData() + PFiltroVendedorUsuario(p);
    return Consultas().FTotalOperacao(condicoes, p);
}

QString TRelatorioPdvToDia::FPedidosExcluidos()
{
    return Consultas().FPedidosExcluidos(LoginContext().CodEmpresa, Inicio(), Fim());
}

// When the user has stopped the report, this prints the interruption line and closes the report;
// callers must then return without printing more.
bool TRelatorioPdvToDia::FInterrompe(TPrintFast& pf)
{
    if (!m_andamento.Interrompido())
        return false;
    pf.PImprimeColuna(QString(), InterrompidoPdvToDia, 0, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    return true;
}

void TRelatorioPdvToDia::PLinhaAusente(TPrintFast& pf, qint64 numero, const QString& codEmpresa,
                                       const QString& tipoPedido, bool dentroDoLaco)
{
    // Numbers are left-padded to eight digits to match stored codes, e.g. 123 becomes "00000123".
    const QString codigo = ZeroEsquerda(QString::number(numero), 8);
    auto q = Consultas().PedidoAusente(codEmpresa, tipoPedido, codigo);
    if (q->IsEmpty()) {
        pf.PImprimeColuna(QString(), codigo, 0, false);
        pf.PImprimeColuna(QString(), QStringLiteral("* * * * * AUSENTE * * * * *"), 42, true);
        return;
    }
    auto texto = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    // Orders linked to another order, orders of another salesperson, and (only inside the list)
    // orders of another user are skipped silently.
    if (!texto("CODPEDIDOVENDA").isEmpty())
        return;
    if (!m_f.CodVendedor.trimmed().isEmpty() && texto("CODVENDEDOR") != m_f.CodVendedor.trimmed())
        return;
    if (dentroDoLaco && !m_f.Usuario.trimmed().isEmpty() && texto("USUARIO") != m_f.Usuario.trimmed())
        return;
    pf.PImprimeColuna(QString(), texto("CODPEDIDO"), 0, false);
    pf.PImprimeColuna(QString(), q->FieldByName(QStringLiteral("NOME")).AsString().left(11), 9, false);
    pf.PImprimeColuna(QString(), FmtRelatorioPdvToDia("###,##0.00", q->FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat()),
                      21, false);
    // A billed order is marked out of order when its date falls outside the period; otherwise it
    // is marked as an unknown problem.
    if (texto("FATURADO") != SRelatorioPdvToDia) {
        pf.PImprimeColuna(QString(), QStringLiteral("* * * * * NAO FATURADO * * * * *"), 40, false);
    } else {
        const QDate data = q->FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date();
        if (data >= Inicio() && data <= Fim())
            pf.PImprimeColuna(QString(), QStringLiteral("* * * * * PROBLEMA DESCONHECIDO * * * * *"), 36, false);
        else
            pf.PImprimeColuna(QString(), QStringLiteral("* * * * * FORA DE ORDEM * * * * *"), 40, false);
    }
    pf.PImprimeColuna(QString(), texto("CODVENDEDOR") + QLatin1Char(' ') + texto("NOMEVENDEDOR").left(8), 136, false);
    pf.PImprimeColuna(QString(), texto("CODORC"), 150, true);
}

bool TRelatorioPdvToDia::FConfiguraImpressao(TPrintFast& pf, TConexao* conexao, bool visualiza)
{
    // Fixed defaults are set first; ConfiguraPrintFast then receives the report name, the prepared
    // query and the table, and its answer is returned.
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.Windows.PrintForWindows = false;
    pf.Preview = visualiza;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    return ConfiguraPrintFast(pf, QStringLiteral("FPDVToDia"), relatorP, rlPadrao);
}
