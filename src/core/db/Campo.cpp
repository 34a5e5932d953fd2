/*
 * TField reads and writes one column of its TDataSet's current row: every read goes through
 * LerCampo with the field's index, and every write through GravarCampo. The typed getters convert
 * the QVariant with the ValoresDb helpers. AsString can take a packed row's text directly.
 * SetAsString parses the text according to the field's declared type, and blank text becomes null.
 */
#include "core/db/Campo.h"

#include "core/db/Cursor.h"
#include "core/db/LinhasCompactas.h"

using namespace ValoresDb;

// ---------------------------------------------------------------- TField

QVariant TField::Value() const { return m_ds->LerCampo(m_indice); }
bool TField::IsNull() const { return Value().isNull(); }
QString TField::AsString() const
{
    // Text of a packed row straight from its bytes, without a QVariant
    // around it (the same text the value gives).
    const TDataSet& ds = *m_ds;
    // The cursor's range is checked before m_linhas.at. An inactive dataset or an out-of-range
    // cursor falls through to the generic Value() path below.
    if (ds.Active() && ds.m_cursor >= 0 && ds.m_cursor < ds.m_linhas.size()) {
        // FLinhasDoMarcador gives null for a row that is not packed, and such a row also falls
        // back to Value().
        if (const TLinhasCompactas* compactas = FLinhasDoMarcador(ds.m_linhas.at(ds.m_cursor))) {
            QString texto;
            // LeTexto can decline with false, and the QVariant conversion then answers instead.
            if (compactas->LeTexto(ds.m_cursor, m_indice, texto))
                return texto;
        }
    }
    return FValorParaTexto(Value());
}
double TField::AsFloat() const { return VariantParaFloat(Value()); }
// Narrows the 64-bit value to int; AsLargeInt keeps the full width.
int TField::AsInteger() const { return int(VariantParaInteiro(Value())); }
qint64 TField::AsLargeInt() const { return VariantParaInteiro(Value()); }
QDateTime TField::AsDateTime() const { return VariantParaDataHora(Value()); }
QDate TField::AsDate() const { return AsDateTime().date(); }
bool TField::AsBoolean() const
{
    const QVariant v = Value();
    // Text counts as true only for "S" (any case) or "1" after trimming. For example, " s " gives
    // true, while "N" and "true" give false. Other types use QVariant::toBool.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toUpper() == QLatin1String("S") || v.toString().trimmed() == QLatin1String("1");
    return v.toBool();
}

void TField::SetValue(const QVariant& valor) { m_ds->GravarCampo(m_indice, valor); }

void TField::SetAsString(const QString& valor)
{
    switch (m_tipo) {
    case TFieldType::Float:
        // Text that is empty or only spaces stores null rather than 0. For example, "  " clears
        // the field.
        SetValue(valor.trimmed().isEmpty() ? QVariant() : QVariant(TextoParaFloat(valor)));
        break;
    case TFieldType::Integer:
    case TFieldType::LargeInt:
        SetValue(valor.trimmed().isEmpty() ? QVariant() : QVariant(VariantParaInteiro(valor)));
        break;
    case TFieldType::Date:
    case TFieldType::DateTime:
        SetValue(valor.trimmed().isEmpty() ? QVariant() : QVariant(VariantParaDataHora(valor)));
        break;
    default:
        SetValue(valor);
    }
}

void TField::SetAsFloat(double valor) { SetValue(valor); }
void TField::SetAsInteger(int valor) { SetValue(valor); }
void TField::SetAsDateTime(const QDateTime& valor) { SetValue(valor); }
// A date is stored as a QDateTime at midnight, so AsDateTime reads it back and AsDate takes its
// date part.
void TField::SetAsDate(const QDate& valor) { SetValue(QDateTime(valor, QTime(0, 0))); }
void TField::Clear() { SetValue(QVariant()); }
