/*
 * Registers each finance form with the form registry under its class name, paired with a factory
 * that builds the form on a given parent widget.
 */
#include "finance/RegistroFinance.h"
#include "core/ui/FormRegistry.h"
#include "finance/CadCdPra.h"
#include "finance/CadCtCtb.h"
#include "finance/CadForma.h"
#include "finance/CadPContas.h"
#include "finance/CdAdmCC.h"
#include "finance/IncCr.h"
#include "finance/LiBCad.h"
#include "finance/ListaCred.h"
#include "finance/MostraContas.h"
#include "finance/PesqCheques.h"
#include "finance/PrecoPromSegm.h"

void registerFinanceForms(FormRegistry& registro)
{
    // The accounting-entry check asks a missing account with the chart's picker.
    PInstalaEscolhaConta();
    // Each lambda only runs when the registry calls it, so no form is built here. Every key is the
    // class's own name spelled out, so a lookup by name gets that class.
    registro.Registra(QStringLiteral("TCadCdPra"), [](QWidget* pai) { return new TCadCdPra(pai); });
    registro.Registra(QStringLiteral("TCadCtCtb"), [](QWidget* pai) { return new TCadCtCtb(pai); });
    registro.Registra(QStringLiteral("TCadForma"), [](QWidget* pai) { return new TCadForma(pai); });
    registro.Registra(QStringLiteral("TCadPContas"), [](QWidget* pai) { return new TCadPContas(pai); });
    registro.Registra(QStringLiteral("TFCdAdmCC"), [](QWidget* pai) { return new TFCdAdmCC(pai); });
    registro.Registra(QStringLiteral("TFIncCr"), [](QWidget* pai) { return new TFIncCr(pai); });
    registro.Registra(QStringLiteral("TFListaCred"), [](QWidget* pai) { return new TFListaCred(pai); });
    registro.Registra(QStringLiteral("TFLiBCad"), [](QWidget* pai) { return new TFLiBCad(pai); });
    registro.Registra(QStringLiteral("TFPesqCheques"), [](QWidget* pai) { return new TFPesqCheques(pai); });
    // The segment promotional price form is registered last, in the same way as the others; the
    // order of registration has no other effect here.
    registro.Registra(QStringLiteral("TFPrecoPromSegm"), [](QWidget* pai) { return new TFPrecoPromSegm(pai); });
}
