#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TConexao;
class TQuery;

// The reads of the customer register: settings, the lists of the fields,
// the searches by trade name and phone. Values are always bound.
class TConsultasCadClie
{
public:
    explicit TConsultasCadClie(TConexao* conexao) : m_conexao(conexao) {}

    // The lists shown beside the code fields.
    enum class Lista { Classificacoes, Segmentos, Vendedores, Transportadoras, Prazos, Contas, Rotas, TiposVenda,
                       Paises, Operadoras };

    // The search's base statement.
    static QString SqlPesquisaBase();

    // ---- Settings
    // The first row of a settings table, upper-case column names; empty
    // when the table is missing or has no row.
    QVariantMap PrimeiraLinha(const QString& tabela) const;
    // An environment set for the electronic invoice (NF-e or NFS-e).
    bool UsaDocumentoEletronico() const;
    // An operation that handles consignment.
    bool OperacaoDeConsignacao() const;
    // The user may authorize the credit limit.
    bool AutorizaLimite(const QString& usuario) const;

    // ---- Look-ups
    int Receitas(const QString& codCliente) const;
    // The list's rows: code and description columns as Colunas gives them.
    void AbreLista(TQuery& q, Lista lista) const;
    static void Colunas(Lista lista, QString& codigo, QString& descricao);
    // The customer with exactly this trade name; false when none.
    bool CodigoPorFantasia(const QString& nomeFantasia, QString& codigo) const;
    // The customer with exactly this phone; empty when none.
    QString CodigoPorFone(const QString& fone) const;
    // The code typed in a field beside a list is registered (the salespeople
    // only active ones); false also when the table cannot be read.
    bool CodigoExiste(Lista lista, const QVariant& codigo) const;
    bool EstadoExiste(const QString& uf) const;
    // The state's cities: CODCIDADE and CIDADE.
    void AbreCidades(TQuery& q, const QString& uf) const;
    // Another customer with this CPF/CNPJ.
    bool DocumentoDeOutro(const QString& documento, const QString& codCliente) const;
    // The first customer with this CPF/CNPJ; empty when none.
    QString CodigoPorDocumento(const QString& documento) const;
    // The mobile operator's prefix range; false when it is not registered.
    bool PrefixosOperadora(int codOpCel, QString& prefixo, QString& prefixoFim) const;
    // The operator whose prefixes take a mobile number's first two digits
    // (three digits; empty when none).
    QString OperadoraDoPrefixo(const QString& prefixo) const;
    // The stored main address: street, district, city, state and postal
    // code, trimmed (empty when the customer is not stored).
    QStringList EnderecoGuardado(const QString& codCliente) const;
    // The customer's dependants as "name - relationship".
    QStringList Dependentes(const QString& codCliente) const;
    // The supplier's name and CPF/CNPJ; false when it is not registered.
    bool Fornecedor(const QString& codFornec, QString& nome, QString& cgcCpf) const;

    // ---- The customer shown
    // Every CLIENTE column (upper-case names, null kept); false when the
    // code is not registered.
    bool LinhaCliente(const QString& codCliente, QVariantMap& linha) const;
    // The customer's COMPCLIENTE row: NF-e address and who released it.
    struct TComplemento {
        QString EnderecoNfe, NumeroNfe, ComplementoNfe, Usuario; // Usuario trimmed
        QDate DataLib;
    };
    TComplemento Complemento(const QString& codCliente) const;
    // The supplier's name; empty when it is not registered.
    QString NomeFornecedor(const QString& codFornec) const;

private:
    TConexao* m_conexao;
};
