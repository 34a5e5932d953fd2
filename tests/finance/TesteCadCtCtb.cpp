// The chart of accounts driven as a user drives it, on the mask "9.9.99.999":
// parents, the mask rules, the derived columns and the deletion guards.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CadCtCtb.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QAction>
#include <QLineEdit>

#include <tuple>

using TelaConta = TTelaTeste<TCadCtCtb>;

class CadastroContasContabeis : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().MascaraCtb = QStringLiteral("9.9.99.999");
        // Only PlanoPorFilial turns this on, to scope accounts by company.
        LoginContext().ContasPorFilial = false;
    }
    // Seeds a row without going through the screen: company '00', GRAU always 1 whatever the
    // code's level, synthetic ("S") and nature "I" unless given.
    void Conta(int redu, const char* anal, const char* analSint = "S", const char* natLanc = "I")
    {
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, "
                               "NATLANCAMENTOS, GRAU) values (:P1, '00', :P2, 'CONTA', :P3, :P4, 1)"),
                {redu, QString::fromLatin1(anal), QString::fromLatin1(analSint), QString::fromLatin1(natLanc)});
    }
    // A new account: the proposed reduced code, then the analytic code typed.
    void Inclui(TelaConta& t, const QString& analitica)
    {
        t.Tecla(Qt::Key_F2);
        // Enter accepts the proposed reduced code first, so the typed text lands in the analytic
        // code field.
        t.Enter();
        t.Preenche(analitica);
    }
};

// With only "1" on file, each input is refused with exactly one message and the cursor stays in
// ContaAnal: "1101" needs the missing parent 1.1; "1 01" leaves level two blank before a filled
// level three; "1" repeats an existing code.
TEST_F(CadastroContasContabeis, CodigoAnaliticoNaMascaraENivelSuperior)
{
    Conta(1, "1.#.##.###");
    struct {
        const char* nome;
        QString digitado;
        QString mensagem;
    } casos[] = {
        {"nivel superior ausente", QStringLiteral("1101"),
         QStringLiteral("Conta de Nível Superior Não Cadastrada !")},
        {"nivel vazio antes de um preenchido", QStringLiteral("1 01"),
         QStringLiteral("A Conta Analítica não foi digitada de acordo com a Máscara Contábil !")},
        {"ja cadastrada", QStringLiteral("1"), QStringLiteral("Conta Analítica já cadastrada !")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh recorder and screen per case, so each case's messages are checked alone.
        TGravadorMensagens mensagens;
        TelaConta t;
        t.f = new TCadCtCtb;
        t.f->show();
        Inclui(t, caso.digitado);
        EXPECT_EQ(mensagens.Textos(), QStringList{caso.mensagem});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("ContaAnal"));
        t.f->close();
    }
    // Still one row: none of the three attempts was written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTACT")).toInt(), 1);
}

// Parents 1, 1.1 and 1.1.01 exist, so "1101001" is a valid fourth-level code.
TEST_F(CadastroContasContabeis, ContaAnaliticaGravadaComGrauENatureza)
{
    Conta(1, "1.#.##.###");
    Conta(2, "1.1.##.###", "S", "D");
    Conta(3, "1.1.01.###", "S", "D");
    TGravadorMensagens mensagens;
    TelaConta t;
    t.f = new TCadCtCtb;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // Proposal is 4, one past the three seeded reduced codes.
    EXPECT_EQ(t.Campo("ContaRedu")->text(), QStringLiteral("4"));
    t.Enter();
    t.Preenche(QStringLiteral("1101001"));
    EXPECT_EQ(t.Campo("Grau")->text(), QStringLiteral("4"));
    t.Preenche(QStringLiteral("caixa geral"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CONTAANAL || ':' || ANALSINT || ':' || GRAU || ':' || NATLANCAMENTOS || ':' "
                                   "|| CODEMPRESA || ':' || DESCRICAO from CONTACT where CONTAREDU = 4"))
                  .toString(),
              QStringLiteral("1.1.01.001:A:4:D:00:CAIXA GERAL"));
    // After Ok the screen proposes the next reduced code, 5, for another inclusion.
    EXPECT_EQ(t.Campo("ContaRedu")->text(), QStringLiteral("5"));
    t.f->close();
}

