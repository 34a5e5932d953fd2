#include "purchases/entry/PesqEntProd.h"
#include "purchases/entry/ConsultasPesqEntProd.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
template <class T>
T* Nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

TConexao* ConexaoPesqEntProd()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}
} // namespace

TFPesqEntProd::TFPesqEntProd(QWidget* pai)
    : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqEntProd"));
    // Whoever runs it frees it (the screen opener deletes it after the modal run).
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Pesquisa de Entradas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    auto* principal = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CodFornece = Nomeia(new QLineEdit(this), "CodFornece");
    CodFornece->setMaxLength(6);
    MostraFornecedor = Nomeia(new QLineEdit(this), "MostraFornecedor");
    MostraFornecedor->setReadOnly(true);
    MostraFornecedor->setEnabled(false);
    MostraFornecedor->setFocusPolicy(Qt::NoFocus);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(CodFornece);
    fornecedor->addWidget(MostraFornecedor, 1);
    form->addRow(QStringLiteral("Fornecedor"), fornecedor);
    DataIni = Nomeia(new TEditData(this), "DataIni");
    DataFim = Nomeia(new TEditData(this), "DataFim");
    DataIni->setToolTip(QStringLiteral("Data inicial para pesquisa"));
    DataFim->setToolTip(QStringLiteral("Data final para pesquisa"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataIni);
    periodo->addWidget(DataFim);
    form->addRow(QStringLiteral("Período para pesquisa:"), periodo);
    CkDataEmissao = Nomeia(new QCheckBox(QStringLiteral("Data de Emissão"), this), "CkDataEmissao");
    form->addRow(CkDataEmissao);
    principal->addLayout(form);
    auto* botoes = new QHBoxLayout;
    BtOk = Nomeia(new QPushButton(QStringLiteral("&Ok"), this), "BtOk");
    BtLimpar = Nomeia(new QPushButton(QStringLiteral("&Limpar"), this), "BtLimpar");
    BtCancelar = Nomeia(new QPushButton(QStringLiteral("&Cancelar"), this), "BtCancelar");
    BtOk->setToolTip(QStringLiteral("Confirmar"));
    BtLimpar->setToolTip(QStringLiteral("Limpar"));
    BtCancelar->setToolTip(QStringLiteral("Cancelar"));
    for (auto* b : {BtOk, BtLimpar, BtCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
    connect(CodFornece, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornecedor->clear();
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        BtLimparClick();
        reject();
    });
}

void TFPesqEntProd::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    DataIni->setText(LoginContext().DataMovimento);
    DataFim->setText(LoginContext().DataMovimento);
}

bool TFPesqEntProd::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        if (DataIni->Vazia() && DataFim->Vazia()) {
            reject();
        } else {
            BtLimparClick();
            DataIni->setFocus();
        }
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (c == CodFornece && !CodForneceExit2())
            return true;
        if (c == DataIni &&
            !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("data final"),
                               QStringLiteral("Ini"), false))
            return true;
        if (c == DataFim &&
            !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("data inicial"), QStringLiteral("Data final"),
                               QStringLiteral("Fim"), false))
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFPesqEntProd::CodForneceExit2()
{
    if (!CodFornece->isEnabled())
        return true;
    QString cod = CodFornece->text().trimmed();
    bool escolhido = false;
    if (cod.isEmpty() && UltimaTecla == Tecla::Enter) {
        ResultadoPesqFornece().Limpa();
        auto* pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        pesquisa->deleteLater();
        if (ResultadoPesqFornece().Vazio()) {
            CodFornece->setFocus();
            return true;
        }
        CodFornece->setText(ResultadoPesqFornece().Codigo);
        MostraFornecedor->setText(ResultadoPesqFornece().Descricao);
        escolhido = true;
    }
    if (!escolhido && !cod.isEmpty()) {
        cod = ZeroEsquerda(cod, 6);
        QString nome;
        if (!TConsultasPesqEntProd(ConexaoPesqEntProd()).Fornecedor(cod, nome)) {
            MsgAviso(QStringLiteral("Fornecedor não cadastrado!"));
            CodFornece->clear();
            CodFornece->setFocus();
            return false;
        }
        CodFornece->setText(cod);
        MostraFornecedor->setText(nome);
    }
    UltimaTecla = 0;
    ResultadoPesqFornece().Limpa();
    return true;
}

void TFPesqEntProd::BtOkClick()
{
    if (DataIni->Vazia()) {
        MsgInformacao(QStringLiteral("A Data inicial não pode ficar em branco."));
        DataIni->setText(LoginContext().DataMovimento);
        DataIni->setFocus();
        return;
    }
    if (DataFim->Vazia()) {
        MsgInformacao(QStringLiteral("A Data final não pode ficar em branco."));
        DataFim->setText(LoginContext().DataMovimento);
        DataFim->setFocus();
        return;
    }
    if (!CodForneceExit2() ||
        !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                           QStringLiteral("Ini"), true) ||
        !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                           QStringLiteral("Fim"), true))
        return;
    const QString codFornece = CodFornece->text().trimmed();
    const QVector<QVariantMap> notas = TConsultasPesqEntProd(ConexaoPesqEntProd())
                                           .Notas(LoginContext().CodEmpresa, CkDataEmissao->isChecked(),
                                                  DataIni->DataValor(), DataFim->DataValor(), codFornece);
    if (notas.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem notas de entradas para este fornecedor neste período!"));
        BtLimparClick();
        return;
    }
    BtLimparClick();
    if (AoEncontrar)
        AoEncontrar(notas);
    accept();
}

void TFPesqEntProd::BtLimparClick()
{
    CodFornece->clear();
    DataIni->clear();
    DataFim->clear();
    CodFornece->setFocus();
}
