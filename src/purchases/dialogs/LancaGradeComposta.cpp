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
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

const QLocale kBrSub(QLocale::Portuguese, QLocale::Brazil);

double QuantidadeDoTexto(QString t)
{
    t = t.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// The code of a list line "CC - description".
QString CodigoDaLinha(const QListWidgetItem* i) { return i ? i->text().left(2) : QString(); }
} // namespace

void TFLancaGrade::PCriaSelecao()
{
    gbGradeSub = new QGroupBox(this);
    gbGradeSub->setObjectName(QStringLiteral("gbGradeSub"));
    auto* g = new QGridLayout(gbGradeSub);
    auto lista = [this](const char* nome) {
        auto* l = new QListWidget(gbGradeSub);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, gbGradeSub);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Lista1 = lista("Lista1");
    Lista2 = lista("Lista2");
    ListaGP = lista("ListaGP");
    Resultado = new QLineEdit(gbGradeSub);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    Quantidade = new QLineEdit(gbGradeSub);
    Quantidade->setObjectName(QStringLiteral("Quantidade"));
    lbTotalSubLancado = new QLabel(gbGradeSub);
    lbTotalSubLancado->setObjectName(QStringLiteral("lbTotalSubLancado"));
    btLancarSub = botao("btLancarSub", QStringLiteral(">"));
    btLancaResultado = botao("btLancaResultado", QStringLiteral("Lançar"));
    btLimpaResultado = botao("btLimpaResultado", QStringLiteral("Limpar"));
    btVoltaSub = botao("btVoltaSub", QStringLiteral("<"));
    btVoltaTodosSub = botao("btVoltaTodosSub", QStringLiteral("<<"));
    btOkSub = botao("btOkSub", QStringLiteral("F12"));
    btCancelSub = botao("btCancelSub", QStringLiteral("ESC"));
    g->addWidget(Lista1, 0, 0);
    g->addWidget(Lista2, 0, 1);
    g->addWidget(btLancarSub, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Grade (F2)"), gbGradeSub), 1, 0);
    g->addWidget(Resultado, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtde"), gbGradeSub), 2, 0);
    g->addWidget(Quantidade, 2, 1);
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : {btLancaResultado, btLimpaResultado, btVoltaSub, btVoltaTodosSub, btOkSub, btCancelSub})
        linha->addWidget(b);
    g->addLayout(linha, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Grades Selecionadas"), gbGradeSub), 4, 0);
    g->addWidget(ListaGP, 5, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Total lançado:"), gbGradeSub), 6, 0);
    g->addWidget(lbTotalSubLancado, 6, 1);
    gbGradeSub->hide();
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->addWidget(gbGradeSub);
    Resultado->setMaxLength(60);
    btVoltaSub->setEnabled(false);
    btVoltaTodosSub->setEnabled(false);
    connect(btLancarSub, &QPushButton::clicked, this, [this] { btLancarSubClick(); });
    connect(btLancaResultado, &QPushButton::clicked, this, [this] { btLancaResultadoClick(); });
    connect(btLimpaResultado, &QPushButton::clicked, this, [this] { Resultado->clear(); });
    connect(btVoltaSub, &QPushButton::clicked, this, [this] { btVoltaSubClick(); });
    connect(btVoltaTodosSub, &QPushButton::clicked, this, [this] { btVoltaTodosSubClick(); });
    connect(btCancelSub, &QPushButton::clicked, this, [this] { btVoltaTodosSubClick(); });
    connect(btOkSub, &QPushButton::clicked, this, [this] { btOkSubClick(); });
    connect(Lista1, &QListWidget::itemDoubleClicked, this, [this] { btLancarSubClick(); });
    connect(Lista2, &QListWidget::itemDoubleClicked, this, [this] { btLancarSubClick(); });
    connect(ListaGP, &QListWidget::itemDoubleClicked, this, [this] { btVoltaSubClick(); });
    connect(ListaGP, &QListWidget::itemSelectionChanged, this, [this] {
        const bool algum = ListaGP->count() > 0;
        btVoltaSub->setEnabled(algum);
        btVoltaTodosSub->setEnabled(algum);
    });
}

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
    GridGrade->hide();
    BtOk->setEnabled(false);
    BtLimpar->setEnabled(false);
    lbObs->setText(QStringLiteral("Antes de lançar o estoque selecionar as grades desejadas"));
    lbObs->setStyleSheet(QStringLiteral("color: blue"));
    gbGradeSub->show();
    PMontaSub();
    Lista1->setFocus();
}

void TFLancaGrade::PMontaSub()
{
    Lista1->clear();
    Lista2->clear();
    ListaGP->clear();
    Resultado->clear();
    Quantidade->setText(Formata(0));
    QStringList divisao1, divisao2;
    {
        for (const QString& g : Consultas().CodigosGrade(m_produto)) {
            if (!divisao1.contains(g.left(2)))
                divisao1 << g.left(2);
            if (!divisao2.contains(g.mid(2, 2)))
                divisao2 << g.mid(2, 2);
        }
    }
    for (int tipo = 1; tipo <= 2; ++tipo) {
        for (const auto& [codigo, descricao] : Consultas().Subgrades(tipo)) {
            if (!(tipo == 1 ? divisao1 : divisao2).contains(codigo))
                continue;
            (tipo == 1 ? Lista1 : Lista2)->addItem(codigo + QStringLiteral(" - ") + descricao);
        }
    }
    for (QListWidget* l : {Lista1, Lista2})
        if (l->count() > 0)
            l->setCurrentRow(0);
    PAjustaTotalSub();
}

QString TFLancaGrade::FDescricaoComposta(const QString& grade) const
{
    const TConsultasLancaGrade consultas = Consultas();
    const QString d1 = consultas.DescricaoSubgrade(grade.left(2), 1);
    const QString d2 = consultas.DescricaoSubgrade(grade.mid(2, 2), 2);
    return grade.left(4) + QStringLiteral(" - ") + d1 + QLatin1Char(' ') + d2;
}

bool TFLancaGrade::FGradeCorreta(const QString& grade) const
{
    auto contem = [](const QListWidget* l, const QString& codigo) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().left(2) == codigo)
                return true;
        return false;
    };
    return grade.size() >= 4 && contem(Lista1, grade.left(2)) && contem(Lista2, grade.mid(2, 2));
}

