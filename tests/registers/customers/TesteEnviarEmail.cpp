// The e-mail settings and sending form against a small SMTP server the test
// starts on 127.0.0.1, and the mail-client road through the fake program.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "registers/customers/EnviarEmail.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace {

// A scripted SMTP server in a thread of its own (the client blocks the
// test's thread): it records every line it receives.
class TServidorSmtp
{
public:
    // Normal answers every command, and RecusaRcpt refuses each recipient with 550. Mudo takes the
    // connection but never sends the greeting, so the client can only leave by its own time-out.
    enum TModo { Normal, RecusaRcpt, Mudo };

    // The constructor spins until the thread has its port, so Porta() is valid as soon as the
    // object exists. pronto lives on the constructor's stack, and the thread touches it only
    // before the constructor can return.
    explicit TServidorSmtp(TModo modo) : m_modo(modo)
    {
        std::atomic<bool> pronto{false};
        m_thread = std::thread([this, &pronto] {
            QTcpServer servidor;
            // Port 0 lets the system choose a free port, which is read back right after.
            servidor.listen(QHostAddress::LocalHost, 0);
            m_porta = servidor.serverPort();
            pronto = true;
            // Only one client is served. With none in ten seconds the thread ends, so the
            // destructor's join still returns.
            if (!servidor.waitForNewConnection(10000))
                return;
            QTcpSocket* s = servidor.nextPendingConnection();
            if (m_modo == Mudo) {
                // Polls in 100 ms steps so that m_fim, set by the destructor, ends the loop soon
                // after the test is done, even if the client stays connected.
                while (!m_fim && s->state() == QAbstractSocket::ConnectedState)
                    s->waitForReadyRead(100);
                return;
            }
            // Writes the reply and waits up to two seconds for the bytes to leave, keeping replies
            // in step with the commands.
            auto responde = [s](const QByteArray& r) {
                s->write(r);
                s->waitForBytesWritten(2000);
            };
            responde("220 teste ESMTP\r\n");
            bool dados = false;
            QByteArray buffer;
            // Reads until the client disconnects or stays silent for five seconds. Each complete
            // CRLF line is handled in turn, and a partial line waits in buffer for the next read.
            while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(5000)) {
                buffer += s->readAll();
                qsizetype fim;
                while ((fim = buffer.indexOf("\r\n")) >= 0) {
                    const QByteArray linha = buffer.left(fim);
                    buffer.remove(0, fim + 2);
                    // Every line goes into the transcript, message lines and encoded credentials
                    // included; the tests search this transcript.
                    m_transcricao += linha + "\n";
                    // Between DATA and the lone "." the lines are the message. They go to the body
                    // and get no reply; only the "." is answered.
                    if (dados) {
                        if (linha == ".") {
                            dados = false;
                            responde("250 ok\r\n");
                        } else {
                            m_corpo += linha + "\n";
                        }
                        continue;
                    }
                    const QByteArray cmd = linha.left(4).toUpper();
                    // The AUTH LOGIN credentials carry no command word, so they are told apart by
                    // position. The transcript count includes the line just added: after EHLO and
                    // AUTH, the third line is the encoded user, answered with the password prompt,
                    // and the fourth is the encoded password, answered with 235.
                    if (cmd == "EHLO")
                        responde("250-teste\r\n250 AUTH LOGIN\r\n");
                    else if (cmd == "AUTH")
                        responde("334 VXNlcm5hbWU6\r\n");
                    else if (m_transcricao.count("\n") == 3 && linha.size() > 0 && !linha.contains(' '))
                        responde("334 UGFzc3dvcmQ6\r\n");
                    else if (m_transcricao.count("\n") == 4 && !linha.contains(' '))
                        responde("235 ok\r\n");
                    else if (cmd == "MAIL")
                        responde("250 ok\r\n");
                    else if (cmd == "RCPT")
                        responde(m_modo == RecusaRcpt ? "550 caixa inexistente\r\n" : "250 ok\r\n");
                    else if (cmd == "DATA") {
                        dados = true;
                        responde("354 envie\r\n");
                    } else if (cmd == "QUIT") {
                        // QUIT ends both the session and the thread.
                        responde("221 tchau\r\n");
                        s->disconnectFromHost();
                        return;
                    } else
                        responde("250 ok\r\n");
                }
            }
        });
        while (!pronto)
            std::this_thread::yield();
    }
    // m_fim releases a Mudo loop. join then waits for the thread, which in the other modes ends on
    // QUIT, on the client leaving, or after the waits above.
    ~TServidorSmtp()
    {
        m_fim = true;
        m_thread.join();
    }
    quint16 Porta() const { return m_porta; }
    QByteArray Transcricao() const { return m_transcricao; }
    QByteArray Corpo() const { return m_corpo; }

