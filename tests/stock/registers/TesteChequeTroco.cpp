// Change cheques: a checkbook typed cheque after cheque, the duplicate and
// post-dated checks, the emitted lock, the alteration of the date only, and
// the access levels from the opening.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/registers/FChequeTroco.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Fixture with bank 0001, agency 00123 and account 5555 of branch 01, plus a pre-dated cheque 900
// on that account for the duplicate checks.
class ChequeTroco : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO DO BRASIL')"));
        Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN) values ('0001', '00123')"));
        Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00123', '5555', "
                               "'01')"));
        Executa(QStringLiteral("insert into PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE) values ('01', '0001', "
                               "'00123', '5555', '900')"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = new TFChequeTroco;
        t.f->show();
    }
    // Returns the enabled state of the six option buttons as a string of 0s and 1s in fixed order,
    // so one comparison covers them all.
    QString Botoes()
    {
        QString r;
        for (const char* b : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"})
            r += t.Bt(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    }
    // Counts the CHEQUETROCO rows of every branch, not only branch 01.
    int Conta() { return Valor(QStringLiteral("select count(*) from CHEQUETROCO")).toInt(); }
    TTelaTeste<TFChequeTroco> t;
    TGravadorMensagens m_msgs;
};

TEST_F(ChequeTroco, TalaoDuplicadosEPreDatado)
{
    NivelDeAcesso(QStringLiteral("3"));
    Abre();
    // F2 starts an inclusion; each Preenche types a value and confirms it, moving the focus on to
    // the next field.
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("1"));
    t.Preenche(QStringLiteral("123"));
    // "1" and "123" come back zero-filled to the widths of the stored codes, four and five digits.
    EXPECT_EQ(t.Campo("CodBanco")->text(), QStringLiteral("0001"));
    EXPECT_EQ(t.Campo("CodAgencia")->text(), QStringLiteral("00123"));
    t.Preenche(QStringLiteral("5555"));
    t.Preenche(QStringLiteral("101"));
    // After the number the focus lands on the date, which is saved as it stands.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DtCadastro"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // One concatenation checks every key column at once: 0001, 00123, 5555, 101, EMITIDO starting
    // as N, and the brackets make an empty CONTROLE visible.
    EXPECT_EQ(Valor(QStringLiteral("select CODBANCO || CODAGENCIA || CONTA || NUMCHEQUE || EMITIDO || '[' || CONTROLE || "
                                   "']' from CHEQUETROCO")).toString(),
              QStringLiteral("0001001235555101N[]"));
    // Only the number is asked for the next cheque of the checkbook.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NumCheque"));
    // Bank, agency and account are kept from the previous cheque, so only 102 is typed.
    t.Preenche(QStringLiteral("102"));
    t.Clica("BtOk");
    EXPECT_EQ(Conta(), 2);
    struct Caso {
        const char* numero;
        const char* mensagem;
    };
    // 900 collides with the PREDATA row from SetUp and 101 with the cheque saved above; each is
    // refused as soon as the number is confirmed, with no Ok pressed.
    const Caso casos[] = {{"900", "Já existe um cheque pré-datado cadastrado com esses dados."},
                          {"101", "Cheque Troco já cadastrado."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Cleared each round so the comparison sees only this number's message.
        m_msgs.registros.clear();
        t.Campo("NumCheque")->setFocus();
        t.Campo("NumCheque")->clear();
        t.Preenche(QString::fromLatin1(c.numero));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(Conta(), 2);
}

TEST_F(ChequeTroco, EmitidoTravadoEAlteracaoSoDaData)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Cheque 7 is emitted (S) and 8 is not; both carry a CONTROLE value so the later check can
    // show that it survives an alteration.
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO, CONTROLE) values ('01', '0001', '00123', '5555', '7', '2026-01-01', 'S', 'T1')"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO, CONTROLE) values ('01', '0001', '00123', '5555', '8', '2026-01-01', 'N', 'T2')"));
    Abre();
    // By key.
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    t.Preenche(QStringLiteral("123"));
    t.Preenche(QStringLiteral("5555"));
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O cheque não pode ser alterado ou excluido porque ele já foi "
                                                          "emitido!")});
    // From the search list.
    m_msgs.registros.clear();
    // F8 shows the search grid; the refusal below shows that row 0 holds the emitted cheque 7.
    t.Tecla(Qt::Key_F8);
    ASSERT_TRUE(t.f->GridCheque->isVisible());
    t.f->GridCheque->setCurrentCell(0, 0);
    t.Enter();
    // F4 asks to delete the chosen cheque and gets the same refusal, so the lock covers both key
    // and grid, and the count stays 2.
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O cheque não pode ser alterado ou excluido porque ele já foi "
                                                          "emitido!")});
    EXPECT_EQ(Conta(), 2);
    // The other one: only its date changes, its control stays.
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F8);
    t.f->GridCheque->setCurrentCell(1, 0);
    t.Enter();
    // The alteration of the unemitted cheque goes straight to the date, the only field changed
    // here.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DtCadastro"));
    t.Campo("DtCadastro")->setText(QStringLiteral("05/02/2026"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 05/02/2026 is read day first, so month 2, followed by CONTROLE T2 and EMITIDO N unchanged:
    // "2T2N".
    EXPECT_EQ(Valor(QStringLiteral("select extract(month from DTCADASTRO) || CONTROLE || EMITIDO from CHEQUETROCO where "
                                   "NUMCHEQUE = '8'")).toString(),
              QStringLiteral("2T2N"));
}

TEST_F(ChequeTroco, NiveisNaAberturaEAposCancelar)
{
    struct Caso {
        const char* nivel;
        const char* botoes;
    };
    // Level 2 loses only BtExc and level 1 keeps only BtCons and BtPesq, as on the causes form.
    const Caso casos[] = {{"3", "111111"}, {"2", "110111"}, {"1", "000101"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        EXPECT_EQ(Botoes(), QString::fromLatin1(c.botoes));
        // F5 then Cancelar: the buttons must return to the state they had at opening for that
        // level, not to all enabled.
        t.Tecla(Qt::Key_F5);
        t.Clica("BtCancelar");
        EXPECT_EQ(Botoes(), QString::fromLatin1(c.botoes));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

namespace {

// Report output kept in memory instead of printed: each Coluna call places text on the line being
// built, and the finished line goes into the caller's list when fimLinha is set.
class TSaidaLinhas : public TSaidaRelatorio
{
public:
    explicit TSaidaLinhas(QStringList* linhas, QString* titulo) : m_linhas(linhas), m_titulo(titulo) {}
    // Copies Title1 into the caller's string; returning true lets the listing go on.
    bool Inicia(const QString&) override
    {
        *m_titulo = Title1;
        return true;
    }
    void DefineTitulo(const QString&) override {}
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        // Pads the line with spaces up to the column and appends the text; a line already longer
        // than the column gets the text right after it. For example, "ab" at column 5 becomes "ab"
        // plus three spaces plus the text.
        m_atual = m_atual.leftJustified(coluna, QLatin1Char(' ')) + texto;
        if (fimLinha) {
            *m_linhas << m_atual;
            m_atual.clear();
        }
    }
    void Finaliza() override {}

private:
    // Both pointers belong to the test and must outlive this output object.
    QStringList* m_linhas;
    QString* m_titulo;
    QString m_atual;
};

} // namespace

TEST_F(ChequeTroco, ListagemDeTodasAsFiliais)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Branch 02 with cheque 20 is inserted before branch 01 with cheque 10; the listing must show
    // both branches, with 10 ahead of 20 whatever the insertion order.
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO) values ('02', '0001', '00123', '5555', '20', '2026-01-02', 'S')"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO) values ('01', '0001', '00123', '5555', '10', '2026-01-01', 'N')"));
    QStringList linhas;
    QString titulo;
    // The current printing hooks are saved so they can be put back after the listing.
    const TImpressaoRelatorioPosto anterior = ImpressaoRelatorioPosto();
    TImpressaoRelatorioPosto impressao;
    // The destination question is always answered "I", and CriaSaida returns a capturing output
    // bound to this test's locals.
    impressao.PerguntaDestino = [](QWidget*, const QString&) { return QStringLiteral("I"); };
    impressao.CriaSaida = [&](QWidget*) -> std::unique_ptr<TSaidaRelatorio> {
        return std::make_unique<TSaidaLinhas>(&linhas, &titulo);
    };
    DefineImpressaoRelatorioPosto(impressao);
    Abre();
    t.Tecla(Qt::Key_F6);
    // Restored right after F6, since the hooks capture locals of this test.
    DefineImpressaoRelatorioPosto(anterior);
    EXPECT_EQ(titulo, QStringLiteral("Relatorio de Cheques Troco"));
    // The lines are compared character by character, fixing the column positions, the day-first
    // dates, and EMITIDO N and S printed as Não and Sim.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("      0001  10            00123         5555         01/01/2026    Não"),
                                   QStringLiteral("      0001  20            00123         5555         02/01/2026    Sim")}));
}

