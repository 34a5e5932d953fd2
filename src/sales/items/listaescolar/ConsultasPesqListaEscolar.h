#pragma once

// What the searches of the school registers (schools, classes, list types)
// and of the sales lists read: the rows found, each as the grid shows it,
// and the name of a register's key.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TConexao;

// A register search: its fixed table, key, columns read (the key first),
// joins, the columns the text may be searched in, the captions of that
// choice (none when one column) and the grid's titles.
struct TConfigPesqEscolar {
    QString tabela, chave, select, juncao;
    QStringList colunas, opcoes, titulos;
};

// The schools, classes and list types kept: 0 school, 1 class, 2 list type.
enum class TRegistroEscolar { Escola = 0, Turma = 1, TipoLista = 2 };

class TConsultasPesqListaEscolar
{
public:
    explicit TConsultasPesqListaEscolar(TConexao* conexao) : m_conexao(conexao) {}

    // The rows whose column (upper case) contains the text, each with the
    // columns read, trimmed.
    QList<QStringList> FRegistros(const TConfigPesqEscolar& config, const QString& coluna, const QString& texto) const;
    // The name of a register's key; none when it is not kept.
    std::optional<QString> FNomeRegistro(TRegistroEscolar registro, int id) const;
    // The lists of the school, class and list type given (0: any), by
    // number: number, school, class, list type.
    QList<QStringList> FListas(int escola, int turma, int tipo) const;

private:
    TConexao* m_conexao;
};
