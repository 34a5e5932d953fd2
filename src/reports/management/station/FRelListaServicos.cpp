/*
 * Builds the services listing form: the base frame's period plus a customer code with a read-only
 * name beside it. The chosen period and customer go to TRelatorioListaServicos for printing. Enter
 * in the customer code is checked by CodClienteExit2 before the base frame moves on, and a failed
 * check keeps the key so the focus stays put.
 */
#include "reports/management/station/FRelListaServicos.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"
#include "reports/management/station/RelatorioListaServicos.h"

#include <QKeyEvent>
#include <QLineEdit>

TFRelListaServicos::TFRelListaServicos(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRelListaServicos"));
    setWindowTitle(QStringLiteral("Relatório Listagem de Serviços"));
    Title1 = QStringLiteral("RELATORIO LISTAGEM DE SERVIÇOS");
    PageWidth = 155;
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    Coloca(QStringLiteral("Cliente:"), CodCliente);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setEnabled(false);
    Coloca(QString(), MostraCliente);
    // The name is cleared only once the code turns blank; a code being typed keeps the previous
    // name until it is checked again.
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
}

void TFRelListaServicos::PLimpaCampos()
{
    if (CodCliente)
        CodCliente->clear();
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRelListaServicos::TrataTecla(QKeyEvent* evento)
{
    // Returning true consumes the key, so an unknown customer keeps the focus in the code instead
    // of handing Enter to the base frame.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodCliente &&
        !CodClienteExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRelListaServicos::CodClienteExit2()
{
    // A blank code opens the customers' search; still blank, every customer.
    if (CodCliente->text().trimmed().isEmpty())
        FPreencheClientePesquisa(this, CodCliente, MostraCliente);
    // The check passes only when CodigoFiltro returns a value; the 8 matches the field's maximum
    // length set in the constructor.
    return CodigoFiltro(CodCliente, 8, FNomeClienteEm(QStringLiteral("ZeZidivud")),
                        QStringLiteral("Cliente não localizado!!!"), MostraCliente)
        .has_value();
}

// The fields are read at print time, and a blank customer code goes out as an empty, trimmed
// string.
TOpcoesListaServicos TFRelListaServicos::Opcoes() const
{
    TOpcoesListaServicos o;
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    o.Cliente = CodCliente->text().trimmed();
    return o;
}

// The report object lives only for this call.
void TFRelListaServicos::PImprime() { TRelatorioListaServicos(*this, Opcoes()).PImprime(); }
