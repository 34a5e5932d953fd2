/*
 * Runs the two lookups that fill the promotional-price screen's grids when one of its "all" boxes
 * is ticked. Each lookup opens a query on the stored connection, walks it from the first row to
 * the last, and returns (code, text) pairs in code order. Codes are trimmed and the texts are kept
 * exactly as read.
 */
#include "stock/registers/ConsultasAlteraPrecoProm.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

QList<QPair<QString, QString>> TConsultasAlteraPrecoProm::ProdutosDoGrupo(const QString& codGrupo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO, CODGRUPO from PRODUTO where CODGRUPO = :PCodGrupo "
                                   "order by CODPROD"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

QList<QPair<QString, QString>> TConsultasAlteraPrecoProm::ClientesAutorizados() const
{
    TQueryBdeDbExpress q(m_conexao);
    // A customer is listed only when it has a CLIENTEAUT row. Rows whose ATIVO is null count as
    // active, as do rows with any ATIVO other than 'N'.
    q.SQL().SetText(QStringLiteral("select CLIENTE.CODCLIENTE, CLIENTE.NOME from CLIENTE inner join CLIENTEAUT on "
                                   "CLIENTEAUT.CODCLIENTE = CLIENTE.CODCLIENTE where ((CLIENTE.ATIVO <> 'N') or "
                                   "(CLIENTE.ATIVO is null)) order by CLIENTE.CODCLIENTE"));
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("NOME")).AsString()});
    return r;
}
