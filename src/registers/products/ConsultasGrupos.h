#pragma once

#include <QString>

class TConexao;

// The checks before a product group or sub-group is deleted.
class TConsultasGrupos
{
public:
    explicit TConsultasGrupos(TConexao* conexao) : m_conexao(conexao) {}

    bool GrupoSemProdutos(const QString& codGrupo) const;
    bool GrupoSemSubGrupos(const QString& codGrupo) const;
    bool SubGrupoSemProdutos(const QString& codGrupo, const QString& codSubGrupo) const;

private:
    TConexao* m_conexao;
};
