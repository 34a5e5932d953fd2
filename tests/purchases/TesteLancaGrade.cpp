// Grade quantities of an entered item: the purchase order's tolerance and
// blocking (also on Ok), the total against the item quantity, and a grade
// set to zero handed back for the caller to remove (nothing deleted here).
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "purchases/dialogs/LancaGrade.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture with a product of simple grades (000505 with P, M and G), one without grades (000606), a
// stock of -2 for grade 0003 and purchase order 000100 asking for 100 of grade 0002.
class LancaGrade : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // With a tolerance of 5, the cases below show 104 accepted and 94 and 106 refused against
        // the order's 100.
        Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 1, PERCTOLQTDEOC = 5, PRODNAOCADOC = 0"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000505', 'CAMISA', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000606', 'SEM GRADE', 0)"));
        for (const char* g : {"'0002', 'P'", "'0003', 'M'", "'0005', 'G'"}) {
            Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values (%1)").arg(QLatin1String(g)));
            // left(6) keeps only the quoted code, e.g. "'0002', 'P'" gives "'0002'", so the same
            // literal feeds both tables.
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000505', %1)")
                        .arg(QLatin1String(g).left(6)));
        }
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000505', "
                               "'0003', -2)"));
        Executa(QStringLiteral("insert into OCITENS (CODEMPRESA, NUMEROOC, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, "
                               "QUANTIDADE) values ('01', '000100', '000505', 'P', '0002', '2026-03-01', 100)"));
    }
    // Opens the grade dialog for a product, an order and an item quantity, drives it through the
    // action from the dialog hook and returns the result; the 4714 passed matches the invoice row
    // the second test inserts, and lista is the grade list the caller already kept.
    TResultadoGrade Lanca(const QString& produto, const QString& oc, double quantidade,
                          const std::function<void(TTelaTeste<TFLancaGrade>&)>& acao,
                          const QStringList& lista = {})
    {
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFLancaGrade> t;
            t.f = qobject_cast<TFLancaGrade*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        TFLancaGrade f(nullptr, ZeZidivud.get());
        f.setWindowTitle(QStringLiteral("Lançar entrada das grades"));
        return f.FLancaGrade(produto, oc, quantidade, QStringLiteral("4714"), TOpcao::Nenhuma, lista);
    }
    // Types the quantity of a row and confirms it with Enter.
    static void Digita(TTelaTeste<TFLancaGrade>& t, int linha, const char* valor)
    {
        // Column 2 is the quantity column read by Qtde; the grid must have the focus so the typed
        // keys reach the current cell.
        t.f->GridGrade->setFocus();
        t.f->GridGrade->setCurrentCell(linha, 2);
        for (QChar c : QString::fromLatin1(valor))
            t.Digita(QString(c));
        t.Enter();
    }
    static QString Qtde(TTelaTeste<TFLancaGrade>& t, int linha) { return t.f->GridGrade->item(linha, 2)->text(); }
    // A product of composite grades: divisions AZUL/VERDE and P/M, grades 0101, 0102 and 0201.
    void GradeComposta()
    {
        // A grade code joins a first-division code and a second-division code, e.g. 0102 is AZUL
        // (01) with M (02); 0202, VERDE with M, gets no PRODGRADE row, which the composite test
        // relies on.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000707', 'CAMISETA', 3)"));
        for (const char* s : {"'01', 'AZUL', 1", "'02', 'VERDE', 1", "'01', 'P', 2", "'02', 'M', 2"})
            Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (%1)")
                        .arg(QLatin1String(s)));
        for (const char* g : {"0101", "0102", "0201"})
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000707', :P1)"),
                    {QString::fromLatin1(g)});
    }
    TGravadorMensagens m_msgs;
};