bool TFLancaGrade::FExisteGrade(const QString& grade) const
{
    for (int i = 0; i < ListaGP->count(); ++i)
        if (ListaGP->item(i)->text().left(4) == grade.left(4))
            return true;
    return false;
}

bool TFLancaGrade::FLocalizaGrade(const QString& grade) const
{
    return Consultas().ProdutoTemGrade(m_produto, grade.left(4));
}

void TFLancaGrade::btLancarSubClick()
{
    QWidget* foco = focusWidget();
    // The focused list gives its part; the other part comes from the grade
    // being composed, or from the other list's selection.
    const QString atual = Resultado->text().trimmed().left(4);
    const bool composta = atual.size() == 4 && FGradeCorreta(atual);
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
    if (!FGradeCorreta(grade))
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

void TFLancaGrade::btLancaResultadoClick()
{
    const QString grade = Resultado->text().trimmed().left(4);
    if (grade.isEmpty()) {
        MsgAviso(QStringLiteral("Grade não pode ficar em branco!"));
        Lista1->setFocus();
        return;
    }
    const double d = QuantidadeDoTexto(Quantidade->text());
    if (d <= 0) {
        MsgAviso(QStringLiteral("Quantidade não pode ser menor ou igual a 0 (zero)!"));
        Quantidade->setFocus();
        return;
    }
    if (!FLocalizaGrade(grade)) {
        MsgAviso(QStringLiteral("Grade não cadastrada para o produto \r") + lbProduto->text() + QLatin1Char('.'));
        return;
    }
    if (FExisteGrade(grade)) {
        MsgAviso(QStringLiteral("Grade já selecionada!"));
        return;
    }
    if (!m_oc.isEmpty()) {
        double q = 0;
        if (!FQuantidadeOC(grade, q)) {
            MsgAviso(QStringLiteral("Grade não consta na O.C."));
            if (m_prodNaoCadOc == 2) {
                Resultado->clear();
                return;
            }
        } else {
            const TConferenciaGradeOc conferencia =
                TRegrasLancaGrade::ConfereOc(d, q, QuantidadeDoTexto(Formata(q)), m_bloqueia, m_tolerancia);
            if (!conferencia.Aceita) {
                MsgAviso(conferencia.Aviso);
                if (conferencia.Mostra)
                    Quantidade->setText(Formata(*conferencia.Mostra));
                return;
            }
        }
    }
    ListaGP->addItem(Resultado->text().trimmed() + QStringLiteral(" [") + Formata(d) + QLatin1Char(']'));
    PAjustaTotalSub();
    Resultado->clear();
    Quantidade->setText(Formata(0));
    Resultado->setFocus();
}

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

void TFLancaGrade::PAjustaTotalSub()
{
    double total = 0;
    for (int i = 0; i < ListaGP->count(); ++i) {
        const QString t = ListaGP->item(i)->text();
        const int a = t.lastIndexOf(QLatin1Char('['));
        total += QuantidadeDoTexto(t.mid(a + 1, t.size() - a - 2));
    }
    lbTotalSubLancado->setText(Formata(total));
}

void TFLancaGrade::btOkSubClick()
{
    if (ListaGP->count() == 0) {
        MsgAviso(QStringLiteral("Para lançar as grades você tem que escolher uma grade!"));
        btVoltaTodosSubClick();
        return;
    }
    QStringList escolhidas;
    for (int i = 0; i < ListaGP->count(); ++i) {
        const QString t = ListaGP->item(i)->text();
        const int a = t.lastIndexOf(QLatin1Char('['));
        escolhidas << t.left(4) + QLatin1Char('#') + t.mid(a + 1, t.size() - a - 2);
    }
    PMontaTela(escolhidas);
    lbObs->clear();
    BtOk->setFocus();
}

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
