// Sale returns entered on the purchase entry: the origin sale invoice of the
// header and what the return does to the origin receivables or the
// customer's credits when the header is saved or the invoice deleted.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/dialogs/ItensEntProd.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// A date field with the mask "99/99/9999;_". DataOrigemExit strips its '/' and '_' to tell whether
// anything was typed.
TDefCampo DataNFOriginal(const char* nome, const QString& rotulo)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Mascara(QStringLiteral("99/99/9999;_"));
}

// The origin document of a return, its search and the list of its items.
const TItemPagina kDocOrigemEntProd[] = {
    {TDefCampo(QString(), QStringLiteral("NFOrigem")).Tamanho(15), {0, 0}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("btnBuscaNF")).SemFoco(), {0, 1}},
    {TDefBotao(QStringLiteral("Lista Itens Doc. Origem - F10"), QStringLiteral("BtItensDocOrigem"))
         .Dica(QStringLiteral("Pesquisar Itens do Doc. Origem Selecionado"))
         .SemFoco()
         .Desabilitado(),
     {0, 2}},
};

// The customer's sale invoices of a period, to pick the one returned.
const TItemPagina kNFOriginalEntProd[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("edtCliente")).SoLeitura(), {0, 0, 1, 3}},
    {DataNFOriginal("DataIni", QStringLiteral("Data Emissão")), {1, 0}},
    {DataNFOriginal("DataFim", QStringLiteral("a")), {1, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btnOK")).SemFoco(), {1, 4}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancela")).SemFoco(), {1, 5}},
    {TDefGrade(QStringLiteral("grdNFOrigem"), {QStringLiteral("NF"), QStringLiteral("Emissao"), QStringLiteral("Total")}),
     {2, 0, 1, 6}},
};

} // namespace

// Adds the "Doc. Origem" row to the header form. It also builds the group that is used to pick the
// sale invoice, hidden until btnBuscaNFClick lays it over the whole form.
void TFEntProd::PCriaDadosDevolucao(QFormLayout* layout)
{
    auto* linha = new QWidget(TabCabecalho);
    TDeclaraPagina p(linha);
    p.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(p.Declara(kDocOrigemEntProd), NFOrigem, btnBuscaNF, BtItensDocOrigem);
    layout->addRow(QStringLiteral("Doc. Origem"), linha);
    // Only an origin document typed or chosen has items to list.
    connect(NFOrigem, &QLineEdit::textChanged, this,
            [this](const QString& texto) { BtItensDocOrigem->setEnabled(!texto.trimmed().isEmpty()); });
    connect(BtItensDocOrigem, &QPushButton::clicked, this, &TFEntProd::BtItensDocOrigemClick);
    // The search button takes no focus, and it opens the search only while the origin field can be
    // typed.
    connect(btnBuscaNF, &QPushButton::clicked, this, [this] {
        if (NFOrigem->isEnabled())
            btnBuscaNFClick();
    });

    // The customer's sale invoices of a period.
    grpNFOriginal = new QGroupBox(QStringLiteral("Documento de Origem"), this);
    grpNFOriginal->setObjectName(QStringLiteral("grpNFOriginal"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(grpNFOriginal).Declara(kNFOriginalEntProd), edtCliente, DataIni, DataFim, btnOK,
                      btnCancela, grdNFOrigem);
    grpNFOriginal->hide();
    connect(btnOK, &QPushButton::clicked, this, &TFEntProd::btnOKClick);
    connect(btnCancela, &QPushButton::clicked, this, &TFEntProd::btnCancelaClick);
    // A double-click takes the grid's current row, just as Enter does in TrataTeclaDevolucao.
    connect(grdNFOrigem, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheNFOrigem(); });
}

