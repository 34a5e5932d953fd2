#include "sales/pos/DlgPesqPDVNFisc.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "core/GravadorRegistro.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFDlgPesqPDVNFisc::TFDlgPesqPDVNFisc(QWidget* pai, std::optional<bool> pedirSegundo) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("DlgPesqPDVNFisc"));
    setWindowTitle(QStringLiteral("Informar filtros"));
    auto* lay = new QGridLayout(this);
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    DataIni->SetData(mov);
    DataFim->SetData(mov);
    ckSomenteNaoFaturados = new QCheckBox(QStringLiteral("Somente não faturados"), this);
    ckSomenteNaoFaturados->setObjectName(QStringLiteral("ckSomenteNaoFaturados"));
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    MostraCliente = new QLabel(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    PedidoCliente = new QLineEdit(this);
    PedidoCliente->setObjectName(QStringLiteral("PedidoCliente"));
    PedidoCliente->setMaxLength(8);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    lay->addWidget(new QLabel(QStringLiteral("Período p/ pesquisa"), this), 0, 0);
    lay->addWidget(DataIni, 0, 1);
    lay->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    lay->addWidget(DataFim, 0, 3);
    lay->addWidget(ckSomenteNaoFaturados, 1, 0, 1, 4);
    lay->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
    lay->addWidget(CodCliente, 2, 1);
    lay->addWidget(MostraCliente, 2, 2, 1, 2);
    auto* rotulo2 = new QLabel(QStringLiteral("2º Nº Venda"), this);
    lay->addWidget(rotulo2, 3, 0);
    lay->addWidget(PedidoCliente, 3, 1);
    lay->addWidget(BtOk, 4, 2);
    lay->addWidget(BtCancelar, 4, 3);
    if (!pedirSegundo) {
        pedirSegundo = FParametroFat(ConexaoPrincipal(), QStringLiteral("PEDIRSEGNUMPDV")) == QLatin1String("S");
    }
    const bool segundo = *pedirSegundo;
    rotulo2->setVisible(segundo);
    PedidoCliente->setVisible(segundo);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (DataIniExit() && DataFimExit() && CodClienteExit())
            accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

static bool ChecaData(TEditData* campo)
{
    if (campo->Vazia())
        return true;
    campo->setText(CompletaData(campo->text()));
    if (!campo->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data Inválida!"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    return true;
}

bool TFDlgPesqPDVNFisc::DataIniExit()
{
    if (!ChecaData(DataIni))
        return false;
    if (!DataIni->Vazia() && !DataFim->Vazia() && DataFim->DataValor().isValid() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgAviso(QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    return true;
}

bool TFDlgPesqPDVNFisc::DataFimExit()
{
    if (DataFim->Vazia())
        return true;
    if (DataIni->Vazia()) {
        MsgAviso(QStringLiteral("Preencha a Data Inicial!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    if (!ChecaData(DataFim))
        return false;
    if (DataFim->DataValor() < DataIni->DataValor()) {
        MsgAviso(QStringLiteral("Data Final não pode ser menor que Dada Inicial!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    return true;
}

bool TFDlgPesqPDVNFisc::CodClienteExit()
{
    const QString t = CodCliente->text().trimmed();
    if (t.isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString cod = ZeroEsquerda(t, 8);
    CodCliente->setText(cod);
    QString nome;
    if (!FClienteCadastradoPdv(ConexaoPrincipal(), cod, nome)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(nome);
    return true;
}

bool TFDlgPesqPDVNFisc::TrataTecla(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* c = ControleDaTecla();
    if (enter && c == DataIni && !DataIniExit())
        return true;
    if (enter && c == DataFim && !DataFimExit())
        return true;
    if (enter && c == CodCliente && !CodClienteExit())
        return true;
    if (enter && c == PedidoCliente && !PedidoCliente->text().trimmed().isEmpty())
        PedidoCliente->setText(ZeroEsquerda(PedidoCliente->text().trimmed(), 8));
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
