/*
 * Opens the customer and product lookups, checks fractional quantities against the PARAFAT switch
 * and product flags, builds the product SELECT the screens share and creates per-branch price
 * rows. Each lookup closes the query it is given and replaces its SQL text. FMontaSelectProduto
 * and FTrocaPrecoProdutoPorFilial both take their price columns from ColunasPreco, so a column
 * added there is both selected and rewritten.
 */
#include "core/consultas/ConsultasCadastros.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Produto.h"

#include <QRegularExpression>
#include <cmath>

using namespace CondicoesConsulta;

bool FAbreCliente(TQueryBdeDbExpress& q, const QString& CodCliente)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CodCliente"), QStringLiteral("PCodCliente"), CodCliente);
    // An empty code adds no condition, so the statement has no WHERE and every customer row is
    // opened.
    return AbreComCondicoes(q, Entidades::Cliente::SqlLinhas(), c);
}

bool FAbreProduto(TQueryBdeDbExpress& q, const QString& CodProd)
{
    // Follows the same steps as AbreComCondicoes, written out.
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    q.SQL().SetText(Entidades::Produto::SqlLinhas() + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FValidaFracionado(TConexao* conexao, const QString& CodProd, const QString& QuantidadeTexto)
{
    // Every dot is removed as a thousands mark and the comma becomes the decimal point, so
    // "1.234,5" reads as 1234.5. Text that does not parse, and whole quantities, are accepted
    // without reading the database.
    QString texto = QuantidadeTexto.trimmed();
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double quantidade = texto.toDouble(&ok);
    if (!ok || quantidade == std::floor(quantidade))
        return true;

    TQueryBdeDbExpress q(conexao);
    // Only the first PARAFAT row is read; with no row, or a flag other than S, no quantity is
    // checked.
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 CONTROLAPRODUTOFRACIONADO FROM PARAFAT"));
    q.Open();
    if (q.IsEmpty()
        || q.FieldByName(QStringLiteral("CONTROLAPRODUTOFRACIONADO")).AsString().trimmed() != QLatin1String("S"))
        return true;
    // LEFT JOIN so that a product without CODPRODBAIXA still returns its row, with FRACIONADOBAIXA
    // null.
    q.SQL().SetText(QStringLiteral("SELECT P.FRACIONADO, P.CODPRODBAIXA, B.FRACIONADO AS FRACIONADOBAIXA "
                                   "FROM PRODUTO P LEFT JOIN PRODUTO B ON B.CODPROD = P.CODPRODBAIXA "
                                   "WHERE P.CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd.trimmed());
    q.Open();
    // A code that is not in PRODUTO is accepted.
    if (q.IsEmpty())
        return true;
    // When the product deducts stock from another product, that product's flag decides.
    const bool temBaixa = !q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed().isEmpty();
    const QString fracionado =
        q.FieldByName(temBaixa ? QStringLiteral("FRACIONADOBAIXA") : QStringLiteral("FRACIONADO")).AsString().trimmed();
    if (fracionado == QLatin1String("S"))
        return true;
    // This is the only refusal, and the only path that shows a message.
    MsgAviso(QStringLiteral("Esse produto não pode ser fracionado."));
    return false;
}

namespace {

const QStringList& ColunasPreco()
{
    static const QStringList colunas = {
        QStringLiteral("PRECO"),         QStringLiteral("PRECO2"),         QStringLiteral("PRECO3"),
        QStringLiteral("PRECO4"),        QStringLiteral("LUCRO"),          QStringLiteral("LUCRO2"),
        QStringLiteral("LUCRO3"),        QStringLiteral("LUCRO4"),         QStringLiteral("DESCRICAOPRECO"),
        QStringLiteral("DESCRICAOPRECO2"),    QStringLiteral("DESCRICAOPRECO3"),     QStringLiteral("DESCRICAOPRECO4"),
        QStringLiteral("PRECOPROMO"), QStringLiteral("DATAINIPROMO"), QStringLiteral("DATAFIMPROMO")};
    return colunas;
}

} // namespace

QString FMontaSelectProduto(const QString& PrecoPorFilial)
{
    // Only an exact "S" after trimming selects branch prices; any other value reads PRODUTO's own
    // columns.
    const bool porFilial = PrecoPorFilial.trimmed() == QLatin1String("S");
    QStringList colunas = {QStringLiteral("PRODUTO.CODPROD"),       QStringLiteral("PRODUTO.DESCRICAO"),
                           QStringLiteral("PRODUTO.UNIDADE"),       QStringLiteral("PRODUTO.REFERENCIA"),
                           QStringLiteral("PRODUTO.REFFABRICANTE"), QStringLiteral("PRODUTO.ATIVO"),
                           QStringLiteral("PRODUTO.FRACIONADO"),    QStringLiteral("PRODUTO.CODPRODBAIXA"),
                           QStringLiteral("PRODUTO.CODGRUPO"),      QStringLiteral("PRODUTO.CODSUBGRUPO"),
                           QStringLiteral("PRODUTO.TIPOPROD"),      QStringLiteral("PRODUTO.CONTROLESERIE"),
                           QStringLiteral("PRODUTO.PRODBLOQUEADO"), QStringLiteral("PRODUTO.UNIDADESAIDA")};
    for (const QString& c : ColunasPreco())
        colunas << (porFilial ? QStringLiteral("PRECOFILIAL.%1 AS %1") : QStringLiteral("PRODUTO.%1")).arg(c);
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM PRODUTO");
    if (porFilial) {
        // The branch is a code of two digits from the login context, checked
        // here before it goes into the join; callers bind only their own values.
        const QString empresa = FZeros(LoginContext().CodEmpresa, 2);
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{2}$"));
        if (!digitos.match(empresa).hasMatch())
            throw Exception(QStringLiteral("Filial inválida: %1").arg(LoginContext().CodEmpresa));
        sql += QStringLiteral(" LEFT JOIN PRECOFILIAL ON PRECOFILIAL.CODPROD = PRODUTO.CODPROD AND "
                              "PRECOFILIAL.CODEMPRESA = '%1'")
                   .arg(empresa);
    }
    // The WHERE is always present so that callers can append " and ..." conditions; it also leaves
    // out product code '0'.
    return sql + QStringLiteral(" WHERE PRODUTO.CODPROD <> '0'");
}

void FMontaSelectProduto(const QString& PrecoPorFilial, QString& sql)
{
    sql = FMontaSelectProduto(PrecoPorFilial);
}

QString FTrocaPrecoProdutoPorFilial(const QString& sql)
{
    // Built once from ColunasPreco. The word boundaries keep PRECO from matching inside PRECO2 or
    // PRECOPROMO, and the case-insensitive match also rewrites "produto.preco". The back-reference
    // keeps the column name: PRODUTO.PRECO2 becomes PRECOFILIAL.PRECO2.
    static const QRegularExpression preco(
        QStringLiteral(R"(\bPRODUTO\.(%1)\b)").arg(ColunasPreco().join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    r.replace(preco, QStringLiteral("PRECOFILIAL.\\1"));
    return r;
}

void PCriaPrecoFilial(const QString& CodProd, TQueryBdeDbExpress& q)
{
    // The branch is used as stored in the login context, without FZeros.
    const QString empresa = LoginContext().CodEmpresa;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PRECOFILIAL WHERE CODPROD = :PCodProd "
                                   "AND CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.Open();
    // Counts first and inserts only when the count is zero; the insert writes only CODPROD and
    // CODEMPRESA.
    const bool existe = q.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0;
    q.Close();
    if (existe)
        return;
    q.SQL().SetText(QStringLiteral("INSERT INTO PRECOFILIAL (CODPROD, CODEMPRESA) VALUES (:PCodProd, :PCodEmpresa)"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ExecSQL();
    q.Close();
}
