// The register screen driven on the state register as a user drives it:
// function keys, typed fields and buttons, per access level, with the rows
// and integration rows left in the database and the listing's bytes.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/commercial/CadEst.h"
#include "registers/commercial/RegistroCommercial.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>


namespace {

// The screen as the user sees it.
struct Tela : TTelaTeste<TCadEst> {
};

// Describes one scripted run of the state register: the access level the screen is given, the
// steps typed, and what must hold afterwards on screen, in the recorded messages and in the
// ESTADOS and MVINTEG tables.
struct Caso {
    // Shown by SCOPED_TRACE when a check fails; the loop also compares it to pick the deletion
    // answer, so renaming the refusing case changes its behaviour.
    const char* nome;
    // Returned as the access level for the form name, so "3" enables every button, "2" drops Exc,
    // "1" leaves Cons and Pesq, and "0" leaves nothing enabled.
    const char* nivel;
    bool comLinhas;   // MG 18, RJ 20, SP 18 before the screen opens
    // Copied into LoginContext().UsarInteg; only cases with this set may expect MVINTEG rows.
    bool integracao;
    // Run right after the screen is shown; EXPECTs inside it check intermediate states such as
    // focus and enabled buttons.
    std::function<void(Tela&)> passos;
    QStringList mensagens;  // every message text shown, in order
    const char* estados;    // ESTADOS afterwards, "UF=aliq;..."
    // The query actually renders four fields per row, action, key, table and alias, as in
    // "I:PR:ESTADOS:" plus the alias.
    const char* mvinteg;    // MVINTEG rows afterwards, "ACAO:CHAVE;..."
    // Optional final check, run only when set, before the messages and tables are compared.
    std::function<void(Tela&)> confere = {};
};

// Message every option other than Inclusão shows on an empty table; the empty-table case expects
// it once for each of F3, F4, F5 and F8.
const QString kVazia = QStringLiteral("Não existe nenhum estado cadastrado !");
// The three seeded rows as Estados() renders them; a case expecting this string asserts that
// nothing was written.
const char* const kTres = "MG=18.00;RJ=20.00;SP=18.00";

} // namespace

// Fixture for the state register screen: seeds the login context, writes and reads the ESTADOS and
// MVINTEG tables, and names the file the listing is printed to.
class CadastroEstados : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        // Usuario, empresa, filial, system name and movement date are set for every test;
        // NomeFilial and NomeSistema are the texts the listing test later looks for in the printed
        // header.
        LoginContext().Usuario = QStringLiteral("TESTE");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    }
    void InsereEstado(const QString& uf, double aliq)
    {
        // The upsert matches on ESTADO, so seeding a state that already exists changes its rate
        // instead of adding a second row.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values (:P1, :P2) matching (ESTADO)"), {uf, aliq});
    }
    QString Estados()
    {
        // Joins the rows ordered by state into one string, e.g. MG 18, RJ 20 and SP 18 come out as
        // "MG=18.00;RJ=20.00;SP=18.00", the cast giving two decimals; a table with no rows gives
        // the empty string the empty cases expect.
        return Valor(QStringLiteral("select list(E, ';') from (select ESTADO || '=' || cast(ALIQICM as varchar(10)) "
                                    "as E from ESTADOS order by ESTADO)"))
            .toString();
    }
    QString Integracao()
    {
        // Joins action, key, table and alias of every MVINTEG row for ESTADOS with colons and the
        // rows with semicolons; no ordering is imposed, so only cases leaving a single row are
        // compared exactly.
        return Valor(QStringLiteral("select list(R, ';') from (select ACAO || ':' || CHAVE || ':' || TABELA || ':' || "
                                    "ALIAS as R from MVINTEG where TABELA = 'ESTADOS')"))
            .toString();
    }
    // The listing's port setting points here, so a listing printed through the print dialog ends
    // up as lista.prn in the test's temporary folder.
    QString Porta() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("lista.prn")); }
};

