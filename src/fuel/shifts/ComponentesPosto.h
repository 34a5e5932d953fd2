#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class TCodigoDescricao;

// Controls the station screens build alike.

// The shift's code with its list beside it (CodTurno, MostraTurno): two
// digits, the code padded as the list shows it.
TCodigoDescricao* FCriaTurno(QWidget* pai, QLineEdit*& codigo, QComboBox*& lista);

// A code typed beside a list of its entries (text, code): the list starts
// with an empty entry; typing a code selects its entry, picking an entry
// writes its code.
void PLigaCodigoLista(QLineEdit* codigo, QComboBox* lista, const QList<QPair<QString, QString>>& itens);

// Selects the code's entry in the list (the empty first one when absent).
void PMostraCodigo(QComboBox* lista, const QString& codigo);

// The tanks' entries of such a list from their (code, description) pairs:
// "description - code".
QList<QPair<QString, QString>> FItensTanques(const QList<QPair<QString, QString>>& tanques);
