#pragma once

#include "registers/products/grades/GravaGrades.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product-grade screen: the product, its grades, the
// divisions of the composed grades and the grades offered for its group.
class TConsultasProdGrade
{
public:
    explicit TConsultasProdGrade(TConexao* conexao) : m_conexao(conexao) {}

    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The product's code, description, group, sub-group and kind of grade
    // (none when it is missing).
    struct TProduto {
        QString codigo, descricao, grupo, subGrupo;
        int grade = 0;
    };
    std::optional<TProduto> Produto(const QString& codProd) const;
    // Empty when the grade is missing.
    QString DescricaoGrade(const QString& codGrade) const;
    // The product's grades (kinds 1 and 2) with description, bar code and price.
    void AbreGradesDoProduto(TQueryBdeDbExpress& q, const QString& codProd, bool porDescricao) const;
    void AbreSubGrades(TQueryBdeDbExpress& q, int divisao) const;
    // The product's composed grades with bar code and price.
    void AbreGradesCompostas(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The grades of the group (and sub-group), and those of no group; from
    // the product register also those with a group or sub-group left empty.
    // The rows of the product's grades as the screen shows them: prices
    // with a decimal comma and empty when the grade has none.
    QList<TLinhaGrade> LinhasDoProduto(const QString& codProd, bool porDescricao) const;
    QList<TLinhaGrade> LinhasCompostas(const QString& codProd) const;
    // The sub-grades of a division of the composed grades, "code - description".
    QStringList SubGrades(int divisao) const;
    void AbreGradesDoGrupo(TQueryBdeDbExpress& q, const QString& grupo, const QString& subGrupo, bool doCadastro,
                           bool porDescricao) const;
    // The same, code and description a grade.
    QList<QPair<QString, QString>> GradesDoGrupo(const QString& grupo, const QString& subGrupo, bool doCadastro,
                                                 bool porDescricao) const;

private:
    TConexao* m_conexao;
};
