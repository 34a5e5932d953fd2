/*
 * Form for the cash closing report. It adds check boxes and a grouping radio set to the station
 * report frame, whose own filters are the first branch, the period and the shift. At print time it
 * reads every field into TOpcoesEncerrantes and runs TRelatorioEncerrantes, with a looked-up
 * connection and the form itself as the report builder. The constructor registers the form in
 * FRlEncerrantes.
 */
#include "fuel/reports/RlEncerrantes.h"
#include "fuel/reports/RelatorioEncerrantes.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "fuel/shifts/ListaControles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QDateTime>
#include <QLineEdit>

// QPointer becomes null when the form is destroyed, so code that checks it never reaches a deleted
// form.
QPointer<TFRlEncerrantes> FRlEncerrantes;

TFRlEncerrantes::TFRlEncerrantes(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRlEncerrantes"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    PageWidth = 150;
    ComparaDatas = true;
    CkVendas = new QCheckBox(QStringLiteral("Ler vendas"), this);
    CkVendas->setObjectName(QStringLiteral("CkVendas"));
    Coloca(QString(), CkVendas);
    ChkVendedores = new QCheckBox(QStringLiteral("Imprimir Frentistas participantes das vendas"), this);
    ChkVendedores->setObjectName(QStringLiteral("ChkVendedores"));
    Coloca(QString(), ChkVendedores);
    CkGrupos = new QCheckBox(QStringLiteral("Totalizar Grupos:"), this);
    CkGrupos->setObjectName(QStringLiteral("CkGrupos"));
    Coloca(QString(), CkGrupos);
    QGroupBox* grupos = CriaGrupoRadio(QStringLiteral("Agrupar"), QStringLiteral(" Grupos "),
                                       {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, this, Agrupar);
    Coloca(QString(), grupos);
    // Links the group's enabled state to the check box's toggles only; the starting state is set
    // in PLimpaCampos.
    connect(CkGrupos, &QCheckBox::toggled, grupos, &QWidget::setEnabled);
    ChkVendaPrazos = new QCheckBox(QStringLiteral("Imprimir Resumo das Vendas a Prazo"), this);
    ChkVendaPrazos->setObjectName(QStringLiteral("ChkVendaPrazos"));
    Coloca(QString(), ChkVendaPrazos);
    CkDetalharFormasPagto = new QCheckBox(QStringLiteral("Detalhar formas de pagamento"), this);
    CkDetalharFormasPagto->setObjectName(QStringLiteral("CkDetalharFormasPagto"));
    Coloca(QString(), CkDetalharFormasPagto);
    CkAcrescimos = new QCheckBox(QStringLiteral("Imprimir Vendas / Acréscimos de Produtos"), this);
    CkAcrescimos->setObjectName(QStringLiteral("CkAcrescimos"));
    Coloca(QString(), CkAcrescimos);
    FRlEncerrantes = this;
}

void TFRlEncerrantes::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    // Returns if the radio group has not been created yet.
    if (!Agrupar)
        return;
    // Resets the grouping to id 1, "Sintético".
    Agrupar->button(1)->setChecked(true);
    // Syncs by hand, because toggled is not emitted when the check box's state does not change.
    if (QWidget* g = findChild<QWidget*>(QStringLiteral("Agrupar")))
        g->setEnabled(CkGrupos->isChecked());
}

TOpcoesEncerrantes TFRlEncerrantes::Opcoes() const
{
    TOpcoesEncerrantes o;
    o.Empresa = CodEmpresaIni->text().trimmed();
    o.Turno = CodTurno->text().trimmed();
    // An empty date leaves the QDate invalid and its text empty, which the report reads as an open
    // end.
    if (!DataIni->Vazia()) {
        o.DataIni = DataIni->DataValor();
        o.TextoIni = DataIni->text();
    }
    if (!DataFim->Vazia()) {
        o.DataFim = DataFim->DataValor();
        o.TextoFim = DataFim->text();
    }
    o.Vendas = CkVendas->isChecked();
    o.Vendedores = ChkVendedores->isChecked();
    o.Grupos = CkGrupos->isChecked();
    // Id 0 is "Analítico"; any other choice, or none, gives the synthetic grouping.
    o.GruposAnalitico = Agrupar->checkedId() == 0;
    o.VendaPrazos = ChkVendaPrazos->isChecked();
    o.DetalharFormasPagto = CkDetalharFormasPagto->isChecked();
    o.Acrescimos = CkAcrescimos->isChecked();
    return o;
}

void TFRlEncerrantes::PImprime()
{
    // The report object is a temporary that lives only for this call.
    TRelatorioEncerrantes(FLocalizaConexao(QStringLiteral("ZeZidivud")), *this, Opcoes()).PImprime();
}
