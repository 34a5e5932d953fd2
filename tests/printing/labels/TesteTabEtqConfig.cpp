// The label editor driven as a user: keys, clicks on the lists, F-keys.
#include "BaseTeste.h"
#include "TelaTeste.h"
#include "core/Mensagens.h"
#include "printing/labels/ConfigCampoEtiqueta.h"
#include "printing/labels/DefinicaoEtiqueta.h"
#include "printing/labels/TabEtqConfig.h"

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Fixture for the product label editor. Each test starts with a fresh form for table "P" that is
// already shown. The helpers drive the form only through keys and clicks, the way a user would,
// and then check the CONFIGETIQUETA rows that the form wrote.
class TabEtqConfig : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Abre();
    }
    void TearDown() override
    {
        // m_form is a QPointer, so it is null if the form is already gone. Deleting null does
        // nothing, so TearDown works whether or not the test destroyed the form.
        delete m_form.data();
        BaseTeste::TearDown();
    }
    void Abre(const QString& tabela = QStringLiteral("P"))
    {
        // Reopening deletes the previous form first. This makes a test such as
        // IncluiEtiqueta...CarregaDeNovo load its data from the database rather than from widgets
        // left over from the earlier steps.
        delete m_form.data();
        m_form = new TFTabEtqConfig;
        // Turning off delete-on-close keeps the form alive if it closes itself, so the test can
        // still read its widgets afterwards.
        m_form->setAttribute(Qt::WA_DeleteOnClose, false);
        m_form->DefineConexao(ZeZidivud.get());
        // The table is assigned before show(). The vendor test expects the table combo to read
        // "Vendedor" straight after Abre("V").
        m_form->TabelaEtiqueta = tabela;
        m_form->show();
        // The screen helper has to point at the new form on every reopen, or its typing and clicks
        // would go to the deleted one.
        t.f = m_form;
    }
    // The F-key is computed from the number, so F(12) sends Qt::Key_F1 + 11 = Key_F12. It goes to
    // the widget that t.Foco() returns, which is where a user's keystroke would land.
    void F(int n) { QTest::keyClick(t.Foco(), Qt::Key(Qt::Key_F1 + n - 1)); }
    // Chooses a table by its caption with the keyboard.
    void Tabela(const QString& nome)
    {
        // The helper goes to the first entry with Home and then presses Down at most count()
        // times, stopping at the matching caption. A failed ASSERT inside this void helper only
        // returns from the helper, not from the test.
        QComboBox* cb = m_form->CbTabelas;
        cb->setFocus();
        ASSERT_TRUE(cb->isEnabled());
        QTest::keyClick(cb, Qt::Key_Home);
        for (int i = 0; i < cb->count() && cb->currentText() != nome; ++i)
            QTest::keyClick(cb, Qt::Key_Down);
        ASSERT_EQ(cb->currentText(), nome);
    }
    // Clicks the column in the available list and presses Insert.
    void Adiciona(const QString& coluna)
    {
        // Exactly one item must match the column name. The click makes that item current, and
        // Insert then moves it to the printed list.
        QListWidget* l = m_form->LbDisponiveis;
        const auto itens = l->findItems(coluna, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << coluna.toStdString();
        // Scrolling first keeps visualItemRect inside the viewport; without it, a click on an
        // off-screen item would miss.
        l->scrollToItem(itens.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(itens.first()).center());
        QTest::keyClick(l, Qt::Key_Insert);
    }
    // Returns the texts of the printed list in display order, which is the order the saved
    // statement is expected to use.
    QStringList Impressos() const
    {
        QStringList r;
        for (int i = 0; i < m_form->LbImpressos->count(); ++i)
            r << m_form->LbImpressos->item(i)->text();
        return r;
    }
    // Takes columns written as TABLE.COLUMN and changes the table combo only when the prefix
    // changes. With kCampos it picks the caption for PRODUTO once, adds three columns, then picks
    // the caption for COMPPROD before adding ESTOQUE. With jaIncluindo, the caller has already
    // pressed F2, so the helper clicks the name box instead of starting a new label again. The
    // helper ends with F12.
    void NovaEtiqueta(const QString& nome, const QStringList& colunas, bool jaIncluindo = false)
    {
        if (jaIncluindo)
            QTest::mouseClick(m_form->EdNome, Qt::LeftButton);
        else
            F(2);
        t.Digita(nome);
        QString tabela;
        for (const QString& c : colunas) {
            // For example, "PRODUTO.PRECO" gives "PRODUTO" here and "PRECO" in the later
            // section(1) call.
            const QString tab = c.section(QLatin1Char('.'), 0, 0);
            // tabela starts empty, so the first column always selects its table. If no pair in
            // TabelasEtiqueta() has that prefix, no table is chosen and the column is looked for
            // in the list already shown.
            if (tab != tabela) {
                for (const auto& p : TabelasEtiqueta())
                    if (p.second == tab)
                        Tabela(p.first);
                tabela = tab;
            }
            Adiciona(c.section(QLatin1Char('.'), 1));
        }
        F(12);
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    QPointer<TFTabEtqConfig> m_form;
    TTelaTeste<TFTabEtqConfig> t;
};

// Three PRODUTO columns and then one COMPPROD column, so building this label has to switch tables
// partway through.
const QStringList kCampos{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.DESCRICAO"),
                          QStringLiteral("PRODUTO.PRECO"), QStringLiteral("COMPPROD.ESTOQUE")};

// Saving gives the first label code "001", stores the name in upper case, and builds a statement
// whose select list follows the insertion order and joins CompProd. Consulting that code
// afterwards restores the same list.
TEST_F(TabEtqConfig, IncluiEtiquetaDeProdutosECarregaDeNovo)
{
    TGravadorMensagens msgs;
    F(2);
    Tabela(QStringLiteral("Complemento Produto"));
    EXPECT_EQ(m_form->LbDisponiveis->count(), 24);
    EXPECT_EQ(m_form->LbTabela->text(), QStringLiteral("Campo da tabela Complemento Produto"));
    // F(2) was already pressed above to inspect the table list, so jaIncluindo is true.
    NovaEtiqueta(QStringLiteral("gondola"), kCampos, true);
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '001' AND TABELA = 'P' "
                                   "AND NOME = 'GONDOLA'")),
              1);
    const QString comando = Valor(QStringLiteral("SELECT COMANDO FROM CONFIGETIQUETA")).toString();
    EXPECT_TRUE(comando.startsWith(QStringLiteral(
        " Select PRODUTO.CODPROD,PRODUTO.DESCRICAO,PRODUTO.PRECO,COMPPROD.ESTOQUE From Produto ")));
    EXPECT_TRUE(comando.contains(QStringLiteral("Inner Join CompProd On (CompProd.CodEmpresa = :PCodEmpresa")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT LINHA FROM CONFIGETIQUETA")).toDouble(), 16);

    // Consulting "001" gives the same list in the same order.
    Abre();
    F(5);
    // Typing "1" is expected to come back as "001", so the consulted code is padded to three
    // digits.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_form->EdCodigo->text(), QStringLiteral("001"));
    EXPECT_EQ(Impressos(), kCampos);
    EXPECT_EQ(m_form->EdNome->text(), QStringLiteral("GONDOLA"));
}

// An empty name is only refused at save time. The message is shown, no row is written, and the
// editor stays open.
TEST_F(TabEtqConfig, NomeEmBrancoNaoGrava)
{
    TGravadorMensagens msgs;
    NovaEtiqueta(QString(), {QStringLiteral("PRODUTO.CODPROD")});
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Nome da etiqueta não pode ficar em branco!")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA")), 0);
    EXPECT_TRUE(m_form->isVisible());
}

