// "Define Entregas" and its dialogs driven by keys and clicks: the rows the
// window hands back, the authorisation and log of releases, and the rows the
// sale's save then writes.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/printing/delivery/DialogosEntrega.h"
#include "sales/printing/delivery/FDefineEntrega.h"
#include "sales/printing/delivery/SenhaGerais.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Each test opens the window on document 00001234 with a recorder for messages and dialogs;
// dialogs are driven by scripts registered under their object names.
class FDefineEntrega : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Today is the movement date, so a planned date filled in by the window equals m_hoje and
        // earlier dates are refused.
        m_hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        LoginContext().DataMovimento = m_hoje;
        Executa(QStringLiteral("delete from PARAMENTREGA"));
        Executa(QStringLiteral("insert into PARAMENTREGA (UNIDADECAMINHAO) values ('CM')"));
        // Only 000005 is FRACIONADO, so 000003 refuses '2,5' in the redistribution; 000001 has the
        // truck unit CM.
        for (const auto& [cod, desc, un, frac] : {std::tuple{"000001", "AREIA", "CM", "N"}, std::tuple{"000003", "CIMENTO", "SC", "N"},
                                                  std::tuple{"000005", "CAL", "SC", "S"}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, FRACIONADO) values (:P1, :P2, :P3, :P4)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), QString::fromLatin1(un), QString::fromLatin1(frac)});
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ENDERECO, ESTADO) values ('00000010', 'maria', 'RUA A', 'SP')"));
        // Branch 02 is what the pick-up script's typed '2' resolves to.
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'LOJA DOIS') matching (CODEMPRESA)"));
        // Profile P7 lists events 05 and 07, and user LOJAS holds it with a hashed SENHA1; the
        // authorisation script types both in lower case and is still accepted, and the log then
        // names LOJAS.
        Executa(QStringLiteral("insert into PERFILCE (CODPERFIL, EVENTOS) values ('P7', '/05/07/')"));
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, CODPERFILCE) values ('LOJAS', :P1, 'P7')"),
                {FGeraHashSenha(QStringLiteral("SENHA1"), kIteracoesSenhaMin)});
        // Every dialog opened through the recorder is handed to the script registered under its
        // object name; a dialog with no script gets no action from here.
        m_msgs.aoAbrirDialogo = [this](QDialog* d) {
            const QString nome = d->objectName();
            if (m_roteiros.contains(nome))
                m_roteiros.value(nome)(d);
        };
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down.
        m_janela.reset();
        CadastroTeste::TearDown();
    }
    // Builds the same sale plus the operation; Consulta opens the window read-only.
    TDadosEntrega Dados(const QList<std::pair<const char*, double>>& produtos, TOpcao operacao = TOpcao::Inclusao)
    {
        TDadosEntrega d;
        d.Documento = QStringLiteral("00001234");
        d.Tipo = QStringLiteral("55");
        d.CodEmpresa = QStringLiteral("01");
        d.CodCliente = QStringLiteral("00000010");
        d.FormatoQuantidade = QStringLiteral("#,##0.000");
        d.DataPEntrega = QStringLiteral("  /  /    ");
        d.Operacao = operacao;
        for (const auto& [cod, qtd] : produtos)
            d.Produtos.Adiciona(TProdutoEntrega{QString::fromLatin1(cod), QStringLiteral("X"), qtd});
        return d;
    }
    // Loads the sale and shows the window as the sales screen does.
    TFDefineEntrega* Abre(const TDadosEntrega& dados)
    {
        // Replacing m_janela destroys any window opened before, as
        // DuploCliqueCaminhaoESomenteLeitura does when it reopens for a consultation.
        m_janela = std::make_unique<TFDefineEntrega>(nullptr, ZeZidivud.get());
        m_janela->PCarregaEntrega(dados);
        m_janela->show();
        // Processing events lets the show finish before the grid is read.
        QApplication::processEvents();
        return m_janela.get();
    }
    QTableWidget* Grade() const { return m_janela->StringGridItens; }
    // Each row as "code type quantity branch".
    QStringList Linhas() const
    {
        QStringList r;
        for (int l = 0; l < Grade()->rowCount(); ++l) {
            QStringList c;
            // Columns 0, 3, 2 and 6 hold code, type, quantity and branch. A missing item reads as
            // empty, and trimming drops the trailing blank of an empty branch, so an empty type
            // leaves a double space as in '000005  2,000'.
            for (int k : {0, 3, 2, 6})
                c << (Grade()->item(l, k) ? Grade()->item(l, k)->text() : QString());
            r << c.join(QLatin1Char(' ')).trimmed();
        }
        return r;
    }
    void Tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // Types into the grid cell by cell as the user does: the first key opens
    // the editor, the rest go to it.
    static void DigitaNaGrade(QTableWidget* g, const QString& texto)
    {
        // The target is looked up again for every key, since the editor appears only after the
        // first one.
        for (QChar c : texto)
            QTest::keyClick(Alvo(g), c.toLatin1());
    }
    // The cell editor open now, else the grid.
    static QWidget* Alvo(QTableWidget* g)
    {
        // Only a visible editor named EditorCelula counts; hidden ones are skipped.
        for (QLineEdit* e : g->findChildren<QLineEdit*>(QStringLiteral("EditorCelula")))
            if (e->isVisible())
                return e;
        return g;
    }
    static void EnterNaGrade(QTableWidget* g)
    {
        QTest::keyClick(Alvo(g), Qt::Key_Return);
        // Events are processed so the move or check that Return triggers is done before the next
        // assertion.
        QApplication::processEvents();
    }
    void Autoriza()
    {
        // The script stays registered for the rest of the test, so every later authorisation
        // request is answered with LOJAS's password.
        m_roteiros[QStringLiteral("FSenhaGerais")] = [](QDialog* d) {
            TTelaTeste<TFSenhaGerais> t{qobject_cast<TFSenhaGerais*>(d)};
            t.Preenche("EdUsuario", QStringLiteral("lojas"));
            t.Preenche("EdSenha", QStringLiteral("senha1"));
            t.Clica("BtOk");
        };
    }

    QString m_hoje;
    // Records message texts, the dialogs opened by name, and the queued answers to questions.
    TGravadorMensagens m_msgs;
    // Scripts by dialog object name, run by the hook set in SetUp.
    QHash<QString, std::function<void(QDialog*)>> m_roteiros;
    std::unique_ptr<TFDefineEntrega> m_janela;
};

