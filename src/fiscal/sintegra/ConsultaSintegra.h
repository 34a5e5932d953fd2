#pragma once

#include "core/db/Query.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TConexao;
class TField;
class TQuery;

namespace Sintegra {

// Opens a query with its values bound in order (:P1, :P2 ... or named
// parameters in the order they appear).
std::unique_ptr<TQuery> Abre(TConexao* conexao, const QString& sql, const QVariantList& valores = {},
                             bool unidirecional = false);
// Queries kept prepared for a run: the same text is reopened with new
// values instead of being prepared again for every document.
class TConsultasPreparadas
{
public:
    TConsultasPreparadas();
    ~TConsultasPreparadas();
    TQuery* Abre(TConexao* conexao, const QString& sql, const QVariantList& valores = {}, bool unidirecional = false);
    // Closes and frees every kept query (before the transaction they were
    // opened in ends).
    void Limpa();

private:
    struct TDados;
    std::unique_ptr<TDados> m_d;
};

// The columns of an open query looked up by name once, for loops over many
// rows: the names are the callers' literals, so their addresses are the keys.
class TCampos
{
public:
    explicit TCampos(TQuery& q) : m_q(q) {}
    TField& operator()(const char* nome);

private:
    TQuery& m_q;
    // Few columns, named by the same literals row after row: a short list
    // compared by address costs less than a hash.
    std::vector<std::pair<const char*, TField*>> m_campos;
    // A loop asks for its columns in the same order row after row: the one
    // after the last found is tried first.
    size_t m_proximo = 0;
};

// The items of a month's invoices read forward beside the invoices, the two
// reads in the same order: the items of one invoice at a time are held, not
// the month's. Every invoice read asks for its items (even one it skips), so
// the item read never stays behind. With an order column the read gives each
// invoice's items in any order (they are put in the column's order) and a
// row whose column is null stands for an invoice without items; with an
// order function as well, the column only tells an item from the row of an
// invoice without items, and the items are put in the function's order.
template <class Item>
class TItensPorNota
{
public:
    TItensPorNota(TQuery& q, std::function<QString(TCampos&)> chave, std::function<Item(TCampos&)> le,
                  const char* ordem = nullptr, std::function<bool(const Item&, const Item&)> antes = {})
        : m_q(q), m_campos(q), m_chave(std::move(chave)), m_le(std::move(le)), m_ordem(ordem), m_antes(std::move(antes))
    {
        m_q.First();
    }
    // The items of the invoice of this key, in item order. A header repeated
    // by its joins gets the same items again.
    const std::vector<Item>& Da(const QString& chave)
    {
        if (m_lida && chave == m_ultima)
            return m_itens;
        m_lida = true;
        m_ultima = chave;
        m_itens.clear();
        m_numeros.clear();
        bool emOrdem = true;
        while (!m_q.Eof() && m_chave(m_campos) == chave) {
            if (!m_ordem) {
                m_itens.push_back(m_le(m_campos));
            } else if (TField& numero = m_campos(m_ordem); !numero.IsNull()) {
                if (!m_antes) {
                    m_numeros.push_back(numero.AsInteger());
                    emOrdem = emOrdem && (m_numeros.size() == 1 || m_numeros[m_numeros.size() - 2] < m_numeros.back());
                }
                m_itens.push_back(m_le(m_campos));
            }
            m_q.Next();
        }
        if (m_antes)
            std::stable_sort(m_itens.begin(), m_itens.end(), m_antes);
        else if (!emOrdem)
            Ordena();
        return m_itens;
    }
    // The key of the first item no invoice took; empty when all were taken.
    QString Sobra() { return m_q.Eof() ? QString() : m_chave(m_campos); }

private:
    TQuery& m_q;
    TCampos m_campos;
    std::function<QString(TCampos&)> m_chave;
    std::function<Item(TCampos&)> m_le;
    const char* m_ordem;
    std::function<bool(const Item&, const Item&)> m_antes;
    std::vector<Item> m_itens;
    std::vector<int> m_numeros;
    QString m_ultima;
    bool m_lida = false;

    void Ordena()
    {
        std::vector<size_t> posicoes(m_itens.size());
        for (size_t i = 0; i < posicoes.size(); ++i)
            posicoes[i] = i;
        std::stable_sort(posicoes.begin(), posicoes.end(),
                         [this](size_t a, size_t b) { return m_numeros[a] < m_numeros[b]; });
        std::vector<Item> ordenados;
        ordenados.reserve(m_itens.size());
        for (const size_t p : posicoes)
            ordenados.push_back(std::move(m_itens[p]));
        m_itens.swap(ordenados);
    }
};

// The rows of a table keyed like the month's invoices (at most one row per
// key), read forward beside them in the same key order: each invoice asks
// for its row, and the rows of keys no invoice asks for (other months'
// invoices within the month's numbers) are passed over. The keys are
// compared as the index orders them (each part without trailing blanks);
// a read or a sequence of questions out of that order is an error, never a
// row silently missed.
class TLinhaPorChave
{
public:
    TLinhaPorChave(std::unique_ptr<TQuery> q, std::vector<const char*> colunasChave);
    ~TLinhaPorChave();
    // Whether the key has a row; its columns are then read through Campo.
    bool Acha(const QStringList& chave);
    TField& Campo(const char* nome) { return m_campos(nome); }

private:
    std::unique_ptr<TQuery> m_q;
    TCampos m_campos;
    std::vector<const char*> m_colunasChave;
    QStringList m_atual, m_pedida;
    bool m_temAtual = false;
    void LeAtual();
};

// -1, 0 or 1 as the key parts a come before, with or after b in an index
// (parts without trailing blanks, compared one by one).
int ComparaChaves(const QStringList& a, const QStringList& b);

// A code as the database compares it: trailing blanks do not count.
QString CodigoSemBrancos(const QString& codigo);

// A date as a date parameter.
QVariant DataParam(const QDate& data);
// A date as QDate::toString gives it in one of the file's forms, made
// without the general formatter (a run writes some for every invoice).
enum class TFormaData { AAAAMMDD, DD_MM_AAAA, MMAAAA };
QString TextoData(const QDate& data, TFormaData forma);
// "dd/mm/yyyy" -> date.
QDate Data(const QString& ddmmaaaa);

} // namespace Sintegra
