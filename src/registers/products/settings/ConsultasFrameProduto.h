#pragma once

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product frame: the search settings and the chosen
// product.
class TConsultasFrameProduto
{
public:
    explicit TConsultasFrameProduto(TConexao* conexao) : m_conexao(conexao) {}

    void AbreParaPesq(TQueryBdeDbExpress& q) const;
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;

private:
    TConexao* m_conexao;
};
