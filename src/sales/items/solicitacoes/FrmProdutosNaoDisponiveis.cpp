/*
 * Registers requests for products that are not available: a header with customer and seller, an
 * item editor, and a grid of the request's items kept in m_edicao. PPreparaOperacao starts the
 * main operation (Inclusão, Alteração, Exclusão or Consulta) held in Operacao, while OperacaoItem
 * tracks the item editor separately. Requests are loaded through m_dao into m_atual by
 * FCarregaNaTela, and BtOkClick validates, builds the header in PMontaCabecalho and saves through
 * m_edicao.FGrava. m_mostrada marks a request already on screen, so the next Alteração, Exclusão
 * or Consulta acts on it instead of asking for a number. Field checks run when Enter is pressed,
 * through RegraDeSaida.
 */
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/items/CamposItens.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "sales/items/solicitacoes/SolicitacaoEmEdicao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Points at the open instance. Being a QPointer, it becomes null once that window is destroyed.
QPointer<TfrmProdutosNaoDisponiveis> frmProdutosNaoDisponiveis;

TfrmProdutosNaoDisponiveis::TfrmProdutosNaoDisponiveis(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("frmProdutosNaoDisponiveis"));
    setWindowTitle(QStringLiteral("Cadastro de Solicitação de Produtos não Disponíveis"));
    CriaTela();
    // From here on m_atual is never null. FCarregaNaTela and PMontaCabecalho replace it but never
    // empty it.
    m_dao = std::make_unique<TClassSolProdNaoDispDAO>(TFrmBasico::ConexaoPrincipal());
    m_atual = std::make_unique<TClassSolicitacaoProduto>();
    HabilitaCabecalho(false);
    EdtSolicitacao->setEnabled(false);
    HabilitaItem(false);
    // The window starts with no operation running: the header, the number, the item editor and the
    // confirm, cancel and item buttons are all off.
    for (QPushButton* b : {BtOk, BtCancelar, BtIncItem, BtAltItem, BtExItem, BtSalvarItem, BtCanItem})
        b->setEnabled(false);
    frmProdutosNaoDisponiveis = this;
}

TfrmProdutosNaoDisponiveis::~TfrmProdutosNaoDisponiveis()
{
    // Runs PDesfazTransacao on destruction, including when the window closes in the middle of an
    // operation.
    m_dao->PDesfazTransacao();
}

