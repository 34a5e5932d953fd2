/*
 * Builds product labels in two ways: as plain text lines laid out by a stored text layout for a
 * text printer, and as drawings on a canvas in fixed layouts of 3 by 10 per sheet.
 * LeLayoutEtiquetaTexto turns the layout rows into a TLayoutEtiquetaTexto. MontaEtiquetasTexto
 * walks ProdTmp one strip of labels at a time, has the product form reopen each product, and
 * renders each field through TextoCampo, which sizes, masks and optionally codes prices.
 * PImprimeEtiquetasTexto sends those lines to a TPrintFast job, and PImprimeEtiquetasProduto wires
 * the whole chain with the printer settings of report "FEtqPro".
 */
#include "printing/labels/EtiquetasTexto.h"
#include "printing/labels/ConsultasEtqPro.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/Canvas.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"

#include <QMap>
#include <optional>

QString PalavraCodigoPreco()
{
    // Position k holds the letter for digit k+1 and position 9 the letter for 0, as FCodificaPreco
    // indexes it.
    return QStringLiteral("PERNAMBUCO");
}

QString FCodificaPreco(const QString& texto)
{
    const QString palavra = PalavraCodigoPreco();
    QString r = texto;
    for (QChar& ch : r)
        if (ch.isDigit()) {
            const int d = ch.digitValue();
            // Digit 0 maps to index 9 and any other digit to d-1, so "12,50" becomes "PE,AO" (1→P,
            // 2→E, 5→A, 0→O); the comma is kept.
            ch = palavra.at(d == 0 ? 9 : d - 1);
        }
    return r;
}

QString FMascaraNumerica(double valor, int tamanho, int decimais)
{
    // The mask is Tamanho characters wide: Tamanho-Decimais-2 '#', then "0.", then Decimais zeros.
    // T 12 with D 2 gives "########0.00".
    QString m = QString(std::max(0, tamanho - decimais - 2), QLatin1Char('#')) + QStringLiteral("0.") +
                QString(std::max(0, decimais), QLatin1Char('0'));
    // Inserts the first thousands separator: "########0.00" becomes "#####,##0.00".
    m.replace(QStringLiteral("#####0."), QStringLiteral("##,##0."));
    // Further separators are added while a run of five '#' before a comma starts after position 0.
    // T 16 with D 2 goes from "#########,##0.00" to "#####,###,##0.00"; the run left at position 0
    // ends the loop.
    while (m.indexOf(QStringLiteral("#####,"), 1) > 0)
        m.replace(QStringLiteral("#####,"), QStringLiteral("#,###,"));
    // The value is padded on the left to the mask's length so numbers in a column line up; a
    // longer result is not cut here.
    return FFormataValorMascara(m, valor).rightJustified(m.size(), QLatin1Char(' '));
}

QString FAjustaTamanho(const QString& texto, int tamanho, bool descricao)
{
    // A description is trimmed and padded to 50 before the cut, so a short one still fills its
    // size: "  CANETA " with 10 gives "CANETA" and four blanks. Other texts are not padded.
    QString t = descricao ? texto.trimmed().leftJustified(50, QLatin1Char(' ')) : texto;
    if (tamanho > 0)
        return t.left(tamanho);
    // A negative size keeps the tail: "ABC" with -2 gives "BC".
    if (tamanho < 0)
        return t.right(-tamanho);
    return t;
}

TLayoutEtiquetaTexto LeLayoutEtiquetaTexto(TConexao* conexao)
{
    return LeLayoutEtiquetaTexto(conexao, QStringLiteral("3"));
}

