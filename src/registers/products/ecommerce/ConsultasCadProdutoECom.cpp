#include "registers/products/ecommerce/ConsultasCadProdutoECom.h"

#include "core/db/QueryBdeDbExpress.h"

void TConsultasCadProdutoECom::AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    q.SQL().SetText(QStringLiteral(
        "select CodGrupo, CodSubGrupo, Descricao from SubGrup where CodGrupo = :PCodGrupo order by Descricao"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

void TConsultasCadProdutoECom::AbreGrupo(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    q.SQL().SetText(QStringLiteral("select CodGrupo, Descricao from GruProd where CodGrupo = :PCodGrupo"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

void TConsultasCadProdutoECom::AbreFabricante(TQueryBdeDbExpress& q, const QString& codFabric) const
{
    q.SQL().SetText(QStringLiteral("select CodFabric, Descricao from CadFabr where CodFabric = :PCodFabric"));
    q.ParamByName(QStringLiteral("PCodFabric")).SetAsString(codFabric);
    q.Open();
}
