/*
 * Form for the shift-movement report of one branch over a period and a shift code. The constructor
 * adds a "closed shifts" box to the frame's filter panel. Opcoes gathers the branch, both dates,
 * the trimmed shift code and that box for the TRelatorioMvTurnos that PImprime builds and runs.
 */
#include "reports/management/station/FRlMvTurnos.h"

#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/RelatorioMvTurnos.h"

#include <QCheckBox>
#include <QLineEdit>

TFRlMvTurnos::TFRlMvTurnos(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlMvTurnos"));
    setWindowTitle(QStringLiteral("Movimento de Turnos"));
    CkTurnosFechados = new QCheckBox(QStringLiteral("Listar Turnos Encerrados"), this);
    CkTurnosFechados->setObjectName(QStringLiteral("CkTurnosFechados"));
    Coloca(QString(), CkTurnosFechados);
    Title1 = QStringLiteral("MOVIMENTO DE TURNOS");
    PageWidth = 86;
    CodigosComoDigitados = true;
}

TOpcoesMvTurnos TFRlMvTurnos::Opcoes() const
{
    TOpcoesMvTurnos o;
    o.Empresa = CodEmpresaIni->text();
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    // Only the shift code is trimmed; the branch code goes as typed, which matches
    // CodigosComoDigitados.
    o.Turno = CodTurno->text().trimmed();
    o.Encerrados = CkTurnosFechados->isChecked();
    return o;
}

void TFRlMvTurnos::PImprime() { TRelatorioMvTurnos(*this, Opcoes()).PImprime(); }
