// Manual stock movement screen: the serial numbers of the items, typed in
// the grid beside the items, counted against their quantities.
#include "stock/FMovEnSai.h"
#include "stock/FMovEnSaiComum.h"
#include "stock/RegrasMovEnSai.h"

#include "core/FormataNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// ProdutoComSerie also needs the product's own flag, which it queries each time it is called.
bool TFMovEnSai::ControlaSerie() const { return ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S"); }

bool TFMovEnSai::ProdutoComSerie(const QString& codProd) const
{
    return !codProd.isEmpty() && ControlaSerie() &&
           ConsultasFMovEnSai().ControleSerie(codProd) == QLatin1String("S");
}

// Empty for an index outside the grid or a row without a code cell, so callers may pass -1 or a
// stale row.
QString TFMovEnSai::CodigoDaLinha(int r) const
{
    if (r < 0 || r >= GridEntSai->rowCount() || !GridEntSai->item(r, ColCodigo))
        return QString();
    return GridEntSai->item(r, ColCodigo)->text().trimmed();
}

TContextoSerie TFMovEnSai::ContextoSerie() const
{
    TContextoSerie c;
    c.CodEmpresa = LoginContext().CodEmpresa;
    c.TipoMov = TipoMov->text().trimmed();
    c.Documento = Documento->text().trimmed();
    c.Data = Dt_Movimento->DataValor();
    return c;
}

// Only non-blank cells of column 1 are taken, in grid order, so the count can be less than the row
// count.
QStringList TFMovEnSai::NumerosDaGrade() const
{
    QStringList r;
    for (int i = 0; i < GridNumSer->rowCount(); ++i)
        if (GridNumSer->item(i, 1) && !GridNumSer->item(i, 1)->text().trimmed().isEmpty())
            r << GridNumSer->item(i, 1)->text().trimmed();
    return r;
}

// Copies the grid's typing back into m_series for the product shown; with no product shown nothing
// is stored.
void TFMovEnSai::PAtualizaSeries()
{
    if (!m_prodSerie.isEmpty())
        m_series.Atualiza(m_prodSerie, NumerosDaGrade());
}

int TFMovEnSai::FQtdeSeries(const QString& codProd)
{
    // While the grid shows this product, its unsaved typing is counted instead of the stored
    // numbers.
    if (GridNumSer->isVisible() && codProd == m_prodSerie)
        return NumerosDaGrade().size();
    return m_series.Quantidade(codProd);
}

void TFMovEnSai::EscondeSeries()
{
    GridNumSer->hide();
    LbAlternaListas->hide();
    LbSerieAuto->hide();
    GridNumSer->setRowCount(0);
    m_prodSerie.clear();
    m_linhaSerie = -1;
}

void TFMovEnSai::PMostraSeries(const QString& codProd, double quantidade)
{
    const QStringList numeros = m_series.Numeros(codProd);
    // Rows are the larger of the truncated quantity and the stored count: quantity 5 with 2 stored
    // numbers gives 5 rows and puts the cursor on row 2, the first empty one. With 0 or 1 numbers,
    // or all rows full, it goes to row 0.
    CompactaSeries(numeros, qMax(static_cast<int>(quantidade), int(numeros.size())));
    const int linhas = GridNumSer->rowCount();
    GridNumSer->setCurrentCell(numeros.size() < 2 || numeros.size() >= linhas ? 0 : numeros.size(), 1);
    m_prodSerie = codProd;
}

void TFMovEnSai::MostraSeriesDaLinha(int r, bool forca)
{
    if (!ControlaSerie())
        return;
    // The typing of the product shown before is saved first, because EscondeSeries empties the
    // grid.
    if (!m_prodSerie.isEmpty() && GridNumSer->isVisible())
        PAtualizaSeries();
    EscondeSeries();
    const QString cod = CodigoDaLinha(r);
    if (!ProdutoComSerie(cod))
        return;
    PMostraSeries(cod, FNumeroCelulaMovEnSai(GridEntSai->item(r, ColQtde) ? GridEntSai->item(r, ColQtde)->text() : QString()));
    // The row is remembered even when the grid stays hidden below, so FimSeries and
    // FConfereQtdeSeries know which item row to update.
    m_linhaSerie = r;
    // The row being typed at the end of a new movement shows its numbers
    // once its quantity is confirmed.
    if (!forca && m_modo == TOpcao::Inclusao && r == GridEntSai->rowCount() - 1)
        return;
    GridNumSer->show();
    LbAlternaListas->show();
    LbSerieAuto->show();
    // Numbers can be seen in every mode but edited only in inclusion or alteration.
    GridNumSer->setEnabled(m_modo == TOpcao::Inclusao || m_modo == TOpcao::Alteracao);
}

void TFMovEnSai::FocaSeries(int linhaItem)
{
    MostraSeriesDaLinha(linhaItem, true);
    if (!GridNumSer->isVisible())
        return;
    // Finds the first empty number; if every row is filled, the cursor goes to the last row.
    int vazia = 0;
    while (vazia < GridNumSer->rowCount() && !GridNumSer->item(vazia, 1)->text().trimmed().isEmpty())
        ++vazia;
    GridNumSer->setFocus();
    GridNumSer->setCurrentCell(qMin(vazia, GridNumSer->rowCount() - 1), 1);
    m_substituiSerie = true;
}

// The current number is checked by m_series against the other rows' numbers and the header's
// branch, kind, document and date. A refused number is blanked with the cursor kept on it; an
// accepted one is stored trimmed.
bool TFMovEnSai::FValidaSerie()
{
    const int r = GridNumSer->currentRow();
    if (r < 0 || m_prodSerie.isEmpty())
        return true;
    auto* item = GridNumSer->item(r, 1);
    const QString numero = item ? item->text().trimmed() : QString();
    QStringList outras;
    for (int i = 0; i < GridNumSer->rowCount(); ++i)
        if (i != r && GridNumSer->item(i, 1))
            outras << GridNumSer->item(i, 1)->text().trimmed();
    if (!m_series.Valida(ContextoSerie(), m_prodSerie, numero, outras)) {
        if (item)
            item->setText(QString());
        GridNumSer->setFocus();
        GridNumSer->setCurrentCell(r, 1);
        return false;
    }
    if (item)
        item->setText(numero);
    return true;
}

bool TFMovEnSai::FValidaListaSeries()
{
    // Checked bottom to top, each filled row becoming current; the first refusal stops the loop
    // with the cursor on that row.
    for (int r = GridNumSer->rowCount() - 1; r >= 0; --r) {
        if (!GridNumSer->item(r, 1) || GridNumSer->item(r, 1)->text().trimmed().isEmpty())
            continue;
        GridNumSer->setCurrentCell(r, 1);
        if (!FValidaSerie())
            return false;
    }
    return true;
}

void TFMovEnSai::CompactaSeries(const QStringList& numeros, int linhas)
{
    // Every row gets fresh items, numbers packed at the top in order; fewer than one row requested
    // still gives one.
    GridNumSer->setRowCount(qMax(linhas, 1));
    for (int i = 0; i < GridNumSer->rowCount(); ++i) {
        GridNumSer->setItem(i, 0, new QTableWidgetItem);
        GridNumSer->setItem(i, 1, new QTableWidgetItem(i < numeros.size() ? numeros[i] : QString()));
    }
}

// True only when the cursor is sent to an empty serial row to keep typing; false when the grid is
// full or the item row was reduced or removed.
bool TFMovEnSai::FConfereQtdeSeries()
{
    const int linha = m_linhaSerie;
    int n = NumerosDaGrade().size();
    int r = GridNumSer->rowCount();
    if (n == r)
        return false;
    const int qtd = static_cast<int>(FNumeroCelulaMovEnSai(GridEntSai->item(linha, ColQtde)->text()));
    // When the row count differs from the quantity, the grid is rebuilt to the last filled row,
    // the quantity or one, whichever is most: 6 rows, quantity 4, numbers in rows 0 and 4 give 5
    // rows holding both numbers at the top.
    if (qtd != r) {
        int ultima = 0;
        for (int i = 0; i < r; ++i)
            if (!GridNumSer->item(i, 1)->text().trimmed().isEmpty())
                ultima = i + 1;
        CompactaSeries(NumerosDaGrade(), qMax(qMax(ultima, qtd), 1));
        r = GridNumSer->rowCount();
        if (n == r)
            return false;
    }
    if (n > 0) {
        if (!MsgPergunta(QStringLiteral("Ainda falta(m) ser informado(s) ") + QString::number(r - n) +
                         QStringLiteral(" Nº(s) de Série.\rDeseja terminar de informá-lo(s)?"))) {
            // Declining shrinks the item to the numbers typed: 2 numbers at unit value 10 make
            // quantity 2 and total 20, and the general total is summed again.
            MsgInformacao(QStringLiteral("A Quantidade do Produto atual será reduzida para a\rquantidade de Nºs de Série "
                                         "já digitados!"));
            GridEntSai->item(linha, ColQtde)->setText(FFormataNumero(n, 3));
            const double valor = FNumeroCelulaMovEnSai(GridEntSai->item(linha, ColValor)->text());
            GridEntSai->item(linha, ColTotal)->setText(FFormataNumero(n * valor, 2));
            SomaTotal();
            CompactaSeries(NumerosDaGrade(), n);
            return false;
        }
    } else {
        if (!MsgPergunta(QStringLiteral("Se os Nºs de Série deste produto não forem informados, ele será excluído!\r"
                                        "Deseja informar esses Nºs de Série?"))) {
            // Declining removes the item row. If the row is still there with its code, the user is
            // told to type the numbers and is sent to the first empty one.
            const int antes = GridEntSai->rowCount();
            ExcluiLinha(linha);
            if (GridEntSai->rowCount() != antes || CodigoDaLinha(linha).isEmpty())
                return false;
            MsgAviso(QStringLiteral("Informe os Nºs de Série do produto!"));
        }
    }
    for (int i = 0; i < GridNumSer->rowCount(); ++i)
        if (GridNumSer->item(i, 1)->text().trimmed().isEmpty()) {
            GridNumSer->setFocus();
            GridNumSer->setCurrentCell(i, 1);
            return true;
        }
    return false;
}

void TFMovEnSai::FimSeries()
{
    const int linha = m_linhaSerie;
    if (!FValidaSerie() || !FValidaListaSeries())
        return;
    // Stops here while numbers are missing and the user chose to go on typing them.
    if (FConfereQtdeSeries())
        return;
    if (m_prodSerie.isEmpty() || linha < 0 || linha >= GridEntSai->rowCount())
        return;
    PAtualizaSeries();
    GridEntSai->setFocus();
    bool ultima = true;
    // With no coded row below, a row is added if this was the grid's last one, and focus goes to
    // Ok; otherwise the cursor moves to the next row's code.
    for (int r = linha + 1; r < GridEntSai->rowCount(); ++r)
        if (!CodigoDaLinha(r).isEmpty())
            ultima = false;
    if (ultima) {
        if (linha == GridEntSai->rowCount() - 1)
            NovaLinha();
        GridEntSai->setCurrentCell(linha + 1, ColCodigo);
        BtOK->setFocus();
    } else {
        GridEntSai->setCurrentCell(linha + 1, ColCodigo);
    }
    // The next key typed in the item grid replaces the cell's text instead of appending.
    m_substituiCelula = true;
}

void TFMovEnSai::SerieAutomatica()
{
    QString primeiro, ultimo;
    if (!PerguntaValor(QStringLiteral("Controle de Série"), QStringLiteral("Informe o primeiro número de série."), primeiro) ||
        !PerguntaValor(QStringLiteral("Controle de Série"), QStringLiteral("Informe o último número de série"), ultimo))
        return;
    const int atual = qMax(GridNumSer->currentRow(), 0);
    QStringList numeros;
    // The numbering gets the first and last numbers, the maximum length and the rows left from the
    // current one down; a cancelled question or a refused range leaves the grid untouched.
    if (!FNumeracaoSerie(primeiro, ultimo, m_series.TamanhoMaximo(), GridNumSer->rowCount() - atual, numeros))
        return;
    for (int i = 0; i < numeros.size(); ++i)
        GridNumSer->item(atual + i, 1)->setText(numeros[i]);
    GridNumSer->setCurrentCell(atual + numeros.size() - 1, 1);
    // After filling, it finishes as the End key does, so gaps and the quantity are checked.
    FimSeries();
}

void TFMovEnSai::TeclaSerie(QKeyEvent* e)
{
    const int k = e->key();
    const int r = GridNumSer->currentRow();
    // F5, End, Escape and the arrows work in any mode; only typing and Enter need inclusion or
    // alteration.
    if (k == Qt::Key_F5) {
        if (GridNumSer->isEnabled())
            SerieAutomatica();
        return;
    }
    if (k == Qt::Key_End) {
        FimSeries();
        return;
    }
    if (k == Qt::Key_Escape) {
        // Escape keeps what was typed but leaves the grid without the End checks.
        PAtualizaSeries();
        GridEntSai->setFocus();
        return;
    }
    if (k == Qt::Key_Up) {
        QApplication::beep();
        if (r > 0)
            GridNumSer->setCurrentCell(r - 1, 1);
        m_substituiSerie = true;
        return;
    }
    if (k == Qt::Key_Down) {
        if (r + 1 < GridNumSer->rowCount())
            GridNumSer->setCurrentCell(r + 1, 1);
        m_substituiSerie = true;
        return;
    }
    const bool edita = m_modo == TOpcao::Inclusao || m_modo == TOpcao::Alteracao;
    if (r < 0 || !edita) {
        QApplication::beep();
        return;
    }
    auto* item = GridNumSer->item(r, 1);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (!FValidaSerie())
            return;
        m_substituiSerie = true;
        // Enter moves to the next row only when it is empty; a full next row or the last row
        // finishes the list.
        if (r + 1 < GridNumSer->rowCount() && GridNumSer->item(r + 1, 1)->text().trimmed().isEmpty())
            GridNumSer->setCurrentCell(r + 1, 1);
        else
            FimSeries();
        return;
    }
    const QString t = e->text();
    // Right after moving to a cell the first printable key replaces its text; later keys append.
    if (k == Qt::Key_Backspace || (!t.isEmpty() && t.at(0).isPrint())) {
        // Backspace takes the last character even of a number not yet typed over.
        const bool apaga = k == Qt::Key_Backspace;
        item->setText(FTextoAposTeclaMovEnSai(item->text(), t, apaga, apaga || !m_substituiSerie));
        m_substituiSerie = false;
        return;
    }
    QApplication::beep();
}

bool TFMovEnSai::FaltamSeries(int r)
{
    const QString cod = CodigoDaLinha(r);
    if (!ProdutoComSerie(cod))
        return false;
    // The quantity is rounded before counting: 2,6 becomes 3, so a row with 2 numbers still lacks
    // one.
    return FQtdeSeries(cod) < qRound64(FNumeroCelulaMovEnSai(GridEntSai->item(r, ColQtde)->text()));
}
