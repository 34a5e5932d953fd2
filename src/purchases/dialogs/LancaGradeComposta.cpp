// The selection step of a composite grade (PRODUTO.GRADE 3): the grade is a
// division-1 code and a division-2 code (SUBGRADE); the user composes the
// grades wanted with their quantities, and F12 turns them into the
// quantity grid of the dialog.
#include "purchases/dialogs/LancaGrade.h"
#include "purchases/dialogs/ConsultasLancaGrade.h"
#include "purchases/dialogs/RegrasLancaGrade.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The code of a list line "CC - description".
QString CodigoDaLinha(const QListWidgetItem* i) { return i ? i->text().left(2) : QString(); }

// The texts of a list's lines.
QStringList LinhasDaLista(const QListWidget* lista)
{
    QStringList linhas;
    for (int i = 0; i < lista->count(); ++i)
        linhas << lista->item(i)->text();
    return linhas;
}

QListWidget* ListaComposta(QWidget* pai, const char* nome)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

TDefBotao BotaoComposta(const char* nome, const QString& texto) { return TDefBotao(texto, QString::fromLatin1(nome)).SemFoco(); }

// The grade being composed, its quantity and the totals; the lists are put
// by hand around them.
const TItemPagina kSelecaoComposta[] = {
    {BotaoComposta("btLancarSub", QStringLiteral(">")), {0, 2}},
    {TDefCampo(QStringLiteral("Grade (F2)"), QStringLiteral("Resultado")).Tamanho(60), {1, 0}},
    {TDefCampo(QStringLiteral("Qtde"), QStringLiteral("Quantidade")), {2, 0}},
    {TDefRotulo(QStringLiteral("LbGradesSel"), QStringLiteral("Grades Selecionadas")), {4, 0}},
    {TDefRotulo(QStringLiteral("LbTotalSub"), QStringLiteral("Total lançado:")), {6, 0}},
    {TDefRotulo(QStringLiteral("lbTotalSubLancado")), {6, 1}},
};

// The action row is declared into its own widget, which spans row 3 of the group. The < and <<
// buttons start disabled; PDicaLista enables them only while ListaGP has focus.
const TItemPagina kBotoesComposta[] = {
    {BotaoComposta("btLancaResultado", QStringLiteral("Lançar")), {0, 0}},
    {BotaoComposta("btLimpaResultado", QStringLiteral("Limpar")), {0, 1}},
    {BotaoComposta("btVoltaSub", QStringLiteral("<")).Desabilitado(), {0, 2}},
    {BotaoComposta("btVoltaTodosSub", QStringLiteral("<<")).Desabilitado(), {0, 3}},
    {BotaoComposta("btOkSub", QStringLiteral("F12")), {0, 4}},
    {BotaoComposta("btCancelSub", QStringLiteral("ESC")), {0, 5}},
};

} // namespace

