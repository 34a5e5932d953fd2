// The product families register driven as a user.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/products/familias/FormFamiliasProdutos.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QStyledItemDelegate>

namespace {
// Binds the shared screen-test helpers to the families form; Abre fills its f.
struct TelaFamiliasProdutos : TTelaTeste<TFormFamiliasProdutos> {
};
class FamiliasProdutos : public CadastroTeste
{
protected:
    // Creates and shows the form, then waits until it is the active window, because the key
    // helpers send their presses to the focused control of that window.
    void Abre(TelaFamiliasProdutos& t)
    {
        t.f = new TFormFamiliasProdutos;
        t.f->show();
        t.f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    }
};
} // namespace

// For each case the table is reset to the listed codes and F2 proposes the next code after the
// highest, as two digits. "07" leads to "08", and "99" wraps to "00". If "00" already exists,
// saving is refused with the duplicate message, and the count stays at 2.
TEST_F(FamiliasProdutos, CodigoPropostoNaInclusao)
{
    struct Caso {
        const char* existentes;
        const char* proposto;
        const char* mensagem;
        int familias;
    } casos[] = {
        {"", "01", "", 1},
        {"'07'", "08", "", 2},
        {"'99'", "00", "", 2},
        {"'99','00'", "00", "Já existe um registro gravado com o mesmo código.\rA operação será cancelada.", 2},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from FAMILIA"));
        // Qt::SkipEmptyParts makes the empty first case insert no row.
        for (const QString& cod : QString::fromLatin1(c.existentes).split(QLatin1Char(','), Qt::SkipEmptyParts))
            Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values (%1, 'X')").arg(cod));
        TGravadorMensagens mensagens;
        TelaFamiliasProdutos t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("EditCodigo")->text(), QString::fromLatin1(c.proposto)) << c.existentes;
        // The proposed code cannot be edited, and focus goes straight to the description.
        EXPECT_FALSE(t.Campo("EditCodigo")->isEnabled());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("EditDescricao"));
        t.Digita(QStringLiteral("lentes"));
        t.Clica("BtOk");
        // The messages are joined with '|' so that an empty string means no message was shown at
        // all.
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.existentes;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from FAMILIA")).toInt(), c.familias) << c.existentes;
        t.f->close();
    }
    // The refused insert of the last case left the existing "00" row alone, and it still has
    // description "X".
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from FAMILIA where CODIGO = '00'")).toString(), QStringLiteral("X"));
}

// The prescription checkbox is hidden. Saving an alteration of a family stored with flag 1 writes
// the flag as 0.
TEST_F(FamiliasProdutos, ConsultaEAlteracaoSemReceitaVisivel)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('05', 'OCULOS', 1)"));
    TGravadorMensagens mensagens;
    TelaFamiliasProdutos t;
    Abre(t);
    EXPECT_TRUE(t.f->CheckBoxReceitaObr->isHidden());
    t.Tecla(Qt::Key_F3);
    // Typing "5" in the code field loads family "05", so the typed code is padded with zeros to
    // two digits.
    t.Preenche(QStringLiteral("5"));
    EXPECT_EQ(t.Campo("EditCodigo")->text(), QStringLiteral("05"));
    EXPECT_EQ(t.Campo("EditDescricao")->text(), QStringLiteral("OCULOS"));
    t.Preenche("EditDescricao", QStringLiteral("OCULOS DE SOL"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Appending the flag, cast to integer, to the description checks both columns in one query.
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO || cast(RECEITASOBRIGATORIAS as integer) from FAMILIA")).toString(),
              QStringLiteral("OCULOS DE SOL0"));
    t.f->close();
}

TEST_F(FamiliasProdutos, SemFamiliasNadaParaConsultar)
{
    TGravadorMensagens mensagens;
    TelaFamiliasProdutos t;
    Abre(t);
    // With an empty table, F5 only shows a message.
    t.Tecla(Qt::Key_F5);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhum registro para consultar.")});
    t.f->close();
}

// Three cases. Answering no leaves all three rows. Answering yes on family 02, which a product
// uses, shows an error and keeps the row in both the grid and the table. Answering yes on an
// unused family removes it from both.
TEST_F(FamiliasProdutos, DeleteNaPesquisaSoTiraALinhaExcluida)
{
    for (const char* f : {"'01', 'LENTES'", "'02', 'ARMACOES'", "'03', 'ESTOJOS'"})
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values (%1)").arg(QString::fromLatin1(f)));
    // A family in use by a product cannot go.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA) values ('000001', 'ARMACAO', '02')"));
    struct Caso {
        const char* nome;
        int linha;
        bool resposta;
        int linhasDepois;
        int familiasDepois;
        bool erro;
    } casos[] = {
        {"nao", 0, false, 3, 3, false},
        {"emUso", 1, true, 3, 3, true},
        {"sim", 2, true, 2, 2, false},
    };
    for (const Caso& c : casos) {
        TGravadorMensagens mensagens;
        // The answer queued for the confirmation question.
        mensagens.respostas = {c.resposta};
        TelaFamiliasProdutos t;
        Abre(t);
        t.Tecla(Qt::Key_F8);
        auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("DBGridPesq"));
        ASSERT_TRUE(grade && grade->isVisible()) << c.nome;
        grade->setCurrentIndex(grade->model()->index(c.linha, 0));
        QTest::keyClick(grade, Qt::Key_Delete);
        EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Confirma a exclusão deste registro?")) << c.nome;
        // value(1) gives an empty string when no second message exists, so startsWith is false and
        // the case expects no error.
        EXPECT_EQ(mensagens.Textos().value(1).startsWith(QStringLiteral("Ocorreu um erro durante a exclusão:")), c.erro)
            << c.nome;
        EXPECT_EQ(grade->model()->rowCount(), c.linhasDepois) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from FAMILIA")).toInt(), c.familiasDepois) << c.nome;
        t.f->close();
    }
}

