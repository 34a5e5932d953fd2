/*
 * Makes the item screens' forms creatable by name. Each form's class name is registered with a
 * factory that builds a new instance under the parent widget it is given. These cover the
 * unavailable-product requests, the school-list searches and import, and the grade return.
 */
#include "sales/items/RegistroSalesItems.h"
#include "core/ui/FormRegistry.h"
#include "sales/items/listaescolar/ImportaListaEscolar.h"
#include "sales/items/listaescolar/PesqListaEscolar.h"
#include "sales/items/listaescolar/RetornaGrade.h"
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"
#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"

void registerSalesItemsForms(FormRegistry& registro)
{
    // Each key matches the class it builds, and each lambda returns a fresh form owned by the
    // given parent.
    registro.Registra(QStringLiteral("TfrmProdutosNaoDisponiveis"),
                      [](QWidget* pai) { return new TfrmProdutosNaoDisponiveis(pai); });
    registro.Registra(QStringLiteral("TfrmPesqSolProdNaoDisp"), [](QWidget* pai) { return new TfrmPesqSolProdNaoDisp(pai); });
    registro.Registra(QStringLiteral("TRlSolProd"), [](QWidget* pai) { return new TRlSolProd(pai); });
    registro.Registra(QStringLiteral("TFPesqListaEscolar"), [](QWidget* pai) { return new TFPesqListaEscolar(pai); });
    registro.Registra(QStringLiteral("TFPesqEscola"), [](QWidget* pai) { return new TFPesqEscola(pai); });
    registro.Registra(QStringLiteral("TFPesqTurma"), [](QWidget* pai) { return new TFPesqTurma(pai); });
    registro.Registra(QStringLiteral("TFPesqTipoListaEsc"), [](QWidget* pai) { return new TFPesqTipoListaEsc(pai); });
    registro.Registra(QStringLiteral("TFRetornaGrade"), [](QWidget* pai) { return new TFRetornaGrade(pai); });
    registro.Registra(QStringLiteral("TFImportaListaEscolar"), [](QWidget* pai) { return new TFImportaListaEscolar(pai); });
}