// Builds the composite selection step once and leaves it hidden. Lista1 and Lista2 sit side by
// side in row 0, the composed grade and its quantity sit below them, the action row is at row 3,
// ListaGP (the chosen grades) spans row 5 and the total is at row 6. The button and double-click
// handlers are all wired here, so the other methods only fill and read these widgets.
void TFLancaGrade::PCriaSelecao()
{
    gbGradeSub = new QGroupBox(this);
    gbGradeSub->setObjectName(QStringLiteral("gbGradeSub"));
    TDeclaraPagina p(gbGradeSub);
    Lista1 = ListaComposta(gbGradeSub, "Lista1");
    Lista2 = ListaComposta(gbGradeSub, "Lista2");
    ListaGP = ListaComposta(gbGradeSub, "ListaGP");
    p.Em(Lista1, {0, 0});
    p.Em(Lista2, {0, 1});
    p.Em(ListaGP, {5, 0, 1, 3});
    ATRIBUI_DECLARADOS(p.Declara(kSelecaoComposta), btLancarSub, Resultado, Quantidade,
                      lbTotalSubLancado);
    auto* botoes = new QWidget(gbGradeSub);
    p.Em(botoes, {3, 0, 1, 3});
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesComposta), btLancaResultado, btLimpaResultado, btVoltaSub,
                      btVoltaTodosSub, btOkSub, btCancelSub);
    gbGradeSub->hide();
    // The group box joins the dialog's layout only when that layout is a QVBoxLayout; otherwise it
    // stays a child with no place in a layout.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->addWidget(gbGradeSub);
    connect(btLancarSub, &QPushButton::clicked, this, [this] { btLancarSubClick(); });
    connect(btLancaResultado, &QPushButton::clicked, this, [this] { btLancaResultadoClick(); });
    connect(btLimpaResultado, &QPushButton::clicked, this, [this] { Resultado->clear(); });
    connect(btVoltaSub, &QPushButton::clicked, this, [this] { btVoltaSubClick(); });
    connect(btVoltaTodosSub, &QPushButton::clicked, this, [this] { btVoltaTodosSubClick(); });
    // The ESC button empties the whole selection, the same as <<, and leaves the dialog open; only
    // the Esc key in TrataTeclaSelecao can close it.
    connect(btCancelSub, &QPushButton::clicked, this, [this] { btVoltaTodosSubClick(); });
    connect(btOkSub, &QPushButton::clicked, this, [this] { btOkSubClick(); });
    connect(Lista1, &QListWidget::itemDoubleClicked, this, [this] { btLancarSubClick(); });
    connect(Lista2, &QListWidget::itemDoubleClicked, this, [this] { btLancarSubClick(); });
    connect(ListaGP, &QListWidget::itemDoubleClicked, this, [this] { btVoltaSubClick(); });
    btLancarSub->hide();
}

// Reacts to focus entering or leaving the three lists, which drives their hints and buttons. The
// event is then always passed on to TFrmBasico, so it is never consumed here.
bool TFLancaGrade::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        && (objeto == Lista1 || objeto == Lista2 || objeto == ListaGP))
        PDicaLista(static_cast<QListWidget*>(objeto), evento->type() == QEvent::FocusIn);
    return TFrmBasico::eventFilter(objeto, evento);
}

// For ListaGP, the removal hint and the < and << buttons follow the focus: shown and enabled on
// entry, cleared and disabled on exit. For Lista1 or Lista2, entry selects row 0 when no row is
// current and the list is not empty, so Enter or > has a line to take. The > button is visible
// only while one of them has focus.
void TFLancaGrade::PDicaLista(QListWidget* lista, bool entra)
{
    if (lista == ListaGP) {
        if (entra)
            m_barra->showMessage(QStringLiteral("P/ Retirar o campo tecle <ENTER> ou dê um duplo Click c/ mouse"));
        else
            m_barra->clearMessage();
        btVoltaSub->setEnabled(entra);
        btVoltaTodosSub->setEnabled(entra);
        return;
    }
    if (entra) {
        if (lista->currentRow() < 0 && lista->count() > 0)
            lista->setCurrentRow(0);
        m_barra->showMessage(QStringLiteral("P/ Incluir o campo tecle <ENTER> ou dê um duplo Click c/ mouse"));
    }
    btLancarSub->setVisible(entra);
}

// The lines have the form code#quantity. Example: type 3 with ConfGradeEntNf not 1 and an empty
// list opens the selection step; its F12 calls back here with the chosen lines, which are not
// empty, so the grid is built. With ConfGradeEntNf 1, the selection step opens only when the
// product has no grades.
void TFLancaGrade::PMontaTela(const QStringList& listaRecebida)
{
    QStringList lista = listaRecebida;
    if (m_tipoGrade == 3 &&
        Consultas().ConfGradeEntNf() == 1) {
        // Every grade of the product, at zero.
        lista.clear();
        for (const QString& g : Consultas().CodigosGrade(m_produto))
            lista << g + QLatin1Char('#') + Formata(0);
    }
    if (m_tipoGrade != 3 || !lista.isEmpty()) {
        gbGradeSub->hide();
        GridGrade->show();
        BtOk->setEnabled(true);
        BtLimpar->setEnabled(true);
        PMontaGrade(lista);
        GridGrade->setFocus();
        return;
    }
    // The grid's Ok and Limpar stay disabled while grades are being chosen, so nothing can be
    // confirmed from this step.
    GridGrade->hide();
    BtOk->setEnabled(false);
    BtLimpar->setEnabled(false);
    lbObs->setText(QStringLiteral("Antes de lançar o estoque selecionar as grades desejadas"));
    lbObs->setStyleSheet(QStringLiteral("color: blue"));
    gbGradeSub->show();
    PMontaSub();
    Lista1->setFocus();
}

