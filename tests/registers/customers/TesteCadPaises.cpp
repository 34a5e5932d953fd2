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
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
    }
    QString Paises() { return Valor(QStringLiteral("select list(CODPAIS || ':' || NOMEPAIS, ';') from "
                                                   "(select * from PAISES order by CODPAIS)")).toString(); }
};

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
    t.Substitui(QStringLiteral("0058"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código já cadastrado!")});
    EXPECT_EQ(t.Campo("CodPais")->text(), QString());
    t.f->close();
    EXPECT_EQ(Paises(), QStringLiteral("0058:PARAGUAI"));
}

TEST_F(CadastroPaises, ExclusaoEAlteracao)
{
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0058', 'PARAGUAI')"));
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0063', 'ARGENTINA')"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaPaises t;
    t.f = new TFCadPaises;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("63"));
    t.Enter();
    t.Substitui(QStringLiteral("REPUBLICA ARGENTINA"));
    t.Clica("BtOk");
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma exclusão deste país?")});
    t.f->close();
    EXPECT_EQ(Paises(), QStringLiteral("0063:REPUBLICA ARGENTINA"));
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
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("58"));
    t.Enter();
    EXPECT_TRUE(t.Bt("BtAlt")->isEnabled());
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    t.f->close();
}
