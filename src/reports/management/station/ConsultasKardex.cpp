/*
 * Answers the stock card report's filter and body from the database. Two helpers turn a query into
 * (code, name) pairs or into one field's text. The lookups check codes, fetch descriptions and
 * names, and build the grade list. FAbreProdutos composes the product query from the filter, and
 * FAbreMovimentos then reads the movements of each listed product and grade. Every read goes
 * through FAbreConsultaPosto, with values in the order of the placeholders.
 */
#include "reports/management/station/ConsultasKardex.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Grade.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Produto.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasKardex
{
namespace {

// Walks the whole result and reads the columns aliased CODIGO and NOME, so each caller's SQL must
// use those names; an empty result gives an empty list.
QList<QPair<QString, QString>> Lista(const QString& sql, const QVariantList& chaves)
{
    QList<QPair<QString, QString>> r;
    auto q = FAbreConsultaPosto(sql, chaves);
    for (; !q->Eof(); q->Next())
        r.append({q->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed(),
                  q->FieldByName(QStringLiteral("NOME")).AsString().trimmed()});
    return r;
}

// Only the first row's field is read; no row gives an empty string, which the callers treat as not
// found or not set.
QString Primeiro(const QString& sql, const QVariantList& chaves, const char* campo)
{
    auto q = FAbreConsultaPosto(sql, chaves);
    return q->IsEmpty() ? QString() : q->FieldByName(QString::fromLatin1(campo)).AsString();
}

} // namespace

QList<QPair<QString, QString>> FFornecedores()
{
    return Lista(QStringLiteral("SELECT CODFORNEC CODIGO, NOME FROM FORNECE ORDER BY NOME, CODFORNEC"), {});
}

QList<QPair<QString, QString>> FGrupos()
{
    return Lista(QStringLiteral("SELECT CODGRUPO CODIGO, DESCRICAO NOME FROM GRUPROD ORDER BY DESCRICAO, CODGRUPO"), {});
}

QList<QPair<QString, QString>> FSubgrupos(const QString& grupo)
{
    return Lista(QStringLiteral("SELECT CODSUBGRUPO CODIGO, DESCRICAO NOME FROM SUBGRUP WHERE CODGRUPO = :P1 "
                                "ORDER BY DESCRICAO, CODSUBGRUPO"),
                 {grupo});
}

// The subquery picks the lowest or highest code and the outer read fetches that row; an empty
// PRODUTO makes the subquery null, no row matches and the pair comes back empty.
QPair<QString, QString> FProdutoExtremo(bool ultimo)
{
    auto q = FAbreConsultaPosto(
        ultimo ? QStringLiteral("SELECT CODPROD, DESCRICAO FROM PRODUTO WHERE CODPROD = (SELECT MAX(CODPROD) FROM PRODUTO)")
               : QStringLiteral("SELECT CODPROD, DESCRICAO FROM PRODUTO WHERE CODPROD = (SELECT MIN(CODPROD) FROM PRODUTO)"),
        {});
    if (q->IsEmpty())
        return {};
    return {q->FieldByName(QStringLiteral("CODPROD")).AsString(), q->FieldByName(QStringLiteral("DESCRICAO")).AsString()};
}

bool FDescricaoProduto(const QString& codProd, QString& descricao)
{
    auto q = FAbreConsultaPosto(Entidades::Produto::SqlDescricaoPorCodProd(), {codProd});
    if (q->IsEmpty())
        return false;
    descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return true;
}

int FTipoGrade(const QString& codProd)
{
    auto p = FAbreConsultaPosto(Entidades::Produto::SqlGradePorCodProd(), {codProd});
    // IsEmpty covers a code that is not registered, which FItensGrade then handles as a product
    // without grades.
    return p->IsEmpty() ? 0 : p->FieldByName(QStringLiteral("GRADE")).AsInteger();
}

QList<QPair<QString, QString>> FGradesProduto(const QString& codProd)
{
    QList<QPair<QString, QString>> r;
    auto g = FAbreConsultaPosto(QStringLiteral("SELECT PRODGRADE.CODGRADE, GRADE.DESCRICAO FROM PRODGRADE LEFT JOIN "
                                               "GRADE ON GRADE.CODGRADE = PRODGRADE.CODGRADE WHERE "
                                               "PRODGRADE.CODPROD = :P1 ORDER BY PRODGRADE.CODGRADE"),
                                {codProd});
    // Grades whose GRADE row is missing still come through the LEFT JOIN, with an empty
    // description.
    for (; !g->Eof(); g->Next())
        r.append({g->FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                  g->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

QStringList FSubgrades(const QString& codGrade)
{
    QStringList partes;
    // A grade code holds two sub-grade codes side by side: the first two characters select the
    // division 1 row and the next two the division 2 row, so "0103" looks up "01" and "03". ORDER
    // BY keeps division 1 first, and a missing row drops out of the list.
    auto d = FAbreConsultaPosto(
        QStringLiteral("SELECT TIPODIVISAO, DESCSUBGRADE FROM SUBGRADE WHERE (TIPODIVISAO = 1 AND CODSUBGRADE = :P1) "
                       "OR (TIPODIVISAO = 2 AND CODSUBGRADE = :P2) ORDER BY TIPODIVISAO"),
        {codGrade.left(2), codGrade.mid(2, 2)});
    for (; !d->Eof(); d->Next())
        partes << d->FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
    return partes;
}

QStringList FSubgradesLista(const QString& codGrade)
{
    QStringList partes;
    // Runs the same lookup and split as FSubgrades and returns the descriptions in the same order;
    // only DESCSUBGRADE is selected.
    auto d = FAbreConsultaPosto(
        QStringLiteral("SELECT DESCSUBGRADE FROM SUBGRADE WHERE (TIPODIVISAO = 1 AND CODSUBGRADE = :P1) OR "
                       "(TIPODIVISAO = 2 AND CODSUBGRADE = :P2) ORDER BY TIPODIVISAO"),
        {codGrade.left(2), codGrade.mid(2, 2)});
    for (; !d->Eof(); d->Next())
        partes << d->FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
    return partes;
}

bool FCadastrado(TCodigoKardex tipo, const QString& codigo, const QString& grupo)
{
    // Each check is an existence read, where any row means registered; grupo only narrows the
    // subgroup case, because a subgroup code is looked up within its group.
    switch (tipo) {
    case TCodigoKardex::Fornecedor:
        return !FAbreConsultaPosto(Entidades::Fornecedor::SqlExistePorCodFornec(), {codigo})->IsEmpty();
    case TCodigoKardex::Grupo:
        return !FAbreConsultaPosto(Entidades::GrupoProduto::SqlExistePorCodGrupo(), {codigo})->IsEmpty();
    case TCodigoKardex::Subgrupo:
        return !FAbreConsultaPosto(QStringLiteral("SELECT 1 FROM SUBGRUP WHERE CODSUBGRUPO = :P1 AND CODGRUPO = :P2"),
                                   {codigo, grupo})
                    ->IsEmpty();
    }
    return false;
}

bool FProdutoTemGrade(const QString& codProd, const QString& codGrade)
{
    auto g = FAbreConsultaPosto(QStringLiteral("SELECT COUNT(*) N FROM PRODGRADE WHERE CODPROD = :P1 AND CODGRADE = :P2"),
                                {codProd, codGrade});
    // COUNT(*) always yields one row, even with no match, so the field is read without an
    // emptiness check.
    return g->FieldByName(QStringLiteral("N")).AsInteger() != 0;
}

QString FDescricaoGrade(const QString& codGrade)
{
    return Primeiro(Entidades::Grade::SqlDescricaoPorCodGrade(), {codGrade}, "DESCRICAO");
}

bool FNomeAgente(const QString& tipoAgente, const QString& codigo, QString& nome)
{
    // Any tipoAgente other than exactly "C" reads the supplier's name.
    auto q = FAbreConsultaPosto(tipoAgente == QLatin1String("C")
                                    ? Entidades::Cliente::SqlNomePorCodCliente()
                                    : Entidades::Fornecedor::SqlNomePorCodFornec(),
                                {codigo});
    if (q->IsEmpty())
        return false;
    nome = q->FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool FEmpresaTransferencia(bool saida, const QDate& data, const QString& documento, QString& empresa, QString& nome)
{
    // On an exit the other side is the destination branch, and on an entry it is the origin. The
    // branch name comes through a LEFT JOIN, so an unregistered branch still returns true with its
    // name empty.
    auto q = FAbreConsultaPosto(
        saida ? QStringLiteral("SELECT T.EMPRESADESTINO EMPRESA, F.NOMEEMPRESA FROM TRANSFESTOQUE T "
                               "LEFT JOIN FILIAIS F ON (F.CODEMPRESA = T.EMPRESADESTINO) ")
                    + QStringLiteral("WHERE T.DT_TRANSF = :P1 AND T.DOCUMENTO = :P2")
              : QStringLiteral("SELECT T.EMPRESAORIGEM EMPRESA, F.NOMEEMPRESA FROM TRANSFESTOQUE T "
                               "LEFT JOIN FILIAIS F ON (F.CODEMPRESA = T.EMPRESAORIGEM) ")
                    + QStringLiteral("WHERE T.DT_TRANSF = :P1 AND T.DOCUMENTO = :P2"),
        {FDataParam(data), documento});
    if (q->IsEmpty())
        return false;
    empresa = q->FieldByName(QStringLiteral("EMPRESA")).AsString();
    nome = q->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString();
    return true;
}

bool FControleReceituario()
{
    // Only an exact "S" turns the control on; an empty PARAFAT gives an empty string and so false.
    return Primeiro(QStringLiteral("SELECT CONTROLERECEITUARIO FROM PARAFAT"), {}, "CONTROLERECEITUARIO") ==
           QLatin1String("S");
}

std::unique_ptr<TQueryBdeDbExpress> FAbreProdutos(const TFiltroKardex& f)
{
    // The checked types, bound one by one: only codes of the list reach the query.
    QString sql = QStringLiteral(
        "SELECT DISTINCT MVGERAL.CODPROD, MVGERAL.CODGRADE, PRODUTO.DESCRICAO, PRODUTO.GRADE FROM MVGERAL "
        "INNER JOIN PRODUTO ON (PRODUTO.CODPROD = MVGERAL.CODPROD) "
        "WHERE MVGERAL.CODPROD BETWEEN :PINI AND :PFIM AND MVGERAL.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM");
    // The four fixed values match the four placeholders of the base text; every optional filter
    // below appends its value right after adding its placeholder, which keeps the two in step.
    QVariantList valores{f.ProdIni, f.ProdFim, FDataParam(f.DataIni), FDataParam(f.DataFim)};
    const QList<QPair<QString, QString>> filtros{{f.Fornecedor, QStringLiteral("PRODUTO.PRINCIPALFORNEC")},
                                                 {f.Grupo, QStringLiteral("PRODUTO.CODGRUPO")},
                                                 {f.Subgrupo, QStringLiteral("PRODUTO.CODSUBGRUPO")}};
    if (!f.Grade.isEmpty()) {
        // Placeholder names take the list's current size to stay unique: with a grade and a
        // supplier, the grade becomes :PG4 and the supplier :PF5, and types {"01","51"} then add
        // ":PT0,:PT1" with their values at positions 6 and 7.
        sql += QStringLiteral(" AND MVGERAL.CODGRADE = :PG%1").arg(valores.size());
        valores << f.Grade;
    }
    // Empty fields of the filter add no condition; the column names come from the fixed list,
    // never from the filter.
    for (const auto& [valor, coluna] : filtros)
        if (!valor.isEmpty()) {
            sql += QStringLiteral(" AND ") + coluna + QStringLiteral(" = :PF%1").arg(valores.size());
            valores << valor;
        }
    if (!f.Tipos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < f.Tipos.size(); ++i) {
            marcas << QStringLiteral(":PT%1").arg(i);
            valores << f.Tipos[i];
        }
        sql += QStringLiteral(" AND MVGERAL.TIPOMOV IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Rows of one product stay together, grade after grade, under its description.
    sql += QStringLiteral(" ORDER BY PRODUTO.DESCRICAO, MVGERAL.CODPROD, MVGERAL.CODGRADE");
    return FAbreConsultaPosto(sql, valores);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreMovimentos(const QString& empresa, const QString& codProd, const QString& codGrade,
                                                    const QDate& ini, const QDate& fim)
{
    // The order ends with SEQUENCIA, so movements of the same day keep their recorded order.
    return FAbreConsultaPosto(
        // Through MVGERAL_IDX1 alone: the date index would add the whole
        // period's rows to every product's read.
        QStringLiteral("SELECT * FROM MVGERAL WHERE (CODEMPRESA = :PCODEMPRESA) AND (CODPROD = :PCODPROD) "
                       "AND (CODGRADE = :PCODGRADE) AND (DT_MOVIMENTO BETWEEN :PMOVIMENTOINI AND :PMOVIMENTOFIN) "
                       "PLAN (MVGERAL ORDER MVGERAL_IDX1 INDEX (MVGERAL_IDX1)) "
                       "ORDER BY CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"),
        {empresa, codProd, codGrade, FDataParam(ini), FDataParam(fim)});
}

QString FReceituario(const QString& empresa, const QString& tipo, const QString& documento, const QString& codProd,
                     const QString& codGrade)
{
    return Primeiro(QStringLiteral("SELECT NUMRECEITUARIO FROM PEDIDOIRECEITUARIO WHERE CODEMPRESA = :P1 AND "
                                   "TIPOPEDIDO = :P2 AND CODPEDIDO = :P3 AND CODPROD = :P4 AND CODGRADE = :P5"),
                    {empresa, tipo, documento, codProd, codGrade}, "NUMRECEITUARIO");
}

QString FCidadeCliente(const QString& codCliente)
{
    // Because of the INNER JOIN, a customer without a registered city gives an empty string, the
    // same as an unknown customer.
    return Primeiro(QStringLiteral("SELECT CIDADES.CIDADE FROM CLIENTE INNER JOIN CIDADES ON "
                                   "(CIDADES.CODCIDADE = CLIENTE.CODCIDADE) WHERE CLIENTE.CODCLIENTE = :P1"),
                    {codCliente}, "CIDADE");
}

QStringList FItensGrade(const QString& codProd, int& tipo)
{
    // tipo is answered first and is kept even when the early return below is taken.
    tipo = FTipoGrade(codProd);
    if (tipo == 0 || tipo == 2)
        return {QStringLiteral("0000 - GRADE PADRÃO")};
    QStringList itens;
    for (const auto& [codigo, grade] : FGradesProduto(codProd)) {
        // Kind 1 shows the grade's own description. Any other kind that reaches here joins its
        // sub-grade descriptions with spaces, so "0103" with "AZUL" and "M" becomes "0103 - AZUL
        // M". A grade with no description is listed by its code alone.
        const QString descricao = tipo == 1 ? grade : FSubgradesLista(codigo).join(QLatin1Char(' '));
        itens << (descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao);
    }
    return itens;
}

} // namespace ConsultasKardex
