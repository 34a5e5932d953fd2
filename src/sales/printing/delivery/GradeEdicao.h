#pragma once

// In-place editing of the delivery grids: the columns that may be edited get
// a line edit (with an input mask where one is given, typed keys in upper
// case where asked); Enter and Tab in the editor write its text back at once
// and hand the key to the grid's own handling, so the grid sees every Enter.

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

class QTableWidget;

class TDelegateEdicao : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDelegateEdicao(QTableWidget* grade);

    QHash<int, QString> Mascaras; // column -> input mask
    bool Maiusculas = false;
    // Called after the editor wrote its text back and closed (Enter or Tab).
    std::function<void(int tecla)> AoSairComTecla;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTableWidget* m_grade;
};

// The text of a grid cell ("" for a cell without an item) and its setter.
QString FTextoCelula(const QTableWidget* grade, int linha, int coluna);
void PDefineCelula(QTableWidget* grade, int linha, int coluna, const QString& texto);
