#pragma once

#include <QDate>
#include <QVariant>
#include <memory>

class TConexao;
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

private:
    struct TDados;
    std::unique_ptr<TDados> m_d;
};

// A date as a date parameter.
QVariant DataParam(const QDate& data);
// "dd/mm/yyyy" -> date.
QDate Data(const QString& ddmmaaaa);

} // namespace Sintegra
