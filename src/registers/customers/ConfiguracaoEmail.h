#pragma once

#include <QString>
#include <QStringList>

// The address rules of the e-mail settings and sending (an empty address
// passes: callers test emptiness first).
bool FEmailValido(const QString& endereco);

// Password of the e-mail settings as kept in the file: AES-256-GCM under the
// station's key file (created beside the settings, readable by its owner
// only), "ENC:" + base64. Decifra gives back a value without the prefix
// unchanged (a file written before the encryption).
QString FCifraSenhaEmail(const QString& senha);
QString FDecifraSenhaEmail(const QString& guardada);

// The workstation's e-mail settings ([Email] of ConfigMail.ini): how a
// message goes (0 the program's own SMTP client, 1 the user's mail client),
// the sender and the server with its login.
struct TConfiguracaoEmail {
    int Opcao = 0;
    QString NomeEmpresa = QStringLiteral("NOME DA EMPRESA");
    QString De = QStringLiteral("empresa@provedor.com.br");
    QString Servidor = QStringLiteral("smtp.provedor.com.br");
    bool Autenticado = true;
    QString Usuario = QStringLiteral("SEU LOGIN");
    QString Senha = QStringLiteral("DIGA AQUI");

    // The settings of the file (the defaults for what it lacks; with the
    // mail client, no server nor login); false when there is no file.
    static bool Le(const QString& arquivo, TConfiguracaoEmail& configuracao);
    // Writes them, the password ciphered; throws when the file cannot be written.
    void Grava(const QString& arquivo) const;

    // The first field refused before the settings are kept, and why.
    enum class TCampo { Nenhum, NomeEmpresa, De, Servidor, Usuario, Senha, Para };
    TCampo Recusado(QString& texto) const;
    // The check of a field left by Enter with the text typed in it (the
    // destination "Para" too): the warning, empty when it passes.
    static QString FRecusaAoSair(TCampo campo, const QString& texto);

    // Neither sender, address, server, user nor password typed: saving
    // then removes the file.
    bool Vazia() const;
    // The "Envio" page may be shown: the settings were saved, something of
    // the sender or server is typed and, when authenticated, the login too.
    bool PermiteEnvio(bool arquivoExiste) const;
    // The files attached to a test message: the invoices' files when the
    // station issues them and some were given, else the one file shown.
    static QStringList FAnexosEnvio(bool usaNFe, const QStringList& anexos, const QString& anexoMostrado);
};
