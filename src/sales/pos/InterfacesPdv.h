#pragma once

#include <QString>
#include <functional>

// What other subsystems may call on the open sales screen without linking
// its library: the point-of-sale configuration form re-reads the
// parameters through PAtualizaPar.
class IAtualizaParametrosPdv
{
public:
    virtual ~IAtualizaParametrosPdv() = default;
    virtual void PAtualizaPar() = 0;
};

// The sales screen while it is open (null otherwise).
IAtualizaParametrosPdv* FTelaPdvAberta();

// Work of buttons whose screens come later (the salesman prompt, F9
// discounts, F10/F11 saving, F12 closing, search, listing ...): each button
// of the sales screen calls the hook registered under its object name.
// Without one the button says the operation is not available yet.
using TGanchoPdv = std::function<void(QObject* tela)>;
void DefineGanchoPdv(const QString& botao, TGanchoPdv gancho);
bool ExecutaGanchoPdv(const QString& botao, QObject* tela);
