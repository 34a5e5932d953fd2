// The authority dialogs signed by a typed user or by a finger on the
// (simulated) fingerprint reader: "Senha Alçada" of the sale and of the
// liberation, and the manager password's "Senha Alçada".
#include "CadastroTeste.h"

#include "core/LeitorDigital.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "sales/pos/SenhaAlcada.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Three users are set up with hashed passwords and three finger templates each. A simulated reader
// is installed in SetUp and removed in TearDown, so every test starts with its own reader.
class SenhasDigitalPdv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // A model of '0' turns the reader on for the dialogs; SemLeitorConfiguradoSoSenhaDigitada
        // sets it to null to turn it off.
        Executa(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = '0'"));
        // user, password, Gerente, LiberaTroca, finger
        const char* usuarios[][5] = {{"GERENTE", "CHEFE", "S", "N", "dedo-gerente"},
                                     {"ANA", "ANA123", "N", "N", "dedo-ana"},
                                     {"TROCA", "TROCA1", "N", "S", "dedo-troca"}};
        for (const auto& u : usuarios) {
            const QByteArray dedo(u[4]);
            Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA, DIGITAL1, DIGITAL2, DIGITAL3) "
                                   "values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                    {QString::fromLatin1(u[0]), FGeraHashSenha(QString::fromLatin1(u[1]), 1000), QString::fromLatin1(u[2]),
                     QString::fromLatin1(u[3]), dedo + "-1", dedo, dedo + "-3"});
        }
        // ZKFingerPrint() owns the reader used by the dialogs, and replacing it here makes Dedo
        // drive it.
        ZKFingerPrint() = std::make_unique<TLeitorDigitalSimulado>();
    }
    void TearDown() override
    {
        // The reader is dropped before the base teardown, so no later test finds this simulated
        // one.
        ZKFingerPrint().reset();
        CadastroTeste::TearDown();
    }
    static void Dedo(const char* modelo)
    {
        // The cast is valid only while SetUp's simulated reader is installed. SimulaCaptura hands
        // the template to the dialog as if a finger had been read.
        static_cast<TLeitorDigitalSimulado*>(ZKFingerPrint().get())->SimulaCaptura(QByteArray(modelo));
    }
    // Records every message shown and calls aoAbrirDialogo for each dialog that opens.
    TGravadorMensagens m_msgs;
};

TEST_F(SenhasDigitalPdv, DedoNaSenhaAlcada)
{
    struct Caso {
        const char* nome;
        const char* modo;
        const char* dedo;
        bool liberado;
        const char* usuario;
        QStringList mensagens;
    };
    // In mode "V" a manager or a user with LIBERATROCA is accepted. With an empty mode only a
    // manager is, and a finger that matches no one gives "Permissão não concedida.".
    const Caso casos[] = {
        {"gerente na venda", "V", "dedo-gerente", true, "GERENTE", {}},
        {"libera troca na venda", "V", "dedo-troca", true, "TROCA", {}},
        {"sem alçada na venda", "V", "dedo-ana", false, "",
         {QStringLiteral("O usuário não é um gerente nem possui acesso de liberação de trocas!")}},
        {"dedo desconhecido", "V", "outro-dedo", false, "", {QStringLiteral("Permissão não concedida.")}},
        {"fora da venda só gerente", "", "dedo-troca", false, "", {QStringLiteral("O usuário não é um gerente!")}},
        {"gerente fora da venda", "", "dedo-gerente", true, "GERENTE", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        QString senha, usuarioDigitado, painel;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* a = qobject_cast<TFSenhaAlcada*>(d);
            ASSERT_TRUE(a);
            EXPECT_TRUE(a->Biometria.PanelBiometria->isVisible());
            painel = a->Biometria.lbMensagemSenhaBiometrica->text();
            Dedo(c.dedo);
            // The password is read after the finger is given, to prove the capture never writes it
            // into EdSenha.
            senha = a->EdSenha->text();
        };
        QString usuario;
        // FPedeAlcada returns whether authority was given and writes the signing user into
        // usuario, which stays empty on refusal.
        EXPECT_EQ(TFSenhaAlcada::FPedeAlcada(QString::fromLatin1(c.modo), &usuario), c.liberado);
        EXPECT_EQ(usuario, QString::fromLatin1(c.usuario));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(painel, QStringLiteral("Leitor biomêtrico ativado."));
        // The finger never puts a password into the dialog.
        EXPECT_TRUE(senha.isEmpty());
    }
    // The reader is given back when the dialog closes.
    EXPECT_EQ(ZKFingerPrint()->ModoAtual(), TSenhaBiometrica::Nenhum);
    // Once the dialogs have closed, the reader is back in mode Nenhum and its identify callback is
    // cleared.
    EXPECT_FALSE(ZKFingerPrint()->AoIdentificar);
}

TEST_F(SenhasDigitalPdv, SemLeitorConfiguradoSoSenhaDigitada)
{
    Executa(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = null"));
    bool painel = true;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* a = qobject_cast<TFSenhaAlcada*>(d);
        ASSERT_TRUE(a);
        painel = a->Biometria.PanelBiometria->isVisible();
        // With no model configured, the reader is never armed, so this capture changes nothing and
        // the typed user signs.
        Dedo("dedo-gerente"); // nobody listens
        a->EdUsuario->setText(QStringLiteral("GERENTE"));
        a->EdSenha->setText(QStringLiteral("CHEFE"));
        QTest::mouseClick(a->BtOk, Qt::LeftButton);
    };
    EXPECT_TRUE(TFSenhaAlcada::FPedeAlcada(QStringLiteral("V")));
    EXPECT_FALSE(painel);
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}

