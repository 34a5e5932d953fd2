/*
 * Installs Qt's Brazilian Portuguese qtbase translation, loaded from the given folder or from Qt's
 * translations folder; the translator is owned by the application and freed at once when loading
 * fails.
 */
#include "shell/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool FCarregaTraducoesQt(QCoreApplication& aplicacao, const QString& pasta)
{
    const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), onde)) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
