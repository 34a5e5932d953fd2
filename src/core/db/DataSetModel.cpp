/*
 * Adapts a TDataSet cursor to a Qt table model so views can show its rows. Recarrega builds a list
 * mapping each view column to a dataset field index, and data and headerData read values through
 * that list. The model resets whenever the dataset reports new data, and only repaints one row
 * when a single row changes. An optional list of Coluna entries picks, orders, titles and sets
 * decimals for the columns; without it, every field is shown in dataset order.
 */
#include "core/db/DataSetModel.h"

#include <QLocale>

TDataSetModel::TDataSetModel(TDataSet* dataset, QObject* pai)
    : QAbstractTableModel(pai), m_ds(dataset)
{
    connect(dataset, &TDataSet::DadosMudaram, this, &TDataSetModel::Recarrega);
    // A negative row index emits nothing.
    connect(dataset, &TDataSet::LinhaMudou, this, [this](int linha) {
        if (linha >= 0)
            Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
    Recarrega();
}

void TDataSetModel::SetColunas(const QVector<Coluna>& colunas)
{
    m_colunas = colunas;
    Recarrega();
}

void TDataSetModel::Recarrega()
{
    beginResetModel();
    m_indices.clear();
    if (m_ds && m_ds->Active()) {
        // An inactive dataset leaves the list empty, so the view shows no columns.
        if (m_colunas.isEmpty()) {
            for (int i = 0; i < m_ds->FieldCount(); ++i)
                m_indices << i;
        } else {
            for (const Coluna& c : std::as_const(m_colunas)) {
                TField* f = m_ds->FindField(c.campo);
                // A name that matches no field keeps its column as -1, so the cell stays empty
                // while the header still shows its title or name.
                m_indices << (f ? f->Index() : -1);
            }
        }
    }
    endResetModel();
}

int TDataSetModel::IndiceCampo(int coluna) const
{
    return coluna >= 0 && coluna < m_indices.size() ? m_indices[coluna] : -1;
}

int TDataSetModel::rowCount(const QModelIndex& pai) const
{
    if (pai.isValid() || !m_ds || !m_ds->Active())
        return 0;
    return m_ds->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_indices.size());
}

QString TDataSetModel::Formata(const QVariant& valor, int decimais)
{
    if (valor.isNull())
        return QString();
    const int tipo = valor.metaType().id();
    // Only floating values with decimais zero or above use the Brazilian locale, e.g. 1234.5 with
    // 2 decimals becomes "1.234,50"; anything else goes to FValorParaTexto.
    if ((tipo == QMetaType::Double || tipo == QMetaType::Float) && decimais >= 0)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', decimais);
    return FValorParaTexto(valor);
}

QVariant TDataSetModel::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || !m_ds)
        return {};
    const int campo = IndiceCampo(indice.column());
    if (campo < 0)
        return {};
    const QVariant v = m_ds->Valor(indice.row(), campo);
    // When m_colunas is set, a valid field index means m_indices was built from it, so this lookup
    // stays in range.
    const int dec = m_colunas.isEmpty() ? -1 : m_colunas[indice.column()].decimais;
    switch (papel) {
    case Qt::DisplayRole:
        return Formata(v, dec);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        const TFieldType t = m_ds->Fields(campo).DataType();
        if (t == TFieldType::Float || t == TFieldType::Integer || t == TFieldType::LargeInt)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (!m_colunas.isEmpty() && secao < m_colunas.size())
        return m_colunas[secao].titulo.isEmpty() ? m_colunas[secao].campo : m_colunas[secao].titulo;
    const int campo = IndiceCampo(secao);
    return campo >= 0 && m_ds ? m_ds->Fields(campo).FieldName() : QString();
}
