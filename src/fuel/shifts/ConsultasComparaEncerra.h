#pragma once

// The reads of the closing comparison screen: the branch's nozzles with
// their tank and fuel, the tank names, the attendants' coupons and the
// stored closing header.

#include <QDate>
#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

class TConsultasComparaEncerra
{
public:
    explicit TConsultasComparaEncerra(TConexao* conexao) : m_con(conexao) {}

    // BOMBAS.* with TANQUE, PRODTANQUE and PRODUTO, by nozzle, opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreBicos(const QString& empresa) const;
    int FQtdeBicos(const QString& empresa) const;
    QString FDescricaoTanque(const QString& empresa, const QString& codTanque) const;
    // The attendant's coupons of the control number, cancelled ones left out, opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreCupons(const QString& codVendedor, const QString& controle) const;
    // The closing header of the day and shift, opened (empty when none).
    std::unique_ptr<TQueryBdeDbExpress> FAbreFechamento(const QString& empresa, const QDate& dia,
                                                        const QString& codTurno) const;

private:
    TConexao* m_con;
};
