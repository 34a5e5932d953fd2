#pragma once

#include <QString>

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
    // "first - second" for the grade's two divisions (empty when missing).
    QString DescricaoPar(const QString& grade) const;
    void AbreGradesDoProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

private:
    TConexao* m_conexao;
};
