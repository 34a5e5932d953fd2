/*
 * Form for the sales report of one branch over a period and shift. The constructor declares a
 * synthetic/analytic radio and three boxes, binds them by object name, and makes "Somente
 * Combustíveis" follow the "Incluir Combustíveis" box. PLimpaCampos resets the boxes before the
 * frame clears its own fields. Opcoes reads the fields, plus the login's fuel group, into the
 * options for TRelatorioVendasPer, which PImprime builds and runs.
 */
#include "reports/management/station/FRlVendasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasVendasPer.h"
#include "reports/management/station/RelatorioVendasPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosVendasPer[] = {
    {TDefRadio(QString(), QStringLiteral("RgTipo"), {QStringLiteral("Sintético"), QStringLiteral("Analítico")},
               {QStringLiteral("S"), QStringLiteral("A")})
         .Colunas(2),
     {0, 1}},
    {TDefCaixa(QStringLiteral("Somente vendas do ECF"), QStringLiteral("CkECF")), {1, 1}},
    {TDefCaixa(QStringLiteral("Incluir Combustíveis"), QStringLiteral("CkComb")), {2, 1}},
    {TDefCaixa(QStringLiteral("Somente Combustíveis"), QStringLiteral("CkSomenteComb")), {3, 1}},
};
const TMembroTela<TFRlVendasPer> kMembrosVendasPer[] = {
    {"RgTipo", &TFRlVendasPer::RgTipo},
    {"CkECF", &TFRlVendasPer::CkECF},
    {"CkComb", &TFRlVendasPer::CkComb},
    {"CkSomenteComb", &TFRlVendasPer::CkSomenteComb},
};
} // namespace

TFRlVendasPer::TFRlVendasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlVendasPer"));
    setWindowTitle(QStringLiteral("Vendas por Período / Turno"));
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosVendasPer);
    FLigaMembros<TFRlVendasPer>(this, kMembrosVendasPer);
    RgTipo->DefineValor(QStringLiteral("S"));
    // Starts disabled to match the unchecked "Incluir Combustíveis"; afterwards the toggled
    // connection keeps its enabled state equal to that box's check state.
    CkSomenteComb->setEnabled(false);
    connect(CkComb, &QCheckBox::toggled, CkSomenteComb, &QWidget::setEnabled);
}

void TFRlVendasPer::PLimpaCampos()
{
    // Skipped while CkECF is still null, before FLigaMembros has bound the boxes.
    if (CkECF) {
        CkECF->setChecked(false);
        CkComb->setChecked(false);
        CkSomenteComb->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

TOpcoesVendasPer TFRlVendasPer::Opcoes() const
{
    TOpcoesVendasPer o;
    o.Filtro.Ecf = CkECF->isChecked();
    o.Filtro.Empresa = CodEmpresaIni->text();
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.Turno = CodTurno->text();
    // Disabling does not uncheck the box, hence the isEnabled test: checked "Somente", then
    // "Incluir" unchecked, gives SoCombustiveis false.
    o.Filtro.SoCombustiveis = CkSomenteComb->isEnabled() && CkSomenteComb->isChecked();
    o.Filtro.ComCombustiveis = CkComb->isChecked();
    // The fuel group comes from the login, not from any field on the form.
    o.Filtro.GrupoCombustivel = LoginContext().GrupoCombustivel;
    o.TextoIni = DataIni->text();
    o.TextoFim = DataFim->text();
    // Only "A" means analytic; the default "S" and anything else give the synthetic listing.
    o.Analitico = RgTipo->Valor() == QLatin1String("A");
    return o;
}

void TFRlVendasPer::PImprime() { TRelatorioVendasPer(*this, Opcoes()).PImprime(); }