// After the list, the focus goes to the product code when it can take it, otherwise to the items'
// OK button.
void TFEntProd::BtItensDocOrigemClick()
{
    if (!BtItensDocOrigem->isEnabled() || NFOrigem->text().trimmed().isEmpty())
        return;
    TFItensDocOrigem::PMostraItens(LoginContext().CodEmpresa, NFOrigem->text().trimmed(), Conexao());
    if (CodProd->isEnabled() && CodProd->isVisible())
        CodProd->setFocus();
    else if (BtOkItens->isEnabled() && BtOkItens->isVisible())
        BtOkItens->setFocus();
}

// A typed number is validated by PBuscaDoctoNF. An empty field on a return with a customer opens
// the search and returns false, so the focus stays. Any other empty field is accepted.
bool TFEntProd::NFOrigemExit()
{
    if (!NFOrigem->text().trimmed().isEmpty())
        return PBuscaDoctoNF();
    QString cliente;
    if (!NFOrigem->isEnabled() || !FEntradaDevolucao(cliente))
        return true;
    btnBuscaNFClick();
    return false;
}

// Cancelar, Ok and Sair are disabled while the group is open, and PEscolheNFOrigem turns them back
// on. The filters and the grid start empty on every opening.
void TFEntProd::btnBuscaNFClick()
{
    QString cliente;
    FEntradaDevolucao(cliente);
    for (QPushButton* b : {BtCancelar, BtOk, BtSair})
        b->setEnabled(false);
    for (QLineEdit* e : {edtCliente, DataIni, DataFim}) {
        e->clear();
        e->setCursorPosition(0);
    }
    grdNFOrigem->setRowCount(0);
    edtCliente->setText(
        TConsultasEntProd(Conexao()).NomeCliente(cliente));
    // The group covers the whole window and is raised above the pages, so only its controls stay
    // reachable.
    grpNFOriginal->setGeometry(rect());
    grpNFOriginal->show();
    grpNFOriginal->raise();
    DataIni->setFocus();
}

// An empty date becomes the widest bound on its side. For example, "__/__/____" stripped of '/'
// and '_' is empty, so the start becomes 01/01/1950 and the end 01/01/2999.
bool TFEntProd::DataOrigemExit(QLineEdit* campo)
{
    const bool inicio = campo == DataIni;
    if (QString(campo->text()).remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
        campo->setText(inicio ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             inicio ? QStringLiteral("Ini") : QStringLiteral("Fim"), false);
}

void TFEntProd::btnOKClick()
{
    // Both dates are checked, the start first, before any search runs.
    if (!DataOrigemExit(DataIni) || !DataOrigemExit(DataFim))
        return;
    PBuscaNFOrigem();
}

void TFEntProd::PBuscaNFOrigem()
{
    QString cliente;
    FEntradaDevolucao(cliente);
    // The sale invoices of the company for the customer of the return, emitted within the period.
    PPreencheLinhas(grdNFOrigem, TConsultasEntProd(Conexao()).LinhasNotasSaida(
                                     LoginContext().CodEmpresa, cliente, FTextoParaData(DataIni->text()),
                                     FTextoParaData(DataFim->text())));
    for (int r = 0; r < grdNFOrigem->rowCount(); ++r)
        grdNFOrigem->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The first row is made current, so Enter or a double-click picks it without any navigation.
    if (grdNFOrigem->rowCount() > 0)
        grdNFOrigem->setCurrentCell(0, 0);
    grdNFOrigem->setFocus();
}

// Without a current row holding an item, nothing is chosen and the group stays open.
void TFEntProd::PEscolheNFOrigem()
{
    const int r = grdNFOrigem->currentRow();
    if (r < 0 || !grdNFOrigem->item(r, 0))
        return;
    NFOrigem->setText(grdNFOrigem->item(r, 0)->text());
    QString total = grdNFOrigem->item(r, 2)->text();
    // The grid's total is in Brazilian format: "1.234,56" loses its '.', becomes "1234.56" and
    // parses to 1234.56.
    m_valorOrigem = total.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    grpNFOriginal->hide();
    grdNFOrigem->setRowCount(0);
    for (QPushButton* b : {BtCancelar, BtOk, BtSair})
        b->setEnabled(true);
    PHabilitaOpcao();
    CodPrazo->setFocus();
    // PBuscaDoctoNF checks the chosen number again. It may overwrite m_valorOrigem with the
    // document's stored total, or clear the field.
    PBuscaDoctoNF();
}

// The group is hidden and its rows dropped. The focus goes back to the origin field so a number
// can be typed.
void TFEntProd::btnCancelaClick()
{
    grpNFOriginal->hide();
    grdNFOrigem->setRowCount(0);
    PHabilitaOpcao();
    if (NFOrigem->isEnabled())
        NFOrigem->setFocus();
}

// Returns false while the group is hidden, so the form handles the key as usual. While it is
// shown, Escape and every Enter are consumed, and other keys are passed on.
bool TFEntProd::TrataTeclaDevolucao(QKeyEvent* e)
{
    if (!grpNFOriginal || !grpNFOriginal->isVisible())
        return false;
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_Escape) {
        btnCancelaClick();
        return true;
    }
    if (!enter)
        return false;
    if (c == DataIni) {
        if (DataOrigemExit(DataIni)) {
            DataFim->setFocus();
            DataFim->setCursorPosition(0);
        }
    } else if (c == DataFim) {
        // btnOKClick checks both dates again before searching.
        if (DataOrigemExit(DataFim))
            btnOKClick();
    } else if (c == grdNFOrigem) {
        PEscolheNFOrigem();
    }
    return true;
}

