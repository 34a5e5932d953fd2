/*
 * Implements TDataSet's in-memory cursor over m_linhas. A row in that list may be a marker
 * standing for rows held by a TLinhasCompactas; Celula reads such rows cell by cell until the
 * first change turns them all into plain rows (Materializa). Open asks the subclass for field
 * definitions and rows, compiles the filter, and puts the cursor on the first visible row.
 * Navigation, RecordCount, IsEmpty and Locate all go through the visibility test, which uses
 * either the compiled predicate or, for a lone "column = 'text'" filter, a hash index that
 * FLinhasIndice builds lazily. Edit, Insert and Append change rows in memory, and Post and Delete
 * hand the row to the subclass's GravaLinha or ApagaLinha. Any navigation first posts a pending
 * edit. Forward-only subclasses keep one row and refill it through BuscaProxima.
 */
#include "core/db/Cursor.h"
#include "core/db/FiltroDataSet.h"
#include "core/db/LinhasCompactas.h"

#include "core/Excecoes.h"

#include <QRegularExpression>
#include <algorithm>

using namespace ValoresDb;

namespace {

// A cell's value, whether its row holds values or stands for a packed row.
QVariant Celula(const QList<QVector<QVariant>>& linhas, int linha, int coluna)
{
    // The packed store is asked for the row by its position in the list. A plain row returns a
    // null QVariant for a column past its end.
    const QVector<QVariant>& l = linhas[linha];
    if (const TLinhasCompactas* compactas = FLinhasDoMarcador(l))
        return compactas->Valor(linha, coluna);
    return l.value(coluna);
}

// Before the first change to the rows, those standing for packed rows become
// rows of values (row r of the list is row r of the packed ones until then).
void Materializa(QList<QVector<QVariant>>& linhas)
{
    // The first row decides: when it is not a marker, the list is taken as already converted and
    // left alone. An empty list needs no work.
    if (linhas.isEmpty() || !FLinhasDoMarcador(linhas.constFirst()))
        return;
    QList<QVector<QVariant>> valores;
    valores.reserve(linhas.size());
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinhasCompactas* compactas = FLinhasDoMarcador(linhas.at(r));
        // Each marker row r is replaced by the packed store's row r; a plain row is copied as it
        // is.
        valores.append(compactas ? compactas->Linha(r) : linhas.at(r));
    }
    // The whole list is swapped at once. After that, Celula finds no markers and reads values
    // directly.
    linhas = std::move(valores);
}

} // namespace

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* dono) : QObject(dono) {}
TDataSet::~TDataSet() = default;

void TDataSet::Open()
{
    // An open dataset is left as it is, so reopening with new parameters needs Close first.
    if (Active())
        return;
    QVector<DefCampo> defs;
    QList<QVector<QVariant>> linhas;
    AbreDados(defs, linhas);
    DefineCampos(defs);
    m_linhas = std::move(linhas);
    // The equality index belonged to the previous rows and has to be rebuilt.
    m_indiceValido = false;
    m_estado = State::Browse;
    // The filter is compiled after DefineCampos, because the field names in it are resolved to
    // column indexes of the new fields.
    CompilaFiltro();
    m_cursor = FProximaVisivel(-1);
    if (m_cursor < 0 && EhUnidirecional() && !m_linhas.isEmpty()) {
        // A forward-only read keeps one row: fetch until one passes.
        m_cursor = 0;
        bool achou = false;
        // m_cursor is set to 0 first because FVisivel and BuscaProxima both work on slot 0. When
        // nothing passes, the cursor returns to -1 and Eof is set below.
        while (!achou && BuscaProxima(m_linhas[0]))
            achou = FVisivel(0);
        if (!achou)
            m_cursor = -1;
    }
    m_bof = true;
    m_eof = m_cursor < 0;
    Q_EMIT DadosMudaram();
    // AfterScroll runs even on an empty result, with RecNo -1.
    FazScroll();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    m_estado = State::Inactive;
    m_linhas.clear();
    m_indiceValido = false;
    m_cursor = -1;
    m_eof = m_bof = true;
    m_original.clear();
    m_linhaNova = false;
    // FechaDados runs after the state is already Inactive, so a subclass releases its resources
    // with the dataset seen as closed.
    FechaDados();
    Q_EMIT DadosMudaram();
}

