/*
 * Builds the text of the customer selection's grid and the outputs made from it. AbreSelecao opens
 * the selection query, adding the last-sale column only when a configured column needs it. Carrega
 * walks that query, fills each configured column from CLIENTE, from a linked table read once up
 * front, or from ULTIMAVENDA, and sums the totalled columns. FGravaPlanilha writes rows supplied
 * by a callback into an xlsx file through libxlsxwriter. FListagemTabulada lays the same rows out
 * as fixed-offset text. FClientesEtiquetas picks customers by birthday. Birthday bounds are
 * compared as month * 100 + day.
 */
#include "registers/customers/GradeSelecaoClientes.h"

#include "core/FuncoesNumero.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ConsultasFiltroCl.h"
#include "registers/customers/SqlSelecaoClientes.h"
#include "registers/customers/UltimaVendaClientes.h"

#include <QDate>
#include <algorithm>
#include <QFile>
#include <QHash>
#include <QVariantMap>

#include <xlsxwriter.h>

namespace {

// A date of 15 March gives md 315. With ini 301 and fim 331 it is inside. With a range over the
// turn of the year, such as ini 1215 and fim 115, 1220 and 110 are inside but 620 is not. An
// invalid birth date is never inside.
bool NoAniversarioSelecao(const QDate& nascimento, int ini, int fim)
{
    if (!nascimento.isValid())
        return false;
    const int md = nascimento.month() * 100 + nascimento.day();
    return ini <= fim ? (md >= ini && md <= fim) : (md >= ini || md <= fim);
}

} // namespace

TGradeSelecaoClientes::TGradeSelecaoClientes(TConexao* conexao, QVector<TColunaSelecaoCl> colunas)
    : m_conexao(conexao), m_colunas(std::move(colunas))
{
}

// The criteria are taken by value, so setting UltimaVenda and the sale operations here does not
// touch the caller's copy. The query comes back already open and owned by the caller.
std::unique_ptr<TQuery> TGradeSelecaoClientes::AbreSelecao(TConexao* conexao, TCriteriosSelecao criterios,
                                                           const QVector<TColunaSelecaoCl>& colunas)
{
    if (FMostraUltimaVenda(colunas)) {
        criterios.UltimaVenda = true;
        criterios.OperacoesVenda = FOperacoesMapaVenda(conexao);
    }
    const TSqlSelecao s = TSqlSelecaoClientes::Monta(criterios);
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->SQL().SetText(s.Sql);
    for (const auto& p : s.Parametros)
        q->ParamByName(p.first).SetValue(p.second);
    q->Open();
    return q;
}

bool TGradeSelecaoClientes::FMostraUltimaVenda(const QVector<TColunaSelecaoCl>& colunas)
{
    // The comparison is exact and case-sensitive, so table and field must already be uppercase, as
    // ColunasConfiguradas supplies them.
    return std::any_of(colunas.begin(), colunas.end(), [](const TColunaSelecaoCl& d) {
        return d.tabela == QLatin1String("CLIENTE") && d.campo == QLatin1String("DT_ULTVENDA");
    });
}

QStringList TGradeSelecaoClientes::Titulos() const
{
    QStringList titulos;
    for (const TColunaSelecaoCl& d : m_colunas)
        titulos << d.titulo;
    return titulos;
}

