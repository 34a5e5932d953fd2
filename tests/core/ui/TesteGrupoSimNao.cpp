// The "Sim"/"Não" group the report filters share: its items, the stored
// value of the item the user clicks, and a value set back from a saved filter.
#include "core/ui/GrupoRadio.h"

#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(GrupoSimNao, ItensValoresEEscolhaDoUsuario)
{
    QWidget pai;
    TGrupoRadio* grupo = CriaGrupoSimNao(QStringLiteral("ConsSaldoAnt"), QStringLiteral("Considerar Saldo Anterior?"), &pai);
    pai.show();
    ASSERT_EQ(grupo->parent(), &pai);
    EXPECT_EQ(grupo->objectName(), QStringLiteral("ConsSaldoAnt"));
    EXPECT_EQ(grupo->title(), QStringLiteral("Considerar Saldo Anterior?"));
    auto* sim = grupo->findChild<QRadioButton*>(QStringLiteral("ConsSaldoAnt0"));
    auto* nao = grupo->findChild<QRadioButton*>(QStringLiteral("ConsSaldoAnt1"));
    ASSERT_TRUE(sim && nao);
    EXPECT_EQ(sim->text(), QStringLiteral("Sim"));
    EXPECT_EQ(nao->text(), QStringLiteral("Não"));
    // Side by side, and nothing chosen until someone chooses.
    EXPECT_EQ(sim->y(), nao->y());
    EXPECT_LT(sim->x(), nao->x());
    EXPECT_TRUE(grupo->Valor().isEmpty());

    QTest::mouseClick(nao, Qt::LeftButton);
    EXPECT_EQ(grupo->Valor(), QStringLiteral("N"));
    QTest::mouseClick(sim, Qt::LeftButton);
    EXPECT_EQ(grupo->Valor(), QStringLiteral("S"));
    grupo->DefineValor(QStringLiteral("N"));
    EXPECT_TRUE(nao->isChecked());
    EXPECT_FALSE(sim->isChecked());
}
