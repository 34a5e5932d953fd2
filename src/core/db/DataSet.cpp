/*
 * Holds the value conversions shared by TField and TParam, the TStrings text list, TDataSet's row
 * cursor, the TQuery family, and TMemTable. TQuery runs SQL through Qt's QSqlQuery on a TConexao.
 * A change to a TQuery's SQL text closes it and rebuilds its parameters. AbreDados turns ":name"
 * markers into positional "?" with FConverteParametros, binds values by position, and then either
 * reads every row or, when Unidirecional, keeps the statement open and refetches into one row.
 * Posted and deleted rows become Pendente records that AplicaPendente turns into insert, update or
 * delete statements on TableName. These run at once, or wait for ApplyUpdates when CachedUpdates
 * is set. TMemTable supplies rows from its own field list and from rows saved by CopyFrom.
 */
#include "core/db/DataSet.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace {

// Compared with QSqlField::typeID to find the columns whose trailing blanks LeValor strips.
constexpr int kSqlText = 452; // Firebird's type code of CHAR columns

// Maps the Qt type the driver reports to a TFieldType; any unlisted type becomes Unknown.
TFieldType TipoDoQt(const QSqlField& campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::QString:
        return TFieldType::String;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return TFieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::Float;
    case QMetaType::QDate:
        return TFieldType::Date;
    case QMetaType::QTime:
        return TFieldType::Time;
    case QMetaType::QDateTime:
        return TFieldType::DateTime;
    case QMetaType::Bool:
        return TFieldType::Boolean;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    default:
        return TFieldType::Unknown;
    }
}

double TextoParaFloat(const QString& texto)
{
    // Blank text is 0, not an error. The Brazilian Portuguese form is tried first, with "," as the
    // decimal separator and "." grouping thousands: "1.234,5" gives 1234.5.
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) {
        // Accept a plain dot as decimal separator too ("1.5" typed by code).
        if (!t.contains(QLatin1Char(',')))
            v = t.toDouble(&ok);
    }
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return v;
}

double VariantParaFloat(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return TextoParaFloat(v.toString());
    case QMetaType::QByteArray:
        return TextoParaFloat(QString::fromUtf8(v.toByteArray()));
    default:
        return v.toDouble();
    }
}

qint64 VariantParaInteiro(const QVariant& v)
{
    // Null and blank text read as 0. Other text must be a whole number, so "1,5" throws.
    if (v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
        return n;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Rounded to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(v.toDouble()));
    default:
        return v.toLongLong();
    }
}

QDateTime VariantParaDataHora(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        // A date becomes midnight of that day.
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        // Formats are tried in order, day-first forms before ISO ones, and the first valid parse
        // wins.
        for (const char* fmt : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
            if (d.isValid())
                return d;
        }
        throw Exception(QStringLiteral("'%1' não é uma data válida").arg(t));
    }
    default:
        // Other types use QVariant's own conversion, which gives an invalid QDateTime when there
        // is none.
        return v.toDateTime();
    }
}

