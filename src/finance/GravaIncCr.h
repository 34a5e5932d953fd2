#pragma once

// The writes of the customer-credit screen: a credit or a write-off
// (CREDITOS), the used value of its credit and, for a write-off on a cash
// account, the cash entry and its reversal, each in one transaction.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;

// A credit ("C") or a write-off ("M") as typed.
struct TCreditoIncCr {
    QString Empresa, Tipo, Documento, Cliente, Registro, TipoBaixa, DocumentoBaixa;
    QDate Data;
    double Valor = 0;
};

class TGravaIncCr
{
public:
    explicit TGravaIncCr(TConexao* conexao) : m_conexao(conexao) {}

    // The key columns of a CREDITOS row.
    static const QStringList& Chave();
    // The cash reference of a write-off's entry.
    static QString ReferenciaCaixa();

    // Includes the row and refreshes its credit's used value; a write-off
    // with a cash account posts its debit on it under a new order number.
    // Throws when anything fails (nothing is kept).
    void Inclui(const TCreditoIncCr& c, const QString& contaCaixa) const;
    // The date and value of a stored row (its key in linha).
    void Altera(const QVariantMap& linha, const QDate& data, double valor) const;
    // Whether deleting the stored row reverses the cash entry its write-off
    // made on that account.
    bool FEstornaCaixa(const QVariantMap& linha, const QString& contaCaixa) const;
    // Deletes the stored row; with estorno the credit on the account.
    void Exclui(const QVariantMap& linha, const QString& contaCaixa, bool estorno) const;

private:
    // The key columns of a credit row, taken from the row.
    static QVariantMap ChaveDaLinha(const QVariantMap& linha);
    void AtualizaAproveitado(const QVariantMap& linha) const;
    TConexao* m_conexao;
};