TEST_F(ChequeTroco, ListasBancariasAoLadoDosCodigos)
{
    NivelDeAcesso(QStringLiteral("3"));
    // A second bank with agency 00077 and two accounts, 7001 of branch 01 and 7002 of branch 02.
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0002', 'BANCO DOIS')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0002', '00077', 'CENTRO')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0002', '00077', '7001', "
                           "'01')"));
    // An account of another branch is not offered.
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0002', '00077', '7002', "
                           "'02')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    // Enter on a list with its code empty drops it down; Escape closes only
    // the list.
    t.Lista("MostraBanco")->setFocus();
    t.Enter();
    ASSERT_TRUE(t.Lista("MostraBanco")->view()->isVisible());
    EXPECT_EQ(t.Lista("MostraBanco")->view()->currentIndex().row(), 1); // the first bank, past the empty entry
    QTest::keyClick(t.Lista("MostraBanco")->view(), Qt::Key_Escape);
    EXPECT_FALSE(t.Lista("MostraBanco")->view()->isVisible());
    // Escape closed only the popup: the form is still in inclusion.
    EXPECT_EQ(t.f->Opcao(), QStringLiteral("I"));
    t.Campo("CodBanco")->setFocus();
    // Typing the bank code selects it in the list and filters the agencies.
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(t.Lista("MostraBanco")->currentText(), QStringLiteral("BANCO DOIS - 0002"));
    EXPECT_GE(t.Lista("MostraAgencia")->findText(QStringLiteral("CENTRO - 00077")), 0);
    EXPECT_LT(t.Lista("MostraAgencia")->findData(QStringLiteral("00123")), 0);
    // Choosing the agency and the account from the lists writes their codes.
    t.Lista("MostraAgencia")->setFocus();
    // Down moves from the empty entry to the first agency, the only one of bank 0002, and writes
    // its code into CodAgencia.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodAgencia")->text(), QStringLiteral("00077"));
    EXPECT_EQ(t.Lista("MostraConta")->count(), 2); // the empty entry and the branch's account
    t.Lista("MostraConta")->setFocus();
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodConta")->text(), QStringLiteral("7001"));
    t.Campo("NumCheque")->setFocus();
    t.Preenche(QStringLiteral("55"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The saved key is 0002, 00077, 7001 and 55 joined.
    EXPECT_EQ(Valor(QStringLiteral("select CODBANCO || CODAGENCIA || CONTA || NUMCHEQUE from CHEQUETROCO")).toString(),
              QStringLiteral("000200077700155"));
    // Choosing another bank refilters the agencies.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F2);
    t.Lista("MostraBanco")->setFocus();
    // Down from the empty entry selects the first bank, 0001, and the agency list changes to hold
    // 00123 and not 00077.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodBanco")->text(), QStringLiteral("0001"));
    EXPECT_GE(t.Lista("MostraAgencia")->findData(QStringLiteral("00123")), 0);
    EXPECT_LT(t.Lista("MostraAgencia")->findData(QStringLiteral("00077")), 0);
}

TEST_F(ChequeTroco, AnteriorEProximoNaConsulta)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Three cheques, 1, 2 and 3, on the same account of branch 01.
    for (const char* n : {"1", "2", "3"})
        Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                               "EMITIDO) values ('01', '0001', '00123', '5555', '%1', '2026-01-01', 'N')")
                    .arg(QString::fromLatin1(n)));
    Abre();
    // The navigation buttons stay hidden until a cheque is opened from the search grid.
    EXPECT_FALSE(t.Bt("BtProximo")->isVisible());
    t.Tecla(Qt::Key_F8);
    // Row 1 is cheque 2; Enter loads it and gives the focus to BtProximo.
    t.f->GridCheque->setCurrentCell(1, 0);
    t.Enter();
    ASSERT_TRUE(t.Bt("BtProximo")->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtProximo"));
    EXPECT_EQ(t.Campo("NumCheque")->text(), QStringLiteral("2"));
    EXPECT_EQ(t.Lista("MostraBanco")->currentText(), QStringLiteral("BANCO DO BRASIL - 0001"));
    // Forward past the last wraps to the first, back before the first to the last.
    struct Passo {
        const char* botao;
        const char* numero;
    };
    // Starting from 2: next gives 3, next wraps to 1, previous wraps back to 3, previous gives 2.
    const Passo passos[] = {{"BtProximo", "3"}, {"BtProximo", "1"}, {"BtAnterior", "3"}, {"BtAnterior", "2"}};
    for (const Passo& p : passos) {
        t.Clica(p.botao);
        EXPECT_EQ(t.Campo("NumCheque")->text(), QString::fromLatin1(p.numero)) << p.botao;
    }
    // The alteration of the shown cheque locks the navigation.
    t.Tecla(Qt::Key_F3);
    EXPECT_FALSE(t.Bt("BtProximo")->isEnabled());
    EXPECT_FALSE(t.Bt("BtAnterior")->isEnabled());
    t.Campo("DtCadastro")->setText(QStringLiteral("09/03/2026"));
    t.Clica("BtOk");
    // 09/03/2026 is read day first, so month 3.
    EXPECT_EQ(Valor(QStringLiteral("select extract(month from DTCADASTRO) from CHEQUETROCO where NUMCHEQUE = '2'")).toInt(),
              3);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Saved, the screen is back in the consultation of that cheque.
    EXPECT_TRUE(t.Bt("BtProximo")->isEnabled());
    // Navigation resumes from cheque 2, so next shows 3.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("NumCheque")->text(), QStringLiteral("3"));
}

