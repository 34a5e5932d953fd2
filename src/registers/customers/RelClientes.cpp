/*
 * Turns the rows of a customer selection into laid-out report pages and then draws them. The
 * constructor reads each lookup table of kTabelas into memory once, so Descricao can turn a code
 * into its description without further queries; it also stores the branch name printed in every
 * header. Total and Parcial walk the selection from its first row and fill TPaginaRelCliente
 * values with texts, lines and boxes in millimetres, with each page opened by the header from
 * Cabecalho. Desenha then replays those pages onto a canvas, so the layout can be built and
 * inspected through Textos without a canvas.
 */
#include "registers/customers/RelClientes.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "printing/Canvas.h"

#include <QDateTime>
#include <QPainter>

namespace {

// The lookup tables the reports name, each read once: key column -> row.
const struct {
    // Table read whole with select *; a table that fails to open is left out of the cache.
    const char* tabela;
    // Column whose trimmed value keys each cached row of the table.
    const char* chave;
} kTabelas[] = {{"CLASCLI", "CODCLASCLI"}, {"CIDADES", "CODCIDADE"},  {"CADSEGM", "CODSEGMENTO"},
                {"VENDEND", "CODVENDEDOR"}, {"TRANSPT", "CODTRANSPT"}, {"CONDPAG", "CODPRAZO"},
                {"TIPOVENDA", "CODTVENDA"}, {"ROTAS", "CODROTA"},      {"GRUPROD", "CODGRUPO"},
                {"FILIAIS", "CODEMPRESA"}};

// Gives the trimmed text of a column, or empty when the data set has no column of that name, so a
// selection without an optional column still prints the caption.
QString Texto(TDataSet& d, const char* campo)
{
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// Gives the date as dd/MM/yyyy; a missing column or a null value gives an empty string rather than
// a formatted default date.
QString Data(TDataSet& d, const char* campo)
{
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Gathers the texts in the order they were appended, whatever their position on the page.
QStringList TPaginaRelCliente::Textos() const
{
    QStringList r;
    for (const TTexto& t : textos)
        r << t.texto;
    return r;
}

// Caches every row of each lookup table under its table name and chave value, as a map from column
// name to trimmed text.
TRelClientes::TRelClientes(TConexao* conexao)
{
    for (const auto& t : kTabelas) {
        TQuery q;
        q.SetConnection(conexao);
        q.SQL().SetText(QStringLiteral("select * from ") + QString::fromLatin1(t.tabela));
        try {
            q.Open();
        } catch (const std::exception&) {
            // A table that cannot be opened is skipped, so lookups into it give empty descriptions
            // and the report is still built.
            continue;
        }
        auto& mapa = m_tabelas[QString::fromLatin1(t.tabela)];
        const QStringList nomes = q.FieldNames();
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantMap linha;
            for (const QString& n : nomes)
                linha.insert(n.toUpper(), q.FieldByName(n).AsString().trimmed());
            // Inserting under an existing key replaces the earlier row, so with duplicate keys the
            // last row read wins.
            mapa.insert(q.FieldByName(QString::fromLatin1(t.chave)).AsString().trimmed(), linha);
        }
    }
    // This has to follow the loop because it reads the FILIAIS cache that the loop just filled; if
    // that table failed to open, the header's branch name is empty.
    m_filial = Descricao(QStringLiteral("FILIAIS"), LoginContext().CodEmpresa, "NOMEEMPRESA");
}

QString TRelClientes::Descricao(const QString& tabela, const QString& chave, const char* coluna) const
{
    // A blank code returns empty here; otherwise each value() call gives an empty default when the
    // table, the key or the column is absent, so an unknown code also gives an empty string.
    if (chave.trimmed().isEmpty())
        return QString();
    return m_tabelas.value(tabela).value(chave.trimmed()).value(QString::fromLatin1(coluna)).toString();
}

QString TRelClientes::FFormataCgcCpf(const QString& documento, const QString& pessoa)
{
    const QString d = documento.trimmed();
    if (d.isEmpty())
        return QString();
    // Only "F" uses the 11-digit layout; any other value, including blank, uses the 14-digit one.
    // Example: "12345678901" with "F" gives "123.456.789-01", and "12345678000190" with "J" gives
    // "12.345.678/0001-90".
    if (pessoa.trimmed() == QLatin1String("F"))
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4)
        + QLatin1Char('-') + d.mid(12, 2);
}

QString TRelClientes::FFormataCep(const QString& cep)
{
    const QString c = cep.trimmed();
    // Example: "12345678" gives "12345-678"; characters after the eighth are dropped.
    return c.isEmpty() ? QString() : c.left(5) + QLatin1Char('-') + c.mid(5, 3);
}

QString TRelClientes::FTipoCliente(int tipo)
{
    // Index 0 is a placeholder so that tipo indexes the array directly. Example: 3 gives "EPP",
    // while 0, negative values and anything above 7 give empty.
    static const char* const textos[] = {"", "ME", "EPP", "MPR", "PRPP", "PR", "Opt. Crédito Resumido", "Iss Retido"};
    return tipo >= 1 && tipo <= 7 ? QString::fromUtf8(textos[tipo]) : QString();
}

void TRelClientes::Cabecalho(TPaginaRelCliente& p, int pagina, bool parcial) const
{
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The partial header is one line with branch, date, title and page, underlined at 23 mm;
    // Parcial starts its blocks at 27 mm, just below it.
    if (parcial) {
        p.textos.append({105, 15, m_filial, 10, true});
        p.textos.append({10, 21, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
        p.textos.append({80, 21, QStringLiteral("Relatório Parcial de Clientes"), 10, true});
        p.textos.append({170, 21, QStringLiteral("Página: %1").arg(pagina)});
        p.linhas.append(QLineF(10, 23, 200, 23));
        return;
    }
    // The full header is a 17 mm box at the top of the page holding branch, issue timestamp,
    // system name and page number; Total places its details from 21 mm down.
    p.quadros.append(QRectF(2, 2, 206, 17));
    p.textos.append({4.1, 6.1, QStringLiteral("NomeEmpresa")});
    p.textos.append({23.4, 6.1, m_filial});
    p.textos.append({82.4, 12.3, QStringLiteral("Listagem de Clientes"), 10, true, true});
    p.textos.append({157, 6.1, QStringLiteral("Emissão:")});
    p.textos.append({174, 6.1, agora});
    p.textos.append({4.1, 14.6, QStringLiteral("NomeSistema")});
    p.textos.append({23.4, 14.6, LoginContext().NomeSistema});
    p.textos.append({157, 14.6, QStringLiteral("Página:")});
    p.textos.append({174, 14.6, QString::number(pagina)});
}

QVector<TPaginaRelCliente> TRelClientes::Total(TDataSet& c, const QString& linhaTotal) const
{
    QVector<TPaginaRelCliente> paginas;
    for (c.First(); !c.Eof(); c.Next()) {
        TPaginaRelCliente p;
        // One page per customer; the page number is the count of pages built so far plus one.
        Cabecalho(p, int(paginas.size()) + 1, false);
        // The detail band starts below the header (band tops + 21 mm).
        const double b = 21;
        // Every position is relative to the band: x gains 2 mm and y gains 21 + 3 mm, so t(0, 5,
        // ...) lands at (2, 29).
        auto t = [&](double x, double y, const QString& s, double pontos = 8) { p.textos.append({x + 2, b + y + 3, s, pontos}); };
        const QString pessoa = Texto(c, "PESSOA_FJ");
        t(0, 0, QStringLiteral("Código: ") + Texto(c, "CODCLIENTE"));
        t(31.8, 0, QStringLiteral("Nome: ") + Texto(c, "NOME"));
        t(167.2, 0, QStringLiteral("Cliente Desde: ") + Data(c, "DT_CADASTRO"));
        t(0, 5, QStringLiteral("Nome Fantasia: ") + Texto(c, "NOMEFANTASIA"));
        t(0, 13.5, QStringLiteral("Endereço: ") + Texto(c, "ENDERECO"));
        t(101, 13.5, QStringLiteral("Estado: ") + Texto(c, "ESTADO"));
        t(135.5, 13.5, QStringLiteral("Cep : ") + FFormataCep(Texto(c, "CEP")));
        t(0, 18.3, QStringLiteral("Bairro: ") + Texto(c, "BAIRRO"));
        t(101, 18.3, QStringLiteral("Cod. Cidade : ") + Texto(c, "CODCIDADE") + QLatin1Char(' ')
                         + Descricao(QStringLiteral("CIDADES"), Texto(c, "CODCIDADE"), "CIDADE"));
        t(0, 23, QStringLiteral("Telefone: ") + Texto(c, "FONE"));
        t(50.3, 23, QStringLiteral("Fax: ") + Texto(c, "FAX"));
        t(101, 23, QStringLiteral("Contato: ") + Texto(c, "CONTATO"));
        t(101, 28, QStringLiteral("Data Nasc.: ") + Data(c, "DT_NASCIMENTO"));
        // Any PESSOA_FJ other than "F", including blank, prints as Jurídica, which matches the
        // layout choice in FFormataCgcCpf.
        t(0, 33.1, QStringLiteral("Tipo Pessoa: ") + (pessoa == QLatin1String("F") ? QStringLiteral("Física") : QStringLiteral("Jurídica")));
        t(41.3, 33.1, QStringLiteral("Insc. Estadual: ") + Texto(c, "INSCEST"));
        t(101, 33.1, QStringLiteral("CGC/CPF: ") + FFormataCgcCpf(Texto(c, "CGCCPF"), pessoa));
        // Prints the code followed by its description, trimmed, so a blank code leaves only the
        // caption and an unknown code leaves just the code.
        auto codDesc = [&](const char* campo, const char* tabela, const char* coluna) {
            const QString k = Texto(c, campo);
            return (k + QLatin1Char(' ') + Descricao(QString::fromLatin1(tabela), k, coluna)).trimmed();
        };
        t(0, 37.8, QStringLiteral("Status: ") + codDesc("CODCLASCLI", "CLASCLI", "DESCRICAO"));
        t(101, 37.8, QStringLiteral("Segmento: ") + codDesc("CODSEGMENTO", "CADSEGM", "DESCRICAO"));
        t(0, 42.6, QStringLiteral("Vendedor: ") + codDesc("CODVENDEND1", "VENDEND", "NOME"));
        t(101, 42.6, QStringLiteral("Transpt.: ") + codDesc("CODTRANSPT", "TRANSPT", "NOME"));
        t(0, 47.4, QStringLiteral("Pr. Pagto.: ") + codDesc("CODPRAZO", "CONDPAG", "DESCRICAO"));
        t(101, 47.4, QStringLiteral("E-Mail: ") + Texto(c, "EMAIL"));
        t(0, 52.1, QStringLiteral("Ct. Contábil: ") + Texto(c, "CTCTBRED"));
        t(101, 52.1, QStringLiteral("Home Page: ") + Texto(c, "HOMEPAGE"));
        t(0, 60.3, QStringLiteral("Dados Complementares "));
        p.tracejadas.append(QLineF(35, b + 62, 206, b + 62));
        t(0, 65.1, QStringLiteral("Rota: ") + codDesc("CODROTA", "ROTAS", "NOMEROTA"));
        t(0, 71.4, QStringLiteral("Tipo Venda: ") + codDesc("TIPOVENDA", "TIPOVENDA", "DESCRICAO"));
        t(0, 77.8, QStringLiteral("Tipo Cliente: ") + Texto(c, "TIPOCLIENTE") + QLatin1Char(' ')
                       + FTipoCliente(Texto(c, "TIPOCLIENTE").toInt()));
        t(0, 83.6, QStringLiteral("Status: ") + Texto(c, "DCLASCLI"));
        t(0, 88.9, QStringLiteral("Segmento: ") + Texto(c, "DESCRICAO"));
        t(27.5, 95, Texto(c, "CAMPOLIVRE1"));
        t(124.9, 95, Texto(c, "CAMPOLIVRE2"));
        t(27.5, 101.3, Texto(c, "CAMPOLIVRE3"));
        t(27.5, 107.7, Texto(c, "CAMPOLIVRE4"));
        p.tracejadas.append(QLineF(2, b + 113, 70, b + 113));
        t(72, 111.9, QStringLiteral("< Endereço de Cobrança >"), 9);
        p.tracejadas.append(QLineF(140, b + 113, 206, b + 113));
        t(0, 116.9, QStringLiteral("Endereço : ") + Texto(c, "ENDERECOCOB"));
        t(0, 123.3, QStringLiteral("Bairro : ") + Texto(c, "BAIRROCOB"));
        t(97.4, 123.3, QStringLiteral("Estado : ") + Texto(c, "ESTADOCOB"));
        t(141.8, 123.3, QStringLiteral("Cep : ") + FFormataCep(Texto(c, "CEPCOB")));
        t(0, 129.6, QStringLiteral("Cidade : ") + codDesc("CODCIDADECOB", "CIDADES", "CIDADE"));
        p.tracejadas.append(QLineF(2, b + 137, 70, b + 137));
        t(72, 136, QStringLiteral("< Endereço de Entrega >"), 9);
        p.tracejadas.append(QLineF(140, b + 137, 206, b + 137));
        t(0, 140.2, QStringLiteral("Endereço : ") + Texto(c, "ENDERECOENT"));
        t(0, 146.6, QStringLiteral("Bairro : ") + Texto(c, "BAIRROENT"));
        t(97.4, 146.6, QStringLiteral("Estado : ") + Texto(c, "ESTADOENT"));
        t(141.8, 146.6, QStringLiteral("Cep : ") + FFormataCep(Texto(c, "CEPENT")));
        t(0, 152.9, QStringLiteral("Cidade : ") + codDesc("CODCIDADEENT", "CIDADES", "CIDADE"));
        t(0, 159, QStringLiteral("Observação :"));
        const QStringList obs = Texto(c, "OBSERVACAO").split(QLatin1Char('\n'));
        // At most seven observation lines are printed, 3.7 mm apart, so the last one sits at band
        // offset 181.2, above the product groups at 186.3.
        for (int i = 0; i < obs.size() && i < 7; ++i)
            t(21.2, 159 + i * 3.7, obs.at(i).trimmed());
        QString grupos;
        // GRUPOSPRODUTO holds codes separated by '/'. Each code is replaced by its GRUPROD
        // description plus '/', so "01/03" becomes "desc1/desc3/", and an unknown code adds only
        // "/".
        for (const QString& g : Texto(c, "GRUPOSPRODUTO").split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (!g.trimmed().isEmpty())
                grupos += Descricao(QStringLiteral("GRUPROD"), g.trimmed(), "DESCRICAO") + QLatin1Char('/');
        t(0, 186.3, QStringLiteral("Grupos de Produtos"));
        t(30.4, 186.3, grupos);
        p.linhas.append(QLineF(2, b + 212, 206, b + 212));
        paginas.append(p);
    }
    // An empty selection builds no pages, so the total line is not placed and an empty vector is
    // returned; otherwise the total goes on the last customer's page at 241 mm.
    if (!paginas.isEmpty())
        paginas.last().textos.append({4.1, 21 + 220, linhaTotal});
    return paginas;
}

QVector<TPaginaRelCliente> TRelClientes::Parcial(TDataSet& c, const QString& linhaTotal) const
{
    QVector<TPaginaRelCliente> paginas;
    // Blocks are 47 mm tall, start at 27 mm and must end by 280 mm. Blocks start at 27, 74, 121,
    // 168 and 215; the next one at 262 would end at 309, so each page holds five.
    constexpr double alturaBloco = 47, topo = 27, fim = 280;
    double y = topo;
    auto novaPagina = [&] {
        TPaginaRelCliente p;
        Cabecalho(p, int(paginas.size()) + 1, true);
        paginas.append(p);
        y = topo;
    };
    // The first page is made before the loop, so the total line always has a page, even for an
    // empty selection.
    novaPagina();
    for (c.First(); !c.Eof(); c.Next()) {
        if (y + alturaBloco > fim)
            novaPagina();
        // The reference is taken only after any page break, because appending a page can move the
        // vector's elements.
        TPaginaRelCliente& p = paginas.last();
        p.tracejadas.append(QLineF(10, y, 200, y));
        int linha = 0;
        // Each call writes on the current row. Rows are 4.2 mm apart and start 4.2 mm below the
        // dashed separator; rows run from 0 to 8, so the last one lies 37.8 mm into the 47 mm
        // block.
        auto t = [&](double x, const QString& s) { p.textos.append({x, y + 4.2 + linha * 4.2, s}); };
        const QString pessoa = Texto(c, "PESSOA_FJ");
        t(10, QStringLiteral("Razão Social: ") + Texto(c, "CODCLIENTE") + QLatin1Char(' ') + Texto(c, "NOME"));
        ++linha;
        t(10, QStringLiteral("Nome Fantasia: ") + Texto(c, "NOMEFANTASIA"));
        ++linha;
        t(10, QStringLiteral("CGC: ") + FFormataCgcCpf(Texto(c, "CGCCPF"), pessoa));
        t(75, QStringLiteral("Inscrç./C.I.: ") + Texto(c, "INSCEST"));
        t(135, QStringLiteral("Bairro: ") + Texto(c, "BAIRRO"));
        ++linha;
        t(10, QStringLiteral("Endereco: ") + Texto(c, "ENDERECO"));
        t(135, QStringLiteral("Estado: ") + Texto(c, "ESTADO"));
        ++linha;
        t(10, QStringLiteral("Cidade: ") + Descricao(QStringLiteral("CIDADES"), Texto(c, "CODCIDADE"), "CIDADE"));
        t(75, QStringLiteral("Implantação: ") + Data(c, "DT_CADASTRO"));
        t(135, QStringLiteral("Classe: ") + Descricao(QStringLiteral("CLASCLI"), Texto(c, "CODCLASCLI"), "DESCRICAO"));
        ++linha;
        t(10, QStringLiteral("CEP: ") + FFormataCep(Texto(c, "CEP")));
        t(50, QStringLiteral("Fones: ") + Texto(c, "FONE"));
        t(100, QStringLiteral("FAX: ") + Texto(c, "FAX"));
        t(145, QStringLiteral("Cel: ") + (Texto(c, "PREFIXCELULAR") + QLatin1Char(' ') + Texto(c, "CELULAR")).trimmed());
        ++linha;
        t(10, QStringLiteral("Contato: ") + Texto(c, "CONTATO"));
        t(105, QStringLiteral("Status: ") + Texto(c, "DCLASCLI"));
        ++linha;
        const QString segmento = Texto(c, "CODSEGMENTO");
        const QString descSeg = Descricao(QStringLiteral("CADSEGM"), segmento, "DESCRICAO");
        t(10, QStringLiteral("E-Mail: ") + Texto(c, "EMAIL"));
        // The segment is left blank only when it has no description and its code is not a CADSEGM
        // key; a known code with an empty description prints as "code - ".
        t(105, QStringLiteral("Segmento: ") + (descSeg.isEmpty() && !m_tabelas.value(QStringLiteral("CADSEGM")).contains(segmento)
                                                   ? QString()
                                                   : segmento + QStringLiteral(" - ") + descSeg));
        ++linha;
        t(10, QStringLiteral("Site: ") + Texto(c, "HOMEPAGE"));
        // Only the first line of the observation is printed in the block.
        t(75, QStringLiteral("Observação: ") + Texto(c, "OBSERVACAO").section(QLatin1Char('\n'), 0, 0));
        ++linha;
        t(10, QStringLiteral("Bloqueado: ") + Texto(c, "CLIBLOQUEADO"));
        y += alturaBloco;
    }
    // The total needs 10 mm below the last block, otherwise it goes on a new page. After five
    // blocks y is 262, and 272 still fits.
    if (y + 10 > fim)
        novaPagina();
    paginas.last().textos.append({10, y + 6, linhaTotal});
    return paginas;
}

void TRelClientes::Desenha(TCanvasRelatorio& canvas, const QVector<TPaginaRelCliente>& paginas)
{
    // The canvas is asked for a new page before each page after the first. On each page, boxes,
    // solid lines, dashed lines and then texts are drawn, so texts are painted over the lines.
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            canvas.NovaPagina();
        const TPaginaRelCliente& p = paginas.at(i);
        for (const QRectF& r : p.quadros)
            canvas.Retangulo(r.x(), r.y(), r.width(), r.height());
        for (const QLineF& l : p.linhas)
            canvas.Linha(l.x1(), l.y1(), l.x2(), l.y2());
        for (const QLineF& l : p.tracejadas)
            canvas.Linha(l.x1(), l.y1(), l.x2(), l.y2(), true);
        for (const auto& t : p.textos) {
            // The font is set again before every text, because each text can differ in size,
            // weight or slant.
            canvas.DefineFonte(t.pontos, t.negrito, t.italico, QStringLiteral("Arial"));
            canvas.Texto(t.x, t.y, t.texto);
        }
    }
}
