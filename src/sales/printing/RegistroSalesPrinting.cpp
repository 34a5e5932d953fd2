/*
 * Wires the sales printing module into the application. It registers the observation setup,
 * installs the order-print routine and the delivery services, and adds two forms to the registry
 * by name. Each callback is handed over once here and runs later, when its caller needs it.
 */
#include "sales/printing/RegistroSalesPrinting.h"
#include "core/ServicosEntrega.h"
#include "core/ui/FormRegistry.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/closing/RelFechaVd.h"
#include "sales/printing/delivery/FDefineEntrega.h"
#include "sales/printing/orderprint/ConfObserv.h"
#include "sales/printing/orderprint/ImpressaoPedido.h"
#include "printing/documents/TabPdv.h"

void registerSalesPrintingForms(FormRegistry& registro)
{
    RegistraConfObserv(registro);
    // The sale's print: one engine per copy, on the report the sales screen
    // started and finishes.
    DefineImpressaoPedido([](const QString& empresa, const QString& pedido, const QString& layout, int vias, int via,
                             TPrintFast& impressora, TConexao* conexao) {
        // Each print request builds a fresh TImpressaoPedido, so no state is carried from one copy
        // or order to the next.
        TImpressaoPedido ip;
        ip.PImprimePedido(empresa, pedido, layout, vias, via, impressora, conexao);
    });
    // The delivery routines the invoice cancellation calls.
    TServicosEntrega entrega;
    // A lambda is used so the delivery-control check is made at each call, not once at
    // registration.
    entrega.UtilizaControleEntrega = [] { return FUtilizaControleEntrega(); };
    entrega.BuscaIdEntregaC = &BuscaIdEntregaC;
    entrega.BuscaItensEntregaNF = &BuscaItensEntregaNF;
    entrega.LimpaNFEntrega = &LimpaNFEntrega;
    // The services are handed over only after every member is filled in.
    DefineServicosEntrega(entrega);
    registro.Registra(QStringLiteral("TFDefineEntrega"), [](QWidget* pai) { return new TFDefineEntrega(pai); });
    // The closing report is built through its Abre factory, not with a plain new like the delivery
    // form.
    registro.Registra(QStringLiteral("TFRelFechaVd"), [](QWidget* pai) { return TFRelFechaVd::Abre(pai); });
}
