/*
 * Shows the day's centralized cash statement as text lines and lets the user rebuild, save or
 * print it, with a modal dialog for its configuration. TFCaixaCentr keeps the lines in Linhas. It
 * builds them from FMontaCaixaCentralizado on the first show and on each refresh, and the memo,
 * the saved file and the printout all come from that one list. TFConfigCxaCentr loads the day's
 * typed amounts and the branch's account assignments, and edits the assignments in m_copia as
 * boxes are ticked. At Ok it hands the amounts and the copy to PGravaConfigCxCentr, and the
 * statement is rebuilt after the dialog closes, whichever button closed it.
 */
#include "stock/registers/FCaixaCentr.h"
#include "stock/ComponentesEstoque.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

// The second page: the function, the heading within it; the accounts below.
const TItemPagina kFuncoesCxCentr[] = {
    {TDefCombo(QStringLiteral("Função"), QStringLiteral("CbFuncoes"),
               {QStringLiteral("(Nenhum)"), QStringLiteral("RECEBIMENTOS"), QStringLiteral("PAGAMENTOS")}, {}),
     {0, 0}},
    {TDefCombo(QStringLiteral("Conteúdo:"), QStringLiteral("CbConteudo"), {}, {}), {1, 0}},
};

// The buttons of the statement, icons only, each with its hint.
struct TBotaoCxCentr {
    // Points at the form's own button member, so one loop can create, name and store every button.
    QPushButton* TFCaixaCentr::*membro;
    const char* nome;
    const char* dica;
    QStyle::StandardPixmap icone;
};
// The order of this table is the order of the buttons, left to right.
const TBotaoCxCentr kBotoesCxCentr[] = {
    {&TFCaixaCentr::BtConfig, "BtConfig", "Configuração", QStyle::SP_FileDialogDetailedView},
    {&TFCaixaCentr::BtAtualiza, "BtAtualiza", "Atualiza", QStyle::SP_BrowserReload},
    {&TFCaixaCentr::BtImprime, "BtImprime", "Imprime", QStyle::SP_FileDialogContentsView},
    {&TFCaixaCentr::BtSalvar, "BtSalvar", "Salvar", QStyle::SP_DialogSaveButton},
    {&TFCaixaCentr::BtSair, "BtSair", "Sair", QStyle::SP_DialogCloseButton},
};

// The day's amounts on the first page: each edit, its caption and the
// amount it keeps.
struct TValorCxCentr {
    const char* nome;
    const char* rotulo;
    // edit and valor pair a dialog field with the amount it is loaded from and saved into, so
    // loading and saving both go through this one table.
    TEditNumerico* TFConfigCxaCentr::*edit;
    double TValoresCxCentr::*valor;
};
const TValorCxCentr kValoresCxCentr[] = {
    {"VlrDinhAbert", "Valor Abertura em Dinheiro.............................:", &TFConfigCxaCentr::VlrDinhAbert,
     &TValoresCxCentr::DinhAbert},
    {"VlrCheqAbert", "Valor Abertura em Cheques a Vista................:", &TFConfigCxaCentr::VlrCheqAbert,
     &TValoresCxCentr::CheqAbert},
    {"VlrDepCredito", "Valor Depositado - Crédito..............................:", &TFConfigCxaCentr::VlrDepCredito,
     &TValoresCxCentr::DepCredito},
    {"VlrDepDebito", "Valor Depositado - Débito...............................:", &TFConfigCxaCentr::VlrDepDebito,
     &TValoresCxCentr::DepDebito},
    {"VlrDinhFech", "Valor Fechamento em Dinheiro.......................:", &TFConfigCxaCentr::VlrDinhFech,
     &TValoresCxCentr::DinhFech},
    {"VlrCheqFech", "Valor Fechamento em Cheques a Vista..........:", &TFConfigCxaCentr::VlrCheqFech,
     &TValoresCxCentr::CheqFech},
    {"VlrVlFretes", "Valor em Vales Fretes.....................................:", &TFConfigCxaCentr::VlrVlFretes,
     &TValoresCxCentr::ValFretes},
};

// Uses the login's movement date when it is valid, otherwise today; the statement and the dialog
// both call this, so they work on the same day.
QDate DiaDoMovimento()
{
    const QDate d = LoginContext().DataMovimentoData();
    return d.isValid() ? d : QDate::currentDate();
}

} // namespace

