// Sales screen: the item grid and its keys, the screen's keys, the grade
// window and the reference chooser.
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/FPDVNFiscInterno.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/PedeVenPdv.h"
#include "sales/pos/DescontoFretePdv.h"
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/FocoTelaPdv.h"
#include "sales/pos/VisiveisTelaPdv.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ProdutosAgreg.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/SenhasDesc.h"
#include "sales/pos/ValidaComponentesKit.h"
#include "sales/pos/GravaVendaPdv.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Excecoes.h"
#include "printing/PrintFast.h"

#include "core/Acessos.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/ui/Dialogos.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/FuncoesData.h"
#include "core/db/DataSetModel.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"
#include "optics/screen/FormReceitas.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ReceitasVendaPdv.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFrame>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include "sales/pos/TrocaPdv.h"
#include "sales/pos/ImpReserva.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/printing/profitability/GridRen.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendedorTelaPdv.h"
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pdv;

// ---- Grid ------------------------------------------------------------------

void TFPDVNFisc::AtualizaCabecalho()
{
    // Copies the typed header into the sale's header so its pricing and checks see it. It does
    // nothing while MostraLinhas is redrawing (m_mostrando).
    if (m_mostrando)
        return;
    TCabecalhoPdv& c = m_venda->Cab;
    c.CodPedido = CodPedido->text();
    c.PedidoCliente = PedidoCliente->text();
    c.CodTVenda = CodTVenda->text();
    c.CodVendedor = CodVendedor->text();
    c.CodCliente = CodCliente2->text();
    c.CodPrazo = CodPrazo->text();
    const QString oper = FCodOper();
    // A blank operation code falls back to the TPOPPAD parameter.
    c.CodOper = oper.trimmed().isEmpty() ? m_par->Fat(QStringLiteral("TPOPPAD")) : oper;
    c.DataPedido = DataPedido->DataValor();
    // Visibility and the price-choice index go into the header too, so the sale knows which of
    // these fields are in use.
    c.PrecoPadraoVisivel = PrecoPadrao->isVisible();
    c.PrecoPadraoIndice = PrecoPadrao->currentIndex();
    c.PedidoClienteVisivel = PedidoCliente->isVisible();
    c.BtSoGravaVisivel = BtSoGrava->isVisible();
}

void TFPDVNFisc::AtualizaRotulos()
{
    TVendaPdv& v = *m_venda;
    LabelPreco->setText(v.LabelPreco);
    Promocao->setVisible(v.PromocaoVisivel);
    Label15->setVisible(v.EstoqueVisivel);
    LbEstoqProd->setVisible(v.EstoqueVisivel);
    LbEstoqProd->setText(v.TextoEstoque);
    // The last price is shown only when the MOSTRAULTIMOPRECO parameter is on and the item grid
    // has focus; eventFilter hides it again when the grid loses focus.
    const bool ult = Sim(m_par->Pdv(QStringLiteral("MOSTRAULTIMOPRECO"))) && GridPDV->hasFocus();
    lbUltPreco1->setVisible(ult);
    lbUltPreco->setVisible(ult);
    lbUltPreco->setText(v.UltimoPreco);
    TotalGeral->setText(v.FmtPreco(v.TotalGeral));
    // A sale from a quote with a service fee shows the total with it.
    const double taxa = v.VendaDeOrcamento ? ArredondaCasas(2, FTaxaServicoOrcamento()) : 0;
    lblTotalComTaxa->setText(taxa != 0 ? QStringLiteral("Total + Taxa = ") +
                                             FFormataValorMascara(QStringLiteral("#,##0.00"), v.TotalGeral + taxa).trimmed()
                                       : QString());
}

// Caches the quote's service fee by company and quote code. For company "01" and quote "123" the
// key is "01;123", and the query runs only when that key changes, not on every redraw that calls
// AtualizaRotulos. A blank imported company falls back to the login company.
double TFPDVNFisc::FTaxaServicoOrcamento()
{
    const QString empresa = EmpresaOrcImportado.trimmed().isEmpty() ? LoginContext().CodEmpresa : EmpresaOrcImportado.trimmed();
    const QString chave = empresa + QLatin1Char(';') + CodOrcVenda.trimmed();
    if (chave != m_chaveTaxaOrc) {
        m_chaveTaxaOrc = chave;
        m_taxaOrc = FTaxaServicoOrcamentoPdv(ConexaoTela(), empresa, CodOrcVenda.trimmed());
    }
    return m_taxaOrc;
}

