// The e-mail settings apart from their screen: the file read and the checks
// before they are kept.
#include "registers/customers/ConfiguracaoEmail.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Le reports false for a missing file yet leaves the defaults in place, such as the server
// "smtp.provedor.com.br".
TEST(ConfiguracaoEmail, LeOArquivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ConfigMail.ini"));
    TConfiguracaoEmail c;
    EXPECT_FALSE(TConfiguracaoEmail::Le(arquivo, c));
    EXPECT_EQ(c.Servidor, QStringLiteral("smtp.provedor.com.br"));

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file sets only some keys: De and Usuario are absent, and Autenticado holds "N".
    f.write("[Email]\nOpcaoEnvio=0\nNomeEmpresa=POSTO\nServidor_smtp=smtp.x.com\nAutenticado=N\nSenha=antiga\n");
    f.close();
    ASSERT_TRUE(TConfiguracaoEmail::Le(arquivo, c));
    EXPECT_EQ(c.Opcao, 0);
    EXPECT_EQ(c.NomeEmpresa, QStringLiteral("POSTO"));
    // Keys missing from the file keep their defaults, here the sender and, below, the login.
    EXPECT_EQ(c.De, QStringLiteral("empresa@provedor.com.br"));
    EXPECT_EQ(c.Servidor, QStringLiteral("smtp.x.com"));
    EXPECT_FALSE(c.Autenticado);
    EXPECT_EQ(c.Usuario, QStringLiteral("SEU LOGIN"));
    // A password kept before the encryption is read as it is.
    EXPECT_EQ(c.Senha, QStringLiteral("antiga"));

    // With the mail client, no server nor login; an unknown option is SMTP.
    // One file per case: QSettings keeps a parsed file by name and may take
    // a rewrite of the same size in the same instant for the one it read.
    for (const char* opcao : {"1", "7"}) {
        const QString outro = pasta.filePath(QStringLiteral("ConfigMail%1.ini").arg(QLatin1String(opcao)));
        QFile g(outro);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray("[Email]\nOpcaoEnvio=") + opcao + "\nServidor_smtp=smtp.x.com\nUsuario=ana\nSenha=s\n");
        g.close();
        TConfiguracaoEmail lida;
        ASSERT_TRUE(TConfiguracaoEmail::Le(outro, lida));
        // Option "1" reads as 1 and drops the server and login found in the file. "7" is not a
        // known option, so it reads as 0 and keeps both.
        const bool cliente = QByteArray(opcao) == "1";
        EXPECT_EQ(lida.Opcao, cliente ? 1 : 0) << opcao;
        EXPECT_EQ(lida.Servidor, cliente ? QString() : QStringLiteral("smtp.x.com")) << opcao;
        EXPECT_EQ(lida.Usuario, cliente ? QString() : QStringLiteral("ana")) << opcao;
    }
}

