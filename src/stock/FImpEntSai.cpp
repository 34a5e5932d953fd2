/*
 * Builds a filter window for a report of stock entries and exits. The user gives a period, an
 * optional document and an optional movement kind, and picks the orderings. Ok turns the filter
 * into rows through FMontaConsultaEntSai and prints them through PGeraRelatorioEntSai. The kind is
 * held twice, as a one-letter field (TipoMov) and as a combo (MostraMovimento); TipoMovChange
 * keeps the combo and the per-product total box in step with the field. While a report prints,
 * m_imprimindo and m_abortar are shared between the progress callback and closeEvent, so a close
 * request turns into an abort flag instead of a close.
 */
#include "stock/FImpEntSai.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "stock/ComponentesEstoque.h"
#include "stock/GravaMovEnSai.h"

#include "core/GravadorRegistro.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using estoque::Nomeia;

namespace {

// Both order combos offer these entries; BtOkClick reads only their index, so index 1 means by
// description and this order must be kept.
const QStringList kOrdensImpEntSai{QStringLiteral("Código"), QStringLiteral("Descrição")};

// The filter, its labels left of the fields, and the buttons below it (Enter
// on one presses it).
const TItemPagina kFiltroImpEntSai[] = {
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("Dt_Movimento")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("Dt_Movimento2")).Data(), {0, 2}},
    {TDefCampo(QStringLiteral("Documento"), QStringLiteral("Documento")).Tamanho(10), {1, 0}},
    {TDefCampo(QStringLiteral("Movimento"), QStringLiteral("TipoMov")).Tamanho(1), {2, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraMovimento"), {QStringLiteral("Entrada"), QStringLiteral("Saída")},
               {QStringLiteral("E"), QStringLiteral("S")}),
     {2, 2, 1, 2}},
    {TDefCaixa(QStringLiteral("Totalizar por Produto?"), QStringLiteral("ckTotProd")), {3, 1, 1, 3}},
    {TDefCombo(QStringLiteral("Ordenar Produto Por:"), QStringLiteral("Ordem1"), kOrdensImpEntSai, {}).Padrao(kOrdensImpEntSai.at(0)),
     {4, 0}},
    {TDefCombo(QStringLiteral("Ordenar Grade Por:"), QStringLiteral("Ordem2"), kOrdensImpEntSai, {}).Padrao(kOrdensImpEntSai.at(0)),
     {4, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter(), {5, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BitBtn2")).ClicaComEnter(), {5, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("btSair")).ClicaComEnter(), {5, 3}},
};

} // namespace

TFImpEntSai::TFImpEntSai(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FImpEntSai"));
    setWindowTitle(QStringLiteral("Relatórios de Produtos Entrada/Saída"));
    m_painel = new QWidget(this);
    TDeclaraPagina p(m_painel);
    // The widgets declared from kFiltroImpEntSai are bound here to the named members; every
    // connect below relies on these members being set.
    const QList<QWidget*> feitos = p.Declara(kFiltroImpEntSai);
    ATRIBUI_DECLARADOS(feitos, Dt_Movimento, Dt_Movimento2, Documento, TipoMov, MostraMovimento, ckTotProd, Ordem1, Ordem2, BtOk,
                      BitBtn2, btSair);
    TConexao* c = ConexaoPrincipal();
    // With serial control on, a third kind is offered; FValidaTipoMov accepts a letter only if the
    // combo holds it as item data, so without this entry a typed "C" is refused.
    if (FParametroFat(c, QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        MostraMovimento->addItem(QStringLiteral("Compra"), QStringLiteral("C"));
    // m_grade is read once, here; it decides whether the grade ordering and the per-product total
    // are shown and is passed to the report generator.
    m_grade = FParametroFat(c, QStringLiteral("CONTROLEGRADE")) == QLatin1String("S");
    BarraProgresso = Nomeia(new QProgressBar(this), "BarraProgresso");
    BarraProgresso->setValue(0);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_painel);
    v->addWidget(BarraProgresso);
    // The label of Ordem2 is looked up by its object name, since only the field itself is bound to
    // a member.
    for (QWidget* w :
         {static_cast<QWidget*>(ckTotProd), static_cast<QWidget*>(Ordem2), m_painel->findChild<QWidget*>(QStringLiteral("LbOrdem2"))})
        w->setVisible(m_grade);

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { PLimpaCampos(); });
    // The bar is reset before closing; while a report prints, closeEvent still turns the close
    // into the abort question.
    connect(btSair, &QPushButton::clicked, this, [this] {
        BarraProgresso->setValue(0);
        close();
    });
    // Typed letters are upper-cased so they match the combo's data letters; the combo and the
    // total box then follow the field.
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        TipoMovChange();
    });
    // Picking in the combo writes its data letter into the field, which is the value that
    // validation and the filter read.
    connect(MostraMovimento, &QComboBox::activated, this, [this](int i) {
        TipoMov->setText(MostraMovimento->itemData(i).toString());
        TipoMovChange();
    });
    // Enter on a date or the document checks it and moves on.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    // Each validator decides whether the cursor moves on; the document has no check of its own, so
    // its lambda always passes.
    m_barra->EnterSegue(Dt_Movimento, [this] { return FValidaDataIni(); }, Dt_Movimento2);
    m_barra->EnterSegue(Dt_Movimento2, [this] { return FValidaDataFim(); }, Documento);
    m_barra->EnterSegue(Documento, [] { return true; }, TipoMov);
    Dt_Movimento->setFocus();
}