void TFPDVNFisc::MostraLinhas()
{
    TVendaPdv& v = *m_venda;
    // m_mostrando stays set across the loop so that focus events raised here do not call
    // PEntraNaGrade and AtualizaCabecalho does nothing.
    m_mostrando = true;
    GridPDV->setRowCount(v.Linhas.size());
    for (int r = 0; r < v.Linhas.size(); ++r)
        for (int c = 0; c < NumColunas; ++c) {
            QTableWidgetItem* it = GridPDV->item(r, c);
            // Cells are created on demand for new rows; existing items are reused.
            if (!it) {
                it = new QTableWidgetItem;
                GridPDV->setItem(r, c, it);
            }
            QString t = v.Linhas[r][c];
            // Line breaks in a description become spaces so each row shows on one line.
            if (c == ColDescricao)
                t = t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
            // Text is set only when it differs, so unchanged cells are not rewritten.
            if (it->text() != t)
                it->setText(t);
        }
    // The sale's current line is clamped into its range before the grid cursor follows it.
    v.Linha = qBound(0, v.Linha, int(v.Linhas.size()) - 1);
    // The grid cursor moves only when it is elsewhere, and a move sets SubstituiCelula in the
    // sale.
    if (GridPDV->currentRow() != v.Linha || GridPDV->currentColumn() != v.Coluna) {
        GridPDV->setCurrentCell(v.Linha, v.Coluna);
        m_venda->SubstituiCelula = true;
    }
    m_mostrando = false;
    // Column widths are fitted to the new texts before the labels are refreshed.
    AjustaColunasGrade();
    AtualizaRotulos();
}

// Widens each column of the item grid (never below its least width) to its
// title and to the texts it shows; the code column always takes a
// six-digit code.
void TFPDVNFisc::AjustaColunasGrade()
{
    const QFontMetrics fm(GridPDV->font());
    // Room around the text: if PM_FocusFrameHMargin is 1, the margin is 2*(1+1)+4 = 8 pixels.
    const int margem = 2 * (GridPDV->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridPDV) + 1) + 4;
    QHeaderView* cabecalho = GridPDV->horizontalHeader();
    for (int c = 0; c < NumColunas; ++c) {
        int largura = qMax(kLargurasGrade[c], cabecalho->sectionSizeHint(c));
        if (c == ColCodigo)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("000000")) + margem);
        for (int r = 0; r < GridPDV->rowCount(); ++r)
            if (const QTableWidgetItem* it = GridPDV->item(r, c))
                largura = qMax(largura, fm.horizontalAdvance(it->text()) + margem);
        // Columns only widen, so a width reached once stays when shorter lines replace longer
        // ones.
        if (GridPDV->columnWidth(c) < largura)
            GridPDV->setColumnWidth(c, largura);
    }
}

// The product search dialog, unless one is open already: the code picked,
// or empty.
QString TFPDVNFisc::FEscolheProdutoPesquisa()
{
    // While FPesqProduto is set, a second search is not opened and an empty code comes back.
    if (FPesqProduto)
        return QString();
    // The shared result is cleared before and after, so no code from an earlier search is read and
    // none is left for the next caller.
    ResultadoPesqProduto().Limpa();
    FPesqProduto = new TFPesqProduto(this);
    ExecutaDialogo(FPesqProduto);
    const QString codigo = ResultadoPesqProduto().Codigo.trimmed();
    ResultadoPesqProduto().Limpa();
    GridPDV->setFocus();
    return codigo;
}

