/*
 * Keeps each message a second time as UTF-8 bytes, so what() returns a pointer that lives as long
 * as the exception.
 */
#include "core/Excecoes.h"

Exception::Exception(const QString& mensagem)
    : m_mensagem(mensagem), m_utf8(mensagem.toUtf8())
{
}

EDatabaseError::EDatabaseError(const QString& mensagem, const QString& codigoNativo)
    : Exception(mensagem), m_codigo(codigoNativo)
{
}
