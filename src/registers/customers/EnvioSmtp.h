#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One e-mail as the SMTP client sends it.
struct TMensagemEmail {
    QString Servidor;       // "host" (port 25) or "host:port"
    bool Autenticado = false;
    QString Usuario;
    QString Senha;
    QString NomeRemetente;
    QString De;
    QString Para;           // addresses separated by ";" or ","
    QString Assunto;
    QString Corpo;
    QStringList Anexos;     // file paths
};

// The result of a send: where it stopped when it failed.
struct TResultadoEnvio {
    enum TEtapa { Enviado, Conexao, Envio };
    TEtapa Etapa = Enviado;
    QString Motivo;
    bool Ok() const { return Etapa == Enviado; }
    // What the user is told of a failure, with its reason.
    QString Aviso() const;
};

// SMTP through libcurl: AUTH LOGIN when authenticated, STARTTLS when the
// server offers it, a UTF-8 text body, base64 attachments, RFC 2047 subject
// and sender name. A failure before the envelope (MAIL FROM) is a connection
// failure; one after it a send failure. Connect and whole-send time-outs keep
// a silent server from holding the program.
class TEnvioSmtp
{
public:
    int TempoConexaoSeg = 15;
    int TempoTotalSeg = 120;

    TResultadoEnvio Envia(const TMensagemEmail& m) const;

    // The RFC 5322 text of the message (attachments read from disk); false
    // with the reason when an attachment cannot be read.
    static bool MontaMensagem(const TMensagemEmail& m, QByteArray& texto, QString& erro);
    // Encoded word of a header text ("=?UTF-8?B?...?=" when not plain ASCII).
    static QByteArray PalavraCodificada(const QString& texto);
    static QStringList Destinatarios(const QString& para);
    // The arguments of the desktop mail program: subject, body, each
    // attachment and the recipients.
    static QStringList ArgumentosCliente(const QString& assunto, const QString& corpo, const QStringList& anexos,
                                         const QString& para);
};