namespace {
TDefBotao BotaoSolicitacao(const char* texto, const char* nome)
{
    // Decoded as UTF-8 because several of these labels carry accented letters.
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
// The request's header, labels above the fields.
const TItemPagina kCabecalhoSolicitacao[] = {
    {TDefCampo(QStringLiteral("Solicitação"), QStringLiteral("EdtSolicitacao")).Tamanho(6).SoDigitos(), {0, 0}},
    {TDefCampo(QStringLiteral("Data"), QStringLiteral("MaskData")).Data(), {0, 1}},
    {TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodVendedor")).Tamanho(4), {0, 2}},
    {TDefCombo(QString(), QStringLiteral("MostraVendedor"), {}, {}), {1, 3}},
    {TDefCampo(QStringLiteral("Observação"), QStringLiteral("Observacao")).Tamanho(60), {2, 0, 1, 4}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8).Maiusculas(), {4, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).Tamanho(60), {5, 1, 1, 3}},
    {TDefCampo(QStringLiteral("Telefone"), QStringLiteral("Fone")).Tamanho(15), {6, 0}},
    {TDefCampo(QStringLiteral("Celular"), QStringLiteral("celular")).Tamanho(20), {6, 1}},
    {TDefCampo(QStringLiteral("E-mail"), QStringLiteral("email")).Tamanho(60), {6, 2, 1, 2}},
};
// The item being typed, its buttons, the items and the option buttons.
const TItemPagina kItemSolicitacao[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).Tamanho(6).Maiusculas(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).Tamanho(50), {1, 1, 1, 2}},
    {TDefCampo(QStringLiteral("Grade"), QStringLiteral("CodGrade")).Tamanho(4), {0, 3}},
    {TDefCombo(QString(), QStringLiteral("MostraGrade"), {}, {}), {1, 4}},
    {TDefCampo(QStringLiteral("Qtd. Solicitada"), QStringLiteral("QtdSolicitada")).Numerico(2).Tamanho(9), {2, 0}},
    {TDefCampo(QStringLiteral("Preço Atual"), QStringLiteral("PrecoAtual")).Numerico(2), {2, 1}},
    {TDefCampo(QStringLiteral("Unid. Saída"), QStringLiteral("EdtUnidSaida")).Tamanho(6).SoLeitura(), {2, 2}},
};
const TItemPagina kBotoesItemSolicitacao[] = {
    {BotaoSolicitacao("&Incluir", "BtIncItem")},  {BotaoSolicitacao("&Alterar", "BtAltItem")},
    {BotaoSolicitacao("&Excluir", "BtExItem")},   {BotaoSolicitacao("&Salvar", "BtSalvarItem")},
    {BotaoSolicitacao("Ca&ncelar", "BtCanItem")},
};
const TItemPagina kItensSolicitacao[] = {
    {TDefGrade(QStringLiteral("GridItens"), {QStringLiteral("COD.PROD"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("GRADE"),
                                             QStringLiteral("QTD.SOLICITADA"), QStringLiteral("PREÇO ATUAL")})},
};
const TItemPagina kBotoesSolicitacao[] = {
    {BotaoSolicitacao("&Inclusão", "BtInc")},     {BotaoSolicitacao("&Alteração", "BtAlt")},
    {BotaoSolicitacao("&Exclusão", "BtExc")},     {BotaoSolicitacao("&Consulta", "BtCons")},
    {BotaoSolicitacao("I&mprimir", "BtLista")},   {BotaoSolicitacao("&Pesquisa", "BtPesq")},
    {BotaoSolicitacao("&Ok", "BtOk")},            {BotaoSolicitacao("&Cancelar", "BtCancelar")},
    {BotaoSolicitacao("&Sair", "BtSair")},
};
const TItemPagina kStatusSolicitacao[] = {{TDefRotulo(QStringLiteral("Status"))}};
// The header's texts kept as typed, each with the request's field.
using TF = TfrmProdutosNaoDisponiveis;
using TS = TClassSolicitacaoProduto;
// Each pair links a header edit to a field of the request. FCarregaNaTela copies through these
// pairs in one direction and PMontaCabecalho in the other, so one added pair keeps both in step.
const std::pair<QLineEdit* TF::*, QString TS::*> kTextosSolicitacao[] = {
    {&TF::Observacao, &TS::Observacao}, {&TF::MostraCliente, &TS::NomeCliente}, {&TF::Fone, &TS::TelCliente},
    {&TF::celular, &TS::CelCliente},    {&TF::email, &TS::EmailCliente},
};
} // namespace

// FLigaCliques in CriaTela connects each of these buttons to its handler.
const TCliqueMembro<TfrmProdutosNaoDisponiveis> TfrmProdutosNaoDisponiveis::kCliques[] = {
    {&TfrmProdutosNaoDisponiveis::BtOk, &TfrmProdutosNaoDisponiveis::BtOkClick},
    {&TfrmProdutosNaoDisponiveis::BtCancelar, &TfrmProdutosNaoDisponiveis::BtCancelarClick},
    {&TfrmProdutosNaoDisponiveis::BtSalvarItem, &TfrmProdutosNaoDisponiveis::BtSalvarItemClick},
};

