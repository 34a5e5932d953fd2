// The list search and the searches of schools, classes and list types.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "sales/items/listaescolar/PesqListaEscolar.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

// Fixture for the list search. Schools 1 and 2 have bairros that both contain "centro" in some
// case, and school 3 has no list. List 12 points at school 9, which has no ESCOLA row, so the
// search must not show it.
class PesqListaEscolar : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into ESCOLA (IDESCOLA, RAZAOSOCIAL, NOMEFANTASIA, BAIRRO) values (1, 'ESCOLA UM', 'UM', 'Centro')"));
        Executa(QStringLiteral("insert into ESCOLA (IDESCOLA, RAZAOSOCIAL, NOMEFANTASIA, BAIRRO) values (2, 'ESCOLA DOIS', 'DOIS', 'CENTRO SUL')"));
        Executa(QStringLiteral("insert into ESCOLA (IDESCOLA, RAZAOSOCIAL, NOMEFANTASIA, BAIRRO) values (3, 'ESCOLA TRES', 'TRES', 'NORTE')"));
        Executa(QStringLiteral("insert into TURMA (IDTURMA, NOMETURMA) values (1, '1 ANO')"));
        Executa(QStringLiteral("insert into TIPOLISTAESC (IDTIPOLISTA, TIPOLISTA) values (1, 'MATERIAL')"));
        Executa(QStringLiteral("insert into LISTAESCOLARC (IDLISTA, IDESCOLA, IDTURMA, IDTIPOLISTA) values (10, 1, 1, 1)"));
        Executa(QStringLiteral("insert into LISTAESCOLARC (IDLISTA, IDESCOLA, IDTURMA, IDTIPOLISTA) values (11, 2, 1, 1)"));
        Executa(QStringLiteral("insert into LISTAESCOLARC (IDLISTA, IDESCOLA, IDTURMA, IDTIPOLISTA) values (12, 9, 1, 1)")); // no school
    }
    // Reads column 0 of each grid row, top to bottom. Every row must have an item in column 0,
    // because the text is read without a null check.
    static QStringList Codigos(QTableWidget* g)
    {
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l)
            r << g->item(l, 0)->text();
        return r;
    }
};

} // namespace

// FPesquisaLista returns only after its dialog closes, so each case drives the dialog from the
// hook that runs when it opens. The hook types the school code, if there is one, and confirms it
// with Enter. It then searches and either picks the last row or cancels when the grid is empty.
TEST_F(PesqListaEscolar, FiltrosEEscolha)
{
    struct Caso {
        const char* escola;
        QStringList listas;
        QStringList mensagens;
    } casos[] = {
        {"", {QStringLiteral("10"), QStringLiteral("11")}, {}},
        {"2", {QStringLiteral("11")}, {}},
        {"3", {}, {QStringLiteral("Nenhuma lista de vendas foi encontrada.")}},
        // Refused on Enter and again by the search button.
        {"7", {}, {QStringLiteral("Código não encontrado."), QStringLiteral("Código não encontrado.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escola);
        TGravadorMensagens mensagens;
        QStringList listas;
        QString nome;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFPesqListaEscolar*>(d);
            ASSERT_NE(f, nullptr);
            f->show();
            // An empty code leaves the school field untouched, so the search runs without a school
            // filter.
            if (*c.escola) {
                f->CodEscola->setFocus();
                QTest::keyClicks(f->CodEscola, QString::fromLatin1(c.escola));
                QTest::keyClick(f->CodEscola, Qt::Key_Return);
                nome = f->MostraEscola->text();
            }
            QTest::mouseClick(f->BtPesquisar, Qt::LeftButton);
            listas = Codigos(f->Grid);
            if (!listas.isEmpty()) {
                // Choosing the last row makes the expected result c.listas.last(). For the blank
                // case that is 11, since list 12 is not listed.
                f->Grid->setCurrentCell(int(listas.size()) - 1, 0);
                QTest::keyClick(f->Grid, Qt::Key_Return);
            } else {
                QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
            }
        };
        TFPesqListaEscolar f;
        const int escolhida = f.FPesquisaLista();
        EXPECT_EQ(listas, c.listas);
        // Nothing chosen gives 0. For example, case "2" lists only 11 and returns 11.
        EXPECT_EQ(escolhida, c.listas.isEmpty() ? 0 : c.listas.last().toInt());
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        // Only case "2" checks the shown name. It expects RAZAOSOCIAL ("ESCOLA DOIS"), not
        // NOMEFANTASIA.
        if (QString::fromLatin1(c.escola) == QLatin1String("2"))
            EXPECT_EQ(nome, QStringLiteral("ESCOLA DOIS"));
    }
}

// A lowercase "centro" finds both 'Centro' and 'CENTRO SUL', so this match ignores case and does
// not need the whole bairro. OK is pressed without picking a row, and 1 comes back, which is the
// code of the first row.
TEST_F(PesqListaEscolar, EscolaPorBairro)
{
    TGravadorMensagens mensagens;
    QStringList achadas;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPesqEscola*>(d);
        ASSERT_NE(f, nullptr);
        f->show();
        f->CbBuscarPor->setCurrentIndex(2); // Bairro
        f->EdPesquisa->setFocus();
        QTest::keyClicks(f->EdPesquisa, QStringLiteral("centro"));
        QTest::mouseClick(f->BtPesquisar, Qt::LeftButton);
        achadas = Codigos(f->Grid);
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
    };
    TFPesqEscola f;
    EXPECT_EQ(f.FPesquisaEscola(), 1);
    EXPECT_EQ(achadas, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}