TEST_F(LancaGrade, ToleranciaEBloqueioDaOrdemDeCompra)
{
    const QString maior = QStringLiteral("Quantidade da Grade está maior que a quantidade da OC e\rultrapassou o "
                                         "percentual de tolerância aceito!");
    const QString menor = QStringLiteral("Quantidade da NF está menor que a quantidade da OC e\rultrapassou o "
                                         "percentual de tolerância aceito!");
    // Each case holds the blocking flag, the quantity typed over the proposed 100, the notice
    // expected and the text the cell keeps; refused values fall back to 100,00, while under
    // blocking 101 stays in the cell with its notice.
    const struct {
        const char* nome;
        const char* bloqueia;
        const char* digitado;
        QString mensagem;
        const char* fica;
    } casos[] = {
        {"dentro da tolerancia", "N", "104", QString(), "104,00"},
        {"acima da tolerancia", "N", "106", maior, "100,00"},
        {"abaixo da tolerancia", "N", "94", menor, "100,00"},
        {"bloqueio", "S", "101", QStringLiteral("Quantidade da NF está maior que a quantidade da OC!"), "101,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("update PARAFAT set BLOQUEIAENTQUANTMAIOROC = :P1"), {QString::fromLatin1(c.bloqueia)});
        // Cleared per case so the Textos check after typing sees only this case's notice.
        m_msgs.registros.clear();
        const TResultadoGrade r = Lanca(QStringLiteral("000505"), QStringLiteral("000100"), 0, [&](auto& t) {
            EXPECT_EQ(t.f->GridGrade->rowCount(), 3);
            // The order's quantity proposed; the stock shown.
            EXPECT_EQ(Qtde(t, 0), QStringLiteral("100,00"));
            // Row 1 is grade 0003, whose COMPPROD stock of -2 shows in column 1.
            EXPECT_EQ(t.f->GridGrade->item(1, 1)->text(), QStringLiteral("-2,00"));
            Digita(t, 0, c.digitado);
            EXPECT_EQ(Qtde(t, 0), QString::fromLatin1(c.fica));
            EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
            // Ok repeats the order's checks.
            if (Qtde(t, 0) != QString::fromLatin1(c.fica) || !c.mensagem.isEmpty()) {
                t.f->GridGrade->setFocus();
                t.f->GridGrade->setCurrentCell(0, 2);
                for (QChar ch : QString::fromLatin1(c.digitado))
                    t.Digita(QString(ch));
                t.f->GridGrade->setFocus();
            }
            // Cleared so the check after the call sees only what Ok reported; a refused Ok leaves
            // the dialog visible and Sair closes it.
            m_msgs.registros.clear();
            t.Clica("BtOk");
            if (t.f->isVisible())
                t.Clica("BtSair");
        });
        // Only the within-tolerance case is confirmed, handing back the grade as code#quantity
        // ("0002#104,00"); blocking refuses on Ok even though it let 101 stand in the cell.
        const bool aceito = c.mensagem.isEmpty();
        EXPECT_EQ(r.Confirmado, aceito);
        EXPECT_EQ(m_msgs.Textos(), aceito ? QStringList() : QStringList{c.mensagem});
        if (aceito)
            EXPECT_EQ(r.Grades, QStringList{QStringLiteral("0002#104,00")});
    }
}

TEST_F(LancaGrade, TotalDoItemEGradeZeradaDevolvidaSemApagarNada)
{
    // The invoice row and the stock movement for grade 0005 stand for what was already saved; the
    // counts at the end show the dialog leaves both in place.
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE) "
                           "values ('01', '4714', '000012', '000505', '0005', 4)"));
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODGRADE, CODIGOAGENTE, "
                           "TIPOAGENTE, DT_MOVIMENTO, QUANTIDADE) values ('01', '01', '4714', '000505', '0005', "
                           "'000012', 'F', '2026-03-05', 4)"));
    const TResultadoGrade r = Lanca(QStringLiteral("000505"), QString(), 10, [&](auto& t) {
        EXPECT_TRUE(t.f->lbLancar->isVisible());
        // The recorded grade comes from the list the caller kept.
        EXPECT_EQ(Qtde(t, 2), QStringLiteral("4,00"));
        // 5 + 4 + 0 = 9 against the item's 10, so Ok is refused with the total notice; changing
        // row 1 to 5 gives 5 + 5 + 0 = 10 and Ok goes through.
        Digita(t, 0, "5");
        Digita(t, 1, "4");
        Digita(t, 2, "0");
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Atenção!\rO total lançado tem que ser igual ao total a lançar.")});
        Digita(t, 1, "5");
        t.Clica("BtOk");
    }, {QStringLiteral("0005#4,00")});
    EXPECT_TRUE(r.Confirmado);
    // Grade 0005, set to zero, leaves Grades and is listed in Excluir for the caller to remove.
    EXPECT_EQ(r.Grades, (QStringList{QStringLiteral("0002#5,00"), QStringLiteral("0003#5,00")}));
    EXPECT_EQ(r.Excluir, QStringList{QStringLiteral("0005")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODGRADE = '0005'")).toInt(), 1);
}

TEST_F(LancaGrade, ProdutoSemGradeESairDevolveALista)
{
    // Sair on a product without grades returns not confirmed and hands back the list it got,
    // unchanged.
    const TResultadoGrade r = Lanca(QStringLiteral("000606"), QString(), 3, [](auto& t) {
        EXPECT_EQ(t.f->lbObs->text(), QStringLiteral("Produto sem grade"));
        EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
        t.Clica("BtSair");
    }, {QStringLiteral("0002#1,00")});
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(r.Grades, QStringList{QStringLiteral("0002#1,00")});
}

// The division lists say how to take a part and show its button while
// they have the focus; the chosen grades say how to give one back and
// enable the two remove buttons only while they have it.
TEST_F(LancaGrade, DicasDasListasDaGradeComposta)
{
    GradeComposta();
    const QString incluir = QStringLiteral("P/ Incluir o campo tecle <ENTER> ou dê um duplo Click c/ mouse");
    const QString retirar = QStringLiteral("P/ Retirar o campo tecle <ENTER> ou dê um duplo Click c/ mouse");
    // Quantity 5 for the composite product 000707; the action checks the hints, adds one grade and
    // leaves with Sair, so the result is not read.
    Lanca(QStringLiteral("000707"), QString(), 5, [&](auto& t) {
        // Making the dialog the active window lets the focus changes below reach the widgets, and
        // the status messages and button states follow those focus changes.
        QApplication::setActiveWindow(t.f);
        auto* barra = t.f->template findChild<QStatusBar*>(QStringLiteral("BarraStatus"));
        ASSERT_NE(barra, nullptr);
        t.f->Lista1->setFocus();
        EXPECT_EQ(barra->currentMessage(), incluir);
        EXPECT_TRUE(t.f->btLancarSub->isVisible());
        EXPECT_EQ(t.f->Lista1->currentRow(), 0);
        // The first Enter takes AZUL from Lista1 and the second takes the first part of Lista2,
        // which moves the focus to Resultado and hides btLancarSub.
        t.Enter();
        t.Enter();
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Resultado"));
        EXPECT_FALSE(t.f->btLancarSub->isVisible());
        // Enter moves on to the quantity, 3 replaces it, and the last Enter adds the grade to
        // ListaGP.
        t.Enter();
        t.Substitui(QStringLiteral("3"));
        t.Enter();
        ASSERT_EQ(t.f->ListaGP->count(), 1);
        // Right after the grade is added ListaGP does not have the focus, so the remove button is
        // still disabled.
        EXPECT_FALSE(t.f->btVoltaSub->isEnabled());
        t.f->ListaGP->setFocus();
        EXPECT_EQ(barra->currentMessage(), retirar);
        EXPECT_TRUE(t.f->btVoltaSub->isEnabled());
        EXPECT_TRUE(t.f->btVoltaTodosSub->isEnabled());
        t.f->Resultado->setFocus();
        EXPECT_EQ(barra->currentMessage(), QString());
        EXPECT_FALSE(t.f->btVoltaSub->isEnabled());
        EXPECT_FALSE(t.f->btVoltaTodosSub->isEnabled());
        t.Clica("BtSair");
    });
}

} // namespace