TEST_F(ChequeTroco, ExclusaoVoltaAConsultaOuAOpcao)
{
    NivelDeAcesso(QStringLiteral("3"));
    for (const char* n : {"1", "2", "3"})
        Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                               "EMITIDO) values ('01', '0001', '00123', '5555', '%1', '2026-01-01', 'N')")
                    .arg(QString::fromLatin1(n)));
    Abre();
    // From the consultation: the row that takes its place is shown.
    t.Tecla(Qt::Key_F8);
    t.f->GridCheque->setCurrentCell(1, 0);
    t.Enter();
    // The deletion's confirmation is answered yes.
    m_msgs.respostas = {true};
    // Deleting cheque 2 leaves 1 and 3; the form shows 3, the row that takes its place, and next
    // still wraps to 1.
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do cheque?")});
    EXPECT_EQ(Valor(QStringLiteral("select list(NUMCHEQUE, ',') from (select NUMCHEQUE from CHEQUETROCO order by "
                                   "NUMCHEQUE)")).toString(),
              QStringLiteral("1,3"));
    EXPECT_EQ(t.Campo("NumCheque")->text(), QStringLiteral("3"));
    EXPECT_TRUE(t.Bt("BtProximo")->isVisible());
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("NumCheque")->text(), QStringLiteral("1"));
    // By key: the option starts again for the next cheque.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F4);
    // By key the full key is typed; cheque 3 is deleted, leaving one row, and the form stays in
    // option E with the focus back on CodBanco.
    for (const char* v : {"1", "123", "5555", "3"})
        t.Preenche(QString::fromLatin1(v));
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(t.f->Opcao(), QStringLiteral("E"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodBanco"));
}

// The search list shows every branch: a cheque of another branch opened from
// it is deleted in its own branch, never the login branch's cheque of the
// same number.
TEST_F(ChequeTroco, ExclusaoPelaListaNaFilialDoCheque)
{
    NivelDeAcesso(QStringLiteral("3"));
    // The same cheque number 7 in branches 01 and 02.
    for (const char* e : {"01", "02"})
        Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                               "EMITIDO) values ('%1', '0001', '00123', '5555', '7', '2026-01-01', 'N')")
                    .arg(QString::fromLatin1(e)));
    Abre();
    t.Tecla(Qt::Key_F8);
    t.f->GridCheque->setCurrentCell(1, 0); // ordered by branch: the row of branch 02
    t.Enter();
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    // Only branch 01's row remains, so the deletion used the branch of the row chosen in the grid.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA, ',') from CHEQUETROCO")).toString(), QStringLiteral("01"));
}