// Runs every case in the table on a fresh screen and freshly seeded tables, one after another
// within a single test.
TEST_F(CadastroEstados, PadraoDeCadastroConduzidoPeloUsuario)
{
    // Builds a final check that compares both fields' text; rates show with a comma and two
    // decimals, e.g. 20 as "20,00".
    const auto mostra = [](const char* uf, const char* aliq) {
        return [uf, aliq](Tela& t) {
            EXPECT_EQ(t.Campo("Estado")->text(), QString::fromLatin1(uf));
            EXPECT_EQ(t.Campo("AliqIcm")->text(), QString::fromLatin1(aliq));
        };
    };
    const Caso casos[] = {
        // Idle state and the consultation display by access level.
        {"nivel 3 ocioso", "3", true, false, [](Tela&) {}, {}, kTres, "",
         [](Tela& t) {
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
             EXPECT_EQ(t.FocoNome(), QStringLiteral("BtInc"));
             // Idle screen shows no option word.
             EXPECT_EQ(t.f->PalavraEstado(), QString());
             EXPECT_FALSE(t.Campo("Estado")->isEnabled());
         }},
        {"nivel 2 sem exclusao", "2", true, false,
         [](Tela& t) {
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Cons,Lista,Pesq,Sair"));
             t.Tecla(Qt::Key_F4); // nothing: Exclusão is disabled
             EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
             t.Tecla(Qt::Key_F5);
             t.Digita(QStringLiteral("rj"));
             t.Enter();
         },
         {}, kTres, "",
         [](Tela& t) { EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Cancelar,Anterior,Proximo,Sair")); }},
        {"nivel 1 so consulta", "1", true, false,
         [](Tela& t) {
             // At level 1 the first enabled button, Cons, takes the focus instead of BtInc.
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Cons,Pesq,Sair"));
             EXPECT_EQ(t.FocoNome(), QStringLiteral("BtCons"));
             // F2, F3 and F6 belong to disabled buttons, so they leave the screen without an
             // option.
             t.Tecla(Qt::Key_F2);
             t.Tecla(Qt::Key_F3);
             t.Tecla(Qt::Key_F6);
             EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
             t.Tecla(Qt::Key_F5);
             t.Digita(QStringLiteral("SP"));
             t.Enter();
         },
         {}, kTres, "",
         [](Tela& t) {
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Cancelar,Anterior,Proximo,Sair"));
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
         }},
        {"nivel 0 nada", "0", true, false,
         [](Tela& t) {
             // Level 0 enables nothing, so every function key, F8 search included, is ignored.
             for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F8})
                 t.Tecla(k);
         },
         {}, kTres, "",
         [](Tela& t) {
             EXPECT_EQ(t.Habilitados(), QString());
             EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
         }},
        // Inclusion: good values, a duplicate, a zero rate, a blank key.
        {"inclusao com integracao", "3", true, true,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Inclusão"));
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
             t.Digita(QStringLiteral("pr"));
             // The key field upper-cases what is typed, so "pr" is stored as PR.
             EXPECT_EQ(t.Campo("Estado")->text(), QStringLiteral("PR"));
             t.Enter();
             EXPECT_EQ(t.FocoNome(), QStringLiteral("AliqIcm"));
             // Comma is the decimal separator: "12,5" is saved as 12.50.
             t.Digita(QStringLiteral("12,5"));
             t.Clica("BtOk");
         },
         {}, "MG=18.00;PR=12.50;RJ=20.00;SP=18.00", "I:PR:ESTADOS:RODUDURIV",
         [](Tela& t) {
             // After Ok the screen stays in Inclusão with a cleared key and focus on it, ready for
             // the next record.
             EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
             EXPECT_TRUE(t.Campo("AliqIcm")->isEnabled());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
         }},
        {"inclusao sem integracao", "3", false, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("BA"));
             t.Enter();
             t.Digita(QStringLiteral("17"));
             t.Enter();
             t.Clica("BtOk");
         },
         {}, "BA=17.00", "", [](Tela& t) { EXPECT_EQ(t.f->MvInteg(), nullptr); }},
        {"inclusao duplicada", "3", true, true,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("sp"));
             // Enter on an existing key rejects it at once, before any rate is typed, and clears
             // the key.
             t.Enter();
         },
         {QStringLiteral("Estado já Cadastrado !")}, kTres, "",
         [](Tela& t) {
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
         }},
        {"aliquota zero no enter e no ok", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("AM"));
             t.Enter();
             t.Digita(QStringLiteral("0"));
             t.Enter();
             // The first message comes from Enter on zero, which keeps the focus on the rate
             // field.
             EXPECT_EQ(t.FocoNome(), QStringLiteral("AliqIcm"));
             t.Clica("BtOk"); // left blank: counts as zero
         },
         {QStringLiteral("Valor da Alíquota não pode ser igual a zero !"),
          QStringLiteral("Valor da Alíquota não pode ser igual a zero !")},
         kTres, ""},
        {"tab nao valida, ok valida a chave", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Tecla(Qt::Key_Tab); // leaves the blank key without a check
             t.Clica("BtOk");
         },
         {QStringLiteral("Estado não pode ficar em branco !")}, kTres, ""},
        {"f9 e f7 nao fazem nada", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("TO"));
             t.Enter();
             t.Digita(QStringLiteral("5"));
             t.Tecla(Qt::Key_F9);
             t.Tecla(Qt::Key_F7);
         },
         {}, kTres, "", [](Tela& t) { EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao); }},
        // Alteration from the idle state: the first Enter opens the record.
        {"alteracao pela chave", "3", true, true,
         [](Tela& t) {
             t.Tecla(Qt::Key_F3);
             // In Alteração the rate stays disabled until a key is accepted.
             EXPECT_FALSE(t.Campo("AliqIcm")->isEnabled());
             t.Digita(QStringLiteral("sp"));
             t.Enter();
             EXPECT_FALSE(t.Campo("Estado")->isEnabled());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("AliqIcm"));
             // Selecting first makes the typed "19" replace the loaded 18,00 instead of being
             // appended to it.
             t.Campo("AliqIcm")->selectAll();
             t.Digita(QStringLiteral("19"));
             t.Clica("BtOk");
         },
         {}, "MG=18.00;RJ=20.00;SP=19.00", "A:SP:ESTADOS:RODUDURIV",
         [](Tela& t) {
             // After saving, Alteração goes on with a cleared, editable key for the next record.
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Alteração"));
             EXPECT_TRUE(t.Campo("Estado")->isEnabled());
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
         }},
        {"alteracao de chave inexistente", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F3);
             t.Digita(QStringLiteral("XX"));
             t.Enter();
         },
         {QStringLiteral("Estado não cadastrado !")}, kTres, ""},
        // Exclusion with the scripted answer.
        {"exclusao confirmada", "3", true, true,
         [](Tela& t) {
             t.Tecla(Qt::Key_F4);
             t.Digita(QStringLiteral("rj"));
             t.Enter();
         },
         {QStringLiteral("Confirma Exclusão deste Estado ?")}, "MG=18.00;SP=18.00", "E:RJ:ESTADOS:RODUDURIV",
         [](Tela& t) {
             EXPECT_EQ(t.f->Opcao, TOpcao::Exclusao);
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
         }},
        {"exclusao recusada", "3", true, true,
         [](Tela& t) {
             t.Tecla(Qt::Key_F4);
             t.Digita(QStringLiteral("RJ"));
             t.Enter();
         },
         {QStringLiteral("Confirma Exclusão deste Estado ?")}, kTres, ""},
        {"exclusao na exibicao mostra o seguinte", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F5);
             t.Digita(QStringLiteral("MG"));
             t.Enter();
             // F4 on a displayed record asks for confirmation directly; after deleting MG the
             // display moves to the next state in order, RJ.
             t.Tecla(Qt::Key_F4);
         },
         {QStringLiteral("Confirma Exclusão deste Estado ?")}, "RJ=20.00;SP=18.00", "", mostra("RJ", "20,00")},
        // Consultation display and stepping with wrap-around.
        {"consulta e passos com volta", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F5);
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
             t.Digita(QStringLiteral("SP"));
             t.Enter();
             // After a consultation key is accepted, focus goes to BtProximo.
             EXPECT_EQ(t.FocoNome(), QStringLiteral("BtProximo"));
             // The spy starts here, so only the bips from stepping are counted.
             QSignalSpy bip(t.f, &TCadastroPadrao::Bip);
             // SP is the last of MG, RJ, SP, so Próximo wraps to MG and bips once.
             t.Clica("BtProximo"); // past the last: the first
             EXPECT_EQ(t.Campo("Estado")->text(), QStringLiteral("MG"));
             EXPECT_EQ(bip.count(), 1);
             // Anterior from MG wraps to SP and bips a second time; the next Anterior moves
             // normally to RJ without a bip.
             t.Clica("BtAnterior"); // before the first: the last
             EXPECT_EQ(t.Campo("Estado")->text(), QStringLiteral("SP"));
             EXPECT_EQ(bip.count(), 2);
             t.Clica("BtAnterior");
             EXPECT_EQ(bip.count(), 2);
         },
         {}, kTres, "",
         [&](Tela& t) {
             mostra("RJ", "20,00")(t);
             EXPECT_FALSE(t.Campo("AliqIcm")->isEnabled());
             // The displayed record offers Alt and Exc besides the stepping buttons.
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
         }},
        {"alteracao a partir da exibicao", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F5);
             t.Digita(QStringLiteral("MG"));
             t.Enter();
             t.Tecla(Qt::Key_F3);
             // While altering a displayed record, stepping is disabled.
             EXPECT_FALSE(t.Bt("BtProximo")->isEnabled());
             t.Campo("AliqIcm")->selectAll();
             t.Digita(QStringLiteral("7"));
             t.Clica("BtOk");
         },
         {}, "MG=7.00;RJ=20.00;SP=18.00", "",
         [&](Tela& t) {
             // Saving an alteration started from the display returns to the consultation display
             // of the same record with the new rate.
             mostra("MG", "7,00")(t);
             EXPECT_TRUE(t.f->EmConsulta);
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
         }},
        // Search grid with type-ahead.
        {"pesquisa com digitacao", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F8);
             auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridEstados"));
             // ASSERT returns from this lambda only, so the remaining checks of the case still
             // run.
             ASSERT_TRUE(grade && grade->isVisible());
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Pesquisa"));
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Voltar"));
             EXPECT_FALSE(t.Campo("Estado")->isVisible());
             t.Digita(QStringLiteral("S"));
             // Typing "S" selects row 2, SP, in the ordered grid.
             EXPECT_EQ(grade->currentIndex().row(), 2);
             t.Digita(QStringLiteral("Z")); // "SZ": past the last, the first
             EXPECT_EQ(grade->currentIndex().row(), 0);
             EXPECT_EQ(t.f->TextoPesquisa, QStringLiteral("SZ"));
             t.Tecla(Qt::Key_Down);
             // A navigation key clears the type-ahead text, so the next letter starts a new
             // search.
             EXPECT_EQ(t.f->TextoPesquisa, QString());
             // Matching ignores case: "r" selects RJ at row 1.
             t.Digita(QStringLiteral("r"));
             EXPECT_EQ(grade->currentIndex().row(), 1);
             // Enter closes the grid and displays the chosen row as a consultation.
             t.Enter();
             EXPECT_FALSE(grade->isVisible());
         },
         {}, kTres, "",
         [&](Tela& t) {
             mostra("RJ", "20,00")(t);
             EXPECT_EQ(t.f->Opcao, TOpcao::Pesquisa);
             EXPECT_TRUE(t.f->EmConsulta);
         }},
        {"escape na pesquisa volta ao ocioso", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F8);
             t.Tecla(Qt::Key_Escape);
         },
         {}, kTres, "",
         [](Tela& t) {
             // Escape from the grid returns to idle without closing the screen.
             EXPECT_TRUE(t.f->isVisible());
             EXPECT_FALSE(t.f->EmConsulta);
             EXPECT_TRUE(t.Campo("Estado")->isVisible());
             EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
         }},
        // Escape cancels an option, then closes the screen.
        {"escape cancela e depois fecha", "3", true, false,
         [](Tela& t) {
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("BA"));
             t.Tecla(Qt::Key_Escape);
             EXPECT_TRUE(t.f->isVisible());
             EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
             // A second Escape, with no option active, closes the screen.
             t.Tecla(Qt::Key_Escape);
             EXPECT_FALSE(t.f->isVisible());
         },
         {}, kTres, ""},
        // Empty table: only Inclusão acts.
        {"tabela vazia", "3", false, false,
         [](Tela& t) {
             // F3, F4, F5 and F8 each show the empty-table message, while F2 still opens Inclusão.
             for (int k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F8})
                 t.Tecla(k);
             t.Tecla(Qt::Key_F2);
         },
         {kVazia, kVazia, kVazia, kVazia}, "", "", [](Tela& t) { EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao); }},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from its own data: MVINTEG and ESTADOS are emptied, then optionally
        // seeded with the three states.
        Executa(QStringLiteral("delete from MVINTEG"));
        Executa(QStringLiteral("delete from ESTADOS"));
        if (c.comLinhas) {
            InsereEstado(QStringLiteral("MG"), 18);
            InsereEstado(QStringLiteral("RJ"), 20);
            InsereEstado(QStringLiteral("SP"), 18);
        }
        LoginContext().UsarInteg = c.integracao;
        const QString nivel = QString::fromLatin1(c.nivel);
        QString formConsultado;
        // The callback records which form asked for its level, so every case can also check that
        // the screen asks for "CadEst".
        DefineFuncaoNivelAcesso([nivel, &formConsultado](const QString& form) {
            formConsultado = form;
            return nivel;
        });
        // The recorder collects every message shown and gives the scripted answers to questions.
        TGravadorMensagens gravador;
        // Deletions: "Sim" unless the case refuses.
        gravador.respostas = {QString::fromLatin1(c.nome) != QLatin1String("exclusao recusada")};
        Tela t;
        t.f = new TCadEst;
        t.f->show();
        // Activating the window is done before the steps so key presses reach the screen.
        t.f->activateWindow();
        c.passos(t);
        if (c.confere)
            c.confere(t);
        EXPECT_EQ(gravador.Textos(), c.mensagens);
        // Tables are read only after all steps, so these checks see what was really committed.
        EXPECT_EQ(Estados(), QString::fromLatin1(c.estados));
        EXPECT_EQ(Integracao(), QString::fromLatin1(c.mvinteg));
        EXPECT_EQ(formConsultado, QStringLiteral("CadEst"));
        t.f->close();
        // Closing schedules deletion; delivering the deferred deletes lets the check below see
        // that the screen object is gone before the next case creates another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(CadEst.isNull());
    }
}

