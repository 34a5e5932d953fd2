#include "reports/management/station/FRlContratos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasContratos.h"
#include "reports/management/station/RelatorioContratos.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

TFRlContratos::TFRlContratos(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRLContratos"));
    setWindowTitle(QStringLiteral("Listagem de Contratos de Abastecimentos"));
    Title1 = QStringLiteral("CONTRATO DE ABASTECIMENTO");
    PageWidth = 80;
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    Coloca(QStringLiteral("Cliente"), CodCliente);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setReadOnly(true);
    MostraCliente->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraCliente);
    RgOrdem = new TGrupoRadio(QStringLiteral("RgOrdem"), QStringLiteral("  Ordenar por   "),
                              {QStringLiteral("Código"), QStringLiteral("Nome")},
                              {QStringLiteral("C"), QStringLiteral("N")}, this, 2);
    RgOrdem->DefineValor(QStringLiteral("C"));
    Coloca(QString(), RgOrdem);
    CkCliePagina = new QCheckBox(QStringLiteral("Um Cliente por Página"), this);
    CkCliePagina->setObjectName(QStringLiteral("CkCliePagina"));
    Coloca(QString(), CkCliePagina);
}

void TFRlContratos::PLimpaCampos()
{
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
    if (!CodCliente->isEnabled())
        return true;
    if (CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    const QVariant nome = ConsultasContratos::FNomeCliente(codigo);
    if (!nome.isValid()) {
        MsgInformacao(QStringLiteral("Cliente não cadastrado"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    MostraCliente->setText(nome.toString());
    return true;
}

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
