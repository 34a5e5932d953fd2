#pragma once

#include <QString>

class TConexao;
class TQuery;

// The reads of the customer selection ("Seleção de Clientes"): the lists
// beside its code fields, the checks of the codes typed and its settings.
// Values are always bound.
class TConsultasFiltroCl
{
public:
    explicit TConsultasFiltroCl(TConexao* conexao) : m_conexao(conexao) {}

    // The code fields that have a list beside them.
    enum class Lista { Praca, Cidade, Status, Segmento, Vendedor, Transportadora, Responsavel, Empresa, Rota, Forma,
                       Prazo };

    // Opens the list's rows (code and description as Colunas gives them);
    // false when the table cannot be read.
    bool AbreLista(TQuery& q, Lista lista) const;
    static void Colunas(Lista lista, QString& codigo, QString& descricao);
    // The code is registered in the list's table.
    bool CodigoExiste(Lista lista, const QString& codigo) const;
    bool EstadoExiste(const QString& uf) const;
    // The customer's name; false when the code is not registered.
    bool NomeCliente(const QString& codCliente, QString& nome) const;
    // The branch of the customer is chosen (PARACAD.CODCLIENTEEMP).
    bool UsaClienteEmpresa() const;

private:
    TConexao* m_conexao;
};