// A save the database refuses (here another terminal holds the row) says
// which operation is cancelled; nothing is written and what was typed stays.
TEST_F(CadastroContasContabeis, FalhaDoBancoNaGravacaoCancelaComAviso)
{
    Conta(1, "1.#.##.###");
    // Each case pairs the key that opens the operation with what the other terminal does: for
    // inclusion, an insert into CONTACT; for alteration, an update of row 1, the row being
    // changed.
    const struct {
        const char* nome;
        int tecla;
        const char* outroTerminal;
        const char* mensagem;
    } casos[] = {
        {"inclusao", Qt::Key_F2,
         "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (2, '00', '9.#.##.###', 'OUTRA')",
         "Esta inclusão será cancelada !\rMotivo: Houve um Erro no Banco de Dados !"},
        {"alteracao", Qt::Key_F3, "update CONTACT set DESCRICAO = 'OUTRA' where CONTAREDU = 1",
         "Esta alteração será cancelada !\rMotivo: Houve um Erro no Banco de Dados !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        TelaConta t;
        t.f = new TCadCtCtb;
        t.f->show();
        t.Tecla(c.tecla);
        // Inclusion: accept the proposed reduced code, then type "2" as a level-1 analytic code.
        // Alteration: type reduced code 1 to pick the row.
        if (c.tecla == Qt::Key_F2) {
            t.Enter();
            t.Preenche(QStringLiteral("2"));
        } else {
            t.Preenche(QStringLiteral("1"));
        }
        t.Substitui(QStringLiteral("bancos"));
        // The other terminal's change runs inside an open transaction; the query object is gone
        // after the block, but the transaction stays open until the Rollback below, so the
        // screen's save meets it.
        ZeZidivudLocal->StartTransaction();
        {
            TQueryBdeDbExpress outro(ZeZidivudLocal.get());
            outro.SQL().SetText(QString::fromLatin1(c.outroTerminal));
            outro.ExecSQL();
        }
        // A lock wait of 0 makes the save fail at once instead of waiting; the previous wait is
        // restored straight after so later tests are unaffected.
        const int espera = DefineEsperaTrava(0);
        t.Clica("BtOk");
        DefineEsperaTrava(espera);
        // Rolling back only after Ok means the other terminal's row or rename never reaches the
        // table.
        ZeZidivudLocal->Rollback();
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BANCOS"));
        // One row still described "CONTA": neither the screen's new account nor its "BANCOS"
        // rename was written.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) || ':' || max(DESCRICAO) from CONTACT")).toString(),
                  QStringLiteral("1:CONTA"));
        t.f->close();
    }
}

TEST_F(CadastroContasContabeis, ExclusaoProtegida)
{
    Conta(1, "1.#.##.###");
    Conta(2, "1.1.##.###");
    Conta(3, "1.1.01.###");
    Conta(4, "1.1.01.001", "A");
    Executa(QStringLiteral("insert into LANCCTB (CODEMPRESA, NUMEROLANC, CONTAANAL, CONTAREDU, NATUREZA, VALORLANC) "
                           "values ('01', 1, '1.1.01.001', 4, 'D', 10)"));
    TGravadorMensagens mensagens;
    // Yes to the one confirmation asked; refusals ask nothing, so it is used only by the deletion
    // of 3 below.
    mensagens.respostas = {true};
    TelaConta t;
    t.f = new TCadCtCtb;
    t.f->show();
    for (const char* redu : {"1", "4", "2", "3"}) {
        t.Tecla(Qt::Key_F4);
        t.Preenche(QString::fromLatin1(redu));
    }
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Esta conta não pode ser excluída!"),
                           QStringLiteral("Esta operação não pode ser concluída,\rhá movimentações para a conta selecionada."),
                           QStringLiteral("Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á "
                                          "conta selecionada."),
                           QStringLiteral("Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á "
                                          "conta selecionada.")}));
    // All four accounts remain after the four refusals.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTACT")).toInt(), 4);
    // Without the entry and the analytic account, 3 has nothing under it, so F4 asks for
    // confirmation and, answered yes, deletes it: 3 rows become 2.
    Executa(QStringLiteral("delete from LANCCTB"));
    Executa(QStringLiteral("delete from CONTACT where CONTAREDU = 4"));
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("3"));
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Tem certeza que deseja excluir a conta: 3"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTACT")).toInt(), 2);
    t.f->close();
}