// Returns true when the key was handled here and false to let the grid's own handling run. On a
// sale with no lines, every key is swallowed.
bool TFPDVNFisc::TeclaGrade(QKeyEvent* e)
{
    TVendaPdv& v = *m_venda;
    if (v.Linhas.isEmpty())
        return true;
    // The sale takes the grid's cursor, with the row clamped into its lines and the column at
    // least 0.
    v.Linha = qBound(0, GridPDV->currentRow(), int(v.Linhas.size()) - 1);
    v.Coluna = qMax(0, GridPDV->currentColumn());
    const int k = e->key();
    // Ctrl+M counts as Enter.
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter ||
                       (k == Qt::Key_M && (e->modifiers() & Qt::ControlModifier));
    // A line whose code or grade is being changed no longer holds its prescriptions.
    if (v.Opcao.Grava() &&
        (v.Coluna == ColCodigo || v.Coluna == ColGrade) && !enter && k != Qt::Key_Left && k != Qt::Key_Up &&
        k != Qt::Key_Right && k != Qt::Key_Down)
        PRetiraReceitasProduto(v.Atual()[ColCodigo].trimmed(), v.Atual()[ColGrade].left(4).trimmed());
    // Ctrl+Delete is swallowed with no change.
    if (k == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return true;
    if (enter) {
        // The keystroke's look-ups share one read-only transaction.
        const TLeiturasAgrupadas leituras(v.Conexao());
        AtualizaCabecalho();
        v.TeclaEnter();
        m_venda->SubstituiCelula = true;
        MostraLinhas();
        return true;
    }
    // If the sale declines the move down, false lets the grid handle the key.
    if (k == Qt::Key_Down) {
        AtualizaCabecalho();
        if (v.TeclaAbaixo()) {
            MostraLinhas();
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Insert) {
        v.TeclaInsert();
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Delete) {
        AtualizaCabecalho();
        // Code and grade are read before the delete, since afterwards Atual may be another line.
        // The prescriptions go only if the line was really deleted.
        const QString cod = v.Atual()[ColCodigo].trimmed(), grade = v.Atual()[ColGrade].left(4).trimmed();
        if (v.TeclaDelete())
            PRetiraReceitasProduto(cod, grade);
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Backspace) {
        v.ApagaCaractere();
        MostraLinhas();
        return true;
    }
    // Navigation keys are left to the grid; the cell they reach will be replaced by typing.
    if (k == Qt::Key_Up || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab || k == Qt::Key_PageUp ||
        k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End) {
        m_venda->SubstituiCelula = true;
        return false;
    }
    // Space in the code cell opens the product search, as the hint under
    // the grid says: on an empty cell as Enter does, on a typed one the
    // product picked takes its place.
    if (k == Qt::Key_Space && e->modifiers() == Qt::NoModifier && v.Coluna == ColCodigo &&
        v.FPodeEditarCelula(v.Linha, v.Coluna)) {
        AtualizaCabecalho();
        if (v.Atual()[ColCodigo].trimmed().isEmpty()) {
            v.TeclaEnter();
        } else {
            const QString cod = FEscolheProdutoPesquisa();
            if (!cod.isEmpty()) {
                v.Atual()[ColCodigo] = cod;
                v.TeclaEnter();
            }
        }
        m_venda->SubstituiCelula = true;
        MostraLinhas();
        return true;
    }
    // A printable key is typed into the cell by the sale, not by a grid editor, and the grid is
    // redrawn from it.
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint()) {
        v.DigitaNaCelula(t);
        MostraLinhas();
        return true;
    }
    return false;
}

// Keying in the grid: the closing buttons are enabled while a sale is open.
void TFPDVNFisc::PEntraNaGrade()
{
    // Only a sale in a saving mode with a valid order date enables the closing buttons. A line
    // with an empty code also sends the cursor to the code column.
    if (m_venda->Opcao.Grava() && DataPedido->DataValor().isValid()) {
        if (m_venda->Atual()[ColCodigo].trimmed().isEmpty()) {
            m_venda->Coluna = ColCodigo;
            MostraLinhas();
        }
        PFinalBotoesHab();
    }
}

bool TFPDVNFisc::eventFilter(QObject* o, QEvent* e)
{
    // Focus entering the grid during MostraLinhas is ignored, since the redraw itself moves the
    // cursor.
    if (o == GridPDV && e->type() == QEvent::FocusIn && !m_mostrando)
        PEntraNaGrade();
    // The name panel's code left without Enter goes to the sale unchecked
    // (the save checks the customer).
    if (o == CodCliente && e->type() == QEvent::FocusOut && !m_checandoPainelCliente && PanelCliente->isVisible() &&
        !CodCliente->text().trimmed().isEmpty())
        CopiaClientePainel();
    // Leaving the grid hides the last-price labels and clears the line they belonged to.
    if (o == GridPDV && e->type() == QEvent::FocusOut) {
        lbUltPreco1->hide();
        lbUltPreco->hide();
        m_venda->LinhaUltimoPreco = -1;
    }
    // Events are always passed on; nothing is filtered out here.
    return TFrmChildBasico::eventFilter(o, e);
}

// ---- Keys ------------------------------------------------------------------

bool TFPDVNFisc::VendaDigitada() const
{
    // True only for a new sale keyed by hand, not one from a quote or reservation, once the first
    // line has a code or there is more than one line. It expects Linhas to hold at least one line.
    const TVendaPdv& v = *m_venda;
    return v.Opcao == TOpcao::Inclusao && !v.VendaDeOrcamento && !v.VendaDeReserva
        && (!v.Linhas.first()[ColCodigo].trimmed().isEmpty() || v.Linhas.size() > 1);
}

bool TFPDVNFisc::PodeAbandonar()
{
    return !VendaDigitada()
        || MsgPerguntaNao(QStringLiteral("Você tem certeza que deseja abortar este PDV?"), QStringLiteral("Confirmação"));
}

void TFPDVNFisc::Escape()
{
    // Escape runs in order. An open release-password panel closes first. A keyed sale needs
    // confirmation, and a refusal returns the cursor to the code column. An idle screen closes,
    // and otherwise the sale is cancelled.
    TVendaPdv& v = *m_venda;
    Promocao->hide();
    DataPedido->setEnabled(false);
    if (SenhaLib->isVisible()) {
        POcultaLiberacao();
        return;
    }
    if (VendaDigitada()) {
        if (!PodeAbandonar()) {
            v.Coluna = ColCodigo;
            MostraLinhas();
            return;
        }
        AbortoConfirmado = true;
        BtEntrega->setEnabled(false);
    }
    m_painel[1]->clear();
    if (v.Opcao.Ociosa()) {
        close();
        return;
    }
    BtCancelarClick();
}

bool TFPDVNFisc::TrataTecla(QKeyEvent* e)
{
    // Checks run in order: the paid-value field, the grade window, the reference chooser, Escape,
    // Home, the function keys, the search grid, the password, the item grid, Ctrl+M, and Enter on
    // header fields.
    QWidget* c = ControleDaTecla();
    const int k = e->key();
    if (c == ValorPago) {
        // The field records whether the key pressed is Escape.
        ValorPago->setProperty(kSaidaPorEscape, k == Qt::Key_Escape);
        // An untouched field ends no editing: Enter checks it here.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ValorPago->text().trimmed().isEmpty()) {
            ValorPagoExit();
            return true;
        }
    }
    if (gbGrade->isVisible() && TeclaJanelaGrade(e, c))
        return true;
    if (GridProdRef->isVisible() && c == GridProdRef && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        GridProdRefEscolhe();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // An open drop-down list takes Escape first, through the default handling.
        if (FListaAberta(this))
            return false;
        if (GridProdRef->isVisible()) {
            // The reference chooser given up: the line's code is cleared.
            TVendaPdv& v = *m_venda;
            v.Atual()[ColSel].clear();
            v.Atual()[ColCodigo].clear();
            v.Atual()[ColPreco] = QStringLiteral("0,00");
            GridProdRef->hide();
            v.Coluna = ColCodigo;
            MostraLinhas();
            GridPDV->setFocus();
            return true;
        }
        if (PanelCliente->isVisible()) {
            FechaPainelCliente();
            return true;
        }
        if (DBGrid1->isVisible()) {
            BtVoltarClick();
            return true;
        }
        Escape();
        return true;
    }
    // Home opens the configuration only outside the item grid, where Home is left to the grid.
    if (k == Qt::Key_Home && BtConfig->isEnabled() && c != GridPDV) {
        BtConfig->click();
        return true;
    }
    // F1 to F12 map to 1 to 12; F12, for example, gives 12.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return TeclaFuncao(k - Qt::Key_F1 + 1);
    if (c == DBGrid1 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        EscolhePesquisa();
        return true;
    }
    if (c == SenhaLib && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        SenhaLibExit2();
        return true;
    }
    if (c == GridPDV)
        return TeclaGrade(e);
    if (k == Qt::Key_M && (e->modifiers() & Qt::ControlModifier)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Elsewhere, Ctrl+M goes to the base handling as a plain Return.
        return TFrmChildBasico::TrataTecla(&enter);
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AtualizaCabecalho();
        // Enter checks the header field being left. On failure the key is swallowed and focus
        // stays.
        if (!ChecaCampoCabecalho(c))
            return true;
        AtualizaCabecalho();
    }
    return TFrmChildBasico::TrataTecla(e);
}