TFCaixaCentr::TFCaixaCentr(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCaixaCentr"));
    setWindowTitle(QStringLiteral("Caixa Centralizado"));
    Memo = Nomeia(new QPlainTextEdit(this), "Memo");
    Memo->setReadOnly(true);
    Memo->setFont(QFont(QStringLiteral("Monospace")));
    auto* botoes = new QHBoxLayout;
    for (const TBotaoCxCentr& b : kBotoesCxCentr) {
        // The buttons get no text, only the icon and tooltip set below.
        this->*b.membro = Botao(this, b.nome, QString());
        (this->*b.membro)->setToolTip(QString::fromUtf8(b.dica));
        (this->*b.membro)->setIcon(style()->standardIcon(b.icone));
        botoes->addWidget(this->*b.membro);
    }
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(Memo, 1);
    resize(560, 640);
    // The dialog is modal, and the statement is rebuilt after it returns, whether Ok or Cancel
    // closed it.
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        auto* d = new TFConfigCxaCentr(this);
        d->ExecutaModal();
        PMostraCxCentralizado();
    });
    connect(BtAtualiza, &QPushButton::clicked, this, [this] { PMostraCxCentralizado(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtImprime, &QPushButton::clicked, this, [this] { BtImprimeClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFCaixaCentr::showEvent(QShowEvent* e)
{
    TFrmChildBasico::showEvent(e);
    // The statement is built on the first show only; later shows keep the lines until Atualiza or
    // the configuration rebuilds them.
    if (!m_mostrado) {
        m_mostrado = true;
        PMostraCxCentralizado();
    }
}

void TFCaixaCentr::PMostraCxCentralizado()
{
    // Every button is disabled during the build, so a click delivered by processEvents below
    // cannot start a second build, a save or a print of half-filled lines.
    const QList<QPushButton*> botoes{BtConfig, BtAtualiza, BtImprime, BtSalvar, BtSair};
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    Memo->clear();
    // Cleared before the build, so if it throws, the memo, the save and the print all see an empty
    // statement rather than the previous one.
    Linhas.clear();
    try {
        Linhas = FMontaCaixaCentralizado(ConexaoPrincipal(), LoginContext().CodEmpresa, DiaDoMovimento());
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    for (const QString& l : Linhas) {
        Memo->appendPlainText(l);
        // Lets the memo repaint as each line is appended.
        QApplication::processEvents();
    }
    for (QPushButton* b : botoes)
        b->setEnabled(true);
}

void TFCaixaCentr::BtSalvarClick()
{
    const QString arquivo = EscolheArquivoSalvar(QStringLiteral("Savar Caixa Centralizado"), QString(),
                                                 QStringLiteral("Arquivo de Texto (*.txt)"));
    // An empty name means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    // An existing file is overwritten only after the user confirms.
    if (QFile::exists(arquivo) && !MsgPergunta(QStringLiteral("Arquivo já existe!\rDeseja substituí-lo?")))
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    // Windows-1252, as the station's other programs read it: the accented
    // letters of the statement have the same codes as in Latin-1.
    for (const QString& l : Linhas)
        f.write(l.toLatin1() + "\r\n");
}

void TFCaixaCentr::BtImprimeClick()
{
    // A null output means no destination was opened, so nothing is printed.
    const auto saida = FAbreSaidaLista(this, {80});
    if (!saida)
        return;
    // Prints a blank first line, then each statement line in column 0, each ending its own printed
    // line.
    saida->Coluna(QString(), 0, true);
    for (const QString& l : Linhas)
        saida->Coluna(l, 0, true);
    saida->Finaliza();
}

// ---------------------------------------------------------------- dialog

TFConfigCxaCentr::TFConfigCxaCentr(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigCxaCentr"));
    setWindowTitle(QStringLiteral("Configuração do Caixa Centralizado"));
    auto* abas = new QTabWidget(this);
    auto* pagina1 = new QWidget(abas);
    auto* f1 = new QFormLayout(pagina1);
    // The date only shows which day the amounts belong to; it cannot be edited, and Ok saves under
    // it.
    DataMov = Nomeia(new TEditData(pagina1), "DataMov");
    DataMov->setEnabled(false);
    f1->addRow(QStringLiteral("Data do Movimento........................................:"), DataMov);
    // Creates, names and lays out one numeric field with two decimals for each table entry, in
    // table order.
    for (const TValorCxCentr& v : kValoresCxCentr) {
        this->*v.edit = Nomeia(new TEditNumerico(pagina1, 2), v.nome);
        (this->*v.edit)->setAlignment(Qt::AlignRight);
        f1->addRow(QString::fromUtf8(v.rotulo), this->*v.edit);
    }
    abas->addTab(pagina1, QStringLiteral("Movimentação do Dia"));
    auto* pagina2 = new QWidget(abas);
    TDeclaraPagina p2(pagina2);
    // The function and heading combos come from kFuncoesCxCentr; the account list sits below them
    // on row 2.
    ATRIBUI_DECLARADOS(p2.Declara(kFuncoesCxCentr), CbFuncoes, CbConteudo);
    ListaContaCx = Nomeia(new QListWidget(pagina2), "ListaContaCx");
    p2.Em(ListaContaCx, QStringLiteral("Contas Caixa"), {2, 0});
    abas->addTab(pagina2, QStringLiteral("Configuração das Funções"));
    BtOk = Botao(this, "BtOk", QStringLiteral("&Ok"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("&Cancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtOk);
    b->addWidget(BtCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(abas);
    v->addLayout(b);

    // The copy holds this branch's assignments; only they are replaced at Ok.
    TConexao* c = ConexaoPrincipal();
    // Ticking a box changes only m_copia; nothing reaches the database until BtOkClick.
    m_copia = FLeAtribuicoesCxCentr(c, LoginContext().CodEmpresa);
    const QDate dia = DiaDoMovimento();
    DataMov->SetData(dia);
    TValoresCxCentr vals;
    // The amounts are read for the same day the date field shows, then copied into each edit
    // through the table.
    FLeValoresCxCentr(c, dia, vals);
    for (const TValorCxCentr& v : kValoresCxCentr)
        (this->*v.edit)->SetValor(vals.*v.valor);

    // A new function refills the heading combo and then the account list.
    connect(CbFuncoes, &QComboBox::currentIndexChanged, this, [this] { PMontaConteudo(); });
    // Skipped while the combo or the list is being refilled, because clear and addItems fire this
    // signal for each intermediate index.
    connect(CbConteudo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_montando)
            PMostraContaCx();
    });
    // Guarded for the same reason, since setCheckState fires itemChanged while the list is filled.
    // The code is recovered from the item text: "11.01.001 - ..." gives left(9) "11.01.001", then
    // "1101001" once the dots are removed.
    connect(ListaContaCx, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (m_montando)
            return;
        TAtribuicaoCxCentr a{LoginContext().CodEmpresa, CbFuncoes->currentIndex(), CbConteudo->currentIndex(),
                             i->text().left(9).remove(QLatin1Char('.'))};
        // Removing and then appending keeps at most one entry per assignment, so ticking twice or
        // unticking an absent entry leaves no duplicate.
        m_copia.removeAll(a);
        if (i->checkState() == Qt::Checked)
            m_copia.append(a);
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Set after the connections so the change fills the heading combo and the list; index 1 is
    // RECEBIMENTOS.
    CbFuncoes->setCurrentIndex(1);
}

void TFConfigCxaCentr::PMontaConteudo()
{
    m_montando = true;
    CbConteudo->clear();
    CbConteudo->addItems(FConteudosCxCentr(CbFuncoes->currentIndex()));
    // Picks index 1 when there are at least two entries, else index 0; the list is then filled
    // once, with the guard off.
    CbConteudo->setCurrentIndex(CbConteudo->count() > 1 ? 1 : 0);
    m_montando = false;
    PMostraContaCx();
}

void TFConfigCxaCentr::PMostraContaCx()
{
    m_montando = true;
    ListaContaCx->clear();
    // Accounts are listed only when both a function and a heading past index 0 are chosen;
    // otherwise the list stays empty.
    if (CbConteudo->currentIndex() > 0 && CbFuncoes->currentIndex() > 0) {
        for (const auto& [cod, descricao] : FContasAnaliticasCxCentr(ConexaoPrincipal())) {
            // Display form of a code: "1101001" becomes "11.01.001" (two digits, two digits, then
            // the rest), the form the itemChanged handler strips back.
            auto* i = new QListWidgetItem(cod.left(2) + QLatin1Char('.') + cod.mid(2, 2) + QLatin1Char('.') + cod.mid(4) +
                                              QStringLiteral(" - ") + descricao,
                                          ListaContaCx);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            const TAtribuicaoCxCentr a{LoginContext().CodEmpresa, CbFuncoes->currentIndex(), CbConteudo->currentIndex(), cod};
            // The box starts ticked when the copy already holds this branch, function, heading and
            // account.
            i->setCheckState(m_copia.contains(a) ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_montando = false;
}

void TFConfigCxaCentr::BtOkClick()
{
    TValoresCxCentr v;
    // Each edit's value goes into its amount field through the same table that loaded them.
    for (const TValorCxCentr& c : kValoresCxCentr)
        v.*c.valor = (this->*c.edit)->Valor();
    try {
        PGravaConfigCxCentr(ConexaoPrincipal(), LoginContext().CodEmpresa, DataMov->DataValor(), v, m_copia);
    } catch (const std::exception& e) {
        // Nothing was saved: the transaction was rolled back whole.
        MsgErro(QString::fromUtf8(e.what()));
        // After a failure the dialog stays open, so the user can correct and retry or cancel.
        return;
    }
    accept();
}
