/*
 * Query helpers for the Sintegra run. Abre opens a one-off query, and TConsultasPreparadas keeps
 * one query per connection and SQL text, reopening it with new values. TCampos caches the field
 * lookups of one query. TLinhaPorChave walks a keyed table forward beside the invoices, using
 * ComparaChaves on keys stripped by CodigoSemBrancos. The date helpers turn dates into parameters
 * and into the file's text forms.
 */
#include "fiscal/sintegra/ConsultaSintegra.h"

#include "core/Excecoes.h"
#include "core/db/Query.h"

#include <QDateTime>
#include <QHash>

namespace Sintegra {

std::unique_ptr<TQuery> Abre(TConexao* conexao, const QString& sql, const QVariantList& valores, bool unidirecional)
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->Unidirecional = unidirecional;
    q->SQL().SetText(sql);
    // Values bind by position: the i-th value goes to the i-th parameter.
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

struct TConsultasPreparadas::TDados {
    QHash<QString, std::shared_ptr<TQuery>> consultas;
};

TConsultasPreparadas::TConsultasPreparadas() : m_d(std::make_unique<TDados>()) {}

TConsultasPreparadas::~TConsultasPreparadas() = default;

TQuery* TConsultasPreparadas::Abre(TConexao* conexao, const QString& sql, const QVariantList& valores, bool unidirecional)
{
    // The key is the connection's address plus the SQL text, so the same text on two connections
    // gets two queries.
    const QString chave = QString::number(quintptr(conexao)) + QLatin1Char('|') + sql;
    std::shared_ptr<TQuery>& q = m_d->consultas[chave];
    if (!q) {
        q = std::make_shared<TQuery>();
        q->SetConnection(conexao);
        q->SQL().SetText(sql);
    } else {
        // A kept query is closed before its new values are bound; its text is not set again.
        q->Close();
    }
    // This flag is set on every call, because a kept query may have been opened the other way last
    // time.
    q->Unidirecional = unidirecional;
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    // The pointer stays valid only until Limpa runs or this object is destroyed.
    return q.get();
}

void TConsultasPreparadas::Limpa()
{
    for (const std::shared_ptr<TQuery>& q : std::as_const(m_d->consultas))
        q->Close();
    // Any TQuery* handed out earlier dangles after this.
    m_d->consultas.clear();
}

TField& TCampos::operator()(const char* nome)
{
    // The pointers are compared, not the text, so the same name written as a different literal
    // misses and gets an entry of its own.
    if (m_proximo < m_campos.size() && m_campos[m_proximo].first == nome)
        return *m_campos[m_proximo++].second;
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].first == nome) {
            m_proximo = i + 1;
            return *m_campos[i].second;
        }
    // A name seen for the first time is looked up by name once, and its TField is kept for every
    // later row.
    TField* f = &m_q.FieldByName(QLatin1String(nome));
    m_campos.emplace_back(nome, f);
    m_proximo = m_campos.size();
    return *f;
}

int ComparaChaves(const QStringList& a, const QStringList& b)
{
    // The first part that differs decides, compared by UTF-16 code units and case-sensitive.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int c = QStringView(a[i]).compare(QStringView(b[i]));
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    // A key that is a prefix of the other comes first: {"A"} before {"A","1"}.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

TLinhaPorChave::TLinhaPorChave(std::unique_ptr<TQuery> q, std::vector<const char*> colunasChave)
    : m_q(std::move(q)), m_campos(*m_q), m_colunasChave(std::move(colunasChave))
{
    m_q->First();
    LeAtual();
}

TLinhaPorChave::~TLinhaPorChave() = default;

void TLinhaPorChave::LeAtual()
{
    if (m_q->Eof()) {
        m_temAtual = false;
        return;
    }
    QStringList chave;
    chave.reserve(qsizetype(m_colunasChave.size()));
    for (const char* c : m_colunasChave)
        chave << CodigoSemBrancos(m_campos(c).AsString());
    // Each row's key must be strictly greater than the previous one, so two rows with the same key
    // also throw.
    if (m_temAtual && ComparaChaves(chave, m_atual) <= 0)
        throw Exception(QStringLiteral("Linhas lidas fora da ordem da chave: %1 depois de %2.")
                            .arg(chave.join(QLatin1Char('/')), m_atual.join(QLatin1Char('/'))));
    m_atual = std::move(chave);
    m_temAtual = true;
}

bool TLinhaPorChave::Acha(const QStringList& chave)
{
    // A repeated key is allowed, but a smaller one is not, because the rows before the current one
    // are already passed.
    if (!m_pedida.isEmpty() && ComparaChaves(chave, m_pedida) < 0)
        throw Exception(QStringLiteral("Notas lidas fora da ordem da chave: %1 depois de %2.")
                            .arg(chave.join(QLatin1Char('/')), m_pedida.join(QLatin1Char('/'))));
    m_pedida = chave;
    // Rows with smaller keys are skipped, and the first row at or past the key stays current. With
    // rows 1, 3 and 5, asking for 3 passes row 1 and finds 3; asking for 4 next leaves 5 current
    // and gives false.
    while (m_temAtual && ComparaChaves(m_atual, chave) < 0) {
        m_q->Next();
        LeAtual();
    }
    return m_temAtual && ComparaChaves(m_atual, chave) == 0;
}

QString CodigoSemBrancos(const QString& codigo)
{
    qsizetype n = codigo.size();
    // Only trailing blanks are removed, so " A " gives " A".
    while (n > 0 && codigo.at(n - 1) == QLatin1Char(' '))
        --n;
    return codigo.left(n);
}

// The date is passed as a date-time at midnight.
QVariant DataParam(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

QString TextoData(const QDate& data, TFormaData forma)
{
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    // A date of no four-digit year (or none at all) goes the general way.
    if (!data.isValid() || ano < 1000 || ano > 9999) {
        switch (forma) {
        case TFormaData::AAAAMMDD:
            return data.toString(QStringLiteral("yyyyMMdd"));
        case TFormaData::DD_MM_AAAA:
            return data.toString(QStringLiteral("dd/MM/yyyy"));
        case TFormaData::MMAAAA:
            return data.toString(QStringLiteral("MMyyyy"));
        }
    }
    char t[10];
    int n = 0;
    // Writes the last digitos digits from right to left, zero-filled: poe(7, 2) writes "07".
    const auto poe = [&t, &n](int valor, int digitos) {
        for (int i = digitos - 1; i >= 0; --i, valor /= 10)
            t[n + i] = char('0' + valor % 10);
        n += digitos;
    };
    switch (forma) {
    case TFormaData::AAAAMMDD:
        poe(ano, 4);
        poe(mes, 2);
        poe(dia, 2);
        break;
    case TFormaData::DD_MM_AAAA:
        poe(dia, 2);
        t[n++] = '/';
        poe(mes, 2);
        t[n++] = '/';
        poe(ano, 4);
        break;
    case TFormaData::MMAAAA:
        poe(mes, 2);
        poe(ano, 4);
        break;
    }
    return QString::fromLatin1(t, n);
}

// Surrounding blanks are ignored; text that does not match dd/MM/yyyy gives an invalid date.
QDate Data(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace Sintegra
