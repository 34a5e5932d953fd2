/*
 * Implements the price rule and the storage of a product's grades. Price text is either validated
 * and reformatted for display or converted to a stored value, with points dropped before parsing
 * in both cases. Saving and deleting share a local MVINTEG table opened on no rows and an inner
 * delete. With integration on, that delete records an "E" row per existing grade before removing
 * the product's PRODGRADE rows. Saving then inserts each non-blank line with an "I" row, all
 * inside one TTransacao confirmed only at the end.
 */
#include "registers/products/grades/GravaGrades.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/ProdutoGrade.h"

#include <QVariant>

bool FValidaPrecoGrade(QString& preco, const QString& grade, QString& mensagem)
{
    mensagem.clear();
    // An empty or blank price is accepted untouched, with mensagem cleared.
    if (preco.trimmed().isEmpty())
        return true;
    QString texto = preco.trimmed();
    // Example: "1.234,5" becomes "1234,5" before parsing.
    texto.remove(QLatin1Char('.'));
    double valor = 0;
    try {
        valor = FTextoParaValor(texto);
    } catch (...) {
        preco.clear();
        mensagem = QStringLiteral("Valor inválido!");
        return false;
    }
    // Zero passes; only a negative value is refused.
    if (valor < 0) {
        preco.clear();
        mensagem = QStringLiteral("O Preço da grade ") + grade + QStringLiteral(" deve ser maior que 0(Zero)!");
        return false;
    }
    preco = FFormataValorMascara(QStringLiteral("#######0.00"), valor).trimmed();
    return true;
}

QVariant FValorPrecoGrade(const QString& preco, bool vazioNulo)
{
    QString texto = preco.trimmed();
    if (texto.isEmpty())
        return vazioNulo ? QVariant() : QVariant(0.0);
    texto.remove(QLatin1Char('.'));
    // A parse failure is not caught here and reaches the caller; inside PGravaGradesProduto it
    // aborts the transaction.
    return FTextoParaValor(texto);
}

bool FGradeComMovimento(TConexao* conexao, const QString& codProd, const QString& codGrade)
{
    TQueryBdeDbExpress q(conexao);
    // "first 1 1" fetches at most one row, since only existence matters.
    q.SQL().SetText(QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :PCodProd and CODGRADE = :PCodGrade"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    q.Open();
    return !q.IsEmpty();
}

bool FProdutoTemGrades(TConexao* conexao, const QString& codProd)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 1 from PRODGRADE where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    return !q.IsEmpty();
}

namespace {

// The integration row of one PRODGRADE row as it stands now.
void IntegraGrade(TConexao* conexao, TTable& mvinteg, const QString& codProd, const QString& codGrade,
                  const QString& acao)
{
    // The row is read as it stands, so for "E" this must run before the delete and for "I" after
    // the insert.
    TQuery origem;
    origem.setObjectName(QStringLiteral("ProdGrade"));
    origem.SetConnection(conexao);
    origem.SQL().SetText(Entidades::ProdutoGrade::SqlLinhaPorCodProdCodGrade());
    origem.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    origem.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    origem.Open();
    // The integration key is the product and grade codes joined by ';'.
    PGravaMvIntegTabela(QStringLiteral("PRODGRADE"), codProd + QLatin1Char(';') + codGrade, acao, origem, mvinteg);
}

void PreparaMvInteg(TTable& mvinteg, TConexao* conexao)
{
    mvinteg.setObjectName(QStringLiteral("MvInteg"));
    mvinteg.SetConnection(conexao);
    mvinteg.TableName = QStringLiteral("MVINTEG");
    // The condition 1 = 0 opens MVINTEG with no rows, so the table only serves to append
    // integration rows.
    mvinteg.SetWhere(QStringLiteral("1 = 0"));
}

void ExcluiDentro(TConexao* conexao, TTable& mvinteg, const QString& codProd)
{
    if (LoginContext().UsarInteg) {
        QStringList grades;
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProd());
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.Open();
        // Codes are collected into a list first; IntegraGrade then opens its own query for each
        // grade.
        for (; !q.Eof(); q.Next())
            grades << q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        for (const QString& g : grades)
            IntegraGrade(conexao, mvinteg, codProd, g, QStringLiteral("E"));
    }
    TQueryBdeDbExpress d(conexao);
    d.SQL().SetText(QStringLiteral("DELETE FROM PRODGRADE WHERE (CODPROD = :PCodProd)"));
    d.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    d.ExecSQL();
}

} // namespace

void PExcluiGradesProduto(TConexao* conexao, const QString& codProd)
{
    TTransacao transacao(conexao);
    TTable mvinteg;
    PreparaMvInteg(mvinteg, conexao);
    ExcluiDentro(conexao, mvinteg, codProd);
    // Without Confirma the delete is not committed.
    transacao.Confirma();
}

void PGravaGradesProduto(TConexao* conexao, const QString& codProd, const QList<TLinhaGrade>& linhas,
                         bool precoVazioNulo)
{
    TTransacao transacao(conexao);
    TTable mvinteg;
    PreparaMvInteg(mvinteg, conexao);
    // Every existing row is deleted first, so grades missing from linhas disappear and kept ones
    // are inserted afresh.
    ExcluiDentro(conexao, mvinteg, codProd);
    for (const TLinhaGrade& l : linhas) {
        // Lines with a blank grade, such as the grid's empty row, are skipped.
        if (l.grade.trimmed().isEmpty())
            continue;
        TQueryBdeDbExpress i(conexao);
        i.SQL().SetText(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, PRECOGRADE) "
                                       "values (:CODPROD, :CODGRADE, :CODBARRA, :PRECOGRADE)"));
        i.ParamByName(QStringLiteral("CODPROD")).SetAsString(codProd);
        i.ParamByName(QStringLiteral("CODGRADE")).SetAsString(l.grade.trimmed());
        // The bar code is trimmed and cut to 20 characters, matching the grid's check.
        i.ParamByName(QStringLiteral("CODBARRA")).SetAsString(l.codBarra.trimmed().left(20));
        const QVariant preco = FValorPrecoGrade(l.preco, precoVazioNulo);
        // A null value clears the parameter so PRECOGRADE is stored as NULL.
        if (preco.isNull())
            i.ParamByName(QStringLiteral("PRECOGRADE")).Clear();
        else
            i.ParamByName(QStringLiteral("PRECOGRADE")).SetAsFloat(preco.toDouble());
        i.ExecSQL();
        if (LoginContext().UsarInteg)
            IntegraGrade(conexao, mvinteg, codProd, l.grade.trimmed(), QStringLiteral("I"));
    }
    // Reached only if every insert and integration row succeeded.
    transacao.Confirma();
}
