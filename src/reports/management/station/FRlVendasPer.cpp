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
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasVendasPer.h"
#include "reports/management/station/RelatorioVendasPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFRlVendasPer::TFRlVendasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlVendasPer"));
    setWindowTitle(QStringLiteral("Vendas por Período / Turno"));
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QString(),
                             {QStringLiteral("Sintético"), QStringLiteral("Analítico")},
                             {QStringLiteral("S"), QStringLiteral("A")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("S"));
    Coloca(QString(), RgTipo);
    CkECF = new QCheckBox(QStringLiteral("Somente vendas do ECF"), this);
    CkECF->setObjectName(QStringLiteral("CkECF"));
    Coloca(QString(), CkECF);
    CkComb = new QCheckBox(QStringLiteral("Incluir Combustíveis"), this);
    CkComb->setObjectName(QStringLiteral("CkComb"));
    Coloca(QString(), CkComb);
    CkSomenteComb = new QCheckBox(QStringLiteral("Somente Combustíveis"), this);
    CkSomenteComb->setObjectName(QStringLiteral("CkSomenteComb"));
    CkSomenteComb->setEnabled(false);
    Coloca(QString(), CkSomenteComb);
    connect(CkComb, &QCheckBox::toggled, CkSomenteComb, &QWidget::setEnabled);
}

void TFRlVendasPer::PLimpaCampos()
{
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
    o.Filtro.SoCombustiveis = CkSomenteComb->isEnabled() && CkSomenteComb->isChecked();
    o.Filtro.ComCombustiveis = CkComb->isChecked();
    o.Filtro.GrupoCombustivel = LoginContext().GrupoCombustivel;
    o.TextoIni = DataIni->text();
    o.TextoFim = DataFim->text();
    o.Analitico = RgTipo->Valor() == QLatin1String("A");
    return o;
}

void TFRlVendasPer::PImprime() { TRelatorioVendasPer(*this, Opcoes()).PImprime(); }