// Selects the combo entry whose data equals the trimmed letter; findData gives -1 for an empty or
// unknown letter, which clears the selection. The per-product total applies only with no kind
// chosen, so any kind disables and unchecks the box.
void TFImpEntSai::TipoMovChange()
{
    const QString t = TipoMov->text().trimmed();
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(t));
    ckTotProd->setEnabled(t.isEmpty());
    if (!t.isEmpty())
        ckTotProd->setChecked(false);
}

// An empty start means from a fixed earliest date; CompletaData then fills in a partly typed date
// before it is parsed. On failure the cursor goes back to the field, so Enter does not move on.
bool TFImpEntSai::FValidaDataIni()
{
    if (Dt_Movimento->Vazia())
        Dt_Movimento->setText(QStringLiteral("01/01/1901"));
    Dt_Movimento->setText(CompletaData(Dt_Movimento->text()));
    if (!Dt_Movimento->DataValor().isValid()) {
        MsgInformacao(QStringLiteral("Data inicial inválida!"));
        Dt_Movimento->setFocus();
        return false;
    }
    return true;
}

// An empty end means a fixed far date. The range test runs only when the start is valid; an
// inverted range clears the end, so the next Enter on it refills it with the far date.
bool TFImpEntSai::FValidaDataFim()
{
    if (Dt_Movimento2->Vazia())
        Dt_Movimento2->setText(QStringLiteral("01/01/2999"));
    Dt_Movimento2->setText(CompletaData(Dt_Movimento2->text()));
    if (!Dt_Movimento2->DataValor().isValid()) {
        MsgInformacao(QStringLiteral("Data final inválida!"));
        Dt_Movimento2->setFocus();
        return false;
    }
    if (Dt_Movimento->DataValor().isValid() && Dt_Movimento->DataValor() > Dt_Movimento2->DataValor()) {
        MsgInformacao(QStringLiteral("Data movimento final não pode ser inferior a data inicial."));
        Dt_Movimento2->clear();
        Dt_Movimento2->setFocus();
        return false;
    }
    return true;
}

// The trimmed text is written back so the filter never carries spaces. An empty kind passes and
// means every kind; a letter not among the combo's data is refused and cleared. Both paths end in
// TipoMovChange so the combo and the total box match the field.
bool TFImpEntSai::FValidaTipoMov()
{
    const QString t = TipoMov->text().trimmed();
    TipoMov->setText(t);
    if (!t.isEmpty() && MostraMovimento->findData(t) < 0) {
        MsgAviso(QStringLiteral("Tipo inválido!"));
        TipoMov->clear();
        TipoMovChange();
        TipoMov->setFocus();
        return false;
    }
    TipoMovChange();
    return true;
}

// Resets the filter fields but keeps the two order combos as chosen. Runs after every Ok, whether
// or not anything printed.
void TFImpEntSai::PLimpaCampos()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(Dt_Movimento), static_cast<QLineEdit*>(Dt_Movimento2), Documento, TipoMov})
        e->clear();
    MostraMovimento->setCurrentIndex(-1);
    ckTotProd->setChecked(false);
    ckTotProd->setEnabled(true);
    BarraProgresso->setValue(0);
    Dt_Movimento->setFocus();
}