void TDataSet::DefineCampos(const QVector<DefCampo>& defs)
{
    // Keep the field objects when the structure is unchanged, so that
    // references taken by callers stay valid across re-opens.
    bool igual = int(m_campos.size()) == defs.size();
    // Names are compared by position and without case. Any difference in count or order rebuilds
    // every field, and earlier TField references then dangle.
    for (int i = 0; igual && i < defs.size(); ++i)
        igual = m_campos[size_t(i)]->m_nome.compare(defs[i].nome, Qt::CaseInsensitive) == 0;
    if (igual) {
        for (int i = 0; i < defs.size(); ++i) {
            m_campos[size_t(i)]->m_tipo = defs[i].tipo;
            m_campos[size_t(i)]->m_tamanho = defs[i].tamanho;
        }
        return;
    }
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
    // The fallback trims and ignores the case of the requested name, not of the stored one.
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
    // A closed dataset or an empty cursor reads as null instead of throwing, so TField getters
    // return their defaults.
    if (!Active() || m_cursor < 0 || m_cursor >= m_linhas.size())
        return QVariant();
    return Celula(m_linhas, m_cursor, indice);
}

void TDataSet::GravarCampo(int indice, const QVariant& valor)
{
    if (m_estado != State::Edit && m_estado != State::Insert)
        throw Exception(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão"));
    QVariant v = valor;
    // Example: assigning the double 1.5 to a String field stores the text "1,5".
    const TFieldType tipo = m_campos[size_t(indice)]->m_tipo;
    // A text field keeps text; numbers assigned to it become their text.
    if (tipo == TFieldType::String && !v.isNull() && v.metaType().id() != QMetaType::QString)
        v = FValorParaTexto(v);
    // Packed rows are converted first so the write lands in a real row. The index is invalidated
    // because the written column may be the indexed one.
    Materializa(m_linhas);
    m_linhas[m_cursor][indice] = v;
    m_indiceValido = false;
    Q_EMIT LinhaMudou(m_cursor);
}

void TDataSet::ModoNavegacao()
{
    // Every move and Locate posts a pending edit first, so an exception from GravaLinha stops the
    // move.
    if (m_estado == State::Edit || m_estado == State::Insert)
        Post();
}

void TDataSet::FazScroll()
{
    Q_EMIT CursorMudou(m_cursor);
    if (AfterScroll)
        AfterScroll(*this);
}

int TDataSet::RecordCount() const
{
    VerificaBidirecional();
    // Without an active filter this is the count of all rows; an equality filter takes the size of
    // the index list. Any other filter tests every row.
    if (!m_filtrado || !m_predicado)
        return int(m_linhas.size());
    if (const QVector<int>* v = FLinhasIndice())
        return int(v->size());
    int n = 0;
    for (int r = 0; r < m_linhas.size(); ++r)
        n += FVisivel(r) ? 1 : 0;
    return n;
}

const QVector<int>* TDataSet::FLinhasIndice() const
{
    // Null means no equality filter was recognized or the read is forward-only. Callers then test
    // rows one by one.
    if (!m_filtrado || !m_predicado || m_igualColuna < 0 || EhUnidirecional())
        return nullptr;
    if (!m_indiceValido || m_indiceColuna != m_igualColuna) {
        m_indice.clear();
        for (int r = 0; r < m_linhas.size(); ++r) {
            const QVariant v = Celula(m_linhas, r, m_igualColuna);
            // Null cells are never indexed, so they never match an equality filter.
            if (v.isNull())
                continue;
            QString t = v.toString();
            qsizetype n = t.size();
            // Trailing blanks are stripped, so a padded "AB  " is indexed under "AB".
            // CompilaFiltro rejects lookup values ending in a blank, so the key itself never needs
            // the same trim.
            while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
                --n;
            t.truncate(n);
            // Rows are appended in increasing order, so each list is sorted; the binary searches
            // below rely on that.
            m_indice[t].append(r);
        }
        m_indiceColuna = m_igualColuna;
        m_indiceValido = true;
    }
    // A shared empty list means no row has the value, which keeps it distinct from the null that
    // means no index.
    static const QVector<int> nenhuma;
    const auto it = m_indice.constFind(m_igualValor);
    return it == m_indice.constEnd() ? &nenhuma : &*it;
}

bool TDataSet::FVisivel(int linha) const
{
    if (!m_filtrado || !m_predicado)
        return true;
    if (const QVector<int>* v = FLinhasIndice())
        return std::binary_search(v->begin(), v->end(), linha);
    // A packed row is expanded into a row of values only for the predicate test.
    if (const TLinhasCompactas* compactas = FLinhasDoMarcador(m_linhas[linha]))
        return m_predicado(compactas->Linha(linha));
    return m_predicado(m_linhas[linha]);
}

int TDataSet::FProximaVisivel(int depois) const
{
    if (const QVector<int>* v = FLinhasIndice()) {
        // upper_bound finds the first indexed row after depois; with depois -1 it is the first
        // match.
        const auto it = std::upper_bound(v->begin(), v->end(), depois);
        return it == v->end() ? -1 : *it;
    }
    for (int r = depois + 1; r < m_linhas.size(); ++r)
        if (FVisivel(r))
            return r;
    return -1;
}

int TDataSet::FAnteriorVisivel(int antes) const
{
    if (const QVector<int>* v = FLinhasIndice()) {
        // lower_bound finds the first indexed row not before antes, and the one before it is the
        // answer. Example: matches {2, 5, 9} with antes 9 give 5. An antes past the rows is capped
        // at the row count.
        const auto it = std::lower_bound(v->begin(), v->end(), std::min(antes, int(m_linhas.size())));
        return it == v->begin() ? -1 : *(it - 1);
    }
    for (int r = std::min(antes, int(m_linhas.size())) - 1; r >= 0; --r)
        if (FVisivel(r))
            return r;
    return -1;
}

void TDataSet::CompilaFiltro()
{
    // Everything is reset first. An empty filter text, Filtered off or no fields therefore leave
    // no predicate, and every row is visible.
    m_predicado = nullptr;
    m_igualColuna = -1;
    m_igualValor.clear();
    if (!m_filtrado || m_filtro.trimmed().isEmpty() || m_campos.empty())
        return;
    // The compiler gets two lookups: a name's column index (-1 when unknown) and a column's type.
    // SetFiltered turns filtering back off if this throws.
    m_predicado = FCompilaFiltro(
        m_filtro,
        [this](const QString& nome) {
            TField* f = FindField(nome);
            return f ? f->Index() : -1;
        },
        [this](int i) { return m_campos[size_t(i)]->DataType(); });
    // One equality on a text column: the index answers it.
    static const QRegularExpression igual(QStringLiteral(
        R"(^\s*(\(\s*)?([A-Za-z_][A-Za-z0-9_$.]*)\s*=\s*'((?:[^']|'')*)'\s*(\)?)\s*$)"));
    // Matches an optional "(", a field name, "=", and a quoted literal in which '' stands for one
    // quote, then an optional ")".
    const QRegularExpressionMatch m = igual.match(m_filtro);
    // Captures 1 and 4 must be both present or both absent, so an unbalanced parenthesis never
    // takes the index shortcut; the predicate still applies.
    if (m.hasMatch() && m.captured(1).isEmpty() == m.captured(4).isEmpty()) {
        QString valor = m.captured(3);
        // Example: the filter NOME = 'D''Avila' yields the lookup value D'Avila.
        valor.replace(QStringLiteral("''"), QStringLiteral("'"));
        TField* f = FindField(m.captured(2));
        // Only String fields qualify. Values containing '*' or ending in a blank are left to the
        // predicate alone, since the index compares exact text with trailing blanks removed.
        if (f && f->DataType() == TFieldType::String && !valor.contains(QLatin1Char('*')) &&
            !valor.endsWith(QLatin1Char(' '))) {
            m_igualColuna = f->Index();
            m_igualValor = valor;
        }
    }
}

void TDataSet::SetFilter(const QString& texto)
{
    m_filtro = texto;
    // While closed or unfiltered the text is only stored; it is compiled when Filtered is turned
    // on or at Open.
    if (Active() && m_filtrado) {
        CompilaFiltro();
        // First posts any pending edit and moves to the first row passing the new filter.
        First();
    }
}

void TDataSet::SetFiltered(bool filtrado)
{
    m_filtrado = filtrado;
    if (Active()) {
        try {
            CompilaFiltro();
        } catch (...) {
            // A failed compile turns Filtered off again before rethrowing, so the dataset is never
            // left filtered with no predicate.
            m_filtrado = false;
            throw;
        }
        // Turning filtering off rewinds to the first row as well.
        First();
    }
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
    // m_bof false means the single forward-only row has moved past the first one, so the only way
    // back is to run the statement again. At the start, nothing is refetched.
    if (EhUnidirecional() && !m_bof) {
        // Back to the start of a forward-only read: run the statement again.
        Close();
        Open();
        return;
    }
    m_cursor = FProximaVisivel(-1);
    // Same fetch-until-visible loop as in Open. It covers a forward-only read whose current row is
    // hidden by a filter set after Open.
    if (m_cursor < 0 && EhUnidirecional() && !m_linhas.isEmpty()) {
        // A forward-only read keeps one row: fetch until one passes.
        m_cursor = 0;
        bool achou = false;
        while (!achou && BuscaProxima(m_linhas[0]))
            achou = FVisivel(0);
        if (!achou)
            m_cursor = -1;
    }
    m_bof = true;
    m_eof = m_cursor < 0;
    FazScroll();
}

void TDataSet::Last()
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    // When every row is hidden, the cursor falls back to the physical last row, while Bof shows
    // that nothing is visible. An empty dataset gives -1.
    m_cursor = FAnteriorVisivel(int(m_linhas.size()));
    if (m_cursor < 0)
        m_cursor = int(m_linhas.size()) - 1;
    m_eof = true;
    m_bof = FProximaVisivel(-1) < 0;
    FazScroll();
}