bool TFPDVNFisc::TeclaFuncao(int n)
{
    // Function keys are looked up in kTeclasFuncaoPdv. A key without an entry returns false, while
    // a found key is consumed even when its button is disabled or hidden.
    const auto tecla = std::find_if(std::begin(kTeclasFuncaoPdv), std::end(kTeclasFuncaoPdv),
                                    [n](const auto& t) { return t.numero == n; });
    if (tecla == std::end(kTeclasFuncaoPdv))
        return false;
    QPushButton* b = this->*tecla->botao;
    if (b->isEnabled() && b->isVisible())
        b->click();
    // F10 is consumed whatever happens.
    return true;
}

// ---- Grade window ----------------------------------------------------------

void TFPDVNFisc::CriaJanelaGrade()
{
    // Builds the grade window, its division and search panels, and the change panel with the paid
    // value. All of them start hidden and are placed at fixed positions.
    gbGrade = Nome(new QGroupBox(QStringLiteral("Grade"), this), "gbGrade");
    TDeclaraPagina pg(gbGrade);
    ATRIBUI_DECLARADOS(pg.Declara(kJanelaGradePdv), ComboGrade, btGradeSub, btPesquisaGrade, btOkGrade, btCancelGrade);
    ComboGrade->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ComboGrade->setMaxVisibleItems(7);
    PnSubGrade = Nome(new QWidget(gbGrade), "PnSubGrade");
    auto* sub = new QGridLayout(PnSubGrade);
    Lista1 = Nome(new QListWidget(PnSubGrade), "Lista1");
    Lista2 = Nome(new QListWidget(PnSubGrade), "Lista2");
    Lista1->setSortingEnabled(true);
    Lista2->setSortingEnabled(true);
    btOkSub = Bt(PnSubGrade, "btOkSub", QStringLiteral("OK"));
    btCancelSub = Bt(PnSubGrade, "btCancelSub", QStringLiteral("Cancelar"));
    sub->addWidget(new QLabel(QStringLiteral("Inicial"), PnSubGrade), 0, 0);
    sub->addWidget(new QLabel(QStringLiteral("Final"), PnSubGrade), 0, 1);
    sub->addWidget(Lista1, 1, 0);
    sub->addWidget(Lista2, 1, 1);
    PnPesquisaGrade = Nome(new QWidget(PnSubGrade), "PnPesquisaGrade");
    auto* pes = new QHBoxLayout(PnPesquisaGrade);
    PesquisaGrade = Nome(new QLineEdit(PnPesquisaGrade), "PesquisaGrade");
    btConsultaGrade = Bt(PnPesquisaGrade, "btConsultaGrade", QStringLiteral("Consultar"));
    ListBoxGrades = Nome(new QListWidget(PnPesquisaGrade), "ListBoxGrades");
    pes->addWidget(PesquisaGrade);
    pes->addWidget(btConsultaGrade);
    pes->addWidget(ListBoxGrades);
    sub->addWidget(PnPesquisaGrade, 2, 0, 1, 2);
    sub->addWidget(btOkSub, 3, 0);
    sub->addWidget(btCancelSub, 3, 1);
    pg.Em(PnSubGrade, {2, 0, 1, 4});
    PanelGravar = Nome(new QFrame(this), "PanelGravar");
    static_cast<QFrame*>(PanelGravar)->setFrameShape(QFrame::Panel);
    PanelGravar->setAutoFillBackground(true);
    ATRIBUI_DECLARADOS(TDeclaraPagina(PanelGravar).Declara(kPainelTrocoPdv), TotalPedido, ValorPago, Troco, BtOkTroco);
    PanelGravar->setGeometry(176, 104, 280, 140);
    PanelGravar->hide();
    connect(ValorPago, &QLineEdit::editingFinished, this, [this] { ValorPagoExit(); });
    connect(BtOkTroco, &QPushButton::clicked, this, [this] { BtOkTrocoClick(); });
    PnPesquisaGrade->hide();
    PnSubGrade->hide();
    gbGrade->hide();
    gbGrade->setGeometry(200, 120, 420, 260);
    // The grade buttons are connected from the kCliquesGrade table, each click calling its member
    // action.
    for (const TCliqueBotaoPdv& k : kCliquesGrade)
        connect(this->*k.botao, &QPushButton::clicked, this, [this, acao = k.acao] { (this->*acao)(); });
    connect(Lista1, &QListWidget::itemClicked, this, [this] { EscolheDivisao(1); });
    connect(Lista2, &QListWidget::itemClicked, this, [this] { EscolheDivisao(2); });
    // A double-click on a search result acts as OK, but only while OK is enabled.
    connect(ListBoxGrades, &QListWidget::itemDoubleClicked, this, [this] {
        if (btOkSub->isEnabled())
            btOkSubClick();
    });
}

