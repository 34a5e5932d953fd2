#pragma once

// The reads of the cash differences report: the shift closings of a period
// and, per closing, the attendants' closings.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

class TQueryBdeDbExpress;

namespace ConsultasDifCaixa
{
// The branch's shift closings of the period (of one shift when given) with
// the shift's description, by day and shift.
std::unique_ptr<TQueryBdeDbExpress> FAbreFechamentos(const QString& empresa, const QDate& ini, const QDate& fim,
                                                     const QString& turno);
// The attendants' closings of one shift closing, with their names.
std::unique_ptr<TQueryBdeDbExpress> FAbreFrentistas(const QString& empresa, const QDateTime& encerramento,
                                                    const QString& turno);
} // namespace ConsultasDifCaixa
