#pragma once

#include <QDate>
#include <QHash>
#include <QVariant>
#include <memory>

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
    QHash<const char*, TField*> m_campos;
};

// A date as a date parameter.
QVariant DataParam(const QDate& data);
// "dd/mm/yyyy" -> date.
QDate Data(const QString& ddmmaaaa);

} // namespace Sintegra