TLayoutEtiquetaTexto LeLayoutEtiquetaTexto(TConexao* conexao, const QString& arquivo)
{
    TLayoutEtiquetaTexto l;
    TSQLQuery q;
    // Fields are kept in the order AbreLayoutTexto returns the rows, and MontaEtiquetasTexto lays
    // them out in that order.
    TConsultasEtqPro(conexao).AbreLayoutTexto(q, arquivo);
    for (q.First(); !q.Eof(); q.Next()) {
        // Text columns are trimmed; ROTULO is read below without trimming, so a caption keeps its
        // spaces.
        auto s = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        auto i = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsInteger(); };
        const QString nome = s("NOME");
        // Settings rows are recognised by NOME and carry their value in TAMANHO; a cost or sale
        // flag of 1 turns price coding on.
        if (nome == QLatin1String("Qtde Etiquetas"))
            l.Qtde = i("TAMANHO");
        else if (nome == QLatin1String("Tamanho Etiqueta"))
            l.Largura = i("TAMANHO");
        else if (nome == QLatin1String("Altura Etiqueta"))
            l.Altura = i("TAMANHO");
        else if (nome == QLatin1String("PrCustoCriptografado"))
            l.CustoCodificado = i("TAMANHO") == 1;
        else if (nome == QLatin1String("PrVendaCriptografado"))
            l.VendaCodificada = i("TAMANHO") == 1;
        // Any row, settings rows included, becomes a printed field only when it is not fixed and
        // is marked as printed.
        if (s("FIXO") == QLatin1String("S") || s("SELECIONADO_IMPRESSO") != QLatin1String("S"))
            continue;
        TCampoTabEtq c;
        c.Nome = nome;
        // Field and table names are upper-cased for the comparisons in TextoCampo and Codifica;
        // the key table and key field are kept as read.
        c.Campo = s("CAMPO").toUpper();
        c.Tabela = s("TABELA").toUpper();
        c.TabelaChave = s("TABELACHAVE");
        c.CampoChave = s("CAMPOCHAVE");
        c.Rotulo = q.FieldByName(QStringLiteral("ROTULO")).AsString();
        c.Tamanho = i("TAMANHO");
        c.Decimais = i("DECIMAIS");
        c.Linha = i("LINHA");
        c.Coluna = i("COLUNA");
        l.Campos << c;
    }
    return l;
}

namespace {

bool Codifica(const TLayoutEtiquetaTexto& l, const QString& campo)
{
    // The sale price by the sale flag, the cost price by the cost flag,
    // wherever the field stands.
    return (campo == QLatin1String("PRECO") && l.VendaCodificada) ||
           (campo == QLatin1String("PRECOCUSTO") && l.CustoCodificado);
}

// Renders one field of the current label. primeiro marks the first field of a printed line. Only
// that field is cut to its size when it holds a number, and only it yields a blank instead of
// nothing when a lookup fails.
QString TextoCampo(const TLayoutEtiquetaTexto& l, const TCampoTabEtq& c, bool primeiro, TDataSet& prodTmp,
                   IFormProdutoEtiquetas& form)
{
    const bool descricao = c.Campo == QLatin1String("DESCRICAO");
    // A free-text field has no column and a name starting with CAMPOLIVRE in any case; it prints
    // its caption as typed.
    if (c.Campo.isEmpty() && c.Nome.left(10).toUpper() == QLatin1String("CAMPOLIVRE")) {
        // Skipped positions (blank records) stay blank.
        return prodTmp.Fields(0).IsNull() ? QString() : c.Rotulo;
    }
    const TField* valor = nullptr;
    // A field of another table takes the key value from the key dataset's CampoChave, locates it
    // in Tabela by a field of the same name, and reads the field from the record found.
    if (!c.TabelaChave.isEmpty()) {
        TDataSet* chave = form.DataSet(c.TabelaChave);
        TDataSet* tabela = form.DataSet(c.Tabela);
        // A dataset the form lacks, as with a form that returns null, leaves the field blank.
        if (!chave || !tabela)
            return primeiro ? QStringLiteral(" ") : QString();
        const QVariant k = chave->FieldByName(c.CampoChave).Value();
        if (k.isNull() || k.toString().isEmpty() || !tabela->Locate(c.CampoChave, k))
            return primeiro ? QStringLiteral(" ") : QString();
        valor = &tabela->FieldByName(c.Campo);
    } else {
        valor = &prodTmp.FieldByName(c.Campo);
    }
    // Numbers go through the mask built from Tamanho and Decimais. Coding comes last, so the
    // letters take the digits' places in the final width.
    if (valor->DataType() == TFieldType::Float) {
        if (valor->IsNull())
            return primeiro ? FAjustaTamanho(QString(), c.Tamanho, descricao) : QString();
        QString t = FMascaraNumerica(valor->AsFloat(), c.Tamanho, c.Decimais);
        if (primeiro)
            t = FAjustaTamanho(t, c.Tamanho, descricao);
        return Codifica(l, c.Campo) ? FCodificaPreco(t) : t;
    }
    // Any other type prints as text, cut to Tamanho whether it is first on its line or not.
    return FAjustaTamanho(valor->AsString(), c.Tamanho, descricao);
}

} // namespace