void TfrmProdutosNaoDisponiveis::CriaTela()
{
    // Each part of the window one below the other, in a grid of its own.
    auto parte = [this](std::span<const TItemPagina> itens, bool rotuloAcima = false) {
        TDeclaraPagina p = TDeclaraPagina::Parte(this);
        p.rotuloAcima = rotuloAcima;
        return p.Declara(itens);
    };
    ATRIBUI_DECLARADOS(parte(kCabecalhoSolicitacao, true), EdtSolicitacao, MaskData, CodVendedor, MostraVendedor, Observacao,
                      CodCliente, MostraCliente, Fone, celular, email);
    ATRIBUI_DECLARADOS(parte(kItemSolicitacao, true), CodProd, MostraProduto, CodGrade, MostraGrade, QtdSolicitada, PrecoAtual,
                      EdtUnidSaida);
    ATRIBUI_DECLARADOS(parte(kBotoesItemSolicitacao), BtIncItem, BtAltItem, BtExItem, BtSalvarItem, BtCanItem);
    ATRIBUI_DECLARADOS(parte(kItensSolicitacao), GridItens);
    GridItens->verticalHeader()->hide();
    ATRIBUI_DECLARADOS(parte(kBotoesSolicitacao), BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk, BtCancelar, BtSair);
    ATRIBUI_DECLARADOS(parte(kStatusSolicitacao), Status);

    // The header is cleared before the operation starts. PPreparaOperacao(Inclusao) clears it
    // again after reloading the sellers.
    connect(BtInc, &QPushButton::clicked, this, [this] {
        LimpaCabecalho();
        PPreparaOperacao(TOpcao::Inclusao);
    });
    connect(BtAlt, &QPushButton::clicked, this, [this] { PPreparaOperacao(TOpcao::Alteracao); });
    connect(BtExc, &QPushButton::clicked, this, [this] { PPreparaOperacao(TOpcao::Exclusao); });
    connect(BtCons, &QPushButton::clicked, this, [this] { PPreparaOperacao(TOpcao::Consulta); });
    connect(BtLista, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TRlSolProd")); });
    connect(BtPesq, &QPushButton::clicked, this, [this] {
        // numero is captured by reference and read only after AbreTelaModal returns. This relies
        // on the dialog's finished signal having fired during that modal call.
        int numero = 0;
        // The search leaves the chosen number in its property NumSolicitacao.
        AbreTelaModal(QStringLiteral("TfrmPesqSolProdNaoDisp"), [&numero](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                QObject::connect(d, &QDialog::finished, d, [&numero, d] { numero = d->property("NumSolicitacao").toInt(); });
        });
        if (numero > 0) {
            EdtSolicitacao->setEnabled(true);
            EdtSolicitacao->setText(QString::number(numero));
            // m_mostrada is set before the click, so PPreparaOperacao(Consulta) loads the chosen
            // request at once instead of waiting for a number.
            m_mostrada = true;
            BtCons->click();
        }
    });
    FLigaCliques(this, kCliques);
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BtIncItem, &QPushButton::clicked, this, [this] {
        // The grade stays locked until PBuscaProduto finds a product that has grades.
        OperacaoItem.Inicia(TOpcao::Inclusao);
        HabilitaItem(true);
        CodGrade->setEnabled(false);
        MostraGrade->setEnabled(false);
        BotoesItem(false);
        LimpaItem();
        CodProd->setFocus();
    });
    connect(BtAltItem, &QPushButton::clicked, this, [this] {
        OperacaoItem.Inicia(TOpcao::Alteracao);
        MostraItemAtual();
        HabilitaItem(true);
        // An item with grade "0000" belongs to a product without grades, so only quantity and
        // price can change.
        if (CodGrade->text() == QLatin1String("0000")) {
            CodGrade->setEnabled(false);
            MostraGrade->setEnabled(false);
        }
        BotoesItem(false);
        QtdSolicitada->setFocus();
    });
    connect(BtExItem, &QPushButton::clicked, this, [this] {
        // The item is removed at once, with no confirmation. OperacaoItem is set only for the
        // length of this handler.
        OperacaoItem.Inicia(TOpcao::Exclusao);
        if (m_edicao.Itens.isEmpty()) {
            MsgAviso(QStringLiteral("Não existem mais itens a serem excluidos."));
            BtAltItem->setEnabled(false);
            BtExItem->setEnabled(false);
        } else {
            // The removed item is the grid's current row, and the editor then shows whichever row
            // becomes current.
            m_edicao.Remove(GridItens->currentRow());
            MostraItens();
            MostraItemAtual();
            BotoesItem(true);
        }
        OperacaoItem.Cancela();
    });
    connect(BtCanItem, &QPushButton::clicked, this, [this] {
        LimpaItem();
        HabilitaItem(false);
        BotoesItem(true);
        OperacaoItem.Cancela();
    });
    connect(GridItens, &QTableWidget::cellClicked, this, [this] {
        // Clicking a row fills the editor only while no item is being typed, so a click does not
        // overwrite an item under inclusion or alteration.
        if (OperacaoItem != TOpcao::Inclusao && OperacaoItem != TOpcao::Alteracao)
            MostraItemAtual();
    });
    LigaCodigoLista(CodVendedor, MostraVendedor);
    LigaCodigoLista(CodGrade, MostraGrade);
}

void TfrmProdutosNaoDisponiveis::HabilitaCabecalho(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(MaskData), static_cast<QWidget*>(CodVendedor), static_cast<QWidget*>(MostraVendedor),
                       static_cast<QWidget*>(Observacao), static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(MostraCliente),
                       static_cast<QWidget*>(Fone), static_cast<QWidget*>(celular), static_cast<QWidget*>(email)})
        w->setEnabled(habilita);
}

void TfrmProdutosNaoDisponiveis::HabilitaItem(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(CodProd), static_cast<QWidget*>(MostraProduto), static_cast<QWidget*>(CodGrade),
                       static_cast<QWidget*>(MostraGrade), static_cast<QWidget*>(QtdSolicitada), static_cast<QWidget*>(PrecoAtual)})
        w->setEnabled(habilita);
    // The exit unit comes from the product and is never editable.
    EdtUnidSaida->setEnabled(false);
}