// Saving with no columns gives its own message. The test then checks that Ctrl+Up on row 2 swaps
// PRECO above DESCRICAO and the current row follows it to 1. Delete then removes the row, and the
// item that moved into it becomes current. Ctrl+Left moves focus to the available list.
TEST_F(TabEtqConfig, ListaVaziaEOrdemDosCampos)
{
    TGravadorMensagens msgs;
    F(2);
    t.Digita(QStringLiteral("X"));
    F(12);
    EXPECT_EQ(msgs.Textos(), QStringList{QStringLiteral("Não existe nenhum campo selecionado para a etiqueta!")});
    Adiciona(QStringLiteral("CODPROD"));
    Adiciona(QStringLiteral("DESCRICAO"));
    Adiciona(QStringLiteral("PRECO"));
    QListWidget* l = m_form->LbImpressos;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
    QTest::keyClick(l, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Impressos(), (QStringList{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.PRECO"),
                                        QStringLiteral("PRODUTO.DESCRICAO")}));
    EXPECT_EQ(l->currentRow(), 1);
    QTest::keyClick(l, Qt::Key_Delete);
    EXPECT_EQ(Impressos(), (QStringList{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.DESCRICAO")}));
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("PRODUTO.DESCRICAO"));
    QTest::keyClick(l, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("LbDisponiveis"));
}

// Four product labels take 001 to 004, so the first vendor label gets 005: one numbering is shared
// by every table. Each loop pass reopens the form to start from a fresh editor.
TEST_F(TabEtqConfig, EtiquetaDeVendedorContinuaANumeracao)
{
    TGravadorMensagens msgs;
    for (int i = 0; i < 4; ++i) {
        Abre();
        NovaEtiqueta(QStringLiteral("P%1").arg(i), {QStringLiteral("PRODUTO.CODPROD")});
    }
    Abre(QStringLiteral("V"));
    EXPECT_EQ(m_form->CbTabelas->currentText(), QStringLiteral("Vendedor"));
    F(2);
    t.Digita(QStringLiteral("VEND"));
    Adiciona(QStringLiteral("NOME"));
    F(12);
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODETIQ FROM CONFIGETIQUETA WHERE TABELA = 'V'")).toString(),
              QStringLiteral("005"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMANDO FROM CONFIGETIQUETA WHERE TABELA = 'V'")).toString(),
              QStringLiteral(" Select VENDEND.NOME From Vendend "));

    // A product code typed in the salesperson editor is not found.
    Abre(QStringLiteral("V"));
    F(5);
    // "2" becomes "002", which exists only under table P. The vendor editor reports it as not
    // registered and clears the code.
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("Configuração de etiqueta não cadastrada!"));
    EXPECT_TRUE(m_form->EdCodigo->text().isEmpty());
}

// Column settings made while a label is still new are kept under an empty code. Saving moves them
// to the new code "001", and deleting the label with F4 removes them too.
TEST_F(TabEtqConfig, AjustesFeitosNaInclusaoVaoParaONovoCodigoEExclusaoLevaOsAjustes)
{
    TGravadorMensagens msgs;
    F(2);
    t.Digita(QStringLiteral("COM AJUSTE"));
    Adiciona(QStringLiteral("PRECO"));
    // Column settings through the settings dialog, while the label is new.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA) VALUES ('', "
                           "'PRODUTO.PRECO', '#0.00')"));
    F(12);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'")), 1);

    Abre();
    // Answers the delete confirmation with yes, so the F4 path goes on to remove the rows.
    msgs.respostas = {true};
    F(4);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(msgs.Textos().last(), QStringLiteral("Deseja excluir o registro?"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")), 0);
}

// Cancelling an inclusion removes the settings rows kept under the empty code and leaves BtOk
// disabled.
TEST_F(TabEtqConfig, CancelarInclusaoDescartaAjustes)
{
    F(2);
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO) VALUES ('', 'PRODUTO.PRECO')"));
    t.Clica("BtCancelar");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")), 0);
    EXPECT_FALSE(m_form->findChild<QPushButton*>(QStringLiteral("BtOk"))->isEnabled());
}

