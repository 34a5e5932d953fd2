/*
 * Groups and sub-groups of products: checks whether a group or sub-group is still used, lists
 * every group, and builds the positioned texts of the sub-group listing. GrupoSemLinhas holds the
 * shared "no row found" check. The two refusal methods build on those checks and return the text
 * shown to the user, or an empty text when deletion may go on. FCdGrupo calls RecusaExclusaoGrupo
 * before it deletes a group.
 */
#include "registers/products/ConsultasGrupos.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/GrupoProduto.h"

namespace {
// True when the query on the group code finds no row.
bool GrupoSemLinhas(TConexao* conexao, const QString& sql, const QString& codGrupo)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODGRUPO")).SetAsString(codGrupo);
    q.Open();
    // Only the first row is looked at: no row, or an empty first column, both count as "no rows".
    return q.IsEmpty() || q.DataSet()->Fields(0).AsString().isEmpty();
}
} // namespace

bool TConsultasGrupos::GrupoSemProdutos(const QString& codGrupo) const
{
    // The first column is CODGRUPO, so a product row with an empty group code would still count as
    // "no products".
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
    // Here the first column is CODPROD, so the empty-text check applies to the product code.
    return q.IsEmpty() || q.DataSet()->Fields(0).AsString().isEmpty();
}

QList<QPair<QString, QString>> TConsultasGrupos::Grupos() const
{
    QList<QPair<QString, QString>> grupos;
    const auto q = FAbreConsulta(m_conexao, Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemCodGrupo());
    // The loop has no First call: it reads from the row where the opened query stands to the end.
    for (; !q->Eof(); q->Next())
        grupos.append({q->FieldByName(QStringLiteral("CODGRUPO")).AsString(),
                       q->FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return grupos;
}

QList<TTextoListaSubGrupo> FLinhasListaSubGrupos(TDataSet& t, const std::function<QString(const QString&)>& descricaoGrupo)
{
    QList<TTextoListaSubGrupo> textos;
    QString anterior;
    // Needed besides `anterior`: without it, a first group whose code is empty would get no
    // heading, because it would equal the initial empty `anterior`.
    bool primeira = true;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString grupo = t.FieldByName(QStringLiteral("CODGRUPO")).AsString();
        // Rows (001,A), (001,B), (002,C) give the 001 heading at columns 0 and 13 on A's line, B
        // alone, then the 002 heading on C's line.
        if (primeira || grupo != anterior)
            textos << TTextoListaSubGrupo{grupo, 0} << TTextoListaSubGrupo{descricaoGrupo(grupo), 13};
        primeira = false;
        anterior = grupo;
        // Only the sub-group's description ends the line, so a group heading shares its line with
        // the group's first sub-group.
        textos << TTextoListaSubGrupo{t.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString(), 38}
               << TTextoListaSubGrupo{t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 58, true};
    }
    return textos;
}

QString TConsultasGrupos::RecusaExclusaoGrupo(const QString& codGrupo, const QString& descricao) const
{
    const QString inicio = QStringLiteral("O Grupo ") + codGrupo + QStringLiteral(" - ") + descricao
                           + QStringLiteral(" não poderá ser ");
    // Products are checked before sub-groups, and only the first reason found is returned.
    if (!GrupoSemProdutos(codGrupo))
        return inicio + QStringLiteral("excluído pois existe(m) Produto(s) utilizando o mesmo.");
    if (!GrupoSemSubGrupos(codGrupo))
        return inicio + QStringLiteral("excluído pois existe(m) SubGrupo(s) utilizando o mesmo.");
    return QString();
}

QString TConsultasGrupos::RecusaExclusaoSubGrupo(const QString& codGrupo, const QString& codSubGrupo,
                                                 const QString& descricao) const
{
    // A sub-group without products gives an empty text, which lets deletion go on.
    if (SubGrupoSemProdutos(codGrupo, codSubGrupo))
        return QString();
    return QStringLiteral("O SubGrupo ") + codGrupo + QStringLiteral(" - ") + descricao
           + QStringLiteral(" não poderá ser excluído pois existe(m) Produto(s) utilizando o mesmo.");
}
