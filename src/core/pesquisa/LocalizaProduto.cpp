/*
 * Finds a product from typed text by trying, in the order PARAPESQ's Chave1..3 give, the product
 * code, the reference or the manufacturer's reference, each as one parameterised query on a
 * product statement. Tenta rebuilds and opens the query for one condition, and ProcuraPorChaves
 * picks the condition and value for each key and stops at the first hit. LocalizaProdutoPorChave
 * adds a grade bar-code fallback switched on by PARAFAT. FLocalizaProdutoPdv runs the same keys on
 * a point-of-sale statement that already has a WHERE. Whenever nothing is found, the query is
 * closed.
 */
#include "core/pesquisa/LocalizaProduto.h"

#include "core/Consultas.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"

#include <algorithm>

namespace {

// Runs the product statement with one more condition. A base that already
// ends with a WHERE clause takes the condition after " And ".
bool Tenta(TQuery& q, const QString& base, bool baseComWhere, const QString& condicao, const QString& valor,
           bool somenteAtivos)
{
    // Closing first lets the statement text be replaced; the parameter is set only after the whole
    // text is in place, since it comes from the condition's :PValor.
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(base);
    q.SQL().Add((baseComWhere ? QStringLiteral(" And ") : QStringLiteral("Where ")) + condicao);
    if (somenteAtivos)
        q.SQL().Add(QStringLiteral(" And PRODUTO.Ativo <> 'N' "));
    q.ParamByName(QStringLiteral("PValor")).SetAsString(valor);
    q.Open();
    return !q.IsEmpty();
}

// Tries the keys named in PARAPESQ (Chave1..3) in order on the base statement;
// with none named, the product code.
bool ProcuraPorChaves(QString& texto, TQuery& produto, TDataSet& paraPesq, const QString& base, bool baseComWhere,
                      bool somenteAtivos, QString* chaveEncontrada, int ultimaTecla)
{
    // Only the current row of PARAPESQ is read. A missing Chave field is skipped; a blank one is
    // kept but falls through to the final continue.
    QStringList chaves;
    if (paraPesq.Active() && !paraPesq.IsEmpty())
        for (const char* c : {"Chave1", "Chave2", "Chave3"})
            if (TField* f = paraPesq.FindField(QString::fromLatin1(c)))
                chaves << f->AsString().trimmed();
    // No key configured (a new database, a row left blank): the product code,
    // rather than finding nothing at all.
    if (std::all_of(chaves.cbegin(), chaves.cend(), [](const QString& c) { return c.isEmpty(); }))
        chaves = {QStringLiteral("Código Produto")};
    for (const QString& chave : chaves) {
        QString condicao, valor;
        // The code key needs Enter and at most 6 characters. For example "123" becomes "000123",
        // while "1234567" skips this key altogether.
        if (chave == QStringLiteral("Código Produto")) {
            if (texto.size() > 6 || ultimaTecla != kTeclaEnterLocaliza)
                continue;
            condicao = QStringLiteral("PRODUTO.CodProd = :PValor");
            valor = texto.left(6).rightJustified(6, QLatin1Char('0'));
        } else if (chave == QStringLiteral("Referência")) {
            // Both references compare the text cut to its first 20 characters.
            condicao = QStringLiteral("PRODUTO.Referencia = :PValor");
            valor = texto.left(20);
        } else if (chave == QStringLiteral("Referência Fabricante")) {
            condicao = QStringLiteral("PRODUTO.RefFabricante = :PValor");
            valor = texto.left(20);
        } else {
            continue;
        }
        // The first key that returns a row wins, and later keys are not tried.
        if (Tenta(produto, base, baseComWhere, condicao, valor, somenteAtivos)) {
            // Only the code key rewrites the caller's text, to the zero-filled form that matched.
            if (chave == QStringLiteral("Código Produto"))
                texto = valor;
            if (chaveEncontrada)
                *chaveEncontrada = chave;
            return true;
        }
    }
    return false;
}

// Built once with the file's statics and passed with baseComWhere false, so Tenta adds the WHERE.
const QString SelectProduto = Entidades::Produto::SqlLinhas();

QString ControleGrade(TConexao* conexao)
{
    // Any exception reads as no grade control, which turns the bar-code fallback off instead of
    // failing the lookup; an empty ParaFat also answers "".
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select ControleGrade From ParaFat"));
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ControleGrade")).AsString().trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

bool LocalizaProdutoPorChave(QString& texto, TQuery& produto, TDataSet& paraPesq, bool somenteAtivos,
                             QString* chaveEncontrada, int ultimaTecla)
{
    // Upper-casing happens in place before any test, so the caller sees it even when nothing is
    // found.
    texto = texto.toUpper();
    // Cleared up front so that a failed lookup leaves no key from an earlier call.
    if (chaveEncontrada)
        chaveEncontrada->clear();
    if (texto.trimmed().isEmpty())
        return false;
    if (ProcuraPorChaves(texto, produto, paraPesq, SelectProduto, false, somenteAtivos, chaveEncontrada, ultimaTecla))
        return true;
    // The fallback looks the whole upper-cased text up as PRODGRADE.CodBarra. Its CodProd is then
    // searched as a code under the same active-only rule, and only a hit replaces the text.
    if (ControleGrade(produto.Connection()) == QLatin1String("S")) {
        TQueryBdeDbExpress g(produto.Connection());
        g.SQL().SetText(QStringLiteral("Select CodProd From ProdGrade Where CodBarra = :PCodBarra"));
        g.ParamByName(QStringLiteral("PCodBarra")).SetAsString(texto);
        g.Open();
        if (!g.IsEmpty()) {
            const QString codigo = g.FieldByName(QStringLiteral("CodProd")).AsString().trimmed();
            if (Tenta(produto, SelectProduto, false, QStringLiteral("PRODUTO.CodProd = :PValor"), codigo, somenteAtivos)) {
                texto = codigo;
                if (chaveEncontrada)
                    *chaveEncontrada = QStringLiteral("Cód.Barra Grade");
                return true;
            }
        }
    }
    // Closed so that a failure never leaves the last attempt's rows open.
    produto.Close();
    return false;
}

bool FLocalizaCodProdutoPorChave(QString& texto, TQuery& resultado, TDataSet& paraPesq, QString& chaveEncontrada,
                                 int ultimaTecla)
{
    // Same lookup over all products, active or not.
    return LocalizaProdutoPorChave(texto, resultado, paraPesq, false, &chaveEncontrada, ultimaTecla);
}

bool FLocalizaProdutoPdv(QString& codigo, TQuery& produto, TDataSet& paraPesq, const QString& precoPorFilial,
                         QString& chaveEncontrada, int tecla)
{
    chaveEncontrada.clear();
    // Only a truly empty code stops here; blanks go on to the key search, untrimmed and not
    // upper-cased.
    if (codigo.isEmpty())
        return false;
    // This statement already carries a WHERE, so each condition joins with " And ", and only
    // active products count.
    if (ProcuraPorChaves(codigo, produto, paraPesq, FMontaSelectProduto(precoPorFilial), true, true, &chaveEncontrada,
                         tecla))
        return true;
    produto.Close();
    return false;
}