QString TGradeSelecaoClientes::TextoTotal(double total)
{
    // QString::number does not group thousands, so 1234.5 becomes "1234,50" and -0.004 becomes
    // "-0,00".
    return QString::number(total, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

TGradeSelecaoClientes::TResultado TGradeSelecaoClientes::Carrega(TQuery& selecao, int ini, int fim,
                                                                 const std::function<void(int)>& avanca,
                                                                 const std::function<bool()>& para) const
{
    // Each other table once, by key.
    const TConsultasFiltroCl consultas(m_conexao);
    // Each linked table is read once before the walk and kept as table, then key, then field.
    // CLIENTE, repeated tables and tables TabelaLigada rejects are skipped.
    QHash<QString, QHash<QString, QVariantMap>> lookups;
    for (const TColunaSelecaoCl& d : m_colunas) {
        if (d.tabela == QLatin1String("CLIENTE") || lookups.contains(d.tabela) || !TConsultasFiltroCl::TabelaLigada(d.tabela))
            continue;
        lookups.insert(d.tabela, consultas.LinhasTabelaLigada(d.tabela));
    }
    // The last invoiced sale, read with the selection.
    TField* ultimaVenda = selecao.FindField(QStringLiteral("ULTIMAVENDA"));

    // The birthday filter applies only when both bounds are positive; a missing bound loads every
    // row.
    const bool aniversario = ini > 0 && fim > 0;
    TResultado r;
    // The totals start at zero for every column, so untotalled columns stay 0.
    r.totais.fill(0.0, m_colunas.size());
    int posicao = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // The position counts every row read, including rows the birthday filter skips, so the
        // progress bar follows the query and not the rows taken.
        avanca(++posicao);
        if (aniversario) {
            if (!NoAniversarioSelecao(selecao.FieldByName(QStringLiteral("DT_NASCIMENTO")).AsDate(), ini, fim))
                continue;
            ++r.aniversarios;
        }
        QStringList linha;
        for (int c = 0; c < m_colunas.size(); ++c) {
            const TColunaSelecaoCl& d = m_colunas.at(c);
            QString valor;
            if (d.tabela == QLatin1String("CLIENTE")) {
                if (!d.campo.isEmpty()) {
                    // This column comes from the ULTIMAVENDA field, which is present only when
                    // AbreSelecao saw this column. If that field is absent or null, the cell is
                    // empty.
                    if (d.campo == QLatin1String("DT_ULTVENDA"))
                        valor = ultimaVenda && !ultimaVenda->IsNull()
                                    ? ultimaVenda->AsDate().toString(QStringLiteral("dd/MM/yyyy"))
                                    : QString();
                    else if (TField* f = selecao.FindField(d.campo))
                        valor = TConsultasFiltroCl::TextoValor(*f, d.tamanho);
                }
            } else if (TConsultasFiltroCl::TabelaLigada(d.tabela)) {
                // The key is the customer's own field that points at this table, trimmed. An empty
                // key, or a key with no row in the lookup, leaves the cell empty.
                TField* f = selecao.FindField(TConsultasFiltroCl::ChaveCliente(d.tabela));
                const QString k = f ? f->AsString().trimmed() : QString();
                if (!k.isEmpty())
                    valor = lookups.value(d.tabela).value(k).value(d.campo).toString();
            }
            // Every row adds to the total, and an empty text goes through FTextoParaValor like any
            // other value.
            if (d.totaliza)
                r.totais[c] += FTextoParaValor(valor);
            linha << valor;
        }
        r.linhas << linha;
        // Asked only after a row is taken, so a cancel during a long run of skipped rows waits for
        // the next taken row.
        if (para())
            break;
    }
    return r;
}

QString TGradeSelecaoClientes::FGravaPlanilha(const QString& arquivo, const QStringList& titulos, int linhas,
                                              const std::function<QString(int, int)>& texto, const QVector<bool>& ehData,
                                              const std::function<bool(int)>& aposLinha)
{
    QString erro;
    lxw_workbook_options opcoes{};
    // In constant-memory mode rows must be written in increasing order and cannot be revisited,
    // which is why every width is worked out first.
    opcoes.constant_memory = LXW_TRUE;
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &opcoes);
    // With no workbook there is no sheet, and an error is reported. A workbook that exists is
    // still closed below.
    lxw_worksheet* folha = livro ? workbook_add_worksheet(livro, nullptr) : nullptr;
    if (!folha) {
        erro = QStringLiteral("não foi possível criar a planilha");
    } else {
        lxw_format* titulo = workbook_add_format(livro);
        format_set_bold(titulo);
        format_set_border(titulo, LXW_BORDER_THIN);
        lxw_format* celula = workbook_add_format(livro);
        format_set_border(celula, LXW_BORDER_THIN);
        lxw_format* data = workbook_add_format(livro);
        format_set_border(data, LXW_BORDER_THIN);
        format_set_num_format(data, "dd/mm/yyyy");
        const int colunas = int(titulos.size());
        // Each width starts at 8 characters and grows to the title's length plus 2.
        QVector<int> largura(colunas, 8);
        for (int c = 0; c < colunas; ++c) {
            const QString& t = titulos.at(c);
            largura[c] = qMax(largura[c], int(t.size()) + 2);
            worksheet_write_string(folha, 0, lxw_col_t(c), t.toUtf8().constData(), titulo);
        }
        // Widths come from the data, so they are set before the rows (the
        // constant-memory mode writes rows as they come).
        for (int l = 0; l < linhas; ++l)
            for (int c = 0; c < colunas; ++c)
                largura[c] = qMax(largura[c], int(texto(l, c).size()) + 2);
        for (int c = 0; c < colunas; ++c)
            worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), qMin(largura[c], 80), nullptr);
        for (int l = 0; l < linhas; ++l) {
            for (int c = 0; c < colunas; ++c) {
                const QString t = texto(l, c);
                const lxw_row_t linha = lxw_row_t(l + 1);
                if (ehData.value(c)) {
                    // An empty date, or any text containing "1899", becomes a bordered blank cell.
                    // A text that does not parse as dd/MM/yyyy falls through and is written as a
                    // string.
                    if (t.contains(QLatin1String("1899")) || t.isEmpty()) {
                        worksheet_write_blank(folha, linha, lxw_col_t(c), celula);
                        continue;
                    }
                    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                    if (d.isValid()) {
                        // The date is written at midnight and shown with the dd/mm/yyyy format.
                        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                        worksheet_write_datetime(folha, linha, lxw_col_t(c), &dt, data);
                        continue;
                    }
                }
                worksheet_write_string(folha, linha, lxw_col_t(c), t.toUtf8().constData(), celula);
            }
            // Stopping here is not an error: the workbook is still closed and the rows written so
            // far are kept.
            if (aposLinha(l + 1))
                break;
        }
    }
    if (livro) {
        const lxw_error r = workbook_close(livro);
        // A close failure is reported only when no earlier error was recorded.
        if (r != LXW_NO_ERROR && erro.isEmpty())
            erro = QString::fromUtf8(lxw_strerror(r));
    }
    return erro;
}

