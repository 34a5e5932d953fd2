#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// The settings of the stock entry/exit movements: the cash accounts of used
// goods (PARACXA) and the PARAFAT switches ("S" on).
struct TConfMovEnSai {
    QString ContaCompraUsado, ContaEstornoUsado;
    bool BaixaEntradaProdBaixa = false, EntSaiSoCompras = false, InfPCustoEntSai = false, MudaDataEntSai = false;
};

class TConsultasConfMovEnSai
{
public:
    explicit TConsultasConfMovEnSai(TConexao* conexao) : m_conexao(conexao) {}

    // Cash accounts of a side ("D" or "C"): code (trimmed) and description, by description.
    QList<QPair<QString, QString>> Contas(const QString& dc) const;
    // What is stored (an absent row leaves its fields at their defaults).
    TConfMovEnSai Le() const;
    // Writes the accounts (the PARACXA row made when missing) and the
    // switches, in one transaction.
    void Grava(const TConfMovEnSai& conf) const;

private:
    TConexao* m_conexao;
};
