// Qt's own texts in Portuguese through Qt's translations.
#include "shell/TraducoesQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

// Without the translation files nothing is installed and Qt stays as it was.
TEST(TraducoesQt, SemArquivosNadaMuda)
{
    QTemporaryDir vazia;
    ASSERT_TRUE(vazia.isValid());
    EXPECT_FALSE(FCarregaTraducoesQt(*QCoreApplication::instance(), vazia.path()));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
}

// With Debian's qt6-translations-l10n, a standard button speaks Portuguese.
TEST(TraducoesQt, BotoesPadraoEmPortugues)
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(QDir(pasta).filePath(QStringLiteral("qtbase_pt_BR.qm"))))
        GTEST_SKIP() << "qt6-translations-l10n não instalado";
    ASSERT_TRUE(FCarregaTraducoesQt(*QCoreApplication::instance()));
    {
        QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_TRUE(caixa.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("Cancelar")));
    }
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
