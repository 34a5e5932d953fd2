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

std::optional<QString> TConsultasCadProdutoECom::DescricaoGrupo(const QString& codGrupo) const
{
    if (codGrupo.trimmed().isEmpty())
        return std::nullopt;
    TQueryBdeDbExpress q(m_conexao);
    AbreGrupo(q, codGrupo);
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

std::optional<QString> TConsultasCadProdutoECom::DescricaoFabricante(const QString& codFabric) const
{
    if (codFabric.trimmed().isEmpty())
        return std::nullopt;
    TQueryBdeDbExpress q(m_conexao);
    AbreFabricante(q, codFabric);
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

QList<QPair<QString, QString>> TConsultasCadProdutoECom::SubGrupos(const QString& codGrupo) const
{
    QList<QPair<QString, QString>> lista;
    TQueryBdeDbExpress q(m_conexao);
    AbreSubGrupos(q, codGrupo);
    for (; !q.Eof(); q.Next())
        lista << qMakePair(q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return lista;
}
