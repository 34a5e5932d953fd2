/*
 * Turns customer records into fixed-width text lines for label printing. LeLayoutEtqCliente reads
 * the layout rows of TABETQ. MontaEtiquetasClientes builds each label's lines from those rows and
 * sets the labels side by side in bands. Values of other tables come through a TBuscaEtiqueta,
 * which FBuscaEtiquetaBanco builds over the database.
 */
#include "registers/customers/EtiquetasClientes.h"

#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>
#include <QDateTime>

// Three rows with fixed names set the band geometry from their TAMANHO. Any row, these three
// included, becomes a printed field only when it is not fixed and is selected for printing. Qtde
// and Altura are capped at 100 after the loop, while Largura is kept as stored.
TLayoutEtqCliente LeLayoutEtqCliente(TConexao* conexao)
{
    TLayoutEtqCliente l;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM TABETQ WHERE ARQUIVO = '1' ORDER BY ARQUIVO, POSICAO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        auto t = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const QString nome = t("NOME");
        const int tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
        if (nome == QLatin1String("Qtde Etiquetas"))
            l.Qtde = qMax(1, tamanho);
        else if (nome == QLatin1String("Tamanho Etiqueta"))
            l.Largura = tamanho;
        else if (nome == QLatin1String("Altura Etiqueta"))
            l.Altura = tamanho;
        if (t("FIXO") == QLatin1String("S") || t("SELECIONADO_IMPRESSO") != QLatin1String("S"))
            continue;
        TCampoEtqCliente c;
        c.Nome = nome;
        // The names are upper-cased, so the record maps given to MontaEtiquetasClientes need
        // upper-case keys, or their values read as empty.
        c.Campo = t("CAMPO").toUpper();
        c.Tabela = t("TABELA").toUpper();
        c.TabelaChave = t("TABELACHAVE").toUpper();
        c.CampoChave = t("CAMPOCHAVE").toUpper();
        c.Rotulo = q.FieldByName(QStringLiteral("ROTULO")).AsString();
        c.Tamanho = tamanho;
        c.Linha = q.FieldByName(QStringLiteral("LINHA")).AsInteger();
        c.Coluna = q.FieldByName(QStringLiteral("COLUNA")).AsInteger();
        l.Campos << c;
    }
    l.Qtde = qMin(l.Qtde, 100);
    l.Altura = qMin(l.Altura, 100);
    return l;
}

TBuscaEtiqueta FBuscaEtiquetaBanco(TConexao* conexao)
{
    // Table and column names cannot be bound as parameters, so they are spliced into the text only
    // after FCampoExiste accepts them. An unknown name or a missing row gives an empty string.
    return [conexao](const QString& tabela, const QString& chave, const QVariant& valor, const QString& campo) {
        // Names come from the layout table: only real tables and columns pass.
        if (!FCampoExiste(conexao, tabela, chave) || !FCampoExiste(conexao, tabela, campo))
            return QString();
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select first 1 %1 from %2 where %3 = :PValor").arg(campo, tabela, chave));
        q.ParamByName(QStringLiteral("PValor")).SetValue(valor);
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(campo).AsString();
    };
}

namespace {

QString Cep(const QString& cep)
{
    const QString c = cep.trimmed();
    // Eight digits become five, a dash and three, so "01310100" gives "01310-100". A shorter value
    // keeps what it has: "123" gives "123-".
    return c.isEmpty() ? QString() : c.left(5) + QLatin1Char('-') + c.mid(5, 3);
}

QString AjustaEsquerda(const QString& texto, int tamanho)
{
    // The text is cut, then trimmed, then padded, so leading spaces are lost: "  Rua A" with size
    // 5 gives "Rua  ".
    return texto.left(tamanho).trimmed().leftJustified(tamanho, QLatin1Char(' '));
}

QString TextoCampo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString();
}

