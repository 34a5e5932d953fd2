/*
 * Runs the read-only queries about states, cities and post-office addresses on one connection.
 * Each method opens its own query and binds every value as a parameter, so the calls depend on no
 * order. EnderecoDoCep reuses one query for two lookups: the post-office rows, then the city code
 * by name.
 */
#include "registers/suppliers/ConsultasCidades.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"

namespace {

// The registers that point to a city: table, its city columns, label.
struct TReferenciaCidade {
    // The table name is pasted into the SQL text, not bound.
    const char* tabela;
    // City columns of the table; those absent from the database are skipped.
    QStringList colunas;
    // Returned when the table has a row pointing to the city.
    const char* rotulo;
};

} // namespace

bool TConsultasCidades::EstadoCadastrado(const QString& uf) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select ESTADO from ESTADOS where ESTADO = :PEstado"));
    q.ParamByName(QStringLiteral("PEstado")).SetValue(uf);
    q.Open();
    return !q.IsEmpty();
}

bool TConsultasCidades::CidadeDuplicada(const QString& cidade, const QString& estado) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(
        Entidades::Cidade::SqlCodCidadePorCidadeEstado());
    q.ParamByName(QStringLiteral("PCidade")).SetValue(cidade);
    q.ParamByName(QStringLiteral("PEstado")).SetValue(estado);
    q.Open();
    return !q.IsEmpty();
}

QStringList TConsultasCidades::RegistrosComCidade(const QString& codigo) const
{
    // CLIENTE is checked on three columns joined by or, so a customer pointing to the city through
    // any of them counts.
    const TReferenciaCidade referencias[] = {
        {"CLIENTE", {QStringLiteral("CODCIDADE"), QStringLiteral("CODCIDADECOB"), QStringLiteral("CODCIDADEENT")},
         "cliente(s)"},
        {"FORNECE", {QStringLiteral("CODCIDADE")}, "fornecedor(es)"},
        {"FILIAIS", {QStringLiteral("CODCIDADE")}, "filiais"},
        {"VENDEND", {QStringLiteral("CODCIDADE")}, "vendedor(es)"},
        {"TRANSPT", {QStringLiteral("CODCIDADE")}, "transportadora(s)"},
    };
    QStringList achados;
    for (const TReferenciaCidade& r : referencias) {
        const QString tabela = QString::fromLatin1(r.tabela);
        // A register not installed in this database holds no city.
        QStringList condicoes;
        for (const QString& c : r.colunas)
            if (FCampoExiste(m_conexao, tabela, c))
                condicoes << c + QStringLiteral(" = :PCidade");
        // A table with none of its columns present is not queried at all.
        if (condicoes.isEmpty())
            continue;
        TQueryBdeDbExpress q(m_conexao);
        // For FORNECE the text is "select first 1 1 from FORNECE where CODCIDADE = :PCidade"; one
        // row is enough to prove the reference.
        q.SQL().SetText(QStringLiteral("select first 1 1 from ") + tabela + QStringLiteral(" where ")
                        + condicoes.join(QStringLiteral(" or ")));
        q.ParamByName(QStringLiteral("PCidade")).SetValue(codigo);
        q.Open();
        if (!q.IsEmpty())
            achados << QString::fromUtf8(r.rotulo);
    }
    return achados;
}

QList<TCidadeCadastrada> TConsultasCidades::Cidades() const
{
    QList<TCidadeCadastrada> cidades;
    TQueryBdeDbExpress q(m_conexao);
    // Sorting by code after name keeps cities of the same name in a fixed order.
    q.SQL().SetText(QStringLiteral("select CODCIDADE, CIDADE, ESTADO from CIDADES order by CIDADE, CODCIDADE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        cidades.append({q.FieldByName(QStringLiteral("CODCIDADE")).AsString(),
                        q.FieldByName(QStringLiteral("CIDADE")).AsString(),
                        q.FieldByName(QStringLiteral("ESTADO")).AsString()});
    return cidades;
}

void TConsultasCidades::BloqueiosTransportadora(bool& documento, bool& inscricao) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select BLOQCGCINVTRN, BLOQIEINVTRN from PARACAD"));
    q.Open();
    // Only an exact "S" turns a switch on; a missing row or any other value leaves it off.
    documento = !q.IsEmpty() && q.FieldByName(QStringLiteral("BLOQCGCINVTRN")).AsString() == QLatin1String("S");
    inscricao = !q.IsEmpty() && q.FieldByName(QStringLiteral("BLOQIEINVTRN")).AsString() == QLatin1String("S");
}

TEnderecoDoCep TConsultasCidades::EnderecoDoCep(const QString& cep) const
{
    TEnderecoDoCep e;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Cidade::SqlPrimeiros2RuaBairro1CidadeUfPorCep());
    q.ParamByName(QStringLiteral("PCep")).SetValue(cep);
    q.Open();
    if (q.IsEmpty())
        return e;
    // achou is set as soon as one row exists, even if no city code is found below.
    e.achou = true;
    // The fields take upper case.
    e.rua = q.FieldByName(QStringLiteral("RUA")).AsString().trimmed().toUpper();
    e.bairro = q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed().toUpper();
    e.uf = q.FieldByName(QStringLiteral("UF")).AsString().trimmed().toUpper();
    // The city name is only trimmed, keeping its case, since the lookup below compares it exactly.
    const QString cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed();
    // Stepping past the first row only tells whether the CEP has a second street; that row is not
    // read.
    q.Next();
    e.varios = !q.Eof();
    q.Close();
    // The lookup ignores e.uf; when no city has this exact name, codCidade stays empty while achou
    // stays true.
    q.SQL().SetText(QStringLiteral("select first 1 CODCIDADE from CIDADES where CIDADE = :PCidade"));
    q.ParamByName(QStringLiteral("PCidade")).SetValue(cidade);
    q.Open();
    if (!q.IsEmpty())
        e.codCidade = q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed();
    return e;
}
