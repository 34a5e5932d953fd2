/*
 * Prints the cheque movement report as fixed-column text. TLinhasMvCheque turns the opening, each
 * cheque and the closing into lines, and adds each cheque's value to credit or debit as it goes,
 * so Fechamento is only complete after Cheque has run for every cheque. TRelatorioMvCheque sets
 * the titles and column header and reads the previous balance and the cheques. It optionally marks
 * pre-settled cheques, writes each line through the report output and advances the progress,
 * stopping when the user interrupts.
 */
#include "reports/management/cashflow/RelatorioMvCheque.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {

TConexao* ConexaoRelMvCheque() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
// Formats amounts with thousands separators and two decimals.
QString VFRelMvCheque(double v) { return FFormataValorMascara(QStringLiteral("#,###,##0.00"), v); }
// An invalid date prints as an empty column.
QString DFRelMvCheque(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

} // namespace

// ---------------------------------------------------------------- lines

TLinhasMvCheque::TLinhasMvCheque(bool historicoCompleto, double saldoAnterior, const QString& dataRelatorio)
    : m_completo(historicoCompleto), m_saldoAnterior(saldoAnterior), m_data(dataRelatorio)
{
}

QStringList TLinhasMvCheque::Abertura() const
{
    return {TLinhaTexto().Em(0, QStringLiteral("Data do relatório...:")).Em(22, m_data).Texto(),
            TLinhaTexto().Em(0, QStringLiteral("Saldo anterior......:")).Em(22, VFRelMvCheque(m_saldoAnterior)).Texto(), QString()};
}

QStringList TLinhasMvCheque::Cheque(const TChequeMovimento& c)
{
    // A cheque is posted only when Lancado is exactly "S". Its value then goes to the debit column
    // at 72 and the debit total; otherwise it goes to the credit column at 56 and the credit
    // total.
    const bool lancado = c.Lancado == QLatin1String("S");
    TLinhaTexto l;
    l.Em(0, c.CodEmpresa)
        .Em(5, lancado ? QStringLiteral("S") : QStringLiteral("N"))
        .Em(9, c.NumCheque)
        .Em(20, c.CodBanco)
        .Em(27, DFRelMvCheque(c.Emissao))
        .Em(37, DFRelMvCheque(c.Entrada))
        .Em(47, DFRelMvCheque(c.Baixa))
        .Em(lancado ? 72 : 56, VFRelMvCheque(c.Valor))
        .Em(86, c.Sacado.left(25));
    // With the complete history, the history leaves the main line and gets a second line of its
    // own at column 86. Otherwise it is cut to 44 characters at column 113.
    if (!m_completo)
        l.Em(113, c.Historico.left(44));
    if (!c.Marca.isEmpty())
        l.Em(158, c.Marca);
    if (lancado)
        m_debito += c.Valor;
    else
        m_credito += c.Valor;
    QStringList r{l.Texto()};
    if (m_completo)
        r << TLinhaTexto().Em(86, QStringLiteral("Histórico: ") + c.Historico).Texto();
    return r;
}

QStringList TLinhasMvCheque::Fechamento() const
{
    // The current balance is the previous one plus credits minus debits: a previous 1,000.00 with
    // 300.00 credit and 200.00 debit gives 1,100.00.
    return {TLinhaTexto().Em(58, QString(30, QLatin1Char('-'))).Texto(),
            TLinhaTexto().Em(60, VFRelMvCheque(m_credito)).Em(76, VFRelMvCheque(m_debito)).Texto(), QString(),
            TLinhaTexto()
                .Em(0, QStringLiteral("Saldo atual.........:"))
                .Em(22, VFRelMvCheque(m_saldoAnterior + m_credito - m_debito))
                .Texto()};
}

// ---------------------------------------------------------------- report

TRelatorioMvCheque::TRelatorioMvCheque(TConstrucaoRelatorio& relatorio, const TOpcoesMvCheque& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

bool TRelatorioMvCheque::PImprime()
{
    m_r.Title2 = QStringLiteral("Período de ") + m_o.EmissaoIniTexto + QStringLiteral(" até ") + m_o.EmissaoFimTexto;
    m_r.Right2 = LoginContext().NomeSistema;
    // Each entry is a title and its starting column, matching the positions Cheque writes at.
    m_r.ColHeader1 = QStringLiteral("Emp,000;Lanc,004;Cheque,009;Banco,020;Emissão,027;Entrada,037;Baixa,047;Crédito,061;"
                                "Débito,078;Sacado,086");
    if (!m_o.HistoricoCompleto)
        m_r.ColHeader1 += QStringLiteral(";Histórico,113");
    const bool marcar = m_o.MarcarPreLiquidados;
    if (marcar)
        m_r.ColHeader1 += QStringLiteral(";Pre-Liq,153");
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const TFiltroCheques& filtro = m_o.Filtro;
    // The previous balance uses only the branch range and the start issue date from the filter.
    const double saldoAnterior =
        ConsultasFluxo::FSaldoAnteriorCheques(filtro.EmpresaIni, filtro.EmpresaFim, filtro.EmissaoIni);
    auto q = ConsultasFluxo::FAbreCheques(ConexaoRelMvCheque(), filtro);
    // With no cheques this returns false after the output has started but before any line is
    // written.
    if (q->IsEmpty())
        return false;
    TLinhasMvCheque linhas(m_o.HistoricoCompleto, saldoAnterior, m_o.EmissaoIniTexto);
    const auto escreve = [&s](const QStringList& l) {
        for (const QString& t : l)
            s.Coluna(t, 0, true);
    };
    escreve(linhas.Abertura());
    // qMax keeps the progress maximum at one or more.
    m_r.DefineProgresso(qMax(q->DataSet()->RecordCount(), 1));
    int passo = 0;
    m_r.AvancaProgresso(passo);
    for (; !q->Eof(); q->Next()) {
        TChequeMovimento c;
        c.CodEmpresa = q->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        c.Lancado = q->FieldByName(QStringLiteral("LANCADO")).AsString();
        c.NumCheque = q->FieldByName(QStringLiteral("NUMCHEQUE")).AsString();
        c.CodBanco = q->FieldByName(QStringLiteral("CODBANCO")).AsString();
        c.Emissao = q->FieldByName(QStringLiteral("DT_EMISSAO")).AsDate();
        c.Entrada = q->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
        c.Baixa = q->FieldByName(QStringLiteral("DT_BAIXA")).AsDate();
        c.Valor = q->FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        c.Sacado = q->FieldByName(QStringLiteral("SACADO")).AsString();
        c.Historico = q->FieldByName(QStringLiteral("HISTORICO")).AsString();
        // The pre-settled lookup takes the bank, agency, account, number, issue and entry dates,
        // value and drawer. A match puts "*" at column 158.
        if (marcar && ConsultasFluxo::FChequePreLiquidado(
                          ConexaoRelMvCheque(),
                          {c.CodBanco, q->FieldByName(QStringLiteral("CODAGEN")).AsString(),
                           q->FieldByName(QStringLiteral("CONTA")).AsString(), c.NumCheque, FDataParam(c.Emissao),
                           FDataParam(c.Entrada), c.Valor, c.Sacado}))
            c.Marca = QStringLiteral("*");
        escreve(linhas.Cheque(c));
        m_r.AvancaProgresso(++passo);
        m_r.ProcessaEventos();
        // An interrupt returns true straight away, without the closing lines and without
        // FinalizaSaida.
        if (m_r.Interrompeu())
            return true;
    }
    escreve(linhas.Fechamento());
    m_r.FinalizaSaida();
    return true;
}
