// Purchase orders on the purchase entry: the order field of the header with
// its checks, the search of open orders, the complete import (header, payables
// and every line in one transaction, after the order's freight window) and the
// list of the order's lines for the partial import, each marked line saved
// through the normal item Ok.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/dialogs/DadosConhecOC.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/entry/LinhasOrdemCompraEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/OrdemCompraEntProd.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QLocale kBrOc(QLocale::Portuguese, QLocale::Brazil);

// Reads a header or item field as a number through FValorDigitadoEntProd, the same reading the
// other entry fields use.
double NumeroOcCampo(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

// Fixed-point text in the Brazilian locale, two decimals unless casas asks for more, e.g.
// TextoOc(3, 4) gives 3,0000.
QString TextoOc(double v, int casas = 2) { return kBrOc.toString(v, 'f', casas); }

// Grid cells are enabled and selectable but lack Qt::ItemIsEditable, so the lists can be browsed
// and marked but not typed into.
QTableWidgetItem* Celula(const QString& texto, bool direita = false)
{
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Every order button is declared here, so all of them take their object name from nome and get
// SemFoco.
TDefBotao BotaoOc(const char* nome, const QString& texto) { return TDefBotao(texto, QString::fromLatin1(nome)).SemFoco(); }

// The order field of the header, its search and the list of the lines still to deliver.
const TItemPagina kNumeroOc[] = {
    {TDefCampo(QString(), QStringLiteral("NumeroOc")).Tamanho(6), {0, 0}},
    {BotaoOc("BtPesqOc", QStringLiteral("...")).Dica(QStringLiteral("Pesquisar OC's")).Desabilitado(), {0, 1}},
    {BotaoOc("BtMostraOC", QStringLiteral("Itens da OC")).Dica(QStringLiteral("Exibir itens da OC.")).Desabilitado(),
     {0, 2}},
};

// The partial import of the order's lines, on the items page.
const TItemPagina kPesqOcItens[] = {
    {BotaoOc("BtPesqOcItens", QStringLiteral("Lista Itens OC - F11"))
         .Dica(QStringLiteral("Pesquisar Itens da Oc Selecionada"))
         .Desabilitado()},
};

// The open orders found, picked with Enter.
const TItemPagina kPesquisaOc[] = {
    {TDefGrade(QStringLiteral("GridOc"), {QStringLiteral("Nº OC"), QStringLiteral("EMISSÃO"),
                                          QStringLiteral("COMPRADOR"), QStringLiteral("NOME"),
                                          QStringLiteral("FORNECEDOR"), QStringLiteral("NOME"),
                                          QStringLiteral("PRAZO"), QStringLiteral("DESCRIÇÃO")}),
     {0, 0, 1, 2}},
    {BotaoOc("BtOkOC", QStringLiteral("ENTER - OK")), {1, 0}},
    {BotaoOc("BtCancelOC", QStringLiteral("ESC - CANCEL")), {1, 1}},
};

// The order's lines, marked one by one or imported all at once; the
// titles are given when the lines are shown.
const TItemPagina kPesquisaOcItens[] = {
    {TDefRotulo(QStringLiteral("LbOcItens")), {0, 0, 1, 3}},
    {TDefGrade(QStringLiteral("GridOcItens"), {}), {1, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("LbOcItensLote"),
                QStringLiteral("Produtos que controlam lote deverão ser informados manualmente.")),
     {2, 0, 1, 3}},
    {BotaoOc("BtOkOCItens", QStringLiteral("Enter - OK")), {3, 0}},
    {BotaoOc("BtImpTodos", QStringLiteral("Importar Todos")), {3, 1}},
    {BotaoOc("BtCancelOCItens", QStringLiteral("Cancelar - ESC")), {3, 2}},
};

// The rows of an order list, the columns direitaDe..direitaAte right-aligned (none when direitaDe < 0).
void MostraLinhasOc(QTableWidget* grade, const QList<QStringList>& linhas, int direitaDe, int direitaAte)
{
    // Clearing the rows first lets the same grid be refilled on each search, with no rows left
    // from the previous list. Right alignment is an inclusive column range: with direitaDe 2 and
    // direitaAte 4, columns 2, 3 and 4 are right-aligned.
    grade->setRowCount(0);
    for (const QStringList& valores : linhas) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        for (int c = 0; c < valores.size(); ++c)
            grade->setItem(r, c, Celula(valores[c], direitaDe >= 0 && c >= direitaDe && c <= direitaAte));
    }
}

// The order's lines still to be delivered, shown from "Itens da OC".
const TItemPagina kItensOc[] = {
    {TDefGrade(QStringLiteral("GridItensOC"), {QStringLiteral("Numero OC"), QStringLiteral("Cod. Item"),
                                               QStringLiteral("Quant. Entregue"), QStringLiteral("Quantidade"),
                                               QStringLiteral("Preço Unit"), QStringLiteral("Data Entrega")}),
     {0, 0}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtOKInfCli")), {1, 0}},
    {TDefRotulo(QStringLiteral("LbItensOC"), QStringLiteral("Itens a serem importados na Ordem de Compras.")), {2, 0}},
};

} // namespace

// The order row is inserted just below the invoice number by reading NumeroNf's row and inserting
// at linha + 1. Tab order then runs NumeroNf, NumeroOc, CodFornec. Both group boxes are created
// hidden as overlays over the form and are shown only by their search buttons.
void TFEntProd::PCriaOrdemCompra(QFormLayout* cabecalho, QFormLayout* itens)
{
    int linha = 0;
    QFormLayout::ItemRole papel;
    cabecalho->getWidgetPosition(NumeroNf, &linha, &papel);
    auto* linhaOc = new QWidget(TabCabecalho);
    TDeclaraPagina p(linhaOc);
    p.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(p.Declara(kNumeroOc), NumeroOc, BtPesqOc, BtMostraOC);
    // Stays disabled until PHabilitaOrdemCompra finds the operation allows an open order.
    NumeroOc->setEnabled(false);
    cabecalho->insertRow(linha + 1, QStringLiteral("Nº OC"), linhaOc);
    QWidget::setTabOrder(NumeroNf, NumeroOc);
    QWidget::setTabOrder(NumeroOc, CodFornec);
    connect(BtPesqOc, &QPushButton::clicked, this, &TFEntProd::BtPesqOcClick);
    connect(BtMostraOC, &QPushButton::clicked, this, &TFEntProd::BtMostraOCClick);
    ATRIBUI_DECLARADOS(FDeclaraFormulario(itens, TabItens, kPesqOcItens), BtPesqOcItens);
    connect(BtPesqOcItens, &QPushButton::clicked, this, &TFEntProd::BtPesqOcItensClick);

    // The search of open orders.
    GBPesquisaOc = new QGroupBox(QStringLiteral("Ordens de Compra"), this);
    GBPesquisaOc->setObjectName(QStringLiteral("GBPesquisaOc"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(GBPesquisaOc).Declara(kPesquisaOc), GridOc, BtOkOC, BtCancelOC);
    GBPesquisaOc->hide();
    connect(BtOkOC, &QPushButton::clicked, this, &TFEntProd::BtOkOCClick);
    connect(BtCancelOC, &QPushButton::clicked, this, &TFEntProd::BtCancelOCClick);
    // A double click on an order acts like its Ok button.
    connect(GridOc, &QTableWidget::cellDoubleClicked, this, [this] { BtOkOCClick(); });

    // The order's lines for the partial import.
    GBPesquisaOCItens = new QGroupBox(this);
    GBPesquisaOCItens->setObjectName(QStringLiteral("GBPesquisaOCItens"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(GBPesquisaOCItens).Declara(kPesquisaOcItens), LbOcItens, GridOcItens,
                      BtOkOCItens, BtImpTodos, BtCancelOCItens);
    GBPesquisaOCItens->hide();
    connect(BtOkOCItens, &QPushButton::clicked, this, &TFEntProd::BtOkOCItensClick);
    connect(BtImpTodos, &QPushButton::clicked, this, &TFEntProd::BtImpTodosClick);
    connect(BtCancelOCItens, &QPushButton::clicked, this, &TFEntProd::BtCancelOCItensClick);
    // A double click marks or unmarks the clicked row, as the Space key does in
    // TrataTeclaOrdemCompra.
    connect(GridOcItens, &QTableWidget::cellDoubleClicked, this, [this](int l) { GridOcItensMarca(l); });
}

void TFEntProd::PHabilitaOrdemCompra()
{
    // The order widgets may not exist yet, since PCriaOrdemCompra creates them; without them there
    // is nothing to enable.
    if (!NumeroOc)
        return;
    // The search button follows the field's state, while the partial-import button depends only on
    // the model having open order lines.
    NumeroOc->setEnabled(m_modelo.OrdemCompraAberta(Conexao(), CodOper->text()));
    BtPesqOc->setEnabled(NumeroOc->isEnabled());
    BtPesqOcItens->setEnabled(m_modelo.ItensOrdemAbertos());
    // The items list needs a typed order number and a header that was saved or loaded.
    BtMostraOC->setEnabled(!NumeroOc->text().trimmed().isEmpty() && (m_modelo.CabecalhoGravado || m_modelo.Carregada));
}

bool TFEntProd::FImportacaoCompleta() const
{
    return TModeloEntProd::ImportacaoCompleta(Conexao());
}

bool TFEntProd::FValidaOrdemCompra()
{
    // numero goes to ConfereOrdemCompra by reference and may come back changed; the field is
    // rewritten only when it differs.
    QString numero = NumeroOc->text();
    const TConferenciaOcEntProd conferencia = m_modelo.ConfereOrdemCompra(
        Conexao(), LoginContext().CodEmpresa, NumeroOc->isEnabled(), NumeroNf->text(), numero);
    if (numero != NumeroOc->text())
        NumeroOc->setText(numero);
    // Each reaction decides the message and the focus. Only Recusa clears the number and returns
    // to the header tab, CancelaOpcao cancels the whole option, and NaoConferida clears the number
    // only while including.
    switch (conferencia.Reacao) {
    case TReacaoOcEntProd::Aceita:
        return true;
    case TReacaoOcEntProd::FocoNota:
        MsgAviso(conferencia.Texto);
        NumeroNf->setFocus();
        return false;
    case TReacaoOcEntProd::Recusa:
        MsgAviso(conferencia.Texto);
        PageControl->setCurrentIndex(0);
        NumeroOc->clear();
        NumeroOc->setFocus();
        return false;
    case TReacaoOcEntProd::Aviso:
        MsgAviso(conferencia.Texto);
        return false;
    case TReacaoOcEntProd::CancelaOpcao:
        MsgInformacao(conferencia.Texto);
        BtCancelar->click();
        return false;
    case TReacaoOcEntProd::NaoConferida:
        MsgAviso(conferencia.Texto);
        if (m_modelo.Operacao == TOpcao::Inclusao)
            NumeroOc->clear();
        if (NumeroOc->isEnabled())
            NumeroOc->setFocus();
        return false;
    }
    // Reached only by a reaction value not handled above, which is then accepted.
    return true;
}

bool TFEntProd::NumeroOcExit2()
{
    // With the field disabled there is nothing to check; the order's items can still be listed.
    if (!NumeroOc->isEnabled()) {
        BtMostraOC->setEnabled(true);
        BtMostraOC->show();
        return true;
    }
    if (!FValidaOrdemCompra())
        return false;
    // An empty number passed the check, so the entry goes on without an order.
    if (NumeroOc->text().trimmed().isEmpty())
        return true;
    const QString empresa = LoginContext().CodEmpresa;
    TOrdemCompraEntProd oc(Conexao());
    TOrdemCompraEntProd::TCabecalho ordem;
    oc.FLeCabecalho(NumeroOc->text(), ordem);
    // Supplier and payment term of the order.
    const QString fornecTela = CodFornec->text().trimmed();
    // The order's supplier always wins over a different typed one, while a different term is
    // replaced only if the user agrees.
    if (TModeloEntProd::FornecedorDifereDaOrdem(fornecTela, ordem.CodFornec)) {
        MsgInformacao(QStringLiteral("O Fornecedor da NF é diferente do Fornecedor da OC.\rO sistema substituirá o "
                                     "fornecedor digitado pelo fornecedor da OC."));
        CodFornec->setText(ordem.CodFornec);
    }
    if (TModeloEntProd::PrazoDifereDaOrdem(CodPrazo->text(), ordem.CodPrazo) &&
        MsgPergunta(QStringLiteral("O Prazo da NF é diferente do Prazo da OC.\rDeseja considerar o prazo da OC?")))
        CodPrazo->setText(ordem.CodPrazo);
    if (fornecTela.isEmpty())
        CodFornec->setText(ordem.CodFornec);
    // The supplier is checked only after it may have been replaced or filled from the order; a
    // failure stops the exit. An empty term is filled afterwards.
    if (!CodFornecExit())
        return false;
    if (CodPrazo->text().trimmed().isEmpty())
        CodPrazo->setText(ordem.CodPrazo);
    // Header values and totals from the order.
    IcmSubstit->setText(TextoOc(ordem.IcmSubstit));
    DescVlrNf->setText(TextoOc(ordem.DescontoVlr));
    Encargos->setText(TextoOc(ordem.Encargos));
    // Only the model keeps the order number from the header read; the emission date shown is the
    // system's movement date, not the order's.
    m_modelo.Cab.NumeroOc = ordem.NumeroOc;
    DtEmissao->setText(LoginContext().DataMovimento);
    const QDate data = QDate::fromString(DtEntrada->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    // The order's lines are read for the typed entry date; the totals below and the items grid use
    // them.
    const QList<TOrdemCompraEntProd::TLinha> linhas = oc.FLinhas(empresa, ordem.NumeroOc, data);
    // Totals are computed from the same lines twice: first with the order's discount and ST, then
    // with the freight window's values.
    auto mostraTotais = [&](double desconto, double icmSubstit) {
        const auto t = TModeloEntProd::TotaisDaOrdem(linhas, desconto, ordem.Encargos, icmSubstit);
        TotalNf->setText(TextoOc(t.TotalNf));
        TotalIPI->setText(TextoOc(t.TotalIpi));
        BaseIcmNota->setText(TextoOc(t.BaseIcm));
        TotalIcm->setText(TextoOc(t.TotalIcm));
    };
    mostraTotais(ordem.DescontoVlr, ordem.IcmSubstit);
    // Without a term the instalments come from the order's payables, when they close with the total.
    if (CodPrazo->text().trimmed().isEmpty())
        TModeloEntProd::ParcelasDaOrdemNoEstado(oc.FParcelasOC(ordem), NumeroOcCampo(TotalNf), m_estado);
    if (CifFob)
        CifFob->setText(ordem.CifFob.isEmpty() ? QStringLiteral("C") : ordem.CifFob);
    oc.PZeraEntregueNegativo(empresa, ordem.NumeroOc);
    // Partial import: only freight value and carrier are copied, and the carrier is checked only
    // when the order names one. Lines come later through the items list.
    if (!FImportacaoCompleta()) {
        FreteConhec->setText(TextoOc(ordem.VlrFrete));
        CodTranspt->setText(ordem.CodTranspt);
        if (!ordem.CodTranspt.isEmpty() && !CodTransptExit2())
            return false;
        BtMostraOC->setEnabled(true);
        BtMostraOC->show();
        return true;
    }
    // Complete import: the order's freight bill first.
    const TDadosConhecOC proposta =
        TModeloEntProd::PropostaConhecimento(ordem, NumeroOcCampo(IcmSubstit), ContaCxa->text());
    auto* janela = new TFDadosConhecOC(Conexao(), proposta, NumeroOcCampo(TotalNf),
                                       QDate::fromString(DtEmissao->text().trimmed(), QStringLiteral("dd/MM/yyyy")), this);
    janela->DefineNota(NumeroNf->text().trimmed().toUpper(), CodFornec->text().trimmed());
    janela->DefineOperacao(CodOper->text().trimmed());
    TDadosConhecOC conhec;
    // Cancelling the freight window clears the whole entry and returns to the operation code.
    if (!janela->FExecuta(conhec)) {
        PCamposLimpa();
        CodOper->setFocus();
        return false;
    }
    // The header takes the window's values; the totals follow its ST and discount.
    CodTranspt->setText(conhec.CodTranspt);
    PlacaVeiculo->setText(conhec.PlacaVeiculo);
    NumeroConhec->setText(conhec.NumeroConhec);
    // The window checked the bill (and listed the invoices that share it).
    m_conhecCopiado = !conhec.NumeroConhec.isEmpty();
    m_numeroConhecCopiado = conhec.NumeroConhec;
    CifFob->setText(conhec.CifFob.isEmpty() ? QStringLiteral("C") : conhec.CifFob);
    IcmSubstit->setText(TextoOc(conhec.IcmSubstit));
    DescVlrNf->setText(TextoOc(conhec.Desconto));
    // The complete import starts with IPI charges at zero.
    IPIEncargos->setText(TextoOc(0));
    // Account and cost centre are taken from the window only when it returns them, otherwise the
    // previous ones stay.
    if (!conhec.ContaCxa.isEmpty())
        ContaCxa->setText(conhec.ContaCxa);
    if (!conhec.CentroCusto.isEmpty())
        m_modelo.Cab.CentroCusto = conhec.CentroCusto;
    mostraTotais(conhec.Desconto, conhec.IcmSubstit);
    // The header check runs as from its Ok button (no searches of empty codes).
    BtOk->setFocus();
    UltimaTecla = 0;
    if (!FValidaCabecalho(false) || !FImportaOcCompleta(conhec)) {
        BtCancelar->click();
        return false;
    }
    return true;
}

bool TFEntProd::FImportaOcCompleta(const TDadosConhecOC& conhec)
{
    // GravaOrdemCompleta reports failure as a non-empty reason; an empty text means header,
    // payables and lines were written.
    const QString erro = m_modelo.GravaOrdemCompleta(Conexao(), LoginContext().CodEmpresa, CabecalhoDaTela(), conhec);
    if (!erro.isEmpty()) {
        PageControl->setCurrentIndex(0);
        MsgInformacao(QStringLiteral("Não foi possível importar a O.C. \rMotivo: ") + erro);
        return false;
    }
    // The header shows the freight bill as written; the bill's copy mark stays.
    const bool copiado = m_conhecCopiado;
    PCarregaDadosConhecimento();
    m_conhecCopiado = copiado;
    PImprimeDiferencas();
    PHabilitaOpcao();
    // The flag is raised only while the items tab is selected here, and lowered right after.
    m_trocandoAba = true;
    PageControl->setCurrentIndex(1);
    m_trocandoAba = false;
    // After the import the items tab is left clean, ready for a new product code.
    PLimpaItem();
    BtMostraOC->setEnabled(true);
    BtMostraOC->show();
    CodProd->setFocus();
    return true;
}

// ---------------------------------------------------------------- search

void TFEntProd::BtPesqOcClick()
{
    // Also reached from paths other than the button itself, so a disabled button stops the search.
    if (!BtPesqOc->isEnabled())
        return;
    const QList<QStringList> ordens = FLinhasOrdensAbertasEntProd(Conexao());
    // No open order leaves the overlay hidden.
    if (ordens.isEmpty()) {
        MsgAviso(QStringLiteral("Não existe nenhuma ordem de compra cadastrada."));
        return;
    }
    MostraLinhasOc(GridOc, ordens, -1, -1);
    // The overlay covers the form, and the tab control stays disabled until Ok or Cancel enables
    // it again.
    GBPesquisaOc->setGeometry(4, 0, 612, 490);
    GBPesquisaOc->show();
    GBPesquisaOc->raise();
    PageControl->setEnabled(false);
    GridOc->setCurrentCell(0, 0);
    GridOc->setFocus();
}

void TFEntProd::BtOkOCClick()
{
    // Enter can arrive with no row selected or the overlay hidden; both cases do nothing.
    if (!GBPesquisaOc->isVisible() || GridOc->currentRow() < 0)
        return;
    PageControl->setEnabled(true);
    // Column 0 of the search grid holds the order number.
    NumeroOc->setText(GridOc->item(GridOc->currentRow(), 0)->text());
    GBPesquisaOc->hide();
    // The order is checked as if the field had been left; the supplier gets focus only if the
    // check passed and the header tab is still showing.
    if (NumeroOcExit2() && PageControl->currentIndex() == 0 && CodFornec->isEnabled())
        CodFornec->setFocus();
}

void TFEntProd::BtCancelOCClick()
{
    PageControl->setEnabled(true);
    GBPesquisaOc->hide();
    // Cancelling the search also empties the number, so no unchecked order stays in the field.
    NumeroOc->clear();
    NumeroOc->setFocus();
}

// ---------------------------------------------------------------- partial import

void TFEntProd::BtPesqOcItensClick()
{
    if (!BtPesqOcItens->isEnabled())
        return;
    LbOcItens->setText(QStringLiteral("Itens - Ordem de Compra Nº ") + m_modelo.Cab.NumeroOc);
    // The lines come for the order and entry date held in the model, not the number typed on
    // screen.
    const TGradeItensOc itens =
        FGradeItensOcEntProd(Conexao(), LoginContext().CodEmpresa, m_modelo.Cab.NumeroOc, m_modelo.Cab.DtEntrada);
    GridOcItens->clear();
    GridOcItens->setColumnCount(itens.Titulos.size());
    GridOcItens->setHorizontalHeaderLabels(itens.Titulos);
    MostraLinhasOc(GridOcItens, itens.Linhas, itens.PrimeiraDireita(), itens.Titulos.size() - 1);
    // One quantity per grid row, in the same order and starting at 0; marking writes by row index,
    // so this list must be rebuilt whenever the grid is refilled.
    m_qtdeOcItens = QStringList(itens.Linhas.size(), QStringLiteral("0"));
    GBPesquisaOCItens->setGeometry(0, 0, 1005, 562);
    GBPesquisaOCItens->show();
    GBPesquisaOCItens->raise();
    PageControl->setEnabled(false);
    // An order with no lines still shows the overlay, just without a current cell.
    if (GridOcItens->rowCount() > 0)
        GridOcItens->setCurrentCell(0, 0);
    GridOcItens->setFocus();
}

void TFEntProd::GridOcItensMarca(int linha)
{
    // Space with no current row passes -1, which is ignored here.
    if (linha < 0 || linha >= GridOcItens->rowCount())
        return;
    // Eight columns means the grid layout; the quantity column moves from 3 to 4, and its second
    // value from 5 to 6. The grid code is the first four characters of column 3.
    const bool grades = GridOcItens->columnCount() == 8;
    auto celula = [&](int c) { return GridOcItens->item(linha, c) ? GridOcItens->item(linha, c)->text() : QString(); };
    const int colQtde = grades ? 4 : 3;
    const TMarcaItemOc m = FMarcaItemOcEntProd(
        Conexao(), {celula(0), celula(1), grades ? celula(3).left(4) : QString(), celula(colQtde), celula(colQtde + 2),
                    grades, m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec});
    if (!m.Aviso.isEmpty())
        MsgInformacao(m.Aviso);
    // SaldoIntegral and PedeQuantidade put a * in column 0. Desmarca and Recusa clear it; other
    // reactions leave column 0 untouched.
    const bool marcada = m.Reacao == TMarcaItemOc::SaldoIntegral || m.Reacao == TMarcaItemOc::PedeQuantidade;
    if (m.Reacao == TMarcaItemOc::JaNaNota)
        GridOcItens->setFocus();
    if (m.Reacao == TMarcaItemOc::Desmarca || m.Reacao == TMarcaItemOc::SemCodigo)
        m_qtdeOcItens[linha] = QStringLiteral("0");
    if (m.Reacao == TMarcaItemOc::SaldoIntegral)
        m_qtdeOcItens[linha] = m.TextoSaldo;
    if (m.Reacao == TMarcaItemOc::Desmarca || m.Reacao == TMarcaItemOc::Recusa || marcada)
        GridOcItens->item(linha, 0)->setText(marcada ? QStringLiteral("*") : QString());
    // Only PedeQuantidade asks the user, starting from the proposed balance.
    if (m.Reacao != TMarcaItemOc::PedeQuantidade)
        return;
    QString resposta = m.TextoSaldo;
    // The question repeats until ConfereQuantidadeEntregue accepts the answer. Cancelling unmarks
    // the row with quantity 0, and on the grid layout also warns that the operation is cancelled.
    for (;;) {
        if (!PerguntaValor(QStringLiteral("Quantidade Entregue"), QStringLiteral("Informe a qtde que foi entregue:"),
                           resposta)) {
            m_qtdeOcItens[linha] = QStringLiteral("0");
            GridOcItens->item(linha, 0)->setText(QString());
            if (grades)
                MsgInformacao(QStringLiteral("Operação será cancelada."));
            return;
        }
        QString aviso;
        if (TOrdemCompraEntProd::ConfereQuantidadeEntregue(resposta, m.Saldo, m.Tolerancia, m.Casas, grades, aviso))
            break;
        if (!aviso.isEmpty())
            MsgAviso(aviso);
    }
    m_qtdeOcItens[linha] = resposta.trimmed();
}

bool TFEntProd::FProdutoNaOrdem(const QString& codProd)
{
    // Only inclusion of items on an entry with an order is checked; everything else passes.
    if (m_modelo.OperacaoItens != TOpcao::Inclusao || m_modelo.Cab.NumeroOc.trimmed().isEmpty())
        return true;
    const auto proposta = TOrdemCompraEntProd(Conexao()).FPropostaOC(m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroOc,
                                                                      codProd, m_modelo.Cab.DtEntrada, FCasasQuantidade());
    if (proposta.Existe)
        return true;
    MsgAviso(QStringLiteral("Este produto não foi encontrado na lista de produtos da OC."));
    // A product missing from the order is only a warning unless parameter PRODNAOCADOC is 2; then
    // the item is cleared and refused.
    if (FParametroFat(Conexao(), QStringLiteral("PRODNAOCADOC")).trimmed() != QLatin1String("2"))
        return true;
    PLimpaItem();
    CodProd->setFocus();
    return false;
}

void TFEntProd::PPropoeItemDaOrdem(const QString& codProd, const QString& codTribut, double baseIcmsReg, bool substrib)
{
    // Applies only while including items against an order; a product not on the order keeps
    // whatever was typed.
    if (m_modelo.OperacaoItens != TOpcao::Inclusao || m_modelo.Cab.NumeroOc.trimmed().isEmpty())
        return;
    const int casas = FCasasQuantidade();
    const auto p = TOrdemCompraEntProd(Conexao()).FPropostaOC(m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroOc, codProd,
                                                               m_modelo.Cab.DtEntrada, casas);
    if (!p.Existe)
        return;
    // The warning does not stop the proposal. Quantity is still requested minus delivered: with 10
    // requested and 4 delivered it proposes 6.
    if (p.Pedida <= p.Entregue)
        MsgAviso(QStringLiteral("Este produto já excedeu sua quantidade de entrega na OC"));
    // Price places come from parameter DECIMAISVLRENT. The total uses the rounded price less the
    // typed discount: 6 × (2,50 − 0,50) gives 12,00.
    const int casasValor = static_cast<int>(FParametroFat(Conexao(), QStringLiteral("DECIMAISVLRENT")).toInt());
    const double quantidade = p.Pedida - p.Entregue;
    const double preco = ArredondaCasas(casasValor, p.Ultima.PrecoUnit);
    Quantidade->setText(TextoOc(quantidade, casas));
    PrecoNf->setText(TextoOc(preco, casasValor));
    PrecoTotal->setText(TextoOc(quantidade * (preco - NumeroOcCampo(DescVlr))));
    AliqIpi->setText(TextoOc(p.Ultima.AliqIpi));
    AliqIcm->setText(TextoOc(p.Ultima.AliqIcms));
    // The register's ICMS base is kept only when the order line has an ICMS rate.
    BaseIcm->setText(TextoOc(p.Ultima.AliqIcms > 0 ? baseIcmsReg : 0));
    CT->setText(codTribut);
    // Tax substitution is checked only when the header carries an ST value above zero.
    Substrib->setChecked(substrib && NumeroOcCampo(IcmSubstit) > 0);
    const bool bloqueia = FParametroFat(Conexao(), QStringLiteral("BLOQUEIAALTERACAOQTITEMNF")) == QLatin1String("S");
    // Parameter BLOQUEIAALTERACAOQTITEMNF set to S locks the proposed quantity.
    Quantidade->setEnabled(!bloqueia);
}

void TFEntProd::BtOkOCItensClick()
{
    if (!GBPesquisaOCItens->isVisible())
        return;
    const QList<QStringList> lista = FTextosGrade(GridOcItens);
    // With SOLICITASENHAIMPORTAITEMOC set to S and rows left unmarked, the user must confirm and a
    // manager must sign. A refusal returns with the overlay still open.
    if (FParametroFat(Conexao(), QStringLiteral("SOLICITASENHAIMPORTAITEMOC")) == QLatin1String("S") &&
        FFaltaMarcarOcEntProd(lista) &&
        (!MsgPergunta(QStringLiteral("Não foram selecionados todos os itens da Oc. Deseja continuar?")) ||
         !FLiberaSenhaAlcada()))
        return;
    // Prices, rates and grid codes are read again from the order, not from the grid's text.
    const auto linhas = TOrdemCompraEntProd(Conexao()).FLinhas(LoginContext().CodEmpresa, m_modelo.Cab.NumeroOc, m_modelo.Cab.DtEntrada);
    // The items go through the items tab as typed ones.
    GBPesquisaOCItens->hide();
    PageControl->setEnabled(true);
    const bool grades = GridOcItens->columnCount() == 8;
    // Each marked line is typed into the item fields and saved by clicking the item Ok, so it
    // passes every check a typed item does.
    for (const auto& [l, qtde] : FLinhasMarcadasOcEntProd(lista, m_qtdeOcItens, linhas, grades)) {
        const QString codigo = l.CodItem;
        // The line's look-ups share one transaction, ended before the item's
        // Ok opens its own; the order names the product by its code.
        TTransacao leituras(Conexao());
        // Lot-controlled products are skipped with a message, since their lots must be typed by
        // hand.
        if (TLotesEntProd(Conexao()).FControlaLote(codigo)) {
            leituras.Confirma();
            MsgInformacao(TLotesEntProd::MensagemControlaLote());
            continue;
        }
        // Each saved line ends in the items consultation; the next one is a new item.
        if (m_modelo.OperacaoItens != TOpcao::Inclusao)
            BtIncItensClick();
        PLimpaItem();
        CodProd->setText(codigo);
        m_codProdEncontrado = codigo;
        // A product the code check refuses is skipped; its transaction is still confirmed.
        if (!CodProdExit()) {
            leituras.Confirma();
            continue;
        }
        PrecoNf->setText(TextoOc(l.PrecoUnit, 4));
        AliqIpi->setText(TextoOc(l.AliqIpi));
        AliqIcm->setText(TextoOc(l.AliqIcms));
        DescVlr->setText(TextoOc(l.Desconto, 4));
        CT->setText(l.CodTributo);
        Substrib->setChecked(l.Substrib && NumeroOcCampo(IcmSubstit) > 0);
        Quantidade->setText(TextoOc(qtde, 4));
        PrecoTotal->setText(TextoOc(qtde * (l.PrecoUnit - l.Desconto)));
        // Imported lines get fiscal type 2 and a full (100) ICMS base.
        TipoFisc->setText(QStringLiteral("2"));
        BaseIcm->setText(TextoOc(100));
        m_listaGrade.clear();
        // Grid products pass their grid and quantity as one entry, e.g. grid 0012 with 3 gives
        // 0012#3,0000. Code 0000 means no grid, and the list is emptied again after Ok.
        if (l.CodGrade != QLatin1String("0000"))
            m_listaGrade << l.CodGrade + QLatin1Char('#') + TextoOc(qtde, 4);
        // The look-up transaction ends before the click, because the item Ok opens its own.
        leituras.Confirma();
        BtOkItens->click();
        m_listaGrade.clear();
    }
    // The import goes on including items.
    if (m_modelo.OperacaoItens == TOpcao::Consulta)
        BtIncItensClick();
    // The last key is set to Escape once the loop ends, after every line has gone through the item
    // Ok.
    UltimaTecla = FCodigoTecla(Qt::Key_Escape);
    if (CodProd->isEnabled())
        CodProd->setFocus();
}

void TFEntProd::BtImpTodosClick()
{
    if (!GBPesquisaOCItens->isVisible())
        return;
    // The same column choice as GridOcItensMarca: quantity in 4 and its second value in 6 on the
    // grid layout, otherwise 3 and 5.
    const bool grades = GridOcItens->columnCount() == 8;
    const int colQtde = grades ? 4 : 3;
    // The marking reads share one transaction: each check is prepared once.
    TTransacao leituras(Conexao());
    for (int r = 0; r < GridOcItens->rowCount(); ++r) {
        const QString codigo = GridOcItens->item(r, 1)->text();
        // Rows already marked keep their quantity, and rows without a code are skipped.
        if (!GridOcItens->item(r, 0)->text().isEmpty() || codigo.isEmpty())
            continue;
        // A product already on the invoice stays as it is.
        if (TGravaEntProd(Conexao()).FMontaSqlNfEntrI(m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec, codigo,
                                                      QString()))
            continue;
        if (TLotesEntProd(Conexao()).FControlaLote(codigo)) {
            MsgInformacao(TLotesEntProd::MensagemControlaLote());
            continue;
        }
        // The full balance is taken without asking: 10 in the quantity column and 4 two columns
        // later marks 6,0000.
        const double saldo = FNumeroOcEntProd(GridOcItens->item(r, colQtde)->text()) -
                             FNumeroOcEntProd(GridOcItens->item(r, colQtde + 2)->text());
        GridOcItens->item(r, 0)->setText(QStringLiteral("*"));
        m_qtdeOcItens[r] = kBrOc.toString(saldo, 'f', 4);
    }
    // Marking ends here; the saving is left to the Ok path with its own checks and transactions.
    leituras.Confirma();
    BtOkOCItensClick();
}

void TFEntProd::BtCancelOCItensClick()
{
    GBPesquisaOCItens->hide();
    PageControl->setEnabled(true);
    // Cancelling the list empties the four item fields a marked line would have filled.
    for (QLineEdit* e : {CodProd, Quantidade, PrecoNf, PrecoTotal})
        e->clear();
    if (CodProd->isEnabled())
        CodProd->setFocus();
}

bool TFEntProd::TrataTeclaOrdemCompra(QKeyEvent* e)
{
    // True means the key was used. Keys are taken only while one of the two overlays shows, and
    // the order search is checked first.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (GBPesquisaOc && GBPesquisaOc->isVisible()) {
        if (enter)
            BtOkOCClick();
        else if (e->key() == Qt::Key_Escape)
            BtCancelOCClick();
        else
            return false;
        return true;
    }
    if (GBPesquisaOCItens && GBPesquisaOCItens->isVisible()) {
        // In the lines list Space marks the current row, like a double click.
        if (enter)
            BtOkOCItensClick();
        else if (e->key() == Qt::Key_Space)
            GridOcItensMarca(GridOcItens->currentRow());
        else if (e->key() == Qt::Key_Escape)
            BtCancelOCItensClick();
        else
            return false;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- items still to deliver

void TFEntProd::BtMostraOCClick()
{
    // Lists the order typed on screen, not the one held in the model; an empty field opens
    // nothing.
    const QString numero = NumeroOc->text().trimmed();
    if (numero.isEmpty())
        return;
    auto* janela = new TFrmBasico(this);
    janela->setObjectName(QStringLiteral("FItensOC"));
    janela->setWindowTitle(QStringLiteral("Itens a Serem Importados"));
    janela->resize(393, 230);
    QTableWidget* grade = nullptr;
    QPushButton* sair = nullptr;
    // The window is filled through the declared names; grade and sair receive the widgets named
    // GridItensOC and BtOKInfCli.
    AtribuiDeclarados(TDeclaraPagina(janela).Declara(kItensOc), {"GridItensOC", "BtOKInfCli"}, grade, sair);
    // Columns 2 to 4, delivered quantity, quantity and unit price, are right-aligned.
    MostraLinhasOc(grade, FLinhasItensPendentesOcEntProd(Conexao(), numero, LoginContext().CodEmpresa), 2, 4);
    connect(sair, &QPushButton::clicked, janela, &QDialog::accept);
    // Sair accepts the window; it runs modally, so the entry waits until it closes.
    janela->ExecutaModal();
}