TEST_F(CadastroContasContabeis, NaturezaComLancamentosNaoMuda)
{
    Conta(1, "1.#.##.###", "S", "C");
    Conta(2, "2.#.##.###", "S", "C");
    // Entries name accounts of the chart.
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) "
                           "values (9, '01', '1.1.01.001', 'CAIXA')"));
    Executa(QStringLiteral("insert into LANCCTB (CODEMPRESA, NUMEROLANC, DT_LANC, CONTAANAL, CONTAREDU, NATUREZA, "
                           "VALORLANC) values ('01', 1, '2026-01-10', '1.1.01.001', 9, 'C', 10)"));
    TGravadorMensagens mensagens;
    TelaConta t;
    t.f = new TCadCtCtb;
    t.f->show();
    for (const char* redu : {"1", "2"}) {
        t.Tecla(Qt::Key_F3);
        t.Preenche(QString::fromLatin1(redu));
        // NatLancamentos0 is the "Débito" option named in the refusal.
        t.Escolhe("NatLancamentos0");
        t.Clica("BtOk");
    }
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("A Natureza dos Lançamentos desta Conta não pode ser modificada para \"Débito\", "
                                         "pois ela já possui Lançamentos de \"Crédito\" cadastrados !")});
    EXPECT_EQ(Valor(QStringLiteral("select NATLANCAMENTOS from CONTACT where CONTAREDU = 1")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("select NATLANCAMENTOS from CONTACT where CONTAREDU = 2")).toString(), QStringLiteral("D"));
    t.f->close();
}

// Company '02' holds "1" and the current company holds "2". Including "1" succeeds, since only the
// current company's codes count; then "2" is refused as already on file for this company.
TEST_F(CadastroContasContabeis, PlanoPorFilial)
{
    LoginContext().ContasPorFilial = true;
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (1, '02', '1.#.##.###', 'OUTRA')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (2, '01', '2.#.##.###', 'NOSSA')"));
    TGravadorMensagens mensagens;
    TelaConta t;
    t.f = new TCadCtCtb;
    t.f->show();
    Inclui(t, QStringLiteral("1"));
    t.Preenche(QStringLiteral("ativo"));
    t.Clica("BtOk");
    // After Ok, Enter accepts the next proposed reduced code before "2" is typed as analytic code.
    t.Enter();
    t.Preenche(QStringLiteral("2"));
    // Another branch's account is not found here.
    t.Tecla(Qt::Key_Escape);
    // F5 looks up reduced code 1, which belongs to company '02', so it is not found.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Conta Analítica já cadastrada para a Empresa atual !"),
                                               QStringLiteral("Conta não encontrada")}));
    // The new account took reduced code 3, one past the seeded 1 and 2, and the company '01'.
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || ':' || CONTAANAL from CONTACT where CONTAREDU = 3")).toString(),
              QStringLiteral("01:1.#.##.###"));
    t.f->close();
}

