/*
 * Hooks a callback to the MDI area's activation signal, filtered to the window's own child window.
 */
#include "core/ui/AtivacaoMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>

bool FLigaAtivacaoMdi(QWidget* janela, std::function<void()> aoAtivar)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return false;
    // The link ends with the window, and each successful call adds one more link.
    QObject::connect(area, &QMdiArea::subWindowActivated, janela,
                     [sub, aoAtivar = std::move(aoAtivar)](QMdiSubWindow* ativa) {
                         if (ativa == sub)
                             aoAtivar();
                     });
    return true;
}
