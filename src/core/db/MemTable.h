#pragma once

#include "core/db/Cursor.h"

// In-memory table with the same interface (report staging, client datasets).
class TMemTable : public TDataSet
{
    Q_OBJECT
public:
    explicit TMemTable(QObject* dono = nullptr) : TDataSet(dono) {}
    void AddField(const QString& nome, TFieldType tipo, int tamanho = 0);
    void ClearFields();
    void EmptyTable();
    // Sorts the rows by the fields (";"-separated), keeping equal rows in order.
    void SortOn(const QString& campos, bool descendente = false);
    // Copies structure and rows from another dataset.
    void CopyFrom(TDataSet& origem);
    // Opens the table on these rows (one value per field, in the fields'
    // order) at once, without an Append and a Post each.
    void AbreComLinhas(QList<QVector<QVariant>> linhas);

protected:
    void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) override;
    void FechaDados() override;

private:
    QVector<DefCampo> m_defs;
    QList<QVector<QVariant>> m_guardadas;
    bool m_temGuardadas = false;
};
