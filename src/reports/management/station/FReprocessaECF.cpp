/*
 * Reprocesses the fiscal-printer coupons of a date range through TReprocessamentoECF. Both dates
 * are validated, and FAbreCupons counts the coupons in the range. The controls are then disabled
 * and the progress bar is sized to that count. Executa runs with a callback that advances the bar,
 * keeps the window responsive and checks for a stop request. A failure shows its message and
 * restores the form. A finished run reports the coupons skipped because their order number already
 * belongs to another coupon, then closes the window.
 */
#include "reports/management/station/FReprocessaECF.h"

#include "core/Encerramento.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ReprocessaECF.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The connection is looked up on each call, not kept in the form.
TConexao* ConexaoFReprocessaECF() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

TFReprocessaECF::TFReprocessaECF(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FReprocessaECF"));
    setWindowTitle(QStringLiteral("Reprocessa ECF"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        new QLabel(QStringLiteral("O sistema irá gerar pedidos e atualizar estoque para  as vendas realizadas no ECF."), this));
    auto* grade = new QGridLayout;
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    grade->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    grade->addWidget(DataIni, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    grade->addWidget(DataFim, 0, 3);
    CkEstoque = new QCheckBox(QStringLiteral("Gerar Estoque"), this);
    CkEstoque->setObjectName(QStringLiteral("CkEstoque"));
    grade->addWidget(CkEstoque, 1, 1);
    principal->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("Iniciar"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtOk, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setValue(0);
    principal->addWidget(BarraProgresso);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    DataIni->setFocus();
}

// Enter on a blank or malformed date is consumed, so the focus cannot leave that field.
bool TFReprocessaECF::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (focusWidget() == DataIni && !ValidaData(DataIni, QStringLiteral("A data inicial não pode ficar em branco!"),
                                                    QStringLiteral("Data inicial ")))
            return true;
        if (focusWidget() == DataFim && !ValidaData(DataFim, QStringLiteral("A data final não pode ficar em branco!"),
                                                    QStringLiteral("Data final ")))
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

// A blank date gets its own message and the focus; any other value goes to ValidaDataMask with the
// given legend.
bool TFReprocessaECF::ValidaData(TEditData* data, const QString& vazia, const QString& legenda)
{
    if (data->Vazia()) {
        MsgInformacao(vazia);
        data->setFocus();
        return false;
    }
    return ValidaDataMask(data, legenda);
}

// All inputs and both buttons are off during a run, because processEvents in the progress callback
// would otherwise let a second run or an exit start.
void TFReprocessaECF::Habilita(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim),
                       static_cast<QWidget*>(CkEstoque), static_cast<QWidget*>(BtOk), static_cast<QWidget*>(BtSair)})
        w->setEnabled(habilita);
}

void TFReprocessaECF::BtOkClick()
{
    // The dates are checked again here because the button can be clicked without passing Enter
    // through the fields.
    if (!ValidaData(DataIni, QStringLiteral("A data inicial não pode ficar em branco!"), QStringLiteral("Data inicial ")) ||
        !ValidaData(DataFim, QStringLiteral("A data final não pode ficar em branco!"), QStringLiteral("Data final ")))
        return;
    TReprocessamentoECF reprocessa(ConexaoFReprocessaECF(), LoginContext().CodEmpresa, LoginContext().GrupoCombustivel);
    // The count becomes the progress maximum; zero ends here, before anything is disabled.
    const int total = reprocessa.FAbreCupons(DataIni->DataValor(), DataFim->DataValor());
    if (total == 0) {
        MsgInformacao(QStringLiteral("Não há vendas no período digitado!"));
        return;
    }
    // The checkbox is read once, so the run uses its state at start.
    const bool estoque = CkEstoque->isChecked();
    Habilita(false);
    BarraProgresso->setMaximum(total);
    BarraProgresso->setValue(0);
    QStringList colisoes;
    try {
        // Each callback moves the bar one step towards total.
        colisoes = reprocessa.Executa(estoque, [this] {
            BarraProgresso->setValue(BarraProgresso->value() + 1);
            // processEvents repaints the bar and lets pending events, such as a stop request, run.
            QApplication::processEvents();
            // A stop asked for half-way rolls the whole run back.
            PVerificaEncerramento();
        });
    } catch (const TFalhaReprocessa& f) {
        // The transaction was rolled back whole when it left its scope.
        MsgInformacao(f.Mensagem);
        // Both failure branches restore the controls and empty the bar, leaving the form open for
        // another try.
        Habilita(true);
        BarraProgresso->setValue(0);
        return;
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        Habilita(true);
        BarraProgresso->setValue(0);
        return;
    }
    Habilita(true);
    BarraProgresso->setValue(0);
    // Skipped coupons are listed after a carriage return, separated by commas.
    if (!colisoes.isEmpty())
        MsgInformacao(QStringLiteral("Cupons não processados: o número do pedido já pertence a outro cupom:\r") +
                      colisoes.join(QStringLiteral(", ")));
    // The window closes only after a run that threw nothing.
    close();
}
