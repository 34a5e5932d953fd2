#include "core/db/Parametros.h"

#include "core/Excecoes.h"

#include <QHash>

using namespace ValoresDb;

// ---------------------------------------------------------------- TParam

TParam::TParam(const QString& nome, Direcao direcao) : m_nome(nome), m_direcao(direcao) {}
double TParam::AsFloat() const { return VariantParaFloat(m_valor); }
int TParam::AsInteger() const { return int(VariantParaInteiro(m_valor)); }
QDateTime TParam::AsDateTime() const { return VariantParaDataHora(m_valor); }

TParam* TParams::FindParam(const QString& nome)
{
    // A long list keeps each name as written beside the first entry that
    // matches it in any case: a name asked as written is found at once, and
    // one asked in another case is looked for below.
    constexpr size_t kListaLonga = 8;
    if (m_itens.size() >= kListaLonga) {
        if (m_indice.isEmpty()) {
            QHash<QString, int> primeiros;
            for (int i = 0; i < int(m_itens.size()); ++i) {
                const QString& n = m_itens[size_t(i)]->Name();
                const QString dobrado = n.toCaseFolded();
                const auto visto = primeiros.constFind(dobrado);
                const int primeiro = visto == primeiros.cend() ? i : *visto;
                if (visto == primeiros.cend())
                    primeiros.insert(dobrado, i);
                if (!m_indice.contains(n))
                    m_indice.insert(n, primeiro);
            }
        }
        const auto achado = m_indice.constFind(nome);
        if (achado != m_indice.cend())
            return m_itens[size_t(*achado)].get();
    }
    // Names of another length are passed over without a case-blind compare.
    for (auto& p : m_itens) {
        const QString& n = p->Name();
        if (n.size() == nome.size() && (n == nome || n.compare(nome, Qt::CaseInsensitive) == 0))
            return p.get();
    }
    return nullptr;
}

QList<QVariant> TParams::Valores() const
{
    QList<QVariant> r;
    r.reserve(qsizetype(m_itens.size()));
    for (const auto& p : m_itens)
        r << p->Value();
    return r;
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
    m_linhas = texto.split(QLatin1Char('\n'));
    if (AoMudar)
        AoMudar();
}

// ---------------------------------------------------------------- parameters

namespace {
QString ConverteParametros(const QString& sql, QStringList& nomes)
{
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
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            saida += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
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
} // namespace

QString FConverteParametros(const QString& sql, QStringList& nomes)
{
    // The same statements come back over and over (a writer runs each once
    // per row of a document, a dataset once per opening): each text is read
    // once per thread. A full table is emptied rather than sorted by use.
    struct TConvertido
    {
        QString posicional;
        QStringList nomes;
    };
    thread_local QHash<QString, TConvertido> convertidos;
    const auto achado = convertidos.constFind(sql);
    if (achado != convertidos.cend()) {
        nomes = achado->nomes;
        return achado->posicional;
    }
    QString posicional = ConverteParametros(sql, nomes);
    if (convertidos.size() >= 4096)
        convertidos.clear();
    convertidos.insert(sql, {posicional, nomes});
    return posicional;
}
