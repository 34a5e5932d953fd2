/*
 * Implements the shared input widgets: a numeric edit that filters keys and re-renders its value
 * with pt-BR separators, a masked date edit completed on focus loss, a code edit kept in step with
 * a description combo box, a dataset grid with timed type-ahead that moves the dataset's cursor
 * with the selected row, and a "Processando" label that animates dots on a timer. TCodigoDescricao
 * finds descriptions only after Carrega has filled its list. TGradeDados shows rows and syncs the
 * cursor only after DefineDataSet has given it a model. Two helper functions build a row button
 * that is never the default button and a code/description pair with names and widths set.
 */
#include "core/ui/Componentes.h"

#include "core/ui/AbreLista.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <cmath>

// ---- TEditNumerico ------------------------------------------------------

TEditNumerico::TEditNumerico(QWidget* pai, int decimais) : QLineEdit(pai), m_decimais(decimais)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TEditNumerico::SetDecimais(int decimais)
{
    m_decimais = decimais;
    // Re-reads the current value and writes it back, so the text is rounded and shown with the new
    // number of decimals; for example "1,50" with decimais 0 becomes the value rounded to no
    // decimals.
    SetValor(Valor());
}

double TEditNumerico::Valor() const
{
    try {
        // Any exception from FTextoParaValor makes Valor answer 0.0 instead of passing the
        // exception to the caller.
        return FTextoParaValor(text().trimmed());
    } catch (...) {
        return 0.0;
    }
}

void TEditNumerico::SetValor(double valor)
{
    // Rounds before formatting, so the shown text and the value read back agree; 1234.5 with 2
    // decimals is shown as "1.234,50" under the pt-BR locale.
    const double v = ArredondaCasas(m_decimais, valor);
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    setText(br.toString(v, 'f', m_decimais));
}

void TEditNumerico::focusOutEvent(QFocusEvent* evento)
{
    // A blank edit stays blank instead of turning into a formatted zero; any other text is parsed
    // and re-rendered.
    if (!text().trimmed().isEmpty())
        SetValor(Valor());
    QLineEdit::focusOutEvent(evento);
}

