/*
 * Answers the carrier register's lookups through one connection that the class does not own.
 * Supplier checks go through the Fornecedor entity helpers. The city name uses one query that is
 * created on first use and then reopened with a new bound code on each call.
 */
#include "registers/suppliers/ConsultasTransportadora.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Fornecedor.h"

TConsultasTransportadora::TConsultasTransportadora(TConexao* conexao) : m_conexao(conexao) {}

TConsultasTransportadora::~TConsultasTransportadora() = default;

bool TConsultasTransportadora::TemTransportadora() const
{
    // "first 1" limits the read to a single row, because only the presence of a row matters.
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODTRANSPT from TRANSPT"));
}

bool TConsultasTransportadora::FornecedorExiste(const QString& codigo) const
{
    return Entidades::Fornecedor::Existe(m_conexao, codigo);
}

QString TConsultasTransportadora::NomeFornecedor(const QString& codigo) const
{
    return Entidades::Fornecedor::Nome(m_conexao, codigo);
}

QString TConsultasTransportadora::NomeCidade(const QString& codCidade)
{
    // The query is created and given its statement only on the first call. Later calls just rebind
    // P1 and reopen it.
    if (!m_cidade) {
        m_cidade = std::make_unique<TQueryBdeDbExpress>(m_conexao);
        m_cidade->SQL().SetText(Entidades::Cidade::SqlCidadePorCodCidade());
    }
    m_cidade->ParamByName(QStringLiteral("P1")).SetValue(codCidade);
    m_cidade->Open();
    // When no city row matches, the result is an empty string rather than a field read.
    return m_cidade->IsEmpty() ? QString() : m_cidade->FieldByName(QStringLiteral("CIDADE")).AsString();
}
