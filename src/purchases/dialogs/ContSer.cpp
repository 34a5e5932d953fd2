/*
 * Runs the serial-number dialog for the item being entered, with one grid row per unit. The
 * constructor snapshots the item's serial buffer into m_copia and loads the rows from it. Key
 * handling and buttons then edit only the grid and the screen's quantity. Ok checks the typed
 * serials against the stock and their format, then rebuilds the shared buffer in m_estado from the
 * rows. Cancelar and Escape write the snapshot back. A serial counts as blocked when
 * TSeriesEntProd::FBloqueada says so for the snapshot; blocked rows are refused for editing,
 * deletion and clearing.
 */
#include "purchases/dialogs/ContSer.h"
#include "purchases/dialogs/ConsultasSeriesEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Serials are typed with digits, lower-case letters and Backspace only.
class TDelegadoSerie : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Wraps the base editor: when it is a QLineEdit, the validator rejects any text with
    // characters outside digits and lower-case letters. Deletions still pass because the remaining
    // text still matches.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-z]*")), e));
        return w;
    }
};

// Builds a read-only field whose object name is the given Latin-1 text, with an optional label.
TDefCampo LeituraContSer(const char* nome, const QString& rotulo = QString())
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).SoLeitura();
}

// The note and the product whose serials are typed, and the serials.
const TItemPagina kContSerProduto[] = {
    {LeituraContSer("CodFornec", QStringLiteral("Fornecedor")), {0, 0}},
    {LeituraContSer("NomeFornecedor"), {0, 2, 1, 3}},
    {LeituraContSer("NumeroNf", QStringLiteral("Nota Fiscal")), {1, 0}},
    {LeituraContSer("CodProd", QStringLiteral("Produto")), {2, 0}},
    {LeituraContSer("Descricao"), {2, 2, 1, 3}},
    {TDefRotulo(QStringLiteral("LbIncluiSeries"),
                QStringLiteral("Para incluir novos números de séries, pressione <Insert>.      A quantidade do "
                               "produto será aumentada  automaticamente."))
         .Quebra(),
     {3, 0, 1, 5}},
    {TDefRotulo(QStringLiteral("LbExcluiSeries"),
                QStringLiteral("Para excluir números de séries, pressione <Delete>.            A "
                               "quantidade do produto será diminuída automaticamente."))
         .Quebra(),
     {4, 0, 1, 5}},
    {TDefGrade(QStringLiteral("SgItens"), {QStringLiteral("Nº Série")}).Editavel().EsticaUltima(), {5, 0, 1, 5}},
};

const TItemPagina kContSerNumeracao[] = {
    {TDefCampo(QStringLiteral("Início"), QStringLiteral("EdtNumIni")).Tamanho(16)},
    {TDefCampo(QStringLiteral("Fim"), QStringLiteral("EdtNumFim")).Tamanho(16)},
    {TDefBotao(QStringLiteral("&Numerar"), QStringLiteral("BtNumSerie"))},
};

const TItemPagina kContSerBotoes[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk")).Dica(QStringLiteral("Confirma a inclusão de seríes.")),
     {7, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar"))
         .Dica(QStringLiteral("Limpa a tela de inclusão de seríes.")),
     {7, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtSair"))
         .Dica(QStringLiteral("Sai desta rotina e retorna ao menu.")),
     {7, 3}},
};

} // namespace