void TEditNumerico::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Only a single printable character is filtered; Backspace, arrows and other control keys go
    // straight to QLineEdit.
    if (t.size() == 1 && t.at(0).isPrint()) {
        const QChar c = t.at(0);
        if (c == QLatin1Char('.') && m_decimais > 0) {
            // The numeric pad's point types the decimal comma.
            QKeyEvent virgula(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
            // The substitute event goes directly to QLineEdit, so it is not passed through the
            // comma check below.
            QLineEdit::keyPressEvent(&virgula);
            return;
        }
        // Accepted: any digit, a comma only when decimals are allowed and none is typed yet, and a
        // minus only at the start and only once. Any other printable character is dropped.
        const bool ok = c.isDigit() || (c == QLatin1Char(',') && m_decimais > 0 && !text().contains(QLatin1Char(',')))
            || (c == QLatin1Char('-') && cursorPosition() == 0 && !text().contains(QLatin1Char('-')));
        if (!ok)
            return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- TEditData ------------------------------------------------------------

TEditData::TEditData(QWidget* pai) : QLineEdit(pai)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool TEditData::Vazia() const
{
    QString t = text();
    // The mask's slashes are always present, so the edit counts as empty when nothing but slashes
    // and whitespace remains.
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// Answers the raw masked text when anything is typed; completion happens only on focus loss.
QString TEditData::Data() const { return Vazia() ? QString() : text(); }

// Parses whatever is typed, with no Vazia check first.
QDate TEditData::DataValor() const { return FTextoParaData(text()); }

void TEditData::SetData(const QDate& data)
{
    // An invalid date clears the field.
    setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TEditData::focusOutEvent(QFocusEvent* evento)
{
    if (!Vazia()) {
        // Writes back only when CompletaData changed the text, so an already complete date is left
        // untouched.
        const QString completa = CompletaData(text());
        if (completa != text())
            setText(completa);
    }
    QLineEdit::focusOutEvent(evento);
}

// ---- TCodigoDescricao -----------------------------------------------------

TCodigoDescricao::TCodigoDescricao(QWidget* pai) : QWidget(pai)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("EdCodigo"));
    m_lista = new QComboBox(this);
    m_lista->setObjectName(QStringLiteral("CbDescricao"));
    m_lista->setEditable(false);
    l->addWidget(m_codigo, 1);
    // Code and list share the row 1:3, with no margins, so the pair lines up with plain edits.
    l->addWidget(m_lista, 3);
    // textEdited fires only on user typing, so setText calls made here and in SetCodigo never loop
    // back into this handler.
    connect(m_codigo, &QLineEdit::textEdited, this, [this] { SincronizaLista(); });
    connect(m_codigo, &QLineEdit::editingFinished, this, [this] {
        // With DigitosCodigo 4, "12" becomes "0012" when editing ends; a blank code is left blank.
        if (DigitosCodigo > 0 && !m_codigo->text().trimmed().isEmpty())
            m_codigo->setText(m_codigo->text().trimmed().rightJustified(DigitosCodigo, QLatin1Char('0')));
        SincronizaLista();
    });
    connect(m_lista, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // The chosen item's data is its code. CodigoMudou is emitted directly because activated
        // fires only on user picks and the list already shows the choice.
        m_codigo->setText(m_lista->itemData(i).toString());
        Q_EMIT CodigoMudou(m_codigo->text());
    });
}

void TCodigoDescricao::Carrega(TDataSet& dados, const QString& campoCodigo, const QString& campoDescricao)
{
    m_lista->clear();
    // Index 0 is a blank entry with empty data, meaning "nothing chosen"; Descricao and
    // SincronizaLista depend on it staying first.
    m_lista->addItem(QString(), QString());
    // Walks the dataset from First to Eof and leaves its cursor at Eof.
    dados.First();
    while (!dados.Eof()) {
        m_lista->addItem(dados.FieldByName(campoDescricao).AsString(), dados.FieldByName(campoCodigo).AsString());
        dados.Next();
    }
    SincronizaLista();
}

void TCodigoDescricao::AbreListaComEnter() { MarcaAbreListaComEnter(m_lista, m_codigo); }

QString TCodigoDescricao::CodigoAtual() const { return m_codigo->text().trimmed(); }

void TCodigoDescricao::SetCodigo(const QString& codigo)
{
    m_codigo->setText(codigo);
    SincronizaLista();
}

// Index 0 is the blank entry, so no choice answers an empty description.
QString TCodigoDescricao::Descricao() const { return m_lista->currentIndex() > 0 ? m_lista->currentText() : QString(); }

void TCodigoDescricao::SincronizaLista()
{
    QString cod = m_codigo->text().trimmed();
    // The padding is applied only to the lookup; the edit's text is not changed. With
    // DigitosCodigo 3, "7" is looked up as "007".
    if (DigitosCodigo > 0 && !cod.isEmpty())
        cod = cod.rightJustified(DigitosCodigo, QLatin1Char('0'));
    const int i = cod.isEmpty() ? -1 : m_lista->findData(cod);
    // findData answers -1 when the code is absent, and i > 0 also excludes the blank entry, so any
    // unknown or empty code shows the blank entry.
    m_lista->setCurrentIndex(i > 0 ? i : 0);
    // Emitted on every sync, even when the code did not change, carrying the padded code.
    Q_EMIT CodigoMudou(cod);
}

// ---- TGradeDados ----------------------------------------------------------

TGradeDados::TGradeDados(QWidget* pai) : QTableView(pai)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab navigation off, Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A double click reports the row, the same signal Enter sends.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { Q_EMIT Escolhido(i.row()); });
}

void TGradeDados::DefineDataSet(TDataSet* dados)
{
    // The old model is only scheduled for deletion, so it still exists while setModel below
    // detaches the view from it.
    if (m_modelo)
        m_modelo->deleteLater();
    m_modelo = dados ? new TDataSetModel(dados, this) : nullptr;
    setModel(m_modelo);
    if (m_modelo)
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SincronizaCursor(); });
}

TDataSet* TGradeDados::DataSet() const { return m_modelo ? m_modelo->DataSet() : nullptr; }

