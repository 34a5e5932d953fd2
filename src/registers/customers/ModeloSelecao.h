/*
 * A read-only flat table model that holds titles and rows of texts. Define replaces the whole
 * content inside one model reset. Views then read cells through data and column titles through
 * headerData.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// Rows of texts under titles: the customer selection's result grid, filled
// at once (tens of thousands of rows without one widget item per cell).
class TModeloSelecao : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows are taken by value and moved in, so a caller passing std::move avoids copying large
    // results. The reset makes attached views drop everything they had cached.
    void Define(const QStringList& titulos, QVector<QStringList> linhas)
    {
        beginResetModel();
        m_titulos = titulos;
        m_linhas = std::move(linhas);
        endResetModel();
    }
    void Limpa() { Define({}, {}); }
    QString Titulo(int coluna) const { return m_titulos.value(coluna); }
    // value() gives an empty string for a row or column out of range, so a row shorter than the
    // titles shows blanks in its missing cells.
    QString Texto(int linha, int coluna) const { return m_linhas.value(linha).value(coluna); }

    // A valid parent has no children, which keeps the model a flat table.
    int rowCount(const QModelIndex& pai = QModelIndex()) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& pai = QModelIndex()) const override
    {
        return pai.isValid() ? 0 : int(m_titulos.size());
    }
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override
    {
        // Only the display role is answered; every other role gets an empty QVariant.
        if (papel != Qt::DisplayRole || !i.isValid())
            return QVariant();
        return Texto(i.row(), i.column());
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override
    {
        if (papel == Qt::DisplayRole && o == Qt::Horizontal)
            return Titulo(secao);
        return QAbstractTableModel::headerData(secao, o, papel);
    }

private:
    QStringList m_titulos;
    QVector<QStringList> m_linhas;
};