void TfrmProdutosNaoDisponiveis::LimpaCabecalho()
{
    for (QLineEdit* e : {EdtSolicitacao, static_cast<QLineEdit*>(MaskData), CodVendedor, Observacao, CodCliente, MostraCliente,
                         Fone, celular, email})
        e->clear();
    MostraVendedor->setCurrentIndex(-1);
}

void TfrmProdutosNaoDisponiveis::LimpaItem()
{
    for (QLineEdit* e : {CodProd, MostraProduto, CodGrade, static_cast<QLineEdit*>(QtdSolicitada),
                         static_cast<QLineEdit*>(PrecoAtual), EdtUnidSaida})
        e->clear();
    MostraGrade->clear();
}

void TfrmProdutosNaoDisponiveis::BotoesItem(bool ligados)
{
    BtIncItem->setEnabled(ligados);
    // Altering or deleting needs at least one item. Salvar and Cancelar are on exactly when the
    // other item buttons are off, so the editor is either idle or editing.
    BtAltItem->setEnabled(ligados && !m_edicao.Itens.isEmpty());
    BtExItem->setEnabled(ligados && !m_edicao.Itens.isEmpty());
    BtSalvarItem->setEnabled(!ligados);
    BtCanItem->setEnabled(!ligados);
}

void TfrmProdutosNaoDisponiveis::MostraItens()
{
    // The rows are rebuilt from m_edicao each time. The current row is kept, and the first row is
    // selected when none is current.
    GridItens->setRowCount(int(m_edicao.Itens.size()));
    for (int r = 0; r < m_edicao.Itens.size(); ++r) {
        const QStringList valores = TSolicitacaoEmEdicao::FColunas(m_edicao.Itens.at(r));
        for (int c = 0; c < valores.size(); ++c)
            GridItens->setItem(r, c, new QTableWidgetItem(valores.at(c)));
    }
    if (!m_edicao.Itens.isEmpty() && GridItens->currentRow() < 0)
        GridItens->setCurrentCell(0, 0);
}

void TfrmProdutosNaoDisponiveis::ZeraItens()
{
    m_edicao.Itens.clear();
    MostraItens();
}

void TfrmProdutosNaoDisponiveis::MostraItemAtual()
{
    const int linha = GridItens->currentRow();
    // A current row outside the items, such as -1 on an empty grid, leaves the editor blank.
    if (linha < 0 || linha >= m_edicao.Itens.size()) {
        LimpaItem();
        return;
    }
    const TItemTela& i = m_edicao.Itens.at(linha);
    CodProd->setText(i.item.CodProd);
    MostraProduto->setText(i.item.Descricao);
    CodGrade->setText(i.item.CodGrade);
    QtdSolicitada->SetValor(i.item.QtdeSol);
    PrecoAtual->SetValor(i.item.PrecoAtual);
    EdtUnidSaida->setText(i.item.UnidadeSaida);
}

void TfrmProdutosNaoDisponiveis::CarregaVendedores()
{
    MostraVendedor->clear();
    auto lista = m_dao->FListaVendedores();
    for (int i = 0; i < lista->Count(); ++i)
        MostraVendedor->addItem(lista->GetItem(i).CodVendedor + QStringLiteral(" - ") + lista->GetItem(i).Nome.left(20),
                                lista->GetItem(i).CodVendedor);
    MostraVendedor->setCurrentIndex(MostraVendedor->findData(CodVendedor->text().trimmed()));
}

void TfrmProdutosNaoDisponiveis::PModoRepouso()
{
    Operacao.Cancela();
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
    // The permission level decides which of Inclusão, Alteração and Exclusão are offered and where
    // focus goes. When Ativos is false, none of the main buttons are touched.
    const TBotoesSolicitacao botoes = FBotoesSolicitacao(NivelPermissaoForm(this));
    if (botoes.Ativos) {
        BtInc->setEnabled(botoes.Inclusao);
        BtAlt->setEnabled(botoes.Alteracao);
        BtExc->setEnabled(botoes.Exclusao);
        BtCons->setEnabled(true);
        BtPesq->setEnabled(true);
        (botoes.FocoNaConsulta ? BtCons : BtInc)->setFocus();
    }
}

