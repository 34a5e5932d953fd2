/*
 * Works out the ICMS ST paid outside the invoice for one item from its figures and the typed
 * margin, base and rate (all percents), answering 0 when the result is not finite.
 */
#include "purchases/dialogs/IcmsStForaNf.h"

#include <cmath>

double FCalculaIcmsStForaNf(const TFigurasStForaNf& f, double lucro, double base, double aliquota)
{
    const double baseBruta =
        (f.PrecoNf - f.DescUnitario) * f.Quantidade + f.ValorIpi + f.BaseFrete + f.Encargos;
    const double debito = (1 + lucro / 100) * baseBruta * (aliquota / 100) * (base / 100);
    const double credito =
        f.BaseFrete * f.AliqFrete / 100 + f.ValorIcms + f.Encargos * f.AliqEncargos / 100 * f.BaseEncargos / 100;
    const double valor = debito - credito;
    return std::isfinite(valor) ? valor : 0;
}