// True only when the operation is a return and the supplier maps to a non-empty customer code.
// codCliente is left untouched when the operation is not a return.
bool TFEntProd::FEntradaDevolucao(QString& codCliente) const
{
    TDevolucaoEntProd d(Conexao());
    if (!d.FOperacaoDevolucao(CodOper->text()))
        return false;
    codCliente = d.FClienteDoFornecedor(CodFornec->text());
    return !codCliente.isEmpty();
}

// The origin is required only when the field is enabled and empty, the entry is a customer return,
// and the operation's DEVVENDA is "S".
bool TFEntProd::FValidaDocOrigem()
{
    // A return of a customer's sale must name the sale it returns (a
    // consignment return is spread over the customer's consignments).
    QString cliente;
    if (NFOrigem->isEnabled() && NFOrigem->text().trimmed().isEmpty() && FEntradaDevolucao(cliente) &&
        TConsultasEntProd(Conexao()).Operacao(CodOper->text().trimmed(), "DEVVENDA").trimmed() == QLatin1String("S")) {
        // Switches to the first page so the field being refused can be seen.
        PageControl->setCurrentIndex(0);
        MsgAviso(QStringLiteral("Documento de origem não pode ficar em branco."));
        NFOrigem->setFocus();
        return false;
    }
    return PBuscaDoctoNF();
}

// An empty or disabled field is accepted as it is. For an entry that is not a customer return, the
// number is cleared and accepted.
bool TFEntProd::PBuscaDoctoNF()
{
    if (!NFOrigem->isEnabled() || NFOrigem->text().trimmed().isEmpty())
        return true;
    QString cliente;
    if (!FEntradaDevolucao(cliente)) {
        // Only a sale return names its origin document.
        NFOrigem->clear();
        return true;
    }
    TDevolucaoEntProd d(Conexao());
    // The number is rewritten through ZeroEsquerda to length 8 before any lookup, so the queries
    // and the saved header see the same text.
    NFOrigem->setText(ZeroEsquerda(NFOrigem->text().trimmed(), 8));
    double total = 0;
    // Each refusal shows the first page, warns, clears the number, puts the focus there and
    // returns false.
    auto recusa = [this](const QString& mensagem) {
        PageControl->setCurrentIndex(0);
        MsgAviso(mensagem);
        NFOrigem->clear();
        NFOrigem->setFocus();
        return false;
    };
    if (!d.FDocumentoOrigem(LoginContext().CodEmpresa, cliente, NFOrigem->text(), total))
        return recusa(QStringLiteral("Documento de origem inexistente."));
    // The stored total of the origin replaces any value taken from the picking grid.
    m_valorOrigem = total;
    // A partially settled origin blocks only a new header; an altered one is not checked here.
    if (m_modelo.Operacao == TOpcao::Inclusao &&
        d.FOrigemParcialmenteLiquidada(LoginContext().CodEmpresa,
                                       d.FChaveDocOrigem(LoginContext().CodEmpresa, NFOrigem->text())))
        return recusa(QStringLiteral("Esta devoluçao não pode ser realizada, pois seu documento de origem foi "
                                     "parcialmente liquidado.Estorne as liquidações referentes ao documento de origem "
                                     "desta devolução e tente novamente."));
    return true;
}

