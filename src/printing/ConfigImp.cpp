#include "printing/ConfigImp.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/Mensagens.h"
#include "printing/ConfiguraPrintFast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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
} // namespace

TConfigImp::TConfigImp(QWidget* pai, TConexao* conexao, const QString& nomeRelatorio)
    : TFrmBasico(pai), m_conexao(conexao), m_chave(nomeRelatorio.left(8))
{
    setObjectName(QStringLiteral("ConfigImp"));
    setWindowTitle(QStringLiteral("Configurar Impressão"));
    // The print-destination dialog owns it for one showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    LbTitulo = new QLabel(this);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    v->addWidget(LbTitulo);
    auto* f = new QFormLayout;
    v->addLayout(f);
    CbImpressora = new QComboBox(this);
    CbImpressora->setObjectName(QStringLiteral("CbImpressora"));
    CbImpressora->addItems({QStringLiteral("Impressora Padrão do Windows"), QStringLiteral("Canon BJC4000"),
                            QStringLiteral("Família HP Deskjet 500"), QStringLiteral("Família HP Deskjet 600"),
                            QStringLiteral("Emilia PS"), QStringLiteral("Epson 24 Agulhas"),
                            QStringLiteral("Epson 9   Agulhas"), QStringLiteral("Epson Stylus C2"),
                            QStringLiteral("Padrão IBM"), QStringLiteral("Rima")});
    CbPorta = new QComboBox(this);
    CbPorta->setObjectName(QStringLiteral("CbPorta"));
    CbPorta->setEditable(true);
    CbPorta->addItem(QStringLiteral("Impressora Padrão do Windows"));
    for (int i = 1; i <= 9; ++i)
        CbPorta->addItem(QStringLiteral("LPT%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        CbPorta->addItem(QStringLiteral("COM%1").arg(i));
    const auto numero = [&](const char* nome) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(nome));
        s->setRange(0, 9999);
        connect(s, &QSpinBox::valueChanged, this, [this] { CkLocal->setEnabled(true); });
        return s;
    };
    f->addRow(QStringLiteral("Impressora"), CbImpressora);
    f->addRow(QStringLiteral("Porta"), CbPorta);
    EdLinhas = numero("EdLinhas");
    EdMargemSuperior = numero("EdMargemSuperior");
    EdMargemInferior = numero("EdMargemInferior");
    EdMargemSuperior->setToolTip(QStringLiteral("Em número de linhas"));
    EdMargemInferior->setToolTip(QStringLiteral("Em número de linhas"));
    f->addRow(QStringLiteral("Número de Linhas .............................."), EdLinhas);
    f->addRow(QStringLiteral("Margem Superior ................................"), EdMargemSuperior);
    f->addRow(QStringLiteral("Margem Inferior .................................."), EdMargemInferior);
    CbCompressao = new QComboBox(this);
    CbCompressao->setObjectName(QStringLiteral("CbCompressao"));
    CbCompressao->addItems({QStringLiteral("Compressão em 10    c/pol"), QStringLiteral("Compressão em 12    c/pol"),
                            QStringLiteral("Compressão em 17,5 c/pol"), QStringLiteral("Compressão em 20    c/pol")});
    f->addRow(QStringLiteral("Compressão"), CbCompressao);
    const auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QLatin1String(nome));
        v->addWidget(c);
        return c;
    };
    CkNegrito = caixa("CkNegrito", QStringLiteral("Negrito"));
    CkExpandido = caixa("CkExpandido", QStringLiteral("Expandido"));
    CkOitoLinhas = caixa("CkOitoLinhas", QStringLiteral("8 Linhas Por Polegada"));
    CkWindows = caixa("CkWindows", QStringLiteral("Impressão Windows"));
    CkPaisagem = caixa("CkPaisagem", QStringLiteral("Impressão em Paisagem"));
    CkPadrao = caixa("CkPadrao", QStringLiteral("Salva Alterações Como Padrão"));
    // Created here so that Enter reaches it after the other boxes.
    CkLocal = new QCheckBox(QStringLiteral("Configuração Local"), this);
    CkLocal->setObjectName(QStringLiteral("CkLocal"));
    v->addWidget(CkLocal);
    auto* h = new QHBoxLayout;
    v->addLayout(h);
    BtOk = new QPushButton(QStringLiteral("&OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtRestaura = new QPushButton(QStringLiteral("&Restaura Padrão"), this);
    BtRestaura->setObjectName(QStringLiteral("BtRestaura"));
    for (QPushButton* b : {BtOk, BtCancelar, BtRestaura})
        b->setAutoDefault(false);
    h->addWidget(BtOk);
    h->addWidget(BtCancelar);
    h->addWidget(BtRestaura);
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
