// The register base: option letters, their permissions by access level,
// the enabling of fields and Ok inside one transaction.
#include "UiTeste.h"

#include "core/Excecoes.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small register of product groups over GRUPROD.
class CadGrupoTeste : public TFrmCadastroBasico
{
public:
    explicit CadGrupoTeste(TConexao* c)
    {
        setObjectName(QStringLiteral("FCdGrupoTeste"));
        // The layout and the three controls are children of PainelCampos, where the base enables
        // and disables fields for each option. The tests show codigo and descricao disabled while
        // idle.
        auto* l = new QVBoxLayout(PainelCampos());
        codigo = new QLineEdit(PainelCampos());
        codigo->setObjectName(QStringLiteral("CodGrupo"));
        descricao = new QLineEdit(PainelCampos());
        descricao->setObjectName(QStringLiteral("Descricao"));
        fixo = new QCheckBox(PainelCampos());
        fixo->setObjectName(QStringLiteral("CbFixo"));
        // Tag 99 marks a control that the base's enabling leaves untouched.
        // InclusaoAbreAChaveGravaNaTransacaoECancelaVolta checks this with the box enabled and
        // with it disabled.
        fixo->setProperty("tag", 99);
        l->addWidget(codigo);
        l->addWidget(descricao);
        l->addWidget(fixo);
        // ControleChave names the key field. In Inclusão only this field is enabled until the key
        // is typed, and Cancelar clears it.
        ControleChave = codigo;
        ConexaoGravacao = c;
        // This runs after ControleChave and ConexaoGravacao are set. It puts the form in its idle
        // state, with the key and description disabled.
        ExecutaOpcao(TOpcao::Nenhuma);
    }
    QLineEdit* codigo;
    QLineEdit* descricao;
    QCheckBox* fixo;
    // When true, AntesGravar throws after its insert, so a test can check that Ok undoes that
    // insert.
    bool falhaAposGravar = false;
    // Records the order in which the hooks run; on Ok, PodeConfirmar comes before AntesGravar.
    QStringList passos;

    void AntesGravar() override
    {
        passos << QStringLiteral("AntesGravar");
        // The insert runs on ConexaoGravacao, the connection Ok's transaction uses, so a throw
        // below rolls it back with everything else.
        TQueryBdeDbExpress q(ConexaoGravacao);
        q.SQL().SetText(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (:C, :D)"));
        q.ParamByName(QStringLiteral("C")).SetAsString(codigo->text());
        q.ParamByName(QStringLiteral("D")).SetAsString(descricao->text());
        q.ExecSQL();
        if (falhaAposGravar)
            throw Exception(QStringLiteral("Falha na gravação"));
    }
    bool PodeConfirmar() override
    {
        passos << QStringLiteral("PodeConfirmar");
        // An empty description makes Ok refuse before anything is written.
        return !descricao->text().isEmpty();
    }
    void ExcluiRegistro(bool) override { passos << QStringLiteral("ExcluiRegistro"); }
    void ImprimeRelatorio() override { passos << QStringLiteral("ImprimeRelatorio"); }
};

// Gives null when no push button has that object name.
QPushButton* Bt(QWidget* f, const char* nome) { return f->findChild<QPushButton*>(QString::fromLatin1(nome)); }

} // namespace

class UiCadastro : public UiTeste
{
protected:
    void TearDown() override
    {
        // Clears the access-level function so that a level set by one test does not carry over
        // into the next.
        DefineFuncaoNivelAcesso(nullptr);
        UiTeste::TearDown();
    }
};

