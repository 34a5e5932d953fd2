/*
 * Resolves the form to check, then answers its level from Acessos, disabling the buttons of an MDI
 * child at level "0".
 */
#include "core/ui/AcessosTela.h"

#include "core/Acessos.h"
#include "core/LoginContext.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace {

// Takes the active child of the first top-level window whose MDI area has one; otherwise takes the
// application's active window.
QWidget* FormAtivoAcessos()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* area = w->findChild<QMdiArea*>()) {
            if (QMdiSubWindow* sub = area->activeSubWindow())
                return sub->widget();
        }
    }
    return QApplication::activeWindow();
}

} // namespace

QString NivelPermissaoForm(QWidget* form)
{
    if (!form)
        form = FormAtivoAcessos();
    // With no form found, the answer is "0" and no button is touched.
    if (!form)
        return QStringLiteral("0");
    if (FUsuarioInterno(LoginContext().Usuario) || Acessos().AcessoTotal())
        return QStringLiteral("3");
    const QString nivel = Acessos().Nivel(form->objectName());
    if (nivel == QLatin1String("0") && qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        for (QPushButton* b : form->findChildren<QPushButton*>())
            b->setEnabled(false);
    }
    return nivel;
}