// Purchase note and pick-up branch by key, the authorisation of event 07 and
// the refused confirmation: the release is logged once, by the supervisor.
TEST_F(FDefineEntrega, TipoPorTeclaAutorizacaoEGravacao)
{
    // With no freight given, both rows load as R.
    TFDefineEntrega* f = Abre(Dados({{"000003", 5}, {"000005", 2}}));
    ASSERT_EQ(Linhas(), (QStringList{"000003 R 5,000", "000005 R 2,000"}));
    EXPECT_EQ(f->EdNomeCliente->text(), QStringLiteral("MARIA"));
    EXPECT_TRUE(Grade()->item(0, 3)->font().bold());
    EXPECT_EQ(Grade()->item(0, 2)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));

    // "c": the purchase note is mandatory; cancelling it restores the type.
    m_roteiros[QStringLiteral("FObservacaoCompra")] = [](QDialog* d) {
        auto* o = qobject_cast<TFObservacaoCompra*>(d);
        QTest::keyClicks(o->MemObs, QStringLiteral("   "));
        QTest::mouseClick(o->BtOk, Qt::LeftButton);
        // A blank note is refused with a message, and the dialog stays open until it is cancelled.
        EXPECT_TRUE(o->isVisible());
        QTest::mouseClick(o->BtCancelar, Qt::LeftButton);
    };
    Grade()->setCurrentCell(0, 3);
    Tecla(Grade(), Qt::Key_C);
    EXPECT_EQ(m_msgs.Textos(), QStringList{"O preenchimento da observação de compra é obrigátorio. "});
    EXPECT_EQ(Linhas().first(), QStringLiteral("000003 R 5,000"));

    // "x" is swallowed; "l" picks the branch typed as "2".
    Tecla(Grade(), Qt::Key_X);
    m_roteiros[QStringLiteral("FSelecionaFilial")] = [](QDialog* d) {
        TTelaTeste<TFSelecionaFilial> t{qobject_cast<TFSelecionaFilial*>(d)};
        // The typed '2' is zero-filled to branch 02.
        t.Preenche("CodEmpresa", QStringLiteral("2"));
        t.Clica("BtOk");
    };
    Tecla(Grade(), Qt::Key_L);
    EXPECT_EQ(Linhas().first(), QStringLiteral("000003 L 5,000 02"));

    // The other row loses its type: Confirma asks for event 07, then refuses.
    Tecla(Grade(), Qt::Key_Down);
    Tecla(Grade(), Qt::Key_Backspace);
    EXPECT_EQ(Linhas().last(), QStringLiteral("000005  2,000"));
    Autoriza();
    m_msgs.registros.clear();
    QTest::mouseClick(f->BtConfirma, Qt::LeftButton);
    // There is one authorisation request, then the refusal: the window stays open with the cursor
    // on the empty type cell, and no log entry is kept.
    EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("FSenhaGerais")), 1);
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Tipo Entrega do produto não permite Nulo.!"});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Grade()->currentRow(), 1);
    EXPECT_EQ(Grade()->currentColumn(), 3);
    EXPECT_TRUE(f->Entrega.Log.isEmpty());

    // While a row has no type a click elsewhere goes back to it.
    QTest::mouseClick(Grade()->viewport(), Qt::LeftButton, {}, Grade()->visualItemRect(Grade()->item(0, 5)).center());
    EXPECT_EQ(Grade()->currentRow(), 1);

    Tecla(Grade(), Qt::Key_R);
    QTest::mouseClick(f->BtConfirma, Qt::LeftButton);
    // With the type set to R, the second Confirma asks again, so the count reaches 2, and it is
    // accepted with both rows and one log entry.
    EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("FSenhaGerais")), 2);
    ASSERT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(f->Entrega.Itens.size(), 2);
    ASSERT_EQ(f->Entrega.Log.size(), 1);

    // The sale's save writes them.
    {
        // PGravaEntrega runs inside a transaction committed right after, as in the sale's save.
        TTransacao t(ZeZidivud.get());
        f->PGravaEntrega();
        t.Confirma();
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC where DOCUMENTO = '00001234'")).toInt(), 1);
    // The L row keeps branch 02 and the '*' mark, the R row has neither, and both have a null
    // STATUS.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || TIPOENTREGA || coalesce(FILIALRETIRADA, '-') || "
                                   "coalesce(AUTORIZATIPOL, '-') || coalesce(STATUS, 'nulo'), ' ') from (select * from "
                                   "ENTREGAI order by IDENTREGAI)"))
                  .toString(),
              QStringLiteral("000003L02*nulo 000005R--nulo"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOGCE")).toInt(), 1);
    // The log names LOJAS, the user typed in the authorisation dialog, and the released product
    // 000003.
    EXPECT_EQ(Valor(QStringLiteral("select USUARIO || '|' || ROTINA || '|' || HISTORICO || '|' || PRODUTO from LOGCE")).toString(),
              QStringLiteral("LOJAS|DefineEntrega|Liberação item para retirada em outra filial|000003"));
}

