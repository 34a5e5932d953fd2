/*
 * Shows, in three tabs, a closed shift's sales against its stored closing. The tabs are nozzle and
 * product grids in sale/closing pairs with difference labels under them, and cash fields per
 * payment form. The constructor declares the pages from the tables below, couples the rows of each
 * grid pair, then calls PCarregaDados, which takes every row and value from
 * TComparaEncerrante::Compara and only places the texts. Choosing a sale row recomputes that
 * pair's differences from the grids' own texts, so nothing is read from the database after
 * loading.
 */
#include "fuel/shifts/ComparaEncerra.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "fuel/shifts/ComparacaoEncerrante.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <tuple>
#include <QVBoxLayout>

#include <algorithm>

// Set to the dialog at the end of its constructor, after the data is loaded; as a QPointer it
// reads as null once the dialog is destroyed.
QPointer<TFComparaEncerra> FComparaEncerra;

namespace {

// A cell with no item, or a text that FTextoParaValor rejects by throwing, counts as 0, so a blank
// cell makes the difference equal to the other side's value.
double NumeroComparaEncerra(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    if (!i)
        return 0;
    try {
        return FTextoParaValor(i->text());
    } catch (...) {
        return 0;
    }
}
// Appends one row and fills it left to right from textos; columns past the list's size get no
// item, which NumeroComparaEncerra reads as 0.
void LinhaComparaEncerra(QTableWidget* g, const QStringList& textos)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(textos.at(c)));
}

// DiferencasBicos relies on this order: columns 2 to 5 (Inicial, Final, Aferição, Saída) feed
// DifInicial, DifFinal, DifAfericao and DifSaida in turn.
const QStringList kTitulosBicos = {QStringLiteral("Bico"),  QStringLiteral("Produto"),  QStringLiteral("Inicial"),
                                   QStringLiteral("Final"), QStringLiteral("Aferição"), QStringLiteral("Saída")};
// DiferencasProdutos reads column 2 (Quantidade) and column 5 (Vlr. Total) of these.
const QStringList kTitulosProdutos = {QStringLiteral("Código"),    QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                                      QStringLiteral("Vlr. Unit"), QStringLiteral("Vlr. Desc"), QStringLiteral("Vlr. Total"),
                                      QStringLiteral("Tanque")};
// A difference label, showing 0,000 until a row is chosen.
TDefRotulo DifComparaEncerra(const char* nome) { return TDefRotulo(QString::fromLatin1(nome), QStringLiteral("0,000")); }