void TFPDVNFisc::PFormataComboGrade(const QString& codigo, int tipo, int linha)
{
    PnSubGrade->hide();
    ComboGrade->clear();
    m_tipoGrade = tipo;
    // A type below 1 means the product has no grade: the default grade is written into the line
    // and the window is not shown.
    if (tipo < 1) {
        m_venda->Linhas[linha][ColGrade] = QString::fromUtf8(GradePadrao);
        MostraLinhas();
        return;
    }
    ComboGrade->addItems(m_venda->FItensGrade(codigo, tipo));
    // The division choice is offered only for grade type 3.
    btGradeSub->setEnabled(tipo == 3);
    // The first grade is selected when the list has no current item.
    if (ComboGrade->count() > 0 && ComboGrade->currentIndex() < 0)
        ComboGrade->setCurrentIndex(0);
    gbGrade->raise();
    gbGrade->show();
    ComboGrade->setFocus();
}

void TFPDVNFisc::btOkGradeClick()
{
    // If the sale refuses the chosen grade, the window stays open on the combo.
    const bool ok = m_venda->PConfirmaGrade(ComboGrade->currentText());
    if (!ok) {
        gbGrade->show();
        ComboGrade->setFocus();
        return;
    }
    PnPesquisaGrade->hide();
    PnSubGrade->hide();
    gbGrade->hide();
    GridPDV->setFocus();
    MostraLinhas();
}