TEST_F(SenhasDigitalPdv, LeitorQueNaoAtivaAvisa)
{
    // The reader fails to start, so the panel stays hidden and a single "Problemas ao iniciar..."
    // message appears, but typing still releases.
    static_cast<TLeitorDigitalSimulado*>(ZKFingerPrint().get())->FalhaComunicacao = true;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* a = qobject_cast<TFSenhaLiberacao*>(d);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->Biometria.PanelBiometria->isVisible());
        // The typed password keeps working.
        a->EdUsuario->setText(QStringLiteral("GERENTE"));
        a->EdSenha->setText(QStringLiteral("CHEFE"));
        QTest::mouseClick(a->BtOk, Qt::LeftButton);
    };
    EXPECT_TRUE(TFSenhaLiberacao::FPedeLiberacao(true));
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("Problemas ao iniciar leitor biomêtrico.\rMotivo: ")))
        << m_msgs.Textos().first().toStdString();
}

TEST_F(SenhasDigitalPdv, SenhaLiberacao)
{
    struct Caso {
        const char* nome;
        bool somenteGerentes;
        const char* usuario;
        const char* senha;
        const char* dedo; // instead of the typed user
        bool liberado;
        QStringList mensagens;
    };
    // Finger cases leave user and password null. Requiring a manager restricts which templates can
    // match, so ANA's finger fails there but matches when any user is allowed.
    const Caso casos[] = {
        {"gerente digitado", true, "GERENTE", "CHEFE", nullptr, true, {}},
        {"usuário comum sem exigir gerente", false, "ANA", "ANA123", nullptr, true, {}},
        {"usuário comum exigindo gerente", true, "ANA", "ANA123", nullptr, false, {QStringLiteral("O usuário não é um gerente!")}},
        {"senha errada encerra", false, "ANA", "ERRADA", nullptr, false, {QStringLiteral("Senha inválida!")}},
        {"usuário inexistente", false, "NINGUEM", "X", nullptr, false, {QStringLiteral("Usuário não cadastrado!")}},
        {"dedo do gerente", true, nullptr, nullptr, "dedo-gerente", true, {}},
        // Only managers are loaded for the reader when a manager is required.
        {"dedo de quem não é gerente", true, nullptr, nullptr, "dedo-ana", false, {QStringLiteral("Permissão não concedida.")}},
        {"dedo de usuário comum", false, nullptr, nullptr, "dedo-ana-1", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        bool fechouNaRecusa = false;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* l = qobject_cast<TFSenhaLiberacao*>(d);
            ASSERT_TRUE(l);
            if (c.dedo) {
                Dedo(c.dedo);
                EXPECT_TRUE(l->EdSenha->text().isEmpty());
            } else {
                l->EdUsuario->setFocus();
                // User and password are typed in lower case, while the records were made in upper
                // case, and the typed cases still release.
                QTest::keyClicks(l->EdUsuario, QString::fromLatin1(c.usuario).toLower());
                QTest::keyClicks(l->EdSenha, QString::fromLatin1(c.senha).toLower());
                QTest::mouseClick(l->BtOk, Qt::LeftButton);
            }
            // Every typed case, wrong password included, must close the dialog after one OK, so
            // there is a single attempt.
            fechouNaRecusa = !l->isVisible();
        };
        EXPECT_EQ(TFSenhaLiberacao::FPedeLiberacao(c.somenteGerentes), c.liberado);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        if (!c.dedo)
            EXPECT_TRUE(fechouNaRecusa);
    }
}

TEST_F(SenhasDigitalPdv, AlcadaDaSenhaDoGerenteSoAceitaGerente)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        bool liberado;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"ANA", "ANA123", false, {QStringLiteral("O usuário não é um gerente!")}},
        {"GERENTE", "CHEFE", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        m_msgs.registros.clear();
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            // The manager-password dialog opens first, and its BtSenhaAlcada opens the authority
            // dialog nested inside. The same hook handles both dialogs by their type.
            if (auto* g = qobject_cast<TFSenhaGerente*>(d)) {
                EXPECT_TRUE(g->BtSenhaAlcada->isVisible());
                QTest::mouseClick(g->BtSenhaAlcada, Qt::LeftButton);
            } else if (auto* a = qobject_cast<TFSenhaAlcada*>(d)) {
                a->EdUsuario->setText(QString::fromLatin1(c.usuario));
                a->EdSenha->setText(QString::fromLatin1(c.senha));
                QTest::mouseClick(a->BtOk, Qt::LeftButton);
            }
        };
        // The manager password itself is never typed; the release comes only through the authority
        // dialog, where ANA is refused and GERENTE accepted.
        EXPECT_EQ(TFSenhaGerente::FPedeSenha(FGeraHashSenha(QStringLiteral("SEGREDO"), 1000), true), c.liberado);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
    }
}
