/*
 * Prints a supplier listing onto a report canvas, one fixed-height band per supplier row. Desenha
 * walks the query from its first row, paints the page header, and starts a new page whenever the
 * next band would pass the page height. Banda turns the current row into positioned texts and
 * looks up the descriptions of type, city, accounting account and cash account.
 * FFormataDocumentoFornecedor formats the tax document by person type.
 */
#include "registers/suppliers/ListaFornece.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "printing/Canvas.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/ContaContabil.h"
#include "core/entidades/PlanoContas.h"
#include "core/entidades/TipoFornecedor.h"

#include <QDateTime>
#include <QPainter>
#include <QTextDocument>

namespace {
// Each supplier takes this height in canvas units, measured from the band's top. With kTopoDetalhe
// 64, four bands fit on a page, since 64 + 5·212 passes 1123.
constexpr double kAlturaBanda = 212;
constexpr double kTopoDetalhe = 64;   // below the page header
constexpr double kAlturaPagina = 1123; // A4 at 96 pixels an inch
} // namespace

QString FFormataDocumentoFornecedor(const QString& d, const QString& pessoa)
{
    if (d.isEmpty())
        return QString();
    // "F" uses the 3.3.3-2 layout, so "12345678901" becomes "123.456.789-01". Any other value uses
    // the 2.3.3/4-2 layout. A short input still gets every separator, with empty pieces between
    // them.
    if (pessoa == QLatin1String("F"))
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4)
           + QLatin1Char('-') + d.mid(12, 2);
}

QList<TListaFornece::TTexto> TListaFornece::Banda(TQuery& q) const
{
    auto campo = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    QString tipo;
    if (!campo("CODTIPO").isEmpty()) {
        // The description is fetched first, but type is filled only when TipoFornecedor::Existe
        // confirms the code. Otherwise the cell stays blank.
        const QString desc = FPrimeiroTexto(m_conexao, QStringLiteral("select DESCTIPO from TIPOFOR where CODTIPO = :P1"),
                                            {campo("CODTIPO")});
        if (Entidades::TipoFornecedor::Existe(m_conexao, campo("CODTIPO")))
            tipo = campo("CODTIPO") + QStringLiteral(" - ") + desc;
    }
    QString cidade;
    if (!campo("CODCIDADE").isEmpty()) {
        const QString nome = Entidades::Cidade::Cidade(m_conexao, campo("CODCIDADE"));
        if (!nome.isEmpty())
            cidade = campo("CODCIDADE") + QStringLiteral(" - ") + nome;
    }
    const QString pessoa = campo("PESSOA_FJ");
    const QString cep = campo("CEP");
    QString conta;
    // A reduced account of "0" is treated like an empty one and is not looked up.
    if (!campo("CTCTBRED").isEmpty() && campo("CTCTBRED") != QLatin1String("0")) {
        const QString desc = Entidades::ContaContabil::Descricao(m_conexao, campo("CTCTBRED").toInt());
        if (!desc.isEmpty())
            conta = campo("CTCTBRED") + QStringLiteral(" - ") + desc;
    }
    QString caixa;
    const QString cx = campo("CONTACX");
    if (!cx.isEmpty()) {
        const QString desc =
            Entidades::PlanoContas::Descricao(m_conexao, cx);
        if (!desc.isEmpty())
            caixa = cx.mid(0, 2) + QLatin1Char('.') + cx.mid(2, 2) + QLatin1Char('.') + cx.mid(4, 3) + QStringLiteral(" - ")
                    + desc;
    }
    // Each entry is {x, y, text} relative to the band's top. Only the last entry sets the flag
    // that makes Desenha lay it out as a text block instead of one line.
    return {
        {8, 2, QStringLiteral("Código :")},
        {50, 2, campo("CODFORNEC")},
        {128, 2, QStringLiteral("Nome:")},
        {168, 2, campo("NOME")},
        {496, 8, QStringLiteral("Tipo:")},
        {536, 8, tipo},
        {8, 24, QStringLiteral("Nome Fantasia:")},
        {96, 24, campo("NOMEFANTASIA")},
        {344, 24, QStringLiteral("Tipo Pessoa: ")},
        {424, 24, pessoa == QLatin1String("F") ? QStringLiteral("Física")
                  : pessoa == QLatin1String("J") ? QStringLiteral("Jurídica")
                                                 : QString()},
        {8, 48, QStringLiteral("Endereço:")},
        {72, 48, campo("ENDERECO")},
        {440, 48, QStringLiteral("Bairro:")},
        {480, 48, campo("BAIRRO")},
        {8, 72, QStringLiteral("Estado: ")},
        {56, 72, campo("ESTADO")},
        {128, 72, QStringLiteral("Cidade: ")},
        {176, 72, cidade},
        {392, 72, QStringLiteral("CEP:")},
        {432, 72, cep.isEmpty() ? QString() : cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3)},
        {8, 96, QStringLiteral("Fone")},
        {40, 96, campo("FONE")},
        {160, 96, QStringLiteral("Fax")},
        {192, 96, campo("FAX")},
        {296, 96, QStringLiteral("CGC/CPF:  ")},
        {360, 96, FFormataDocumentoFornecedor(campo("CGCCPF"), pessoa)},
        {472, 96, QStringLiteral("Insc. Estadual: ")},
        {560, 96, campo("INSCEST")},
        {8, 120, QStringLiteral("Contato: ")},
        {64, 120, campo("CONTATO")},
        {336, 120, QStringLiteral("Conta Contábil: ")},
        {424, 120, conta},
        {8, 144, QStringLiteral("Conta Caixa:   ")},
        {88, 144, caixa},
        {392, 144, campo("CAMPOLIVRE1")},
        {88, 168, campo("CAMPOLIVRE2")},
        {8, 191, QStringLiteral("Observação: ")},
        {79, 191, campo("OBSERVACAO"), true},
    };
}

