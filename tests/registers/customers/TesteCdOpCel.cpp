// The mobile-operator register driven as a user drives it: the proposed
// code, invalid codes, browsing and the access levels.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/customers/CdOpCel.h"

#include <QLineEdit>
#include <QPushButton>

using TelaOpCel = TTelaTeste<TFCdOpCel>;

class CadastroOperadoras : public CadastroTeste
{
protected:
    // Level "3" before each test; BotoesPorNivel sets its own level for each case.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
    }
    // Builds one string for the whole table: five fields per row joined by ':', rows joined by
    // ';', in code order. coalesce turns a missing prefix into an empty field so the row is not
    // lost, as in "007:TIM:tim::".
    QString Operadoras()
    {
        return Valor(QStringLiteral("select list(CODOPCEL || ':' || NOME || ':' || EXTENSAOENDERECO || ':' || "
                                    "coalesce(PREFIXO, '') || ':' || coalesce(PREFIXOFIM, ''), ';') from "
                                    "(select * from OPERADORASCEL order by CODOPCEL)"))
            .toString();
    }
};

TEST_F(CadastroOperadoras, CodigoPropostoEInclusao)
{
    TGravadorMensagens mensagens;
    TelaOpCel t;
    t.f = new TFCdOpCel;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // F2 fills the code before anything is typed: "001" on an empty table.
    EXPECT_EQ(t.Campo("CodOpCel")->text(), QStringLiteral("001"));
    // Enter accepts the proposed code. The fields then come in the order name, address extension,
    // first prefix, last prefix.
    t.Enter();
    t.Digita(QStringLiteral("vivo"));
    t.Enter();
    t.Digita(QStringLiteral("vivo.com.br"));
    t.Enter();
    t.Digita(QStringLiteral("91"));
    t.Enter();
    t.Digita(QStringLiteral("99"));
    t.Clica("BtOk");
    // The name is stored in capitals and the address extension as typed.
    EXPECT_EQ(Operadoras(), QStringLiteral("001:VIVO:vivo.com.br:91:99"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();

    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) values ('009', 'OI', 'oi')"));
    TelaOpCel t2;
    t2.f = new TFCdOpCel;
    t2.f->show();
    t2.Tecla(Qt::Key_F2);
    // With 001 and 009 stored, the proposal is "010": one past the highest code, not the free 002.
    EXPECT_EQ(t2.Campo("CodOpCel")->text(), QStringLiteral("010"));
    t2.f->close();
}

TEST_F(CadastroOperadoras, CodigosRecusados)
{
    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) values ('007', 'TIM', 'tim')"));
    struct Caso {
        int tecla;
        const char* codigo;
        const char* mensagem;
    };
    // Each case opens a fresh screen and recorder, so one case's messages never count in the next.
    // "7" is refused as a repeat because it reaches 007, the row inserted above; "8" reaches 008,
    // which F3 cannot find.
    const Caso casos[] = {
        {Qt::Key_F2, "0A1", "Código inválido !"},
        {Qt::Key_F2, "7", "Código já Cadastrado !"},
        {Qt::Key_F3, "8", "Código não cadastrado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TGravadorMensagens mensagens;
        TelaOpCel t;
        t.f = new TFCdOpCel;
        t.f->show();
        t.Tecla(c.tecla);
        t.Substitui(QString::fromUtf8(c.codigo));
        t.Enter();
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Each refused code is wiped from the field.
        EXPECT_EQ(t.Campo("CodOpCel")->text(), QString());
        t.f->close();
    }
    // None of the three refusals wrote anything.
    EXPECT_EQ(Operadoras(), QStringLiteral("007:TIM:tim::"));
}

TEST_F(CadastroOperadoras, ProximoNaUltimaVoltaAPrimeira)
{
    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) values ('001', 'VIVO', 'v')"));
    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) values ('002', 'TIM', 't')"));
    TGravadorMensagens mensagens;
    TelaOpCel t;
    t.f = new TFCdOpCel;
    t.f->show();
    // F5 consults 002, the last code. BtProximo from there wraps to 001 and loads its name too.
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("TIM"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodOpCel")->text(), QStringLiteral("001"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("VIVO"));
    t.f->close();
}

TEST_F(CadastroOperadoras, BotoesPorNivel)
{
    // Level "1" only consults and searches. Level "2" adds inclusion, alteration and the list but
    // never deletion, and only "3" enables all six buttons.
    struct Caso {
        const char* nivel;
        bool inc, alt, exc, cons, pesq, lista;
    };
    // No ACESSOS row reads as level "0": no operation at all.
    const Caso casos[] = {
        {"0", false, false, false, false, false, false},
        {"1", false, false, false, true, true, false},
        {"2", true, true, false, true, true, true},
        {"3", true, true, true, true, true, true},
    };
    // Each case sets the level before its screen is built, and the buttons are read right after
    // show.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TelaOpCel t;
        t.f = new TFCdOpCel;
        t.f->show();
        EXPECT_EQ(t.Bt("BtInc")->isEnabled(), c.inc);
        EXPECT_EQ(t.Bt("BtAlt")->isEnabled(), c.alt);
        EXPECT_EQ(t.Bt("BtExc")->isEnabled(), c.exc);
        EXPECT_EQ(t.Bt("BtCons")->isEnabled(), c.cons);
        EXPECT_EQ(t.Bt("BtPesq")->isEnabled(), c.pesq);
        EXPECT_EQ(t.Bt("BtLista")->isEnabled(), c.lista);
        t.f->close();
    }
}
