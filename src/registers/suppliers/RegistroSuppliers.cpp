/*
 * Registers each supplier-area screen with the form registry under its class name, as a factory
 * that builds a new screen under the given parent, and then installs the customer history page.
 */
#include "registers/suppliers/RegistroSuppliers.h"
#include "core/ui/FormRegistry.h"
#include "registers/suppliers/CadCid.h"
#include "registers/suppliers/CadTipFor.h"
#include "registers/suppliers/FCadTrans.h"
#include "registers/suppliers/FCdClCli.h"
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/HistoricoCli.h"

void registerSuppliersForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadCid"), [](QWidget* pai) { return new TCadCid(pai); });
    registro.Registra(QStringLiteral("TCadTipFor"), [](QWidget* pai) { return new TCadTipFor(pai); });
    registro.Registra(QStringLiteral("TFCdForne"), [](QWidget* pai) { return new TFCdForne(pai); });
    registro.Registra(QStringLiteral("TFCadTrans"), [](QWidget* pai) { return new TFCadTrans(pai); });
    registro.Registra(QStringLiteral("TFCdClCli"), [](QWidget* pai) { return new TFCdClCli(pai); });
    // The customer screens show this history on their "Histórico" page.
    PInstalaHistoricoCliente();
}
