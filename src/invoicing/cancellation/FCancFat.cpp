/*
 * Drives a dialog that undoes an invoicing, found either by an order (type 51 or 55 plus its code)
 * or by an invoice number and series. Enter on each field runs its check: TipoPedidoExit2, then
 * CodPedidoExit2 or FValidaNotaFiscal. Each of these builds a fresh TCancelaFatur in m_cancela,
 * prepares it, shows the customer and the generated movements in the grids, and enables the
 * buttons. BtOkClick repeats those checks, applies the NF-e rules, runs the undo with a progress
 * callback and resets the screen. m_preenchendo marks field changes made by code, so the change
 * handlers skip them.
 */
#include "invoicing/cancellation/FCancFat.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/Catalogo.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "einvoice/services/NFeRotinas.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/ConsultasCancFat.h"
#include "invoicing/cancellation/RegistroServicosNFe.h"
#include "invoicing/cancellation/TextosCancFat.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {


// Entries in columns 1 and 2, row by row; at most `limite`.
void Preenche(QTableWidget* g, const QStringList& textos, int limite)
{
    // Clearing keeps the row count, and rows only ever grow here, so a grid keeps the height of
    // its largest earlier fill.
    g->clearContents();
    // A negative limit would give a negative n, so the loop would not run; the callers pass 4 or
    // 6.
    const int n = std::min<int>(int(textos.size()), limite);
    // Two entries per row, rounded up: for 5 texts with a limit of 6, n is 5 and 3 rows are
    // needed.
    g->setRowCount(std::max(g->rowCount(), (n + 1) / 2));
    // Entry i goes to row i/2, column 1 or 2, which leaves column 0 as the margin. For example,
    // the fifth text (i = 4) lands in row 2, column 1.
    for (int i = 0; i < n; ++i)
        g->setItem(i / 2, 1 + i % 2, new QTableWidgetItem(textos[i]));
}

// The label is decoded as UTF-8 so that accented labels such as "Série" keep their letters; the
// field name is plain ASCII.
TDefCampo CampoCancFat(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}

