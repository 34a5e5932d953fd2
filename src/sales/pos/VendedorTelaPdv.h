#pragma once

// The salesman the sales screen fixes for its sales.

#include <QString>

class TParametrosPdv;

// The parameters give the screen no way to name a salesman: he is not
// asked in the header (PARAFAT.InfVend), by badge (INFCODBARRASVEND) nor
// when the screen opens (PedeVendInicioPdv). The sale then goes to the
// user's own salesman, the one the menu required and whose shift the sale
// is written on.
bool FVendedorNaoInformadoPdv(const TParametrosPdv& par);

// The salesman fixed when the screen opens: the user's salesman when
// PARAPDV.UsaVendedorCadUsuario is "S" or when no salesman can be named on
// the screen; otherwise none (the salesman prompt may still fix one).
QString FVendedorFixoInicialPdv(const TParametrosPdv& par, const QString& vendedorUsuario);