// The column settings dialog: coding boxes.
class ConfigCampoEtiqueta : public BaseTeste
{
protected:
    // The dialog is prepared for label "001" and column PRODUTO.PRECO before it is shown. Its
    // widgets are then reached by name through t.
    void SetUp() override
    {
        BaseTeste::SetUp();
        m_d = new TFConfigCampoEtiqueta;
        m_d->setAttribute(Qt::WA_DeleteOnClose, false);
        m_d->Prepara(ZeZidivud.get(), QStringLiteral("001"), QStringLiteral("PRODUTO.PRECO"), true);
        m_d->show();
        t.f = m_d;
    }
    void TearDown() override
    {
        delete m_d.data();
        BaseTeste::TearDown();
    }
    // Fills the twelve boxes EdCod0 to EdCod11 with one character each. Every box is cleared
    // first, and a space, or a position beyond the string, leaves it empty. For example,
    // "abcdefghij/ " leaves only EdCod11 blank.
    void Codigos(const QString& letras)
    {
        for (int i = 0; i < 12; ++i) {
            // The temporary QByteArray lives until the end of the full expression, so constData()
            // stays valid during the Campo call.
            auto* e = t.Campo(QStringLiteral("EdCod%1").arg(i).toLatin1().constData());
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            if (i < letras.size() && letras.at(i) != QLatin1Char(' '))
                QTest::keyClicks(e, letras.mid(i, 1));
        }
    }
    QPointer<TFConfigCampoEtiqueta> m_d;
    TTelaTeste<TFConfigCampoEtiqueta> t;
};