void TFPDVNFisc::btCancelGradeClick()
{
    PnSubGrade->hide();
    gbGrade->hide();
    // The grid is re-enabled and the cursor goes back to the grade column of the current line.
    GridPDV->setEnabled(true);
    GridPDV->setFocus();
    m_venda->Coluna = ColGrade;
    MostraLinhas();
}

void TFPDVNFisc::btGradeSubClick()
{
    Lista1->setEnabled(true);
    Lista2->setEnabled(true);
    // The combo text is saved so that btCancelSubClick can put it back; the two division choices
    // start empty.
    m_textoGradeSalvo = ComboGrade->currentText();
    m_div1Cod.clear();
    m_div1Desc.clear();
    m_div2Cod.clear();
    m_div2Desc.clear();
    PnPesquisaGrade->hide();
    QStringList l1, l2;
    m_venda->PListasSubGrade(m_venda->Atual()[ColCodigo], l1, l2);
    Lista1->clear();
    Lista2->clear();
    Lista1->addItems(l1);
    Lista2->addItems(l2);
    PnSubGrade->show();
    Lista1->setFocus();
}

void TFPDVNFisc::EscolheDivisao(int lista)
{
    QListWidget* l = lista == 1 ? Lista1 : Lista2;
    QListWidgetItem* it = l->currentItem();
    if (!it) {
        l->setFocus();
        return;
    }
    const QString sep = lista == 1 ? QStringLiteral(" | ") : QStringLiteral(" - ");
    const QString t = it->text();
    // Items read "description | code" in Lista1 and "description - code" in Lista2. Picking "AZUL
    // | 01" and then "MEDIO - 03" makes the combo text "0103 | AZUL MEDIO".
    const QString cod = t.section(sep, 1).trimmed();
    const QString desc = t.section(sep, 0, 0).trimmed();
    if (lista == 1) {
        m_div1Cod = cod;
        m_div1Desc = desc;
    } else {
        m_div2Cod = cod;
        m_div2Desc = desc;
    }
    ComboGrade->setEditable(true);
    ComboGrade->setEditText(m_div1Cod + m_div2Cod + QStringLiteral(" | ") + m_div1Desc + QLatin1Char(' ') + m_div2Desc);
}

