#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QObject;
class TConexao;

// One row of a grade grid: grade code, description, bar code and the price
// as typed (decimal comma, may be empty).
struct TLinhaGrade {
    QString grade;
    QString descricao;
    QString codBarra;
    QString preco;
};

// The price rule of the grade grids. An empty price is valid; otherwise the
// points are dropped and the text must read as a number not below zero,
// which is then rewritten with the mask "#######0.00" (trimmed). On failure
// the text is emptied and mensagem holds the warning naming the grade.
bool FValidaPrecoGrade(QString& preco, const QString& grade, QString& mensagem);

// The price as stored: empty gives 0 (or null when vazioNulo).
QVariant FValorPrecoGrade(const QString& preco, bool vazioNulo);

// True when the product has stock movement for the grade in any branch.
bool FGradeComMovimento(TConexao* conexao, const QString& codProd, const QString& codGrade);

// Replaces the product's PRODGRADE rows by the given ones in one
// transaction: with integration on, an "E" row per removed grade and an "I"
// row per inserted one. Any failure rolls all of it back (the exception
// passes through), leaving the product's rows as they were.
void PGravaGradesProduto(TConexao* conexao, const QString& codProd, const QList<TLinhaGrade>& linhas,
                         bool precoVazioNulo);

// Removes every grade of the product, with an "E" integration row per grade,
// in one transaction.
void PExcluiGradesProduto(TConexao* conexao, const QString& codProd);

// True when the product has PRODGRADE rows.
bool FProdutoTemGrades(TConexao* conexao, const QString& codProd);