// A blank box is reported and gets the focus, as in the EdCod11 case. "ABCXEFGXIJ/-" repeats X at
// indexes 3 and 7, and the focus is expected on EdCod3, the first of the pair. In both cases
// nothing is written.
TEST_F(ConfigCampoEtiqueta, CodificacaoInvalidaNaoGrava)
{
    struct Caso {
        QString letras, mensagem, foco;
    };
    const Caso casos[] = {
        {QStringLiteral("abcdefghij/ "), QStringLiteral("Valor Inválido.\nValor da codificação em branco."),
         QStringLiteral("EdCod11")},
        {QStringLiteral("ABCXEFGXIJ/-"), QStringLiteral("Valor Inválido.\nValor repetido para a codificação."),
         QStringLiteral("EdCod3")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letras.toStdString());
        // The recorder is created inside the loop, so each case checks only its own messages.
        TGravadorMensagens msgs;
        Codigos(c.letras);
        t.Clica("BtOk");
        EXPECT_EQ(msgs.Textos(), QStringList{c.mensagem});
        EXPECT_EQ(t.FocoNome(), c.foco);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")).toInt(), 0);
    }
}

// Lower-case letters are stored upper-cased. TAMANHOFONTE 10 and ALINHAMENTO "E" are written even
// though the test never types them.
TEST_F(ConfigCampoEtiqueta, NovaLinhaGravadaComCodificacaoEmMaiusculas)
{
    TGravadorMensagens msgs;
    Codigos(QStringLiteral("abcdefghij/x"));
    t.Clica("BtOk");
    EXPECT_EQ(msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIFICACAO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001' AND "
                                   "CAMPO = 'PRODUTO.PRECO'"))
                  .toString(),
              QStringLiteral("ABCDEFGHIJ/X"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TAMANHOFONTE FROM CONFIGETIQUETACAMPOS")).toInt(), 10);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ALINHAMENTO FROM CONFIGETIQUETACAMPOS")).toString(), QStringLiteral("E"));
}

} // namespace

namespace {

class PesquisaEtiqueta : public BaseTeste
{
};

// Three of the four labels belong to family P. An empty name lists them sorted by name, and "et"
// keeps only the names that begin with ETIQUETA, so the V label never appears. Confirming without
// clicking a row is expected to return the first row's code, 003, and accept the dialog.
TEST_F(PesquisaEtiqueta, PorInicioDoNomeNaFamilia)
{
    // Each tuple holds a code, a name and a family as Latin-1 literals, bound to the :P1 to :P3
    // parameters in order.
    for (const auto& [cod, nome, tab] : {std::tuple{"001", "ETIQUETA B", "P"}, std::tuple{"002", "ADESIVO", "P"},
                                         std::tuple{"003", "ETIQUETA A", "P"}, std::tuple{"004", "ETIQUETA V", "V"}})
        Executa(QStringLiteral("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES (:P1, :P2, :P3)"),
                {QString::fromLatin1(cod), QString::fromLatin1(nome), QString::fromLatin1(tab)});
    // Delete-on-close is turned off so the dialog survives its accept and CodEtiq() and result()
    // can still be read. It is deleted at the end.
    QPointer<TFPesquisaEtiquetaProduto> d = new TFPesquisaEtiquetaProduto;
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Prepara(ZeZidivud.get(), QStringLiteral("P"));
    d->show();
    TTelaTeste<TFPesquisaEtiquetaProduto> t;
    t.f = d;
    // The result is a grid of two columns, the code and the name.
    auto* grade = d->findChild<QTableWidget*>(QStringLiteral("Grade"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->columnCount(), 2);
    EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
    EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), QStringLiteral("Nome"));
    // Joins code and name with two spaces, so a whole row can be compared as a single string.
    auto itens = [grade] {
        QStringList r;
        for (int i = 0; i < grade->rowCount(); ++i)
            r << grade->item(i, 0)->text() + QStringLiteral("  ") + grade->item(i, 1)->text();
        return r;
    };
    t.Clica("BtPesquisa");
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("002  ADESIVO"), QStringLiteral("003  ETIQUETA A"),
                                    QStringLiteral("001  ETIQUETA B")}));
    t.Preenche("EdNome", QStringLiteral("et"));
    t.Clica("BtPesquisa");
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("003  ETIQUETA A"), QStringLiteral("001  ETIQUETA B")}));
    t.Clica("BtConfirmar");
    EXPECT_EQ(d->CodEtiq(), QStringLiteral("003"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    delete d.data();
}

} // namespace
