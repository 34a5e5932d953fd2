#pragma once

// The two free texts the invoices of a branch carry (observation and
// additional data): read from the branch's FILIAIS row, written to it and
// to every PARAFAT row in one transaction.

#include <QString>
#include <functional>

class TConexao;

struct TObservacoesNf {
    QString Observacao, DadosAdic;
};

// Empty texts when the branch has no row.
TObservacoesNf FLeObservacoesNf(TConexao* conexao, const QString& codEmpresa);

// antes is called before each table is written ("FILIAIS", then "PARAFAT"),
// inside the transaction; an exception from it or from the database rolls
// everything back and passes through.
void GravaObservacoesNf(TConexao* conexao, const QString& codEmpresa, const TObservacoesNf& textos,
                        const std::function<void(const QString& tabela)>& antes);