void TfrmProdutosNaoDisponiveis::BtCancelarClick()
{
    // Drops whatever is shown, so the next operation asks for a number again.
    m_mostrada = false;
    LimpaCabecalho();
    HabilitaCabecalho(false);
    EdtSolicitacao->setEnabled(false);
    LimpaItem();
    HabilitaItem(false);
    PModoRepouso();
    for (QPushButton* b : {BtIncItem, BtAltItem, BtExItem, BtSalvarItem, BtCanItem})
        b->setEnabled(false);
    ZeraItens();
    Status->clear();
}

void TfrmProdutosNaoDisponiveis::PPreparaOperacao(TOpcao operacao)
{
    // For Alteração, Exclusão and Consulta without a request on screen, the form ends up waiting
    // for a number. Enter on it then runs RegraDeSaida, which calls FCarregaNaTela.
    Operacao.Inicia(operacao);
    BtCancelar->setEnabled(true);
    EdtSolicitacao->setEnabled(true);
    for (QPushButton* b : {BtAlt, BtExc, BtCons, BtPesq, BtInc})
        b->setEnabled(false);
    auto esperaNumero = [this] {
        HabilitaCabecalho(false);
        EdtSolicitacao->setEnabled(true);
        EdtSolicitacao->clear();
        EdtSolicitacao->setFocus();
    };
    if (operacao == TOpcao::Inclusao) {
        Status->setText(QStringLiteral("Inclusão"));
        BtOk->setEnabled(true);
        HabilitaCabecalho(true);
        ZeraItens();
        BotoesItem(true);
        CarregaVendedores();
        // CarregaVendedores runs before LimpaCabecalho, so the seller combo is filled but left
        // with no selection. The date then starts as the movement date.
        EdtSolicitacao->setEnabled(false);
        LimpaCabecalho();
        LimpaItem();
        HabilitaItem(false);
        MaskData->setText(LoginContext().DataMovimento);
        MaskData->setFocus();
    } else if (operacao == TOpcao::Alteracao) {
        Status->setText(QStringLiteral("Alteração"));
        BtOk->setEnabled(true);
        CarregaVendedores();
        // A request loaded by a Consulta can be edited at once, without typing its number again.
        if (m_mostrada) {
            HabilitaCabecalho(true);
            EdtSolicitacao->setEnabled(false);
            MaskData->setFocus();
            BotoesItem(true);
        } else {
            LimpaCabecalho();
            ZeraItens();
            esperaNumero();
        }
    } else if (operacao == TOpcao::Exclusao) {
        Status->setText(QStringLiteral("Exclusão"));
        CarregaVendedores();
        if (m_mostrada) {
            // Cleared before confirming because ConfirmaExclusao calls PPreparaOperacao(Exclusao)
            // again. With the flag off, that second call waits for the next number instead of
            // looping.
            m_mostrada = false;
            return ConfirmaExclusao(m_atual->NumSolicitacao);
        }
        LimpaCabecalho();
        LimpaItem();
        BtOk->setEnabled(true);
        HabilitaItem(false);
        esperaNumero();
    } else if (operacao == TOpcao::Consulta) {
        Status->setText(QStringLiteral("Consulta"));
        if (m_mostrada) {
            // Reached from the search button, which put the chosen number in the field and set
            // m_mostrada.
            FCarregaNaTela();
            return;
        }
        CarregaVendedores();
        esperaNumero();
    }
}

// The request deleted once confirmed; the screen then waits for the next one to delete.
void TfrmProdutosNaoDisponiveis::ConfirmaExclusao(int numero)
{
    // The request is deleted only on a yes. Either way the items are cleared and the form waits
    // for another number to delete.
    if (MsgPergunta(QStringLiteral("Confirma exclusão desta solicitação?")))
        Exclui(numero);
    ZeraItens();
    PPreparaOperacao(TOpcao::Exclusao);
}

void TfrmProdutosNaoDisponiveis::Exclui(int numero)
{
    // An empty text means the deletion succeeded.
    const QString erro = TSolicitacaoEmEdicao::FExclui(TFrmBasico::ConexaoPrincipal(), *m_dao, numero, LoginContext().CodEmpresa);
    if (!erro.isEmpty())
        MsgErro(erro);
}

