#include "printing/ConfigImp.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/GravaConfigImp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Caption of the main window's active child window: the report being set up.
// Without a main window, the window that opened the print dialogs.
QString TituloFilhaAtiva(QWidget* pai)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* area = w->findChild<QMdiArea*>();
        QMdiSubWindow* filha = area ? area->activeSubWindow() : nullptr;
        if (!filha && area)
            filha = area->currentSubWindow();
        if (filha)
            return filha->widget() ? filha->widget()->windowTitle() : filha->windowTitle();
    }
    QWidget* externa = nullptr;
    for (QWidget* p = pai; p; p = p->parentWidget())
        externa = p->window();
    return externa ? externa->windowTitle() : QString();
}

// The report's window, the printer and its port; after the line counts,
// the pitch and the switches ("Configuração Local" last, so that Enter
// reaches it after the others).
const TItemPagina kImpressoraConfigImp[] = {
    {TDefRotulo("LbTitulo"), {0, 0, 1, 2}},
    {TDefCombo("Impressora", "CbImpressora",
               {"Impressora Padrão do Windows", "Canon BJC4000", "Família HP Deskjet 500", "Família HP Deskjet 600",
                "Emilia PS", "Epson 24 Agulhas", "Epson 9   Agulhas", "Epson Stylus C2", "Padrão IBM", "Rima"},
               {})
         .Padrao("Impressora Padrão do Windows"),
     {1, 0}},
    {TDefCombo("Porta", "CbPorta",
               {"Impressora Padrão do Windows", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
                "COM1", "COM2", "COM3", "COM4"},
               {})
         .Padrao("Impressora Padrão do Windows"),
     {2, 0}},
};

const TItemPagina kModoConfigImp[] = {
    {TDefCombo("Compressão", "CbCompressao",
               {"Compressão em 10    c/pol", "Compressão em 12    c/pol", "Compressão em 17,5 c/pol",
                "Compressão em 20    c/pol"},
               {})
         .Padrao("Compressão em 10    c/pol"),
     {6, 0}},
    {TDefCaixa("Negrito", "CkNegrito"), {7, 0, 1, 2}},
    {TDefCaixa("Expandido", "CkExpandido"), {8, 0, 1, 2}},
    {TDefCaixa("8 Linhas Por Polegada", "CkOitoLinhas"), {9, 0, 1, 2}},
    {TDefCaixa("Impressão Windows", "CkWindows"), {10, 0, 1, 2}},
    {TDefCaixa("Impressão em Paisagem", "CkPaisagem"), {11, 0, 1, 2}},
    {TDefCaixa("Salva Alterações Como Padrão", "CkPadrao"), {12, 0, 1, 2}},
    {TDefCaixa("Configuração Local", "CkLocal"), {13, 0, 1, 2}},
};

const TItemPagina kBotoesConfigImp[] = {
    {TDefBotao("&OK", "BtOk"), {0, 0}},
    {TDefBotao("&Cancelar", "BtCancelar"), {0, 1}},
    {TDefBotao("&Restaura Padrão", "BtRestaura"), {0, 2}},
};

// The switches and the settings they show.
const std::pair<QCheckBox* TConfigImp::*, bool TConfigRelatorio::*> kCaixasConfigImp[] = {
    {&TConfigImp::CkNegrito, &TConfigRelatorio::Negrito},
    {&TConfigImp::CkExpandido, &TConfigRelatorio::Expandido},
    {&TConfigImp::CkOitoLinhas, &TConfigRelatorio::OitoLinhas},
    {&TConfigImp::CkWindows, &TConfigRelatorio::Windows},
    {&TConfigImp::CkPaisagem, &TConfigRelatorio::Paisagem},
};

} // namespace

TConfigImp::TConfigImp(QWidget* pai, TConexao* conexao, const QString& nomeRelatorio)
    : TFrmBasico(pai), m_conexao(conexao), m_chave(nomeRelatorio.left(8))
{
    setObjectName(QStringLiteral("ConfigImp"));
    setWindowTitle(QStringLiteral("Configurar Impressão"));
    // The print-destination dialog owns it for one showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    TDeclaraPagina p(g);
    ATRIBUI_DECLARADOS(p.Declara(kImpressoraConfigImp), LbTitulo, CbImpressora, CbPorta);
    CbPorta->setEditable(true);
    const auto numero = [&](const char* nome, const QString& rotulo, int linha) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(nome));
        s->setRange(0, 9999);
        connect(s, &QSpinBox::valueChanged, this, [this] { CkLocal->setEnabled(true); });
        p.Em(s, rotulo, {linha, 0});
        return s;
    };
    EdLinhas = numero("EdLinhas", QStringLiteral("Número de Linhas .............................."), 3);
    EdMargemSuperior = numero("EdMargemSuperior", QStringLiteral("Margem Superior ................................"), 4);
    EdMargemInferior = numero("EdMargemInferior", QStringLiteral("Margem Inferior .................................."), 5);
    EdMargemSuperior->setToolTip(QStringLiteral("Em número de linhas"));
    EdMargemInferior->setToolTip(QStringLiteral("Em número de linhas"));
    ATRIBUI_DECLARADOS(p.Declara(kModoConfigImp), CbCompressao, CkNegrito, CkExpandido, CkOitoLinhas, CkWindows,
                      CkPaisagem, CkPadrao, CkLocal);
    auto* h = new QGridLayout;
    v->addLayout(h);
    ATRIBUI_DECLARADOS(TDeclaraPagina(h).Declara(kBotoesConfigImp), BtOk, BtCancelar, BtRestaura);
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtRestaura, &QPushButton::clicked, this, [this] { RestauraPadrao(); });
    Carrega();
    // The lists' keys reach this form first, also while they are dropped down.
    for (QComboBox* lista : {CbImpressora, CbPorta})
        lista->view()->installEventFilter(this);
    CbImpressora->setFocus();
}