void TFImpEntSai::BtOkClick()
{
    // The order matters: a bad start date stops before the end date is defaulted or checked, and
    // the kind is checked last.
    if (!FValidaDataIni() || !FValidaDataFim() || !FValidaTipoMov())
        return;
    TFiltroRelEntSai f;
    f.DataIni = Dt_Movimento->DataValor();
    f.DataFim = Dt_Movimento2->DataValor();
    f.Documento = Documento->text().trimmed();
    f.TipoMov = TipoMov->text().trimmed();
    f.OrdemProdutoDescricao = Ordem1->currentIndex() == 1;
    // The grade ordering counts only when the grade is shown; otherwise it is false whatever
    // Ordem2 holds.
    f.OrdemGradeDescricao = m_grade && Ordem2->currentIndex() == 1;
    // Rows are fetched for the logged-in company only.
    const QVector<TLinhaRelEntSai> linhas = FMontaConsultaEntSai(ConexaoPrincipal(), LoginContext().CodEmpresa, f);
    if (linhas.isEmpty())
        MsgInformacao(QStringLiteral("Não há registros para serem impressos!"));
    else
        PImprime(linhas);
    PLimpaCampos();
}

void TFImpEntSai::PImprime(const QVector<TLinhaRelEntSai>& linhas)
{
    // No destination, or "C", only brings this window back to the front; nothing is printed.
    const QString destino = FDestinoLista(this);
    if (destino.isEmpty() || destino == QLatin1String("C")) {
        raise();
        activateWindow();
        return;
    }
    // Without the grade a fixed column header string is passed; with the grade it is left empty.
    const std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(
        this,
        {149, QStringLiteral("RELATORIO DE PRODUTOS ENTRADA/ SAIDA"), QString(),
         m_grade ? QString()
                 : QStringLiteral("DATA,000;DOCUMENTO,012;CODIGO,024;PRODUTO,032;REFERENCIA,76;UNIDADE,97;"
                                  "TIPO,106;QUANT.,122;VALOR UN.,129;PRECO,144")},
        destino);
    // No output opened means no report; the panel was not yet locked, so nothing needs undoing.
    if (!saida)
        return;
    // The panel is locked and m_imprimindo set before generation starts, so closeEvent turns a
    // close into the abort question instead of closing mid-report.
    m_painel->setEnabled(false);
    m_abortar = false;
    m_imprimindo = true;
    BarraProgresso->setRange(0, linhas.size());
    // The callback gets the zero-based row index, so i + 1 is rows done: after row 0 of 50 the bar
    // reads 1 of 50. processEvents lets the Exit button and its question run inside the loop, and
    // returning m_abortar tells the generator to stop. The per-product total is requested only
    // with the grade on.
    PGeraRelatorioEntSai(*saida, linhas, m_grade, m_grade && ckTotProd->isChecked(), [this](int i) {
        BarraProgresso->setValue(i + 1);
        QApplication::processEvents();
        return m_abortar;
    });
    // Finaliza runs after an aborted run too, closing whatever was written so far.
    saida->Finaliza();
    m_imprimindo = false;
    m_painel->setEnabled(true);
}

void TFImpEntSai::closeEvent(QCloseEvent* e)
{
    // While printing the window never closes: a yes only sets the abort flag, which the progress
    // callback returns at the next row, and the event is ignored either way.
    if (m_imprimindo) {
        if (MsgPergunta(QStringLiteral("Deseja abortar o relatório?")))
            m_abortar = true;
        e->ignore();
        return;
    }
    TFrmChildBasico::closeEvent(e);
}

bool TFImpEntSai::TrataTecla(QKeyEvent* e)
{
    // Returns true when the key is used here; anything not handled falls through to the base class
    // at the end.
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (m_barra->EnterNoCampo(e, c))
        return true;
    // Escape in the dropped-down list empties the kind and moves on.
    if (e->key() == Qt::Key_Escape && FTeclaNaLista(c, MostraMovimento)) {
        MostraMovimento->hidePopup();
        TipoMov->clear();
        TipoMovChange();
        (m_grade && ckTotProd->isEnabled() ? static_cast<QWidget*>(ckTotProd) : Ordem1)->setFocus();
        return true;
    }
    if (enter && (c == TipoMov || c == MostraMovimento)) {
        // Entering the list with the kind blank drops it down.
        if (c == MostraMovimento && !FListaAberta(this)
            && FAbreListaComEnter(MostraMovimento, TipoMov->text().trimmed().isEmpty()))
            return true;
        // A valid kind sends the cursor to the total box when it is shown and enabled, else to the
        // product order; an invalid kind has already been cleared and refocused by FValidaTipoMov.
        if (FValidaTipoMov())
            (m_grade && ckTotProd->isEnabled() ? static_cast<QWidget*>(ckTotProd) : Ordem1)->setFocus();
        return true;
    }
    // Delete on the combo clears the kind as Escape does, but leaves the cursor where it is.
    if (e->key() == Qt::Key_Delete && c == MostraMovimento) {
        MostraMovimento->setCurrentIndex(-1);
        TipoMov->clear();
        TipoMovChange();
        return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}
