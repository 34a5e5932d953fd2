/*
 * Registers the stock module's forms in a FormRegistry. Each form is stored under its class name
 * as a string, with a lambda that builds a new instance under the parent widget it is given.
 * registerStockForms must run before any of these names is looked up. The keys are plain strings,
 * so each one must stay in step with any lookup that uses that name.
 */
#include "stock/RegistroStock.h"
#include "core/ui/FormRegistry.h"
#include "stock/FCoKardex.h"
#include "stock/FImpEntSai.h"
#include "stock/FMovEnSai.h"
#include "stock/registers/FAcertaRedZ.h"
#include "stock/registers/FAlteraPrecoProm.h"
#include "stock/registers/FCaixaCentr.h"
#include "stock/registers/FCdCausa.h"
#include "stock/registers/FChequeTroco.h"
#include "stock/registers/FRegAnaComb.h"

// Each factory runs again on every creation, so every call returns a fresh form.
void registerStockForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFCoKardex"), [](QWidget* pai) { return new TFCoKardex(pai); });
    registro.Registra(QStringLiteral("TFImpEntSai"), [](QWidget* pai) { return new TFImpEntSai(pai); });
    registro.Registra(QStringLiteral("TFAcertaRedZ"), [](QWidget* pai) { return new TFAcertaRedZ(pai); });
    registro.Registra(QStringLiteral("TFCaixaCentr"), [](QWidget* pai) { return new TFCaixaCentr(pai); });
    registro.Registra(QStringLiteral("TFAlteraPrecoProm"), [](QWidget* pai) { return new TFAlteraPrecoProm(pai); });
    registro.Registra(QStringLiteral("TFCdCausa"), [](QWidget* pai) { return new TFCdCausa(pai); });
    registro.Registra(QStringLiteral("TFChequeTroco"), [](QWidget* pai) { return new TFChequeTroco(pai); });
    registro.Registra(QStringLiteral("TFRegAnaComb"), [](QWidget* pai) { return new TFRegAnaComb(pai); });
    registro.Registra(QStringLiteral("TFMovEnSai"), [](QWidget* pai) { return new TFMovEnSai(pai); });
}
