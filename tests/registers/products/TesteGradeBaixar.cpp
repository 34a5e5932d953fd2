// The grade-to-consumption-grade relation dialog driven as a user.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FGradeBaixar.h"

#include <QListWidget>
#include <QTableWidget>

namespace {
// Seeds two grades and two products. Product 000001 has both grades in PRODGRADE, and 000002 has
// only 0101.
class GradeBaixar : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0101', 'P')"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0102', 'M')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000001', 'LENTE', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000002', 'BLOCO', 2)"));
        for (const char* linha : {"'000001', '0101'", "'000001', '0102'", "'000002', '0101'"})
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values (%1)").arg(QString::fromLatin1(linha)));
    }
    // Selects a row by clicking its item 8 pixels in from the left edge, at mid-height.
    static void Marca(QListWidget* lista, int linha)
    {
        const QRect r = lista->visualItemRect(lista->item(linha));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    }
};
} // namespace

// The dialog runs inside Relacionar, and aoAbrirDialogo drives it. Relating one grade and pressing
// Ok is refused with a message, and the dialog stays open. After a second relation is added from
// row 0, Ok accepts.
TEST_F(GradeBaixar, OkSoComTodasAsGradesRelacionadas)
{
    TGravadorMensagens mensagens;
    QList<TRelacaoGradeBaixar> resultado;
    bool fechou = false;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = static_cast<TFGradeBaixar*>(d);
        d->show();
        ASSERT_EQ(f->ListaGradesProduto->count(), 2);
        EXPECT_EQ(f->ListaGradesProduto->item(0)->text(), QStringLiteral("0101 - P"));
        Marca(f->ListaGradesProduto, 0);
        QTest::mouseClick(f->btIncluiItem, Qt::LeftButton);
        ASSERT_EQ(f->GridRelacao->rowCount(), 1);
        // The consumption product is "especial": its one row "0000".
        EXPECT_EQ(f->GridRelacao->item(0, 3)->text(), QStringLiteral("0000 - GRADE PADRÃO"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Existem grades não relacionadas com as grades a baixar.\r"
                                                                 "Conclua a relação entre as grades.")});
        EXPECT_TRUE(d->isVisible());
        Marca(f->ListaGradesProduto, 0);
        QTest::mouseClick(f->btIncluiItem, Qt::LeftButton);
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        fechou = d->result() == QDialog::Accepted;
    };
    auto* f = new TFGradeBaixar;
    // The grades of 000001 are listed for relation, as the count of 2 shows. The result holds one
    // relation per grade, the first for 0101, and the second relates to "0000".
    resultado = f->Relacionar(ZeZidivud.get(), {}, 1, {}, QStringLiteral("000002"), QStringLiteral("000001"));
    EXPECT_TRUE(fechou);
    ASSERT_EQ(resultado.size(), 2);
    EXPECT_EQ(resultado[0].codGrade, QStringLiteral("0101"));
    EXPECT_EQ(resultado[1].codGradeBaixar, QStringLiteral("0000"));
}
