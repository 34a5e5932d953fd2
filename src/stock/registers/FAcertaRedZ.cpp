/*
 * Builds a window where the user types rows of point of sale, first coupon, last coupon and
 * movement date, then runs PAcertaRedZ on all of them. Each cell is checked and reformatted by
 * FFormataCelulaRedZ when it is left with Enter, and again for every filled row on Ok. Typing into
 * the grid is handled by TrataTecla through FTextoAposTeclaMovEnSai, with m_substitui deciding
 * whether a keystroke replaces or extends the cell. A row counts only when its point-of-sale cell
 * is not blank.
 */
#include "stock/registers/FAcertaRedZ.h"
#include "stock/RegrasMovEnSai.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "stock/ComponentesEstoque.h"
#include "stock/registers/AcertaRedZ.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Nomeia;

namespace {

// The reductions to correct beside the warning; the progress and the
// buttons below them (Enter on one presses it).
const TItemPagina kPaginaAcertaRedZ[] = {
    {TDefGrade(QStringLiteral("GridAcerta"), {QStringLiteral("Nº do Pdv"), QStringLiteral("Cupom Inicial"),
                                              QStringLiteral("Cupom Final"), QStringLiteral("Dt. Movimento")}),
     {0, 0, 1, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter(), {2, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).ClicaComEnter(), {2, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).ClicaComEnter(), {2, 2}},
    {TDefRotulo(QStringLiteral("LbAviso"), QStringLiteral("ATENÇÃO: faça uma cópia de segurança do banco de dados antes de "
                                                         "executar esta operação e tenha em mãos os dados das Reduções Z a "
                                                         "corrigir (data do movimento, cupom inicial e cupom final)."))
         .Quebra(),
     {0, 2}},
};

} // namespace

TFAcertaRedZ::TFAcertaRedZ(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FAcertaRedZ"));
    setWindowTitle(QStringLiteral("Acerta Relatório Gerencial"));
    TDeclaraPagina p(this);
    const QList<QWidget*> feitos = p.Declara(kPaginaAcertaRedZ);
    // The widgets are returned in the order they were declared in kPaginaAcertaRedZ.
    ATRIBUI_DECLARADOS(feitos, GridAcerta, BtOk, BtLimpar, BtCancelar);
    // The grid is typed in by the screen's own keys; whole cells, one at a time.
    GridAcerta->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridAcerta->verticalHeader()->hide();
    // The warning label is the last entry of kPaginaAcertaRedZ, so it is the last widget made.
    // Moving another entry after it would paint that widget red instead.
    feitos.last()->setStyleSheet(QStringLiteral("color: red"));
    BarraProgresso = Nomeia(new QProgressBar(this), "BarraProgresso");
    BarraProgresso->setValue(0);
    // The bar sits in row 1 and spans the three button columns below the grid and the warning.
    p.Em(BarraProgresso, {1, 0, 1, 3});
    p.grade->setColumnStretch(0, 2);
    p.grade->setColumnStretch(2, 1);
    p.grade->setRowStretch(0, 1);
    resize(700, 360);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QWidget::close);
    // Starts the screen with exactly one empty row and the cursor on its point-of-sale cell.
    BtLimparClick();
}

QString TFAcertaRedZ::Texto(int r, int c) const
{
    auto* i = GridAcerta->item(r, c);
    return i ? i->text() : QString();
}

// Rows whose point-of-sale cell is blank are skipped by Ok and treated as the free row by Enter,
// Insert and Delete.
bool TFAcertaRedZ::LinhaConta(int r) const { return !Texto(r, ColPdv).trimmed().isEmpty(); }

void TFAcertaRedZ::NovaLinha()
{
    const int r = GridAcerta->rowCount();
    GridAcerta->insertRow(r);
    // Every cell gets an item, so the later item(r, c)->setText calls never meet a null item.
    for (int c = 0; c < 4; ++c)
        GridAcerta->setItem(r, c, new QTableWidgetItem);
}

void TFAcertaRedZ::BtLimparClick()
{
    GridAcerta->setRowCount(0);
    NovaLinha();
    GridAcerta->setCurrentCell(0, ColPdv);
    GridAcerta->setFocus();
    // The next printable key then replaces the cell's text instead of appending to it.
    m_substitui = true;
}