private:
    TModo m_modo;
    std::thread m_thread;
    // Atomic because the server thread writes it while the test's thread reads it.
    std::atomic<quint16> m_porta{0};
    std::atomic<bool> m_fim{false};
    QByteArray m_transcricao, m_corpo;
};

} // namespace

class EnviarEmail : public CadastroTeste
{
protected:
    // Points the program folder at a temporary directory, so ConfigMail.ini is written there. Also
    // drops the warning delay and shortens the time-outs so the failing cases end quickly.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        DefinePastaPrograma(m_pasta.path());
        TfEnviarEmail::TempoAvisoMs() = 0;
        TfEnviarEmail::TempoConexaoSeg() = 3;
        TfEnviarEmail::TempoTotalSeg() = 3;
    }
    // Puts back the program folder and the mail client program and clears the fake program's
    // variables, so later tests start clean.
    void TearDown() override
    {
        // Deleting a null f does nothing, so tests that free their form themselves still tear
        // down.
        delete f;
        DefinePastaPrograma(QString());
        TfEnviarEmail::ProgramaClienteEmail() = QStringLiteral("xdg-email");
        qunsetenv("PROGRAMA_FALSO_SAIDA");
        qunsetenv("PROGRAMA_FALSO_CODIGO");
        CadastroTeste::TearDown();
    }
    // Focus, select all and real key clicks replace whatever the field held, as a user typing over
    // it would.
    void Digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    // Settings typed and saved, then the "Envio" page filled.
    void Configura(const QString& servidor)
    {
        // BtOk saves before the page switch, because the "Envio" page refuses to open without
        // saved settings.
        f = new TfEnviarEmail;
        f->show();
        Digita(f->edtNomeEmpresa, QStringLiteral("POSTO ACAI"));
        Digita(f->edtDe, QStringLiteral("posto@empresa.net"));
        Digita(f->edtSMTP, servidor);
        Digita(f->edtUsuario, QStringLiteral("usuario"));
        Digita(f->edtSenha, QStringLiteral("segredo"));
        QTest::mouseClick(f->btOk, Qt::LeftButton);
        f->tbsMain->setCurrentWidget(f->tsTeste);
        Digita(f->edtPara, QStringLiteral("cliente@destino.net"));
        // Accented text is pasted (the key simulation types ASCII only).
        f->edtAssunto->setText(QStringLiteral("Nota de serviço"));
    }
    QTemporaryDir m_pasta;
    TfEnviarEmail* f = nullptr;
};