// A lookup row (TabelaChave set) takes its key from the record's CampoChave and is cut to Tamanho
// but never padded. A key whose name contains CODCIDADE, such as CODCIDADEENT, is looked up as
// CODCIDADE in the other table.
QString Valor(const TCampoEtqCliente& c, const QVariantMap& r, bool iniciaLinha, const TBuscaEtiqueta& busca)
{
    QString v;
    if (!c.TabelaChave.isEmpty()) {
        const QVariant chave = r.value(c.CampoChave);
        const QString coluna = c.CampoChave.contains(QLatin1String("CODCIDADE")) ? QStringLiteral("CODCIDADE") : c.CampoChave;
        v = busca ? busca(c.Tabela, coluna, chave, c.Campo) : QString();
        if (c.Tamanho >= 1)
            v = v.left(c.Tamanho);
        return v;
    }
    // A row without a column prints its caption. On a line-starting row it does so only when its
    // name begins with CAMPOLIVRE in any case; otherwise it prints nothing.
    if (c.Campo.isEmpty()) {
        if (!iniciaLinha || c.Nome.left(10).toUpper() == QLatin1String("CAMPOLIVRE"))
            return c.Rotulo;
        return QString();
    }
    if (c.Campo == QLatin1String("CEP") || c.Campo == QLatin1String("CEPENT") || c.Campo == QLatin1String("CEPCOB"))
        return Cep(r.value(c.Campo).toString());
    v = TextoCampo(r.value(c.Campo));
    if (c.Tamanho >= 1)
        v = AjustaEsquerda(v, c.Tamanho);
    return v;
}

} // namespace

QStringList MontaEtiquetasClientes(const TLayoutEtqCliente& layout, const QList<QVariantMap>& registros,
                                   const TBuscaEtiqueta& busca)
{
    QStringList saida;
    if (layout.Campos.isEmpty() || registros.isEmpty())
        return saida;
    // The first row's Linha is the number of blank lines printed before every band.
    const int brancos = layout.Campos.first().Linha;
    // One label: its lines, each the slots of one line-starting row and the
    // continuing rows after it.
    auto etiqueta = [&](const QVariantMap& r) {
        QList<QPair<int, QString>> linhas; // start column, text
        // A row with non-zero Linha starts a new line and rows with Linha 0 continue it; the first
        // row always starts one.
        for (int i = 0; i < layout.Campos.size();) {
            const TCampoEtqCliente& primeiro = layout.Campos.at(i);
            QString texto = QString(primeiro.Coluna, QLatin1Char(' ')) + Valor(primeiro, r, true, busca);
            ++i;
            while (i < layout.Campos.size() && layout.Campos.at(i).Linha == 0) {
                const TCampoEtqCliente& c = layout.Campos.at(i);
                // Coluna counts from the label's left edge, including the leading spaces of the
                // line's first row. A value already past that column is appended with no gap.
                if (texto.size() < c.Coluna)
                    texto = texto.leftJustified(c.Coluna, QLatin1Char(' '));
                texto += Valor(c, r, false, busca);
                ++i;
            }
            linhas.append({primeiro.Coluna, texto.mid(primeiro.Coluna)});
        }
        return linhas;
    };
    // For example, 7 records with Qtde 3 make bands of 3, 3 and 1 labels, and each band gives
    // brancos plus Altura lines.
    for (int inicio = 0; inicio < registros.size(); inicio += layout.Qtde) {
        for (int b = 0; b < brancos; ++b)
            saida << QString();
        QVector<QList<QPair<int, QString>>> banda;
        for (int k = 0; k < layout.Qtde && inicio + k < registros.size(); ++k)
            banda << etiqueta(registros.at(inicio + k));
        // Only Altura lines are printed per label. Lines beyond that are lost, and a shorter label
        // leaves its place empty in the later lines.
        for (int i = 0; i < layout.Altura; ++i) {
            QString linha;
            for (int k = 0; k < banda.size(); ++k) {
                if (i >= banda.at(k).size())
                    continue;
                // Label k, counted from 0, starts at k times Largura plus its line's start column:
                // Largura 40, k 2 and column 4 give 84.
                const int coluna = k * layout.Largura + banda.at(k).at(i).first;
                if (linha.size() < coluna)
                    linha = linha.leftJustified(coluna, QLatin1Char(' '));
                linha += banda.at(k).at(i).second + QStringLiteral("  ");
            }
            saida << linha;
        }
    }
    return saida;
}