// Resets the step: it empties ListaGP and the composed grade, zeroes the quantity and reloads
// m_divisoes from Regras. Correta checks composed codes against m_divisoes, so it must be loaded
// before any composing.
void TFLancaGrade::PMontaSub()
{
    ListaGP->clear();
    Resultado->clear();
    Quantidade->setText(Formata(0));
    m_divisoes = Regras().Divisoes();
    Lista1->clear();
    Lista1->addItems(m_divisoes.Divisao1);
    Lista2->clear();
    Lista2->addItems(m_divisoes.Divisao2);
    for (QListWidget* l : {Lista1, Lista2})
        if (l->count() > 0)
            l->setCurrentRow(0);
    PAjustaTotalSub();
}

QString TFLancaGrade::FDescricaoComposta(const QString& grade) const { return Regras().DescricaoComposta(grade); }

bool TFLancaGrade::FExisteGrade(const QString& grade) const
{
    return TRegrasLancaGrade::Escolhida(LinhasDaLista(ListaGP), grade);
}

// Only the first four characters are sent, so any description that follows the code does not
// affect the lookup.
bool TFLancaGrade::FLocalizaGrade(const QString& grade) const
{
    return Consultas().ProdutoTemGrade(m_produto, grade.left(4));
}

// The focused list supplies its half of the code and the other half is kept. Example: Resultado
// starts with "1203", which m_divisoes accepts, and Lista2 has focus on "07 - …". c1 stays "12",
// c2 becomes "07", and Resultado shows the description of "1207". When neither list has focus, c1
// comes from Lista1. Focus moves from Lista1 to Lista2 to Resultado, so two Enters compose a
// grade.
void TFLancaGrade::btLancarSubClick()
{
    QWidget* foco = focusWidget();
    // The focused list gives its part; the other part comes from the grade
    // being composed, or from the other list's selection.
    const QString atual = Resultado->text().trimmed().left(4);
    const bool composta = atual.size() == 4 && m_divisoes.Correta(atual);
    QString c1 = composta ? atual.left(2) : CodigoDaLinha(Lista1->currentItem());
    QString c2 = composta ? atual.mid(2, 2) : CodigoDaLinha(Lista2->currentItem());
    if (foco == Lista2)
        c2 = CodigoDaLinha(Lista2->currentItem());
    else
        c1 = CodigoDaLinha(Lista1->currentItem());
    Resultado->setText(FDescricaoComposta(c1 + c2));
    if (foco == Lista1)
        Lista2->setFocus();
    else if (foco == Lista2)
        Resultado->setFocus();
}

// An empty field passes. Each refusal warns, empties Resultado, refocuses it and returns false.
// The checks run in this order: the code fits the divisions, it is not already chosen, and the
// product has it. The quantity is preset from the purchase order only when m_oc is set and
// FQuantidadeOC finds the grade; otherwise it is zero.
bool TFLancaGrade::ResultadoExit()
{
    const QString grade = Resultado->text().trimmed().left(4);
    if (grade.isEmpty())
        return true;
    auto recusa = [this](const QString& mensagem) {
        MsgAviso(mensagem);
        Resultado->clear();
        Resultado->setFocus();
        return false;
    };
    if (!m_divisoes.Correta(grade))
        return recusa(QStringLiteral("Grade inválida!"));
    if (Resultado->text().trimmed().size() == 4)
        Resultado->setText(FDescricaoComposta(grade));
    if (FExisteGrade(grade))
        return recusa(QStringLiteral("Grade já selecionada!"));
    if (!FLocalizaGrade(grade))
        return recusa(QStringLiteral("Grade não cadastrada para o produto \r") + lbProduto->text() + QLatin1Char('.'));
    double oc = 0;
    Quantidade->setText(Formata(!m_oc.isEmpty() && FQuantidadeOC(grade, oc) ? oc : 0));
    return true;
}