// Sends through the Normal server and checks the transcript: the login by AUTH LOGIN, the sender
// and recipient, the subject as a UTF-8 encoded word, and both attachments.
TEST_F(EnviarEmail, EnviaComAutenticacaoEAnexos)
{
    TServidorSmtp servidor(TServidorSmtp::Normal);
    TGravadorMensagens mensagens;
    Configura(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Configurações salvas com sucesso.")});
    // The file keeps no clear password.
    QFile ini(QDir(m_pasta.path()).filePath(QStringLiteral("ConfigMail.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray conteudo = ini.readAll();
    EXPECT_FALSE(conteudo.contains("segredo"));
    // The stored password carries the "ENC:" mark.
    EXPECT_TRUE(conteudo.contains("ENC:")) << conteudo.constData();

    // Seven bytes including a NUL and 0xff. The explicit length keeps the NUL from ending the
    // data, and these bytes show that attachments travel as binary.
    const QByteArray bytes("\x00\x01\x02xml\xff", 7);
    QStringList anexos;
    for (const char* nome : {"nota.xml", "nota.pdf"}) {
        QFile a(QDir(m_pasta.path()).filePath(QString::fromLatin1(nome)));
        a.open(QIODevice::WriteOnly);
        a.write(bytes);
        anexos << a.fileName();
    }
    f->UsaNFe = true;
    f->Anexos = anexos;
    // Cleared so that only the messages from sending are counted.
    mensagens.registros.clear();
    QTest::mouseClick(f->btEnviar, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_TRUE(f->Enviado);
    const QByteArray t = servidor.Transcricao();
    EXPECT_TRUE(t.contains("AUTH LOGIN")) << t.constData();
    // AUTH LOGIN sends the user and password in Base64, so the transcript is searched for their
    // encoded form.
    EXPECT_TRUE(t.contains(QByteArray("usuario").toBase64())) << t.constData();
    EXPECT_TRUE(t.contains(QByteArray("segredo").toBase64())) << t.constData();
    EXPECT_TRUE(t.contains("MAIL FROM:<posto@empresa.net>"));
    EXPECT_TRUE(t.contains("RCPT TO:<cliente@destino.net>"));
    EXPECT_TRUE(t.contains("Subject: =?UTF-8?B?" + QStringLiteral("Nota de serviço").toUtf8().toBase64() + "?="));
    // The empty memo goes out as two blanks; each attachment as its bytes.
    EXPECT_TRUE(t.contains(QByteArray("  ").toBase64()));
    // The two files are identical, so the same Base64 run appears twice.
    EXPECT_EQ(t.count(bytes.toBase64()), 2);
}

TEST_F(EnviarEmail, FalhasDeConexaoEDeEnvio)
{
    struct Caso {
        const char* nome;
        int modo; // -1: nothing listening
        const char* inicio;
    };
    // A refused recipient and a failed connection give different opening lines. Both continue with
    // "Motivo:" and the reason, so only the start is compared.
    const Caso casos[] = {
        {"destinatário recusado", TServidorSmtp::RecusaRcpt,
         "Não foi possível enviar o e-mail ao destinatário.\rVerifique o e-mail de destino.\r\nMotivo:"},
        {"nada escutando", -1, "Não foi possível conectar ao servidor de e-mail.\rReveja suas configurações.\r\nMotivo:"},
        {"servidor mudo", TServidorSmtp::Mudo,
         "Não foi possível conectar ao servidor de e-mail.\rReveja suas configurações.\r\nMotivo:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TServidorSmtp> servidor;
        // This value is overwritten in both branches.
        quint16 porta = 1;
        if (c.modo >= 0) {
            servidor = std::make_unique<TServidorSmtp>(TServidorSmtp::TModo(c.modo));
            porta = servidor->Porta();
        } else {
            // The listener closes when the block ends, so the port it was given is free and a
            // connection to it is refused.
            QTcpServer livre;
            livre.listen(QHostAddress::LocalHost, 0);
            porta = livre.serverPort();
        }
        // A mute server is only left by the client's time-out: the shortest
        // one there is, one second.
        TfEnviarEmail::TempoTotalSeg() = c.modo == TServidorSmtp::Mudo ? 1 : 3;
        TGravadorMensagens mensagens;
        Configura(QStringLiteral("127.0.0.1:%1").arg(porta));
        mensagens.registros.clear();
        QTest::mouseClick(f->btEnviar, Qt::LeftButton);
        ASSERT_EQ(mensagens.Textos().size(), 1);
        EXPECT_TRUE(mensagens.Textos().at(0).startsWith(QString::fromUtf8(c.inicio))) << mensagens.Textos().at(0).toStdString();
        EXPECT_FALSE(f->Enviado);
        // Freed here so each case starts a new form and TearDown does not delete it again.
        delete f;
        f = nullptr;
    }
}

TEST_F(EnviarEmail, ConfiguracoesVaziasApagamOArquivo)
{
    TGravadorMensagens mensagens;
    Configura(QStringLiteral("smtp.empresa.net"));
    const QString arquivo = QDir(m_pasta.path()).filePath(QStringLiteral("ConfigMail.ini"));
    ASSERT_TRUE(QFile::exists(arquivo));
    // A later opening reads the password back.
    delete f;
    // A new form reads the saved password back, decrypted, into the field.
    f = new TfEnviarEmail;
    EXPECT_EQ(f->edtSenha->text(), QStringLiteral("segredo"));
    // btLimpar empties the fields. Saving them removes the file, yet still reports success.
    QTest::mouseClick(f->btLimpar, Qt::LeftButton);
    mensagens.registros.clear();
    QTest::mouseClick(f->btOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Configurações salvas com sucesso.")});
    EXPECT_FALSE(QFile::exists(arquivo));
    // Without the file the "Envio" page is refused.
    mensagens.registros.clear();
    f->tbsMain->setCurrentWidget(f->tsTeste);
    // The switch is undone, and the settings page stays current.
    EXPECT_EQ(f->tbsMain->currentWidget(), f->tsConfiguracao);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Preencher todas as informações de configuração. ")});
}

TEST_F(EnviarEmail, OpcaoInvalidaNoArquivoEhNativa)
{
    // Writes the same file the form reads when it is created, with an option that is not a number.
    QSettings ini(QDir(m_pasta.path()).filePath(QStringLiteral("ConfigMail.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Email/OpcaoEnvio"), QStringLiteral("X"));
    ini.setValue(QStringLiteral("Email/Senha"), QStringLiteral("antiga"));
    ini.sync();
    f = new TfEnviarEmail;
    // The unreadable option selects button 0.
    EXPECT_EQ(f->openvio->checkedId(), 0);
    // A clear password of an old file is read as it is.
    EXPECT_EQ(f->edtSenha->text(), QStringLiteral("antiga"));
}

TEST_F(EnviarEmail, ClienteDeEmailPeloProgramaExterno)
{
    // The fake program writes each argument it gets on its own line into the file named by
    // PROGRAMA_FALSO_SAIDA.
    const QString saida = QDir(m_pasta.path()).filePath(QStringLiteral("argumentos.txt"));
    qputenv("PROGRAMA_FALSO_SAIDA", saida.toLocal8Bit());
    TfEnviarEmail::ProgramaClienteEmail() = QStringLiteral(PROGRAMA_FALSO);
    TGravadorMensagens mensagens;
    f = new TfEnviarEmail;
    f->show();
    // Button 1 picks the mail client. The save then succeeds with only the name and sender, and no
    // server or login.
    f->openvio->button(1)->click();
    Digita(f->edtNomeEmpresa, QStringLiteral("POSTO"));
    Digita(f->edtDe, QStringLiteral("posto@empresa.net"));
    QTest::mouseClick(f->btOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Configurações salvas com sucesso.")});
    // The two recipients joined by ';' arrive as separate arguments, after the subject, body and
    // attachment.
    f->edtPara->setText(QStringLiteral("a@b.net;c@d.net"));
    f->edtAssunto->setText(QStringLiteral("Assunto"));
    f->mmMensagem->setPlainText(QStringLiteral("Corpo"));
    f->Anexos = {QStringLiteral("/tmp/nota.xml")};
    // Called directly, not through a click, so an exception reaches the test.
    f->btEnviarClick();
    EXPECT_TRUE(f->Enviado);
    QFile a(saida);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(a.readAll()),
              QStringLiteral("--subject\nAssunto\n--body\nCorpo\n--attach\n/tmp/nota.xml\na@b.net\nc@d.net\n"));

    // With "3" as the fake program's exit code the sending fails: btEnviarClick throws and Enviado
    // ends false.
    qputenv("PROGRAMA_FALSO_CODIGO", "3");
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the text, then rethrows so that EXPECT_THROW still sees
                // the exception.
                f->btEnviarClick();
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "Email não foi enviado!");
                throw;
            }
        },
        std::exception);
    EXPECT_FALSE(f->Enviado);
}

TEST(EmailValido, Regras)
{
    struct Caso {
        const char* endereco;
        bool valido;
    };
    for (const Caso& c : {Caso{"", true}, Caso{"Posto@Empresa.net", true}, Caso{"a@b", false}, Caso{"a.b", false},
                          Caso{"@a.net", false}, Caso{"a@.net", false}, Caso{"a..b@c.net", false},
                          Caso{"a@b@c.net", false}, Caso{"a@c.net.", false}, Caso{"_a@c.net", false},
                          Caso{"a@com.br", false}, Caso{"com@x.combr", true}, Caso{"a-@c.net", false},
                          Caso{"joão@c.net", true}, Caso{"ação@c.net", false}, Caso{"a;b@c.net", false}}) {
        SCOPED_TRACE(c.endereco);
        EXPECT_EQ(FEmailValido(QString::fromUtf8(c.endereco)), c.valido);
    }
}
