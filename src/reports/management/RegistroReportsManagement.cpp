/*
 * Registers each management report screen with the form registry under a text name, pairing the
 * name with a factory that builds the screen on a given parent widget. Nothing is opened here: the
 * registry is only filled, and a screen is built later, when the registry calls the stored
 * factory. Most factories only construct the form. The opening and closing term screen is also
 * handed a connection, found by name, before it is returned, so whoever opens it gets a form
 * already bound to that connection.
 */
#include "reports/management/RegistroReportsManagement.h"
#include "core/db/Conexao.h"
#include "core/ui/FormRegistry.h"
#include "reports/management/station/ConsVendaPreco.h"
#include "reports/management/station/RelGerencial.h"
#include "reports/management/station/TermoAberturaFechamento.h"
#include "reports/management/cashflow/FRFluxoCai.h"
#include "reports/management/cashflow/FRelMvCheque.h"
#include "reports/management/cashflow/FRlFluAn.h"
#include "reports/management/cashflow/FRlFluSi.h"
#include "reports/management/purchases/FRlComprasPer.h"
#include "reports/management/receivables/FRlMovCl.h"
#include "reports/management/receivables/FRlVcCli.h"
#include "reports/management/station/FRelControleBrindes.h"
#include "reports/management/stock/FRlEstGrup.h"
#include "reports/management/station/FRelListaServicos.h"
#include "reports/management/station/FReprocessaECF.h"
#include "reports/management/station/FRlContratos.h"
#include "reports/management/station/FRlDifCaixa.h"
#include "reports/management/station/FRlKardex.h"
#include "reports/management/station/GraficoVendas.h"
#include "reports/management/station/FRlLucratividade.h"
#include "reports/management/station/FRlMvCartaFrete.h"
#include "reports/management/station/FRlMvContrato.h"
#include "reports/management/station/FRlMvDiario.h"
#include "reports/management/station/FRlMvTurnos.h"
#include "reports/management/station/FRlResumoOper.h"
#include "reports/management/station/FRlServicos.h"
#include "reports/management/station/FRlVendCombustiveis.h"
#include "reports/management/station/FRlVendasECFPer.h"
#include "reports/management/station/FRlVendasPer.h"

// Call this with the registry that will later open these screens. Each call to Registra stores a
// lambda that takes the parent widget and returns a newly built form of one class.
void registerReportsManagementForms(FormRegistry& registro)
{
    // In every entry here the registered text equals the class name, so a screen is asked for by
    // its class name as a string.
    registro.Registra(QStringLiteral("TFRelListaServicos"), [](QWidget* pai) { return new TFRelListaServicos(pai); });
    registro.Registra(QStringLiteral("TFRelControleBrindes"), [](QWidget* pai) { return new TFRelControleBrindes(pai); });
    registro.Registra(QStringLiteral("TFConsVendaPreco"), [](QWidget* pai) { return new TFConsVendaPreco(pai); });
    registro.Registra(QStringLiteral("TFRelGerencial"), [](QWidget* pai) { return new TFRelGerencial(pai); });
    // This factory does more than construct. PInicializa receives the connection looked up by name
    // before the form is returned.
    registro.Registra(QStringLiteral("TFrmAbertFecham"), [](QWidget* pai) {
        auto* f = new TFrmAbertFecham(pai);
        // The connection lookup runs each time a form is built, not once at registration.
        f->PInicializa(FLocalizaConexao(QStringLiteral("ZeZidivud")));
        return f;
    });
    registro.Registra(QStringLiteral("TFRlEstGrup"), [](QWidget* pai) { return new TFRlEstGrup(pai); });
    registro.Registra(QStringLiteral("TFRlContratos"), [](QWidget* pai) { return new TFRlContratos(pai); });
    registro.Registra(QStringLiteral("TFRlMvCartaFrete"), [](QWidget* pai) { return new TFRlMvCartaFrete(pai); });
    registro.Registra(QStringLiteral("TFRlMvContrato"), [](QWidget* pai) { return new TFRlMvContrato(pai); });
    registro.Registra(QStringLiteral("TFRlMvDiario"), [](QWidget* pai) { return new TFRlMvDiario(pai); });
    // Reached by its utility entry, which the menu keeps hidden until it is turned on.
    registro.Registra(QStringLiteral("TFReprocessaECF"), [](QWidget* pai) { return new TFReprocessaECF(pai); });
    registro.Registra(QStringLiteral("TFRlMvTurnos"), [](QWidget* pai) { return new TFRlMvTurnos(pai); });
    registro.Registra(QStringLiteral("TFRlResumoOper"), [](QWidget* pai) { return new TFRlResumoOper(pai); });
    registro.Registra(QStringLiteral("TFRlDifCaixa"), [](QWidget* pai) { return new TFRlDifCaixa(pai); });
    registro.Registra(QStringLiteral("TFRlLucratividade"), [](QWidget* pai) { return new TFRlLucratividade(pai); });
    registro.Registra(QStringLiteral("TFRlVendCombustiveis"), [](QWidget* pai) { return new TFRlVendCombustiveis(pai); });
    registro.Registra(QStringLiteral("TFRlVendasPer"), [](QWidget* pai) { return new TFRlVendasPer(pai); });
    registro.Registra(QStringLiteral("TFRlVendasECFPer"), [](QWidget* pai) { return new TFRlVendasECFPer(pai); });
    registro.Registra(QStringLiteral("TFVendFrent"), [](QWidget* pai) { return new TFVendFrent(pai); });
    registro.Registra(QStringLiteral("TFHorPico"), [](QWidget* pai) { return new TFHorPico(pai); });
    registro.Registra(QStringLiteral("TFRlKardex"), [](QWidget* pai) { return new TFRlKardex(pai); });
    registro.Registra(QStringLiteral("TFRlServicos"), [](QWidget* pai) { return new TFRlServicos(pai); });
    registro.Registra(QStringLiteral("TFRlFluAn"), [](QWidget* pai) { return new TFRlFluAn(pai); });
    registro.Registra(QStringLiteral("TFRlFluSi"), [](QWidget* pai) { return new TFRlFluSi(pai); });
    registro.Registra(QStringLiteral("TFRelMvCheque"), [](QWidget* pai) { return new TFRelMvCheque(pai); });
    registro.Registra(QStringLiteral("TFRFluxoCai"), [](QWidget* pai) { return new TFRFluxoCai(pai); });
    registro.Registra(QStringLiteral("TFRlMovCl"), [](QWidget* pai) { return new TFRlMovCl(pai); });
    registro.Registra(QStringLiteral("TFRlComprasPer"), [](QWidget* pai) { return new TFRlComprasPer(pai); });
    registro.Registra(QStringLiteral("TFRlVcCli"), [](QWidget* pai) { return new TFRlVcCli(pai); });
}
