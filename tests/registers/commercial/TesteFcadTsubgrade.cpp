// The composite-grade register driven as a user drives it: the next code, a
// blank description refused, and the use by composite products.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/Dicionario.h"
#include "registers/commercial/FcadTsubgrade.h"

namespace {

using TelaFcadTsubgrade = TTelaTeste<TfcadTsubgrade>;

class CadastroSubgrade : public CadastroTeste
{
protected:
    QString Partes()
    {
        // Joins every row as code:description:division type, separated by semicolons and sorted by
        // code. For example, rows 02 P 2 and 05 LIVRE 1 give "02:P:2;05:LIVRE:1". An empty table
        // is expected to read as an empty string.
        return Valor(QStringLiteral("select list(S, ';') from (select CODSUBGRADE || ':' || DESCSUBGRADE || ':' || "
                                    "TIPODIVISAO as S from SUBGRADE order by CODSUBGRADE)"))
            .toString();
    }
};

// On an empty table Inclusão proposes code 01. A description of spaces only is refused and nothing
// is stored. "  azul " is stored trimmed and upper-cased as AZUL, and after the save the next
// proposed code is 02.
TEST_F(CadastroSubgrade, InclusaoCodigoSeguinteEDescricaoEmBranco)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaFcadTsubgrade t;
    t.f = new TfcadTsubgrade;
    t.f->show();
    t.Clica("BtInc");
    // With no rows stored, the proposed code starts at 01.
    EXPECT_EQ(t.Campo("codsub")->text(), QStringLiteral("01"));
    t.Enter();
    // Three spaces typed after Enter stand for a blank description.
    t.Digita(QStringLiteral("   "));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Descrição não pode ficar em branco!")});
    // The refusal is recorded under the title Registro não encontrado alongside the
    // blank-description text.
    EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Registro não encontrado"));
    // The refused save left the table empty.
    EXPECT_EQ(Partes(), QString());
    t.Preenche("Descsub", QStringLiteral("  azul "));
    // Choosing RgDivisao1 stores division type 2, as the saved row shows.
    t.Escolhe("RgDivisao1");
    t.Clica("BtOk");
    EXPECT_EQ(Partes(), QStringLiteral("01:AZUL:2"));
    EXPECT_EQ(t.Campo("codsub")->text(), QStringLiteral("02"));
    t.f->close();
    delete t.f;

    // With 99 already taken, the next proposal is expected to be 00, staying within two digits.
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('99', 'X', 1)"));
    t.f = new TfcadTsubgrade;
    t.f->show();
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("codsub")->text(), QStringLiteral("00"));
    t.f->close();
}

TEST_F(CadastroSubgrade, ParteUsadaPorProdutoComposto)
{
    // The test only runs where the data dictionary shows a GRADE column in PRODUTO.
    if (!FCampoExiste(ZeZidivud.get(), QStringLiteral("PRODUTO"), QStringLiteral("GRADE")))
        GTEST_SKIP() << "PRODUTO sem a coluna GRADE nesta base";
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('07', 'AZUL', 1)"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('02', 'P', 2)"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('05', 'LIVRE', 1)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, GRADE) values ('000001', 3)"));
    // Grade code 0702 joins part 07 with part 02, so both are in use by product 000001, while part
    // 05 is not.
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0702')"));
    const QString alterada = QStringLiteral(
        "Atenção!\rExiste produtos relacionados com esta grade.\rA mesma não poderá ser alterada.");
    // Altering either referenced part is answered with the same warning, and its description is
    // left as stored.
    for (const char* cod : {"07", "02"}) {
        TGravadorMensagens mensagens;
        TelaFcadTsubgrade t;
        t.f = new TfcadTsubgrade;
        t.f->show();
        t.Clica("BtAlt");
        t.Preenche(QString::fromLatin1(cod));
        t.Preenche("Descsub", QStringLiteral("NOVA"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{alterada}) << cod;
        t.f->close();
        delete t.f;
    }
    // All three rows keep their original descriptions, listed in code order.
    EXPECT_EQ(Partes(), QStringLiteral("02:P:2;05:LIVRE:1;07:AZUL:1"));
    // A part no composite product uses is deleted freely.
    TGravadorMensagens mensagens;
    // The single queued answer confirms the delete question.
    mensagens.respostas = {true};
    TelaFcadTsubgrade t;
    t.f = new TfcadTsubgrade;
    t.f->show();
    t.Clica("BtExc");
    // Typing 5 finds part 05, so the typed code is padded to two digits before the lookup.
    t.Preenche(QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja excluir esta Grade? ")});
    // Part 05 is gone while the referenced parts remain.
    EXPECT_EQ(Partes(), QStringLiteral("02:P:2;07:AZUL:1"));
    t.f->close();
}

} // namespace

namespace {

// After a consultation Anterior and Próximo walk the parts in description
// order, going round at the ends.
TEST_F(CadastroSubgrade, PassoPelaOrdemDaDescricao)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Codes and descriptions are bound as parameters. Sorted by description the order is AZUL 01,
    // BRANCO 03, CINZA 02, VERDE 04.
    for (const auto& [cod, desc] : {std::pair{"01", "AZUL"}, std::pair{"02", "CINZA"}, std::pair{"03", "BRANCO"},
                                   std::pair{"04", "VERDE"}})
        Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, 1)"),
                {QString::fromLatin1(cod), QString::fromLatin1(desc)});
    TGravadorMensagens mensagens;
    TelaFcadTsubgrade t;
    t.f = new TfcadTsubgrade;
    t.f->show();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("1"));
    ASSERT_EQ(t.Campo("Descsub")->text(), QStringLiteral("AZUL"));
    QStringList vistos;
    // Starting at AZUL, four steps forward give 03, 02 and 04, then wrap back to 01.
    for (int i = 0; i < 4; ++i) {
        t.Clica("BtProximo");
        vistos << t.Campo("codsub")->text();
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("03"), QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("01")}));
    // From 01, the first description, stepping back wraps to the last one, VERDE, code 04.
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("codsub")->text(), QStringLiteral("04"));
    // Wrapping at either end shows no message.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

} // namespace
