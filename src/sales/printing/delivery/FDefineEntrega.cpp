/*
 * Builds the "Define Entregas" window from declaration tables (header fields, legend, editable
 * item grid, buttons) and drives it. Each show rebuilds the grid from Entrega.Itens. Each plan
 * action reads the grid back as TLinhasDefineEntrega values through Linhas(), changes that copy
 * with a free function and writes it back with MostraLinhas, which repaints every row. Confirming
 * validates dates, builds events 5 and 7, asks for a password when any event text is set and
 * checks the rows; only then does it fill Entrega.Itens and Entrega.Log and accept.
 * m_somenteLeitura, set by PAjustaModo from Entrega.Operacao, gates editing in painting, key
 * handling and mouse handling.
 */
#include "sales/printing/delivery/FDefineEntrega.h"

#include "sales/printing/delivery/ConsultasEntrega.h"
#include "core/FormataMascara.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/DialogosEntrega.h"
#include "sales/printing/delivery/GradeEdicao.h"
#include "sales/printing/delivery/LinhasDefineEntrega.h"
#include "sales/printing/delivery/SenhaGerais.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Title shared by the warnings and the refused-row error of this window.
const QString kAtencaoPonto = QStringLiteral("Atenção.!");

// A null connection falls back to the one FLocalizaConexao finds under this name. Only Entrega
// receives the result; FProdutoCaminhao and PEndereco always look up the named connection
// themselves, whatever conexao was given.
QObject* ConexaoOuPrincipal(QObject* c) { return c ? c : FLocalizaConexao(QStringLiteral("ZeZidivud")); }

// The document, its customer and route, shown only.
TDefCampo MostradoDefineEntrega(const char* rotulo, const char* nome)
{
    // Every header field is read-only, since the document, customer and route come from Entrega,
    // not from typing. The entries with an empty label hold the name shown beside a code.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).SoLeitura();
}
const TItemPagina kCabecalhoDefineEntrega[] = {
    {MostradoDefineEntrega("Documento", "EdDocumento"), {0, 0}},
    {MostradoDefineEntrega("Cliente", "EdCodCliente"), {1, 0}},
    {MostradoDefineEntrega("", "EdNomeCliente"), {1, 2}},
    {MostradoDefineEntrega("Rota", "EdCodRota"), {2, 0}},
    {MostradoDefineEntrega("", "EdNomeRota"), {2, 2}},
};
// The four letters listed here are the only ones the type column accepts, both in the key filter
// and in PAtualizaTipoEntrega.
const TItemPagina kLegendaDefineEntrega[] = {
    {TDefRotulo(QString(), QStringLiteral("R = Retirada")), {0, 0}},
    {TDefRotulo(QString(), QStringLiteral("E = Entrega")), {1, 0}},
    {TDefRotulo(QString(), QStringLiteral("L = Loja")), {2, 0}},
    {TDefRotulo(QString(), QStringLiteral("C = Compra")), {3, 0}},
};
// The rows, the origin type and the status code hidden.
const TDefGrade kGradeDefineEntrega =
    TDefGrade(QStringLiteral("StringGridItens"),
              {QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Qtde"), QStringLiteral("Tipo"),
               QStringLiteral("Dt.Prevista"), QStringLiteral("Observação"), QStringLiteral("Filial"), QStringLiteral("Status"),
               QStringLiteral("TipoOrigem"), QString()})
        .Larguras({58, 210, 46, 44, 72, 115, 35, 165})
        .Editavel();
// Under the grid: the plan's buttons at the left, the answer at the right.
const TItemPagina kBotoesDefineEntrega[] = {
    {TDefBotao(QStringLiteral("&Reagrupar Entrega"), QStringLiteral("BtReagrupar")), {0, 0}},
    {TDefBotao(QStringLiteral("Redistribui &Entrega"), QStringLiteral("BtRedistribui")), {0, 1}},
    {TDefBotao(QStringLiteral("En&dereço Entrega"), QStringLiteral("BtEndereco")), {0, 2}},
    {TDefBotao(QStringLiteral("&Confirma"), QStringLiteral("BtConfirma")), {0, 4}},
    {TDefBotao(QStringLiteral("Ca&ncela"), QStringLiteral("BtCancela")), {0, 5}},
};
} // namespace