bool TfrmProdutosNaoDisponiveis::FCarregaNaTela()
{
    // A blank number makes the exit rule fail, so focus stays on the field.
    if (EdtSolicitacao->text().trimmed().isEmpty())
        return false;
    m_atual = m_dao->FCarregaSolicitacao({EdtSolicitacao->text().trimmed().toInt(), LoginContext().CodEmpresa});
    // A loaded request with number 0 means none was found for this company.
    if (m_atual->NumSolicitacao == 0)
        return FRecusaCampo(EdtSolicitacao, QStringLiteral("Solicitação não cadastrada."));
    HabilitaCabecalho(true);
    HabilitaItem(false);
    EdtSolicitacao->setText(QString::number(m_atual->NumSolicitacao));
    MaskData->setText(m_atual->Data.toString(QStringLiteral("dd/MM/yyyy")));
    CodVendedor->setText(m_atual->CodVendedor);
    MostraVendedor->setCurrentIndex(MostraVendedor->findData(m_atual->CodVendedor));
    CodCliente->setText(m_atual->CodCliente);
    for (const auto& [campo, valor] : kTextosSolicitacao)
        (this->*campo)->setText((*m_atual).*valor);
    m_edicao.Itens.clear();
    auto itens = m_dao->FCarregaItens(m_atual->NumSolicitacao);
    for (int i = 0; i < itens->Count(); ++i)
        m_edicao.Itens.append({itens->GetItem(i), QString()});
    // Emptying the grid first resets the current row to -1, so MostraItens selects the first item
    // of the newly loaded request.
    GridItens->setRowCount(0);
    MostraItens();
    if (Operacao == TOpcao::Alteracao) {
        EdtSolicitacao->setEnabled(false);
        MaskData->setFocus();
        BotoesItem(true);
        m_mostrada = true;
    } else if (Operacao == TOpcao::Consulta) {
        BtAlt->setEnabled(true);
        // Exclusão is offered from a Consulta only at permission level "3".
        BtExc->setEnabled(NivelPermissaoForm(this) == QLatin1String("3"));
        MostraItemAtual();
        HabilitaCabecalho(false);
        EdtSolicitacao->setEnabled(false);
        m_mostrada = true;
    } else if (Operacao == TOpcao::Exclusao) {
        MostraItemAtual();
        for (QPushButton* b : {BtIncItem, BtAltItem, BtExItem, BtSalvarItem, BtCanItem})
            b->setEnabled(false);
        HabilitaCabecalho(false);
        BtOk->setFocus();
    }
    return true;
}

bool TfrmProdutosNaoDisponiveis::FValidaData()
{
    if (!MaskData->isEnabled())
        return true;
    // A date mask with nothing typed counts as empty.
    QString texto = MaskData->Vazia() ? QString() : MaskData->text();
    QString mensagem;
    if (texto.isEmpty()) {
        mensagem = QStringLiteral("Esta data não pode ficar em branco.");
    } else {
        // The typed text goes through CompletaData before parsing. A valid date is written back
        // through SetData.
        const QDate d = FTextoParaData(CompletaData(texto));
        if (d.isValid()) {
            MaskData->SetData(d);
            return true;
        }
        mensagem = QStringLiteral("Data inválida.");
    }
    MsgAlerta(mensagem, QStringLiteral("Alerta"));
    // After an error the date goes back to the movement date and the check fails, so focus stays
    // on it.
    MaskData->setText(LoginContext().DataMovimento);
    return false;
}

