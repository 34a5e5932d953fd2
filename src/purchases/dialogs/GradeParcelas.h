#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TEditData;
class TEditNumerico;

// The instalment grids of the entry's dialogs (payables and freight): a
// bold title over each column, a row "Parcela NN" per instalment with its
// due date, value and, for the payables, the supplier's document (typed in
// upper case), and the total under the values; then Ok, Limpar and Sair.
struct TColunasParcelas {
    QStringList Titulos;
    const char *Data, *Valor;       // object names of a row's fields, before its number ("VencParc" "01")
    const char* Documento = nullptr; // none: no document column
    QString RotuloTotal;
};
struct TGradeParcelas {
    TEditNumerico* Total = nullptr;
    QPushButton *Ok = nullptr, *Limpar = nullptr, *Sair = nullptr;
};
// Made on the window, in a vertical layout of its own, row by row so that
// Enter walks date, value, document, next row; the total is disabled.
TGradeParcelas FCriaGradeParcelas(QWidget* janela, const QString& aviso, const TColunasParcelas& colunas, int linhas,
                                  TEditData** datas, TEditNumerico** valores, QLineEdit** documentos = nullptr);
