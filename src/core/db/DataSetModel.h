#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

#include "core/db/DataSet.h"

// Shows a dataset in a QTableView. Columns are the dataset's fields, or the
// ones chosen with SetColunas (field, title, decimals for numbers).
class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        int decimais = -1; // -1: as stored; >= 0: fixed decimals with pt-BR separators
    };

    explicit TDataSetModel(TDataSet* dataset, QObject* pai = nullptr);

    void SetColunas(const QVector<Coluna>& colunas);
    TDataSet* DataSet() const { return m_ds; }
    // Field index shown in a column.
    int IndiceCampo(int coluna) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // Text shown for a value (also used by type-ahead searches).
    static QString Formata(const QVariant& valor, int decimais);

private:
    void Recarrega();

    QPointer<TDataSet> m_ds;
    QVector<Coluna> m_colunas;
    QVector<int> m_indices;
};
