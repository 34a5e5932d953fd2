#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Falha com mensagem em português. Toda exceção do sistema deriva desta,
// para que as telas possam capturá-las num só lugar e mostrar Message().
class Exception : public std::exception
{
public:
    explicit Exception(const QString& mensagem);
    const QString& Message() const noexcept { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// Erro vindo da camada de banco de dados (texto do servidor, sem alteração).
class EDatabaseError : public Exception
{
public:
    explicit EDatabaseError(const QString& mensagem, const QString& codigoNativo = QString());
    // Código do servidor (SQLCODE) quando o driver informa; vazio se não houver.
    const QString& CodigoNativo() const noexcept { return m_codigo; }

private:
    QString m_codigo;
};
