/*
 * Writes the analytic cash-flow report into an xlsx workbook through libxlsxwriter. The
 * constructor creates the workbook, one worksheet, and the fonts and number formats. Cabecalho
 * writes the heading rows; then the report's writer calls Abertura, Detalhe, Subtotal, TotalDia
 * and TotalGeral, while FimLinha, FimGrupo and FimDia advance m_linha, the shared row cursor. Rows
 * are counted from 1 in this class and turned into the library's zero-based rows when written.
 * Fecha, also run by the destructor, saves the file once and returns the library's error text.
 */
#include "reports/management/cashflow/PlanilhaFluxo.h"

#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

namespace {

// Each call adds a new format to the workbook, so every style built here is a separate format
// object owned by the workbook.
lxw_format* FontePlanilhaFluxo(lxw_workbook* livro, int tamanho, bool negrito, bool italico)
{
    lxw_format* f = workbook_add_format(livro);
    format_set_font_name(f, "Arial");
    format_set_font_color(f, LXW_COLOR_BLACK);
    format_set_font_size(f, tamanho);
    if (negrito)
        format_set_bold(f);
    if (italico)
        format_set_italic(f);
    return f;
}

// Columns A to J.
enum { A, B, C, D, E, F, G, H, I, J };

} // namespace

TPlanilhaFluxo::TPlanilhaFluxo(const TFiltroFluxoAnalitico& filtro, const QString& arquivo) : m_filtro(filtro)
{
    // encodeName gives the path in the local file-system encoding that the C library expects.
    const QByteArray nome = QFile::encodeName(arquivo);
    m_livro = workbook_new(nome.constData());
    // When the workbook cannot be created, m_folha stays null, Aberta() reports false and Fecha
    // does nothing.
    if (!m_livro)
        return;
    m_folha = workbook_add_worksheet(m_livro, nullptr);
    m_normal = FontePlanilhaFluxo(m_livro, 8, false, false);
    m_titulo = FontePlanilhaFluxo(m_livro, 10, true, false);
    format_set_align(m_titulo, LXW_ALIGN_CENTER);
    m_totais = FontePlanilhaFluxo(m_livro, 10, true, true);
    m_valor = FontePlanilhaFluxo(m_livro, 8, false, false);
    format_set_num_format(m_valor, "#,##0.00");
    format_set_align(m_valor, LXW_ALIGN_RIGHT);
    m_valorTotais = FontePlanilhaFluxo(m_livro, 10, true, true);
    format_set_num_format(m_valorTotais, "#,##0.00");
    format_set_align(m_valorTotais, LXW_ALIGN_RIGHT);
    m_data = FontePlanilhaFluxo(m_livro, 8, false, false);
    format_set_num_format(m_data, "dd/mm/yyyy");
    format_set_align(m_data, LXW_ALIGN_LEFT);
    m_dataHora = FontePlanilhaFluxo(m_livro, 8, false, false);
    format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");
    format_set_align(m_dataHora, LXW_ALIGN_LEFT);
}

TPlanilhaFluxo::~TPlanilhaFluxo() { Fecha(); }

QString TPlanilhaFluxo::Fecha()
{
    // Closing is what writes the file. m_livro is nulled so the destructor's later call returns an
    // empty text.
    if (!m_livro)
        return QString();
    const lxw_error r = workbook_close(m_livro);
    m_livro = nullptr;
    m_folha = nullptr;
    return r == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(r));
}

void TPlanilhaFluxo::Texto(int linha, int coluna, const QString& texto, lxw_format* formato)
{
    // With linha - 1, row 8 here becomes library row 7, which the spreadsheet shows as row 8.
    worksheet_write_string(m_folha, lxw_row_t(linha - 1), lxw_col_t(coluna), texto.toUtf8().constData(), formato);
}

void TPlanilhaFluxo::Valor(int linha, int coluna, double valor, lxw_format* formato)
{
    worksheet_write_number(m_folha, lxw_row_t(linha - 1), lxw_col_t(coluna), valor, formato);
}

void TPlanilhaFluxo::Cabecalho(const QString& filial, const QString& sistema)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // The time is split into the lxw_datetime fields, with the seconds given as a double.
    lxw_datetime dt{agora.date().year(), agora.date().month(), agora.date().day(), agora.time().hour(),
                    agora.time().minute(), double(agora.time().second())};
    worksheet_write_datetime(m_folha, 0, A, &dt, m_dataHora);
    Texto(1, E, QStringLiteral("FLUXO DE CAIXA ANALITICO"), m_titulo);
    Texto(2, A, filial, m_normal);
    Texto(3, A, sistema, m_normal);
    Texto(5, G, QStringLiteral("Ct.a receber"), m_normal);
    Texto(5, H, QStringLiteral("Ct.a pagar"), m_normal);
    const char* titulos[] = {"Data", "Descricão", "Histórico", "Empresa", "Tipo Doct", "Dcoumento", "/Ch.Recebido",
                             "/Ch.Emitido", "Saldo", "Saldo Acum."};
    // The column indexes double as indexes into titulos, so A gets "Data" and J gets "Saldo
    // Acum.".
    for (int c = A; c <= J; ++c)
        Texto(6, c, QString::fromUtf8(titulos[c]), m_normal);
    // Row 7 stays blank between the column titles and the opening rows.
    m_linha = 8;
}

