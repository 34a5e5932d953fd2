#pragma once

// What a key typed on "Configurações do PDV" does, told from where it was
// typed (by control names); the form carries it out.

#include <QString>
#include <QStringList>

struct TLugarTeclaConfigPdv {
    int Tecla = 0;
    // The control typed in and the controls it sits in, nearest first.
    QStringList Nomes;
    bool Lookup = false;      // a lookup beside a code field
    bool ListaAberta = false; // the control's own drop-down list is open
    bool ListaNaTela = false; // some list of the form is open
    bool Codificacao = false; // the profit coding panel is shown
};

enum class TAcaoTeclaConfigPdv {
    Padrao,            // the form's usual handling
    Consome,           // taken, nothing done
    Repassa,           // left to the control
    FechaCodificacao,  // the profit coding panel closes, as its Cancelar
    LimpaOperacao,     // the operation emptied, on to the quantity mask
    VoltaPrecos,       // back to the choice of "Preços de produtos"
    FocaOkCodificacao, // the last code goes to the panel's Ok
    SaiComEnter,       // the field's check on leaving, then the usual Enter
};

TAcaoTeclaConfigPdv FAcaoTeclaConfigPdv(const TLugarTeclaConfigPdv& lugar);

// Lookups whose first row, taken on arriving with Enter, moves on when
// chosen with the mouse.
bool FLookupSegueAoEscolherCfg(const QString& lookup);
