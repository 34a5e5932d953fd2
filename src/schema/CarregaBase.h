#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// The base layout files, loaded in phases: domains; sequences and exceptions;
// tables with their keys and indexes; foreign keys; functions, procedures
// and views; triggers; seed rows. Alphabetical within a phase.
class TCarregaBase
{
public:
    explicit TCarregaBase(const QString& pasta = QStringLiteral(":/schema/base"));

    // Runs every statement on the connection (DDL commits each one).
    // Raises Exception naming the file and the server's message.
    void Carrega(TConexao* conexao);

    // Files in loading order (for tests and messages).
    QStringList ArquivosEmOrdem() const;
    // Splits a file into statements (";" at a line end); PSQL files are one statement.
    static QStringList Comandos(const QString& nomeArquivo, const QString& texto);

private:
    static int Fase(const QString& nomeArquivo);
    QString m_pasta;
};
