// The grade register driven as a user drives it: the code rules, the
// standard grade, the group and subgroup checks Ok runs again and the use
// checks before a deletion.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/commercial/CdGrade.h"

#include <QApplication>
#include <QStatusBar>

#include <functional>

namespace {

using TelaCdGrade = TTelaTeste<TCdGrade>;

class CadastroGrade : public CadastroTeste
{
protected:
    // Runs before each test of this fixture. The GRADE and MVINTEG tables are cleared inside the
    // case loop, but the group and subgroup rows inserted here stay for every case.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // The integration flag is turned on because the cases expect rows such as "I0001" for an
        // inclusion and "E0005" for a deletion in MVINTEG.
        LoginContext().UsarInteg = true;
        // Group 005 has no subgroups and group 006 has subgroup 001. So "5" with "1" is a subgroup
        // of another group, "6" with "1" is valid, and group "7" does not exist.
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('005', 'BEBIDAS')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('006', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO, DESCRICAO) values ('006', '001', 'OLEOS')"));
    }
    QString Grades()
    {
        // Each grade reads as "CODGRADE:DESCRICAO:CODGRUPO:CODSUBGRUPO", with missing groups left
        // empty and grades joined by ';' in code order. For example, "0001:P::" is a grade with no
        // group, and an empty table is expected as "".
        return Valor(QStringLiteral("select list(G, ';') from (select CODGRADE || ':' || DESCRICAO || ':' || "
                                    "coalesce(CODGRUPO, '') || ':' || coalesce(CODSUBGRUPO, '') as G from GRADE "
                                    "order by CODGRADE)"))
            .toString();
    }
    QString Integracao()
    {
        // Each MVINTEG row reads as the action letter followed by the key, such as "I0001". The
        // cases never leave more than one row, so the unordered list is stable.
        return Valor(QStringLiteral("select list(ACAO || CHAVE, ';') from MVINTEG")).toString();
    }
};

