#pragma once

// How GoogleTest prints the project's values in a failed assertion; no
// widget, so the tests of the rules (test_regras) use it too.
#include <QString>
#include <ostream>

#include "core/MaquinaOpcao.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(TOpcao o, std::ostream* os)
{
    *os << (o == TOpcao::Nenhuma ? std::string("nenhuma") : FTituloOpcao(o).toStdString());
}