// The order and the invoice, the customer shown, the reason and the notices.
const TItemPagina kTopoCancFat[] = {
    {CampoCancFat("Tipo Pedido", "TipoPedido", 2), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraTipoPedido"),
               {QStringLiteral("51 - Digitação/Emissão Notas"), QStringLiteral("55 - PDV")}, {}),
     {0, 2}},
    {CampoCancFat("Cod. Pedido", "CodPedido", 8), {0, 3}},
    {CampoCancFat("Nota Fiscal", "NumNf", 8), {1, 0}},
    {CampoCancFat("Série", "Serie", 1), {1, 3}},
    {CampoCancFat("Cliente", "CodCliente", 8).SoLeitura(), {2, 0}},
    {CampoCancFat("", "NomeCliente", 60).SoLeitura(), {2, 2}},
    {CampoCancFat("Data", "Data", 10).SoLeitura(), {2, 3}},
    {TDefRotulo(QStringLiteral("lblMotivo"), QStringLiteral("Motivo")), {3, 0}},
    {CampoCancFat("", "Motivo", 100), {3, 1, 1, 4}},
    {TDefRotulo(QStringLiteral("lbFinanciamento"), QStringLiteral("Pedido com Financiamento")).Oculto(), {4, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbEstoque"), QStringLiteral("Gerou Estoque")).Oculto(), {4, 2}},
    {TDefRotulo(QStringLiteral("Memo1"),
                QStringLiteral("Se os pedidos \ngeraram mais\nde uma NF,você\ndeverá cancelar \ntodas."))
         .Oculto(),
     {0, 5, 3, 1}},
};

// What the invoicing generated, each list in its box: the name, the title,
// the columns (the first a narrow margin), the rows and the place.
struct TGradeCancFat {
    // The widget name; the group box around the grid takes the same name prefixed with "Gb".
    const char* nome;
    const char* titulo;
    // The credit grids have one column and one row, so PMostraGerados writes their single text
    // into cell (0,0). GridPedidos has 200 rows, which caps the orders it can list.
    int colunas, linhas;
    TLugar lugar;
};
// The order here must match the member list of the second ATRIBUI_DECLARADOS in the constructor,
// which assigns the built grids by position.
const TGradeCancFat kGradesCancFat[] = {
    {"GridNotas", "Notas Fiscais Geradas", 3, 3, {0, 0}},
    {"GridReceber", "Contas a Receber Gerado", 3, 3, {0, 1}},
    {"GridCaixa", "Movimento de Caixa Gerado", 3, 3, {1, 0}},
    {"GridCheques", "Cheques Recebidos", 3, 3, {1, 1}},
    {"GridCredito", "Crédito Gerado", 1, 1, {2, 0}},
    {"GridCreditoA", "Crédito Aproveitado", 1, 1, {2, 1}},
    {"GridPedidos", "Pedidos", 3, 200, {0, 2, 3, 1}},
};

// The buttons (Enter on one presses it, as in any dialog) and the status line.
const TItemPagina kBotoesCancFat[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk"))
         .ClicaComEnter()
         .Dica(QStringLiteral("Cancela os movimentos gerados"))
         .Desabilitado(),
     {0, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtDesistir"))
         .ClicaComEnter()
         .Dica(QStringLiteral("Desiste da operação, preservando os movimentos"))
         .Desabilitado(),
     {0, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter().Dica(QStringLiteral("Sai desta tela")), {0, 3}},
    {TDefRotulo(QStringLiteral("StatusBar1")), {1, 0, 1, 4}},
};

// Linked in, the screen's undo reaches the e-invoice services.
const bool g_servicosNFeCancFat = (RegistraServicosNFeCancelamento(), true);

} // namespace

// The dialog is stacked in three parts: the fields, the grids and the buttons.
TFCancFat::TFCancFat(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCancFat"));
    setWindowTitle(QStringLiteral("Cancela Faturamento"));
    auto* l = new QVBoxLayout(this);
    // Each call adds a fresh container below the previous one and returns a declarer that places
    // items in that container's grid.
    auto parte = [this, l] {
        auto* w = new QWidget(this);
        l->addWidget(w);
        return TDeclaraPagina(w);
    };
    // The label only needs to exist for the assignment, which expects one target per item of
    // kTopoCancFat; it is not kept as a member.
    QLabel* lblMotivo = nullptr;
    // The names must follow the item order of kTopoCancFat.
    ATRIBUI_DECLARADOS(parte().Declara(kTopoCancFat), TipoPedido, MostraTipoPedido, CodPedido, NumNf, Serie, CodCliente,
                      NomeCliente, Data, lblMotivo, Motivo, lbFinanciamento, LbEstoque, Memo1);
    // Motivo stays disabled until PVerificaOperacaoNota finds an NF-e for the document, or finds
    // that REDF is in use.
    Motivo->setEnabled(false);
    // Only ASCII letters, digits, spaces, commas, hyphens and periods can be typed into the
    // reason.
    Motivo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ,\\-.]*")), Motivo));
    TDeclaraPagina grades = parte();
    QList<QWidget*> feitas;
    for (const TGradeCancFat& g : kGradesCancFat) {
        QTableWidget* grade =
            grades.Grupo(QString::fromUtf8(g.titulo), QStringLiteral("Gb") + QString::fromLatin1(g.nome), g.lugar)
                .Grade(TDefGrade(QString::fromLatin1(g.nome), QStringList(g.colunas, QString())).Linhas(g.linhas), {0, 0});
        grade->horizontalHeader()->hide();
        grade->verticalHeader()->hide();
        // Column 0 is the narrow margin; Preenche and the order list write only to columns 1 and
        // 2.
        grade->setColumnWidth(0, 8);
        feitas << grade;
    }
    ATRIBUI_DECLARADOS(feitas, GridNotas, GridReceber, GridCaixa, GridCheques, GridCredito, GridCreditoA, GridPedidos);
    TDeclaraPagina botoes = parte();
    ATRIBUI_DECLARADOS(botoes.Declara(kBotoesCancFat), BtOk, BtDesistir, BtSair, StatusBar1);
    // The empty column 0 takes all spare width, which pushes the three buttons to the right.
    botoes.grade->setColumnStretch(0, 1);

    // textChanged also fires when code sets the text, which is why TipoPedidoChange and
    // NumNfChange check m_preenchendo.
    connect(TipoPedido, &QLineEdit::textChanged, this, [this] { TipoPedidoChange(); });
    // textEdited fires only on user typing, so the zero padding that CodPedidoExit2 writes does
    // not clear the loaded results.
    connect(CodPedido, &QLineEdit::textEdited, this, [this] { CodPedidoChange(); });
    connect(NumNf, &QLineEdit::textChanged, this, [this] { NumNfChange(); });
    // activated fires only when the user picks an entry, not when TipoPedidoChange sets the index.
    connect(MostraTipoPedido, qOverload<int>(&QComboBox::activated), this, [this](int i) { MostraTipoPedidoClick(i); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtDesistir, &QPushButton::clicked, this, [this] { BtDesistirClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);

    // These environment flags are read once here and cached for the dialog's whole life.
    m_usaNFe = FTipoAmbienteNFe(Conexao());
    m_usaNFSe = FTipoAmbienteNFSe(Conexao());
    m_redf = FUtilizaREDF(Conexao());
    Serie->setText(SerieInicial());
    // The title suffix is added only for a series that takes NF-e, and never under REDF.
    if (FNFeSeAplica(Serie->text()) && !m_redf) {
        QString sufixo;
        try {
            FDescricaoAmbienteNFe(Conexao(), LoginContext().CodEmpresa, sufixo);
        } catch (const Exception&) {
            sufixo.clear();
        }
        if (!sufixo.isEmpty())
            setWindowTitle(windowTitle() + sufixo);
    }
    TipoPedido->setFocus();
}

TFCancFat::~TFCancFat() = default;

// Every query and every cancellation object in this dialog uses this one connection.
TConexao* TFCancFat::Conexao() const { return ConexaoPrincipal(); }

// A new query helper is built on each call, bound to the logged-in company.
TConsultasCancFat TFCancFat::Consultas() const
{
    return TConsultasCancFat(Conexao(), LoginContext().CodEmpresa);
}

QString TFCancFat::SerieInicial()
{
    const QString s = Consultas().SerieFilial();
    // A branch with no series configured starts on series "U".
    return s.isEmpty() ? QStringLiteral("U") : s;
}

// With propria set, the cancellation is told to use its own connection; CodPedidoExit2 sets it
// only for type 51 orders.
bool TFCancFat::NovoCancelamento(bool propria)
{
    // Resetting first means that if construction throws, m_cancela is left null rather than
    // holding the previous document's state.
    m_cancela.reset();
    TOpcoesCriacaoCancelaFatur o;
    o.Conexao = Conexao();
    o.UsaConexaoPropria = propria;
    try {
        m_cancela = std::make_unique<TCancelaFatur>(o);
    } catch (const std::exception& e) {
        // The NF database of caminho.ini could not be opened.
        MsgAviso(QStringLiteral("Não foi possível abrir o banco de dados das notas fiscais (caminho.ini, seção "
                                "DATABASENF):\r") +
                 QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Returning true consumes the key; any key not handled here falls through to the base handling.
bool TFCancFat::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    QWidget* w = ControleDaTecla();
    // Enter moves the form along its path: type, then order code, or invoice number, then series.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (w == TipoPedido) {
            // Focus moves on only when the type is accepted; a rejected type is cleared and keeps
            // focus.
            if (TipoPedidoExit2())
                CodPedido->setFocus();
            return true;
        }
        if (w == CodPedido) {
            CodPedidoExit2();
            return true;
        }
        if (w == NumNf) {
            if (!NumNf->text().trimmed().isEmpty())
                NumNf->setText(NumNf->text().trimmed().rightJustified(8, QLatin1Char('0')));
            Serie->setFocus();
            return true;
        }
        if (w == Serie) {
            FValidaNotaFiscal();
            return true;
        }
    }
    // Escape with the type list open closes the list and also discards the typed type.
    if (k == Qt::Key_Escape && MostraTipoPedido->view()->isVisible()) {
        MostraTipoPedido->hidePopup();
        TipoPedido->clear();
        TipoPedido->setFocus();
        return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

void TFCancFat::TipoPedidoChange()
{
    // Skipped while code is filling or clearing fields, so that resets do not cascade.
    if (m_preenchendo)
        return;
    NumNf->setEnabled(true);
    Serie->setEnabled(true);
    const QString t = TipoPedido->text().trimmed();
    // A typed type selects the order path, so the invoice fields are emptied and locked. Any type
    // other than 51 or 55 leaves the list with no selection.
    if (!t.isEmpty()) {
        MostraTipoPedido->setCurrentIndex(t == QLatin1String("51") ? 0 : t == QLatin1String("55") ? 1 : -1);
        NumNf->clear();
        Serie->clear();
        NumNf->setEnabled(false);
        Serie->setEnabled(false);
    } else {
        MostraTipoPedido->setCurrentIndex(-1);
    }
    // While the user is typing a number, NumNf keeps its text; otherwise the number and any loaded
    // results are dropped.
    if (!NumNf->hasFocus()) {
        NumNf->clear();
        PLimpaGerados();
    }
}

bool TFCancFat::TipoPedidoExit2()
{
    const QString t = TipoPedido->text().trimmed();
    // A disabled or empty type passes, so Enter and BtOkClick do not block the invoice-number
    // path.
    if (!TipoPedido->isEnabled() || t.isEmpty())
        return true;
    QString erro;
    // The type is checked first against the list "51/55", then against the types this user may
    // cancel.
    if (!FContemTexto(t, QStringLiteral("51/55")))
        erro = QStringLiteral("Tipo de pedido inválido!");
    else if (!FContemTexto(t, Consultas().TiposPedidoCancela(LoginContext().Usuario)))
        erro = QStringLiteral("Este usuário não pode cancelar este tipo de pedido!");
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    TipoPedido->clear();
    TipoPedido->setFocus();
    return false;
}

// Setting the text fires TipoPedidoChange, which sets the list index back to match.
void TFCancFat::MostraTipoPedidoClick(int indice)
{
    if (indice == 0 || indice == 1) {
        TipoPedido->setText(indice == 0 ? QStringLiteral("51") : QStringLiteral("55"));
        CodPedido->setFocus();
    }
}

// Any user edit of the code makes the loaded preparation stale, so the results, invoice fields and
// reason are reset and OK is disabled.
void TFCancFat::CodPedidoChange()
{
    PLimpaGerados();
    NumNf->clear();
    Serie->clear();
    NumNf->setEnabled(false);
    Serie->setEnabled(false);
    Motivo->setEnabled(false);
}

void TFCancFat::NumNfChange()
{
    if (m_preenchendo)
        return;
    const bool comNota = !NumNf->text().trimmed().isEmpty();
    // A typed number selects the invoice path and locks the order fields; clearing the number
    // unlocks them.
    TipoPedido->setEnabled(!comNota);
    MostraTipoPedido->setEnabled(!comNota);
    CodPedido->setEnabled(!comNota);
    Memo1->setVisible(comNota);
    if (NumNf->hasFocus()) {
        // The guard stops TipoPedidoChange from reacting to the clearing of the type.
        m_preenchendo = true;
        TipoPedido->clear();
        CodPedido->clear();
        m_preenchendo = false;
        PLimpaGerados();
        Motivo->setEnabled(false);
    }
}

bool TFCancFat::FFaturamentoOS()
{
    return Consultas().FaturamentoOS(TipoPedido->text().trimmed(), CodPedido->text().trimmed());
}

bool TFCancFat::CodPedidoExit2()
{
    // A disabled code means the invoice path is in use; this passes so that BtOkClick can go on to
    // FValidaNotaFiscal.
    if (!CodPedido->isEnabled())
        return true;
    if (CodPedido->text().trimmed().isEmpty() && NumNf->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do pedido não pode ficar em branco!"));
        return false;
    }
    if (!CodPedido->text().trimmed().isEmpty()) {
        m_preenchendo = true;
        // The code is padded or cut to eight characters: "123" becomes "00000123", and "123456789"
        // keeps only its last eight, "23456789".
        CodPedido->setText(CodPedido->text().trimmed().rightJustified(8, QLatin1Char('0')).right(8));
        m_preenchendo = false;
    }
    bool os = false;
    // A failed lookup counts as "not from the OS module", so the check does not block.
    try {
        os = FFaturamentoOS();
    } catch (const Exception&) {
        os = false;
    }
    if (os) {
        MsgAviso(QStringLiteral("Faturamento tem que ser cancelado pelo módulo OS."));
        return false;
    }
    if (!NovoCancelamento(TipoPedido->text().trimmed() == QLatin1String("51"))) {
        TipoPedido->clear();
        CodPedido->clear();
        TipoPedido->setFocus();
        return false;
    }
    // This must follow NovoCancelamento, because on the order path it calls m_cancela for the
    // series of the last NF.
    PVerificaOperacaoNota();
    // If the preparation fails, the order fields are reset so that the user starts over from the
    // type.
    if (!m_cancela->FPreparaCancelamento(LoginContext().CodEmpresa, TipoPedido->text().trimmed(),
                                         CodPedido->text().trimmed(), NumNf->text().trimmed(), Serie->text().trimmed())) {
        TipoPedido->clear();
        CodPedido->clear();
        TipoPedido->setFocus();
        return false;
    }
    PMostraCliente();
    PMostraGerados();
    // An order imported into the ECF, or one with a return order, is reported and fully reset
    // through BtDesistirClick.
    if (FPedidoImportadoECF() || FPedidoComDevolucao()) {
        BtDesistirClick();
        return false;
    }
    // Desistir is always enabled after a preparation; OK is enabled only for users who may cancel.
    BtOk->setEnabled(FPodeCancelar());
    BtDesistir->setEnabled(true);
    if (Motivo->isEnabled())
        Motivo->setFocus();
    else
        BtDesistir->setFocus();
    return true;
}

// This is the invoice-number path: a number and a series are both required, and the cancellation
// never gets its own connection.
bool TFCancFat::FValidaNotaFiscal()
{
    if (NumNf->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informe o número da Nota Fiscal!"));
        return false;
    }
    if (Serie->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("A série não pode ficar em branco!"));
        return false;
    }
    if (!NovoCancelamento(false))
        return false;
    // This runs before the padding below, which is harmless because the invoice lookup pads the
    // number itself.
    PVerificaOperacaoNota();
    m_preenchendo = true;
    // The number is padded under the guard, so NumNfChange does not relock or clear the fields.
    NumNf->setText(NumNf->text().trimmed().rightJustified(8, QLatin1Char('0')));
    m_preenchendo = false;
    if (!m_cancela->FPreparaCancelamento(LoginContext().CodEmpresa, TipoPedido->text().trimmed(),
                                         CodPedido->text().trimmed(), NumNf->text().trimmed(), Serie->text().trimmed())) {
        NumNf->clear();
        Serie->clear();
        NumNf->setFocus();
        return false;
    }
    PMostraCliente();
    PMostraGerados();
    BtOk->setEnabled(FPodeCancelar());
    BtDesistir->setEnabled(true);
    // Focus rests on Desistir unless the reason field is open, in which case the next line moves
    // focus there.
    BtDesistir->setFocus();
    if (Motivo->isEnabled())
        Motivo->setFocus();
    return true;
}

void TFCancFat::PVerificaOperacaoNota()
{
    const QString emp = LoginContext().CodEmpresa, tipo = TipoPedido->text().trimmed(), ped = CodPedido->text().trimmed();
    QString tp;
    QString serie = Serie->text().trimmed();
    // With both a type and a code, the order path is used: the operation type comes from the order
    // and the series from its last NF. Otherwise they come from the typed invoice and series.
    if (!ped.isEmpty() && !tipo.isEmpty()) {
        tp = Consultas().TipoOperacaoDoPedido(tipo, ped);
        serie = m_cancela->PSerieUltimaNF(emp, tipo, ped);
    } else {
        tp = Consultas().TipoOperacaoDaNota(NumNf->text().trimmed().rightJustified(8, QLatin1Char('0')), serie);
    }
    // This must be set before FNFeSeAplica runs below, because a service note under NFS-e does not
    // take NF-e.
    m_notaServico = tp == QLatin1String("1");
    Motivo->setEnabled(false);
    QString numNF, serieNF;
    PDadosNota(numNF, serieNF);
    // The reason is needed only when the document has an NF-e that applies to its series, or
    // whenever REDF is in use.
    if ((FNFeSeAplica(serie) && FExisteNFe(serieNF, numNF)) || m_redf)
        Motivo->setEnabled(true);
}

bool TFCancFat::FNFeSeAplica(const QString& serie) const
{
    // For example, with NF-e and NFS-e both enabled, a service note on series "A" returns false.
    // Series "d" or " D " never takes NF-e.
    return m_usaNFe && serie.trimmed().toUpper() != QLatin1String("D") && (!m_usaNFSe || !m_notaServico);
}

void TFCancFat::PDadosNota(QString& numNF, QString& serie)
{
    numNF = NumNf->text().trimmed();
    serie = Serie->text().trimmed();
    // A typed number with its series wins and only needs padding. Otherwise the order's NF is
    // looked up, and if none is found the typed values, possibly empty, are returned as they are.
    if (!numNF.isEmpty() && !serie.isEmpty()) {
        numNF = numNF.rightJustified(8, QLatin1Char('0'));
        return;
    }
    QString numero, serieNota;
    if (Consultas().NotaDoPedido(TipoPedido->text().trimmed(), CodPedido->text().trimmed(), numero, serieNota)) {
        numNF = numero;
        serie = serieNota;
    }
}

bool TFCancFat::FExisteNFe(const QString& serie, const QString& numNF)
{
    // An empty number answers false without a query.
    if (numNF.isEmpty())
        return false;
    return Consultas().ExisteNFe(serie, numNF);
}

bool TFCancFat::FNotaVariosPedidos()
{
    // Only a typed invoice can cover several orders; the order path always answers false.
    if (NumNf->text().trimmed().isEmpty())
        return false;
    return Consultas().NotaDeVariosPedidos(NumNf->text().trimmed(), Serie->text().trimmed());
}

bool TFCancFat::FPodeCancelar() const
{
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    // ADMIN and MESTRE are matched without regard to case; any other user needs permission level
    // "3" on this form.
    return usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE") ||
           NivelPermissaoForm(const_cast<TFCancFat*>(this)) == QLatin1String("3");
}

bool TFCancFat::FPedidoImportadoECF()
{
    // Only the order path is checked; when the order was imported, this reports it itself and
    // returns true so the caller can reset.
    if (TipoPedido->text().trimmed().isEmpty())
        return false;
    if (!Consultas().PedidoImportadoNoECF(TipoPedido->text().trimmed(), CodPedido->text().trimmed()))
        return false;
    MsgAviso(QStringLiteral("Não é permitido cancelar faturamento de pedido já importado no ECF."));
    return true;
}

bool TFCancFat::FPedidoComDevolucao()
{
    // Only type 51 orders are checked; the customer comes from the prepared cancellation, or is
    // empty when there is none.
    if (TipoPedido->text().trimmed() != QLatin1String("51"))
        return false;
    if (!Consultas().PedidoComDevolucao(TipoPedido->text().trimmed(), CodPedido->text().trimmed(),
                                       m_cancela ? m_cancela->CodCliente() : QString()))
        return false;
    MsgAviso(QStringLiteral("Não é permitido cancelamento de pedido com emissão de pedido de devolução para o "
                            "mesmo.Somente o pedido de devolução poderá ser cancelado."));
    return true;
}

bool TFCancFat::FVerificaNFe(const QString& serie, const QString& numNF)
{
    // Without an NF-e environment, there is nothing to block.
    if (!m_usaNFe)
        return true;
    // An empty reason means the NF-e's authorization allows cancelling; otherwise the reason is
    // shown and the undo stops.
    const QString motivo = TConsultasCancFat::FMotivoNFeNaoCancelavel(Consultas().AutorizacaoNFe(serie, numNF));
    if (motivo.isEmpty())
        return true;
    MsgAviso(motivo);
    return false;
}

bool TFCancFat::FConfirmaDevolucaoCompra()
{
    // Only when the lookup listed NFs: a purchase return whose entry invoice
    // had a discount outside the invoice may not get its payables back.
    if (!m_cancela || !m_cancela->NFGeradas() || m_cancela->NFGeradas()->isEmpty())
        return true;
    // An empty result means the order is not a return of a purchase.
    const QString entrada = Consultas().EntradaDevolvida(TipoPedido->text().trimmed(), CodPedido->text().trimmed());
    if (entrada.isEmpty())
        return true;
    if (!Consultas().EntradaComDescontoForaDaNota(entrada, m_cancela->CodCliente()))
        return true;
    // The user's answer becomes the result, and a "no" makes BtOkClick reset the screen.
    return MsgPergunta(QStringLiteral("O documento cujo faturamento será cancelado é uma devolução de compra da nota de "
                                      "entrada \"%1\" que possui desconto fora da nota. \rAo cancelar o faturamento da nota "
                                      "de saída o movimento de contas a pagar pertinente à nota de entrada \"%1\" poderá não "
                                      "ser restaurado, sendo necessário ajustá-lo manualmente. \rDeseja realmente cancelar o "
                                      "faturamento?")
                           .arg(entrada),
                       QStringLiteral("Confirmação"), false);
}

void TFCancFat::PMostraCliente()
{
    // The customer is read from the order when both order fields are filled, otherwise from the
    // invoice.
    const TConsultasCancFat::TClienteDocumento c =
        !TipoPedido->text().trimmed().isEmpty() && !CodPedido->text().trimmed().isEmpty()
            ? Consultas().ClienteDoPedido(TipoPedido->text().trimmed(), CodPedido->text().trimmed())
            : Consultas().ClienteDaNota(Serie->text().trimmed(), NumNf->text().trimmed());
    // When no customer is found, the fields are left untouched; the callers have usually cleared
    // them already through PLimpaGerados.
    if (!c.Existe)
        return;
    NomeCliente->setText(c.Nome);
    CodCliente->setText(c.CodCliente);
    Data->setText(c.Data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFCancFat::PMostraGerados()
{
    for (QTableWidget* g : {GridNotas, GridReceber, GridCaixa, GridCheques, GridCredito, GridCreditoA, GridPedidos})
        g->clearContents();
    if (!m_cancela)
        return;
    // The two notices show only what the prepared cancellation reports.
    lbFinanciamento->setVisible(m_cancela->TemFinanciamento());
    LbEstoque->setVisible(m_cancela->GerouEstoque());
    const TTextosGeradosCancFat t = FTextosGeradosCancFat(*m_cancela);
    // The limits fit each grid's three rows at two entries per row: 6 for notes, receivables and
    // cheques, and 4 for cash. An empty list leaves its grid blank.
    for (const auto& [grade, textos, limite] : {std::tuple{GridNotas, t.Notas, 6}, std::tuple{GridReceber, t.Receber, 6},
                                                std::tuple{GridCaixa, t.Caixa, 4}, std::tuple{GridCheques, t.Cheques, 6}})
        if (!textos.isEmpty())
            Preenche(grade, textos, limite);
    // The credit grids have a single column, so their text goes to column 0, not the margin
    // layout.
    for (const auto& [grade, texto] : {std::pair{GridCredito, t.CreditoGerado}, std::pair{GridCreditoA, t.CreditoUtilizado}})
        if (!texto.isEmpty())
            grade->setItem(0, 0, new QTableWidgetItem(texto));
    // Orders beyond the grid's 200 rows are not shown.
    for (int i = 0; i < t.Pedidos.size() && i < GridPedidos->rowCount(); ++i) {
        GridPedidos->setItem(i, 1, new QTableWidgetItem(t.Pedidos[i].first));
        GridPedidos->setItem(i, 2, new QTableWidgetItem(t.Pedidos[i].second));
    }
}

void TFCancFat::PLimpaGerados()
{
    // The grids keep their row counts, so a grid Preenche enlarged stays that size.
    for (QTableWidget* g : {GridNotas, GridReceber, GridCaixa, GridCheques, GridCredito, GridCreditoA, GridPedidos})
        g->clearContents();
    CodCliente->clear();
    NomeCliente->clear();
    Data->clear();
    // Both buttons stay off until the next successful preparation.
    BtOk->setEnabled(false);
    BtDesistir->setEnabled(false);
}

void TFCancFat::PCamposLimpa()
{
    // The fields are cleared under the guard, so the change handlers do not react to each clear.
    m_preenchendo = true;
    TipoPedido->clear();
    MostraTipoPedido->setCurrentIndex(-1);
    CodPedido->clear();
    NumNf->clear();
    Motivo->clear();
    m_preenchendo = false;
    PLimpaGerados();
    lbFinanciamento->hide();
    LbEstoque->hide();
    Memo1->hide();
    for (QWidget* w : {static_cast<QWidget*>(TipoPedido), static_cast<QWidget*>(MostraTipoPedido),
                       static_cast<QWidget*>(CodPedido), static_cast<QWidget*>(NumNf), static_cast<QWidget*>(Serie)})
        w->setEnabled(true);
    // The series is restored after the fields are re-enabled, ready for a new search.
    Serie->setText(SerieInicial());
    TipoPedido->setFocus();
}

void TFCancFat::BtDesistirClick()
{
    PCamposLimpa();
    BtDesistir->setEnabled(false);
}

void TFCancFat::BtOkClick()
{
    // The checks run again even if nothing changed, which rebuilds m_cancela from the current
    // fields; on the invoice path CodPedidoExit2 passes and FValidaNotaFiscal does the work.
    if (!TipoPedidoExit2() || !CodPedidoExit2())
        return;
    if (CodPedido->text().trimmed().isEmpty() && !FValidaNotaFiscal())
        return;
    if (!FConfirmaDevolucaoCompra()) {
        BtDesistirClick();
        return;
    }
    QString numNF, serie;
    PDadosNota(numNF, serie);
    // The NF-e is located by PDadosNota's number and series, which may come from the order when no
    // invoice was typed.
    const bool temNFe = FExisteNFe(serie, numNF);
    const bool digitouNota = !NumNf->text().trimmed().isEmpty() && !Serie->text().trimmed().isEmpty();
    // The NF-e rules apply when an NF-e exists and either REDF is in use, or NF-e applies to the
    // series and the document is a type 51 order or a typed invoice.
    if (temNFe && ((FNFeSeAplica(serie) && (TipoPedido->text().trimmed() == QLatin1String("51") || digitouNota)) || m_redf)) {
        if (!FVerificaNFe(serie, numNF))
            return;
        // The length is counted after trimming, so padding the reason with spaces does not reach
        // 15.
        if (Motivo->text().trimmed().size() < 15) {
            MsgAviso(QStringLiteral("O motivo de cancelamento deverá ter no mínimo 15 caracteres."));
            Motivo->setFocus();
            return;
        }
        if (!m_redf) {
            QString situacao;
            // The timestamp is sent as ddMMyyyyhhmmss. A non-empty situation reports a service
            // problem and stops the undo before anything runs.
            ConsultaStatusServicoNFe(Conexao(), QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")),
                                     LoginContext().CodEmpresa, situacao);
            if (!situacao.isEmpty()) {
                MsgInformacao(situacao);
                BtOk->setFocus();
                return;
            }
        }
    }
    // All three buttons are locked during the undo; only Sair is re-enabled after it.
    BtOk->setEnabled(false);
    BtDesistir->setEnabled(false);
    BtSair->setEnabled(false);
    StatusBar1->setText(QStringLiteral("Aguarde."));
    // The undo runs for seconds on a busy day: the wait cursor and the step
    // it is in, painted as it goes, so that the dialog does not look
    // frozen; both go before any message of the undo shows.
    bool ampulheta = false;
    // The flag makes sure the override cursor is restored exactly once for each time it was set.
    auto fimEspera = [&] {
        if (ampulheta)
            QApplication::restoreOverrideCursor();
        ampulheta = false;
    };
    // The callback captures locals by reference, so it must be cleared before this method returns
    // by any path.
    m_cancela->Progresso = [&](const QString& passo) {
        // An empty step means the undo is about to show something: the wait ends and the status
        // line clears.
        if (passo.isEmpty()) {
            fimEspera();
            StatusBar1->clear();
            return;
        }
        if (!ampulheta)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        ampulheta = true;
        StatusBar1->setText(passo);
        StatusBar1->repaint();
        // User input is excluded, so the repaint cannot let clicks reach the dialog mid-undo.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool feito = false;
    try {
        // The number and series passed are the typed fields, which are empty on the order path;
        // whether one invoice covers several orders travels with them.
        feito = m_cancela->FCancelaFaturamento(
            FOpcoesCancFat({LoginContext().CodEmpresa, TipoPedido->text().trimmed(), CodPedido->text().trimmed(),
                            NumNf->text().trimmed(), Serie->text().trimmed(), Motivo->text().trimmed()},
                           FNotaVariosPedidos()));
    } catch (...) {
        // On any exception the callback and cursor are undone and the exception is passed on,
        // leaving the screen unreset.
        m_cancela->Progresso = nullptr;
        fimEspera();
        throw;
    }
    // Progresso is cleared whether or not the undo succeeded.
    m_cancela->Progresso = nullptr;
    fimEspera();
    // The NF-e's own notice confirms its cancellation; any other is
    // confirmed here.
    QString textoNFe;
    // The NF-e notice is shown only when the undo succeeded and the document had an NF-e that
    // applies to its series.
    if (feito && FNFeSeAplica(serie) && temNFe) {
        PTextoCancelamentoNFe(Conexao(), LoginContext().CodEmpresa, numNF, serie, textoNFe);
        if (!textoNFe.isEmpty())
            MsgInformacao(textoNFe);
    }
    if (feito && textoNFe.isEmpty())
        MsgInformacao(FConfirmacaoCancFat(numNF, TipoPedido->text(), CodPedido->text()));
    StatusBar1->clear();
    BtSair->setEnabled(true);
    // With blind conferencing, a successful undo also writes the delivery log, inside a
    // transaction of its own.
    if (feito && Consultas().UsaConferenciaCega()) {
        try {
            // Confirma is reached only if the log write succeeds; a failure is reported and the
            // undo itself stands.
            TTransacao t(Conexao());
            PGravaLogEntrega();
            t.Confirma();
        } catch (const Exception& e) {
            MsgAviso(QStringLiteral("Ocorreu um erro durante a gravação do log:\r") + e.Message() +
                     QStringLiteral("\rA operação de gravação do log será cancelada."));
        }
        // A type 51 order imported from another order gets a notice about importing it again.
        if (TipoPedido->text().trimmed() == QLatin1String("51")) {
            const QString importado = Consultas().PedidoImportadoDo51(CodPedido->text().trimmed());
            if (!importado.isEmpty())
                MsgAviso(FAvisoReimportacaoCancFat(importado, CodPedido->text().trimmed()));
        }
    }
    // The screen resets even when the undo did not succeed.
    PCamposLimpa();
}

// BtOkClick calls this inside its transaction, so the write is confirmed only together with that
// transaction.
void TFCancFat::PGravaLogEntrega()
{
    // Written only after a cancellation that took place, for the order of
    // this branch and type.
    Consultas().GravaLogEntrega(TipoPedido->text().trimmed(), CodPedido->text().trimmed(), LoginContext().Usuario);
}