// A default TConfiguracaoEmail passes every check. Each case changes it and expects the first
// field Recusado refuses, plus that field's message, compared to the letter with any trailing
// blank included.
TEST(ConfiguracaoEmail, PrimeiroCampoRecusado)
{
    using C = TConfiguracaoEmail::TCampo;
    struct Caso {
        const char* nome;
        std::function<void(TConfiguracaoEmail&)> muda;
        C campo;
        const char* texto;
    };
    const Caso casos[] = {
        {"completa", [](TConfiguracaoEmail&) {}, C::Nenhum, ""},
        {"sem remetente", [](TConfiguracaoEmail& c) { c.NomeEmpresa = QStringLiteral(" "); }, C::NomeEmpresa,
         "Nome do remetente não pode ficar em branco. "},
        {"e-mail inválido", [](TConfiguracaoEmail& c) { c.De = QStringLiteral("empresa"); }, C::De, "E-mail de envio inválido."},
        {"servidor curto", [](TConfiguracaoEmail& c) { c.Servidor = QStringLiteral("smt"); }, C::Servidor,
         "Servidor SMTP Inválido. É necessário um para enviar e-mails."},
        {"cliente de e-mail dispensa o servidor",
         [](TConfiguracaoEmail& c) {
             // Option 1 needs no server, so an empty one passes.
             c.Opcao = 1;
             c.Servidor.clear();
         },
         C::Nenhum, ""},
        {"sem senha", [](TConfiguracaoEmail& c) { c.Senha.clear(); }, C::Senha, "Senha não pode ficar em branco."},
        {"sem autenticação dispensa a senha",
         [](TConfiguracaoEmail& c) {
             // Without authentication an empty password passes.
             c.Autenticado = false;
             c.Senha.clear();
         },
         C::Nenhum, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TConfiguracaoEmail c;
        caso.muda(c);
        QString texto;
        EXPECT_EQ(c.Recusado(texto), caso.campo);
        EXPECT_EQ(texto, QString::fromUtf8(caso.texto));
    }
}

// A field left by Enter: the warning for the text typed in it.
TEST(ConfiguracaoEmail, CampoDeixadoComEnter)
{
    using C = TConfiguracaoEmail::TCampo;
    struct Caso {
        C campo;
        const char* texto;
        const char* aviso;
    };
    // FRecusaAoSair checks one field's text on its own and returns the warning, or an empty string
    // when the text is accepted. A text of only spaces counts as empty, and "smt" is refused while
    // "smtp" passes. Several warnings differ in case and trailing blank from Recusado's for the
    // same field, so each is compared exactly.
    const Caso casos[] = {
        {C::NomeEmpresa, "  ", "Nome do remetente não pode ficar em branco. "},
        {C::NomeEmpresa, "POSTO", ""},
        {C::De, "", "E-mail não pode ficar em branco."},
        {C::De, "posto@", "E-mail de envio inválido."},
        {C::De, "posto@x.com.br", ""},
        {C::Para, "cliente", "E-mail de destino inválido."},
        {C::Para, "cliente@x.com", ""},
        {C::Servidor, " ", "Servidor SMTP não pode ficar em branco. "},
        {C::Servidor, "smt", "Servidor SMTP inválido. É necessário um para enviar e-mails. "},
        {C::Servidor, "smtp", ""},
        {C::Usuario, "", "Usuário não pode ficar em branco. "},
        {C::Senha, "", "Senha não pode ficar em branco. "},
        {C::Senha, "x", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TConfiguracaoEmail::FRecusaAoSair(c.campo, QString::fromUtf8(c.texto)), QString::fromUtf8(c.aviso))
            << c.texto;
}

// When the "Envio" page opens, when saving removes the file, and the files
// a test message carries.
TEST(ConfiguracaoEmail, EnvioEAnexos)
{
    // PermiteEnvio(true) passes on the defaults, and a false argument refuses even the defaults.
    TConfiguracaoEmail c;
    EXPECT_TRUE(c.PermiteEnvio(true));
    EXPECT_FALSE(c.PermiteEnvio(false));
    EXPECT_FALSE(c.Vazia());
    // An empty password blocks sending only while authentication is on.
    c.Senha.clear();
    EXPECT_FALSE(c.PermiteEnvio(true));
    c.Autenticado = false;
    EXPECT_TRUE(c.PermiteEnvio(true));
    // A blank name, sender and server block sending, yet the settings are not empty until the
    // login goes too. A server of one space counts as blank.
    c.NomeEmpresa.clear();
    c.De.clear();
    c.Servidor = QStringLiteral(" ");
    EXPECT_FALSE(c.PermiteEnvio(true));
    EXPECT_FALSE(c.Vazia());
    c.Usuario.clear();
    EXPECT_TRUE(c.Vazia());

    // With true, FAnexosEnvio returns the trimmed note files and ignores the single file. With
    // false it returns only the trimmed single file. A blank single file with no notes gives an
    // empty list.
    const QStringList notas{QStringLiteral(" a.xml "), QStringLiteral("b.pdf")};
    EXPECT_EQ(TConfiguracaoEmail::FAnexosEnvio(true, notas, QStringLiteral("c.txt")),
              QStringList({QStringLiteral("a.xml"), QStringLiteral("b.pdf")}));
    EXPECT_EQ(TConfiguracaoEmail::FAnexosEnvio(false, notas, QStringLiteral(" c.txt ")), QStringList{QStringLiteral("c.txt")});
    EXPECT_EQ(TConfiguracaoEmail::FAnexosEnvio(true, {}, QStringLiteral("  ")), QStringList());
}