void TListaFornece::Desenha(TCanvasRelatorio& c, TQuery& q) const
{
    int pagina = 1;
    const QString emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // The lambda reads pagina by reference, so each new page's header shows the incremented
    // number.
    auto cabecalho = [&] {
        c.DefineFonte(8);
        // The ascent is added to every y so that y is the top of the text, not its baseline.
        const double base = c.Unidades(c.Pintor().fontMetrics().ascent());
        c.Texto(8, 8 + base, NomeEmpresa);
        c.DefineFonte(10, true, true);
        c.Texto(264, 8 + base, QStringLiteral("Listagem de Fornecedores"));
        c.DefineFonte(8);
        c.Texto(541, 8 + base, QStringLiteral("Emissão:"));
        c.Texto(590, 8 + base, emissao);
        c.Texto(8, 40 + base, NomeSistema);
        c.Texto(626, 40 + base, QStringLiteral("Página:"));
        c.Texto(666, 40 + base, QString::number(pagina));
    };
    cabecalho();
    double topo = kTopoDetalhe;
    int quantos = 0;
    // First() rewinds the query, so every row is printed even if it was read before.
    for (q.First(); !q.Eof(); q.Next()) {
        // The check runs before drawing, so a band is never split across pages.
        if (topo + kAlturaBanda > kAlturaPagina) {
            c.NovaPagina();
            ++pagina;
            cabecalho();
            topo = kTopoDetalhe;
        }
        c.DefineFonte(8);
        const double base = c.Unidades(c.Pintor().fontMetrics().ascent());
        for (const TTexto& t : Banda(q)) {
            if (!t.observacao) {
                c.Texto(t.x, topo + t.y + base, t.texto);
                continue;
            }
            QTextDocument doc;
            doc.setDefaultFont(c.Fonte());
            // The remark is drawn as HTML when Qt guesses it is rich text, otherwise as plain
            // text.
            if (Qt::mightBeRichText(t.texto))
                doc.setHtml(t.texto);
            else
                doc.setPlainText(t.texto);
            doc.setTextWidth(c.Px(609));
            QPainter& p = c.Pintor();
            p.save();
            p.translate(c.Px(t.x), c.Px(topo + t.y));
            // The remark is 609 units wide and clipped to what is left of the band below its y
            // (212 − 191 = 21), so longer text is cut off.
            doc.drawContents(&p, QRectF(0, 0, c.Px(609), c.Px(kAlturaBanda - t.y)));
            p.restore();
        }
        topo += kAlturaBanda;
        ++quantos;
    }
    c.DefineFonte(8);
    // The count line goes 11 units below the last band's end.
    c.Texto(8, topo + 11 + c.Unidades(c.Pintor().fontMetrics().ascent()),
            QStringLiteral("Total de registros ..: ") + QString::number(quantos));
}
