/*
 * Builds the filter screen of the agreement-closing report: a customer code and a sort order,
 * below the frame's period. The rows come from the shared kFiltrosClienteContrato table. Enter on
 * the customer code and printing both run CodClienteExit2. Opcoes passes the period, customer and
 * order to TRelatorioMvContrato.
 */
#include "reports/management/station/FRlMvContrato.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"
#include "reports/management/station/RelatorioMvContrato.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Each name must match a widget declared by kFiltrosClienteContrato; FLigaMembros fills the member
// from it.
const TMembroTela<TFRlMvContrato> kMembrosMvContrato[] = {
    {"CodCliente", &TFRlMvContrato::CodCliente},
    {"MostraCliente", &TFRlMvContrato::MostraCliente},
    {"RgOrdem", &TFRlMvContrato::RgOrdem},
};
} // namespace

TFRlMvContrato::TFRlMvContrato(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRlMvContrato"));
    setWindowTitle(QStringLiteral("Fechamento de Cliente por Contrato"));
    Title1 = QStringLiteral("RELATORIO DE MOVIMENTO DE CLIENTE POR CONTRATO");
    ColHeader1 = QStringLiteral("DATA        CLIENTE                                   PDV   CUPOM    PLACA                   "
                                "KM  AUTORIZACAO                  VALOR,000");
    PageWidth = 131;
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosClienteContrato);
    FLigaMembros<TFRlMvContrato>(this, kMembrosMvContrato);
    // Default order "C". Opcoes sorts by name only when "N" is chosen.
    RgOrdem->DefineValor(QStringLiteral("C"));
}

void TFRlMvContrato::PLimpaCampos()
{
    if (CodCliente) {
        CodCliente->clear();
        MostraCliente->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlMvContrato::TrataTecla(QKeyEvent* evento)
{
    // The customer code is the only field with its own check on Enter.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodCliente &&
        !CodClienteExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlMvContrato::CodClienteExit2()
{
    // A blank code left towards the filters (not by the print) opens the
    // customers' search; still blank, every customer is listed.
    if (CodCliente->isEnabled() && CodCliente->text().trimmed().isEmpty() && focusWidget() != BtImprimir)
        FPreencheClientePesquisa(this, CodCliente, MostraCliente);
    // Runs after any search, so a code picked in the search or typed by hand is checked the same
    // way.
    return CodigoFiltro(CodCliente, 8, FNomeClienteEm(QStringLiteral("RoDuduriv")),
                        QStringLiteral("Cliente não cadastrado"), MostraCliente)
        .has_value();
}

bool TFRlMvContrato::ValidaFiltrosProprios() { return CodClienteExit2(); }

TOpcoesMvContrato TFRlMvContrato::Opcoes() const
{
    TOpcoesMvContrato o;
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    o.Cliente = CodCliente->text();
    // Any value other than "N", the default "C" among them, leaves PorNome false.
    o.PorNome = RgOrdem->Valor() == QLatin1String("N");
    return o;
}

void TFRlMvContrato::PImprime() { TRelatorioMvContrato(*this, Opcoes()).PImprime(); }