// Registers the printing forms and sends the "FormFami" listing to a file. When the print dialog
// opens, its Imprimir button is clicked, so F6 prints with no user input.
TEST_F(FamiliasProdutos, RelacaoImpressa)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ESTOJOS', 0)"));
    FormRegistry registro;
    registerPrintingForms(registro);
    ListagemEmArquivo(QStringLiteral("FormFami"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    TelaFamiliasProdutos t;
    Abre(t);
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_TRUE(texto.contains(QStringLiteral("Rela"))) << texto.toStdString();
    // Code at column 3, description at 8, the prescription flag at 40.
    EXPECT_TRUE(texto.contains(QStringLiteral("Codigo  Descricao                       Receita Obrigatoria")))
        << texto.toStdString();
    // The row for "01" has its code at column 3, and flag 1 is printed as "Sim".
    EXPECT_TRUE(texto.contains(QStringLiteral("\n   01   LENTES                          Sim"))) << texto.toStdString();
    // Flag 0 prints as a word starting with "N"; only that letter is compared.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n   02   ESTOJOS                         N"))) << texto.toStdString();
}

TEST_F(FamiliasProdutos, GradeMostraAReceitaEAsLetrasComAltMovemOsBotoes)
{
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ESTOJOS', 0)"));
    TGravadorMensagens mensagens;
    TelaFamiliasProdutos t;
    Abre(t);
    const QString dicas[][2] = {{"BtInc", "F2 - Inclusão"},        {"BtAlt", "F3 - Alteração"},
                                {"BtExc", "F4 - Exclusão"},        {"BtCons", "F5 - Consulta"},
                                {"BtLista", "F6 - Lista"},         {"BtPesq", "F8 - Pesquisa"},
                                {"BtAnterior", "Anterior <Alt + N>"}, {"BtProximo", "Próximo <Alt + P>"},
                                {"BtOk", "Ok <Alt + O>"},          {"BtCancelar", "Cancelar <ESC>"},
                                {"BtVoltar", "Voltar <Alt + V>"},  {"BtSair", "Sair <ESC>"}};
    // Each button's tool tip names its key or Alt letter. Bt takes the object name as a char
    // pointer, hence toLatin1.
    for (const auto& d : dicas)
        EXPECT_EQ(t.Bt(d[0].toLatin1().constData())->toolTip(), d[1]) << d[0].toStdString();

    // The search grid: code, description and whether a prescription is asked.
    t.Tecla(Qt::Key_F8);
    auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("DBGridPesq"));
    ASSERT_TRUE(grade && grade->isVisible());
    QAbstractItemModel* m = grade->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Receitas Obrigatórias"));
    // What the cell shows: the word its delegate draws for the stored flag.
    const auto mostrado = [grade, m](int linha) {
        auto* d = qobject_cast<QStyledItemDelegate*>(grade->itemDelegateForColumn(2));
        // If column 2 has no styled delegate, the raw model value is compared instead.
        return d ? d->displayText(m->index(linha, 2).data(), QLocale()) : m->index(linha, 2).data().toString();
    };
    EXPECT_EQ(mostrado(0), QStringLiteral("Sim"));
    EXPECT_EQ(mostrado(1), QStringLiteral("Não"));
    // Alt+V leaves the grid.
    QTest::keyClick(grade, Qt::Key_V, Qt::AltModifier);
    EXPECT_FALSE(grade->isVisible());
    // Once the grid is left, only the browse-mode buttons stay enabled; Ok, Cancelar, Anterior,
    // Próximo and Voltar are off.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));

    // Consultation of "01", then Alt+P and Alt+N browse by code (the button
    // pressed by its letter clicks when its press is drawn): Próximo stops on
    // the last family and Anterior on the first, each then disabled, so Alt+N
    // on the first family does nothing.
    const auto codigo = [&t](const char* esperado) {
        // Polls with the default timeout, because a button pressed by its letter changes the
        // record only after keyClick returns.
        return QTest::qWaitFor([&] { return t.Campo("EditCodigo")->text() == QLatin1String(esperado); });
    };
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    ASSERT_EQ(t.Campo("EditDescricao")->text(), QStringLiteral("LENTES"));
    // Próximo moves from "01" to "02", the last family, which then disables Próximo.
    QTest::keyClick(t.Foco(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(codigo("02"));
    EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.Bt("BtProximo")->isEnabled(); }));
    EXPECT_TRUE(t.Bt("BtAnterior")->isEnabled());
    // Alt+N still moves back to "01" with Shift also held.
    QTest::keyClick(t.Foco(), Qt::Key_N, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(codigo("01"));
    EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.Bt("BtAnterior")->isEnabled(); }));
    // Anterior is disabled on the first family, so this press leaves "01" shown.
    QTest::keyClick(t.Foco(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(t.Campo("EditCodigo")->text(), QStringLiteral("01"));

    // Alteration of the shown family confirmed with Alt+O.
    t.Tecla(Qt::Key_F3);
    t.Preenche("EditDescricao", QStringLiteral("LENTES DE CONTATO"));
    QTest::keyClick(t.Foco(), Qt::Key_O, Qt::AltModifier);
    // Polls the table, because the Alt+O click saves only after keyClick returns.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return Valor(QStringLiteral("select DESCRICAO from FAMILIA where CODIGO = '01'")).toString()
            == QLatin1String("LENTES DE CONTATO");
    }));
    // The whole scenario, including the saves, shows no message.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}
