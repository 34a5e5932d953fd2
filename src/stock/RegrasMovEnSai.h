#pragma once

#include "core/MaquinaOpcao.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct TItemGuardadoMovEnSai;
struct TDocMovEnSai;
class TConexao;

// The decisions of the stock entry/exit screen, apart from its widgets.

struct TItemMovEnSai;

namespace movensai {
// The columns of the item grid, in order.
enum TColuna { ColSel, ColCodigo, ColDescricao, ColUnd, ColGrade, ColQtde, ColValor, ColTotal, ColReferencia };
} // namespace movensai

// A quantity or value cell's number; a cell that is not a number reads as 0.
double FNumeroCelulaMovEnSai(const QString& texto);

// The items of the grid's rows (their texts by column): rows without a code
// are left out, a blank grade is the standard one.
QVector<TItemMovEnSai> FItensMovEnSai(const QList<QStringList>& linhas);

// The movement's total: quantity times unit value of the rows with a code.
double FTotalMovEnSai(const QList<QStringList>& linhas);

// The first row other than `linha` with the product and the grade (the
// grade's first four characters); -1 when none.
int FLinhaComGradeMovEnSai(const QList<QStringList>& linhas, int linha, const QString& codProd, const QString& codGrade);

// The refusal of the kind of movement typed (empty: accepted): it must be
// given, be one of the list (conhecido) and, with the system set to
// purchases only (soCompras), be a purchase.
QString FRecusaTipoMovEnSai(const QString& tipo, bool conhecido, bool soCompras);

// The refusal of the document typed for the option (empty: accepted): one
// already saved is not included again, one missing is not opened.
QString FRecusaDocumentoMovEnSai(TOpcao modo, bool achado);

// The unit value of an item is the average cost on the date (or the cost,
// by configuration) instead of the one typed: always when the cost is not
// typed (informaCusto off) and the movement is no purchase, else when
// nothing usable was typed.
bool FUsaPrecoMedioMovEnSai(bool informaCusto, const QString& tipo, double valorDigitado);

// A zero unit value is refused on a purchase or when the cost is typed.
bool FPrecoObrigatorioMovEnSai(bool informaCusto, const QString& tipo);

// The cells of a stored item's row, in the grid's order (selection, code,
// description, unit, grade, quantity, unit value, total, reference), with
// the unit value shown.
QStringList FCelulasItemMovEnSai(const TItemGuardadoMovEnSai& item, double valor);

// The warning for a quantity below the serial numbers already typed.
QString FAvisoMinimoSeriesMovEnSai(int digitadas);

// A cell's text after a key typed into it: Backspace (apaga) takes the last
// character, or everything when the typing starts over (continua off); a
// character goes after the text, or replaces it when the typing starts over.
QString FTextoAposTeclaMovEnSai(const QString& atual, const QString& tecla, bool apaga, bool continua);

// Why an alteration cannot drop the stored items no longer on the screen
// (the first refusal), checked as Del checks one item: the stock an entry
// gave may since have left, a lot may be consumed. Empty: they can go.
QString FRecusaRetiradosMovEnSai(TConexao* principal, TConexao* livro, const TDocMovEnSai& documento, const QString& modo);

// Why a whole entry document cannot be removed: each item takes its stock
// away again, the first one short refuses it. Other kinds: empty.
QString FRecusaExclusaoMovEnSai(TConexao* principal, const TDocMovEnSai& documento);

// Removes the stored row of an item of a document being altered (with its
// ledger row, the quantity as stored); true when it went or was never
// stored, false when the removal was refused (already told).
bool FExcluiItemGuardadoMovEnSai(TConexao* principal, TConexao* livro, const TDocMovEnSai& documento, const QString& codProd,
                                 const QString& codGrade);
