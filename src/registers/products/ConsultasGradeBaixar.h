#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;

// One relation: a grade of the product and the grade of the consumption
// product that moves with it.
struct TRelacaoGradeBaixar {
    QString codProd;
    QString codGrade;
    QString codGradeBaixar;
};

// The reads of the grade relation of a consumed product: the grades of
// each product, their descriptions and the product's grade kind.
class TConsultasGradeBaixar
{
public:
    explicit TConsultasGradeBaixar(TConexao* conexao) : m_conexao(conexao) {}

    // "GRADE PADRÃO" for 0000; a composed grade (kind 3) joins the
    // descriptions of its two divisions.
    QString DescricaoGrade(const QString& codGrade, int tipo) const;
    QStringList GradesDoProduto(const QString& codProd) const;
    int TipoGrade(const QString& codProd) const;
    // The grades offered for a product, "GRADE - DESCRIÇÃO": those given
    // (none: the product's own).
    QStringList ItensGrades(const QString& codProd, int tipo, const QStringList& codigos) const;
    // The rows of the relation grid: product, grade, consumption product and
    // its grade, each grade followed by its description.
    QList<QStringList> LinhasRelacao(const QList<TRelacaoGradeBaixar>& relacao, int tipoGrade, const QString& codBaixar,
                                     int tipoBaixar) const;

private:
    TConexao* m_conexao;
};

// A product's relation from its pairs (grade, grade to consume), and the
// pairs kept from a relation.
QList<TRelacaoGradeBaixar> FRelacaoDosPares(const QString& codProd, const QList<QPair<QString, QString>>& pares);
QList<QPair<QString, QString>> FParesDaRelacao(const QList<TRelacaoGradeBaixar>& relacao);
// The relation kept from the grid's rows (as LinhasRelacao gives them): the
// rows with a product, each grade by its code.
QList<TRelacaoGradeBaixar> FRelacaoDasLinhas(const QList<QStringList>& linhas);
