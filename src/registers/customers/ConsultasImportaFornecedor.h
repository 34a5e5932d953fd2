#pragma once

// The supplier read when a customer is registered from a supplier's data.

#include <QMap>
#include <QString>

class TConexao;

class TConsultasImportaFornecedor
{
public:
    explicit TConsultasImportaFornecedor(TConexao* conexao) : m_conexao(conexao) {}

    // The supplier's name; false when the code is not registered.
    bool NomeFornecedor(const QString& codFornec, QString& nome) const;
    // Every column of the supplier (by upper-case name, trimmed text);
    // empty when the code is not registered.
    QMap<QString, QString> Fornecedor(const QString& codFornec) const;

private:
    TConexao* m_conexao;
};
