// The grade dialog: a product without grades answers at once; a composite
// grade composed with F7 from its two sub-grades is accepted only when the
// product has it.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "sales/items/listaescolar/RetornaGrade.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// Product 000001 has two grades, and 000002 has GRADE 0. Sub-grades 01 and 02 exist in division 1
// (AZUL, VERDE) and in division 2 (M, P). A grade code joins the division 1 code and then the
// division 2 code, so 0101 is AZUL with M.
class RetornaGrade : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000001', 'CAMISA', 3)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000002', 'LAPIS', 0)"));
        for (const char* g : {"0101", "0202"})
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000001', :P1)"), {QString::fromLatin1(g)});
        for (auto [cod, desc, div] : {std::tuple{"01", "AZUL", 1}, std::tuple{"02", "VERDE", 1}, std::tuple{"01", "M", 2},
                                       std::tuple{"02", "P", 2}})
            Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values (:P1, :P2, :P3)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), div});
    }
    // Selects the item with exactly this text and presses Return to confirm it. A missing text
    // selects nothing.
    static void Escolhe(QListWidget* lista, const QString& texto)
    {
        lista->setFocus();
        lista->setCurrentItem(lista->findItems(texto, Qt::MatchExactly).value(0));
        QTest::keyClick(lista, Qt::Key_Return);
    }
};

} // namespace

// GRADE 0 answers "0000 - GRADE PADRÃO" without opening the dialog. An unknown product returns an
// empty string and one message.
TEST_F(RetornaGrade, SemGradeRespondeSemMostrar)
{
    TGravadorMensagens mensagens;
    int aberturas = 0;
    mensagens.aoAbrirDialogo = [&aberturas](QDialog*) { ++aberturas; };
    TFRetornaGrade f;
    EXPECT_EQ(f.FRetornaGrade(QStringLiteral("000002")), QStringLiteral("0000 - GRADE PADRÃO"));
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(f.FRetornaGrade(QStringLiteral("999999")), QString());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Produto não encontrado.")});
}

TEST_F(RetornaGrade, ComposicaoComF7)
{
    struct Caso {
        const char* inicial;
        const char* final;
        const char* resposta;   // empty: refused and cancelled
        QStringList mensagens;
    } casos[] = {
        {"AZUL - 01", "M - 01", "0101 - AZUL M", {}},
        {"AZUL - 01", "P - 02", "", {QStringLiteral("Esta composição de grade não existe!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        TGravadorMensagens mensagens;
        QStringList lista;
        QString composta;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFRetornaGrade*>(d);
            ASSERT_NE(f, nullptr);
            f->show();
            // The combo lists each grade of the product as its code followed by the descriptions
            // of its two sub-grades.
            for (int i = 0; i < f->CbGrade->count(); ++i)
                lista << f->CbGrade->itemText(i);
            f->CbGrade->setFocus();
            QTest::keyClick(f->CbGrade, Qt::Key_F7);
            Escolhe(f->ListaInicial, QString::fromLatin1(c.inicial));
            Escolhe(f->ListaFinal, QString::fromLatin1(c.final));
            composta = f->CbGrade->currentText();
            QTest::mouseClick(f->BtOkSub, Qt::LeftButton);
            // A refused composition leaves the sub-grade panel visible, so Escape cancels and the
            // result is empty. An accepted one hides the panel, and OK returns the combo's text.
            if (f->PainelSubGrade->isVisible())
                QTest::keyClick(f->ListaInicial, Qt::Key_Escape);
            else
                QTest::mouseClick(f->BtOk, Qt::LeftButton);
        };
        TFRetornaGrade f;
        EXPECT_EQ(f.FRetornaGrade(QStringLiteral("000001")), QString::fromLatin1(c.resposta));
        EXPECT_EQ(lista, (QStringList{QStringLiteral("0101 - AZUL M"), QStringLiteral("0202 - VERDE P")}));
        // The expected text is rebuilt from the two choices. right(2) gives the codes and the
        // first word gives the descriptions, so "AZUL - 01" with "P - 02" shows "0102 - AZUL P"
        // even though that grade is refused.
        EXPECT_EQ(composta, QStringLiteral("%1%2 - %3 %4")
                                .arg(QString::fromLatin1(c.inicial).right(2), QString::fromLatin1(c.final).right(2),
                                     QString::fromLatin1(c.inicial).section(' ', 0, 0),
                                     QString::fromLatin1(c.final).section(' ', 0, 0)));
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
    }
}
