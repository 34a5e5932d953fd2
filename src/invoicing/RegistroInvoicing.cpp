/*
 * Registers the invoicing forms and installs the two hooks that let the sale closing undo an
 * order's invoicing. FCancelaFaturamentoReFaturamento runs the cancellation inside the caller's
 * transaction and hands back the steps to run once it is known whether that transaction committed.
 * FPreparaCancelamentoReFaturamento only runs the checks.
 */
#include "invoicing/RegistroInvoicing.h"
#include "core/db/Conexao.h"
#include "core/ui/FormRegistry.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/FCancFat.h"
#include "invoicing/cancellation/RegistroServicosNFe.h"
#include "invoicing/layouts/FTabNF.h"
#include "invoicing/orders/FNfVarPedPosto.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/pos/RefaturamentoPdv.h"

#include <memory>

// Returns false when the checks or the undoing refuse, and in that case pendente is left unset.
bool FCancelaFaturamentoReFaturamento(const QString& empresa, const QString& tipo, const QString& pedido,
                                      TEtapasAutoridadePdv& pendente)
{
    // The sale closing undoes the earlier invoicing of the order on the main
    // database inside the transaction in which it writes the order again;
    // the authorities are asked at the end of that transaction.
    TOpcoesCriacaoCancelaFatur c;
    c.Conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    c.UsaConexaoPropria = true;
    // The object is shared, so the three closures below keep it alive after this function returns,
    // until the caller drops them.
    const auto objeto = std::make_shared<TCancelaFatur>(c);
    TCancelaFatur& cancela = *objeto;
    TOpcoesCancelaFaturamento o;
    o.CodEmpresa = empresa;
    o.TipoPedido = tipo;
    o.CodPedido = pedido;
    // These options ask for the invoicing to be undone without handling the fiscal documents or
    // returning the NF number, while NFe cancellation is still allowed.
    o.TratarDocumentosFiscais = false;
    o.RetornarNumeroNF = false;
    o.PermitirCancelamentoNFe = true;
    o.RegerarReceberPedidos = true;
    o.NotaDeVariosPedidos = false;
    o.NaTransacaoDoChamador = true;
    if (!cancela.FCancelaFaturamento(o))
        return false;
    // The caller runs Autoridades at the end of its transaction, then AposConfirmar after a commit
    // or AposFalha after a failure.
    pendente.Autoridades = [objeto] { objeto->PCancelaNasAutoridades(); };
    pendente.AposConfirmar = [objeto] { objeto->PConcluiAposConfirmacao(); };
    pendente.AposFalha = [objeto] { objeto->PRegistraAposFalha(); };
    return true;
}

bool FPreparaCancelamentoReFaturamento(const QString& empresa, const QString& tipo, const QString& pedido)
{
    // The sales screen's re-invoicing: only the checks, the undoing is the
    // closing's.
    TOpcoesCriacaoCancelaFatur c;
    c.Conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    c.UsaConexaoPropria = true;
    TCancelaFatur cancela(c);
    // No NF number or series is given, so the checks take the order path.
    return cancela.FPreparaCancelamento(empresa, tipo, pedido, QString(), QString());
}

void registerInvoicingForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFTabNF"), [](QWidget* pai) { return new TFTabNF(pai); });
    registro.Registra(QStringLiteral("TFTabPdv"), [](QWidget* pai) { return new TFTabPdv(pai); });
    registro.Registra(QStringLiteral("TFCancFat"), [](QWidget* pai) { return new TFCancFat(pai); });
    registro.Registra(QStringLiteral("TFNfVarPedPosto"), [](QWidget* pai) { return new TFNfVarPedPosto(pai); });
    RegistraServicosNFeCancelamento();
    DefineCancelaFaturamentoPdv(&FCancelaFaturamentoReFaturamento);
    // From here on, the sales side reaches these two functions through the hooks.
    DefinePreparaCancelamentoPdv(&FPreparaCancelamentoReFaturamento);
}
