#pragma once

#include <QDate>
#include <QString>

class TConexao;

// What a sale return entered as a purchase does to the origin sale's
// receivables (DOCUREC, MOVIREC type "09" under the entry's NUMORD) or, when
// they cannot take it, to the customer's credits (CREDITOS type "99").
// Holds no widgets; the writes run inside the caller's transaction.
class TDevolucaoEntProd
{
public:
    explicit TDevolucaoEntProd(TConexao* conexao);

    // The entry being saved or deleted.
    struct TEntrada {
        QString CodEmpresa;
        QString NumeroNf;
        QString NumOrd;
        QDate DtEntrada;
        double TotalNf = 0;
        QString CodCliente; // customer linked to the supplier
        QString NFOrigem;   // origin sale invoice, zero-filled
    };

    // The customer linked to the supplier (FORNECE.CODCLIENTE); empty when none.
    QString FClienteDoFornecedor(const QString& codFornec) const;
    // Whether the operation is a sale return (DEVVENDA) or a consignment return.
    bool FOperacaoDevolucao(const QString& codOper) const;
    // The sale invoice's total when it is the customer's in the branch.
    bool FDocumentoOrigem(const QString& codEmpresa, const QString& codCliente, const QString& numNf,
                          double& totalNf) const;
    // The key the origin sale's receivables were written under: "VP" + the
    // invoice for an invoice of several orders, else its order type and code.
    QString FChaveDocOrigem(const QString& codEmpresa, const QString& numNf) const;
    // An origin receivable partly settled (situation "3").
    bool FOrigemParcialmenteLiquidada(const QString& codEmpresa, const QString& chave) const;
    // An origin receivable carrying a returned value already (partly) settled.
    bool FOrigemDevolucaoLiquidada(const QString& codEmpresa, const QString& chave) const;
    // An entry given back to its supplier by a sale order of the return kind:
    // some order of the branch names the invoice as its returned document.
    bool FExisteDevolucaoNota(const QString& codEmpresa, const QString& numeroNf, const QString& tipoPedido) const;
    // An entry given back to its supplier: an invoiced return order (type
    // "51") of the customer linked to the supplier names the invoice, or the
    // entry is itself a sale return (it records its origin sale invoice).
    bool FNotaDevolvida(const QString& codEmpresa, const QString& numeroNf, const QString& codFornec) const;
    // Only the first half: an invoiced return order of the supplier's customer names the invoice.
    bool FDevolvidaPorPedido(const QString& numeroNf, const QString& codFornec) const;
    // A return order of the supplier's customer naming the invoice holds the product.
    bool FExisteDevolucaoProduto(const QString& numeroNf, const QString& codFornec, const QString& codProd) const;
    // Still returnable of the product on the origin sale invoice: its NFSAIDI
    // quantity less what the other entries naming that invoice returned.
    double FQtdeItemDevolucao(const QString& codEmpresa, const QString& nfOrigem, const QString& codProd,
                              const QString& numeroNf, const QString& codFornec) const;
    // The quantity of the product and grade those orders gave back; false when none.
    bool FQtdeDevolvidaPedidos(const QString& codEmpresa, const QString& numeroNf, const QString& tipoPedido,
                               const QString& codProd, const QString& codGrade, double& quantidade) const;

    // The return's effect, applied once per save: the entry's earlier
    // deductions and credit are removed, then the open receivables take the
    // return (proportionally, in due-date order, never beyond a document's
    // open value) or, when they cannot, a credit is written (usarCredito).
    // Answers false when neither happened (the collection must be warned).
    bool PGravaDevolucao(const TEntrada& e, bool usarCredito);
    // Removes the entry's deductions and credit (deletion of the return).
    void PEstornaTudo(const TEntrada& e);

    // Open value of the key's open documents (situation "1" or "6").
    double FSaldoReceberOrigem(const QString& codEmpresa, const QString& chave) const;

private:
    void PEstornaDevolucaoReceber(const TEntrada& e, const QString& chave);
    void PAbateDevolucaoReceber(const TEntrada& e, const QString& chave);
    void PExcluiCreditoDevolucao(const TEntrada& e);
    void PGravaCreditoDevolucao(const TEntrada& e);
    TConexao* m_conexao;
};
