#pragma once

#include <QString>
#include <vector>

// How a menu item shows its form.
enum class TModoAbertura { Filha, Normal, Modal };

// One row of the main menu: the item's object name, the top menu (and an
// optional submenu after "|"), caption, hint (the name access levels are
// kept under), the form class it opens and how, and its shortcut.
struct TItemMenu {
    const char* objeto;
    const char* menu;
    const char* legenda;
    const char* dica;
    const char* classe;
    TModoAbertura modo = TModoAbertura::Filha;
    const char* atalho = "";
    // Kept out of sight and disabled whatever the user's access: nothing
    // in the program shows it.
    bool oculto = false;
};

// Every item the main menu may hold. An item whose class is not registered
// is left out of the menu.
const std::vector<TItemMenu>& TabelaMenu();

// The last item of the table that opens the given form class; null when none.
const TItemMenu* FItemMenuDaClasse(const QString& classe);