QStringList SeparaCampos(const QString& campos)
{
    // Example: "A; B;;C" gives A, B, C. Parts are trimmed and blank ones dropped.
    QStringList r;
    for (const QString& c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            r << c.trimmed();
    return r;
}

int ComparaValores(const QVariant& a, const QVariant& b)
{
    // Null sorts before any value: (null, 5) gives -1 and (null, null) gives 0.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int ta = a.metaType().id();
    // When the left side is text or bytes, both sides are compared as strings, so "10" sorts
    // before "9".
    if (ta == QMetaType::QString || ta == QMetaType::QByteArray)
        return QString::compare(a.toString(), b.toString());
    // Values that QVariant cannot order count as equal.
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

QString FValorParaTexto(const QVariant& valor)
{
    // Display form in Brazilian conventions; null gives an empty string.
    if (valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Up to 15 significant digits are used; if that gives exponent notation, six fixed
        // decimals are used instead, and "." becomes ",". Example: 0.1 gives "0,1", and 1e-7 gives
        // "0,000000".
        QString t = QString::number(valor.toDouble(), 'g', 15);
        if (t.contains(QLatin1Char('e')))
            t = QString::number(valor.toDouble(), 'f', 6);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        // A date-time at exactly midnight prints as the date alone.
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        // Byte arrays are read as UTF-8 text.
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}

// ---------------------------------------------------------------- TField

QVariant TField::Value() const { return m_ds->LerCampo(m_indice); }
// Every getter reads the dataset's current row. A closed dataset or an empty cursor therefore
// yields null and the conversions' defaults: 0, empty text or an invalid date.
bool TField::IsNull() const { return Value().isNull(); }
QString TField::AsString() const { return FValorParaTexto(Value()); }
double TField::AsFloat() const { return VariantParaFloat(Value()); }
int TField::AsInteger() const { return int(VariantParaInteiro(Value())); }
qint64 TField::AsLargeInt() const { return VariantParaInteiro(Value()); }
QDateTime TField::AsDateTime() const { return VariantParaDataHora(Value()); }
// The time of day is dropped.
QDate TField::AsDate() const { return AsDateTime().date(); }
bool TField::AsBoolean() const
{
    const QVariant v = Value();
    // Text is true only for "S" in any case or "1"; any other text, including blank, is false.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toUpper() == QLatin1String("S") || v.toString().trimmed() == QLatin1String("1");
    return v.toBool();
}

// Writes go through the dataset, which throws outside Edit or Insert state.
void TField::SetValue(const QVariant& valor) { m_ds->GravarCampo(m_indice, valor); }

void TField::SetAsString(const QString& valor)
{
    // Text is parsed for the field's type, so blank input stores null in number and date fields
    // instead of 0. Bad text throws before anything is written.
    switch (m_tipo) {
    case TFieldType::Float:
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
        // String, Boolean, Blob and any other type store the text unchanged.
        SetValue(valor);
    }
}

void TField::SetAsFloat(double valor) { SetValue(valor); }
void TField::SetAsInteger(int valor) { SetValue(valor); }
void TField::SetAsDateTime(const QDateTime& valor) { SetValue(valor); }
// A date is stored as midnight of that day.
void TField::SetAsDate(const QDate& valor) { SetValue(QDateTime(valor, QTime(0, 0))); }
void TField::Clear() { SetValue(QVariant()); }

// ---------------------------------------------------------------- TParam

TParam::TParam(const QString& nome, Direcao direcao) : m_nome(nome), m_direcao(direcao) {}
double TParam::AsFloat() const { return VariantParaFloat(m_valor); }
int TParam::AsInteger() const { return int(VariantParaInteiro(m_valor)); }
QDateTime TParam::AsDateTime() const { return VariantParaDataHora(m_valor); }

TParam* TParams::FindParam(const QString& nome)
{
    // Case-insensitive; when a name repeats, the first matching parameter is returned.
    for (auto& p : m_itens)
        if (p->Name().compare(nome, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& nome)
{
    TParam* p = FindParam(nome);
    if (!p)
        throw Exception(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
    return *p;
}

// ---------------------------------------------------------------- TStrings

void TStrings::Add(const QString& linha)
{
    // Every change fires AoMudar, which TQuery uses to close itself and rebuild its parameters.
    m_linhas << linha;
    if (AoMudar)
        AoMudar();
}

void TStrings::Clear()
{
    m_linhas.clear();
    if (AoMudar)
        AoMudar();
}

void TStrings::SetText(const QString& texto)
{
    // Split on "\n" only, so a text with "\r\n" keeps "\r" at line ends; empty text gives one
    // empty line.
    m_linhas = texto.split(QLatin1Char('\n'));
    if (AoMudar)
        AoMudar();
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* dono) : QObject(dono) {}
TDataSet::~TDataSet() = default;

void TDataSet::Open()
{
    if (Active())
        return;
    QVector<DefCampo> defs;
    QList<QVector<QVariant>> linhas;
    AbreDados(defs, linhas);
    DefineCampos(defs);
    m_linhas = std::move(linhas);
    m_estado = State::Browse;
    // The cursor starts on row 0, or on -1 with Eof when no rows came back.
    m_cursor = m_linhas.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.isEmpty();
    Q_EMIT DadosMudaram();
    FazScroll();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Rows and any pending edit are dropped without posting; FechaDados then releases the
    // subclass's resources.
    m_estado = State::Inactive;
    m_linhas.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_original.clear();
    m_linhaNova = false;
    FechaDados();
    Q_EMIT DadosMudaram();
}

void TDataSet::DefineCampos(const QVector<DefCampo>& defs)
{
    // Keep the field objects when the structure is unchanged, so that
    // references taken by callers stay valid across re-opens.
    bool igual = int(m_campos.size()) == defs.size();
    // Same count and the same names in the same order, ignoring case, keep the TField objects and
    // only refresh type and size.
    for (int i = 0; igual && i < defs.size(); ++i)
        igual = m_campos[size_t(i)]->m_nome.compare(defs[i].nome, Qt::CaseInsensitive) == 0;
    if (igual) {
        for (int i = 0; i < defs.size(); ++i) {
            m_campos[size_t(i)]->m_tipo = defs[i].tipo;
            m_campos[size_t(i)]->m_tamanho = defs[i].tamanho;
        }
        return;
    }
    // A new structure destroys the old fields, so references taken before this Open must not be
    // used.
    m_campos.clear();
    for (int i = 0; i < defs.size(); ++i) {
        auto f = std::make_unique<TField>();
        f->m_ds = this;
        f->m_indice = i;
        f->m_nome = defs[i].nome;
        f->m_tipo = defs[i].tipo;
        f->m_tamanho = defs[i].tamanho;
        m_campos.push_back(std::move(f));
    }
}

void TDataSet::VerificaAtivo() const
{
    if (!Active())
        throw Exception(QStringLiteral("Operação não permitida: o conjunto de dados está fechado"));
}

TField& TDataSet::Fields(int i)
{
    if (i < 0 || i >= FieldCount())
        throw Exception(QStringLiteral("Índice de campo fora dos limites: %1").arg(i));
    return *m_campos[size_t(i)];
}

TField* TDataSet::FindField(const QString& nome)
{
    // Names usually come as the server gives them: try the exact text first.
    for (auto& f : m_campos)
        if (f->m_nome == nome)
            return f.get();
    // Fallback: the requested name trimmed, compared without case.
    const QString n = nome.trimmed();
    for (auto& f : m_campos)
        if (f->m_nome.compare(n, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& nome)
{
    TField* f = FindField(nome);
    if (!f)
        throw Exception(QStringLiteral("Campo '%1' não encontrado").arg(nome));
    return *f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList r;
    for (const auto& f : m_campos)
        r << f->m_nome;
    return r;
}

QVariant TDataSet::LerCampo(int indice) const
{
    // A closed dataset or an empty cursor reads as null, as does a column past the row's end.
    if (!Active() || m_cursor < 0 || m_cursor >= m_linhas.size())
        return QVariant();
    return m_linhas[m_cursor].value(indice);
}

void TDataSet::GravarCampo(int indice, const QVariant& valor)
{
    // Assigning a field outside Edit or Insert throws.
    if (m_estado != State::Edit && m_estado != State::Insert)
        throw Exception(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão"));
    QVariant v = valor;
    const TFieldType tipo = m_campos[size_t(indice)]->m_tipo;
    // A text field keeps text; numbers assigned to it become their text.
    if (tipo == TFieldType::String && !v.isNull() && v.metaType().id() != QMetaType::QString)
        v = FValorParaTexto(v);
    // Only memory changes here; the store sees the row at Post through GravaLinha.
    m_linhas[m_cursor][indice] = v;
    Q_EMIT LinhaMudou(m_cursor);
}

void TDataSet::ModoNavegacao()
{
    // Every move and Locate posts a pending edit first, so an exception from GravaLinha aborts the
    // move.
    if (m_estado == State::Edit || m_estado == State::Insert)
        Post();
}

void TDataSet::FazScroll()
{
    // CursorMudou is emitted before the AfterScroll hook runs.
    Q_EMIT CursorMudou(m_cursor);
    if (AfterScroll)
        AfterScroll(*this);
}

int TDataSet::RecordCount() const
{
    VerificaBidirecional();
    // The count of every row in memory; a forward-only dataset throws instead.
    return int(m_linhas.size());
}

void TDataSet::VerificaBidirecional() const
{
    if (EhUnidirecional())
        throw Exception(QStringLiteral("Operação não permitida em um conjunto de dados unidirecional"));
}

void TDataSet::First()
{
    VerificaAtivo();
    ModoNavegacao();
    // A forward-only read whose Bof is false has fetched past its first row, so First runs the
    // statement again; otherwise it only resets the position.
    if (EhUnidirecional() && !m_bof) {
        // Back to the start of a forward-only read: run the statement again.
        Close();
        Open();
        return;
    }
    m_cursor = m_linhas.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.isEmpty();
    FazScroll();
}

void TDataSet::Last()
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    // On an empty dataset the cursor becomes -1 and both flags are true.
    m_cursor = int(m_linhas.size()) - 1;
    m_eof = true;
    m_bof = m_linhas.isEmpty();
    FazScroll();
}

void TDataSet::Next()
{
    VerificaAtivo();
    ModoNavegacao();
    // Moves within the stored rows first. A forward-only dataset holds one row, so it refetches
    // into the current slot instead.
    if (m_cursor + 1 < m_linhas.size()) {
        ++m_cursor;
        m_bof = false;
        m_eof = false;
        FazScroll();
    } else if (EhUnidirecional() && !m_linhas.isEmpty() && BuscaProxima(m_linhas[m_cursor])) {
        m_bof = false;
        m_eof = false;
        FazScroll();
    } else {
        // Past the end the cursor stays on the last row and only Eof is set.
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    // On the first row only Bof is set.
    if (m_cursor > 0) {
        --m_cursor;
        m_bof = false;
        m_eof = false;
        FazScroll();
    } else {
        m_bof = true;
    }
}

void TDataSet::SetRecNo(int linha)
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    if (m_linhas.isEmpty())
        return;
    // Clamped: with 3 rows, SetRecNo(7) lands on row 2, and SetRecNo(-1) lands on row 0 with Bof
    // set.
    m_cursor = std::clamp(linha, 0, int(m_linhas.size()) - 1);
    m_bof = m_cursor == 0 && linha <= 0;
    m_eof = false;
    FazScroll();
}

bool TDataSet::Locate(const QString& campo, const QVariant& valor, int opcoes)
{
    return Locate(campo, QVariantList{valor}, opcoes);
}

bool TDataSet::Locate(const QString& campos, const QVariantList& valores, int opcoes)
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    // Names are separated by ";" and paired in order with valores. A count mismatch or an unknown
    // field throws before the scan.
    const QStringList nomes = SeparaCampos(campos);
    if (nomes.size() != valores.size())
        throw Exception(QStringLiteral("Locate: número de campos e valores diferente"));
    QVector<int> indices;
    for (const QString& n : nomes)
        indices << FieldByName(n).Index();
    const Qt::CaseSensitivity cs = (opcoes & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Scans from the first row whatever the cursor, and stops at the first row where every field
    // matches.
    for (int r = 0; r < m_linhas.size(); ++r) {
        bool achou = true;
        for (int i = 0; achou && i < indices.size(); ++i) {
            const QVariant& v = m_linhas[r][indices[i]];
            const QVariant& alvo = valores[i];
            // Null matches only null. Text on either side is compared as displayed text,
            // optionally case-insensitive or as a prefix; other values are compared by
            // ComparaValores.
            if (alvo.isNull() || v.isNull()) {
                achou = alvo.isNull() && v.isNull();
            } else if (alvo.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QString) {
                const QString tv = FValorParaTexto(v);
                const QString ta = alvo.toString();
                achou = (opcoes & PartialKey) ? tv.startsWith(ta, cs) : tv.compare(ta, cs) == 0;
            } else {
                achou = ComparaValores(v, alvo) == 0;
            }
        }
        if (achou) {
            m_cursor = r;
            m_bof = m_eof = false;
            FazScroll();
            return true;
        }
    }
    // No match leaves the cursor where it was.
    return false;
}

void TDataSet::Edit()
{
    VerificaAtivo();
    if (m_estado == State::Edit || m_estado == State::Insert)
        return;
    // Edit on an empty dataset becomes an insert.
    if (m_linhas.isEmpty()) {
        Insert();
        return;
    }
    // The untouched copy serves Cancel and is passed to GravaLinha as the row's old values.
    m_original = m_linhas[m_cursor];
    m_linhaNova = false;
    m_estado = State::Edit;
}

void TDataSet::Insert()
{
    VerificaAtivo();
    ModoNavegacao();
    // Inserts before the current row, or at 0 when empty; every new cell is null.
    const int pos = m_cursor < 0 ? 0 : m_cursor;
    m_linhas.insert(pos, QVector<QVariant>(FieldCount()));
    m_cursor = pos;
    m_original.clear();
    m_linhaNova = true;
    m_estado = State::Insert;
    m_eof = m_bof = false;
    Q_EMIT DadosMudaram();
    if (OnNewRecord)
        OnNewRecord(*this);
}

void TDataSet::Append()
{
    VerificaAtivo();
    ModoNavegacao();
    // Adds after the last row, whatever the cursor.
    m_linhas.append(QVector<QVariant>(FieldCount()));
    m_cursor = int(m_linhas.size()) - 1;
    m_original.clear();
    m_linhaNova = true;
    m_estado = State::Insert;
    m_eof = m_bof = false;
    Q_EMIT DadosMudaram();
    if (OnNewRecord)
        OnNewRecord(*this);
}

void TDataSet::Post()
{
    if (m_estado != State::Edit && m_estado != State::Insert)
        return;
    // BeforePost can throw to veto. GravaLinha can throw as well, and the edit then stays pending.
    if (BeforePost)
        BeforePost(*this);
    // The store is written first: on failure the row stays in edit state.
    GravaLinha(m_estado == State::Insert, m_original, m_linhas[m_cursor]);
    m_estado = State::Browse;
    m_original.clear();
    m_linhaNova = false;
    Q_EMIT LinhaMudou(m_cursor);
    if (AfterPost)
        AfterPost(*this);
}

void TDataSet::Cancel()
{
    if (m_estado == State::Insert) {
        // A canceled insert removes its row; the cursor goes to the row that took its place, or to
        // the new last row.
        m_linhas.removeAt(m_cursor);
        if (m_cursor >= m_linhas.size())
            m_cursor = int(m_linhas.size()) - 1;
        m_eof = m_bof = m_linhas.isEmpty();
        m_estado = State::Browse;
        Q_EMIT DadosMudaram();
    } else if (m_estado == State::Edit) {
        // A canceled edit restores the copy taken by Edit.
        m_linhas[m_cursor] = m_original;
        m_estado = State::Browse;
        Q_EMIT LinhaMudou(m_cursor);
    }
    m_original.clear();
    m_linhaNova = false;
}

void TDataSet::Delete()
{
    VerificaAtivo();
    // A row being inserted is discarded without reaching the store. An edit is undone before
    // deleting, so ApagaLinha gets the row as read.
    if (m_estado == State::Insert) {
        Cancel();
        return;
    }
    if (m_estado == State::Edit)
        Cancel();
    if (m_linhas.isEmpty())
        throw Exception(QStringLiteral("Não é possível excluir: o conjunto de dados está vazio"));
    if (BeforeDelete)
        BeforeDelete(*this);
    // ApagaLinha runs before the row leaves memory, so a failed delete in the store keeps it.
    ApagaLinha(m_linhas[m_cursor]);
    m_linhas.removeAt(m_cursor);
    if (m_cursor >= m_linhas.size())
        m_cursor = int(m_linhas.size()) - 1;
    m_eof = m_linhas.isEmpty();
    m_bof = m_linhas.isEmpty();
    Q_EMIT DadosMudaram();
    FazScroll();
}

QVariant TDataSet::Valor(int linha, int coluna) const
{
    // Reads any row by position regardless of the cursor; a row out of range gives null.
    if (linha < 0 || linha >= m_linhas.size())
        return QVariant();
    return m_linhas[linha].value(coluna);
}

// The defaults keep changes in memory only.
void TDataSet::GravaLinha(bool, const QVector<QVariant>&, const QVector<QVariant>&) {}
void TDataSet::ApagaLinha(const QVector<QVariant>&) {}

// ---------------------------------------------------------------- parameters

QString FConverteParametros(const QString& sql, QStringList& nomes)
{
    // Rewrites each ":NAME" marker to "?" and lists the names in order of appearance, so values
    // bind by position. Quoted text and comments are copied unchanged, so colons inside them are
    // not markers. Example: "where A = :X and B = ':Y' -- :Z" gives "where A = ? and B = ':Y' --
    // :Z" with names [X].
    nomes.clear();
    QString saida;
    saida.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text (string literal or quoted name): copied as it is.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote inside quoted text is an escaped quote, not the end, so
                    // 'it''s' is copied whole.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the text, and qMin keeps the copy in range.
            saida += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A "--" comment runs to the end of the line; the newline is copied by the next pass.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            saida += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            saida += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n
                   && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            // A marker needs a letter or "_" after the colon, so "10:30" stays plain text. Names
            // may hold letters, digits, "_" and "$", and a name used twice is listed twice.
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            nomes << sql.mid(i + 1, j - i - 1);
            saida += QLatin1Char('?');
            i = j;
        } else {
            saida += c;
            ++i;
        }
    }
    return saida;
}

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(QObject* dono) : TDataSet(dono)
{
    // Any change of the SQL text closes an open query and rebuilds the parameters. Parameters
    // whose names leave the text are dropped.
    m_sql.AoMudar = [this] {
        if (Active())
            Close();
        ReconstroiParametros();
    };
}

void TQuery::ReconstroiParametros()
{
    // New list from the text; values of names kept are carried over.
    QStringList nomes;
    const QString texto = TextoSelect();
    // With ParamCheck off the text is used as it is, and there are no parameters.
    m_sqlPosicional = ParamCheck ? FConverteParametros(texto, nomes) : texto;
    TParams novos;
    QSet<QString> copiados;
    for (const QString& n : std::as_const(nomes)) {
        auto p = std::make_unique<TParam>(n);
        const QString chave = n.toUpper();
        // A name used twice yields two TParam entries, and only the first gets the old value.
        if (!copiados.contains(chave)) {
            if (TParam* velho = m_params.FindParam(n))
                p->SetValue(velho->Value());
            copiados.insert(chave);
        }
        novos.Add(std::move(p));
    }
    // Replacing the list destroys the old TParam objects, so earlier references to them dangle.
    m_params = std::move(novos);
}

TParam& TQuery::ParamByName(const QString& nome)
{
    return m_params.ParamByName(nome);
}

TConexao* TQuery::ConexaoAtiva() const
{
    // Throws when no connection is set, and opens a closed one on demand, so every statement path
    // connects lazily.
    TConexao* c = Connection();
    if (!c)
        throw Exception(QStringLiteral("Conexão não informada para o conjunto de dados %1").arg(objectName()));
    if (!c->Connected())
        c->Open();
    return c;
}

namespace {

void Vincula(QSqlQuery& q, TParams& params)
{
    // Binds by position, parameter i to the i-th "?", so the list order must follow the name order
    // from FConverteParametros.
    for (int i = 0; i < params.Count(); ++i)
        q.bindValue(i, params.Items(i).Value());
}

} // namespace

void TQuery::AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas)
{
    TConexao* c = ConexaoAtiva();
    const QString texto = TextoSelect();
    QSqlQuery q(c->Db());
    // Forward-only reading lets the driver skip keeping rows already read.
    q.setForwardOnly(true);
    QString posicional = texto;
    if (ParamCheck) {
        QStringList nomes;
        posicional = FConverteParametros(texto, nomes);
        // A marker count different from the parameter list rebuilds the list, keeping the values
        // of names that remain.
        if (nomes.size() != m_params.Count())
            ReconstroiParametros();
    }
    if (!q.prepare(posicional))
        PLancaErroBanco(q.lastError());
    Vincula(q, m_params);
    if (!q.exec())
        PLancaErroBanco(q.lastError());
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    campos.reserve(n);
    m_colunasChar.assign(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        // A length the driver reports as zero or less is stored as 0.
        campos.append({f.name(), TipoDoQt(f), f.length() > 0 ? f.length() : 0});
        // Marks CHAR columns, so LeValor trims their padding.
        m_colunasChar[size_t(i)] = f.typeID() == kSqlText;
    }
    m_linhasAfetadas = 0;
    if (Unidirecional) {
        // Only the first row now; the statement stays open for Next.
        auto cursor = std::make_unique<QSqlQuery>(std::move(q));
        QVector<QVariant> linha(n);
        m_cursorVivo = std::move(cursor);
        if (BuscaProxima(linha))
            linhas.append(std::move(linha));
        return;
    }
    while (q.next()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = LeValor(q, i);
        linhas.append(std::move(linha));
    }
    // An error during the fetch loop throws after the rows read so far.
    if (q.lastError().isValid())
        PLancaErroBanco(q.lastError());
}

QVariant TQuery::LeValor(const QSqlQuery& q, int i) const
{
    QVariant v = q.value(i);
    // Fixed-width text comes back padded to its byte length by the driver
    // (four bytes a character in UTF8): trailing blanks of CHAR columns
    // carry no meaning in the database, so they are dropped.
    if (m_colunasChar[size_t(i)] && !v.isNull()) {
        QString t = v.toString();
        int fim = int(t.size());
        while (fim > 0 && t.at(fim - 1) == QLatin1Char(' '))
            --fim;
        // Example: a CHAR(4) value "AB  " comes back as "AB". The variant is replaced only when
        // blanks were actually removed.
        if (fim != t.size()) {
            t.truncate(fim);
            v = t;
        }
    }
    return v;
}

bool TQuery::BuscaProxima(QVector<QVariant>& linha)
{
    // Once the end is reached the statement is dropped, so later calls return false at once.
    if (!m_cursorVivo)
        return false;
    if (!m_cursorVivo->next()) {
        const QSqlError erro = m_cursorVivo->lastError();
        m_cursorVivo.reset();
        // A fetch error, as opposed to a normal end, is thrown after the statement is released.
        if (erro.isValid())
            PLancaErroBanco(erro);
        return false;
    }
    // Fills the slot in place with as many columns as it already has.
    const int n = int(linha.size());
    for (int i = 0; i < n; ++i)
        linha[i] = LeValor(*m_cursorVivo, i);
    return true;
}

void TQuery::FechaDados()
{
    m_cursorVivo.reset();
}

void TQuery::ExecSQL()
{
    // An open result is closed first; this path produces no dataset rows.
    Close();
    TConexao* c = ConexaoAtiva();
    // Inside a transaction a statement with parameters is prepared once and
    // reused by the connection until the transaction ends.
    QSqlQuery* comando = ParamCheck && m_params.Count() > 0 ? c->ComandoPreparado(m_sqlPosicional) : nullptr;
    // Without a shared prepared command, a one-off query is built here. With ParamCheck off it is
    // not prepared, and the raw text is executed below.
    std::optional<QSqlQuery> avulso;
    if (!comando) {
        avulso.emplace(c->Db());
        avulso->setForwardOnly(true);
        if (ParamCheck && !avulso->prepare(m_sqlPosicional))
            PLancaErroBanco(avulso->lastError());
    }
    QSqlQuery& q = comando ? *comando : *avulso;
    // With ParamCheck on, the bound parameters are executed in list order; with it off, the SQL
    // text runs as it is, with no parameters.
    if (ParamCheck) {
        Vincula(q, m_params);
        if (!q.exec())
            PLancaErroBanco(q.lastError());
    } else if (!q.exec(m_sql.Text())) {
        PLancaErroBanco(q.lastError());
    }
    // The number of rows the statement changed, as the driver reports it.
    m_linhasAfetadas = q.numRowsAffected();
    // EXECUTE PROCEDURE and "RETURNING" give back one row: store it in the
    // output parameters of the same name, if any.
    if (q.isSelect() && q.next()) {
        const QSqlRecord rec = q.record();
        // Output columns are matched to parameters by name, ignoring case; columns with no
        // parameter are ignored.
        for (int i = 0; i < rec.count(); ++i)
            if (TParam* p = m_params.FindParam(rec.fieldName(i)))
                p->SetValue(q.value(i));
    }
}

QStringList TQuery::ColunasDaTabela()
{
    // Cached after the first success for the life of the query; an unknown table throws instead of
    // caching an empty list.
    if (m_colunasTabela.isEmpty()) {
        QSqlQuery q(ConexaoAtiva()->Db());
        q.prepare(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                                 "where rdb$relation_name = ? order by rdb$field_position"));
        // Names without quotes are stored in upper case, so TableName is uppercased for the
        // lookup.
        q.addBindValue(TableName.trimmed().toUpper());
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        while (q.next())
            m_colunasTabela << q.value(0).toString();
        if (m_colunasTabela.isEmpty())
            throw Exception(QStringLiteral("Tabela '%1' não encontrada").arg(TableName));
    }
    return m_colunasTabela;
}

QStringList TQuery::CamposChave()
{
    // KeyFields, when set, takes precedence over the primary key read from the system tables; the
    // key that is read is cached.
    if (!KeyFields.trimmed().isEmpty())
        return SeparaCampos(KeyFields);
    if (m_chave.isEmpty()) {
        QSqlQuery q(ConexaoAtiva()->Db());
        q.prepare(QStringLiteral(
            "select trim(s.rdb$field_name) from rdb$relation_constraints c "
            "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
            "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
            "order by s.rdb$field_position"));
        q.addBindValue(TableName.trimmed().toUpper());
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        while (q.next())
            m_chave << q.value(0).toString();
        // A table with no primary key and no KeyFields cannot be updated or deleted through the
        // dataset.
        if (m_chave.isEmpty())
            throw Exception(QStringLiteral("A tabela '%1' não tem chave para gravação").arg(TableName));
    }
    return m_chave;
}

void TQuery::AplicaPendente(const Pendente& p)
{
    // Only table columns that the dataset also has, found by FindField, are written.
    const QStringList colunas = ColunasDaTabela();
    // Columns of the dataset that belong to the table, by position in the row.
    QVector<QPair<QString, int>> mapeadas;
    // Example: table columns ID, NOME, PRECO and dataset fields ID, NOME, TOTAL map ID and NOME to
    // their row positions; TOTAL is never written.
    for (const QString& col : colunas)
        if (TField* f = FindField(col))
            mapeadas.append({col, f->Index()});
    if (mapeadas.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo do conjunto de dados pertence à tabela '%1'").arg(TableName));

    QStringList condicoes;
    QVariantList valoresChave;
    // The key condition uses the row's original values, so an edited key still finds the stored
    // row. A null key part becomes "is null" and takes no value.
    if (p.tipo != Pendente::Inclusao) {
        for (const QString& k : CamposChave()) {
            TField& f = FieldByName(k);
            const QVariant v = p.original.value(f.Index());
            if (v.isNull()) {
                condicoes << k + QStringLiteral(" is null");
            } else {
                condicoes << k + QStringLiteral(" = ?");
                valoresChave << v;
            }
        }
    }

    QString texto;
    QVariantList valores;
    switch (p.tipo) {
    case Pendente::Inclusao: {
        QStringList cols, marcas;
        for (const auto& [col, idx] : mapeadas) {
            if (p.nova.value(idx).isNull())
                continue; // let the column default apply
            cols << col;
            marcas << QStringLiteral("?");
            valores << p.nova.value(idx);
        }
        // When every mapped value is null, the insert still names the first column with a null,
        // since an insert needs one column.
        if (cols.isEmpty()) {
            cols << mapeadas.first().first;
            marcas << QStringLiteral("?");
            valores << QVariant();
        }
        texto = QStringLiteral("insert into %1 (%2) values (%3)").arg(TableName, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        break;
    }
    case Pendente::Alteracao: {
        QStringList sets;
        for (const auto& [col, idx] : mapeadas) {
            const QVariant a = p.original.value(idx), b = p.nova.value(idx);
            // A column is set only when its value changed. Both null, or two equal values, count
            // as unchanged; null to a value, or a value to null, counts as a change.
            if (a.isNull() == b.isNull() && (a.isNull() || a == b))
                continue;
            sets << col + QStringLiteral(" = ?");
            valores << b;
        }
        // No changed column means nothing is sent, and the row-count check is skipped.
        if (sets.isEmpty())
            return;
        texto = QStringLiteral("update %1 set %2 where %3").arg(TableName, sets.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" and ")));
        // Key values follow the SET values, matching the order of the "?" markers in the text.
        valores << valoresChave;
        break;
    }
    case Pendente::Exclusao:
        texto = QStringLiteral("delete from %1 where %2").arg(TableName, condicoes.join(QStringLiteral(" and ")));
        valores = valoresChave;
        break;
    }
    QSqlQuery q(ConexaoAtiva()->Db());
    PExecutaPreparado(q, texto, valores);
    // An update or delete that touches no row throws, reporting a row removed, or changed in its
    // key, since it was read.
    if (p.tipo != Pendente::Inclusao && q.numRowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1)").arg(TableName));
}

void TQuery::GravaLinha(bool inclusao, const QVector<QVariant>& original, const QVector<QVariant>& nova)
{
    if (TableName.trimmed().isEmpty())
        return; // a plain query keeps edits in memory only
    Pendente p{inclusao ? Pendente::Inclusao : Pendente::Alteracao, original, nova};
    // With CachedUpdates on, the change waits in m_pendentes for ApplyUpdates. Otherwise it goes
    // to the database now, and a failure leaves the dataset in its edit state.
    if (CachedUpdates)
        m_pendentes.append(p);
    else
        AplicaPendente(p);
}

void TQuery::ApagaLinha(const QVector<QVariant>& original)
{
    if (TableName.trimmed().isEmpty())
        return;
    // A delete needs only the original row, for its key.
    Pendente p{Pendente::Exclusao, original, {}};
    if (CachedUpdates)
        m_pendentes.append(p);
    else
        AplicaPendente(p);
}

void TQuery::ApplyUpdates()
{
    // A pending edit is posted first, so it joins the queue.
    if (GetState() == State::Edit || GetState() == State::Insert)
        Post();
    while (!m_pendentes.isEmpty()) {
        // Each change is removed only after it succeeds, so after an error the failed change and
        // those after it stay queued.
        AplicaPendente(m_pendentes.first());
        m_pendentes.removeFirst();
    }
}

void TQuery::CancelUpdates()
{
    // Discards the queue, then reopens an open query so its rows show the database's values again.
    if (GetState() == State::Edit || GetState() == State::Insert)
        Cancel();
    const bool estavaAberto = Active();
    m_pendentes.clear();
    if (estavaAberto) {
        Close();
        Open();
    }
}

TConexao* TQueryBde::Connection() const
{
    // A connection set directly takes precedence. Otherwise DatabaseName is looked up among the
    // registered connections, and an empty name gives null.
    if (TConexao* c = TQuery::Connection())
        return c;
    return DatabaseName.isEmpty() ? nullptr : FLocalizaConexao(DatabaseName);
}

void TTable::SetWhere(const QString& condicao)
{
    // Changing the condition closes the table and rebuilds the parameters, since the condition may
    // hold markers.
    if (Active())
        Close();
    m_where = condicao;
    ReconstroiParametros();
}

void TTable::SetOrderBy(const QString& ordem)
{
    // The ordering holds no parameters, so only a close is needed.
    if (Active())
        Close();
    m_orderBy = ordem;
}

QString TTable::TextoSelect() const
{
    // Example: TableName T, where "A = 1" and order "B" give "select * from T where A = 1 order by
    // B".
    QString t = QStringLiteral("select * from ") + TableName;
    if (!m_where.trimmed().isEmpty())
        t += QStringLiteral(" where ") + m_where;
    if (!m_orderBy.trimmed().isEmpty())
        t += QStringLiteral(" order by ") + m_orderBy;
    return t;
}

// ---------------------------------------------------------------- TMemTable

void TMemTable::AddField(const QString& nome, TFieldType tipo, int tamanho)
{
    // Fields can be added only while closed; the definitions take effect at the next Open.
    if (Active())
        throw Exception(QStringLiteral("Não é possível alterar os campos de uma tabela aberta"));
    m_defs.append({nome, tipo, tamanho});
}

void TMemTable::ClearFields()
{
    if (Active())
        Close();
    m_defs.clear();
}

void TMemTable::AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas)
{
    campos = m_defs;
    // Rows saved by CopyFrom are handed over once, and any other Open starts empty.
    if (m_temGuardadas) {
        linhas = std::move(m_guardadas);
        m_guardadas.clear();
        m_temGuardadas = false;
    }
}

void TMemTable::FechaDados() {}

void TMemTable::EmptyTable()
{
    // A closed table is opened empty instead.
    if (!Active()) {
        Open();
        return;
    }
    if (GetState() != State::Browse)
        Cancel();
    // Linhas() invalidates the filter index as it hands out the rows.
    Linhas().clear();
    First();
    Q_EMIT DadosMudaram();
}

void TMemTable::SortOn(const QString& campos, bool descendente)
{
    VerificaAtivo();
    // A pending edit is posted first, so the sort sees it.
    if (GetState() != State::Browse)
        Post();
    QVector<int> indices;
    for (const QString& n : SeparaCampos(campos))
        indices << FieldByName(n).Index();
    // stable_sort keeps the current order among rows with equal keys. descendente reverses every
    // key, not just the first, and nulls sort first when ascending.
    std::stable_sort(Linhas().begin(), Linhas().end(), [&](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        for (int i : indices) {
            const int c = ComparaValores(a[i], b[i]);
            if (c != 0)
                return descendente ? c > 0 : c < 0;
        }
        return false;
    });
    // The cursor returns to the first row after sorting.
    First();
    Q_EMIT DadosMudaram();
}

void TMemTable::CopyFrom(TDataSet& origem)
{
    // Copies the structure and every row of origem by position through Valor, then opens with
    // them.
    Close();
    m_defs.clear();
    for (int i = 0; i < origem.FieldCount(); ++i) {
        TField& f = origem.Fields(i);
        m_defs.append({f.FieldName(), f.DataType(), f.Size()});
    }
    m_guardadas.clear();
    // RecordCount throws for a forward-only origem, so the source must be bidirectional.
    for (int r = 0; r < origem.RecordCount(); ++r) {
        QVector<QVariant> linha(origem.FieldCount());
        for (int i = 0; i < origem.FieldCount(); ++i)
            linha[i] = origem.Valor(r, i);
        m_guardadas.append(std::move(linha));
    }
    m_temGuardadas = true;
    Open();
}
