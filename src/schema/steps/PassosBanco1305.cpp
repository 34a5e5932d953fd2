// Update steps that follow the 13.05 layout: the purchase invoices' vehicle
// plate.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/DataSet.h"

// Each purchase invoice without a plate takes the first seven characters of
// its carrier's plate. A plate typed on the invoice stays as it is.
void PassoAtualizaPlacaVeiculo(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral(
        "Update NFEntrC Set PlacaVeiculo = SubStr((Select Placa From Transpt Where Transpt.CodTranspt = "
        "NFEntrC.CodTranspt),1,7) Where PlacaVeiculo Is Null And Exists (Select 1 From Transpt Where "
        "Transpt.CodTranspt = NFEntrC.CodTranspt And Transpt.Placa Is Not Null)"));
    q.ExecSQL();
}