// A null item is ignored, so callers may pass whatever QTableWidget::item returns for an unfilled
// cell.
void PAlinhaDireitaCelula(QTableWidgetItem* item)
{
    if (item)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Pairs each button member with its handler. FLigaCliques reads the members when it connects them,
// so it must run only after ATRIBUI_DECLARADOS has filled the buttons.
const TCliqueMembro<TFDefineEntrega> TFDefineEntrega::kCliques[] = {
    {&TFDefineEntrega::BtReagrupar, &TFDefineEntrega::PReagrupa},
    {&TFDefineEntrega::BtRedistribui, &TFDefineEntrega::PRedistribui},
    {&TFDefineEntrega::BtEndereco, &TFDefineEntrega::PEndereco},
    {&TFDefineEntrega::BtConfirma, &TFDefineEntrega::PConfirma},
    {&TFDefineEntrega::BtCancela, &TFDefineEntrega::PCancela},
};

TFDefineEntrega::TFDefineEntrega(QWidget* pai, QObject* conexao) : TFrmBasico(pai), Entrega(ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FDefineEntrega"));
    setWindowTitle(QStringLiteral("Define Entregas"));
    // The window is not destroyed on close, so the same instance can be shown again for the sale.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Eventos gets 25 empty slots up front so PConfirma can assign slots 4 and 6 by index and scan
    // all of them.
    for (int i = 0; i < 25; ++i)
        Eventos << QString();
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* cab = new QGridLayout;
    topo->addLayout(cab, 1);
    ATRIBUI_DECLARADOS(TDeclaraPagina(cab).Declara(kCabecalhoDefineEntrega), EdDocumento, EdCodCliente, EdNomeCliente,
                      EdCodRota, EdNomeRota);
    auto* legenda = new QGroupBox(QStringLiteral("Legenda"), this);
    legenda->setObjectName(QStringLiteral("GbLegenda"));
    TDeclaraPagina(legenda).Declara(kLegendaDefineEntrega);
    topo->addWidget(legenda);
    v->addLayout(topo);

    StringGridItens = TDeclaraPagina::CriaGrade(kGradeDefineEntrega, this);
    QFont titulo = StringGridItens->horizontalHeader()->font();
    titulo.setBold(true);
    StringGridItens->horizontalHeader()->setFont(titulo);
    StringGridItens->verticalHeader()->hide();
    // The hidden columns carry per-row data: the origin type restores the type when a C or L
    // dialog is cancelled, and the status code picks the row colour in PPintaLinha.
    StringGridItens->setColumnHidden(CTipoOrigem, true);
    StringGridItens->setColumnHidden(CStatusCodigo, true);
    StringGridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    m_delegate = new TDelegateEdicao(StringGridItens);
    // The date column is edited through a Qt input mask with underscore placeholders.
    m_delegate->Mascaras.insert(CData, QStringLiteral("99/99/9999;_"));
    // When an editor closes on Enter or Tab, the delegate reports the key here, so editing and
    // non-editing navigation share PEnterGrade.
    m_delegate->AoSairComTecla = [this](int tecla) { PEnterGrade(tecla); };
    StringGridItens->setItemDelegate(m_delegate);
    // Key presses are filtered on the grid itself, and mouse presses on its viewport, where Qt
    // delivers them.
    StringGridItens->installEventFilter(this);
    StringGridItens->viewport()->installEventFilter(this);
    v->addWidget(StringGridItens, 1);

    auto* b = new QGridLayout;
    v->addLayout(b);
    ATRIBUI_DECLARADOS(TDeclaraPagina(b).Declara(kBotoesDefineEntrega), BtReagrupar, BtRedistribui, BtEndereco, BtConfirma,
                      BtCancela);
    // The empty column 3 takes all spare width, which pushes Confirma and Cancela to the right.
    b->setColumnStretch(3, 1);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);
    v->addWidget(StatusBar);

    FLigaCliques(this, kCliques);
    resize(820, 420);
}

QString TFDefineEntrega::Celula(int linha, int coluna) const { return FTextoCelula(StringGridItens, linha, coluna); }

void TFDefineEntrega::DefineCelula(int linha, int coluna, const QString& texto)
{
    PDefineCelula(StringGridItens, linha, coluna, texto);
}