TGravaConfigImp TConfigImp::Gravacao() const { return TGravaConfigImp(m_conexao, m_chave); }

void TConfigImp::Carrega()
{
    bool local = false;
    const std::optional<TConfigRelatorio> c = Gravacao().Le(local);
    CkLocal->setChecked(local);
    if (!c) {
        RestauraPadrao();
    } else {
        Mostra(*c);
        CbPorta->setCurrentIndex(c->Porta.isEmpty() ? 0 : qMax(-1, CbPorta->findText(c->Porta)));
        CbPorta->setEditText(c->Porta.isEmpty() ? CbPorta->itemText(0) : c->Porta);
        for (const auto& [caixa, opcao] : kCaixasConfigImp)
            (this->*caixa)->setChecked((*c).*opcao);
        m_paisagemLida = c->Paisagem;
    }
    // Numbers loaded above must not count as changes.
    CkLocal->setChecked(local);
    CkLocal->setEnabled(!local);
    // Named after the window whose report it sets up, else after the
    // report's key; with neither (opened from the menu with no window open)
    // the caption names nothing rather than end in a bare colon.
    QString alvo = TituloFilhaAtiva(parentWidget()).trimmed();
    if (alvo.isEmpty())
        alvo = m_chave.trimmed();
    QString titulo = alvo.isEmpty() ? QStringLiteral("Opcões de Impressão")
                                    : QStringLiteral("Opcões de Impressão para o : ") + alvo;
    if (local)
        titulo += QStringLiteral(" (") + NomeComputador() + QStringLiteral(")");
    LbTitulo->setText(titulo);
}

void TConfigImp::Mostra(const TConfigRelatorio& c)
{
    EdLinhas->setValue(c.Linhas);
    EdMargemSuperior->setValue(c.MargemSuperior);
    EdMargemInferior->setValue(c.MargemInferior);
    if (c.Impressora >= 0)
        CbImpressora->setCurrentIndex(c.Impressora);
    if (c.Compressao >= 0)
        CbCompressao->setCurrentIndex(c.Compressao);
}

void TConfigImp::RestauraPadrao()
{
    const std::optional<TConfigRelatorio> c = Gravacao().Padrao();
    if (!c)
        return;
    Mostra(*c);
    const int ip = c->Porta.isEmpty() ? 0 : CbPorta->findText(c->Porta);
    if (ip >= 0)
        CbPorta->setCurrentIndex(ip);
    // The defaults only check the switches they hold.
    for (auto [caixa, marcada] : {std::pair{CkNegrito, c->Negrito}, {CkExpandido, c->Expandido}, {CkOitoLinhas, c->OitoLinhas}})
        if (marcada)
            caixa->setChecked(true);
}

TConfigRelatorio TConfigImp::Le() const
{
    TConfigRelatorio c;
    c.Linhas = EdLinhas->value();
    c.MargemSuperior = EdMargemSuperior->value();
    c.MargemInferior = EdMargemInferior->value();
    const int i = CbPorta->currentIndex();
    const QString texto = CbPorta->currentText();
    c.Porta = i < 0 || texto != CbPorta->itemText(i) ? texto : i == 0 ? QString() : CbPorta->itemText(i);
    c.Impressora = CbImpressora->currentIndex();
    c.Compressao = CbCompressao->currentIndex();
    for (const auto& [caixa, opcao] : kCaixasConfigImp)
        c.*opcao = (this->*caixa)->isChecked();
    return c;
}

void TConfigImp::Ok()
{
    QStringList& a = OpcoesImpressao().ConfigAvulsa;
    if (CkPadrao->isChecked() || CkLocal->isChecked()) {
        const QString erro = Gravacao().Grava(Le(), CkLocal->isChecked());
        if (!erro.isEmpty())
            MsgAviso(erro);
        a = QStringList(11, QString());
    } else {
        a = TGravaConfigImp::Avulsa(Le(), m_paisagemLida);
    }
    accept();
}

bool TConfigImp::eventFilter(QObject* objeto, QEvent* evento)
{
    // Escape on a dropped-down list is a key of this form, not a shortcut
    // the list closes itself with: it arrives as a key press below.
    if (evento->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
        for (QComboBox* lista : {CbImpressora, CbPorta})
            if (objeto == lista->view() && lista->view()->isVisible()) {
                evento->accept();
                return true;
            }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TConfigImp::TrataTecla(QKeyEvent* e)
{
    // Escape with a list dropped down sets it to its first item and closes
    // the list, which keeps the focus.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        for (QComboBox* lista : {CbImpressora, CbPorta})
            if (lista->view() && lista->view()->isVisible()) {
                lista->hidePopup();
                lista->setCurrentIndex(0);
                lista->setFocus();
                return true;
            }
    }
    // Enter never presses OK by itself: on a box it moves on like in a
    // field, on a button it presses that button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        QWidget* foco = ControleDaTecla();
        if (auto* botao = qobject_cast<QPushButton*>(foco)) {
            botao->click();
            return true;
        }
        if (qobject_cast<QAbstractButton*>(foco)) {
            focusNextChild();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}
