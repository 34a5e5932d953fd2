#include "sales/items/RegistroSalesItems.h"
#include "core/ui/FormRegistry.h"
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"

void registerSalesItemsForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TfrmProdutosNaoDisponiveis"),
                      [](QWidget* pai) { return new TfrmProdutosNaoDisponiveis(pai); });
}
