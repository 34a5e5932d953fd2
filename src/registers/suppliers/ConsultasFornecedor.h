#pragma once

// What the supplier register ("Cadastro de Fornecedores") reads and writes
// beside the FORNECE row itself: parameters, the lists it offers, the checks
// of the codes typed, the contacts, lines and accounts per branch kept in
// their own tables, and the links to a customer. The screen only shows what
// comes back; the writes run inside the register's transaction.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;
class TTable;

// A customer as the supplier's link shows it.
// A row of the per-branch account list: the branch's code, the branch as
// shown (code and name), the account and its description (question marks
// when the account is no longer registered).
struct TContaFilialFornecedor {
    QString Empresa, Filial, Conta, Descricao;
};

struct TClienteFornecedor {
    bool Encontrado = false;
    QString Nome, CgcCpf;
};

// A supplier as a code field shows it: its name, and whether it is active.
struct TFornecedorAchado {
    bool Encontrado = false;
    QString Nome, Ativo;
};

class TConsultasFornecedor
{
public:
    explicit TConsultasFornecedor(TConexao* conexao) : m_con(conexao) {}

    // A PARACAD / PARAFAT column (fixed names only), as stored.
    QString FParametro(const QString& coluna) const;
    QString FParametroFat(const QString& coluna) const;

    // The register's table reopened on the suppliers whose name (or trade
    // name) starts with the text, or holds it (`contendo`), in upper case.
    static void AbrePesquisa(TTable& t, bool fantasia, bool contendo, const QString& texto);

    // The lists beside the codes, (key, text) as stored.
    QList<QPair<QString, QString>> FTiposFornecedor() const;
    QList<QPair<QString, QString>> FContasContabeis() const;
    QList<QPair<QString, QString>> FContasCaixa() const;

    // ---- Checks and look-ups
    QString FNomeCliente(const QString& codCliente) const;
    TClienteFornecedor FCliente(const QString& codCliente) const;
    // The customer's columns, as stored; empty when it is not registered.
    QMap<QString, QString> FDadosCliente(const QString& codCliente, const QStringList& colunas) const;
    bool FTipoCadastrado(const QString& codTipo) const;
    TFornecedorAchado FFornecedor(const QString& codFornec) const;
    // Another supplier has the document.
    bool FDocumentoRepetido(const QString& digitos, const QString& codFornec) const;
    // The first supplier with the document / trade name; empty when none.
    QString FCodigoPorDocumento(const QString& digitos) const;
    QString FCodigoPorFantasia(const QString& nomeFantasia) const;
    // The account's description; empty when the text is not a number or the account is missing.
    QString FDescricaoConta(const QString& contaRedu) const;
    bool FContaCadastrada(int contaRedu) const;
    bool FContaCaixaCadastrada(const QString& conta) const;
    // Payables, received invoices, documents or purchase orders name the supplier.
    bool FTemMovimento(const QString& codFornec) const;
    // Some operation moves goods on consignment or takes back a sale by
    // serial: the supplier may then point at a customer.
    bool FOperacaoPedeCliente() const;

    // ---- Stepping: codes starting with "F" are skipped; empty at the end.
    QString FVizinhoPorNome(bool proximo, const QString& nome) const;
    QString FCodigoPorNome(const QString& nome) const;
    QString FVizinhoPorCodigo(bool proximo, const QString& codFornec) const;

    // ---- Satellites
    // The contacts: name, phone, e-mail, department, fax.
    QVector<QStringList> FContatos(const QString& codFornec) const;
    void GravaContatos(const QString& codFornec, const QVector<QStringList>& contatos) const;
    // The product lines (code, description), by description.
    QList<QPair<int, QString>> FLinhas() const;
    QList<int> FLinhasDoFornecedor(const QString& codFornec) const;
    void GravaLinhas(const QString& codFornec, const QList<int>& linhas) const;
    // The branches (code, name), by code.
    QList<QPair<QString, QString>> FFiliais() const;
    // The supplier's accounts (branch, reduced account), by branch.
    QList<QPair<QString, QString>> FContasPorFilial(const QString& codFornec) const;
    // Every branch, as the per-branch list shows it, with the supplier's
    // account where it has one (none for an empty code).
    QVector<TContaFilialFornecedor> FContasDasFiliais(const QString& codFornec) const;
    // The liability and expense accounts: reduced code, analytic code, description.
    QVector<QStringList> FContasPassivo() const;
    void GravaContasPorFilial(const QString& codFornec, const QList<QPair<QString, QString>>& contas) const;
    // The customer points back at its supplier, and only the linked one does.
    void VinculaCliente(const QString& codFornec, const QString& codCliente) const;
    // Removes the satellites and a customer's back link of a supplier being deleted.
    void ExcluiDependentes(const QString& codFornec) const;

private:
    TConexao* m_con;
};
