#pragma once

// Enter on a filter field runs that field's check: a screen's fields and
// their checks declared as a table, read by FConfereSaida.
//   const TSaidaCampo<TFRlX> kSaidas[] = {
//       {[](const TFRlX& t, const QWidget* w) { return w == t.DataIni; }, [](TFRlX& t, QWidget*) { return t.DataIniExit2(); }},
//   };
//   if (enter && !FConfereSaida(*this, focusWidget(), kSaidas)) return true;

#include <cstddef>

class QWidget;

template <class Tela>
struct TSaidaCampo {
    bool (*doCampo)(const Tela& tela, const QWidget* foco); // the entry is the field's
    bool (*confere)(Tela& tela, QWidget* foco);             // its check: false when refused
};

// The check of the first entry that is the focused field's (true when none is).
template <class Tela, std::size_t N>
bool FConfereSaida(Tela& tela, QWidget* foco, const TSaidaCampo<Tela> (&saidas)[N])
{
    for (const TSaidaCampo<Tela>& s : saidas)
        if (s.doCampo(tela, foco))
            return s.confere(tela, foco);
    return true;
}
