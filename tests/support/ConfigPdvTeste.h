#pragma once

// The sales screen's configuration dialog (FCoPDVNF) as the manager of a new
// station fills it: the default operation typed, the shop's stock not
// checked, and whatever boxes the test ticks before pressing Ok.
#include "TelaTeste.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

inline void PreencheConfigPdvEstacaoNova(QDialog* d, const QString& operacao)
{
    auto* e = d->findChild<QLineEdit*>(QStringLiteral("TpOpPad"));
    ASSERT_TRUE(e);
    e->setFocus();
    QTest::keyClicks(e, operacao);
    QTest::keyClick(e, Qt::Key_Return);
    // The shop's stock is not kept yet: the sales screen does not check it.
    auto* naoValida = d->findChild<QRadioButton*>(QStringLiteral("RgValidEstPDV1"));
    ASSERT_TRUE(naoValida);
    ClicaPaginaDoControle(naoValida);
    QTest::mouseClick(naoValida, Qt::LeftButton, {}, QPoint(5, naoValida->height() / 2));
    ASSERT_TRUE(naoValida->isChecked());
}

// Ticks a box of the dialog, on its page.
inline void MarcaConfigPdv(QDialog* d, const char* nome)
{
    auto* caixa = d->findChild<QCheckBox*>(QString::fromLatin1(nome));
    ASSERT_TRUE(caixa) << nome;
    ClicaPaginaDoControle(caixa);
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    ASSERT_TRUE(caixa->isChecked()) << nome;
}