void TFPDVNFisc::btOkSubClick()
{
    // With the search panel open, the highlighted result is used: it is selected in the combo if
    // listed, or typed into it, then confirmed.
    if (PnPesquisaGrade->isVisible()) {
        QListWidgetItem* it = ListBoxGrades->currentItem();
        if (!it) {
            MsgAviso(QStringLiteral("Selecione uma grade."));
            ListBoxGrades->setFocus();
            return;
        }
        PnPesquisaGrade->hide();
        PnSubGrade->hide();
        const int i = ComboGrade->findText(it->text());
        if (i >= 0)
            ComboGrade->setCurrentIndex(i);
        else {
            ComboGrade->setEditable(true);
            ComboGrade->setEditText(it->text());
        }
        btOkGradeClick();
        return;
    }
    // Otherwise the first four characters of the combo are the grade, padded on the left with
    // zeros to four characters ("13" gives "0013"). Blank text gives "0000".
    QString g = ComboGrade->currentText().left(4).trimmed();
    g = g.isEmpty() ? QStringLiteral("0000") : FCompletaEsquerda(g, 4, QLatin1Char('0'));
    // The composition must exist for the line's product before it is confirmed.
    if (!m_venda->FGradeDoProduto(m_venda->Atual()[ColCodigo], g)) {
        MsgAviso(QStringLiteral("Esta composição de grade não existe."));
        Lista1->setFocus();
        return;
    }
    PnSubGrade->hide();
    btOkGrade->setFocus();
    btOkGradeClick();
}

void TFPDVNFisc::btCancelSubClick()
{
    // Cancelling the divisions restores the saved text, clears the search, and also closes the
    // whole grade window.
    ComboGrade->setEditText(m_textoGradeSalvo);
    ComboGrade->setEditable(false);
    ListBoxGrades->clear();
    PesquisaGrade->clear();
    PnSubGrade->hide();
    btCancelGradeClick();
}

void TFPDVNFisc::btPesquisaGradeClick()
{
    Lista1->setEnabled(false);
    Lista2->setEnabled(false);
    PesquisaGrade->clear();
    ListBoxGrades->clear();
    // The search text allows 20 characters for grade types above 2 and 15 otherwise.
    PesquisaGrade->setMaxLength(m_tipoGrade > 2 ? 20 : 15);
    PnSubGrade->show();
    PnPesquisaGrade->show();
    PesquisaGrade->setFocus();
}

void TFPDVNFisc::btConsultaGradeClick()
{
    ListBoxGrades->clear();
    if (m_tipoGrade < 1) {
        m_venda->Atual()[ColGrade] = QString::fromUtf8(GradePadrao);
        MostraLinhas();
        return;
    }
    // The search runs only when the line has no grade yet; otherwise it returns with the list left
    // empty.
    if (!m_venda->Atual()[ColGrade].trimmed().isEmpty())
        return;
    // Grades of the line's product are filtered by the typed text; the first result is highlighted
    // for Enter or OK.
    ListBoxGrades->addItems(m_venda->FItensGrade(m_venda->Atual()[ColCodigo], m_tipoGrade, PesquisaGrade->text()));
    if (ListBoxGrades->count() == 0) {
        MsgAviso(QStringLiteral("Nenhuma grade encontrada."));
        PesquisaGrade->setFocus();
        return;
    }
    ListBoxGrades->setFocus();
    ListBoxGrades->setCurrentRow(0);
}