// A null connection falls back to the main connection, so every query below always has one.
TFContSer::TFContSer(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai)
    : TFrmBasico(pai), m_tela(tela), m_estado(estado), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // The dialog lives on the stack in FMostra, so it must not be deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FContSer"));
    setWindowTitle(QStringLiteral("Controle de Série (Entradas)"));
    resize(520, 520);
    // Only a positive configured length replaces the default of 20 held in m_tamanho.
    const int tamanho = TConsultasSeriesEntProd(m_conexao).TamanhoSerial();
    if (tamanho > 0)
        m_tamanho = tamanho;
    TDeclaraPagina p(this);
    QLabel *azul, *vermelho;
    // The declared widgets are assigned in the order of the name list, so LbIncluiSeries becomes
    // azul and LbExcluiSeries becomes vermelho.
    AtribuiDeclarados(p.Declara(kContSerProduto),
                      {"CodFornec", "NomeFornecedor", "NumeroNf", "CodProd", "Descricao", "LbIncluiSeries",
                       "LbExcluiSeries", "SgItens"},
                      CodFornec, NomeFornecedor, NumeroNf, CodProd, Descricao, azul, vermelho, SgItens);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Numeração Automática"), QString(), {6, 0, 1, 5}).Declara(kContSerNumeracao),
                      EdtNumIni, EdtNumFim, BtNumSerie);
    ATRIBUI_DECLARADOS(p.Declara(kContSerBotoes), BtOk, BtLimpar, BtSair);
    // Row 5 holds the grid, so the grid takes the dialog's extra height.
    p.grade->setRowStretch(5, 1);
    for (QLineEdit* e : {CodFornec, NomeFornecedor, NumeroNf, CodProd, Descricao})
        e->setEnabled(false);
    azul->setStyleSheet(QStringLiteral("color: blue"));
    vermelho->setStyleSheet(QStringLiteral("color: red"));
    SgItens->setItemDelegate(new TDelegadoSerie(SgItens));
    SgItens->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    connect(BtNumSerie, &QPushButton::clicked, this, [this] { BtNumSerieClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });
    // Automatic numbering is offered only while every row is empty; the reload and the numbering
    // loop block signals so this handler does not run for each row they write.
    connect(SgItens, &QTableWidget::itemChanged, this, [this] { PHabilitaNumeracao(!FExisteSerieDigitada()); });
    // The lambda only warns: a blocked row is already not editable, because FCarregaItens removed
    // its editable flag.
    connect(SgItens, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (FBloqueado(Serie(linha)))
            MsgInformacao(QStringLiteral("Este serial não pode ser alterado!"));
    });

    CodFornec->setText(m_tela.CodFornec());
    NomeFornecedor->setText(m_tela.NomeFornecedor());
    NumeroNf->setText(m_tela.NumeroNf());
    CodProd->setText(m_tela.CodProd());
    Descricao->setText(m_tela.MostraProduto());
    // The snapshot is taken before loading, so blocked serials and Cancelar both refer to the
    // buffer as it was when the dialog opened.
    m_copia = m_estado.kbmContSer;
    FCarregaItens();
    PHabilitaNumeracao(!FExisteSerieDigitada());
}

QString TFContSer::Serie(int linha) const
{
    // A row without an item reads as an empty serial.
    const QTableWidgetItem* i = SgItens->item(linha, 0);
    return i ? i->text().trimmed() : QString();
}

bool TFContSer::FBloqueado(const QString& serie) const
{
    return TSeriesEntProd::FBloqueada(m_copia, m_tela.CodProd(), serie);
}

void TFContSer::FCarregaItens()
{
    // Signals stay blocked while the rows are rebuilt, so itemChanged does not fire once per cell.
    SgItens->blockSignals(true);
    SgItens->setRowCount(0);
    const double quantidade = m_tela.Quantidade();
    // With no quantity there are no rows and editing is switched off for this dialog instance.
    if (quantidade == 0) {
        SgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
        SgItens->blockSignals(false);
        return;
    }
    const QStringList series = TSeriesEntProd::FSeriesDoProduto(m_estado.kbmContSer, m_tela.CodProd());
    // There is one row per unit, rounded up, and never fewer rows than stored serials. A quantity
    // of 2.5 with 4 serials gives 4 rows; a quantity of 5 with 2 serials gives 5 rows, the last 3
    // empty.
    const int linhas = std::max<int>(int(std::ceil(quantidade)), int(series.size()));
    SgItens->setRowCount(linhas);
    for (int l = 0; l < linhas; ++l) {
        auto* item = new QTableWidgetItem(l < series.size() ? series[l] : QString());
        if (l < series.size() && FBloqueado(series[l]))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        SgItens->setItem(l, 0, item);
    }
    SgItens->blockSignals(false);
    SgItens->setCurrentCell(0, 0);
}

// Joining with no separator is empty only when every row is empty.
bool TFContSer::FExisteSerieDigitada() const { return !Series().join(QString()).isEmpty(); }

void TFContSer::PHabilitaNumeracao(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNumIni, EdtNumFim, BtNumSerie})
        w->setEnabled(habilita);
    // Both range fields are cleared on every call, including when numbering is enabled, so any
    // grid change resets the range typed so far.
    EdtNumIni->clear();
    EdtNumFim->clear();
}

QStringList TFContSer::Series() const
{
    QStringList series;
    for (int l = 0; l < SgItens->rowCount(); ++l)
        series << Serie(l);
    return series;
}

bool TFContSer::FValidaNumSer(int linha)
{
    // On an error the offending cell is emptied and focused, and the caller gets false.
    const QString erro = TSeriesEntProd::FConfereSerieDigitada(Series(), linha, m_tamanho, m_tela.CodProd());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    SgItens->item(linha, 0)->setText(QString());
    SgItens->setCurrentCell(linha, 0);
    SgItens->setFocus();
    return false;
}

