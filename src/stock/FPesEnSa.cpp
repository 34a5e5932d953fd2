/*
 * Search dialog for manual stock entries and exits: it collects a period and a movement kind and
 * writes them into the caller's TFiltroPesqEnSai. The kind can be typed as a letter or picked in
 * the combo, and each edit sets the other to match; "Compra" is offered in the combo only under
 * serial control. Enter walks start date, end date, kind and Ok, running each field's check before
 * moving on. Ok runs every check again, fills the filter and accepts, while any other way out
 * clears the filter's fields and sets CancelouPesq.
 */
#include "stock/FPesEnSa.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Letters accepted when the kind is typed; "C" is accepted here even when the combo was built
// without "Compra".
const QMap<QString, QString>& Textos()
{
    static const QMap<QString, QString> t{{QStringLiteral("E"), QStringLiteral("Entrada")},
                                          {QStringLiteral("S"), QStringLiteral("Saída")},
                                          {QStringLiteral("C"), QStringLiteral("Compra")},
                                          {QStringLiteral("T"), QStringLiteral("Todos")}};
    return t;
}

// The period and the kind, each label left of its field; the buttons below.
const TItemPagina kFiltroPesEnSa[] = {
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral(" a "), QStringLiteral("DataFim")).Data(), {0, 2}},
    {TDefCampo(QStringLiteral("Movimento"), QStringLiteral("TipoMov")).Tamanho(1), {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraMovimento"), {}, {}), {1, 2, 1, 2}},
};
const TItemPagina kBotoesPesEnSa[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).Dica(QStringLiteral("Pesquisa")).ClicaComEnter(), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).Dica(QStringLiteral("Limpa as informações")).ClicaComEnter(),
     {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).Dica(QStringLiteral("Sai desta tela")).ClicaComEnter(), {0, 2}},
};

} // namespace

TFPesEnSa::TFPesEnSa(TFiltroPesqEnSai* filtro, bool controleSerie, QWidget* pai) : TFrmBasico(pai), m_filtro(filtro)
{
    setObjectName(QStringLiteral("FPesEnSa"));
    setWindowTitle(QStringLiteral("Pesquisa Entradas/Saídas"));
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kFiltroPesEnSa), DataIni, DataFim, TipoMov, MostraMovimento);
    MostraMovimento->addItem(QStringLiteral("Entrada"), QStringLiteral("E"));
    MostraMovimento->addItem(QStringLiteral("Saída"), QStringLiteral("S"));
    if (controleSerie)
        MostraMovimento->addItem(QStringLiteral("Compra"), QStringLiteral("C"));
    MostraMovimento->addItem(QStringLiteral("Todos"), QStringLiteral("T"));
    // The dialog opens with no kind selected, matching the empty kind field.
    MostraMovimento->setCurrentIndex(-1);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesPesEnSa), BtOk, BtLimpar, BtSair);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        DataIni->clear();
        DataFim->clear();
        TipoMov->clear();
        MostraMovimento->setCurrentIndex(-1);
        DataIni->setFocus();
    });
    // The typed letter is uppercased and the combo follows it; a letter with no combo entry makes
    // findData return -1, which clears the selection.
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        MostraMovimento->setCurrentIndex(MostraMovimento->findData(t.toUpper()));
    });
    // Picking an entry writes its letter into the kind field, so the field is what BtOkClick
    // reads.
    connect(MostraMovimento, &QComboBox::activated, this,
            [this](int i) { TipoMov->setText(MostraMovimento->itemData(i).toString()); });
    // Enter on a field runs its exit and moves on.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    m_barra->EnterSegue(DataIni, [this] { return DataIniExit2(); }, DataFim);
    m_barra->EnterSegue(DataFim, [this] { return DataFimExit2(); }, TipoMov);
    m_barra->EnterSegue(TipoMov, [this] { return TipoMovExit2(); }, BtOk);
    DataIni->setFocus();
}

// A blank start date takes a fixed earliest date, leaving the period open at its start; a typed
// one is checked against the end date.
bool TFPesEnSa::DataIniExit2()
{
    if (DataIni->Vazia()) {
        DataIni->setText(QStringLiteral("01/01/1950"));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Ini"), true);
}

// A blank end date takes a fixed latest date, leaving the period open at its end; a typed one is
// checked against the start date.
bool TFPesEnSa::DataFimExit2()
{
    if (DataFim->Vazia()) {
        DataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Fim"), true);
}

// The kind is stored trimmed. Blank is accepted and clears the combo; a letter outside Textos is
// refused, cleared and refocused.
bool TFPesEnSa::TipoMovExit2()
{
    const QString t = TipoMov->text().trimmed();
    TipoMov->setText(t);
    if (!t.isEmpty() && !Textos().contains(t)) {
        MsgAviso(QStringLiteral("Tipo inválido!"));
        TipoMov->clear();
        TipoMov->setFocus();
        return false;
    }
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(t));
    return true;
}

// All three checks run again, so blank dates are filled even when Enter never left them. The
// filter is reset and then gets the first ten characters of each date and the kind's first letter.
void TFPesEnSa::BtOkClick()
{
    if (!DataIniExit2() || !DataFimExit2() || !TipoMovExit2())
        return;
    *m_filtro = TFiltroPesqEnSai();
    m_filtro->DataIniPesq = DataIni->text().left(10);
    m_filtro->DataFimPesq = DataFim->text().left(10);
    m_filtro->TipoMovPesq = TipoMov->text().left(1);
    // m_ok tells done that this close came from a real search, so it must keep the filter it just
    // filled.
    m_ok = true;
    accept();
}

void TFPesEnSa::done(int resultado)
{
    // Sair, Escape and the title bar all leave without searching.
    if (!m_ok) {
        m_filtro->DataIniPesq.clear();
        m_filtro->DataFimPesq.clear();
        m_filtro->TipoMovPesq.clear();
        m_filtro->CancelouPesq = true;
    }
    TFrmBasico::done(resultado);
}

// Keys not handled here go to the Enter chain set up in the constructor and then to the base form.
bool TFPesEnSa::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    // Escape in the dropped-down list empties the kind and moves on.
    if (e->key() == Qt::Key_Escape && FTeclaNaLista(c, MostraMovimento)) {
        MostraMovimento->hidePopup();
        TipoMov->clear();
        MostraMovimento->setCurrentIndex(-1);
        MostraMovimento->setFocus();
        focusNextChild();
        return true;
    }
    // Enter on the list: dropped down while the kind is blank, else the kind
    // is checked as on leaving it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && c == MostraMovimento && !FListaAberta(this)) {
        if (!FAbreListaComEnter(MostraMovimento, TipoMov->text().trimmed().isEmpty()) && TipoMovExit2())
            BtOk->setFocus();
        return true;
    }
    return m_barra->EnterNoCampo(e, c) || TFrmBasico::TrataTecla(e);
}
