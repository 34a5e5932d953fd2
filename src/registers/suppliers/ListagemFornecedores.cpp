/*
 * Turns a stored listing layout into what the supplier listing reads and prints. The constructor
 * decides once which supplier columns the selection reads and which city or type columns come by a
 * join as BUSCAn. Le walks the opened selection, keeps every cell as text in one flat
 * row-after-row list and sums the columns marked "S". Impressa lays those cells out under a header
 * built from the titles. Le must run before Celula or Impressa, and it finds its fields by the
 * names that Lidas and Buscas give.
 */
#include "registers/suppliers/ListagemFornecedores.h"

#include "core/db/Campo.h"
#include "core/db/Query.h"

#include <QRegularExpression>

TListagemFornecedores::TListagemFornecedores(QList<TColunaListagemFornecedores> colunas) : m_colunas(std::move(colunas))
{
    // The code, the name and the keys that the city and type joins need are always read first, and
    // the layout's repeats of them are skipped below.
    m_lidas = {QStringLiteral("CODFORNEC"), QStringLiteral("NOME"), QStringLiteral("CODCIDADE"), QStringLiteral("CODTIPO")};
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    for (const TColunaListagemFornecedores& c : std::as_const(m_colunas)) {
        if (c.Tabela.compare(QLatin1String("FORNECE"), Qt::CaseInsensitive) != 0)
            continue;
        const QString campo = c.Campo.trimmed().toUpper();
        // A single supplier column whose name is not a plain upper-case identifier empties the
        // whole list and stops, which the header reads as "read all columns".
        if (!nomeColuna.match(campo).hasMatch()) {
            m_lidas.clear();
            break;
        }
        if (!m_lidas.contains(campo))
            m_lidas << campo;
    }
    // The supplier's own city and type come by a join; other tables give
    // nothing. The column name comes from the stored listing layout: only a
    // plain identifier is ever put into the statement.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Every column starts as a supplier column (0). The others become -1, or the 1-based place of
    // their TABELA.Campo in m_buscas. Example: CIDADES.NOME, TIPOFOR.DESCRICAO, then CIDADES.NOME
    // again give 1, 2, 1, and only two BUSCA columns.
    m_busca = QVector<int>(m_colunas.size(), 0);
    for (int d = 0; d < m_colunas.size(); ++d) {
        const QString tabela = m_colunas.at(d).Tabela.toUpper();
        if (tabela == QLatin1String("FORNECE"))
            continue;
        m_busca[d] = -1;
        // Tables other than CIDADES and TIPOFOR, or a column name that is not an identifier, stay
        // at -1 and print empty cells.
        if ((tabela != QLatin1String("CIDADES") && tabela != QLatin1String("TIPOFOR"))
            || !identificador.match(m_colunas.at(d).Campo).hasMatch())
            continue;
        const QString coluna = tabela + QLatin1Char('.') + m_colunas.at(d).Campo;
        if (!m_buscas.contains(coluna))
            m_buscas << coluna;
        m_busca[d] = int(m_buscas.indexOf(coluna)) + 1;
    }
}

void TListagemFornecedores::Le(TQuery& q)
{
    m_registros = 0;
    m_celulas.clear();
    // Totals restart on each read. Each column's field is looked up by name on the first row only
    // and reused on the later rows.
    m_totais = QVector<double>(m_colunas.size(), 0.0);
    QVector<TField*> campos(m_colunas.size(), nullptr);
    for (q.First(); !q.Eof(); q.Next()) {
        for (int d = 0; d < m_colunas.size(); ++d) {
            QVariant valor;
            // A column at -1 leaves the QVariant empty, so its cell is an empty text and it adds 0
            // to a total.
            if (m_busca[d] >= 0) {
                if (!campos[d])
                    campos[d] = m_busca[d] == 0 ? &q.FieldByName(m_colunas.at(d).Campo)
                                                : &q.FieldByName(QStringLiteral("BUSCA%1").arg(m_busca[d]));
                valor = campos[d]->Value();
            }
            m_celulas.append(valor.toString());
            if (Totalizada(d))
                m_totais[d] += valor.toDouble();
        }
        ++m_registros;
    }
}

