/*
 * Cash-difference form: the base frame supplies branch, period and shift, and this form adds a box
 * to total the attendants, plus the title and column header. PImprime passes these values to
 * TRelatorioDifCaixa and tells the user when nothing was printed.
 */
#include "reports/management/station/FRlDifCaixa.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasDifCaixa.h"
#include "reports/management/station/RelatorioDifCaixa.h"

#include <QCheckBox>
#include <QLineEdit>

TFRlDifCaixa::TFRlDifCaixa(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlDifCaixa"));
    setWindowTitle(QStringLiteral("Diferença no Caixa"));
    CkFrentistas = new QCheckBox(QStringLiteral("Totalizar Frentistas"), this);
    CkFrentistas->setObjectName(QStringLiteral("CkFrentistas"));
    Coloca(QString(), CkFrentistas);
    Title1 = QStringLiteral("DIFERENCAS NO CAIXA");
    // Entries are split by semicolons, each a title followed by a three-digit number; the numbers
    // rise from 000 to 118, inside the PageWidth of 127.
    ColHeader1 = QStringLiteral("DATA,000;TURNO,015;MOVIMENTO,053;CAIXA,072;SUPRIMENTO,085;SANGRIA,105;DIFERENCA,118");
    PageWidth = 127;
}

TOpcoesDifCaixa TFRlDifCaixa::Opcoes() const
{
    TOpcoesDifCaixa o;
    o.Empresa = CodEmpresaIni->text();
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    // The shift is trimmed; the branch code is passed as typed.
    o.Turno = CodTurno->text().trimmed();
    o.Frentistas = CkFrentistas->isChecked();
    return o;
}

void TFRlDifCaixa::PImprime()
{
    // A false result from the report is taken to mean it found no rows.
    if (!TRelatorioDifCaixa(*this, Opcoes()).PImprime())
        MsgInformacao(QStringLiteral("Não há registro de dados para este relatório "));
}
