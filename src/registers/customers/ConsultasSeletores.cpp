/*
 * Fills the two customer selector lists by running one query each on the held connection and
 * collecting code and description pairs in the order the query returns them; an empty table gives
 * an empty list.
 */
#include "registers/customers/ConsultasSeletores.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/GrupoProduto.h"

QList<QPair<QString, QString>> TConsultasSeletores::Status() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * from Clascli Order by CodClascli"));
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODCLASCLI")).AsString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

// The SQL comes from the product-group entity, so the row order is whatever that text asks for;
// only CODGRUPO and DESCRICAO are read.
QList<QPair<QString, QString>> TConsultasSeletores::GruposProduto() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemCodGrupo());
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODGRUPO")).AsString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}
