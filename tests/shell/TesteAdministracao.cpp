// The station's administration screens driven as a user drives them: a
// cashier added with password, seller, limits and access levels; the fuel
// group set in the fiscal front-end's parameters and counting at once; the
// product search keys.
#include "CadastroTeste.h"

#include "core/Acessos.h"
#include "core/LeitorDigital.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ParamEcf.h"
#include "core/Senhas.h"
#include "shell/admin/CadParamEcf.h"
#include "shell/admin/CadUsua.h"
#include "shell/admin/ChavesPesquisa.h"
#include "shell/TelaSenha.h"
#include "sales/pos/SenhaAlcada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using TelaUsua = TTelaTeste<TCadUsua>;
using TelaParamEcf = TTelaTeste<TCadParamEcf>;

class Administracao : public CadastroTeste
{
protected:
    // Each test gets access level "3", system "ZUZ", seller 0007 and product group 001. Later
    // steps type the short codes "7" and "1" and expect them stored padded.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // "ZUZ" is the value the ACESSOS checks filter on in SISTEMAC.
        LoginContext().Sistema = QStringLiteral("ZUZ");
        // This is the only seller, so typing "7" finds it and typing "99" is refused.
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'CAIXA UM')"));
        // This is the only product group, so the fuel group "1" is accepted as "001" and "9" is
        // refused.
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    }
    // Types a level into the access grid's row of an option.
    static void DefineNivel(TelaUsua& t, const QString& opcao, const QString& nivel)
    {
        QTableWidget* g = t.f->GridAcessos;
        // The row is the option's position in the screen's option list, and column 1 holds its
        // level. The assertion stops the test when the option is not offered, and prints the
        // option's name.
        const int linha = int(t.f->Opcoes().indexOf(opcao));
        ASSERT_GE(linha, 0) << opcao.toStdString();
        g->setFocus();
        // Scrolling first keeps the cell inside the viewport, so the centre of visualItemRect is a
        // point the clicks can actually reach.
        g->scrollToItem(g->item(linha, 1));
        const QPoint ponto = g->visualItemRect(g->item(linha, 1)).center();
        // A single click selects the cell, and the double click that follows opens its editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        // The cell's own editor (an earlier one may still await deletion).
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : g->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        // Selecting the current text first makes the typed level replace it instead of being
        // appended to it.
        editor->selectAll();
        QTest::keyClicks(editor, nivel);
        QTest::keyClick(editor, Qt::Key_Return);
        // Flushing deferred deletions removes the editor just closed, so the next call's search of
        // the grid's children does not pick it up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Administracao, CaixaIncluidoComSenhaVendedorLimitesEAcessos)
{
    // Textos() returns the text of every message shown since this point. An empty list after OK
    // means the save raised none.
    TGravadorMensagens mensagens;
    TelaUsua t;
    t.f = new TCadUsua;
    t.f->show();
    // F2 starts an insertion. The alteration further down uses F3 instead.
    t.Tecla(Qt::Key_F2);
    // Typed in lower case, the user is looked up below as 'CAIXA1'.
    t.Preenche("Usuario", QStringLiteral("caixa1"));
    t.Enter();
    t.Preenche("Senha", QStringLiteral("s3nh@"));
    t.Preenche("AcessoTotal", QStringLiteral("n"));
    t.Preenche("Gerente", QStringLiteral("n"));
    t.Preenche("CodVendedor", QStringLiteral("7"));
    t.Preenche("PercDescMax", QStringLiteral("5"));
    t.Preenche("PrazoMedioMax", QStringLiteral("30"));
    t.Preenche("CodOpercAutorizados", QStringLiteral("001/"));
    DefineNivel(t, QStringLiteral("FPDVNFISC"), QStringLiteral("3"));
    DefineNivel(t, QStringLiteral("FABRETURNO"), QStringLiteral("2"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The joined row expects seller 0007, manager N, an empty ALFA (coalesce turns null into ''),
    // the discount 5 with no decimals because of the integer cast, a term of 30, and the
    // operations "001/" exactly as typed.
    EXPECT_EQ(Valor(QStringLiteral("select CODVENDEDOR || '|' || GERENTE || '|' || coalesce(ALFA, '') || '|' || "
                                   "cast(PERCDESCMAX as integer) || '|' || PRAZOMEDIOMAX || '|' || CODOPERCAUTORIZADOS "
                                   "from CADUSUA where USUARIO = 'CAIXA1'"))
                  .toString(),
              QStringLiteral("0007|N||5|30|001/"));
    // The stored password must pass FVerificaSenha for the typed one and still not contain it in
    // plain text.
    const QString senha = Valor(QStringLiteral("select SENHA from CADUSUA where USUARIO = 'CAIXA1'")).toString();
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("s3nh@"), senha));
    EXPECT_FALSE(senha.contains(QStringLiteral("s3nh@")));
    // Only the two levels typed are stored, trimmed and ordered by option, which gives
    // "FABRETURNO=2;FPDVNFISC=3".
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(OPCAOMENU) || '=' || NIVELACESS, ';') from (select * from ACESSOS "
                                   "where USUARIO = 'CAIXA1' and SISTEMAC = 'ZUZ' order by OPCAOMENU)"))
                  .toString(),
              QStringLiteral("FABRETURNO=2;FPDVNFISC=3"));
    // The sign-on's access table gives those levels.
    TAcessos acessos;
    // The options are asked in mixed case. "FPDVNFisc" finds the stored FPDVNFISC row, while
    // "FCdProd" has no row and comes back as "0".
    acessos.Carrega(ZeZidivud.get(), QStringLiteral("CAIXA1"), QString(), {QStringLiteral("FPDVNFisc"), QStringLiteral("FCdProd")});
    EXPECT_EQ(acessos.Nivel(QStringLiteral("FPDVNFisc")), QStringLiteral("3"));
    EXPECT_EQ(acessos.Nivel(QStringLiteral("FCdProd")), QStringLiteral("0"));

    // An alteration with the password left blank keeps it; a seller that
    // does not exist is refused.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F3);
    t.Preenche("Usuario", QStringLiteral("caixa1"));
    t.Enter();
    // The password field is left empty on alteration. The hash check at the end proves that
    // leaving it blank keeps the stored value.
    EXPECT_EQ(t.Campo("Senha")->text(), QString());
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0007"));
    // Seller 99 does not exist in VENDEND, so leaving the field raises exactly this one message.
    t.Preenche("CodVendedor", QStringLiteral("99"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Vendedor não cadastrado !")});
    t.Preenche("CodVendedor", QStringLiteral("7"));
    t.Preenche("Gerente", QStringLiteral("s"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select GERENTE from CADUSUA where USUARIO = 'CAIXA1'")).toString(), QStringLiteral("S"));
    // An identical stored value shows that the blank password field did not overwrite the hash.
    EXPECT_EQ(Valor(QStringLiteral("select SENHA from CADUSUA where USUARIO = 'CAIXA1'")).toString(), senha);
    t.f->close();
}

TEST_F(Administracao, GrupoCombustivelGravadoValeSemReiniciar)
{
    // Clearing this first makes the check at the end prove that the save itself set the group.
    LoginContext().GrupoCombustivel.clear();
    TGravadorMensagens mensagens;
    TelaParamEcf t;
    t.f = new TCadParamEcf;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    // The company typed as "1" is the row with CODEMPRESA '01'.
    t.Preenche("CodEmpresa", QStringLiteral("1"));
    t.Enter();
    // Group 9 does not exist, so it is refused on Enter before any save.
    t.Preenche("GrupoCombustivel", QStringLiteral("9"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Grupo não cadastrado !")});
    t.Preenche("GrupoCombustivel", QStringLiteral("1"));
    t.Clica("BtOk");
    // GRUPOCOMBUSTIVEL '001' joined to IMPORTAPEDIDO 'N' gives "001N".
    EXPECT_EQ(Valor(QStringLiteral("select GRUPOCOMBUSTIVEL || IMPORTAPEDIDO from PARAMECF where CODEMPRESA = '01'")).toString(),
              QStringLiteral("001N"));
    // The session takes the new group at once, with no new sign-on.
    EXPECT_EQ(LoginContext().GrupoCombustivel, QStringLiteral("001"));
    t.f->close();
}

TEST_F(Administracao, ChavesDePesquisaGravadasNaOrdem)
{
    TGravadorMensagens mensagens;
    auto* f = new TFChavesPesquisa;
    f->show();
    // Chosen with the keyboard: the first name starting with the letter, Home for none.
    f->Chave[0]->setFocus();
    // Each letter picks the first name that starts with it: "R" gives Referência and "C" gives
    // Código Produto.
    QTest::keyClicks(f->Chave[0], QStringLiteral("R"));
    f->Chave[1]->setFocus();
    QTest::keyClicks(f->Chave[1], QStringLiteral("C"));
    f->Chave[2]->setFocus();
    // Home picks no key, which is stored as null and shown as '-' through coalesce.
    QTest::keyClick(f->Chave[2], Qt::Key_Home);
    // A click 5 pixels from the left, at half height, lands on GridRefRep and stores 'S' in
    // GRIDREFREP.
    QTest::mouseClick(f->GridRefRep, Qt::LeftButton, {}, QPoint(5, f->GridRefRep->height() / 2));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Chaves de pesquisa gravadas.")});
    // The save keeps a single PARAPESQ row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARAPESQ")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CHAVE1 || '|' || CHAVE2 || '|' || coalesce(CHAVE3, '-') || '|' || GRIDREFREP "
                                   "from PARAPESQ"))
                  .toString(),
              QStringLiteral("Referência|Código Produto|-|S"));
    f->close();
}

// Fingers enrolled in the users screen are the ones the reader then names:
// at the sign-on and in the authority password of a sale. A finger already
// kept for another user is refused and read again.
TEST_F(Administracao, DigitaisCadastradasValemNaEntradaENaSenhaAlcada)
{
    // Reader model '0' lets the screen use the simulated reader. The next test shows the null
    // model, where no reader is found.
    Executa(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = '0'"));
    // ADMIN already owns "dedo-admin", so a second capture of that finger is a duplicate.
    Executa(QStringLiteral("update CADUSUA set DIGITAL1 = :P1 where USUARIO = 'ADMIN'"), {QByteArray("dedo-admin")});
    // No reader is left over from an earlier test before the screen opens.
    ZKFingerPrint().reset();
    TGravadorMensagens mensagens;
    TelaUsua t;
    t.f = new TCadUsua;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->LbDigitais->text(), QStringLiteral("Digitais cadastradas: 0 de 3"));
    t.Preenche("Usuario", QStringLiteral("gerente2"));
    t.Enter();
    t.Preenche("Senha", QStringLiteral("chefe"));
    t.Preenche("Gerente", QStringLiteral("s"));
    // The reader of the sign-on, and the fingers laid on it in turn.
    ZKFingerPrint() = std::make_unique<TLeitorDigitalSimulado>();
    // The lambda reads the global reader on every call, so it always sees the reader installed at
    // that moment.
    auto leitor = [] { return static_cast<TLeitorDigitalSimulado*>(ZKFingerPrint().get()); };
    // Four captures fill three slots. The second one belongs to ADMIN and is refused, then read
    // again, so g1, g2 and g3 are kept. A prompt follows only slots 1 and 2, because the third
    // fills the set.
    leitor()->Capturas = {QByteArray("dedo-g1"), QByteArray("dedo-admin"), QByteArray("dedo-g2"), QByteArray("dedo-g3")};
    QTest::mouseClick(t.f->BtDigitais, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Digital 1 de 3 capturada.\rCapturar a próxima?"),
                                               QStringLiteral("Esta digital já está cadastrada para o usuário ADMIN!"),
                                               QStringLiteral("Digital 2 de 3 capturada.\rCapturar a próxima?")}));
    EXPECT_EQ(t.f->LbDigitais->text(), QStringLiteral("Digitais cadastradas: 3 de 3"));
    // Old messages are dropped so the check after OK sees only what the save shows.
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select DIGITAL1 from CADUSUA where USUARIO = 'GERENTE2'")).toByteArray(), QByteArray("dedo-g1"));
    EXPECT_EQ(Valor(QStringLiteral("select DIGITAL2 from CADUSUA where USUARIO = 'GERENTE2'")).toByteArray(), QByteArray("dedo-g2"));
    EXPECT_EQ(Valor(QStringLiteral("select DIGITAL3 from CADUSUA where USUARIO = 'GERENTE2'")).toByteArray(), QByteArray("dedo-g3"));
    t.f->close();

    // The sign-on: the finger names the user.
    {
        // At sign-on, BtDigital starts a read. The simulated finger g2 is matched against the
        // second slot of GERENTE2.
        TTelaSenha senha(ZeZidivud.get());
        senha.show();
        QTest::mouseClick(senha.findChild<QPushButton*>(QStringLiteral("BtDigital")), Qt::LeftButton);
        leitor()->SimulaCaptura(QByteArray("dedo-g2"));
        EXPECT_EQ(senha.UsuarioAceito(), QStringLiteral("GERENTE2"));
        EXPECT_EQ(LoginContext().Usuario, QStringLiteral("GERENTE2"));
    }
    // The authority password of a sale takes users with their three fingers.
    mensagens.registros.clear();
    // The hook runs when the authority dialog opens and feeds it g3, the third slot, so
    // FPedeAlcada succeeds and reports the user.
    mensagens.aoAbrirDialogo = [&](QDialog*) { leitor()->SimulaCaptura(QByteArray("dedo-g3")); };
    QString usuario;
    EXPECT_TRUE(TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), &usuario));
    EXPECT_EQ(usuario, QStringLiteral("GERENTE2"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The reader is released so it does not reach later tests.
    ZKFingerPrint().reset();
}

// A re-enrolment that stops early keeps only the fingers read; with no
// reader set up nothing is captured and the stored fingers stay.
TEST_F(Administracao, DigitaisRecadastradasOuSemLeitor)
{
    // CAIXA3 starts with all three fingers stored, v1 to v3.
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, DIGITAL1, DIGITAL2, DIGITAL3) values ('CAIXA3', :P1, :P2, :P3)"),
            {QByteArray("v1"), QByteArray("v2"), QByteArray("v3")});
    ZKFingerPrint().reset();
    // With no reader and a null model, the screen has no reader to create.
    Executa(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = null"));
    TGravadorMensagens mensagens;
    TelaUsua t;
    t.f = new TCadUsua;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Preenche("Usuario", QStringLiteral("caixa3"));
    t.Enter();
    EXPECT_EQ(t.f->LbDigitais->text(), QStringLiteral("Digitais cadastradas: 3 de 3"));
    QTest::mouseClick(t.f->BtDigitais, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não foi encontrado leitor biomêtrico para ativar.\rVerifique "
                                                             "se o leitor esta instalado corretamente e reinicie o sistema.")});
    // The screen created no reader, so the global reader is still empty.
    EXPECT_EQ(ZKFingerPrint(), nullptr);

    // With the reader set up the screen creates it; no finger read keeps
    // the stored ones.
    Executa(QStringLiteral("update PARACAD set MODELOLEITORDIGITAL = '0'"));
    mensagens.registros.clear();
    // This time the click creates the simulated reader. Its capture list is empty, so nothing is
    // read and the count stays at 3.
    QTest::mouseClick(t.f->BtDigitais, Qt::LeftButton);
    auto* leitor = dynamic_cast<TLeitorDigitalSimulado*>(ZKFingerPrint().get());
    ASSERT_NE(leitor, nullptr);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhuma digital foi lida.")});
    EXPECT_EQ(t.f->LbDigitais->text(), QStringLiteral("Digitais cadastradas: 3 de 3"));
    // One finger read, and "No" to the next one.
    mensagens.registros.clear();
    // The false answers No to "Capturar a próxima?" after the single capture, so the enrolment
    // stops at 1 of 3.
    mensagens.respostas = {false};
    leitor->Capturas = {QByteArray("novo-1")};
    QTest::mouseClick(t.f->BtDigitais, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Digital 1 de 3 capturada.\rCapturar a próxima?")});
    EXPECT_EQ(t.f->LbDigitais->text(), QStringLiteral("Digitais cadastradas: 1 de 3"));
    t.Clica("BtOk");
    // Re-enrolment replaces the whole set: slot 1 holds the new finger, and slots 2 and 3 are
    // saved as null instead of keeping v2 and v3.
    EXPECT_EQ(Valor(QStringLiteral("select DIGITAL1 from CADUSUA where USUARIO = 'CAIXA3'")).toByteArray(), QByteArray("novo-1"));
    EXPECT_TRUE(Valor(QStringLiteral("select DIGITAL2 from CADUSUA where USUARIO = 'CAIXA3'")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DIGITAL3 from CADUSUA where USUARIO = 'CAIXA3'")).isNull());
    t.f->close();
    ZKFingerPrint().reset();
}