bool TfrmProdutosNaoDisponiveis::FValidaCliente()
{
    QString codigo = CodCliente->text().trimmed();
    // A blank code opens the customer search. Cancelling the search clears the customer and fails
    // the check.
    if (codigo.isEmpty()) {
        codigo = FEscolheClientePesquisa(this).Codigo;
        if (codigo.isEmpty()) {
            CodCliente->clear();
            MostraCliente->clear();
            CodCliente->setFocus();
            return false;
        }
    }
    // Example: "123" becomes "00000123" before the lookup.
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TDadosCliente d = m_dao->FDadosCliente(codigo);
    if (d.Nome.isEmpty()) {
        MsgAviso(QStringLiteral("Cliente não cadastrado."));
        for (QLineEdit* e : {CodCliente, Fone, celular, email, MostraCliente})
            e->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(d.Nome);
    Fone->setText(d.Fone);
    celular->setText(d.PrefixCelular + d.Celular);
    email->setText(d.Email);
    // The walk-in customer's name is typed.
    const bool avulso = codigo == QLatin1String("00000000");
    MostraCliente->setEnabled(avulso);
    (avulso ? MostraCliente : Fone)->setFocus();
    if (avulso)
        MostraCliente->selectAll();
    return true;
}

bool TfrmProdutosNaoDisponiveis::PBuscaProduto()
{
    // A disabled product field has nothing to check and passes.
    if (!CodProd->isEnabled())
        return true;
    QString codigo = CodProd->text().trimmed();
    if (codigo.isEmpty()) {
        codigo = FEscolheProdutoPesquisa(this).Codigo;
        if (codigo.isEmpty()) {
            CodProd->setFocus();
            return false;
        }
    }
    // Example: "12" becomes "000012" before the lookup.
    codigo = ZeroEsquerda(codigo, 6);
    const TDadosProdutoSolicitado p = m_dao->FDadosProduto(codigo);
    if (p.CodProd.isEmpty()) {
        MsgAviso(QStringLiteral("Código do produto inválido."));
        CodProd->clear();
        MostraProduto->clear();
        CodGrade->clear();
        MostraGrade->clear();
        CodProd->setFocus();
        return false;
    }
    CodProd->setText(codigo);
    MostraProduto->setText(p.Descricao);
    EdtUnidSaida->setText(p.UnidadeSaida);
    PrecoAtual->SetValor(p.Preco);
    // Only codes beginning with 'P' or 'S' let the description and price be edited.
    const bool propria = codigo.startsWith(QLatin1Char('P')) || codigo.startsWith(QLatin1Char('S'));
    MostraProduto->setEnabled(propria);
    PrecoAtual->setEnabled(propria);
    m_tipoGrade = p.Grade;
    MostraGrade->clear();
    // A non-zero Grade means the product has grades: the combo is filled and a grade must be
    // chosen. Otherwise the grade is fixed at "0000" and focus moves on to the quantity.
    if (p.Grade != 0) {
        CodGrade->setEnabled(true);
        MostraGrade->setEnabled(true);
        auto grades = m_dao->FListaGrades(codigo);
        for (int i = 0; i < grades->Count(); ++i)
            MostraGrade->addItem(grades->GetItem(i).Grade, grades->GetItem(i).CodGrade);
        MostraGrade->setCurrentIndex(-1);
        CodGrade->clear();
        CodGrade->setFocus();
    } else {
        CodGrade->setText(QStringLiteral("0000"));
        CodGrade->setEnabled(false);
        MostraGrade->setEnabled(false);
        QtdSolicitada->setFocus();
    }
    return true;
}

void TfrmProdutosNaoDisponiveis::BtSalvarItemClick()
{
    if (CodProd->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("É necessário informar um produto."));
        CodProd->setFocus();
        return;
    }
    // A code shorter than six characters has not yet been padded by PBuscaProduto, so it is looked
    // up now. A six-character code is not looked up again.
    if (CodProd->text().trimmed().size() < 6 && !PBuscaProduto())
        return;
    // Zero is accepted; only negative quantities are refused.
    if (QtdSolicitada->Valor() < 0) {
        MsgAviso(QStringLiteral("Quantidade deve ser maior ou igual a 0."));
        QtdSolicitada->clear();
        QtdSolicitada->setFocus();
        return;
    }
    const QString codigo = ZeroEsquerda(CodProd->text().trimmed(), 6);
    const QString grade = CodGrade->text().trimmed();
    // Duplicates are checked only on inclusion, so altering an item may keep its own product and
    // grade.
    if (OperacaoItem == TOpcao::Inclusao && m_edicao.FJaSolicitado(codigo, grade)) {
        MsgAviso(QStringLiteral("Produto já solicitado."));
        LimpaItem();
        CodProd->setFocus();
        return;
    }
    TItemTela novo;
    novo.item.NumSolicitacao = 0;
    novo.item.CodProd = codigo;
    novo.item.Descricao = MostraProduto->text();
    novo.item.CodGrade = grade;
    novo.item.QtdeSol = QtdSolicitada->Valor();
    novo.item.PrecoAtual = PrecoAtual->Valor();
    novo.item.UnidadeSaida = EdtUnidSaida->text();
    // The grade text is kept only when an entry of the combo is selected.
    novo.grade = MostraGrade->currentIndex() >= 0 ? MostraGrade->currentText() : QString();
    m_edicao.Guarda(novo, OperacaoItem == TOpcao::Alteracao, GridItens->currentRow());
    MostraItens();
    HabilitaItem(false);
    BotoesItem(true);
    OperacaoItem.Cancela();
}

bool TfrmProdutosNaoDisponiveis::FValidaCabecalho()
{
    // The order of checks is date, customer present, then at least one item. Each failing check
    // moves focus to the field at fault.
    if (!FValidaData())
        return false;
    if (CodCliente->text().trimmed().isEmpty())
        return FRecusaCampo(CodCliente, QStringLiteral("Cliente é obrigatório."), false);
    if (m_edicao.Itens.isEmpty())
        return FRecusaCampo(BtIncItem, QStringLiteral("Informe um produto antes de salvar."), false);
    // A customer code shorter than eight characters is completed here. The result of that check
    // does not stop the save.
    if (CodCliente->text().trimmed().size() < 8)
        FValidaCliente();
    return true;
}

