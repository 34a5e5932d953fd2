#pragma once

#include <QString>
#include <QStringList>

class TConexao;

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

private:
    TConexao* m_conexao;
};