void TDataSet::Next()
{
    VerificaAtivo();
    ModoNavegacao();
    // A forward-only read never looks ahead in m_linhas; it only refetches into the current slot.
    const int proxima = EhUnidirecional() ? -1 : FProximaVisivel(m_cursor);
    if (proxima >= 0) {
        m_cursor = proxima;
        m_bof = false;
        m_eof = false;
        FazScroll();
        return;
    }
    if (EhUnidirecional() && !m_linhas.isEmpty() && m_cursor >= 0) {
        // Each fetch overwrites the current slot until a fetched row passes the filter.
        while (BuscaProxima(m_linhas[m_cursor]))
            if (FVisivel(m_cursor)) {
                m_bof = false;
                m_eof = false;
                FazScroll();
                return;
            }
    }
    // At the end only Eof changes; the cursor stays and AfterScroll does not run.
    m_eof = true;
}

void TDataSet::Prior()
{
    VerificaBidirecional();
    VerificaAtivo();
    ModoNavegacao();
    // Before the first visible row only Bof is set, and the cursor stays where it is.
    const int anterior = FAnteriorVisivel(m_cursor);
    if (anterior >= 0) {
        m_cursor = anterior;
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
    // The position is a physical row number clamped to the rows, and the filter is ignored.
    // Example: with 3 rows, SetRecNo(7) lands on row 2, and SetRecNo(-4) lands on row 0 with Bof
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
    // Names are separated by ";" and must pair one-to-one with the values.
    const QStringList nomes = SeparaCampos(campos);
    if (nomes.size() != valores.size())
        throw Exception(QStringLiteral("Locate: número de campos e valores diferente"));
    QVector<int> indices;
    // Each name goes through FieldByName, so an unknown field throws before any row is scanned.
    for (const QString& n : nomes)
        indices << FieldByName(n).Index();
    const Qt::CaseSensitivity cs = (opcoes & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < m_linhas.size(); ++r) {
        // Hidden rows are skipped. The scan starts at the first row, not at the cursor.
        if (!FVisivel(r))
            continue;
        bool achou = true;
        for (int i = 0; achou && i < indices.size(); ++i) {
            const QVariant v = Celula(m_linhas, r, indices[i]);
            const QVariant& alvo = valores[i];
            // A null matches only a null.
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
    // The cursor does not move when nothing matches, though any pending edit has already been
    // posted.
    return false;
}

void TDataSet::Edit()
{
    VerificaAtivo();
    if (m_estado == State::Edit || m_estado == State::Insert)
        return;
    // Packed rows are converted before the copy, so m_original is a row of values that Cancel can
    // put back.
    Materializa(m_linhas);
    // Editing an empty dataset starts an insert instead.
    if (m_linhas.isEmpty()) {
        Insert();
        return;
    }
    // The row as it was is later passed to GravaLinha, so the store can find it by its old values.
    m_original = m_linhas[m_cursor];
    m_linhaNova = false;
    m_estado = State::Edit;
}

void TDataSet::Insert()
{
    VerificaAtivo();
    ModoNavegacao();
    Materializa(m_linhas);
    // The new row goes at the cursor and pushes the current row down; on an empty dataset it goes
    // first.
    const int pos = m_cursor < 0 ? 0 : m_cursor;
    // Every cell is a null QVariant until set.
    m_linhas.insert(pos, QVector<QVariant>(FieldCount()));
    m_indiceValido = false;
    m_cursor = pos;
    m_original.clear();
    m_linhaNova = true;
    m_estado = State::Insert;
    m_eof = m_bof = false;
    Q_EMIT DadosMudaram();
    // OnNewRecord runs once the row exists and the state is Insert, so it may assign default
    // values.
    if (OnNewRecord)
        OnNewRecord(*this);
}

void TDataSet::Append()
{
    VerificaAtivo();
    ModoNavegacao();
    Materializa(m_linhas);
    // The row is added after the last one, whatever the cursor position.
    m_linhas.append(QVector<QVariant>(FieldCount()));
    m_indiceValido = false;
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
    // BeforePost can throw to veto the post, which leaves the row in its edit state.
    if (BeforePost)
        BeforePost(*this);
    // The store is written first: on failure the row stays in edit state.
    GravaLinha(m_estado == State::Insert, m_original, m_linhas[m_cursor]);
    m_estado = State::Browse;
    m_original.clear();
    m_linhaNova = false;
    // AfterPost runs only after the store accepted the row and the state is back to Browse.
    Q_EMIT LinhaMudou(m_cursor);
    if (AfterPost)
        AfterPost(*this);
}

void TDataSet::Cancel()
{
    if (m_estado == State::Insert) {
        // An inserted row is just removed from memory and nothing reaches the store. The cursor
        // goes to the row that takes its place, or to the new last row.
        m_linhas.removeAt(m_cursor);
        m_indiceValido = false;
        if (m_cursor >= m_linhas.size())
            m_cursor = int(m_linhas.size()) - 1;
        m_eof = m_bof = m_linhas.isEmpty();
        m_estado = State::Browse;
        Q_EMIT DadosMudaram();
    } else if (m_estado == State::Edit) {
        // An edited row gets back the copy taken by Edit.
        m_linhas[m_cursor] = m_original;
        m_indiceValido = false;
        m_estado = State::Browse;
        Q_EMIT LinhaMudou(m_cursor);
    }
    m_original.clear();
    m_linhaNova = false;
}

void TDataSet::Delete()
{
    VerificaAtivo();
    // A row still being inserted is discarded without calling ApagaLinha.
    if (m_estado == State::Insert) {
        Cancel();
        return;
    }
    // A pending edit is undone first, so ApagaLinha receives the row as it was read.
    if (m_estado == State::Edit)
        Cancel();
    Materializa(m_linhas);
    if (m_linhas.isEmpty())
        throw Exception(QStringLiteral("Não é possível excluir: o conjunto de dados está vazio"));
    // BeforeDelete can throw to keep the row.
    if (BeforeDelete)
        BeforeDelete(*this);
    // The store is told first; if ApagaLinha throws, the row stays in memory.
    ApagaLinha(m_linhas[m_cursor]);
    m_linhas.removeAt(m_cursor);
    m_indiceValido = false;
    // Deleting the last row moves the cursor to the new last row. Deleting the only row leaves -1
    // with Eof and Bof set.
    if (m_cursor >= m_linhas.size())
        m_cursor = int(m_linhas.size()) - 1;
    m_eof = m_linhas.isEmpty();
    m_bof = m_linhas.isEmpty();
    Q_EMIT DadosMudaram();
    FazScroll();
}

QVariant TDataSet::Valor(int linha, int coluna) const
{
    // Reads any physical row, regardless of the filter and the cursor. Rows out of range read as
    // null.
    if (linha < 0 || linha >= m_linhas.size())
        return QVariant();
    return Celula(m_linhas, linha, coluna);
}

// The base class stores nothing, so posts and deletes change only memory unless a subclass
// overrides these.
void TDataSet::GravaLinha(bool, const QVector<QVariant>&, const QVector<QVariant>&) {}
void TDataSet::ApagaLinha(const QVector<QVariant>&) {}
