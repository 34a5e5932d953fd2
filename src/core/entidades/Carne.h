#pragma once

// The statements of this register that several screens and writers run
// through their own query; each text lives here once.

#include <QString>

namespace Entidades::Carne {
QString SqlContaSelecionados();
}
