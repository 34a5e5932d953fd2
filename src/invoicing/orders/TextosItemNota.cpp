/*
 * Builds the texts an NF item carries besides its product: serial numbers from CONTSER and used
 * goods taken in exchange from CTPERMU. The F…DoProduto functions read one product of an order
 * with a parameterised TQueryBdeDbExpress. The F…DoPedido functions read the whole order in one
 * query and group the rows by product through PorProduto. FCabeSeries and FCabePermutas then cut
 * such a text into pieces and hand them to Quebra, which packs the pieces greedily into lines of
 * at most kLargura characters.
 */
#include "invoicing/orders/TextosItemNota.h"

#include "core/FuncoesNumero.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QSqlQuery>
#include <optional>

namespace {

constexpr int kLargura = 140;

// Greedy packing. The first piece opens the first line. Each later piece joins the current line if
// the sum of both lengths stays within 140; otherwise it opens a new line of recuo blanks followed
// by the piece trimmed. Example: with a 135-character line, the piece " 12345/" (7 characters)
// makes 142, so it starts a new line as 14 blanks plus "12345/". A single piece longer than 140 is
// never split.
QStringList Quebra(const QStringList& pecas, int recuo)
{
    QStringList r;
    for (const QString& p : pecas) {
        if (r.isEmpty()) {
            r << p;
            continue;
        }
        // The test counts the indent already on a continuation line, but a piece that opens a new
        // line is placed without any length check.
        if (r.last().size() + p.size() <= kLargura)
            r.last() += p;
        else
            r << QString(recuo, QLatin1Char(' ')) + p.trimmed();
    }
    return r;
}

// One permuted good as its text shows it.
QString TextoPermuta(const QString& descricao, const QString& serie, double valor)
{
    // Only the description is cut to 40 characters. The serial number is only trimmed, and the
    // formatted value is trimmed of surrounding blanks.
    return descricao.trimmed().left(40) + QStringLiteral("(Série: ") + serie.trimmed() + QStringLiteral(" - Valor: ") +
           FFormataValorMascara(QStringLiteral("###,###,###0.00"), valor).trimmed() + QLatin1Char(')');
}

// Rows of the order grouped by the product of column 0, the text of each
// row made by `texto` and joined by " / " in the order they came.
template <class Texto>
QHash<QString, QString> PorProduto(TConexao* conexao, const QString& sql, const QList<QVariant>& valores, Texto texto)
{
    // Column 0 of the query must be the product code; the caller's lambda reads the other columns.
    std::optional<QSqlQuery> avulso;
    QSqlQuery& q = FExecutaNaConexao(conexao, sql, valores, avulso, true);
    QHash<QString, QString> r;
    while (q.next()) {
        // operator[] creates an empty entry the first time a product appears, so the " / "
        // separator is added only from that product's second row on. Rows join in the order the
        // query returns them.
        QString& t = r[q.value(0).toString().trimmed()];
        if (!t.isEmpty())
            t += QStringLiteral(" / ");
        t += texto(q);
    }
    return r;
}

} // namespace

QHash<QString, QString> FSeriesDoPedido(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                                        const QString& CodPedido)
{
    // The ORDER BY makes each product's serial numbers come out in ascending order.
    return PorProduto(conexao,
                      QStringLiteral("SELECT CODPROD, NUMSERIE FROM CONTSER WHERE CODEMPRESA = ? AND TIPOMOV = ? AND "
                                     "DOCUMENTO = ? ORDER BY CODPROD, NUMSERIE"),
                      {CodEmpresa, TipoPedido, CodPedido}, [](QSqlQuery& q) { return q.value(1).toString().trimmed(); });
}

QHash<QString, QString> FPermutasDoPedido(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                                          const QString& CodPedido)
{
    // No ORDER BY here, so the exchanged goods of a product join in whatever order the database
    // returns them.
    return PorProduto(conexao,
                      QStringLiteral("SELECT T.CODPRODNOVO, T.NUMSERIE, T.VALORUSADO, P.DESCRICAO FROM CTPERMU T LEFT JOIN "
                                     "PRODUTO P ON P.CODPROD = T.CODPRODUSADO WHERE T.CODEMPRESA = ? AND T.TIPOPEDIDO = ? "
                                     "AND T.CODPEDIDO = ?"),
                      {CodEmpresa, TipoPedido, CodPedido}, [](QSqlQuery& q) {
                          return TextoPermuta(q.value(3).toString(), q.value(1).toString(), q.value(2).toDouble());
                      });
}

QString FSeriesDoProduto(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                         const QString& CodPedido, const QString& CodProd)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT NUMSERIE FROM CONTSER WHERE CODEMPRESA = :P1 AND TIPOMOV = :P2 AND DOCUMENTO = :P3 "
                                   "AND CODPROD = :P4 ORDER BY NUMSERIE"));
    // Items(0)…Items(3) are filled by position and must follow the order of :P1…:P4 in the SQL.
    q.Params().Items(0).SetValue(CodEmpresa);
    q.Params().Items(1).SetValue(TipoPedido);
    q.Params().Items(2).SetValue(CodPedido);
    q.Params().Items(3).SetValue(CodProd);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
    // Gives an empty string when the product has no serial numbers in the order.
    return r.join(QStringLiteral(" / "));
}

QString FPermutasDoProduto(TConexao* conexao, const QString& CodEmpresa, const QString& TipoPedido,
                           const QString& CodPedido, const QString& CodProd)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT T.NUMSERIE, T.VALORUSADO, P.DESCRICAO FROM CTPERMU T LEFT JOIN PRODUTO P ON "
                                   "P.CODPROD = T.CODPRODUSADO WHERE T.CODEMPRESA = :P1 AND T.TIPOPEDIDO = :P2 AND "
                                   "T.CODPEDIDO = :P3 AND T.CODPRODNOVO = :P4"));
    q.Params().Items(0).SetValue(CodEmpresa);
    q.Params().Items(1).SetValue(TipoPedido);
    q.Params().Items(2).SetValue(CodPedido);
    q.Params().Items(3).SetValue(CodProd);
    // A good without a PRODUTO row still gets a line through the LEFT JOIN, with an empty
    // description.
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << TextoPermuta(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                          q.FieldByName(QStringLiteral("NUMSERIE")).AsString(),
                          q.FieldByName(QStringLiteral("VALORUSADO")).AsFloat());
    return r.join(QStringLiteral(" / "));
}

QStringList FCabeSeries(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    // Cut after each separator: the "," of a typed list and the "/" that
    // joins the numbers (" / ").
    QStringList pecas;
    QString peca;
    // Each separator stays at the end of its own piece. For example, "1, 2 / 3" becomes "1,", " 2
    // /" and " 3". Quebra trims a piece only when it starts a new line.
    for (const QChar ch : texto) {
        peca += ch;
        if (ch == QLatin1Char(',') || ch == QLatin1Char('/')) {
            pecas << peca;
            peca.clear();
        }
    }
    if (!peca.isEmpty())
        pecas << peca;
    return Quebra(pecas, 14);
}

QStringList FCabePermutas(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    QStringList pecas;
    // The blank is put back in front of every word after the first, so the pieces join into the
    // original text. Runs of blanks yield pieces of a single blank.
    const QStringList palavras = texto.split(QLatin1Char(' '));
    for (int i = 0; i < palavras.size(); ++i)
        pecas << (i == 0 ? palavras[i] : QLatin1Char(' ') + palavras[i]);
    return Quebra(pecas, 15);
}