// Copies every cell, NumColunas per row, into values. Plan functions change this copy, never the
// widgets.
TLinhasDefineEntrega TFDefineEntrega::Linhas() const
{
    TLinhasDefineEntrega linhas(StringGridItens->rowCount());
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < TLinhaDefineEntrega::NumColunas; ++c)
            linhas[l][c] = Celula(l, c);
    return linhas;
}

void TFDefineEntrega::MostraLinhas(const TLinhasDefineEntrega& linhas)
{
    // Sizing first gives DefineCelula the rows to write into and drops any surplus rows from an
    // earlier, longer display.
    StringGridItens->setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l) {
        for (int c = 0; c < TLinhaDefineEntrega::NumColunas; ++c)
            DefineCelula(l, c, linhas[l][c]);
        // Each row is repainted because a plan function may have changed its hidden status code.
        PPintaLinha(l);
    }
}

// The background comes from the hidden status code through CorStatusCE; an empty code keeps the
// default brushes. Flags are rebuilt on every paint, so only the date and remark cells become
// editable, and only outside read-only mode.
void TFDefineEntrega::PPintaLinha(int linha)
{
    const QString status = Celula(linha, CStatusCodigo);
    const QColor cor = status.isEmpty() ? QColor() : FCorDeTexto(CorStatusCE(status));
    for (int c = 0; c < 10; ++c) {
        QTableWidgetItem* i = StringGridItens->item(linha, c);
        // Cells that have no item are left untouched.
        if (!i)
            continue;
        i->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
        // Black text keeps the row readable on the status colour.
        if (cor.isValid())
            i->setForeground(Qt::black);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!m_somenteLeitura && (c == CData || c == CObs))
            f |= Qt::ItemIsEditable;
        i->setFlags(f);
        if (c == CTipo) {
            QFont fonte = StringGridItens->font();
            fonte.setBold(true);
            i->setFont(fonte);
        }
        if (c == CQtde)
            PAlinhaDireitaCelula(i);
    }
}

void TFDefineEntrega::PAjustaModo()
{
    // Consulta and Pesquisa both open the window read-only. This disables every button except
    // Cancela and stops in-place editing.
    m_somenteLeitura = Entrega.Operacao == TOpcao::Consulta || Entrega.Operacao == TOpcao::Pesquisa;
    for (QPushButton* b : {BtReagrupar, BtEndereco, BtRedistribui, BtConfirma})
        b->setEnabled(!m_somenteLeitura);
    StringGridItens->setEditTriggers(m_somenteLeitura ? QAbstractItemView::NoEditTriggers
                                                      : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                                            QAbstractItemView::EditKeyPressed);
}

void TFDefineEntrega::PMostraItens()
{
    // The mode is set before the rows are shown so that PPintaLinha sees the right
    // m_somenteLeitura. The truck unit is loaded before any FProdutoCaminhao check.
    PAjustaModo();
    PBuscaUnidadeCaminhao(m_unidadeCaminhao);
    EdDocumento->setText(Entrega.Documento);
    EdCodCliente->setText(Entrega.CodCliente);
    EdNomeCliente->setText(Entrega.NomeCliente);
    EdCodRota->setText(Entrega.CodRota);
    EdNomeRota->setText(Entrega.NomeRota);
    // Clearing first keeps no row from the previous display.
    StringGridItens->setRowCount(0);
    MostraLinhas(FLinhasDosItensEntrega(Entrega.Itens));
    if (StringGridItens->rowCount() > 0)
        StringGridItens->setCurrentCell(0, CTipo);
    StringGridItens->setFocus();
}

// Every show rebuilds header and grid from Entrega, so a reopened window reflects Entrega as it is
// at that moment.
void TFDefineEntrega::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    PMostraItens();
}

int TFDefineEntrega::Mostra() { return ExecutaModal(); }

