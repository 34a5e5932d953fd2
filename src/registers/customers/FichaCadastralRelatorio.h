#pragma once

#include "registers/customers/RelClientes.h"

#include <QString>
#include <QVector>

class TConexao;

// The pages of "FICHA DO CLIENTE": one a sheet of the customer, with the
// customer's register data beside the sheet's, the declaration to sign and
// the references.
class TRelatorioFicha
{
public:
    explicit TRelatorioFicha(TConexao* conexao) : m_conexao(conexao) {}

    // The phones as the sheet on screen shows them (with its mask).
    struct TFones {
        QString Telefone;
        QString Celular;
        QString TelefoneEmpresa;
    };
    QVector<TPaginaRelCliente> Paginas(const QString& codigo, const TFones& fones) const;

private:
    TConexao* m_conexao;
};