bool TFPDVNFisc::TeclaJanelaGrade(QKeyEvent* e, QWidget* c)
{
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // F7 and F9 are consumed while the window is open, even when their buttons are disabled.
    if (k == Qt::Key_F7) {
        if (btGradeSub->isEnabled())
            btGradeSubClick();
        return true;
    }
    if (k == Qt::Key_F9) {
        if (btPesquisaGrade->isEnabled())
            btPesquisaGradeClick();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // Escape closes the division panel first and the whole window only when that panel is
        // hidden.
        if (PnSubGrade->isVisible())
            btCancelSubClick();
        else
            btCancelGradeClick();
        return true;
    }
    if (enter && c == ComboGrade) {
        btOkGradeClick();
        return true;
    }
    // Enter in a list takes its division and moves focus from the first list to the second, and
    // from the second to OK.
    if (enter && (c == Lista1 || c == Lista2)) {
        EscolheDivisao(c == Lista1 ? 1 : 2);
        (c == Lista1 ? static_cast<QWidget*>(Lista2) : static_cast<QWidget*>(btOkSub))->setFocus();
        return true;
    }
    if (k == Qt::Key_Right && c == Lista1) {
        Lista2->setFocus();
        return true;
    }
    if (k == Qt::Key_Left && c == Lista2) {
        Lista1->setFocus();
        return true;
    }
    if (enter && c == PesquisaGrade) {
        btConsultaGradeClick();
        return true;
    }
    if ((enter || k == Qt::Key_Tab) && c == ListBoxGrades) {
        btOkSub->setFocus();
        return true;
    }
    return false;
}

// ---- Reference chooser -----------------------------------------------------

void TFPDVNFisc::PMostraReferencias(const QVector<QStringList>& linhas)
{
    // Two column titles come from the CAMPOLIVREFORN1 and CAMPOLIVREPROD1 parameters.
    const QString livreForn = m_par->Cad(QStringLiteral("CAMPOLIVREFORN1")).trimmed();
    const QString livreProd = m_par->Cad(QStringLiteral("CAMPOLIVREPROD1")).trimmed();
    GridProdRef->setHorizontalHeaderLabels({QStringLiteral("Referência"), livreForn, QStringLiteral("Descrição"),
                                            QStringLiteral("Unid. Saida"), QStringLiteral("Preco"), livreProd,
                                            QStringLiteral("Fabricante"), QStringLiteral("Ref. Fabricante"),
                                            QStringLiteral("Cod. Prod"), QStringLiteral("Estoque"), QStringLiteral("Cod. Local")});
    GridProdRef->setRowCount(0);
    for (const QStringList& l : linhas) {
        const int r = GridProdRef->rowCount();
        GridProdRef->insertRow(r);
        // At most 11 cells are filled per row, and a shorter row leaves the rest empty. Column 4,
        // the price, is right-aligned.
        for (int c = 0; c < 11 && c < l.size(); ++c) {
            auto* item = new QTableWidgetItem(l[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridProdRef->setItem(r, c, item);
        }
    }
    // The chooser is laid exactly over the item grid, and the cursor starts on the first row.
    GridProdRef->setGeometry(GridPDV->geometry());
    GridProdRef->show();
    GridProdRef->raise();
    GridProdRef->setCurrentCell(0, 0);
    GridProdRef->setFocus();
}

void TFPDVNFisc::GridProdRefEscolhe()
{
    TVendaPdv& v = *m_venda;
    const int r = GridProdRef->currentRow();
    // Column 8 holds the product code. Without a current row or that cell, nothing happens and the
    // chooser stays open.
    if (r < 0 || !GridProdRef->item(r, 8))
        return;
    const QString codigo = GridProdRef->item(r, 8)->text();
    GridProdRef->hide();
    const bool ok = v.FEscolheReferencia(codigo);
    // The grid is redrawn and focus returned whether or not FEscolheReferencia accepted the code.
    MostraLinhas();
    AtualizaRotulos();
    GridPDV->setFocus();
    Q_UNUSED(ok);
}
