#pragma once

// The run of "Reprocessa ECF": the fiscal-printer coupons of a period become
// sales orders of type "56" and, on request, stock exits of their non-fuel
// items, in one transaction.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// A write that stops the run; its message has the item's code.
struct TFalhaReprocessa {
    QString Mensagem;
};

class TReprocessamentoECF
{
public:
    TReprocessamentoECF(TConexao* conexao, const QString& empresa, const QString& grupoCombustivel);
    ~TReprocessamentoECF();
    // Opens the branch's coupons of the period that were not cancelled;
    // their count (0 when none).
    int FAbreCupons(const QDate& ini, const QDate& fim);
    // Writes the opened coupons' orders (and stock exits when estoque) in
    // one transaction, rolled back whole when anything is thrown (a
    // TFalhaReprocessa for a stock write that failed); aposCupom runs after
    // each coupon and may throw to stop the run. The coupons whose order
    // number already belongs to another coupon are skipped and returned as
    // "pdv/coupon".
    QStringList Executa(bool estoque, const std::function<void()>& aposCupom);

private:
    TConexao* m_conexao;
    QString m_empresa, m_grupoCombustivel;
    std::unique_ptr<TQueryBdeDbExpress> m_cupons;
};