// Prints the listing through the print dialog into a file and checks header texts, column layout
// and row order in the bytes.
TEST_F(CadastroEstados, ListagemPeloTelaImpParaArquivo)
{
    InsereEstado(QStringLiteral("SP"), 18);
    // 17.5 checks that the listing drops trailing zeros: it prints "17,5", and 18 prints as "18".
    InsereEstado(QStringLiteral("MG"), 17.5);
    DefineFuncaoNivelAcesso([](const QString&) { return QStringLiteral("3"); });
    // The listing's saved settings: 60 lines to a file.
    Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                           "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                           "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'CadEst', '*DEFAULT*', '0', 60, "
                           "0, 0, :P1, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"),
            {Porta()});
    TGravadorMensagens gravador;
    // When the print dialog opens, the recorder clicks Imprimir, so printing proceeds without user
    // input.
    gravador.aoAbrirDialogo = [](QDialog* d) {
        auto* tela = qobject_cast<TTelaImp*>(d);
        ASSERT_NE(tela, nullptr);
        tela->BtImprimir->click();
    };
    Tela t;
    t.f = new TCadEst;
    t.f->show();
    // F6 opens the listing; exactly one TelaImp dialog and no message are expected.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(gravador.dialogos, QStringList{QStringLiteral("TelaImp")});
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    // After printing the screen is back to idle with all buttons enabled.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));

    QFile arquivo(Porta());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray saida = arquivo.readAll();
    // "  MG" is 4 characters plus 46 spaces, so the rate starts at column 50, the same column
    // where "Estado" (6) plus 44 spaces puts "Aliquota de ICMS" in the header.
    const QByteArray mg = "  MG" + QByteArray(46, ' ') + "17,5\r\n";
    const QByteArray sp = "  SP" + QByteArray(46, ' ') + "18\r\n";
    EXPECT_TRUE(saida.contains("Relatorio Estados")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("POSTO TESTE"));
    EXPECT_TRUE(saida.contains("Sistema de Teste"));
    EXPECT_TRUE(saida.contains("Estado" + QByteArray(44, ' ') + "Aliquota de ICMS")) << saida.toStdString();
    ASSERT_TRUE(saida.contains(mg)) << saida.toStdString();
    ASSERT_TRUE(saida.contains(sp)) << saida.toStdString();
    // MG was seeded after SP yet must print first, so the listing is not in insertion order.
    EXPECT_LT(saida.indexOf(mg), saida.indexOf(sp));
    t.f->close();
}