TEST_F(CadastroContasContabeis, ConsultaPeloPrefixoAnaliticoEOrdemDaGrade)
{
    const struct {
        int redu;
        const char* anal;
        const char* descricao;
    } contas[] = {{1, "1.#.##.###", "ATIVO"},
                  {2, "1.1.##.###", "CIRCULANTE"},
                  {3, "2.#.##.###", "PASSIVO"},
                  {4, "1.1.01.###", "BANCOS"}};
    for (const auto& c : contas)
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, GRAU) "
                               "values (:P1, '00', :P2, :P3, 'S', 1)"),
                {c.redu, QString::fromLatin1(c.anal), QString::fromLatin1(c.descricao)});
    TGravadorMensagens mensagens;
    TelaConta t;
    t.f = new TCadCtCtb;
    t.f->show();
    // Reads the grid's reduced codes, column 1, trimmed, in display order.
    auto reduzidasNaGrade = [&] {
        QStringList r;
        QAbstractItemModel* m = t.f->Grade()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 1).data().toString().trimmed();
        return r;
    };

    // Consulta: the analytic code typed up to its first blank is the prefix.
    t.Tecla(Qt::Key_F5);
    EXPECT_TRUE(t.Campo("ContaAnal")->isEnabled());
    t.Campo("ContaAnal")->setFocus();
    // "11" stops at the second level, so the prefix 1.1 matches 1.1 (reduced 2) and 1.1.01
    // (reduced 4), listed by description: BANCOS before CIRCULANTE.
    t.Preenche(QStringLiteral("11"));
    ASSERT_TRUE(t.f->Grade()->isVisible());
    EXPECT_EQ(reduzidasNaGrade(), (QStringList{QStringLiteral("4"), QStringLiteral("2")}));

    // The pop-up menu orders the same accounts by reduced code.
    auto* porReduzida = t.f->Grade()->findChild<QAction*>(QStringLiteral("OrdenarContaReduzida"));
    ASSERT_NE(porReduzida, nullptr);
    EXPECT_EQ(porReduzida->text(), QStringLiteral("Ordenar por Conta reduzida"));
    porReduzida->trigger();
    EXPECT_EQ(reduzidasNaGrade(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));

    // Enter shows the row; Anterior and Próximo step through the grid's rows
    // only and stop at either end with a message, the row kept on screen.
    t.Tecla(Qt::Key_Up);
    t.Enter();
    EXPECT_EQ(t.Campo("ContaRedu")->text(), QStringLiteral("2"));
    // The grid holds only 2 and 4, so each end is reached in one step; a second press there only
    // gives the message.
    const std::tuple<const char*, const char*, QString> passos[] = {
        {"BtProximo", "4", QString()},
        {"BtProximo", "4", QStringLiteral("Você está no último registro!")},
        {"BtAnterior", "2", QString()},
        {"BtAnterior", "2", QStringLiteral("Você está no primeiro registro!")},
    };
    for (const auto& [botao, reduzida, mensagem] : passos) {
        // Counting the messages before the click isolates the click's own; no message joins to an
        // empty string, matching QString().
        const qsizetype antes = mensagens.Textos().size();
        t.Clica(botao);
        EXPECT_EQ(t.Campo("ContaRedu")->text(), QString::fromLatin1(reduzida)) << botao << reduzida;
        EXPECT_EQ(mensagens.Textos().mid(antes).join('|'), mensagem) << botao << reduzida;
    }
    // Kept to prove the empty-code query below adds no message.
    const qsizetype nasPontas = mensagens.Textos().size();

    // Back to idle: Pesquisa shows every account again, by description.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F8);
    // By description: ATIVO 1, BANCOS 4, CIRCULANTE 2, PASSIVO 3.
    EXPECT_EQ(reduzidasNaGrade(),
              (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3")}));
    t.Tecla(Qt::Key_Escape);

    // An empty analytic code lists every account.
    t.Tecla(Qt::Key_F5);
    t.Campo("ContaAnal")->setFocus();
    // A blank prefix matches all four accounts.
    t.Enter();
    ASSERT_TRUE(t.f->Grade()->isVisible());
    EXPECT_EQ(reduzidasNaGrade().size(), 4);
    EXPECT_EQ(mensagens.Textos().size(), nasPontas);
    t.f->close();
}
