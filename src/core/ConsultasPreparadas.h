#pragma once

#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// Queries run many times in one report (once per row of another): each is
// prepared on its first use under a key of the caller's and reopened with
// new values (bound by position) on the next ones.
class TConsultasPreparadas
{
public:
    explicit TConsultasPreparadas(TConexao* conexao);
    ~TConsultasPreparadas();
    TConsultasPreparadas(TConsultasPreparadas&&) noexcept;
    TConsultasPreparadas& operator=(TConsultasPreparadas&&) noexcept;

    TQueryBdeDbExpress& Abre(int chave, const QString& sql, const QVariantList& valores);

private:
    TConexao* m_conexao;
    std::map<int, std::unique_ptr<TQueryBdeDbExpress>> m_consultas;
};