QStringList MontaEtiquetasTexto(const TLayoutEtiquetaTexto& l, TDataSet& prodTmp, IFormProdutoEtiquetas& form,
                                const QString& codEmpresa)
{
    QStringList saida;
    const int qtde = std::clamp(l.Qtde, 1, 100);
    // Every label reopens the product datasets: the reads of the whole run
    // share one transaction instead of each starting and committing its own.
    auto* produto = dynamic_cast<TQuery*>(form.DataSet(QStringLiteral("Produto")));
    // The transaction opens only when the form has a connected "Produto" query; otherwise none is
    // opened and nothing is confirmed at the end.
    std::optional<TTransacao> leitura;
    if (produto && produto->Connection() && produto->Connection()->Connected())
        leitura.emplace(produto->Connection());
    prodTmp.First();
    // Each pass takes up to Qtde records for one strip and emits exactly Altura lines for it, even
    // when the last strip is short.
    while (!prodTmp.Eof()) {
        // One strip: line number -> (start column, text) per label position.
        QVector<QMap<int, QPair<int, QString>>> faixa(qtde);
        // The record advances with the position, so a short last strip leaves its later positions
        // with empty maps.
        for (int pos = 0; pos < qtde && !prodTmp.Eof(); ++pos, prodTmp.Next()) {
            // The form reopens its datasets for this record's product before any field is read, so
            // key-table lookups see that product.
            form.AbreProduto(prodTmp.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), codEmpresa);
            int linha = 0;
            for (int i = 0; i < l.Campos.size();) {
                linha += (i == 0 ? 1 : 0) + l.Campos.at(i).Linha;
                QString texto;
                int j = i;
                for (; j < l.Campos.size() && (j == i || l.Campos.at(j).Linha == 0); ++j) {
                    const TCampoTabEtq& c = l.Campos.at(j);
                    // Each field starts at its Coluna; padding never cuts, so a longer earlier
                    // field pushes the next one to the right.
                    texto = texto.leftJustified(c.Coluna, QLatin1Char(' '));
                    texto += TextoCampo(l, c, j == i, prodTmp, form);
                }
                // The line starts at the position times Largura: position 2 of labels 40 wide
                // starts at column 80.
                faixa[pos][linha] = qMakePair(pos * l.Largura, texto);
                i = j;
            }
        }
        // Lines past Altura are dropped. A position with no text on a line is skipped, and later
        // labels still start at their own column.
        for (int n = 1; n <= l.Altura; ++n) {
            QString linhaImpressa;
            for (int pos = 0; pos < qtde; ++pos) {
                const auto it = faixa.at(pos).find(n);
                if (it == faixa.at(pos).end())
                    continue;
                linhaImpressa = linhaImpressa.leftJustified(it->first, QLatin1Char(' ')) + it->second + QStringLiteral("  ");
            }
            saida << linhaImpressa;
        }
    }
    // Confirmed only after the whole run; if a label throws, the transaction is left to its
    // destructor.
    if (leitura)
        leitura->Confirma();
    return saida;
}

bool PImprimeEtiquetasTexto(TPrintFast& pf, const TLayoutEtiquetaTexto& layout, TDataSet& prodTmp,
                            IFormProdutoEtiquetas& form, const QString& codEmpresa)
{
    pf.PageHeader = false;
    // Qtde 3 of width 40 gives a page 121 wide.
    pf.PageWidth = layout.Qtde * layout.Largura + 1;
    if (!pf.PIniciaRelatorio())
        return false;
    bool ok = true;
    try {
        // The whole list is built before the first line prints, so an error while reading records
        // prints nothing.
        for (const QString& linha : MontaEtiquetasTexto(layout, prodTmp, form, codEmpresa))
            pf.PImprimeColuna(QString(), linha, 0, true);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao imprimir as etiquetas.\r") + QString::fromUtf8(e.what()) +
                QStringLiteral("\r Verifique se a tabulação esta de acordo com o banco de dados,\r e re-faça a "
                               "operação novamente !"));
        ok = false;
    }
    // The report is finished even after an error; the result is false if either step failed.
    return pf.PFinalizaRelatorio() && ok;
}

