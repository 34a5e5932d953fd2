/*
 * Fuelling-contract listing form. It adds the customer code and name, an order radio and a
 * one-customer-per-page box to the base frame's period, all declared from tables. FLigaMembros
 * binds them to members by object name. The customer is checked on Enter and again by
 * ValidaFiltrosProprios before printing. Opcoes turns the fields into TOpcoesContratos for
 * TRelatorioContratos.
 */
#include "reports/management/station/FRlContratos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasContratos.h"
#include "reports/management/station/RelatorioContratos.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The filter rows after the customer and its order.
const TItemPagina kFiltrosContratos[] = {
    {TDefCaixa(QStringLiteral("Um Cliente por Página"), QStringLiteral("CkCliePagina")), {3, 1}},
};
// Each name here must match an object name given in the declared rows.
const TMembroTela<TFRlContratos> kMembrosContratos[] = {
    {"CodCliente", &TFRlContratos::CodCliente},
    {"MostraCliente", &TFRlContratos::MostraCliente},
    {"RgOrdem", &TFRlContratos::RgOrdem},
    {"CkCliePagina", &TFRlContratos::CkCliePagina},
};
} // namespace

TFRlContratos::TFRlContratos(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRLContratos"));
    setWindowTitle(QStringLiteral("Listagem de Contratos de Abastecimentos"));
    Title1 = QStringLiteral("CONTRATO DE ABASTECIMENTO");
    PageWidth = 80;
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Declara(kFiltrosClienteContrato);
    filtros.Declara(kFiltrosContratos);
    // Binding comes after every Declara call, because the widgets exist only then; RgOrdem on the
    // next line depends on it.
    FLigaMembros<TFRlContratos>(this, kMembrosContratos);
    // "C" is the default order; Opcoes treats only "N" as ordering by name.
    RgOrdem->DefineValor(QStringLiteral("C"));
}

void TFRlContratos::PLimpaCampos()
{
    // Nothing of this form is cleared while CodCliente is still null; the base frame's fields are
    // cleared in any case.
    if (CodCliente) {
        CodCliente->clear();
        MostraCliente->clear();
        CkCliePagina->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlContratos::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodCliente &&
        !CodClienteExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlContratos::CodClienteExit2()
{
    // A blank code left towards the filters (not by the print) opens the
    // customers' search; still blank, every customer is listed.
    if (CodCliente->isEnabled() && CodCliente->text().trimmed().isEmpty() && focusWidget() != BtImprimir)
        FPreencheClientePesquisa(this, CodCliente, MostraCliente);
    // A disabled customer field passes without a lookup.
    return !CodCliente->isEnabled()
           || CodigoFiltro(CodCliente, 8, ConsultasContratos::FNomeCliente, QStringLiteral("Cliente não cadastrado"),
                           MostraCliente);
}

// Printing reuses the Enter check; with the focus on BtImprimir no search opens, so a blank code
// lists every customer.
bool TFRlContratos::ValidaFiltrosProprios() { return CodClienteExit2(); }

TOpcoesContratos TFRlContratos::Opcoes() const
{
    TOpcoesContratos o;
    o.DataIni = DataIni->DataValor();
    o.DataFim = DataFim->DataValor();
    o.Cliente = CodCliente->text().trimmed();
    o.PorNome = RgOrdem->Valor() == QLatin1String("N");
    o.ClientePorPagina = CkCliePagina->isChecked();
    return o;
}

void TFRlContratos::PImprime() { TRelatorioContratos(*this, Opcoes()).PImprime(); }