void TPlanilhaFluxo::Abertura(const QList<TCarregaFluxoAnalitico::TLinhaAbertura>& linhas)
{
    for (const auto& a : linhas) {
        // TextoPlanilha, when set, replaces the printed text. The receivable and payable cells
        // stay empty for rows that lack them.
        Texto(m_linha, A, a.TextoPlanilha.isEmpty() ? a.Texto : a.TextoPlanilha, m_normal);
        if (a.TemReceber)
            Valor(m_linha, G, a.Receber, m_valor);
        if (a.TemPagar)
            Valor(m_linha, H, a.Pagar, m_valor);
        Valor(m_linha, I, a.Saldo, m_valor);
        Valor(m_linha, J, a.Acumulado, m_valor);
        ++m_linha;
    }
    // The accumulated line repeats the last opening row's Acumulado; opening rows ending at
    // 1,500.00 put 1,500.00 in J. One blank row follows in every case.
    if (m_filtro.SaldoCaixa && !linhas.isEmpty()) {
        Texto(m_linha, A, QStringLiteral("SALDO ACUMULADO ") + QString(115, QLatin1Char('-')), m_normal);
        Valor(m_linha, J, linhas.last().Acumulado, m_valor);
        ++m_linha;
    }
    ++m_linha;
}

// Leaves m_linha where it is; the writer's FimLinha advances it. The amount goes under receivable
// (G) when receber is true, otherwise under payable (H).
void TPlanilhaFluxo::Detalhe(const QDate& data, const QString& nome, const QString& historico,
                             const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto, bool receber,
                             double valor, double saldo)
{
    lxw_datetime dt{data.year(), data.month(), data.day(), 0, 0, 0};
    worksheet_write_datetime(m_folha, lxw_row_t(m_linha - 1), A, &dt, m_data);
    Texto(m_linha, B, nome, m_normal);
    Texto(m_linha, C, historico, m_normal);
    Texto(m_linha, D, codEmpresa, m_normal);
    Texto(m_linha, E, tipoDocto, m_normal);
    Texto(m_linha, F, codDocto, m_normal);
    Valor(m_linha, receber ? G : H, valor, m_valor);
    Valor(m_linha, J, saldo, m_valor);
}

void TPlanilhaFluxo::Subtotal(const QString& dia, int tipo, double receber, double pagar, double saldo)
{
    Texto(m_linha, A,
          (tipo == 0 ? QStringLiteral("SUBTOTAL DOCUMENTOS DIA ") : QStringLiteral("SUBTOTAL CHEQUES DIA ")) + dia +
              QLatin1Char(' ') + QString(42, QLatin1Char('-')),
          m_normal);
    // SemReceber hides column G only when receivables are not listed and pre-received ones are not
    // included either.
    if (!SemReceber())
        Valor(m_linha, G, receber, m_valor);
    Valor(m_linha, H, pagar, m_valor);
    if (!m_filtro.NaoListarReceber)
        Valor(m_linha, I, receber - pagar, m_valor);
    Valor(m_linha, J, saldo, m_valor);
    ++m_linha;
}

// Unlike Subtotal, this does not advance the row; FimDia adds the two rows that follow.
void TPlanilhaFluxo::TotalDia(const QString& dia, double receber, double pagar, double saldo)
{
    Texto(m_linha, A, QStringLiteral("TOTAL DIA ") + dia + QLatin1Char(' ') + QString(66, QLatin1Char('-')), m_normal);
    if (!SemReceber())
        Valor(m_linha, G, receber, m_valor);
    Valor(m_linha, H, pagar, m_valor);
    if (!m_filtro.NaoListarReceber)
        Valor(m_linha, I, receber - pagar, m_valor);
    Valor(m_linha, J, saldo, m_valor);
}

void TPlanilhaFluxo::TotalGeral(double receber, double pagar)
{
    Texto(m_linha, A, QStringLiteral("TOTAL RELATÓRIO ") + QString(88, QLatin1Char('-')), m_totais);
    if (!SemReceber())
        Valor(m_linha, G, receber, m_valorTotais);
    Valor(m_linha, H, pagar, m_valorTotais);
    Valor(m_linha, I, receber - pagar, m_valorTotais);
    // The closing note goes two rows below the totals, written with nullptr as its format.
    m_linha += 2;
    Texto(m_linha, A,
          QStringLiteral("*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM NESTE RELATORIO"),
          nullptr);
}

void TPlanilhaFluxo::Interrompido()
{
    // Written on the current row. The caller still has to close the file with Fecha.
    Texto(m_linha, A, QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"), m_normal);
}
