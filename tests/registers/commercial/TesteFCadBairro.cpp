// The neighbourhood register driven as a user drives it: generated codes,
// the city stored with five digits, the freight refusal and a deletion.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/commercial/FCadBairro.h"

#include <QCoreApplication>

namespace {

using TelaFCadBairro = TTelaTeste<TFrmCadBairro>;

// Every test here runs at access level 3 with one city stored under the five-digit code 00012,
// which the cases type as 12.
class CadastroBairros : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00012', 'CAMPINAS', 'SP')"));
    }
    QString Bairros()
    {
        // Joins every neighbourhood as code:city:name:freight, ordered by code and separated by
        // semicolons; the freight is cast to two decimals, so 7,5 typed reads back as 7.50, and an
        // empty table compares equal to an empty string.
        return Valor(QStringLiteral("select list(B, ';') from (select CODBAIRRO || ':' || CODCIDADE || ':' || NOMEBAIRRO "
                                    "|| ':' || cast(FRETE as numeric(15,2)) as B from BAIRROS order by CODBAIRRO)"))
            .toString();
    }
};

TEST_F(CadastroBairros, InclusaoCidadeComCincoDigitosEFrete)
{
    // Each case gives the city and freight typed, the messages expected at OK and the table
    // afterwards; an empty bairros means nothing was stored.
    const struct {
        const char* nome;
        const char* cidade;
        const char* frete;
        QStringList mensagens;
        const char* bairros;
    } casos[] = {
        {"cidade 12 vira 00012", "12", "7,5", {}, "00001:00012:CENTRO:7.50"},
        {"frete negativo passa", "12", "-2", {}, "00001:00012:CENTRO:-2.00"},
        {"frete zero", "12", "0", {QStringLiteral("O valor do frete não pode ser zero!")}, ""},
        {"cidade inexistente", "99", "5", {QStringLiteral("Código da cidade não cadastrada!")}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from an empty table, so the code proposed by F2 is 00001 each time.
        Executa(QStringLiteral("delete from BAIRROS"));
        TGravadorMensagens mensagens;
        TelaFCadBairro t;
        t.f = new TFrmCadBairro;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        // On inclusion the code is generated, the field is disabled and focus goes straight to the
        // city.
        EXPECT_EQ(t.Campo("CodBairro")->text(), QStringLiteral("00001"));
        EXPECT_FALSE(t.Campo("CodBairro")->isEnabled());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCidade"));
        t.Preenche("CodCidade", QString::fromLatin1(c.cidade));
        t.Preenche("NomeBairro", QStringLiteral("centro"));
        // The freight is typed with a comma as the decimal separator.
        t.Preenche("Frete", QString::fromLatin1(c.frete));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Bairros(), QString::fromLatin1(c.bairros));
        // After a store the screen proposes the next code, 00002, ready for another inclusion;
        // after a refusal this is not checked.
        if (c.mensagens.isEmpty())
            EXPECT_EQ(t.Campo("CodBairro")->text(), QStringLiteral("00002"));
        t.f->close();
        // Delivers the pending deferred deletions so the closed form is destroyed before the next
        // case opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroBairros, TabelaVaziaEExclusao)
{
    // One recorder serves both screens of this test, and the answers set further down go to the
    // second.
    TGravadorMensagens mensagens;
    {
        TelaFCadBairro t;
        t.f = new TFrmCadBairro;
        t.f->show();
        // Alteration on an empty table is refused at once, before any code is asked for.
        t.Tecla(Qt::Key_F3);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não Existe nenhum bairro cadastrado!")});
        EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Registrõ Não Encontrado"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Executa(QStringLiteral("insert into BAIRROS (CODBAIRRO, CODCIDADE, NOMEBAIRRO, FRETE) values ('00041', '00012', "
                           "'CENTRO', 5)"));
    // With integration on, the deletion is also logged in MVINTEG with action E, as checked below.
    LoginContext().UsarInteg = true;
    // The first deletion confirmation is answered No, so the row stays; the second is answered Yes
    // and removes it.
    mensagens.respostas = {false, true};
    TelaFCadBairro t;
    t.f = new TFrmCadBairro;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    // Typing 41 finds the row stored as 00041.
    t.Digita(QStringLiteral("41"));
    t.Enter();
    EXPECT_EQ(Bairros(), QStringLiteral("00041:00012:CENTRO:5.00")); // No keeps it
    t.Digita(QStringLiteral("41"));
    t.Enter();
    EXPECT_EQ(Bairros(), QString());
    EXPECT_EQ(Valor(QStringLiteral("select list(ACAO) from MVINTEG where TABELA = 'BAIRROS'")).toString(),
              QStringLiteral("E"));
    t.Tecla(Qt::Key_Escape);
    // Once the table is empty again, inclusion proposes 00001.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodBairro")->text(), QStringLiteral("00001"));
    t.f->close();
}

} // namespace

namespace {

// The refusals of the code each come in a box captioned by their kind.
TEST_F(CadastroBairros, RecusasDoCodigoComSeusTitulos)
{
    Executa(QStringLiteral("insert into BAIRROS (CODBAIRRO, CODCIDADE, NOMEBAIRRO, FRETE) values ('00001', '00012', "
                           "'CENTRO', 5)"));
    TGravadorMensagens mensagens;
    TelaFCadBairro t;
    t.f = new TFrmCadBairro;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    // A blank code is refused as insufficient data, then code 7 is refused as not stored, although
    // 00001 exists.
    t.Preenche(QStringLiteral(""));
    t.Preenche(QStringLiteral("7"));
    // Asserted first so that at(1) below is never read from a shorter list.
    ASSERT_EQ(mensagens.registros.size(), 2);
    EXPECT_EQ(mensagens.registros.at(0).texto, QStringLiteral("O Código do bairro não pode ficar em branco!"));
    EXPECT_EQ(mensagens.registros.at(0).titulo, QStringLiteral("Dados Insuficientes"));
    EXPECT_EQ(mensagens.registros.at(1).texto, QStringLiteral("Código não cadastrado!"));
    EXPECT_EQ(mensagens.registros.at(1).titulo, QStringLiteral("Registro Não Encontrado"));
    t.f->close();
}

} // namespace