namespace {

// A composite grade (colour + size): the grades are composed in the
// selection step, F12 turns them into the quantity grid, Ok hands them back.
TEST_F(LancaGrade, GradeCompostaEscolhidaNasDivisoesAntesDaGrade)
{
    GradeComposta();
    const TResultadoGrade r = Lanca(QStringLiteral("000707"), QString(), 5, [&](auto& t) {
        // The composite product opens in the selection step: grid hidden, Ok disabled, and Lista1
        // holding the two first-division parts, AZUL and VERDE.
        ASSERT_TRUE(t.f->gbGradeSub->isVisible());
        EXPECT_FALSE(t.f->GridGrade->isVisible());
        EXPECT_FALSE(t.f->BtOk->isEnabled());
        EXPECT_EQ(t.f->Lista1->count(), 2);
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Lista1"));
        // AZUL, then M: "0102".
        t.Enter();
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Lista2"));
        t.f->Lista2->setCurrentRow(1);
        t.Enter();
        EXPECT_EQ(t.f->Resultado->text(), QStringLiteral("0102 - AZUL M"));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Resultado"));
        t.Enter();
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
        t.Substitui(QStringLiteral("3"));
        t.Enter();
        // Typed: "0201" expands; "0202" is not a grade of the product.
        t.Digita(QStringLiteral("0202"));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Grade não cadastrada para o produto \r000707 - CAMISETA.")});
        // Each refusal is cleared from the log, so the empty-log check after the call covers only
        // what F12 and Ok report.
        m_msgs.registros.clear();
        t.Digita(QStringLiteral("0102"));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Grade já selecionada!")});
        m_msgs.registros.clear();
        t.Digita(QStringLiteral("0201"));
        t.Enter();
        EXPECT_EQ(t.f->Resultado->text(), QStringLiteral("0201 - VERDE P"));
        t.Substitui(QStringLiteral("2"));
        t.Enter();
        EXPECT_EQ(t.f->ListaGP->count(), 2);
        // 3 + 2 = 5 matches the item quantity of 5 passed to Lanca.
        EXPECT_EQ(t.f->lbTotalSubLancado->text(), QStringLiteral("5,00"));
        // F12 turns the two chosen grades into grid rows, with the description in column 0 and the
        // quantity in column 2.
        t.Tecla(Qt::Key_F12);
        EXPECT_FALSE(t.f->gbGradeSub->isVisible());
        ASSERT_EQ(t.f->GridGrade->rowCount(), 2);
        EXPECT_EQ(t.f->GridGrade->item(0, 0)->text(), QStringLiteral("0102 - AZUL M"));
        EXPECT_EQ(Qtde(t, 0), QStringLiteral("3,00"));
        EXPECT_EQ(Qtde(t, 1), QStringLiteral("2,00"));
        t.Clica("BtOk");
    });
    // The joined texts are printed only when the log is not empty.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.Confirmado);
    // The grades come back as code#quantity in the order they were chosen.
    EXPECT_EQ(r.Grades, (QStringList{QStringLiteral("0102#3,00"), QStringLiteral("0201#2,00")}));
}

} // namespace
