#pragma once

// Certificados de teste (feitos pelo openssl) e um servidor HTTPS em
// 127.0.0.1 que exige certificado do cliente e responde com textos prontos.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace apoioservicos {

struct TCertificadosTeste
{
    QString pasta;
    QString ca, caChave;        // a autoridade de teste
    QString servidor, servidorChave;
    QString estranho, estranhoChave; // servidor de outra autoridade
    QString cliente;            // certificado do titular (PEM)
    QString p12;                // PKCS#12 legado (RC2-40), senha "senha123"
    QString p12Cadeia;          // o mesmo com a autoridade na cadeia
    bool ok = false;
    QString erro;
};

// Feitos uma vez por execução dos testes.
const TCertificadosTeste& Certificados();

inline const QString kSenha = QStringLiteral("senha123");

struct TPedidoRecebido
{
    QByteArray cabecalhos;
    QByteArray corpo;
    QByteArray contentType;
    QSslCertificate certificadoCliente;
};

class TServidorTeste : public QObject
{
public:
    // confiavel: certificado da autoridade de teste (senão, de outra).
    explicit TServidorTeste(bool confiavel = true);
    QString Url() const;
    // Resposta SOAP a dar; vazia: nunca responde.
    QByteArray resposta;
    QList<TPedidoRecebido> pedidos;
    int conexoes = 0;

private:
    QSslServer m_servidor;
};

// Envelope SOAP 1.2 com o documento dentro de <operacao>Result.
QByteArray Envelope(const QString& operacao, const QByteArray& documento);

} // namespace apoioservicos
