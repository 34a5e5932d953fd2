#pragma once

// The access level of a form on screen: the rule (levels per form name)
// lives in core/Acessos.h; this part finds the form and disables its buttons.

#include <QString>

class QWidget;

// Level of a form for the current user: "3" for ADMIN and MESTRE and for
// full-access users; otherwise the stored level for the form's objectName.
// Without a form, the active MDI child (else the active window) is taken.
// A "0" on an MDI child disables all its push buttons.
QString NivelPermissaoForm(QWidget* form = nullptr);