// Regras decides on the composed grade and quantity; this method only applies the verdict
// (warning, shown quantity, clearing, focus). An accepted grade is added as "text [quantity]".
// LinhasDaLista hands these texts back to Escolhida, Escolhidas and TotalEscolhidas.
void TFLancaGrade::btLancaResultadoClick()
{
    const double d = TRegrasLancaGrade::Quantidade(Quantidade->text());
    const TLancamentoComposta r = Regras().ConfereLancamento(Resultado->text().trimmed().left(4), d,
                                                             LinhasDaLista(ListaGP), lbProduto->text(), m_casas,
                                                             m_bloqueia, m_tolerancia);
    if (!r.Aviso.isEmpty())
        MsgAviso(r.Aviso);
    if (r.Mostra)
        Quantidade->setText(Formata(*r.Mostra));
    if (r.LimpaGrade)
        Resultado->clear();
    if (r.Foco != TLancamentoComposta::Nenhum)
        (r.Foco == TLancamentoComposta::Listas ? static_cast<QWidget*>(Lista1) : Quantidade)->setFocus();
    if (!r.Aceita)
        return;
    ListaGP->addItem(Resultado->text().trimmed() + QStringLiteral(" [") + Formata(d) + QLatin1Char(']'));
    PAjustaTotalSub();
    Resultado->clear();
    Quantidade->setText(Formata(0));
    Resultado->setFocus();
}

// With no current row, takeItem returns null, and deleting null does nothing.
void TFLancaGrade::btVoltaSubClick()
{
    delete ListaGP->takeItem(ListaGP->currentRow());
    PAjustaTotalSub();
}

void TFLancaGrade::btVoltaTodosSubClick()
{
    ListaGP->clear();
    Resultado->clear();
    for (QListWidget* l : {Lista1, Lista2})
        if (l->count() > 0)
            l->setCurrentRow(0);
    PAjustaTotalSub();
    Resultado->setFocus();
}

// The total is recomputed from ListaGP's texts rather than kept as a running sum, so every change
// to ListaGP must be followed by this call.
void TFLancaGrade::PAjustaTotalSub()
{
    lbTotalSubLancado->setText(Formata(TRegrasLancaGrade::TotalEscolhidas(LinhasDaLista(ListaGP))));
}

// With nothing chosen, it warns and resets the step. Otherwise Escolhidas turns the chosen lines
// into grid lines and passes them to PMontaTela.
void TFLancaGrade::btOkSubClick()
{
    if (ListaGP->count() == 0) {
        MsgAviso(QStringLiteral("Para lançar as grades você tem que escolher uma grade!"));
        btVoltaTodosSubClick();
        return;
    }
    PMontaTela(TRegrasLancaGrade::Escolhidas(LinhasDaLista(ListaGP)));
    lbObs->clear();
    BtOk->setFocus();
}

// Handles keys only while the selection group is visible, and returns true when a key was handled.
// F2, F12 and Esc act wherever the focus is. Enter acts according to the focused control.
bool TFLancaGrade::TrataTeclaSelecao(QKeyEvent* e)
{
    if (!gbGradeSub || !gbGradeSub->isVisible())
        return false;
    QWidget* c = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_F2) {
        Resultado->setFocus();
        return true;
    }
    if (k == Qt::Key_F12) {
        btOkSubClick();
        return true;
    }
    // Esc goes back one level at a time: it clears a composed grade; if there is none, it closes
    // the dialog when nothing is chosen, and otherwise clears the chosen list.
    if (k == Qt::Key_Escape) {
        if (!Resultado->text().trimmed().isEmpty())
            Resultado->clear();
        else if (ListaGP->count() == 0)
            reject();
        else
            btVoltaTodosSubClick();
        return true;
    }
    if (c == ListaGP && (k == Qt::Key_Delete || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        btVoltaSubClick();
        return true;
    }
    if (k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    if (c == Lista1 || c == Lista2) {
        btLancarSubClick();
        return true;
    }
    if (c == Resultado) {
        // ResultadoExit also returns true for an empty field, so the text check keeps the focus on
        // Resultado when there is nothing to quantify.
        if (ResultadoExit() && !Resultado->text().trimmed().isEmpty())
            Quantidade->setFocus();
        return true;
    }
    if (c == Quantidade) {
        btLancaResultadoClick();
        return true;
    }
    return false;
}
