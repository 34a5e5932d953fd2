/*
 * Fills one FormRegistry in place by calling, in a fixed sequence, the registration function of
 * each of 23 modules, from the shell through optics and schema. The program's start-up runs it
 * before the main menu is built, and the screen-opening benchmark runs it before making the
 * registry current.
 */
#include "RegistraTelas.h"

#include "core/ui/FormRegistry.h"
#include "shell/RegistroShell.h"
#include "printing/RegistroPrinting.h"
#include "registers/products/RegistroProducts.h"
#include "registers/customers/RegistroCustomers.h"
#include "registers/suppliers/RegistroSuppliers.h"
#include "registers/commercial/RegistroCommercial.h"
#include "finance/RegistroFinance.h"
#include "stock/RegistroStock.h"
#include "fuel/shifts/RegistroFuelShifts.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "sales/pos/RegistroSalesPos.h"
#include "sales/closing/RegistroSalesClosing.h"
#include "sales/items/RegistroSalesItems.h"
#include "sales/printing/RegistroSalesPrinting.h"
#include "einvoice/bindings/RegistroEinvoiceBindings.h"
#include "einvoice/services/RegistroEinvoiceServices.h"
#include "invoicing/RegistroInvoicing.h"
#include "purchases/RegistroPurchases.h"
#include "reports/management/RegistroReportsManagement.h"
#include "reports/generator/RegistroReportsGenerator.h"
#include "fiscal/RegistroFiscal.h"
#include "optics/RegistroOptics.h"
#include "schema/RegistroSchema.h"

// Each module adds its own screens to the same registry, which is passed by reference and filled
// in place. The caller keeps ownership and must keep it alive for as long as screens are opened
// through it.
void RegistraTelas(FormRegistry& registro)
{
    registerShellForms(registro);
    registerPrintingForms(registro);
    registerProductsForms(registro);
    registerCustomersForms(registro);
    registerSuppliersForms(registro);
    registerCommercialForms(registro);
    registerFinanceForms(registro);
    registerStockForms(registro);
    registerFuelShiftsForms(registro);
    registerFuelReportsForms(registro);
    registerSalesPosForms(registro);
    registerSalesClosingForms(registro);
    registerSalesItemsForms(registro);
    registerSalesPrintingForms(registro);
    registerEinvoiceBindingsForms(registro);
    registerEinvoiceServicesForms(registro);
    registerInvoicingForms(registro);
    registerPurchasesForms(registro);
    registerReportsManagementForms(registro);
    registerReportsGeneratorForms(registro);
    registerFiscalForms(registro);
    registerOpticsForms(registro);
    registerSchemaForms(registro);
}