// Ca&ncela empties the item and the log tables, so nothing unconfirmed is
// ever written; a loaded "L" row asks for no authorisation.
TEST_F(FDefineEntrega, CancelaEsvaziaItensELog)
{
    TFDefineEntrega* f = Abre(Dados({{"000003", 5}}));
    // A log entry added by hand is cleared too.
    f->Entrega.Log << TLogEntrega{};
    QTest::mouseClick(f->BtCancela, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(f->Entrega.Itens.isEmpty());
    EXPECT_TRUE(f->Entrega.Log.isEmpty());
}

// Double-click flips R and E; a truck unit keeps its type; a consultation
// shows the rows and allows no change.
TEST_F(FDefineEntrega, DuploCliqueCaminhaoESomenteLeitura)
{
    TFDefineEntrega* f = Abre(Dados({{"000003", 5}, {"000001", 1}}));
    auto duplo = [&](int linha) {
        QTest::mouseDClick(Grade()->viewport(), Qt::LeftButton, {}, Grade()->visualItemRect(Grade()->item(linha, 3)).center());
    };
    // Flipping to E also fills the planned date, column 4, with today.
    duplo(0);
    EXPECT_EQ(Linhas().first(), QStringLiteral("000003 E 5,000"));
    EXPECT_EQ(Grade()->item(0, 4)->text(), m_hoje);
    duplo(0);
    EXPECT_EQ(Linhas().first(), QStringLiteral("000003 R 5,000"));
    // Row 1 is 000001, whose unit CM is the truck unit: the flip is refused with a message and the
    // row stays E.
    duplo(1);
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Unidade de Saida do produto não permite Troca de Tipo de Entrega.!"});
    EXPECT_EQ(Linhas().last(), QStringLiteral("000001 E 1,000"));

    f = Abre(Dados({{"000003", 5}}, TOpcao::Consulta));
    // In a consultation Confirma and Redistribui are disabled and Cancela is not; neither the E
    // key nor a double-click changes the type.
    EXPECT_FALSE(f->BtConfirma->isEnabled());
    EXPECT_FALSE(f->BtRedistribui->isEnabled());
    EXPECT_TRUE(f->BtCancela->isEnabled());
    Grade()->setCurrentCell(0, 3);
    Tecla(Grade(), Qt::Key_E);
    duplo(0);
    EXPECT_EQ(Linhas(), QStringList{"000003 R 5,000"});
}

// Redistribution of 10 units of a whole-unit product: 3 and Enter through
// the remark offer the remaining 7; 2,5 is refused; 4 + 5 do not add up.
TEST_F(FDefineEntrega, RedistribuicaoEReagrupamento)
{
    TFDefineEntrega* f = Abre(Dados({{"000003", 10}, {"000005", 1}}));
    QStringList grade;
    m_roteiros[QStringLiteral("FConfDataEntrega")] = [&](QDialog* d) {
        auto* r = qobject_cast<TFConfDataEntrega*>(d);
        QTableWidget* g = r->SgDatas;
        auto linhas = [g] {
            QStringList l;
            for (int i = 0; i < g->rowCount(); ++i)
                l << g->item(i, 0)->text() + QLatin1Char(' ') + g->item(i, 1)->text();
            return l;
        };
        // The dialog opens with the row's 10,000 and one row dated today with an empty quantity.
        EXPECT_EQ(r->EdQuantidade->text(), QStringLiteral("10,000"));
        EXPECT_EQ(linhas(), QStringList{m_hoje + QStringLiteral(" ")});
        EnterNaGrade(g);
        DigitaNaGrade(g, QStringLiteral("3"));
        EnterNaGrade(g);
        EnterNaGrade(g);
        // After 3 is entered, the dialog appends a row with the rest, 10 − 3 = 7, and moves to its
        // date cell.
        EXPECT_EQ(linhas(), (QStringList{m_hoje + QStringLiteral(" 3"), m_hoje + QStringLiteral(" 7")}));
        EXPECT_EQ(g->currentRow(), 1);
        EXPECT_EQ(g->currentColumn(), 0);
        EnterNaGrade(g);
        DigitaNaGrade(g, QStringLiteral("2,5"));
        EnterNaGrade(g);
        // 2,5 is refused because 000003 is not FRACIONADO.
        EXPECT_EQ(m_msgs.Textos(), QStringList{"Produto não permite fracionamento"});
        DigitaNaGrade(g, QStringLiteral("5"));
        // Row 1 now holds 5 and row 0 is then set to 4, so OK finds 4 + 5 = 9 against 10, shows
        // the remaining 1 and stays open.
        EnterNaGrade(g);
        g->setCurrentCell(0, 1);
        DigitaNaGrade(g, QStringLiteral("4"));
        EnterNaGrade(g);
        QTest::mouseClick(r->BtOk, Qt::LeftButton);
        EXPECT_EQ(m_msgs.Textos().last(), QStringLiteral("Divergência nos Campos de Quantidade!\n\n Quantidade: 10,000\n "
                                                         "Informado: 9,000\n Restante: 1,000"));
        EXPECT_TRUE(r->isVisible());
        g->setCurrentCell(1, 1);
        DigitaNaGrade(g, QStringLiteral("6"));
        EnterNaGrade(g);
        // The rows are captured before OK closes the dialog.
        grade = linhas();
        QTest::mouseClick(r->BtOk, Qt::LeftButton);
    };
    Grade()->setCurrentCell(0, 3);
    QTest::mouseClick(f->BtRedistribui, Qt::LeftButton);
    EXPECT_EQ(grade, (QStringList{m_hoje + QStringLiteral(" 4"), m_hoje + QStringLiteral(" 6")}));
    // The row splits into rows of 4 and 6 of the same type, and lime keeps its row.
    EXPECT_EQ(Linhas(), (QStringList{"000003 R 4,000", "000003 R 6,000", "000005 R 1,000"}));
    EXPECT_EQ(Grade()->item(1, 8)->text(), QString()) << "a new row has no loaded type";
    EXPECT_EQ(f->MarcaAlteracao, QStringLiteral("I"));

    // Regrouping from the second row gathers both.
    Grade()->setCurrentCell(1, 3);
    QTest::mouseClick(f->BtReagrupar, Qt::LeftButton);
    // Regrouping joins the product's rows, 4 + 6 = 10, even when started from the second.
    EXPECT_EQ(Linhas(), (QStringList{"000003 R 10,000", "000005 R 1,000"}));

    // Escape with changes asks first; "Não" stays.
    m_msgs.registros.clear();
    // An answer of false keeps the window open; true closes it and clears the change mark.
    m_msgs.respostas = {false};
    Tecla(Grade(), Qt::Key_Escape);
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Deseja Cancelar as Alterações?"});
    EXPECT_TRUE(f->isVisible());
    m_msgs.respostas = {true};
    Tecla(Grade(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->MarcaAlteracao.isEmpty());
}

// Enter walks the row; a planned date before the movement date is refused
// and emptied, and Confirma then asks for it.
TEST_F(FDefineEntrega, DataPrevistaPeloTeclado)
{
    TFDefineEntrega* f = Abre(Dados({{"000003", 5}}));
    Grade()->setCurrentCell(0, 3);
    EnterNaGrade(Grade());
    // Enter from the type column moves to the planned date, column 4.
    EXPECT_EQ(Grade()->currentColumn(), 4);
    // The digits go into the date mask and give a date earlier than the movement date.
    DigitaNaGrade(Grade(), QStringLiteral("01012020"));
    EnterNaGrade(Grade());
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Data da entrega não pode ser menor que a data atual!"});
    // The refused date is emptied to the blank mask, and the cursor stays on it.
    EXPECT_EQ(Grade()->item(0, 4)->text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(Grade()->currentColumn(), 4);
    QTest::mouseClick(f->BtConfirma, Qt::LeftButton);
    EXPECT_EQ(m_msgs.Textos().last(), QStringLiteral("Atenção! Campo \"Dt. Prevista\" é obrigatorio."));
    // Confirma warns about the empty date and fills it with today, leaving the window open.
    EXPECT_EQ(Grade()->item(0, 4)->text(), m_hoje);
    EXPECT_TRUE(f->isVisible());
    // Enter from the remark goes on to the last columns, then to Confirma.
    Grade()->setCurrentCell(0, 5);
    EnterNaGrade(Grade());
    EnterNaGrade(Grade());
    // Two Enters from the remark column 5 reach column 7, and one more moves focus to Confirma.
    EXPECT_EQ(Grade()->currentColumn(), 7);
    EnterNaGrade(Grade());
    EXPECT_EQ(f->focusWidget(), static_cast<QWidget*>(f->BtConfirma));
}

// The address dialog looks city and route codes up zero-filled.
TEST_F(FDefineEntrega, EnderecoERota)
{
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'CAMPINAS', 'SP')"));
    // City 00002 belongs to PR, so with state SP typed, code '2' is rejected, and '1' then finds
    // 00001 in SP.
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CURITIBA', 'PR')"));
    Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00007', 'NORTE')"));
    TFDefineEntrega* f = Abre(Dados({{"000003", 1}}));
    m_roteiros[QStringLiteral("FConfEntregaRota")] = [](QDialog* d) {
        TTelaTeste<TFConfEntregaRota> t{qobject_cast<TFConfEntregaRota*>(d)};
        EXPECT_EQ(t.Campo("Endereco")->text(), QStringLiteral("RUA A"));
        t.Preenche("Estado", QStringLiteral("sp"));
        t.Preenche("CodCidade", QStringLiteral("2"));
        t.Preenche("CodRota", QStringLiteral("7"));
        t.Clica("BtOk");
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Clica("BtOk");
    };
    QTest::mouseClick(f->BtEndereco, Qt::LeftButton);
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Código da Cidade Não Cadastrada!"});
    // The codes typed as '1' and '7' are kept zero-filled, and the route name is shown in the
    // window.
    EXPECT_EQ(f->Entrega.CodCidade, QStringLiteral("00001"));
    EXPECT_EQ(f->Entrega.CodRota, QStringLiteral("00007"));
    EXPECT_EQ(f->EdNomeRota->text(), QStringLiteral("NORTE"));
}

} // namespace