void DesenhaEtiquetasProprias(TCanvasRelatorio& c, TDataSet& ProdTmp, int tipo, bool referencia)
{
    // Our own layouts, on A4 sheets of 3 columns by 10 rows (7 x 2,8 units):
    // 1 Code 128 of the code, description below; 2 the same with the price;
    // 3 code and price; 4 code, description and price; 5 Code 128 of the
    // code or of the reference ("Imprimir na Etiqueta:"), description below;
    // 6 a narrow Code 128 of the code for dot-matrix printers; 7 Code 128 of
    // the code, description and the price less 15%.
    const double largura = 7, altura = 2.8, margemEsq = 0.3, margemSup = 0.3;
    const int colunas = 3, linhas = 10;
    int pos = 0;
    auto preco = [](double v) { return QStringLiteral("R$ ") + FFormataValorMascara(QStringLiteral("###,##0.00"), v).trimmed(); };
    // pos counts every record, blank ones too, so a skipped position keeps its cell and its share
    // of the page breaks.
    for (ProdTmp.First(); !ProdTmp.Eof(); ProdTmp.Next(), ++pos) {
        // Every 30 records start a new page: pos 30 goes to the first cell of page two.
        if (pos > 0 && pos % (colunas * linhas) == 0)
            c.NovaPagina();
        const int p = pos % (colunas * linhas);
        // Cells fill across and then down: pos 4 is column 1, row 1, at x 7.3, y 3.1.
        const double x = margemEsq + (p % colunas) * largura;
        const double y = margemSup + (p / colunas) * altura;
        const QString cod = ProdTmp.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        if (cod.isEmpty())
            continue; // a skipped position
        const QString desc = ProdTmp.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30);
        const double pr = ProdTmp.FieldByName(QStringLiteral("PRECO")).AsFloat();
        // The font returns to size 8 for each record because layouts 3 and 4 leave a larger one
        // set; linha is measured at size 8.
        c.DefineFonte(8);
        const double linha = c.AlturaLinha();
        switch (tipo) {
        case 3:
            c.DefineFonte(12, true);
            c.Texto(x, y + 0.4, cod);
            // Layout 3 spaces its two lines by the height of the 12-point font.
            c.Texto(x, y + 0.4 + c.AlturaLinha(), preco(pr));
            break;
        case 4:
            c.Texto(x, y + 0.4, cod);
            c.Texto(x, y + 0.4 + linha, desc);
            c.DefineFonte(10, true);
            c.Texto(x, y + 0.4 + 2 * linha + 0.05, preco(pr));
            break;
        // Layouts 1, 2, 5, 6, 7 and any other number draw a barcode 0.9 high; only layout 5 with
        // referencia encodes REFERENCIA.
        default: {
            QString valor = cod;
            if (tipo == 5 && referencia)
                valor = ProdTmp.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed();
            const double barra = tipo == 6 ? 0.015 : 0.02;
            c.CodigoBarras(x, y + 0.1, TSimbologiaCanvas::Code128, valor, barra, 0.9);
            // Text starts two lines below the barcode's lower edge at y + 1.0.
            const double base = y + 0.1 + 0.9 + 2 * linha;
            c.Texto(x, base, desc);
            if (tipo == 2)
                c.Texto(x, base + linha, preco(pr));
            if (tipo == 7)
                c.Texto(x, base + linha,
                        preco(ProdTmp.FieldByName(QStringLiteral("PRECO15DESC")).AsFloat()));
            break;
        }
        }
    }
}

void PImprimeEtiquetasProduto(TConexao* conexao, bool visualiza, TDataSet& prodTmp, IFormProdutoEtiquetas& form,
                              const QString& codEmpresa)
{
    const TLayoutEtiquetaTexto layout = LeLayoutEtiquetaTexto(conexao);
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PfEtqPro"));
    pf.Preview = visualiza;
    pf.PageHeader = false;
    // Set here from the same layout that PImprimeEtiquetasTexto uses to set it again.
    pf.PageWidth = layout.Qtde * layout.Largura + 1;
    TSQLQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    // The stored printer settings of report "FEtqPro" are applied before printing begins.
    ConfiguraPrintFast(pf, QStringLiteral("FEtqPro"), relatorP, rlPadrao);
    PImprimeEtiquetasTexto(pf, layout, prodTmp, form, codEmpresa);
}
