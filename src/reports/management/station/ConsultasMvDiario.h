#pragma once

// The reads of the daily movement report ("Movimento Diário") of one
// branch and day: the fuel receipts, the nozzle closings, the stock of each
// fuel product and the cash movement per account.

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class TQueryBdeDbExpress;

// A fuel receipt of the day.
struct TNotaMvDiario {
    QString Numero, Descricao;
    double Litros = 0;
};

// A fuel product of the day's closings.
struct TProdutoMvDiario {
    QString CodProd, Descricao;
    double EstoqueInicial = 0, Entradas = 0, Saidas = 0, Afericao = 0, EstoqueFinal = 0, Litros = 0, Valor = 0,
           PrecoLitro = 0;
};

namespace ConsultasMvDiario
{
// The day's fuel receipts (grupo: the fuel group) that move the stock,
// litres per invoice and product; false when deveParar() stopped it.
bool FLeNotas(const QString& empresa, const QDate& dia, const QString& grupo, const std::function<bool()>& deveParar,
              QVector<TNotaMvDiario>& notas);
// The day's nozzle closings with their product (FECHAMI.*, CODPROD,
// DESCRICAO), by product, shift and nozzle.
std::unique_ptr<TQueryBdeDbExpress> FAbreEncerrantes(const QString& empresa, const QDate& dia);
// The book stock of a product at the end of a day, summed over its grades.
double FEstoqueFinalDoDia(const QString& empresa, const QString& codProd, const QDate& dia);
// Each product's stock: the opening stock is the book stock at the end of
// the previous day; the day's movements make the entries and exits.
// False when deveParar() stopped it.
bool FCalculaEstoques(const QString& empresa, const QDate& dia, const std::function<bool()>& deveParar,
                      QVector<TProdutoMvDiario>& produtos);
// The day's cash movement per account: CONTACX, DC, DESCRICAO, VALORMOV.
std::unique_ptr<TQueryBdeDbExpress> FAbreCaixa(const QString& empresa, const QDate& dia);
} // namespace ConsultasMvDiario
