#include "registers/products/ConsultasGrupos.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
// True when the query on the group code finds no row.
bool GrupoSemLinhas(TConexao* conexao, const QString& sql, const QString& codGrupo)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODGRUPO")).SetAsString(codGrupo);
    q.Open();
    return q.IsEmpty() || q.DataSet()->Fields(0).AsString().isEmpty();
}
} // namespace

bool TConsultasGrupos::GrupoSemProdutos(const QString& codGrupo) const
{
    return GrupoSemLinhas(m_conexao, QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM PRODUTO WHERE CODGRUPO = :PCODGRUPO"),
                          codGrupo);
}

bool TConsultasGrupos::GrupoSemSubGrupos(const QString& codGrupo) const
{
    return GrupoSemLinhas(m_conexao, QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM SUBGRUP WHERE CODGRUPO = :PCODGRUPO"),
                          codGrupo);
}

bool TConsultasGrupos::SubGrupoSemProdutos(const QString& codGrupo, const QString& codSubGrupo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODPROD, DESCRICAO FROM PRODUTO WHERE CODGRUPO = :PCODGRUPO AND "
                                   "CODSUBGRUPO = :PCODSUBGRUPO"));
    q.ParamByName(QStringLiteral("PCODGRUPO")).SetAsString(codGrupo);
    q.ParamByName(QStringLiteral("PCODSUBGRUPO")).SetAsString(codSubGrupo);
    q.Open();
    return q.IsEmpty() || q.DataSet()->Fields(0).AsString().isEmpty();
}
