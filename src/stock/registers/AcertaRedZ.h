#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class TConexao;

// Columns of a coupon re-dating row.
enum TColunaRedZ { ColPdv = 0, ColCupomIni = 1, ColCupomFim = 2, ColData = 3 };

// Checks one cell of a re-dating row and rewrites it into its normal form
// (point of sale 4 digits, coupons 6, the date "dd/mm/yyyy"); cupomInicial
// is the row's first coupon, for the last coupon's check. Answers the
// refusal message, empty when the cell is accepted.
QString FFormataCelulaRedZ(int coluna, QString& texto, const QString& cupomInicial = QString());

// One checked row: the coupons of a point of sale that belong to a date.
struct TLinhaRedZ {
    QString Pdv, CupomIni, CupomFim;
    QDate Data;
};

// Order code of a coupon: characters 3-4 of the point of sale and the coupon.
QString FCodPedidoCupom(const QString& pdv, const QString& cupom);

// Re-dates the coupon closings (ENCERRA) and the point-of-sale orders of
// type "56" (PEDIDOC) of the branch, all rows in one transaction. passo is
// called after each row (progress); an exception anywhere rolls the whole
// run back and is rethrown.
void PAcertaRedZ(TConexao* conexao, const QString& codEmpresa, const QVector<TLinhaRedZ>& linhas,
                 const std::function<void(int feitas)>& passo = {});
