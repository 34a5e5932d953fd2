// The freight table driven as a user drives it: the first code "000", the
// code rules and the freight value stored.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/commercial/FCdTbFret.h"

namespace {

using TelaFCdTbFret = TTelaTeste<TFCdTbFret>;

class CadastroFretes : public CadastroTeste
{
protected:
    QString Fretes()
    {
        return Valor(QStringLiteral("select list(F, ';') from (select CODLOCAL || ':' || DESCRICAO || ':' || "
                                    "cast(FRETE as varchar(20)) as F from TBFRETE order by CODLOCAL)"))
            .toString();
    }
};

TEST_F(CadastroFretes, InclusoesECodigoInvalido)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaFCdTbFret t;
    t.f = new TFCdTbFret;
    t.f->show();
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("CodLocal")->text(), QStringLiteral("000"));
    t.Enter();
    t.Digita(QStringLiteral("centro"));
    t.Enter();
    t.Digita(QStringLiteral("12,5"));
    t.Clica("BtOk");
    EXPECT_EQ(t.Campo("CodLocal")->text(), QStringLiteral("001"));
    // A code typed over the proposal, and one that is not a number.
    t.Substitui(QStringLiteral("7A"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código inválido !")});
    t.Preenche("CodLocal", QStringLiteral("7"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodLocal")->text(), QStringLiteral("007"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().value(1), QStringLiteral("Descrição não pode ficar em branco !"));
    t.Preenche("Descricao", QStringLiteral("bairro"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().size(), 2);
    EXPECT_EQ(Fretes(), QStringLiteral("000:CENTRO:12.50;007:BAIRRO:0.00"));
    t.f->close();
}

} // namespace
