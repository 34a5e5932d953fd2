/*
 * Answers the city reads of the districts' register: every city ordered by code, whether a code
 * exists (through Entidades::Cidade), and a city's name by code. Each call opens its own query on
 * the stored connection.
 */
#include "registers/commercial/ConsultasBairro.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"

QList<TConsultasBairro::TCidade> TConsultasBairro::Cidades() const
{
    QList<TCidade> cidades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODCIDADE, CIDADE, ESTADO from CIDADES order by CODCIDADE"));
    q.Open();
    for (; !q.Eof(); q.Next())
        cidades.append({q.FieldByName(QStringLiteral("CODCIDADE")).AsString(), q.FieldByName(QStringLiteral("CIDADE")).AsString(),
                        q.FieldByName(QStringLiteral("ESTADO")).AsString()});
    return cidades;
}

bool TConsultasBairro::CidadeExiste(const QString& codCidade) const
{
    return Entidades::Cidade::Existe(m_conexao, codCidade);
}

QString TConsultasBairro::NomeCidade(const QString& codCidade) const
{
    TQueryBdeDbExpress cidade(m_conexao);
    // The query comes from Entidades::Cidade and must take the code as P1; when no row matches,
    // the name is empty.
    cidade.SQL().SetText(Entidades::Cidade::SqlCidadePorCodCidade());
    cidade.ParamByName(QStringLiteral("P1")).SetValue(codCidade);
    cidade.Open();
    return cidade.IsEmpty() ? QString() : cidade.FieldByName(QStringLiteral("CIDADE")).AsString();
}