const QString& TListagemFornecedores::Celula(int registro, int coluna) const
{
    // Cells are stored row after row. Example: in a listing of 5 columns, row 2, column 1 is cell
    // 11.
    return m_celulas.at(qsizetype(registro) * m_colunas.size() + coluna);
}

TListagemImpressa TListagemFornecedores::Impressa(const QStringList& totaisMostrados, TFormataMascara formata) const
{
    TListagemImpressa r;
    auto coluna = [&r](const QString& texto, int onde, bool fimLinha) { r.Textos.append({texto, onde, fimLinha}); };
    // Each column starts where its title starts.
    QString cabecalho;
    QList<int> inicio;
    for (const TColunaListagemFornecedores& c : m_colunas) {
        inicio << int(cabecalho.size());
        cabecalho += c.Titulo;
        // The title is padded to the column's size plus 3, or by 2 spaces when the size is under
        // the title's length plus 4. Example: the title "Nome" with Tamanho 40 gets 39 spaces, so
        // the next column starts at 43; with Tamanho 6 it gets 2, and the next column starts at 6.
        cabecalho += QString(c.Tamanho < c.Titulo.size() + 4 ? 2 : c.Tamanho - int(c.Titulo.size()) + 3, QLatin1Char(' '));
    }
    const int largura = int(cabecalho.size());
    r.Cabecalho = cabecalho;
    r.Largura = largura;
    // Each row goes to the writer as one line, its columns placed as the
    // writer places them one by one: a column starts at its place or, when
    // the text before runs past it, right after that text (a column's end
    // is its start plus its text).
    QString linha;
    for (int registro = 0; registro < m_registros; ++registro) {
        linha.clear();
        int fim = 0;
        for (int d = 0; d < m_colunas.size(); ++d) {
            const QString& mascara = m_colunas.at(d).Mascara;
            const QString& celula = Celula(registro, d);
            const QString texto = mascara.isEmpty() ? celula : formata(mascara, celula.toDouble());
            // Example: columns start at 0 and 10. A first text of 12 characters ends at 12, so the
            // second text follows at 12 with no padding, and fim becomes 10 plus its length.
            if (inicio.at(d) > fim)
                linha.append(QString(inicio.at(d) - fim, QLatin1Char(' ')));
            linha += texto;
            fim = inicio.at(d) + int(texto.size());
        }
        // Each row is padded out to the header's width.
        if (largura > fim)
            linha.append(QString(largura - fim, QLatin1Char(' ')));
        coluna(linha, 0, true);
    }
    bool temTotal = false;
    for (int d = 0; d < m_colunas.size(); ++d)
        temTotal = temTotal || Totalizada(d);
    // The total line appears only when some column is summed. A column with any Totaliza text
    // prints the shown total through its mask, with a blank total taken as 0. The other columns
    // print the shown text only when it is not "0". The empty text at the header's width then ends
    // the line.
    if (temTotal) {
        coluna(QStringLiteral("Totalização"), 0, true);
        for (int d = 0; d < m_colunas.size(); ++d) {
            const QString mostrado = totaisMostrados.value(d);
            const QString total = mostrado.isEmpty() ? QStringLiteral("0") : mostrado;
            if (!m_colunas.at(d).Totaliza.isEmpty())
                coluna(formata(m_colunas.at(d).Mascara, total.toDouble()), inicio.at(d), false);
            else if (total != QLatin1String("0"))
                coluna(total, inicio.at(d), false);
        }
        coluna(QString(), largura, true);
    }
    // Every listing ends with a blank line, a dash rule as wide as the header and the record
    // count.
    coluna(QString(), 0, true);
    coluna(QString(largura, QLatin1Char('-')), 0, true);
    coluna(QStringLiteral("Total de registros ..: ") + QString::number(m_registros), 0, true);
    return r;
}