QList<QPair<QString, QString>> TGradeSelecaoClientes::FClientesEtiquetas(TQuery& selecao, const QString& mesIni,
                                                                        const QString& mesFim,
                                                                        const std::function<void(int)>& passo)
{
    QList<QPair<QString, QString>> clientes;
    int posicao = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // `passo` is told every row read, whether or not the customer is taken.
        passo(++posicao);
        if (FNoAniversario(selecao.FieldByName(QStringLiteral("DT_NASCIMENTO")).AsDate(), mesIni, mesFim))
            clientes.append({selecao.FieldByName(QStringLiteral("CODCLIENTE")).AsString(),
                             selecao.FieldByName(QStringLiteral("NOME")).AsString()});
    }
    return clientes;
}

bool TGradeSelecaoClientes::FNoAniversario(const QDate& nascimento, const QString& mesIni, const QString& mesFim)
{
    const int ini = TSqlSelecaoClientes::FMesDia(mesIni), fim = TSqlSelecaoClientes::FMesDia(mesFim);
    // A bound that FMesDia turns into zero or less lets every customer through. With "01/03" and
    // "31/03", only birth dates from 301 to 331 pass.
    return ini <= 0 || fim <= 0 || NoAniversarioSelecao(nascimento, ini, fim);
}

TGradeSelecaoClientes::TListagemTabulada TGradeSelecaoClientes::FListagemTabulada(
    const QVector<TColunaSelecaoCl>& colunas, int linhas, const std::function<QString(int, int)>& texto,
    const QStringList& totais, int registros, const std::function<QString(const QString&, double)>& formata)
{
    TListagemTabulada r;
    QVector<int> inicio;
    for (const TColunaSelecaoCl& c : colunas) {
        inicio << int(r.Cabecalho.size());
        r.Cabecalho += c.titulo;
        // A column's width is stretched only when it exceeds the title by at least 4. Title "NOME"
        // with width 30 gets 29 blanks, so the next column starts 33 further on. Title "CIDADE"
        // with width 5 gets 2 blanks, so the next starts 8 further on.
        r.Cabecalho += QString(c.tamanho < c.titulo.size() + 4 ? 2 : c.tamanho - int(c.titulo.size()) + 3, QLatin1Char(' '));
    }
    const int n = int(colunas.size());
    auto linhaValores = [&](const std::function<QString(int)>& valor) {
        for (int c = 0; c < n; ++c) {
            QString v = valor(c);
            if (!colunas.at(c).mascara.trimmed().isEmpty() && !v.isEmpty())
                v = formata(colunas.at(c).mascara, FTextoParaValor(QString(v).remove(QLatin1Char('.'))));
            // Each value is placed at its column's heading offset; the last column ends the
            // printed line.
            r.Linhas.append({v, inicio.at(c), c == n - 1});
        }
    };
    for (int l = 0; l < linhas; ++l)
        linhaValores([&](int c) { return texto(l, c); });
    // The "Totalizacao" line and its totals appear only when at least one column is totalled.
    if (std::any_of(colunas.cbegin(), colunas.cend(), [](const TColunaSelecaoCl& c) { return c.totaliza; })) {
        r.Linhas.append({QStringLiteral("Totalizacao"), 0, true});
        linhaValores([&](int c) {
            const QString t = totais.value(c);
            if (colunas.at(c).totaliza)
                return t.isEmpty() ? QStringLiteral("0") : t;
            return t == QLatin1String("0") ? QString() : t;
        });
    }
    r.Linhas.append({QString(), 0, true});
    // The rule is exactly as wide as the heading.
    r.Linhas.append({QString(int(r.Cabecalho.size()), QLatin1Char('-')), 0, true});
    r.Linhas.append({QStringLiteral("Total de Registros ..: ") + QString::number(registros), 0, true});
    return r;
}