// Cancelling the print dialog must leave no output file behind.
TEST_F(CadastroEstados, ListagemCanceladaNaoImprime)
{
    InsereEstado(QStringLiteral("SP"), 18);
    // A loose configuration replaces the saved RELATORP row: 60 lines and the file port come from
    // this list.
    OpcoesImpressao().ConfigAvulsa =
        QStringList{"60", "0", "0", Porta(), "", "", "", "", "pfEpson9pinos", "", ""};
    TGravadorMensagens gravador;
    gravador.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtCancelar->click(); };
    Tela t;
    t.f = new TCadEst;
    t.f->show();
    t.Clica("BtLista");
    EXPECT_EQ(gravador.dialogos.size(), 1);
    EXPECT_FALSE(QFile::exists(Porta()));
    // Only EXPECTs precede this reset, so it always runs and the loose configuration does not stay
    // set.
    OpcoesImpressao().ConfigAvulsa.clear();
    t.f->close();
}

// The commercial registry must create the screen by class name, with its title and accelerator
// captions.
TEST_F(CadastroEstados, MenuRegistraATela)
{
    FormRegistry registro;
    registerCommercialForms(registro);
    ASSERT_TRUE(registro.Existe(QStringLiteral("TCadEst")));
    // Created with no parent, so the test owns the widget and deletes it.
    QWidget* w = registro.Cria(QStringLiteral("TCadEst"), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Estados"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtInc"))->text(), QStringLiteral("&Inclusão"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtProximo"))->text(), QStringLiteral("&Próximo"));
    delete w;
}

// Switching the active MDI window away and back must not cancel or reset an inclusion in progress.
TEST_F(CadastroEstados, AtivacaoMantemAOpcaoEmCurso)
{
    InsereEstado(QStringLiteral("SP"), 18);
    TGravadorMensagens gravador;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    Tela t;
    t.f = new TCadEst;
    QMdiSubWindow* janela = area.addSubWindow(t.f);
    janela->show();
    // A second subwindow gives something to activate so the screen really loses and regains
    // activation.
    QMdiSubWindow* outra = area.addSubWindow(new QWidget);
    outra->show();
    area.setActiveSubWindow(janela);
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("RS"));
    area.setActiveSubWindow(outra);
    area.setActiveSubWindow(janela);
    // Back in front in the middle of an inclusion: the inclusion goes on.
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("Estado")->text(), QStringLiteral("RS"));
    // Escape still cancels the resumed inclusion, and no message is shown on the way.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    EXPECT_TRUE(gravador.Textos().isEmpty());
    area.closeAllSubWindows();
    // Deferred deletes are delivered so the closed subwindows and the screen are destroyed before
    // the area goes out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
