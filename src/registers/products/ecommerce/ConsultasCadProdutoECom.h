#pragma once

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// The look-ups of the e-commerce product screen: the group, its sub-groups
// and the maker.
class TConsultasCadProdutoECom
{
public:
    explicit TConsultasCadProdutoECom(TConexao* conexao) : m_conexao(conexao) {}

    void AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const;
    void AbreGrupo(TQueryBdeDbExpress& q, const QString& codGrupo) const;
    void AbreFabricante(TQueryBdeDbExpress& q, const QString& codFabric) const;

private:
    TConexao* m_conexao;
};
