/*
 * Fills the form registry with one factory per commercial register, so a form can be built from a
 * class-name text. Each lambda creates its form with the parent widget it is handed. A lookup must
 * use the key, not the header the class comes from: TFCdCFOP comes from CadCfop.h and
 * TFrmCadBairro from FCadBairro.h.
 */
#include "registers/commercial/RegistroCommercial.h"
#include "core/ui/FormRegistry.h"
#include "registers/commercial/CadEst.h"
#include "registers/commercial/CadCfop.h"
#include "registers/commercial/CadFili.h"
#include "registers/commercial/CadTipoOP.h"
#include "registers/commercial/CadHistCtb.h"
#include "registers/commercial/CdGrade.h"
#include "registers/commercial/FCadBairro.h"
#include "registers/commercial/FCdPracTr.h"
#include "registers/commercial/FCdVende.h"
#include "registers/commercial/FCadMeta.h"
#include "registers/commercial/FCST.h"
#include "registers/commercial/FCdTbFret.h"
#include "registers/commercial/FCdUnid.h"
#include "registers/commercial/FcadTsubgrade.h"

// The keys are plain texts matched by whoever looks forms up. Renaming a class does not change its
// key, so each key must stay spelled as callers spell it.
void registerCommercialForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadEst"), [](QWidget* pai) { return new TCadEst(pai); });
    registro.Registra(QStringLiteral("TCadFili"), [](QWidget* pai) { return new TCadFili(pai); });
    registro.Registra(QStringLiteral("TCadHistCtb"), [](QWidget* pai) { return new TCadHistCtb(pai); });
    registro.Registra(QStringLiteral("TCdGrade"), [](QWidget* pai) { return new TCdGrade(pai); });
    registro.Registra(QStringLiteral("TFCdTbFret"), [](QWidget* pai) { return new TFCdTbFret(pai); });
    registro.Registra(QStringLiteral("TFCdUnid"), [](QWidget* pai) { return new TFCdUnid(pai); });
    registro.Registra(QStringLiteral("TfcadTsubgrade"), [](QWidget* pai) { return new TfcadTsubgrade(pai); });
    registro.Registra(QStringLiteral("TCadTipoOP"), [](QWidget* pai) { return new TCadTipoOP(pai); });
    registro.Registra(QStringLiteral("TFCdCFOP"), [](QWidget* pai) { return new TFCdCFOP(pai); });
    registro.Registra(QStringLiteral("TFrmCadBairro"), [](QWidget* pai) { return new TFrmCadBairro(pai); });
    registro.Registra(QStringLiteral("TFCdPracTr"), [](QWidget* pai) { return new TFCdPracTr(pai); });
    registro.Registra(QStringLiteral("TFCST"), [](QWidget* pai) { return new TFCST(pai); });
    registro.Registra(QStringLiteral("TFCdVende"), [](QWidget* pai) { return new TFCdVende(pai); });
    registro.Registra(QStringLiteral("TFCadMeta"), [](QWidget* pai) { return new TFCadMeta(pai); });
}
