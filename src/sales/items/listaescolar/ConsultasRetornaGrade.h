#pragma once

// What "Grade do produto" reads: the product's kind of grade, its grades,
// the sub-grades a composed grade is made of and whether a composition exists.

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

class TConsultasRetornaGrade
{
public:
    explicit TConsultasRetornaGrade(TConexao* conexao) : m_conexao(conexao) {}

    // The product's PRODUTO.GRADE; false when the product does not exist.
    bool FTipoGrade(const QString& codProd, int& tipo) const;
    // The product's grades by code: (code, description).
    QList<QPair<QString, QString>> FGradesProduto(const QString& codProd) const;
    // The sub-grade's description in the division (1 or 2), or empty.
    QString FDescricaoSubGrade(const QString& codigo, int divisao) const;
    // The sub-grades of the division that the product's grades use: (code, description).
    QList<QPair<QString, QString>> FSubGradesProduto(const QString& codProd, int divisao) const;
    bool FExisteGradeProduto(const QString& codProd, const QString& codGrade) const;

private:
    TConexao* m_conexao;
};