void TfrmProdutosNaoDisponiveis::PMontaCabecalho()
{
    // An inclusion starts from a new request. An alteration keeps the request loaded by
    // FCarregaNaTela together with its number.
    if (Operacao == TOpcao::Inclusao)
        m_atual = std::make_unique<TClassSolicitacaoProduto>();
    m_atual->Data = MaskData->DataValor();
    m_atual->CodEmpresa = LoginContext().CodEmpresa;
    m_atual->CodVendedor = ZeroEsquerda(CodVendedor->text().trimmed(), 4);
    m_atual->CodCliente = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    for (const auto& [campo, valor] : kTextosSolicitacao)
        (*m_atual).*valor = (this->*campo)->text();
}

void TfrmProdutosNaoDisponiveis::BtOkClick()
{
    // Cleared on every OK, so the operation restarted below waits for a number.
    m_mostrada = false;
    if (Operacao == TOpcao::Inclusao || Operacao == TOpcao::Alteracao) {
        // Checked before any transaction is started.
        if (!FValidaCabecalho())
            return;
    }
    if (Operacao == TOpcao::Exclusao) {
        const int numero = EdtSolicitacao->text().trimmed().toInt();
        // The number must be positive.
        if (numero <= 0) {
            MsgAviso(QStringLiteral("Informe uma solicitação antes de excluir."));
            EdtSolicitacao->setFocus();
            return;
        }
        return ConfirmaExclusao(numero);
    }
    // After a successful save the same operation starts again. Inclusão gets a blank request, and
    // Alteração waits for the next number.
    const TOpcao operacao = Operacao;
    PMontaCabecalho();
    const QString erro =
        m_edicao.FGrava(TFrmBasico::ConexaoPrincipal(), *m_dao, *m_atual, operacao == TOpcao::Inclusao);
    // On an error the screen keeps its data, so the user can correct it and confirm again.
    if (!erro.isEmpty()) {
        MsgErro(erro);
        return;
    }
    ZeraItens();
    if (operacao == TOpcao::Alteracao)
        LimpaItem();
    PPreparaOperacao(operacao);
}

bool TfrmProdutosNaoDisponiveis::RegraDeSaida(QWidget* campo)
{
    // The number field only matters for Alteração, Exclusão and Consulta, where Enter loads the
    // request. In any other state it passes.
    if (campo == EdtSolicitacao)
        return (Operacao != TOpcao::Alteracao && Operacao != TOpcao::Exclusao && Operacao != TOpcao::Consulta)
               || FCarregaNaTela();
    if (campo == MaskData)
        return FValidaData();
    if (campo == CodVendedor)
        return FValidaCodigoLista(CodVendedor, MostraVendedor, 4, QStringLiteral("Vendedor não cadastrado."));
    if (campo == CodCliente)
        return FValidaCliente() && false; // the check has placed the focus
    if (campo == CodProd)
        return PBuscaProduto() && false;
    if (campo == CodGrade)
        return FValidaCodigoLista(CodGrade, MostraGrade, 4, QStringLiteral("Grade não cadastrada."));
    return true;
}

bool TfrmProdutosNaoDisponiveis::TeclaFuncao(int numero)
{
    // F2 to F6 and F8 map to the main buttons; other keys map to nothing. A mapped key is consumed
    // even when its button is disabled.
    QPushButton* b = numero == 2 ? BtInc : numero == 3 ? BtAlt : numero == 4 ? BtExc : numero == 5 ? BtCons
                   : numero == 6 ? BtLista : numero == 8 ? BtPesq : nullptr;
    if (b && b->isEnabled())
        b->click();
    return b != nullptr;
}

bool TfrmProdutosNaoDisponiveis::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        // Escape closes the window when no operation is running. Otherwise it cancels the
        // operation and leaves the window open.
        if (BtCons->isEnabled() && Operacao.Ociosa()) {
            close();
            return true;
        }
        BtCancelarClick();
        return true;
    }
    // Enter first runs the exit rule of the focused control. If that rule fails, the key is
    // consumed and focus stays put. The items grid is skipped.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && ControleDaTecla()) {
        QWidget* campo = ControleDaTecla();
        if (campo != GridItens && !RegraDeSaida(campo))
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}
