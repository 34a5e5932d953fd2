#include "registers/suppliers/ConsultasTransportadora.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

TConsultasTransportadora::TConsultasTransportadora(TConexao* conexao) : m_conexao(conexao) {}

TConsultasTransportadora::~TConsultasTransportadora() = default;

bool TConsultasTransportadora::TemTransportadora() const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODTRANSPT from TRANSPT"));
}

bool TConsultasTransportadora::FornecedorExiste(const QString& codigo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select CODFORNEC from FORNECE where CODFORNEC = :P1"), {codigo});
}

QString TConsultasTransportadora::NomeFornecedor(const QString& codigo) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select NOME from FORNECE where CODFORNEC = :P1"), {codigo});
}

QString TConsultasTransportadora::NomeCidade(const QString& codCidade)
{
    if (!m_cidade) {
        m_cidade = std::make_unique<TQueryBdeDbExpress>(m_conexao);
        m_cidade->SQL().SetText(QStringLiteral("select CIDADE from CIDADES where CODCIDADE = :P1"));
    }
    m_cidade->ParamByName(QStringLiteral("P1")).SetValue(codCidade);
    m_cidade->Open();
    return m_cidade->IsEmpty() ? QString() : m_cidade->FieldByName(QStringLiteral("CIDADE")).AsString();
}