// "Bombas/Bicos" and "Totalização dos Produtos": the sales above the
// closing, the differences of the rows chosen below them.
const TItemPagina kBicosComparaEncerra[] = {
    {TDefGrade(QStringLiteral("GridVendBB"), kTitulosBicos), {1, 0, 1, 4}},
    {TDefGrade(QStringLiteral("GridEncBB"), kTitulosBicos), {3, 0, 1, 4}},
    {DifComparaEncerra("DifInicial"), {4, 0}},
    {DifComparaEncerra("DifFinal"), {4, 1}},
    {DifComparaEncerra("DifAfericao"), {4, 2}},
    {DifComparaEncerra("DifSaida"), {4, 3}},
    {TDefRotulo(QStringLiteral("LbVendaBB"), QStringLiteral("Dados da Venda")), {0, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LbEncBB"), QStringLiteral("Dados do Encerrante")), {2, 0, 1, 4}},
};
const TItemPagina kProdutosComparaEncerra[] = {
    {TDefGrade(QStringLiteral("GridVendTotProd"), kTitulosProdutos), {1, 0, 1, 2}},
    {TDefGrade(QStringLiteral("GridEncTotProd"), kTitulosProdutos), {3, 0, 1, 2}},
    {DifComparaEncerra("DifQuantidade"), {4, 0}},
    {DifComparaEncerra("DifTotUnit"), {4, 1}},
    {TDefRotulo(QStringLiteral("LbVendaTotProd"), QStringLiteral("Dados da Venda")), {0, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbEncTotProd"), QStringLiteral("Dados do Encerrante")), {2, 0, 1, 2}},
};

// "Fechamento do Caixa": sales, closing and difference per payment form.
TDefCampo ValorComparaEncerra(const char* rotulo, const char* nome)
{
    // The caption is read as UTF-8 for its accented texts; nome is the field's name, the key
    // PCarregaDados fills it by.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome));
}
// Each row has a sale field, a closing field and a difference field. Their names must match the
// ones TComparaEncerrante::Caixa emits, since PCarregaDados looks them up in m_campos.
const TItemPagina kCaixaComparaEncerra[] = {
    {TDefRotulo(QStringLiteral("LbVenda"), QStringLiteral("Dados da Venda")), {0, 1}},
    {TDefRotulo(QStringLiteral("LbEnc"), QStringLiteral("Dados do Encerrante")), {0, 2}},
    {TDefRotulo(QStringLiteral("LbDif"), QStringLiteral("Diferença")), {0, 3}},
    {ValorComparaEncerra("Total Dinheiro:", "Dinheiro"), {1, 0}},
    {ValorComparaEncerra("", "DinheiroEnc"), {1, 2}},
    {ValorComparaEncerra("", "DifDinheiro"), {1, 3}},
    {ValorComparaEncerra("Total Cartão:", "Cartao"), {2, 0}},
    {ValorComparaEncerra("", "CartaoEnc"), {2, 2}},
    {ValorComparaEncerra("", "DifCartao"), {2, 3}},
    {ValorComparaEncerra("Total Cheque:", "Cheque"), {3, 0}},
    {ValorComparaEncerra("", "ChequeEnc"), {3, 2}},
    {ValorComparaEncerra("", "DifCheque"), {3, 3}},
    {ValorComparaEncerra("Total Pré-Datado:", "PreDatado"), {4, 0}},
    {ValorComparaEncerra("", "PreDatadoEnc"), {4, 2}},
    {ValorComparaEncerra("", "DifPreDatado"), {4, 3}},
    {ValorComparaEncerra("Total Notinhas:", "Notinhas"), {5, 0}},
    {ValorComparaEncerra("", "NotinhasEnc"), {5, 2}},
    {ValorComparaEncerra("", "DifNotinha"), {5, 3}},
    {ValorComparaEncerra("Total Tickets:", "Tickets"), {6, 0}},
    {ValorComparaEncerra("", "TicketEnc"), {6, 2}},
    {ValorComparaEncerra("", "DifTicket"), {6, 3}},
    {ValorComparaEncerra("Total a Prazo:", "Prazo"), {7, 0}},
    {ValorComparaEncerra("", "PrazoEnc"), {7, 2}},
    {ValorComparaEncerra("", "DifPrazo"), {7, 3}},
    {ValorComparaEncerra("Total do Movimento:", "Movimento"), {8, 0}},
    {ValorComparaEncerra("", "MovimentoEnc"), {8, 2}},
    {ValorComparaEncerra("", "DifMovimento"), {8, 3}},
};

} // namespace

TFComparaEncerra::TFComparaEncerra(const TDadosEncerrante& fechamento, QProgressBar* progresso, QWidget* pai)
    : TFrmBasico(pai), m_fechamento(fechamento), m_progresso(progresso)
{
    setObjectName(QStringLiteral("FComparaEncerra"));
    setWindowTitle(QStringLiteral("Comparação entre os dados da Venda e o Encerrante de : ") + QLatin1Char(' ')
                   + fechamento.DtEncerra.toString(QStringLiteral("dd/MM/yyyy")));
    // The connection found under this name is the one the whole comparison reads through.
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* l = new QVBoxLayout(this);
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(paginas);
    TDeclaraPagina bicos(paginas, QStringLiteral("Bombas/Bicos"), QStringLiteral("TabBicos"));
    ATRIBUI_DECLARADOS(bicos.Declara(kBicosComparaEncerra), GridVendBB, GridEncBB, DifInicial, DifFinal, DifAfericao,
                      DifSaida);
    TDeclaraPagina produtos(paginas, QStringLiteral("Totalização dos Produtos"), QStringLiteral("TabProdutos"));
    ATRIBUI_DECLARADOS(produtos.Declara(kProdutosComparaEncerra), GridVendTotProd, GridEncTotProd, DifQuantidade,
                      DifTotUnit);
    TDeclaraPagina caixa(paginas, QStringLiteral("Fechamento do Caixa"), QStringLiteral("TabCaixa"));
    // Only the cash page's line edits are kept. They start at 0,00, are disabled so they only
    // display, and are registered under their object names for PCarregaDados and Campo.
    for (QWidget* w : caixa.Declara(kCaixaComparaEncerra))
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(QStringLiteral("0,00"));
            e->setEnabled(false);
            e->setAlignment(Qt::AlignRight);
            m_campos.insert(e->objectName(), e);
        }
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("BtSair"));
    // Not auto-default, so it does not become the button that Enter presses.
    sair->setAutoDefault(false);
    l->addWidget(sair);
    connect(sair, &QPushButton::clicked, this, [this] { close(); });

    // A row chosen in one grid of a pair (nozzles, products) is chosen in
    // the other as well; the sale's row shows the differences.
    for (const auto& par : {std::tuple{GridVendBB, GridEncBB, &TFComparaEncerra::DiferencasBicos},
                            std::tuple{GridVendTotProd, GridEncTotProd, &TFComparaEncerra::DiferencasProdutos}}) {
        // Each tuple holds a sale grid, its closing grid and the member that recomputes their
        // differences.
        QTableWidget *venda = std::get<0>(par), *enc = std::get<1>(par);
        const auto diferencas = std::get<2>(par);
        // Moving in the sale grid moves the closing grid to the same row when that row exists, and
        // m_acoplando keeps the closing handler from moving the sale grid back. The differences
        // are recomputed even when no row matched; for example, sale row 7 with only 5 closing
        // rows is compared against the closing grid's current row.
        connect(venda, &QTableWidget::currentCellChanged, this, [this, enc, diferencas](int r) {
            if (!m_acoplando && r >= 0 && r < enc->rowCount()) {
                m_acoplando = true;
                enc->setCurrentCell(r, 0);
                m_acoplando = false;
            }
            (this->*diferencas)();
        });
        // Moving in the closing grid only moves the sale grid; the sale handler then runs and
        // recomputes the differences.
        connect(enc, &QTableWidget::currentCellChanged, this, [this, venda](int r) {
            if (!m_acoplando && r >= 0 && r < venda->rowCount())
                venda->setCurrentCell(r, 0);
        });
    }

    // Loading runs inside the constructor, so the progress bar, if any, is driven before the
    // dialog is shown.
    PCarregaDados();
    FComparaEncerra = this;
}

void TFComparaEncerra::PCarregaDados()
{
    // The callbacks are only set when a bar was given; the comparison checks each one before
    // calling it.
    TPassosComparacao passos;
    if (m_progresso) {
        passos.Maximo = [p = m_progresso](int n) { p->setMaximum(n); };
        passos.Valor = [p = m_progresso](int v) { p->setValue(v); };
    }
    const TComparacaoEncerrante c = TComparaEncerrante(m_conexao, m_fechamento).Compara(passos);
    // The warning comes from an empty nozzle list; loading goes on, and the closing products and
    // cash page are still filled.
    if (!c.Aviso.isEmpty())
        MsgInformacao(c.Aviso);
    // Rows keep the comparison's order, so the row coupling pairs rows by index; the closing
    // nozzle rows are built from the sale side's list.
    for (const auto& [grade, linhas] : {std::pair{GridVendBB, &c.VendaBicos}, std::pair{GridVendTotProd, &c.VendaProdutos},
                                        std::pair{GridEncBB, &c.EncBicos}, std::pair{GridEncTotProd, &c.EncProdutos}})
        for (const QStringList& linha : *linhas)
            LinhaComparaEncerra(grade, linha);
    // Each cash line names its three fields and brings texts already formatted.
    for (const TComparacaoEncerrante::TLinhaCaixa& l : c.Caixa) {
        m_campos.value(l.CampoVenda)->setText(l.Venda);
        m_campos.value(l.CampoEnc)->setText(l.Enc);
        m_campos.value(l.CampoDif)->setText(l.Dif);
    }
}

void TFComparaEncerra::DiferencasBicos()
{
    // Both grids need a current row. Each difference is closing minus sale: a closing Final of
    // 1500 against a sale Final of 1480 shows 20. The sale-side Aferição is always 0, so its
    // difference is the closing's value.
    const int v = GridVendBB->currentRow(), e = GridEncBB->currentRow();
    if (v < 0 || e < 0)
        return;
    const QString mascara = QStringLiteral("##0.000");
    int c = 2;
    for (QLabel* l : {DifInicial, DifFinal, DifAfericao, DifSaida}) {
        l->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncBB, e, c) - NumeroComparaEncerra(GridVendBB, v, c)).trimmed());
        ++c;
    }
}

void TFComparaEncerra::DiferencasProdutos()
{
    const int v = GridVendTotProd->currentRow(), e = GridEncTotProd->currentRow();
    // While the sale grid has exactly one row nothing is updated and the labels keep their text.
    // Both values are closing minus sale.
    if (v < 0 || e < 0 || GridVendTotProd->rowCount() == 1)
        return;
    const QString mascara = QStringLiteral("##0.000");
    DifQuantidade->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncTotProd, e, 2) - NumeroComparaEncerra(GridVendTotProd, v, 2)).trimmed());
    DifTotUnit->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncTotProd, e, 5) - NumeroComparaEncerra(GridVendTotProd, v, 5)).trimmed());
}

bool TFComparaEncerra::TrataTecla(QKeyEvent* evento)
{
    // Escape closes the dialog; other keys go to the base handling.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