// A row counts as a truck product only when a truck unit was found and equals the product's exit
// unit. With an empty truck unit no row is blocked from changing type, regrouping or
// redistribution.
bool TFDefineEntrega::FProdutoCaminhao(int linha) const
{
    if (m_unidadeCaminhao.isEmpty())
        return false;
    const QString unidade = TConsultasEntrega(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FUnidadeSaida(Celula(linha, CProduto));
    return unidade == m_unidadeCaminhao;
}

void TFDefineEntrega::PDefineTipo(int linha, const QString& tipo)
{
    DefineCelula(linha, CTipo, tipo);
    PAtualizaTipoEntrega(linha);
}

// Letters C and L open a dialog. If the user cancels it, the cell's type reverts to the hidden
// origin type. E and R only clear the branch. The status is then derived from whatever type ended
// in the cell. Example: typing L on a row whose origin is E, then cancelling the branch dialog,
// leaves E with an empty branch and the status for E.
void TFDefineEntrega::PAtualizaTipoEntrega(int linha)
{
    const QString tipo = Celula(linha, CTipo);
    if (tipo == QLatin1String("C")) {
        TFObservacaoCompra d(this);
        d.MemObs->setPlainText(Entrega.ObsCompra.join(QLatin1Char('\n')));
        if (d.FEdita()) {
            // The purchase note is one value for the whole delivery, so any C row overwrites the
            // note shared by all rows.
            Entrega.ObsCompra = d.MemObs->toPlainText().split(QLatin1Char('\n'));
            DefineCelula(linha, CFilial, QString());
        } else {
            DefineCelula(linha, CTipo, Celula(linha, CTipoOrigem));
            StringGridItens->setFocus();
        }
    } else if (tipo == QLatin1String("E") || tipo == QLatin1String("R")) {
        DefineCelula(linha, CFilial, QString());
    } else if (tipo == QLatin1String("L")) {
        TFSelecionaFilial d(this);
        QString filial;
        d.PSeleciona(filial);
        if (!filial.isEmpty()) {
            DefineCelula(linha, CFilial, filial);
        } else {
            DefineCelula(linha, CTipo, Celula(linha, CTipoOrigem));
            DefineCelula(linha, CFilial, QString());
            StringGridItens->setFocus();
        }
    }
    const QString status = FStatusDoTipoEntrega(Celula(linha, CTipo));
    if (!status.isEmpty())
        DefineCelula(linha, CStatus, DescricaoStatusCE(status));
    StringGridItens->viewport()->update();
}

// Double-clicking cycles the type through PAlternaTipoEntrega on a copy, dated by the movement
// date. This path goes through neither PAtualizaTipoEntrega nor its dialogs.
void TFDefineEntrega::PDuploCliqueTipo(int linha)
{
    if (m_somenteLeitura || linha < 0)
        return;
    if (FProdutoCaminhao(linha)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Troca de Tipo de Entrega.!"));
        return;
    }
    TLinhasDefineEntrega linhas = Linhas();
    PAlternaTipoEntrega(linhas[linha], LoginContext().DataMovimentoData());
    MostraLinhas(linhas);
}

// The normalised date text is written back even when refused, and the warning uses the checker's
// own title and message.
bool TFDefineEntrega::FValidaDataPrevista(int linha)
{
    const TDataPrevistaEntrega d = FChecaDataPrevistaEntrega(Celula(linha, CData), LoginContext().DataMovimentoData());
    if (!d.Aceita())
        MsgAviso(d.Mensagem, d.Titulo);
    DefineCelula(linha, CData, d.Texto);
    return d.Aceita();
}

// Tab on a date column with an empty date warns and puts today's date there instead of leaving.
// Otherwise Tab jumps to Confirma. Enter validates a date cell, then moves right up to Status,
// then to the next row's type. Example: on row 0 of 3 at Status (7), Enter lands on row 1, column
// Tipo (3).
void TFDefineEntrega::PEnterGrade(int tecla)
{
    const int linha = StringGridItens->currentRow(), coluna = StringGridItens->currentColumn();
    if (linha < 0)
        return;
    if (tecla == Qt::Key_Tab) {
        if (coluna == CData && FDataEntregaVazia(Celula(linha, CData))) {
            MsgAviso(QStringLiteral("Data inválida."));
            DefineCelula(linha, CData, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        BtConfirma->setFocus();
        return;
    }
    if (coluna == CData && !FValidaDataPrevista(linha))
        return;
    if (coluna < CStatus) {
        StringGridItens->setCurrentCell(linha, coluna + 1);
    } else if (linha + 1 < StringGridItens->rowCount()) {
        StringGridItens->setCurrentCell(linha + 1, CTipo);
    } else {
        BtConfirma->setFocus();
    }
}

bool TFDefineEntrega::eventFilter(QObject* objeto, QEvent* evento)
{
    // Until the grid exists, every event goes straight to the base class.
    if (!StringGridItens)
        return TFrmBasico::eventFilter(objeto, evento);
    if (objeto == StringGridItens && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int linha = StringGridItens->currentRow(), coluna = StringGridItens->currentColumn();
        // Enter, Return and Tab are consumed here, so the grid's own navigation never runs for
        // them.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
            PEnterGrade(k->key());
            return true;
        }
        // On the type column every printable key and Backspace is consumed. Only C, E, L and R
        // (lower case folded by toUpper) change the cell, and neither read-only mode nor a truck
        // product allows a change.
        if (coluna == CTipo && linha >= 0) {
            if (k->key() == Qt::Key_Backspace) {
                if (!m_somenteLeitura && !FProdutoCaminhao(linha))
                    DefineCelula(linha, CTipo, QString());
                return true;
            }
            const QString t = k->text().toUpper();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                if (!m_somenteLeitura && (t == QLatin1String("C") || t == QLatin1String("E") || t == QLatin1String("L") ||
                                          t == QLatin1String("R")) &&
                    !FProdutoCaminhao(linha))
                    PDefineTipo(linha, t);
                return true;
            }
        }
    }
    if (objeto == StringGridItens->viewport() &&
        (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(evento);
        // Every row must keep a type and a date.
        for (int l = 0; l < StringGridItens->rowCount(); ++l) {
            if (Celula(l, CTipo).trimmed().isEmpty()) {
                StringGridItens->setCurrentCell(l, CTipo);
                return true;
            }
            if (Celula(l, CData) == FSemDataEntrega()) {
                StringGridItens->setCurrentCell(l, CData);
                return true;
            }
        }
        const QModelIndex i = StringGridItens->indexAt(m->position().toPoint());
        // Clicks below the last row or outside any cell are swallowed.
        if (!i.isValid())
            return true;
        if (evento->type() == QEvent::MouseButtonDblClick && i.column() == CTipo) {
            StringGridItens->setCurrentCell(i.row(), CTipo);
            PDuploCliqueTipo(i.row());
            return true;
        }
        // Clicks on non-editable columns select the row but move the cursor to its type cell.
        if (i.column() != CData && i.column() != CObs && i.column() != CTipo) {
            StringGridItens->setCurrentCell(i.row(), CTipo);
            StringGridItens->setFocus();
            return true;
        }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFDefineEntrega::TrataTecla(QKeyEvent* evento)
{
    // With no regroup or redistribution recorded, Escape closes at once. Otherwise the user must
    // confirm losing the changes. Type, date and remark edits do not set MarcaAlteracao.
    if (evento->key() == Qt::Key_Escape) {
        if (MarcaAlteracao.isEmpty()) {
            reject();
        } else if (MsgPergunta(QStringLiteral("Deseja Cancelar as Alterações?"))) {
            MarcaAlteracao.clear();
            reject();
        }
        return true;
    }
    // While the grid has focus, keys are left to the grid and its filter, not the form's default
    // handling.
    if (ControleDaTecla() == StringGridItens)
        return false;
    return TFrmBasico::TrataTecla(evento);
}

void TFDefineEntrega::PConfirma()
{
    // Confirmation stops at the first row whose planned date is refused and puts the cursor on it.
    for (int l = 0; l < StringGridItens->rowCount(); ++l)
        if (!FValidaDataPrevista(l)) {
            StringGridItens->setCurrentCell(l, CData);
            return;
        }
    TLinhasDefineEntrega linhas = Linhas();
    // Slots 6 and 4 hold events 07 and 05, built from the L and C rows. Any non-empty slot among
    // the 25 requires the event password, and a refused password aborts without changes.
    Eventos[6] = FEventoTipoEntrega(linhas, QStringLiteral("07"), QStringLiteral("L"),
                                    QStringLiteral("Libera Item(s) para retirada em outra filial "));
    Eventos[4] = FEventoTipoEntrega(linhas, QStringLiteral("05"), QStringLiteral("C"), QStringLiteral("Libera Item(s) tipo compra "));
    bool pede = false;
    for (const QString& e : Eventos)
        pede = pede || !e.isEmpty();
    if (pede && !PedeSenhaEventoCE(Eventos))
        return;
    // The releases are logged only once the rows are accepted, so that a
    // refused confirmation never logs them twice.
    const TRecusaLinhaEntrega recusa = FChecaLinhasEntrega(linhas, LoginContext().DataMovimentoData());
    // The rows are shown again because the check may rewrite them, whether it accepts or refuses.
    MostraLinhas(linhas);
    // A refusal names the offending cell, which gets the cursor and focus.
    if (recusa) {
        MsgErro(recusa.Mensagem, kAtencaoPonto);
        StringGridItens->setCurrentCell(recusa.Linha, recusa.Coluna);
        StringGridItens->setFocus();
        return;
    }
    // Release logs are appended to whatever Entrega.Log already holds.
    Entrega.Log << FLogsLiberacaoEntrega(linhas, Eventos, EdDocumento->text());
    Entrega.Itens = FItensDasLinhasEntrega(linhas);
    accept();
}

void TFDefineEntrega::PCancela()
{
    // Items and log are emptied so the caller sees nothing to save after a cancel.
    Entrega.Itens.clear();
    Entrega.Log.clear();
    reject();
}

// Only the current row's product is regrouped. The function returns the row to select, or a
// negative value to leave the cursor where it is.
void TFDefineEntrega::PReagrupa()
{
    const int atual = StringGridItens->currentRow();
    if (atual < 0)
        return;
    if (FProdutoCaminhao(atual)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Reagrupar.!"));
        return;
    }
    MarcaAlteracao = QStringLiteral("I");
    TLinhasDefineEntrega linhas = Linhas();
    const int novo = FReagrupaLinhasEntrega(linhas, atual, Entrega.FormatoQuantidade);
    MostraLinhas(linhas);
    if (novo >= 0)
        StringGridItens->setCurrentCell(novo, CTipo);
}

// Redistribution needs a selected product and a document, and is refused for truck products and
// for L and C types.
void TFDefineEntrega::PRedistribui()
{
    const int atual = StringGridItens->currentRow();
    if (atual < 0 || Celula(atual, CProduto).isEmpty() || EdDocumento->text().isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum produto selecionado.!"), kAtencaoPonto);
        return;
    }
    if (FProdutoCaminhao(atual)) {
        MsgAviso(QStringLiteral("Unidade de Saida do produto não permite Redistribuição.!"), kAtencaoPonto);
        return;
    }
    const QString tipo = Celula(atual, CTipo);
    if (tipo == QLatin1String("L") || tipo == QLatin1String("C")) {
        MsgAviso(QStringLiteral("Tipo de entrega ") + tipo + QStringLiteral(" não permite Redistribuição.!"), kAtencaoPonto);
        return;
    }
    TFConfDataEntrega d(this);
    const auto linhas = d.FRedistribui(EdDocumento->text(), EdNomeCliente->text(), Celula(atual, CProduto),
                                       Celula(atual, CDescricao), Celula(atual, CQtde), Celula(atual, CData), tipo,
                                       Celula(atual, CFilial), Celula(atual, CStatus));
    // A cancelled dialog or an empty list leaves the grid and MarcaAlteracao untouched.
    if (!linhas || linhas->isEmpty())
        return;
    MarcaAlteracao = QStringLiteral("I");
    TLinhasDefineEntrega novas = Linhas();
    PRedistribuiLinhaEntrega(novas, atual, *linhas);
    MostraLinhas(novas);
}

void TFDefineEntrega::PEndereco()
{
    TFConfEntregaRota d(this);
    // The order must match FEditaEndereco: street, neighbourhood, state, postal code, route code,
    // city code. The six assignments below read the list back by the same indexes.
    QStringList dados{Entrega.Endereco, Entrega.Bairro, Entrega.Estado, Entrega.Cep, Entrega.CodRota, Entrega.CodCidade};
    if (!d.FEditaEndereco(dados))
        return;
    Entrega.Endereco = dados[0];
    Entrega.Bairro = dados[1];
    Entrega.Estado = dados[2];
    Entrega.Cep = dados[3];
    Entrega.CodRota = dados[4];
    Entrega.CodCidade = dados[5];
    // Only the route code comes back from the dialog, so its name is looked up again for the
    // header.
    Entrega.NomeRota = TConsultasEntrega(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FNomeRota(Entrega.CodRota);
    EdCodRota->setText(Entrega.CodRota);
    EdNomeRota->setText(Entrega.NomeRota);
}