TEST_F(CadastroGrade, CasosDoCadastro)
{
    // Each case runs its prepara statements on emptied GRADE and MVINTEG tables, then drives a
    // fresh screen with passos. It then compares the messages shown in order, the GRADE rows, and
    // the integration rows.
    struct Caso {
        const char* nome;
        QStringList prepara; // statements run before the screen opens
        // These are the answers the recorder gives to the questions the screen asks, in order.
        // {true} confirms a deletion.
        QList<bool> respostas;
        std::function<void(TelaCdGrade&)> passos;
        QStringList mensagens;
        const char* grades;
        const char* integracao;
    };
    // The same refusal is expected both when code 0000 is consulted and when the proposed code
    // reaches 0000.
    const QString padrao = QStringLiteral("Não é permitido cadastrar a (0000)GRADE PADRÃO do sistema.");
    const Caso casos[] = {
        {"codigo 1 vira 0001", {}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtInc");
             // On an empty table the inclusion proposes 0001.
             EXPECT_EQ(t.Campo("CodGrade")->text(), QStringLiteral("0001"));
             // A bare "1" is zero-padded to "0001" when Enter leaves the field.
             t.Substitui(QStringLiteral("1"));
             t.Enter();
             EXPECT_EQ(t.Campo("CodGrade")->text(), QStringLiteral("0001"));
             // The description typed as "p" is stored as "P", as the expected grade shows.
             t.Digita(QStringLiteral("p"));
             t.Clica("BtOk");
             // After Ok the screen proposes 0002 for the next inclusion. The saved row and its
             // "I0001" integration row are checked after the loop.
             EXPECT_EQ(t.Campo("CodGrade")->text(), QStringLiteral("0002"));
         },
         {}, "0001:P::", "I0001"},
        {"grade padrao", {QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0000', 'G')")}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtCons");
             // "0" is padded to 0000 and refused, so the stored grade and MVINTEG stay as
             // prepared.
             t.Preenche(QStringLiteral("0"));
         },
         {padrao}, "0000:G::", ""},
        {"depois de 9999 a proposta 0000 e recusada", {QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('9999', 'G')")}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtInc");
             // With 9999 stored, the proposed next code is 0000 rather than 10000. Enter then
             // refuses it with the standard grade message.
             EXPECT_EQ(t.Campo("CodGrade")->text(), QStringLiteral("0000"));
             t.Enter();
         },
         {padrao}, "9999:G::", ""},
        {"grupo deixado com Tab e conferido pelo Ok", {}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtInc");
             t.Enter();
             t.Digita(QStringLiteral("X"));
             // The case name has the group field left with Tab. The refusal shown comes from the
             // check Ok runs again, and nothing is written.
             t.Preenche("CodGrupo", QStringLiteral("7"));
             t.Clica("BtOk");
         },
         {QStringLiteral("Não existem Grupos cadastrados com esse código")}, "", ""},
        {"subgrupo de outro grupo", {}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtInc");
             t.Enter();
             t.Digita(QStringLiteral("X"));
             // Group 005 exists, but subgroup 001 is registered only under group 006, so Ok
             // refuses the pair.
             t.Preenche("CodGrupo", QStringLiteral("5"));
             t.Preenche("CodSubGrupo", QStringLiteral("1"));
             t.Clica("BtOk");
         },
         {QStringLiteral("Sub-grupo Não Cadastrado !")}, "", ""},
        {"grupo e subgrupo validos", {}, {},
         [](TelaCdGrade& t) {
             t.Clica("BtInc");
             t.Enter();
             t.Digita(QStringLiteral("X"));
             t.Preenche("CodGrupo", QStringLiteral("6"));
             // Both codes are padded to three digits ("006", "001") in the saved row.
             t.Preenche("CodSubGrupo", QStringLiteral("1"));
             t.Clica("BtOk");
         },
         {}, "0001:X:006:001", "I0001"},
        {"grade com movimento nao e excluida",
         {QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0003', 'G')"),
             QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                      "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', '1', "
                                      "'000001', '0003', '2026-12-01', '01', 1)")},
         {true},
         [](TelaCdGrade& t) {
             // The confirmation comes before the use check, so the expected messages are the
             // question first and then the refusal.
             t.Clica("BtExc");
             // An MVGERAL row pointing at grade 0003 blocks the deletion even after the user
             // confirms. The grade stays and no "E" row is written.
             t.Preenche(QStringLiteral("3"));
         },
         {QStringLiteral("Confirma exclusão?"),
          QStringLiteral("Atenção!\rExiste movimentação para esta grade.\rA mesma não poderá ser excluida.")},
         "0003:G::", ""},
        {"grade de produto nao e excluida",
         {QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0004', 'G')"),
          QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', '0004')")},
         {true},
         [](TelaCdGrade& t) {
             t.Clica("BtExc");
             // A PRODGRADE row linking a product to grade 0004 blocks the deletion with its own
             // message.
             t.Preenche(QStringLiteral("4"));
         },
         {QStringLiteral("Confirma exclusão?"),
          QStringLiteral("Atenção!\rExiste produtos relacionados com esta grade.\rA mesma não poderá ser excluida.")},
         "0004:G::", ""},
        {"grade livre e excluida", {QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0005', 'G')")}, {true},
         [](TelaCdGrade& t) {
             t.Clica("BtExc");
             // With no movement and no product link, the confirmed deletion removes the row and
             // records "E0005".
             t.Preenche(QStringLiteral("5"));
         },
         {QStringLiteral("Confirma exclusão?")}, "", "E0005"},
    };
    for (const Caso& c : casos) {
        // Clearing both tables per case keeps one case's writes from showing up in the next case's
        // expected strings.
        Executa(QStringLiteral("delete from GRADE"));
        Executa(QStringLiteral("delete from MVINTEG"));
        for (const QString& sql : c.prepara)
            Executa(sql);
        // The recorder lives for one iteration, so each case sees only its own messages and
        // answers.
        TGravadorMensagens mensagens;
        mensagens.respostas = c.respostas;
        TelaCdGrade t;
        // The screen is created per case and deleted at the end of the iteration.
        t.f = new TCdGrade;
        t.f->show();
        c.passos(t);
        QStringList textos = mensagens.Textos();
        // QStringList equality checks both the texts and their order.
        EXPECT_EQ(textos, c.mensagens) << c.nome;
        EXPECT_EQ(Grades(), QString::fromLatin1(c.grades)) << c.nome;
        EXPECT_EQ(Integracao(), QString::fromLatin1(c.integracao)) << c.nome;
        t.f->close();
        delete t.f;
    }
}

} // namespace

namespace {

// While the group or the subgroup has the focus the status bar says how to
// include one; leaving clears it.
TEST_F(CadastroGrade, DicaDoGrupoESubgrupoNaBarra)
{
    TGravadorMensagens mensagens;
    TelaCdGrade t;
    t.f = new TCdGrade;
    t.f->show();
    // F2 is pressed before any field is focused. The hints below are read in the state the key
    // leaves the screen in.
    t.Tecla(Qt::Key_F2);
    // Qt delivers focus-in and focus-out events only to an active window. Without this, setFocus
    // would not trigger the hint updates.
    QApplication::setActiveWindow(t.f);
    t.f->CodGrupo->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(),
              QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Grupo."));
    t.f->CodSubGrupo->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(),
              QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Sub-grupo."));
    t.f->Descricao->setFocus();
    // Moving to the description field leaves the status bar empty.
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), QString());
    t.f->close();
}

} // namespace