void TGradeDados::SincronizaCursor()
{
    TDataSet* ds = DataSet();
    const int r = currentIndex().row();
    // The cursor moves only for an active dataset, a row inside its record count and a record
    // other than the current one.
    if (ds && ds->Active() && r >= 0 && r < ds->RecordCount() && ds->RecNo() != r)
        ds->SetRecNo(r);
}

int TGradeDados::LocalizaProximo(const QString& texto)
{
    if (!m_modelo || m_modelo->rowCount() == 0)
        return -1;
    // Both sides are upper-cased, so the search ignores case; QString::compare compares code
    // points.
    const QString alvo = texto.toUpper();
    const int n = m_modelo->rowCount();
    // When every value sorts below the text, the last row is chosen.
    int melhor = n - 1;
    // Rows are in the order of the searched column: the first not below the text.
    for (int r = 0; r < n; ++r) {
        const QString v = m_modelo->data(m_modelo->index(r, ColunaBusca)).toString().toUpper();
        // With rows "ACRE", "BAHIA", "CEARA": "B" stops at BAHIA, "BZ" at CEARA and "Z" falls
        // through to the last row.
        if (QString::compare(v, alvo) >= 0 || v.startsWith(alvo)) {
            melhor = r;
            break;
        }
    }
    // Keeps the current column, or column 0 when there is no current cell.
    setCurrentIndex(m_modelo->index(melhor, qMax(0, currentIndex().column())));
    return melhor;
}

void TGradeDados::keyboardSearch(const QString& texto)
{
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // Keys typed less than a second apart build one text, so "B" and then "A" 300 ms later search
    // "BA"; a longer pause starts again from the new key.
    if (agora - m_ultimaTecla > 1000)
        m_busca.clear();
    m_ultimaTecla = agora;
    m_busca += texto;
    LocalizaProximo(m_busca);
}

void TGradeDados::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (currentIndex().isValid())
            Q_EMIT Escolhido(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// ---- TProcessando ---------------------------------------------------------

TProcessando::TProcessando(QWidget* pai, int maxPontos) : QLabel(pai), m_max(maxPontos)
{
    setObjectName(QStringLiteral("LbProcessando"));
    setText(QStringLiteral(" Processando"));
    connect(&m_timer, &QTimer::timeout, this, &TProcessando::Passo);
}

void TProcessando::Passo()
{
    // The dot count cycles 0, 1, …, m_max, then back to 0; with 10 it shows ten dots, then none.
    m_pontos = m_pontos >= m_max ? 0 : m_pontos + 1;
    setText(QStringLiteral(" Processando") + QString(m_pontos, QLatin1Char('.')));
}

void TProcessando::Inicia(int intervaloMs)
{
    // Each Inicia starts again from no dots.
    m_pontos = 0;
    setText(QStringLiteral(" Processando"));
    show();
    m_timer.start(intervaloMs);
}

void TProcessando::Para()
{
    m_timer.stop();
    // The dot count is kept after Para until the next Inicia resets it.
    hide();
}

// ---- FCriaBotaoLinha ------------------------------------------------------

QPushButton* FCriaBotaoLinha(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& texto)
{
    auto* p = new QPushButton(texto, pai);
    p->setObjectName(QString::fromLatin1(nome));
    // Not auto-default, so Enter pressed in the dialog does not click it.
    p->setAutoDefault(false);
    linha->addWidget(p);
    return p;
}

TCodigoDescricao* FCriaCodigoDescricao(QWidget* pai, const QString& codigo, const QString& lista, int tamanho,
                                       int larguraCodigo, int larguraLista)
{
    auto* caixa = new TCodigoDescricao(pai);
    caixa->Codigo()->setObjectName(codigo);
    caixa->Codigo()->setMaxLength(tamanho);
    // Widths are changed only when positive; 0 leaves the widget's own sizing.
    if (larguraCodigo > 0)
        caixa->Codigo()->setFixedWidth(larguraCodigo);
    caixa->Lista()->setObjectName(lista);
    if (larguraLista > 0)
        caixa->Lista()->setMinimumWidth(larguraLista);
    return caixa;
}
