// The country register driven as a user drives it: codes zero-filled to four
// digits, duplicates refused, deletion and the access levels.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/customers/CadPaises.h"

#include <QLineEdit>
#include <QPushButton>

using TelaPaises = TTelaTeste<TFCadPaises>;

class CadastroPaises : public CadastroTeste
{
protected:
    // Every test starts at level "3"; NivelDoisNuncaExclui lowers it to "2" afterwards, and the
    // later call is the one that counts.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
    }
    // Reads the whole table as one string: "CODE:NAME" pairs joined by ';' in code order. A single
    // comparison therefore checks the rows, their values and their count; with 0058 PARAGUAI and
    // 0063 ARGENTINA it reads "0058:PARAGUAI;0063:ARGENTINA".
    QString Paises() { return Valor(QStringLiteral("select list(CODPAIS || ':' || NOMEPAIS, ';') from "
                                                   "(select * from PAISES order by CODPAIS)")).toString(); }
};

// F2 starts an inclusion. "58" becomes "0058" once Enter leaves the code, and "paraguai" is stored
// as "PARAGUAI"; an empty recorder means the inclusion showed no message.
TEST_F(CadastroPaises, InclusaoPreencheComZerosERecusaRepetido)
{
    TGravadorMensagens mensagens;
    TelaPaises t;
    t.f = new TFCadPaises;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    t.Digita(QStringLiteral("paraguai"));
    t.Clica("BtOk");
    EXPECT_EQ(Paises(), QStringLiteral("0058:PARAGUAI"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Letters cannot be typed in the code.
    t.Digita(QStringLiteral("1A05"));
    EXPECT_EQ(t.Campo("CodPais")->text(), QStringLiteral("105"));
    // This is the code just stored, so Enter must refuse it, and the refused code is wiped from
    // the field.
    t.Substitui(QStringLiteral("0058"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código já cadastrado!")});
    EXPECT_EQ(t.Campo("CodPais")->text(), QString());
    t.f->close();
    // Closing in the middle of the second inclusion writes nothing, so the table still holds one
    // row.
    EXPECT_EQ(Paises(), QStringLiteral("0058:PARAGUAI"));
}

TEST_F(CadastroPaises, ExclusaoEAlteracao)
{
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0058', 'PARAGUAI')"));
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0063', 'ARGENTINA')"));
    TGravadorMensagens mensagens;
    // Answers yes to the one question this test meets, the deletion's confirmation.
    mensagens.respostas = {true};
    TelaPaises t;
    t.f = new TFCadPaises;
    t.f->show();
    // F3 alters 0063, and Escape then leaves that operation before F4 starts the deletion of 0058.
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("63"));
    t.Enter();
    t.Substitui(QStringLiteral("REPUBLICA ARGENTINA"));
    t.Clica("BtOk");
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    // Only the confirmation is recorded, because the alteration saved without any message.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma exclusão deste país?")});
    t.f->close();
    EXPECT_EQ(Paises(), QStringLiteral("0063:REPUBLICA ARGENTINA"));
}

// A write the database refuses (here the code another terminal included
// after it was checked) is told in a warning that names the operation; the
// screen keeps the inclusion and the other terminal's row stays.
TEST_F(CadastroPaises, FalhaNaGravacaoAvisaAOperacao)
{
    TGravadorMensagens mensagens;
    TelaPaises t;
    t.f = new TFCadPaises;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    // Inserted after Enter has checked "0058" and found it free, so the check passes and only the
    // write at BtOk fails on the repeated key.
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0058', 'PARAGUAI')"));
    t.Digita(QStringLiteral("uruguai"));
    t.Clica("BtOk");
    // Exactly one message, of warning type. Its text is the fixed prefix, a "\r" and then the
    // database's own error, which is why only the start is compared.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Aviso);
    EXPECT_TRUE(mensagens.registros.at(0).texto.startsWith(QStringLiteral("Ocorreu um erro durante a inclusão dos dados:\r")))
        << mensagens.registros.at(0).texto.toStdString();
    // The screen stays in inclusion, so the user can change the code and try again.
    EXPECT_TRUE(t.f->Opcao == TOpcao::Inclusao);
    t.f->close();
    EXPECT_EQ(Paises(), QStringLiteral("0058:PARAGUAI"));
}

TEST_F(CadastroPaises, NivelDoisNuncaExclui)
{
    NivelDeAcesso(QStringLiteral("2"));
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0058', 'PARAGUAI')"));
    TGravadorMensagens mensagens;
    TelaPaises t;
    t.f = new TFCadPaises;
    t.f->show();
    EXPECT_TRUE(t.Bt("BtInc")->isEnabled());
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    // F5 consults 0058. Alteration turns on, but deletion stays off even with a record on screen.
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    EXPECT_TRUE(t.Bt("BtAlt")->isEnabled());
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    t.f->close();
}