TEST(UiCadastroPermissao, NivelDeAcessoPorOpcao)
{
    struct Caso {
        const char* opcao;
        const char* nivel;
        bool permitido;
    };
    // Minimum level for each letter: I, A and L need 2, E needs 3, C and P need 1. An empty level
    // is refused for every letter tried.
    const std::vector<Caso> casos = {
        {"I", "0", false}, {"I", "1", false}, {"I", "2", true}, {"I", "3", true},
        {"A", "1", false}, {"A", "2", true},  {"L", "1", false}, {"L", "2", true},
        {"E", "2", false}, {"E", "3", true},  {"C", "0", false}, {"C", "1", true},
        {"P", "0", false}, {"P", "1", true},  {"E", "",  false}, {"C", "",  false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FOpcaoPermitida(QString::fromLatin1(c.opcao), QString::fromLatin1(c.nivel)), c.permitido)
            << c.opcao << " " << c.nivel;
    // With no access function set, every form gets level 3, which allows every letter in the table
    // above.
    EXPECT_EQ(FNivelAcessoCadastro(QStringLiteral("QualquerForm")), QStringLiteral("3"));
}

TEST_F(UiCadastro, BotoesRespeitamONivelDoUsuario)
{
    struct Caso {
        const char* botao;
        const char* nivel;
        const char* opcao; // option letter after the click ("" = refused)
    };
    const std::vector<Caso> casos = {
        {"BtInc", "1", ""}, {"BtInc", "2", "I"}, {"BtExc", "2", ""}, {"BtExc", "3", "E"},
        {"BtCons", "0", ""}, {"BtCons", "1", "C"}, {"BtAlt", "1", ""}, {"BtAlt", "3", "A"},
    };
    for (const Caso& c : casos) {
        QString formPedido;
        // The function records the form name the base asks about and answers with this case's
        // level.
        DefineFuncaoNivelAcesso([&](const QString& nome) {
            formPedido = nome;
            return QString::fromLatin1(c.nivel);
        });
        TGravadorMensagens g;
        auto* f = new CadGrupoTeste(ZeZidivud.get());
        f->show();
        QTest::mouseClick(Bt(f, c.botao), Qt::LeftButton);
        EXPECT_EQ(f->Opcao.Letra(), QString::fromLatin1(c.opcao)) << c.botao << " " << c.nivel;
        EXPECT_EQ(formPedido, QStringLiteral("FCdGrupoTeste"));
        // A refused click is expected to show exactly one message, and an allowed click none.
        EXPECT_EQ(g.registros.size(), QString::fromLatin1(c.opcao).isEmpty() ? 1 : 0);
        f->close();
        LiberaAdiados();
    }
}

TEST_F(UiCadastro, InclusaoAbreAChaveGravaNaTransacaoECancelaVolta)
{
    auto* f = new CadGrupoTeste(ZeZidivud.get());
    f->show();
    EXPECT_FALSE(f->codigo->isEnabled()); // idle state
    EXPECT_FALSE(f->descricao->isEnabled());
    EXPECT_TRUE(f->fixo->isEnabled()); // tagged 99: left alone
    f->fixo->setEnabled(false);
    QTest::keyClick(f, Qt::Key_F2);       // Inclusão
    EXPECT_EQ(f->Opcao, TOpcao::Inclusao);
    EXPECT_TRUE(f->codigo->isEnabled());
    EXPECT_FALSE(f->descricao->isEnabled());
    QTest::keyClicks(f->codigo, QStringLiteral("001"));
    // Setting ChaveDigitada and calling HabilitaCampos(true) by hand stands in for a key being
    // accepted. It enables the other fields, but not the box tagged 99.
    f->ChaveDigitada = true;
    f->HabilitaCampos(true);
    EXPECT_TRUE(f->descricao->isEnabled());
    EXPECT_FALSE(f->fixo->isEnabled()); // still left alone
    // Enter in a field moves focus to the next field.
    QTest::keyClick(f->codigo, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->descricao);
    QTest::keyClicks(f->descricao, QStringLiteral("COMBUSTIVEIS"));
    // F9 runs Ok from inside a field. The expected result is PodeConfirmar, then AntesGravar, then
    // the transaction closed and the row committed.
    QTest::keyClick(f->descricao, Qt::Key_F9); // Ok
    EXPECT_EQ(f->passos, (QStringList{QStringLiteral("PodeConfirmar"), QStringLiteral("AntesGravar")}));
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = '001'")).toString(),
              QStringLiteral("COMBUSTIVEIS"));
    // Cancelar returns to idle: no option selected, key cleared and disabled.
    QTest::mouseClick(Bt(f, "BtCancelar"), Qt::LeftButton);
    EXPECT_TRUE(f->Opcao == TOpcao::Nenhuma);
    EXPECT_TRUE(f->codigo->text().isEmpty());
    EXPECT_FALSE(f->codigo->isEnabled());
    f->close();
}

TEST_F(UiCadastro, FalhaNoOkDesfazTudoERepassaAMensagem)
{
    TGravadorMensagens g;
    auto* f = new CadGrupoTeste(ZeZidivud.get());
    f->show();
    f->ExecutaOpcao(TOpcao::Inclusao);
    f->codigo->setText(QStringLiteral("002"));
    f->descricao->setText(QStringLiteral("LUBRIFICANTES"));
    f->falhaAposGravar = true;
    QTest::mouseClick(Bt(f, "BtOk"), Qt::LeftButton);
    // The exception's text reaches the user as a single message titled "Alerta", and the insert
    // made before the throw is rolled back.
    EXPECT_EQ(g.Textos(), QStringList{QStringLiteral("Falha na gravação")});
    EXPECT_EQ(g.registros.value(0).titulo, QStringLiteral("Alerta"));
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from GRUPROD where CODGRUPO = '002'")).toInt(), 0);
    // PodeConfirmar false: nothing is written and no transaction opens.
    f->falhaAposGravar = false;
    f->descricao->clear();
    f->passos.clear();
    // Ok returns false when PodeConfirmar refuses, and only that step is recorded.
    EXPECT_FALSE(f->Ok());
    EXPECT_EQ(f->passos, QStringList{QStringLiteral("PodeConfirmar")});
    f->close();
}

TEST_F(UiCadastro, AlteracaoEExclusaoAgemNoRegistroExibido)
{
    auto* f = new CadGrupoTeste(ZeZidivud.get());
    f->show();
    f->codigo->setText(QStringLiteral("003"));
    f->descricao->setText(QStringLiteral("X"));
    // RegistroExibido tells the base that a record is on display. Alteração then enables the other
    // fields while keeping the key filled and locked, and Exclusão calls ExcluiRegistro.
    f->RegistroExibido = true;
    f->ExecutaOpcao(TOpcao::Alteracao);
    EXPECT_TRUE(f->descricao->isEnabled());
    EXPECT_FALSE(f->codigo->isEnabled());
    EXPECT_EQ(f->codigo->text(), QStringLiteral("003")); // not cleared
    f->ExecutaOpcao(TOpcao::Exclusao);
    EXPECT_TRUE(f->passos.contains(QStringLiteral("ExcluiRegistro")));
    // Without a record on display they open the key instead.
    f->RegistroExibido = false;
    f->ExecutaOpcao(TOpcao::Alteracao);
    EXPECT_TRUE(f->codigo->isEnabled());
    EXPECT_TRUE(f->codigo->text().isEmpty());
    // Lista builds the report and returns to the idle state.
    f->ExecutaOpcao(TOpcao::Lista);
    EXPECT_TRUE(f->passos.contains(QStringLiteral("ImprimeRelatorio")));
    EXPECT_TRUE(f->Opcao == TOpcao::Nenhuma);
    f->close();
}
