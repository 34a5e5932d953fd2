#pragma once

#include "registers/products/grades/GravaGrades.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the automatic definition of composed grades: the divisions,
// the description of a pair, the product and its grades.
class TConsultasDefAut
{
public:
    explicit TConsultasDefAut(TConexao* conexao) : m_conexao(conexao) {}

    // The divisions of one kind (1 or 2), by description.
    void AbreDivisoes(TQueryBdeDbExpress& q, int divisao) const;
    // The same, "code - description" each.
    QStringList Divisoes(int divisao) const;
    // "first - second" for the grade's two divisions (empty when missing).
    QString DescricaoPar(const QString& grade) const;
    void AbreGradesDoProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The product's grades as the grid shows them: the pair's description,
    // the bar code and the price (decimal comma; empty when it has none).
    QList<TLinhaGrade> LinhasDoProduto(const QString& codProd) const;
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The product's description and kind of grade (none when it is missing).
    struct TProduto {
        QString descricao;
        int grade = 0;
    };
    std::optional<TProduto> Produto(const QString& codProd) const;

private:
    TConexao* m_conexao;
};