void TFContSer::PInsere()
{
    const int ultima = SgItens->rowCount() - 1;
    // A new row is refused while the last one is still empty, so blank rows do not pile up. With
    // no rows, ultima is -1 and the row goes in at 0.
    if (ultima >= 0 && Serie(ultima).isEmpty())
        return;
    SgItens->insertRow(ultima + 1);
    SgItens->setItem(ultima + 1, 0, new QTableWidgetItem(QString()));
    // Each row added raises the screen's quantity by one unit.
    m_tela.SetQuantidade(m_tela.Quantidade() + 1);
    SgItens->setCurrentCell(ultima + 1, 0);
}

void TFContSer::PExclui()
{
    const int linha = SgItens->currentRow();
    if (linha < 0)
        return;
    // A grid reduced to one empty row is kept, so the dialog never ends with no row.
    if (SgItens->rowCount() == 1 && Serie(0).isEmpty()) {
        MsgAviso(QStringLiteral("Quantidade deve ser maior que zero!"));
        return;
    }
    if (FBloqueado(Serie(linha))) {
        MsgAviso(QStringLiteral("Este serial não pode ser deletado!"));
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item?")))
        return;
    // Only the dialog's rows change; the buffer is rebuilt by Ok.
    if (SgItens->rowCount() > 1)
        SgItens->removeRow(linha);
    else
        SgItens->item(0, 0)->setText(QString());
    // The quantity never drops below zero; the last remaining row is emptied instead of removed.
    if (m_tela.Quantidade() > 0)
        m_tela.SetQuantidade(m_tela.Quantidade() - 1);
    PHabilitaNumeracao(!FExisteSerieDigitada());
}

void TFContSer::BtNumSerieClick()
{
    if (m_tela.Quantidade() == 0) {
        MsgAviso(QStringLiteral("Não foi informada nenhuma quantidade de produto na Entrada de Produtos!\rNão será "
                                "possível inserir série automática."));
        return;
    }
    QStringList numeros;
    bool limpa = false;
    // FNumeracaoSeries builds the numbers from the range, the row count and the serial length. On
    // an error, limpa says whether the range fields must be cleared.
    const QString erro = TSeriesEntProd::FNumeracaoSeries(EdtNumIni->text().trimmed(), EdtNumFim->text().trimmed(),
                                                          SgItens->rowCount(), m_tamanho, numeros, limpa);
    if (!erro.isEmpty()) {
        MsgAlerta(erro);
        if (limpa) {
            EdtNumIni->clear();
            EdtNumFim->clear();
            EdtNumIni->setFocus();
        }
        return;
    }
    if (numeros.isEmpty())
        return;
    // Filling starts at the current row, or at row 0 when none is current. Once the last row is
    // reached, the index no longer advances.
    int linha = std::max(0, SgItens->currentRow());
    // Signals stay blocked while numbers are written, so itemChanged cannot clear the range
    // midway. For the same reason, numbering is disabled explicitly afterwards.
    SgItens->blockSignals(true);
    for (const QString& numero : numeros) {
        SgItens->item(linha, 0)->setText(numero);
        if (!FValidaNumSer(linha)) {
            SgItens->blockSignals(false);
            return;
        }
        if (linha + 1 < SgItens->rowCount())
            ++linha;
    }
    SgItens->blockSignals(false);
    PHabilitaNumeracao(false);
    BtOk->setFocus();
}

void TFContSer::BtOkClick()
{
    if (m_tela.Quantidade() == 0) {
        MsgAviso(QStringLiteral("Não foi informada nenhuma quantidade de produto na Entrada de Produtos!"));
        return;
    }
    const QString empresa = LoginContext().CodEmpresa;
    const QStringList series = Series();
    int linha = -1;
    // The stock check comes first; on failure the callee sets linha to the offending row.
    if (const QString erro = TSeriesEntProd(m_conexao).FConfereSeriesEstoque(series, m_tela.CodProd(), empresa,
                                                                             m_tela.NumeroNf(), m_tela.CodFornec(), linha);
        !erro.isEmpty()) {
        MsgAviso(erro);
        SgItens->setCurrentCell(linha, 0);
        return;
    }
    bool limpa = false;
    // The format check then runs on the same list; limpa says whether the offending cell must also
    // be emptied.
    if (const QString erro = TSeriesEntProd::FConfereSeriesDigitadas(series, m_tamanho, linha, limpa);
        !erro.isEmpty()) {
        SgItens->setCurrentCell(linha, 0);
        MsgAviso(erro);
        if (limpa)
            SgItens->item(linha, 0)->setText(QString());
        return;
    }
    // The buffer rebuilt from the rows; known serials keep their data.
    TSerieEntrada modelo;
    modelo.CodProd = m_tela.CodProd();
    modelo.CodEmpresa = empresa;
    modelo.Documento = m_tela.NumeroNf();
    modelo.CodigoAgente = m_tela.CodFornec();
    // FMontaBuffer builds the new buffer from the current one, the snapshot, the rows and the
    // template. A movement date not in dd/MM/yyyy form gives an invalid QDate.
    const QList<TSerieEntrada> novo = TSeriesEntProd::FMontaBuffer(
        m_estado.kbmContSer, m_copia, series, modelo,
        QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy")), m_tela.PrecoNf());
    // The shared buffer is replaced only after both checks pass.
    m_estado.kbmContSer = novo;
    m_confirmado = true;
    accept();
}

void TFContSer::BtLimparClick()
{
    m_confirmado = false;
    if (m_tela.Quantidade() == 0)
        return;
    // Only rows that are not blocked are emptied. Numbering is then enabled even when blocked
    // serials remain.
    for (int l = 0; l < SgItens->rowCount(); ++l)
        if (!FBloqueado(Serie(l)))
            SgItens->item(l, 0)->setText(QString());
    PHabilitaNumeracao(true);
    SgItens->setCurrentCell(0, 0);
    SgItens->setFocus();
}

void TFContSer::BtSairClick()
{
    // The buffer stays as it was when the dialog opened.
    m_confirmado = false;
    // Restoring the snapshot undoes any buffer change made while the dialog was open.
    m_estado.kbmContSer = m_copia;
    reject();
}

bool TFContSer::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    // A focused cell editor is a child of the grid, so controle != SgItens while naGrade is true
    // means a cell is being edited.
    const bool naGrade = controle == SgItens || (controle && SgItens->isAncestorOf(controle));
    if (tecla == Qt::Key_Escape) {
        if (naGrade && controle != SgItens)
            return false; // closes the cell editor
        BtSairClick();
        return true;
    }
    if (!naGrade)
        return TFrmBasico::TrataTecla(evento);
    // Insert works both from the grid and from a cell editor; Delete is taken only when the grid
    // itself has focus, so inside an editor it still deletes text.
    if (tecla == Qt::Key_Insert) {
        PInsere();
        return true;
    }
    if (tecla == Qt::Key_Delete && controle == SgItens) {
        PExclui();
        return true;
    }
    // A blocked serial is never opened for editing.
    if (controle == SgItens && FBloqueado(Serie(SgItens->currentRow()))
        && (tecla == Qt::Key_F2 || (!evento->text().isEmpty() && evento->text().at(0).isPrint()))) {
        MsgInformacao(QStringLiteral("Este serial não pode ser alterado!"));
        return true;
    }
    // Leaving a row with the arrows or the page keys checks its serial first.
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown) {
        // Moving focus to the grid closes the editor and commits the cell, so the serial checked
        // below is the one just typed.
        const bool editando = controle != SgItens;
        if (editando)
            SgItens->setFocus(); // ends the cell's editing
        const int linha = SgItens->currentRow();
        if (linha >= 0 && !Serie(linha).isEmpty() && !FValidaNumSer(linha))
            return true;
        if (!editando)
            return false;
        // When the key came from the editor, it is sent again to the grid so that the move still
        // happens after the check.
        QKeyEvent tecla2(QEvent::KeyPress, tecla, evento->modifiers());
        QCoreApplication::sendEvent(SgItens, &tecla2);
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (controle != SgItens) {
            // Ends the cell's editing and checks the serial typed.
            SgItens->setFocus();
        }
        const int linha = SgItens->currentRow();
        if (linha >= 0 && !Serie(linha).isEmpty() && !FValidaNumSer(linha))
            return true;
        // Blocked rows are skipped. For example, from row 1 with row 2 blocked and 4 rows, the
        // current cell goes to row 3; past the last row, focus moves to the next control.
        int proxima = linha + 1;
        while (proxima < SgItens->rowCount() && FBloqueado(Serie(proxima)))
            ++proxima;
        if (proxima >= SgItens->rowCount())
            focusNextChild();
        else
            SgItens->setCurrentCell(proxima, 0);
        return true;
    }
    return false;
}

bool TFContSer::FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao)
{
    // The dialog is a local object, so it is destroyed on return and the confirmation is read
    // before that.
    TFContSer f(tela, estado, conexao);
    f.SgItens->setFocus();
    f.ExecutaModal();
    return f.Confirmado();
}
