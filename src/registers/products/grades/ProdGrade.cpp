/*
 * Resolves grade descriptions and keeps a product's PRODGRADE rows in memory. FDescricaoGrade
 * reads the product's GRADE kind first. Kind 0 or code "0000" means the default grade, and kinds 1
 * and 2 look the code up in GRADE. Kind 3 splits a four-character code into two two-character
 * sub-grade codes of divisions 1 and 2 and joins their descriptions. TColProdGrade owns its items
 * through unique_ptr, loads them from a product's rows, and writes back only CodGradeBaixar, one
 * update per item.
 */
#include "registers/products/grades/ProdGrade.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ProdutoGrade.h"

QString TProdGrade::FDescricaoGrade(QObject* conexao, const QString& codProd, const QString& codGrade)
{
    int tipo = 0;
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select Grade from Produto Where Produto.CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.Open();
        // A missing product leaves tipo at 0, which gives the default description.
        if (!q.IsEmpty())
            tipo = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    }
    if (tipo == 0 || codGrade == QLatin1String("0000"))
        return QStringLiteral("GRADE PADRÃO");

    QString grade;
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(Entidades::ProdutoGrade::SqlLinhaPorCodProdCodGrade());
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
        q.Open();
        // Empty when the product has no such PRODGRADE row.
        if (q.IsEmpty())
            return QString();
        grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    }

    if (tipo == 1 || tipo == 2) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("SELECT * FROM GRADE WHERE CODGRADE = :CODGRADE"));
        q.ParamByName(QStringLiteral("CODGRADE")).SetAsString(grade);
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    if (tipo == 3) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral(
            "select TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE as DESCRICAO from SUBGRADE "
            "where CODSUBGRADE = :PDiv1 and TIPODIVISAO = 1 "
            "union all "
            "select TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE as DESCRICAO from SUBGRADE "
            "where CODSUBGRADE = :PDiv2 and TIPODIVISAO = 2 "
            "order by 1"));
        // Example: grade "0312" looks up "03" in division 1 and "12" in division 2.
        q.ParamByName(QStringLiteral("PDiv1")).SetAsString(grade.mid(0, 2));
        q.ParamByName(QStringLiteral("PDiv2")).SetAsString(grade.mid(2, 2));
        q.Open();
        if (q.IsEmpty())
            return QString();
        QString primeira = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        q.Next();
        // Ordering by TIPODIVISAO puts division 1 first. When only one division matches, its
        // description comes first and the second part is empty, leaving a trailing space.
        QString segunda = q.Eof() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return primeira + QLatin1Char(' ') + segunda;
    }
    // Any other kind gives an empty description.
    return QString();
}

namespace {
QString DescricaoSubGrade(QObject* conexao, const QString& codigo, int divisao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select DescSubGrade from SubGrade where codsubgrade = :PCodSubGrade and tipodivisao = :PTipoDivisao"));
    q.ParamByName(QStringLiteral("PCodSubGrade")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("PTipoDivisao")).SetAsInteger(divisao);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
}
} // namespace

QString TProdGrade::FDescricaoCodigoGrade(QObject* conexao, const QString& codGrade, int tipoGrade)
{
    // Unlike FDescricaoGrade, this checks neither the product nor PRODGRADE; a missing sub-grade
    // contributes an empty part around the space.
    if (tipoGrade == 3)
        return DescricaoSubGrade(conexao, codGrade.mid(0, 2), 1) + QLatin1Char(' ')
            + DescricaoSubGrade(conexao, codGrade.mid(2, 2), 2);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select Grade.Descricao from Grade Where Grade.CodGrade = :PCodGrade"));
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

TColProdGrade::TColProdGrade(QObject* conexao) : m_conexao(conexao) {}

TColProdGrade::~TColProdGrade() = default;

void TColProdGrade::PAdiciona(std::unique_ptr<TProdGrade> item)
{
    m_itens.push_back(std::move(item));
}

TProdGrade& TColProdGrade::PAdiciona()
{
    // The returned reference stays valid while the item is held, because items live on the heap,
    // until PLimpa or destruction.
    m_itens.push_back(std::make_unique<TProdGrade>());
    return *m_itens.back();
}

void TColProdGrade::PLimpa()
{
    m_itens.clear();
}

// Rows are appended to the current items; nothing is cleared first.
void TColProdGrade::PCarrega(const QString& codProd, bool soComBaixar)
{
    TQueryBdeDbExpress q(m_conexao);
    QString sql = Entidades::ProdutoGrade::SqlLinhaPorCodProd();
    if (soComBaixar)
        sql += QStringLiteral(" and CodGradeBaixar is not null and CodGradeBaixar <> ''");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TProdGrade& g = PAdiciona();
        g.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        g.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        g.CodBarra = q.FieldByName(QStringLiteral("CODBARRA")).AsString();
        g.PrecoGrade = q.FieldByName(QStringLiteral("PRECOGRADE")).AsFloat();
        g.CodGradeBaixar = q.FieldByName(QStringLiteral("CODGRADEBAIXAR")).AsString();
    }
}

void TColProdGrade::PAtribuiCodProd(const QString& codProd)
{
    // Only the in-memory items change; nothing is written to the database.
    for (auto& g : m_itens)
        g->CodProd = codProd;
}

void TColProdGrade::PGravaGradeBaixar(const TProdGrade& item)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update ProdGrade set CodGradeBaixar = :CodGradeBaixar "
                                   "where ProdGrade.CodProd = :CodProd and ProdGrade.CodGrade = :CodGrade"));
    q.ParamByName(QStringLiteral("CodGradeBaixar")).SetAsString(item.CodGradeBaixar);
    q.ParamByName(QStringLiteral("CodProd")).SetAsString(item.CodProd);
    q.ParamByName(QStringLiteral("CodGrade")).SetAsString(item.CodGrade);
    q.ExecSQL();
}

void TColProdGrade::PGravaGradesBaixar()
{
    // Each item gets its own update, in collection order.
    for (const auto& g : m_itens)
        PGravaGradeBaixar(*g);
}