bool TFAcertaRedZ::FFormataGrid(int c, int r)
{
    QString texto = Texto(r, c);
    // The row's first coupon is passed along so that a cell can be checked against it. On refusal
    // the cell is blanked and focused and false is returned; otherwise the formatted text is
    // written back.
    const QString msg = FFormataCelulaRedZ(c, texto, Texto(r, ColCupomIni));
    if (!msg.isEmpty()) {
        MsgInformacao(msg);
        GridAcerta->item(r, c)->setText(QString());
        GridAcerta->setCurrentCell(r, c);
        GridAcerta->setFocus();
        return false;
    }
    GridAcerta->item(r, c)->setText(texto);
    return true;
}

void TFAcertaRedZ::BtOkClick()
{
    QVector<TLinhaRedZ> linhas;
    for (int r = 0; r < GridAcerta->rowCount(); ++r) {
        if (!LinhaConta(r))
            continue;
        // All four cells of a counted row are checked left to right. The first refusal returns
        // before anything runs, so a bad date in row 3 stops rows 1 and 2 from being processed as
        // well.
        for (int c = ColPdv; c <= ColData; ++c)
            if (!FFormataGrid(c, r))
                return;
        linhas.append({Texto(r, ColPdv), Texto(r, ColCupomIni), Texto(r, ColCupomFim), FTextoParaData(Texto(r, ColData))});
    }
    if (linhas.isEmpty())
        return;
    // The buttons are disabled because processEvents inside the callback keeps the window live.
    // Without this, Ok could be pressed again while the run is still going.
    for (QPushButton* b : {BtOk, BtCancelar, BtLimpar})
        b->setEnabled(false);
    // The range is the number of counted rows. For 4 rows the callback moves the bar 1, 2, 3, 4.
    BarraProgresso->setRange(0, linhas.size());
    BarraProgresso->setValue(0);
    bool ok = false;
    try {
        PAcertaRedZ(ConexaoPrincipal(), LoginContext().CodEmpresa, linhas, [this](int feitas) {
            BarraProgresso->setValue(feitas);
            QApplication::processEvents();
        });
        ok = true;
    } catch (const std::exception& e) {
        // The whole run was rolled back.
        MsgErro(QString::fromUtf8(e.what()));
    }
    for (QPushButton* b : {BtOk, BtCancelar, BtLimpar})
        b->setEnabled(true);
    BarraProgresso->setValue(0);
    if (ok) {
        MsgInformacao(QStringLiteral("Operação concluída!"));
        BtLimparClick();
    }
}

bool TFAcertaRedZ::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        // Escape clears when there is more than one row or the only row counts. It closes the
        // window only from a single blank row.
        if (GridAcerta->rowCount() > 1 || LinhaConta(0))
            BtLimparClick();
        else
            close();
        return true;
    }
    if (foco != GridAcerta)
        return TFrmChildBasico::TrataTecla(e);
    const int r = GridAcerta->currentRow(), c = GridAcerta->currentColumn();
    if (r < 0 || c < 0)
        return false;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (!FFormataGrid(c, r))
            return true;
        m_substitui = true;
        // Enter walks a row from left to right. On the date column it adds a row only when the
        // last row counts, then goes to the point-of-sale cell of the last row, so no second blank
        // row is ever appended.
        if (c < ColData) {
            GridAcerta->setCurrentCell(r, c + 1);
        } else {
            if (LinhaConta(GridAcerta->rowCount() - 1))
                NovaLinha();
            GridAcerta->setCurrentCell(GridAcerta->rowCount() - 1, ColPdv);
        }
        return true;
    }
    if (k == Qt::Key_Insert) {
        if (LinhaConta(GridAcerta->rowCount() - 1))
            NovaLinha();
        GridAcerta->setCurrentCell(GridAcerta->rowCount() - 1, ColPdv);
        m_substitui = true;
        return true;
    }
    if (k == Qt::Key_Delete) {
        // Only counted rows can be deleted, and a new blank row replaces the last one removed so
        // the grid never has zero rows.
        if (LinhaConta(r)) {
            GridAcerta->removeRow(r);
            if (GridAcerta->rowCount() == 0)
                NovaLinha();
        }
        return true;
    }
    auto* item = GridAcerta->item(r, c);
    // Backspace takes the last character; a character goes after the text,
    // or replaces it when the cell was just entered.
    const QString t = e->text();
    if (const bool apaga = k == Qt::Key_Backspace; apaga || (!t.isEmpty() && t.at(0).isPrint())) {
        // The fourth argument is false only for a printable key typed while m_substitui is set.
        // That is the case where the key's text replaces the cell.
        item->setText(FTextoAposTeclaMovEnSai(item->text(), t, apaga, apaga || !m_substitui));
        m_substitui = false;
        return true;
    }
    // Moving away re-arms replacement. Returning false lets the grid itself handle the movement.
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab)
        m_substitui = true;
    return false;
}
