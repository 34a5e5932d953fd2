/*
 * Registers the purchases module's forms in a FormRegistry, each under a class-name string paired
 * with a factory. Each factory builds a new form with the given parent widget, so the parent owns
 * it once it is created. Two settings and listing modules register their own forms through the
 * helper calls at the end.
 */
#include "purchases/RegistroPurchases.h"
#include "core/pesquisa/PesqTransp.h"
#include "core/ui/FormRegistry.h"
#include "purchases/dialogs/CompDadosNF.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/dialogs/FatorConversao.h"
#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/dialogs/PesqProjeto.h"
#include "purchases/dialogs/Rateio.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/PesqEntProd.h"
#include "purchases/listings/FiltroNFEntC.h"
#include "purchases/registers/CadModeloNF.h"
#include "purchases/settings/ConfigEntProd.h"

void registerPurchasesForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFEntProd"), [](QWidget* pai) { return new TFEntProd(pai); });
    registro.Registra(QStringLiteral("TFDigICmsStForaNf"), [](QWidget* pai) { return new TFDigICmsStForaNf(pai); });
    registro.Registra(QStringLiteral("TFCompDadosNF"), [](QWidget* pai) { return new TFCompDadosNF(pai); });
    registro.Registra(QStringLiteral("TselFatorConversao"), [](QWidget* pai) { return new TselFatorConversao(pai); });
    registro.Registra(QStringLiteral("TFItensEntProd"), [](QWidget* pai) { return new TFItensEntProd(pai); });
    registro.Registra(QStringLiteral("TFItensDocOrigem"), [](QWidget* pai) { return new TFItensDocOrigem(pai); });
    registro.Registra(QStringLiteral("TFPesqProjeto"), [](QWidget* pai) { return new TFPesqProjeto(pai); });
    registro.Registra(QStringLiteral("TfrmRateio"), [](QWidget* pai) { return new TfrmRateio(pai); });
    registro.Registra(QStringLiteral("TFPesqTransp"), [](QWidget* pai) { return new TFPesqTransp(pai); });
    registro.Registra(QStringLiteral("TFPesqEntProd"), [](QWidget* pai) { return new TFPesqEntProd(pai); });
    registro.Registra(QStringLiteral("TCadModeloNF"), [](QWidget* pai) { return new TCadModeloNF(pai); });
    // These helpers add their forms to the same registry, so a single call to
    // registerPurchasesForms covers both modules.
    RegistraConfigEntProd(registro);
    RegistraFiltroNFEntC(registro);
}
