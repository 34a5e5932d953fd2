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

const QStringList kModelos = {QString(), "pfCanonBJC4000", "pfDeskjet500", "pfDeskjet600", "pfEmiliaPS",
                              "pfEpson24pinos", "pfEpson9pinos", "pfEpsonStylusC2", "pfPadraoIBM", "pfRima"};
const QStringList kCompressoes = {QString(), "pElite12", "pCompr175", "pCompr20"};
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
    {TDefCombo("Porta", "CbPorta", {"Impressora Padrão do Windows"}, {}).Padrao("Impressora Padrão do Windows"), {2, 0}},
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
    AtribuiDeclarados(p.Declara(kImpressoraConfigImp), LbTitulo, CbImpressora, CbPorta);
    CbPorta->setEditable(true);
    for (int i = 1; i <= 9; ++i)
        CbPorta->addItem(QStringLiteral("LPT%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        CbPorta->addItem(QStringLiteral("COM%1").arg(i));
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
    AtribuiDeclarados(p.Declara(kModoConfigImp), CbCompressao, CkNegrito, CkExpandido, CkOitoLinhas, CkWindows,
                      CkPaisagem, CkPadrao, CkLocal);
    auto* h = new QGridLayout;
    v->addLayout(h);
    AtribuiDeclarados(TDeclaraPagina(h).Declara(kBotoesConfigImp), BtOk, BtCancelar, BtRestaura);
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtRestaura, &QPushButton::clicked, this, [this] { RestauraPadrao(); });
    Carrega();
    // The lists' keys reach this form first, also while they are dropped down.
    for (QComboBox* lista : {CbImpressora, CbPorta})
        lista->view()->installEventFilter(this);
    CbImpressora->setFocus();
}

void TConfigImp::Carrega()
{
    TSQLQuery q;
    PreparaQueryRelatorP(q, m_conexao);
    q.ParamByName(QStringLiteral("Sistema")).SetAsString(LoginContext().Sistema);
    q.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(FOpcaoMenuFilial(m_conexao, m_chave));
    q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
    q.Open();
    const bool local = !q.IsEmpty();
    CkLocal->setChecked(local);
    if (!local) {
        q.Close();
        q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(QStringLiteral("*DEFAULT*"));
        q.Open();
    }
    if (q.IsEmpty()) {
        RestauraPadrao();
    } else {
        EdLinhas->setValue(q.FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger());
        EdMargemSuperior->setValue(q.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger());
        EdMargemInferior->setValue(q.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger());
        const QString porta = q.FieldByName(QStringLiteral("PORTA")).AsString().trimmed();
        CbPorta->setCurrentIndex(porta.isEmpty() ? 0 : qMax(-1, CbPorta->findText(porta)));
        CbPorta->setEditText(porta.isEmpty() ? CbPorta->itemText(0) : porta);
        const int m = int(kModelos.indexOf(q.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed()));
        if (m >= 0)
            CbImpressora->setCurrentIndex(m);
        const int c = int(kCompressoes.indexOf(q.FieldByName(QStringLiteral("COMPRESSAO")).AsString().trimmed()));
        if (c >= 0)
            CbCompressao->setCurrentIndex(c);
        const auto v = [&](const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString() == QLatin1String("V"); };
        CkNegrito->setChecked(v("NEGRITO"));
        CkExpandido->setChecked(v("EXPANDIDO"));
        CkOitoLinhas->setChecked(v("XL_P"));
        CkWindows->setChecked(v("ESTILOWINDOWS"));
        CkPaisagem->setChecked(v("PAISAGEM"));
        m_paisagemLida = q.FieldByName(QStringLiteral("PAISAGEM")).AsString();
    }
    // Numbers loaded above must not count as changes.
    CkLocal->setChecked(local);
    CkLocal->setEnabled(!local);
    QString titulo = QStringLiteral("Opcões de Impressão para o : ");
    titulo += TituloFilhaAtiva(parentWidget());
    if (local)
        titulo += QStringLiteral(" (") + NomeComputador() + QStringLiteral(")");
    LbTitulo->setText(titulo);
}

void TConfigImp::RestauraPadrao()
{
    TTable t;
    PreparaTabelaRlPadrao(t, m_conexao);
    t.Open();
    if (!t.Locate(QStringLiteral("SISTEMA;OPCAOMENU"), QVariantList{LoginContext().Sistema, m_chave.toUpper()}))
        t.First();
    if (t.IsEmpty())
        return;
    EdLinhas->setValue(t.FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger());
    EdMargemSuperior->setValue(t.FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger());
    EdMargemInferior->setValue(t.FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger());
    const QString porta = t.FieldByName(QStringLiteral("PORTA")).AsString().trimmed();
    const int ip = porta.isEmpty() ? 0 : CbPorta->findText(porta);
    if (ip >= 0)
        CbPorta->setCurrentIndex(ip);
    const int m = int(kModelos.indexOf(t.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed()));
    if (m >= 0)
        CbImpressora->setCurrentIndex(m);
    const int c = int(kCompressoes.indexOf(t.FieldByName(QStringLiteral("COMPRESSAO")).AsString().trimmed()));
    if (c >= 0)
        CbCompressao->setCurrentIndex(c);
    if (t.FieldByName(QStringLiteral("NEGRITO")).AsString() == QLatin1String("V"))
        CkNegrito->setChecked(true);
    if (t.FieldByName(QStringLiteral("EXPANDIDO")).AsString() == QLatin1String("V"))
        CkExpandido->setChecked(true);
    if (t.FieldByName(QStringLiteral("XL_P")).AsString() == QLatin1String("V"))
        CkOitoLinhas->setChecked(true);
}

