/*
 * Reads the sales parameters to decide whether the screen offers any way to name a salesman, and
 * from that which salesman is fixed when the screen opens.
 */
#include "sales/pos/VendedorTelaPdv.h"

#include "sales/pos/ParametrosPdv.h"

namespace {

// Only an exact "S" counts as yes; lowercase or blank values count as no.
bool SimVendedorPdv(const QString& v) { return v == QLatin1String("S"); }

} // namespace

bool FVendedorNaoInformadoPdv(const TParametrosPdv& par)
{
    return !SimVendedorPdv(par.Fat(QStringLiteral("INFVEND"))) &&
           !SimVendedorPdv(par.Fat(QStringLiteral("INFCODBARRASVEND"))) &&
           !SimVendedorPdv(par.Fat(QStringLiteral("PEDEVENDINICIOPDV")));
}

QString FVendedorFixoInicialPdv(const TParametrosPdv& par, const QString& vendedorUsuario)
{
    if (SimVendedorPdv(par.Pdv(QStringLiteral("USAVENDEDORCADUSUARIO"))) || FVendedorNaoInformadoPdv(par))
        return vendedorUsuario.trimmed();
    return {};
}
