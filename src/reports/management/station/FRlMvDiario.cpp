/*
 * Sets up the one-day "Movimento Diário" report for one branch. The frame's period filter is
 * reduced to its start date, labelled "Data". ValidaFiltrosProprios may replace that day before
 * printing. Opcoes copies the branch code and the day, as a value and as text, for the
 * TRelatorioMvDiario that PImprime builds around the form.
 */
#include "reports/management/station/FRlMvDiario.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultasMvDiario.h"
#include "reports/management/station/RelatorioMvDiario.h"

#include <QLabel>
#include <QLineEdit>
#include <QVector>

TFRlMvDiario::TFRlMvDiario(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlMvDiario"));
    setWindowTitle(QStringLiteral("Movimento Diário"));
    Title1 = QStringLiteral("RESUMO DAS VENDAS DE COMBUSTIVEIS");
    PageWidth = 160;
    CodigosComoDigitados = true;
    // One day: the period's end is not asked.
    DataFim->hide();
    // Labels are matched through their buddy, so the end date's label can be hidden and the start
    // date's renamed without any pointer to either label.
    for (QLabel* rotulo : findChildren<QLabel*>()) {
        if (rotulo->buddy() == DataFim)
            rotulo->hide();
        else if (rotulo->buddy() == DataIni)
            rotulo->setText(QStringLiteral("Data"));
    }
}

bool TFRlMvDiario::ValidaFiltrosProprios()
{
    // An empty day is the login's movement date.
    if (DataIni->text() == QLatin1String("01/01/1950") && !LoginContext().DataMovimento.isEmpty())
        DataIni->setText(LoginContext().DataMovimento);
    return true;
}

TOpcoesMvDiario TFRlMvDiario::Opcoes() const
{
    TOpcoesMvDiario o;
    o.Empresa = CodEmpresaIni->text();
    o.Dia = DataIni->DataValor();
    o.TextoDia = DataIni->text();
    return o;
}

void TFRlMvDiario::PImprime() { TRelatorioMvDiario(*this, Opcoes()).PImprime(); }
