#pragma once

#include <QDate>
#include <QString>

class TConexao;

// A customer's register release: the block flag and the commercial and
// bank references, with who released it and when.
struct TLiberacaoCadastro {
    QString codCliente;
    bool bloqueado = false;
    QString refComerciais, refBancarias;
    QString usuario;
    QDate data; // invalid: none
};

// The customer as the release screen shows it.
struct TClienteLiberacao {
    bool existe = false;
    QString nome;
    bool bloqueado = false;
    bool temComplemento = false; // a COMPCLIE row exists
    QString refComerciais, refBancarias;
};

class TGravaLiBCad
{
public:
    explicit TGravaLiBCad(TConexao* conexao) : m_conexao(conexao) {}

    TClienteLiberacao Le(const QString& codCliente) const;
    // The block, the references, the trace and the integration rows in one
    // transaction; throws on failure with nothing written.
    void Grava(const TLiberacaoCadastro& liberacao, bool usaLog, bool usaIntegracao) const;

private:
    TConexao* m_conexao;
};
