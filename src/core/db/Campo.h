/*
 * TField is the column object a TDataSet hands out; it keeps no value of its own. The dataset, as
 * a friend, fills the private fields, and every value read or written goes through the dataset's
 * current row.
 */
#pragma once

#include "core/db/Valores.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataSet;

// One column of a dataset. Reads and writes the current row.
class TField
{
public:
    const QString& FieldName() const { return m_nome; }
    TFieldType DataType() const { return m_tipo; }
    int Size() const { return m_tamanho; }
    int Index() const { return m_indice; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    bool AsBoolean() const;

    void SetValue(const QVariant& valor);
    void SetAsString(const QString& valor);
    void SetAsFloat(double valor);
    void SetAsInteger(int valor);
    void SetAsDateTime(const QDateTime& valor);
    void SetAsDate(const QDate& valor);
    void Clear();

private:
    friend class TDataSet;
    // The owning dataset, set by TDataSet; every read and write is passed to it.
    TDataSet* m_ds = nullptr;
    // The column position given to the dataset's read and write calls.
    int m_indice = 0;
    QString m_nome;
    // Chooses how SetAsString parses text.
    TFieldType m_tipo = TFieldType::Unknown;
    int m_tamanho = 0;
};