// The header keeps the trimmed origin number as its NumNfSaida.
void TFEntProd::PDevolucaoNoCabecalho(TCabecalhoEntProd& c) const { c.NumNfSaida = NFOrigem->text().trimmed(); }

// For an entry that is not a customer return there is nothing to write, and it reports success.
bool TFEntProd::PGravaDevolucao(const TCabecalhoEntProd& cab)
{
    QString cliente;
    if (!FEntradaDevolucao(cliente))
        return true;
    TDevolucaoEntProd::TEntrada e{cab.CodEmpresa, cab.NumeroNf, cab.NumOrd, cab.DtEntrada, cab.TotalNf, cliente,
                                  cab.NumNfSaida};
    // USARCREDITO set to "S" makes the return go to the customer's credits instead of the origin
    // receivables.
    const bool usarCredito =
        TConsultasEntProd(Conexao()).ParaFat("USARCREDITO") == QLatin1String("S");
    return TDevolucaoEntProd(Conexao()).PGravaDevolucao(e, usarCredito);
}

// Returns false, which blocks deleting or altering, only when an origin is named and it is totally
// or partially settled.
bool TFEntProd::FDevolucaoNaoLiquidada()
{
    if (NFOrigem->text().trimmed().isEmpty())
        return true;
    TDevolucaoEntProd d(Conexao());
    if (!d.FOrigemDevolucaoLiquidada(LoginContext().CodEmpresa,
                                     d.FChaveDocOrigem(LoginContext().CodEmpresa, NFOrigem->text().trimmed())))
        return true;
    MsgAviso(QStringLiteral("Esta devolução não poderá ser excluída e ou alterada, pois seu documento de origem foi "
                            "total ou parcialmente liquidado.Estorne as liquidações referentes ao documento de origem "
                            "desta devolução e tente novamente."));
    return false;
}

void TFEntProd::PEstornaDevolucaoNota()
{
    if (NFOrigem->text().trimmed().isEmpty())
        return;
    TDevolucaoEntProd d(Conexao());
    // The key fields come from the screen and the model: the number upper-cased, with a null date
    // and a zero total.
    TDevolucaoEntProd::TEntrada e{LoginContext().CodEmpresa,
                                  NumeroNf->text().trimmed().toUpper(),
                                  m_modelo.Cab.NumOrd,
                                  QDate(),
                                  0,
                                  d.FClienteDoFornecedor(CodFornec->text()),
                                  NFOrigem->text().trimmed()};
    d.PEstornaTudo(e);
}

// The invoice can be deleted only while no return exists for its number under "01".
bool TFEntProd::FNotaSemDevolucaoPedido()
{
    const QString numero = NumeroNf->text().trimmed().toUpper();
    if (!TDevolucaoEntProd(Conexao()).FExisteDevolucaoNota(LoginContext().CodEmpresa, numero, QStringLiteral("01")))
        return true;
    MsgInformacao(QStringLiteral("A nota fiscal ") + numero +
                  QStringLiteral(" não poderá ser excluída pois possui produtos devolvidos."));
    return false;
}

