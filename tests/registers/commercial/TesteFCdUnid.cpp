// The sales-unit register driven as a user drives it: the factor check, the
// multiply/divide flag and deletion by the unit even without a description.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/commercial/FCdUnid.h"

namespace {

using TelaFCdUnid = TTelaTeste<TFCdUnid>;

class CadastroUnidades : public CadastroTeste
{
protected:
    QString Unidades()
    {
        return Valor(QStringLiteral("select list(U, ';') from (select UNIDADE || ':' || coalesce(DESCRICAO, '<nulo>') "
                                    "|| ':' || cast(cast(FATORCONVERSAO as numeric(15,4)) as varchar(20)) || ':' || MULTDIVIDE as U from "
                                    "UNIDADES order by UNIDADE)"))
            .toString();
    }
};

TEST_F(CadastroUnidades, FatorMultiplicaEExclusao)
{
    NivelDeAcesso(QStringLiteral("3"));
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    TelaFCdUnid t;
    t.f = new TFCdUnid;
    t.f->show();
    t.Clica("BtInc");
    t.Preenche(QStringLiteral("cx"));
    t.Enter(); // no description
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fator de Conversão não pode ficar em branco !")});
    EXPECT_EQ(Unidades(), QString());
    t.Preenche("FatorConversao", QStringLiteral("0,5"));
    t.Escolhe("MultDivide1");
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().size(), 1);
    EXPECT_EQ(Unidades(), QStringLiteral("CX::0.5000:M"));
    t.Clica("BtCancelar");

    // A unit stored without a description is really deleted, with its
    // integration row.
    Executa(QStringLiteral("delete from MVINTEG"));
    Executa(QStringLiteral("update UNIDADES set DESCRICAO = null"));
    mensagens.respostas = {true};
    t.Clica("BtExc");
    t.Preenche(QStringLiteral("cx"));
    EXPECT_EQ(mensagens.Textos().value(1), QStringLiteral("Confirma Exclusão desta unidade de saída ?"));
    EXPECT_EQ(Unidades(), QString());
    EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || CHAVE) from MVINTEG")).toString(), QStringLiteral("ECX"));
    t.f->close();
}

} // namespace

namespace {

// Another station stores the same unit first: the refusal comes in an
// information box titled "Operação Cancelada!" and the screen keeps its state.
TEST_F(CadastroUnidades, FalhaNaGravacaoCancelaAOperacao)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaFCdUnid t;
    t.f = new TFCdUnid;
    t.f->show();
    t.Clica("BtInc");
    t.Preenche(QStringLiteral("cx"));
    Executa(QStringLiteral("insert into UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) values ('CX', "
                           "'OUTRA', 1, 'M')"));
    t.Preenche("FatorConversao", QStringLiteral("2"));
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros.at(0).texto.startsWith(
        QStringLiteral("Impossível continuar com a inclusão do registro pelo seguinte motivo: \r")));
    EXPECT_EQ(mensagens.registros.at(0).titulo, QStringLiteral("Operação Cancelada!"));
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(t.Campo("FatorConversao")->text().trimmed().isEmpty(), false);
    EXPECT_EQ(Unidades(), QStringLiteral("CX:OUTRA:1.0000:M"));
    t.f->close();
}

} // namespace
