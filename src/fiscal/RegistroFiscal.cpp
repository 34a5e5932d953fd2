/*
 * Registers three fiscal screens with the form registry under their class-name strings, each
 * factory creating its form with the given parent widget.
 */
#include "fiscal/RegistroFiscal.h"
#include "core/ui/FormRegistry.h"
#include "fiscal/ecf/FDadosRedZ.h"
#include "fiscal/inciso/FArqIncisoXII.h"
#include "fiscal/sintegra/FGeraSintegra.h"

void registerFiscalForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFGeraSintegra"), [](QWidget* pai) { return new TFGeraSintegra(pai); });
    registro.Registra(QStringLiteral("TFDadosRedZ"), [](QWidget* pai) { return new TFDadosRedZ(pai); });
    registro.Registra(QStringLiteral("TFArqIncisoXII"), [](QWidget* pai) { return new TFArqIncisoXII(pai); });
}
