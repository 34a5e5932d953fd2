/*
 * Wraps each read and write of PRACTRA, and the city and state look-ups, in its own query on the
 * connection given at construction. Look-ups answer with a flag or a single text through
 * FExisteLinha and FPrimeiroTexto. AbreCidades and AbreLista instead fill the caller's query and
 * leave it open for the caller to walk. No method keeps state between calls, so they can be called
 * in any order.
 */
#include "registers/commercial/ConsultasPracTr.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Estado.h"

void TConsultasPracTr::AbreCidades(TQueryBdeDbExpress& q, const QString& uf) const
{
    // P1 is bound only when a state is given, because only the per-state statement carries that
    // parameter.
    q.SQL().SetText(uf.isEmpty() ? Entidades::Cidade::SqlCodCidadeCidadeOrdemCidade()
                                 : Entidades::Cidade::SqlCodCidadeCidadePorEstadoOrdemCidade());
    if (!uf.isEmpty())
        q.ParamByName(QStringLiteral("P1")).SetValue(uf);
    q.Open();
}

QString TConsultasPracTr::EstadoDaCidade(const QString& codCidade) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select ESTADO from CIDADES where CODCIDADE = :P1"), {codCidade});
}

bool TConsultasPracTr::PracaExiste(const QString& codPraca) const
{
    // An area has one row per city, so `first 1` stops at the first of them.
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODPRACA from PRACTRA where CODPRACA = :P1"), {codPraca});
}

QString TConsultasPracTr::DescricaoPraca(const QString& codPraca) const
{
    // AtualizaDescricao writes the description on every row of the area, so the first row found
    // gives it.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 DESCRICAO from PRACTRA where CODPRACA = :P1"), {codPraca});
}

bool TConsultasPracTr::EstadoExiste(const QString& uf) const
{
    return Entidades::Estado::Existe(m_conexao, uf);
}

bool TConsultasPracTr::CidadeExiste(const QString& codCidade, const QString& uf) const
{
    // With no state only the city code is checked; with a state the city must also belong to it.
    return uf.isEmpty()
               ? Entidades::Cidade::Existe(m_conexao, codCidade)
               : Entidades::Cidade::ExistePorCodCidadeEstado(m_conexao, codCidade, uf);
}

bool TConsultasPracTr::ParExiste(const QString& codPraca, const QString& codCidade) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select CODPRACA from PRACTRA where CODPRACA = :P1 and CODCIDADE = :P2"),
                        {codPraca, codCidade});
}

QStringList TConsultasPracTr::CidadesDaPraca(const QString& codPraca) const
{
    QStringList cidades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODCIDADE from PRACTRA where CODPRACA = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetValue(codPraca);
    q.Open();
    // Each row of the area adds one code, in the order the database returns them. An area with no
    // rows gives an empty list.
    for (; !q.Eof(); q.Next())
        cidades << q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
    return cidades;
}

void TConsultasPracTr::AtualizaDescricao(const QString& codPraca, const QString& descricao) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Every row of the area is updated, which keeps the description the same across its cities.
    q.SQL().SetText(QStringLiteral("update PRACTRA set DESCRICAO = :P1 where CODPRACA = :P2"));
    q.ParamByName(QStringLiteral("P1")).SetValue(descricao);
    q.ParamByName(QStringLiteral("P2")).SetValue(codPraca);
    q.ExecSQL();
}

void TConsultasPracTr::ExcluiCidade(const QString& codPraca, const QString& codCidade) const
{
    TQueryBdeDbExpress apaga(m_conexao);
    // Removes a single area-city pair. Once the area's last city is removed, PracaExiste reports
    // false for that area.
    apaga.SQL().SetText(QStringLiteral("delete from PRACTRA where CODPRACA = :P1 and CODCIDADE = :P2"));
    apaga.ParamByName(QStringLiteral("P1")).SetValue(codPraca);
    apaga.ParamByName(QStringLiteral("P2")).SetValue(codCidade);
    apaga.ExecSQL();
}

void TConsultasPracTr::AbreLista(TQueryBdeDbExpress& t, const QString& codPraca) const
{
    // An empty code lists every area, ordered by area and then by city; otherwise only that area's
    // cities are listed.
    if (codPraca.isEmpty()) {
        t.SQL().SetText(QStringLiteral("select * from PRACTRA order by CODPRACA, CODCIDADE"));
    } else {
        t.SQL().SetText(QStringLiteral("select * from PRACTRA where CODPRACA = :P1 order by CODCIDADE"));
        t.ParamByName(QStringLiteral("P1")).SetValue(codPraca);
    }
    t.Open();
}

QString TConsultasPracTr::NomeCidade(const QString& codCidade) const
{
    return Entidades::Cidade::Cidade(m_conexao, codCidade);
}
