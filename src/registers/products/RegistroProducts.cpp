/*
 * Registers each form of the product register with the FormRegistry under its class name, as a
 * lambda that builds the form with the given parent widget. No form is built here: a form object
 * only comes into being when the registry runs the stored factory for that name.
 */
#include "registers/products/RegistroProducts.h"
#include "core/ui/FormRegistry.h"
#include "registers/products/FCdGrupo.h"
#include "registers/products/FCdProd.h"
#include "registers/products/custo/FCalcCust.h"
#include "registers/products/familias/FormFamiliasProdutos.h"
#include "registers/products/FCdProSG.h"
#include "registers/products/ecommerce/CadProdutoECom.h"
#include "registers/products/grades/FDefAut.h"
#include "registers/products/grades/FProdGrade.h"
#include "registers/products/satellites/CdLocProd.h"
#include "registers/products/satellites/CdSegm.h"
#include "registers/products/satellites/FCdClasFi.h"
#include "registers/products/satellites/FCdFabri.h"
#include "registers/products/satellites/FCdMenTb.h"
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/settings/FBuscaProduto.h"
#include "registers/products/settings/FConfProd.h"
#include "registers/products/satellites/FCdPrFor.h"
#include "registers/products/satellites/FProdFot.h"
#include "registers/products/satellites/FUnidPro.h"

void registerProductsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
    // The key string is the name under which the form is asked for, so it must match the caller's
    // text exactly. Each factory returns a new form on `pai`; when `pai` is not null and the form
    // hands it to its QWidget base, Qt's parent ownership deletes the form with that parent.
    registro.Registra(QStringLiteral("TFCdProd"), [](QWidget* pai) { return new TFCdProd(pai); });
    registro.Registra(QStringLiteral("TFormFamiliasProdutos"),
                      [](QWidget* pai) { return new TFormFamiliasProdutos(pai); });
    registro.Registra(QStringLiteral("TFCalcCust"), [](QWidget* pai) { return new TFCalcCust(pai); });
    registro.Registra(QStringLiteral("TFCdGrupo"), [](QWidget* pai) { return new TFCdGrupo(pai); });
    registro.Registra(QStringLiteral("TFCdProSG"), [](QWidget* pai) { return new TFCdProSG(pai); });
    registro.Registra(QStringLiteral("TFCdFabri"), [](QWidget* pai) { return new TFCdFabri(pai); });
    registro.Registra(QStringLiteral("TCdLocProd"), [](QWidget* pai) { return new TCdLocProd(pai); });
    registro.Registra(QStringLiteral("TCdSegm"), [](QWidget* pai) { return new TCdSegm(pai); });
    registro.Registra(QStringLiteral("TFCdClasFi"), [](QWidget* pai) { return new TFCdClasFi(pai); });
    registro.Registra(QStringLiteral("TFCdMenTb"), [](QWidget* pai) { return new TFCdMenTb(pai); });
    registro.Registra(QStringLiteral("TFCdPrFor"), [](QWidget* pai) { return new TFCdPrFor(pai); });
    registro.Registra(QStringLiteral("TFDefAut"), [](QWidget* pai) { return new TFDefAut(pai); });
    // Grade forms, like the other satellite forms, go through the same registry. A form reached
    // only from inside another form still needs an entry here if it is opened by name.
    registro.Registra(QStringLiteral("TFProdGrade"), [](QWidget* pai) { return new TFProdGrade(pai); });
    // Opened only by the product form.
    // Opened by the product form through TFCadProdutoECom::AbreProduto.
    registro.Registra(QStringLiteral("TFCadProdutoECom"), [](QWidget* pai) { return new TFCadProdutoECom(pai); });
    registro.Registra(QStringLiteral("TFConfProd"), [](QWidget* pai) { return new TFConfProd(pai); });
    registro.Registra(QStringLiteral("TFUnidPro"), [](QWidget* pai) { return new TFUnidPro(pai); });
    registro.Registra(QStringLiteral("TFProdFot"), [](QWidget* pai) { return new TFProdFot(pai); });
    registro.Registra(QStringLiteral("TFBuscaProduto"), [](QWidget* pai) { return new TFBuscaProduto(pai); });
    // This entry is split over two lines only for length. It follows the same pattern as the
    // others: the name string must match the form's class name as callers spell it.
    registro.Registra(QStringLiteral("TFCadIcmsProdutoEmpresa"),
                      [](QWidget* pai) { return new TFCadIcmsProdutoEmpresa(pai); });
}