QString TConfigImp::Porta() const
{
    const int i = CbPorta->currentIndex();
    const QString texto = CbPorta->currentText();
    if (i < 0 || texto != CbPorta->itemText(i))
        return texto;
    return i == 0 ? QString() : CbPorta->itemText(i);
}

QString TConfigImp::Compressao() const { return kCompressoes.value(CbCompressao->currentIndex()); }
QString TConfigImp::Modelo() const { return kModelos.value(CbImpressora->currentIndex()); }

void TConfigImp::Grava()
{
    const QString sistema = LoginContext().Sistema;
    try {
        TTransacao transacao(m_conexao);
        const QString opcao = FOpcaoMenuFilial(m_conexao, m_chave);
        TSQLQuery q;
        PreparaQueryRelatorP(q, m_conexao);
        q.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
        q.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(opcao);
        if (CkLocal->isChecked()) {
            q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
        } else {
            TQueryBdeDbExpress apaga(m_conexao);
            apaga.SQL().SetText(QStringLiteral("DELETE FROM RELATORP               Where Sistema = :Sistema              "
                                               "And OpcaoMenu = :OpcaoMenu         And ConfigLocal = :ConfigLocal  "));
            apaga.ParamByName(QStringLiteral("Sistema")).SetAsString(sistema);
            apaga.ParamByName(QStringLiteral("OpcaoMenu")).SetAsString(opcao);
            apaga.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(NomeComputador());
            apaga.ExecSQL();
            q.ParamByName(QStringLiteral("ConfigLocal")).SetAsString(QStringLiteral("*DEFAULT*"));
        }
        q.Open();
        const bool novo = q.IsEmpty();
        if (novo)
            q.Append();
        else
            q.Edit();
        const auto s = [&](const char* campo, const QString& valor) { q.FieldByName(QLatin1String(campo)).SetAsString(valor); };
        const auto vf = [](bool b) { return b ? QStringLiteral("V") : QStringLiteral("F"); };
        s("SISTEMA", sistema);
        s("OPCAOMENU", opcao);
        s("NUMERORELATORIO", QStringLiteral("0"));
        q.FieldByName(QStringLiteral("TAMANHOFORM")).SetAsInteger(EdLinhas->value());
        q.FieldByName(QStringLiteral("LINHASRODAPE")).SetAsInteger(EdMargemInferior->value());
        q.FieldByName(QStringLiteral("LINHASCABECALHO")).SetAsInteger(EdMargemSuperior->value());
        s("PORTA", Porta());
        s("COMPRESSAO", Compressao());
        s("NEGRITO", vf(CkNegrito->isChecked()));
        s("EXPANDIDO", vf(CkExpandido->isChecked()));
        s("XL_P", vf(CkOitoLinhas->isChecked()));
        s("ESTILOWINDOWS", vf(CkWindows->isChecked()));
        s("PAISAGEM", vf(CkPaisagem->isChecked()));
        s("IMPRESSORA", Modelo());
        if (novo)
            s("CONFIGLOCAL", CkLocal->isChecked() ? NomeComputador() : QStringLiteral("*DEFAULT*"));
        q.Post();
        transacao.Confirma();
    } catch (const Exception& erro) {
        // The transaction this routine started was rolled back leaving the block.
        MsgAviso(QStringLiteral("Ocorreu um erro durante a gravação dos dados:\r") + erro.Message());
    }
}

void TConfigImp::Ok()
{
    QStringList& a = OpcoesImpressao().ConfigAvulsa;
    if (CkPadrao->isChecked() || CkLocal->isChecked()) {
        Grava();
        a = QStringList(11, QString());
    } else {
        const auto t = [](bool b) { return b ? QStringLiteral("True") : QString(); };
        a = QStringList{QString::number(EdLinhas->value()),
                        QString::number(EdMargemSuperior->value()),
                        QString::number(EdMargemInferior->value()),
                        Porta(),
                        Compressao(),
                        t(CkNegrito->isChecked()),
                        t(CkExpandido->isChecked()),
                        t(CkOitoLinhas->isChecked()),
                        Modelo(),
                        t(CkWindows->isChecked()),
                        CkWindows->isChecked() ? (m_paisagemLida == QLatin1String("V") ? QStringLiteral("True")
                                                                                     : QStringLiteral("False"))
                                               : QString()};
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