// A hidden or empty origin field accepts any quantity.
bool TFEntProd::FQtdeDevolucaoVendaAceita(const TItemEntProd& item)
{
    if (NFOrigem->isHidden() || NFOrigem->text().trimmed().isEmpty())
        return true;
    const double devolvivel = TDevolucaoEntProd(Conexao()).FQtdeItemDevolucao(
        LoginContext().CodEmpresa, NFOrigem->text().trimmed(), item.CodProd, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec);
    // Both values are rounded to four places before comparing, so 2.00004 against 2.0000 passes.
    if (ArredondaCasas(4, item.Quantidade) <= ArredondaCasas(4, devolvivel))
        return true;
    MsgInformacao(QStringLiteral("Não é possível devolver uma quantidade maior do que ") +
                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(devolvivel, 'f', 2) +
                  QStringLiteral(", pois esta é a quantidade que pode ser devolvida deste produto na nota fiscal \"") +
                  NFOrigem->text().trimmed() + QStringLiteral("\"."));
    // A refusal clears the quantity and sends the focus back to the product code when that field
    // is enabled.
    UltimaTecla = 0;
    Quantidade->clear();
    if (CodProd->isEnabled())
        CodProd->setFocus();
    return false;
}

bool TFEntProd::FNotaSemDevolucaoFaturada()
{
    // Only the return order counts here: a sale return (with its origin
    // invoice) may itself be altered.
    if (!TDevolucaoEntProd(Conexao()).FDevolvidaPorPedido(NumeroNf->text().trimmed().toUpper(),
                                                              CodFornec->text().trimmed()))
        return true;
    MsgAviso(QStringLiteral("Esta nota não pode ser alterada, foi feita uma devolução da mesma. \rPara alterá-la cancele "
                            "o faturamento da nota de devolução."));
    return false;
}

// The product is blocked only when the invoice has been returned and a return exists for this
// product.
bool TFEntProd::FProdutoSemDevolucao(const QString& codProd)
{
    TDevolucaoEntProd d(Conexao());
    if (!d.FNotaDevolvida(LoginContext().CodEmpresa, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec) ||
        !d.FExisteDevolucaoProduto(m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec, codProd))
        return true;
    MsgAviso(QStringLiteral("Existe uma nota fiscal de devolução para este produto, o mesmo não podera ser excluido."));
    return false;
}

// Unlike the other checks here, true means refused. Each grade row is compared, rounded to two
// places, with the quantity already returned through orders. Rows whose query fails are skipped.
bool TFEntProd::FValidaQtdeDevolvida(const TItemEntProd& item)
{
    for (const TItemEntProd& linha : FItensPorGrade(item)) {
        const QString codProd = linha.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
        double devolvida = 0;
        // For example, a row quantity of 3 against 5 already returned is refused, while 5 against
        // 5 passes.
        if (!TDevolucaoEntProd(Conexao()).FQtdeDevolvidaPedidos(LoginContext().CodEmpresa, m_modelo.Cab.NumeroNf,
                                                               QStringLiteral("01"), codProd, linha.CodGrade, devolvida) ||
            ArredondaCasas(2, linha.Quantidade) >= ArredondaCasas(2, devolvida))
            continue;
        const QString descricao =
            TConsultasEntProd(Conexao()).DescricaoProduto(codProd);
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        MsgInformacao(QStringLiteral("A quantidade do Produto ") + codProd + QStringLiteral(" - ") + descricao +
                      QStringLiteral(" não pode ser inferior a  ") + br.toString(devolvida, 'f', 2));
        // The field is set to the returned quantity, the lowest that can be accepted.
        Quantidade->setText(br.toString(devolvida, 'f', 2));
        Quantidade->setFocus();
        return true;
    }
    return false;
}
