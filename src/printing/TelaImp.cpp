/*
 * The "Você Deseja?" print dialog and the two functions that store and read its answer. The answer
 * is kept as one letter in OpcoesImpressao().OpcaoImpressao, so the report printer reads it from
 * there rather than from the QDialog result code. Each showing runs Prepara once, guarded by
 * m_exibindo: it resets the controls, settles the report name and reads that report's printer
 * settings. Responde and closeEvent clear m_exibindo and NomeRelatorio so the next showing
 * prepares again. IgnoraEventos is raised around changes made by code, so the handlers that keep
 * radio buttons, check boxes and fields in step react only to the user.
 */
#include "printing/TelaImp.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/ArquivoImpressao.h"
#include "printing/ConfigImp.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Said when a report has no printer settings: the defaults are used, and the
// settings are made with "Configurar" of this dialog (the report's own
// screen has no such button).
QString MsgRelatorioNaoConfigurado()
{
    return QStringLiteral("Relatório não configurado.\rSerão usadas as configurações padrão. Para configurá-lo, clique no "
                          "botão \"Configurar\" da janela de impressão \"Você Deseja?\".");
}

// Turns the enum into the letter that FRespostaImpressao decodes; the switch covers all three
// values, so the letter is always overwritten.
void DefineResposta(TRespostaImpressao resposta)
{
    QString& letra = OpcoesImpressao().OpcaoImpressao;
    switch (resposta) {
    case TRespostaImpressao::Cancela: letra = QStringLiteral("C"); break;
    case TRespostaImpressao::Visualiza: letra = QStringLiteral("V"); break;
    case TRespostaImpressao::Imprime: letra = QStringLiteral("I"); break;
    }
}

} // namespace

// An empty letter counts as cancel, as "C" does; Prepara empties it while the dialog is open. Any
// letter other than "V", for example "I", counts as print.
TRespostaImpressao FRespostaImpressao()
{
    const QString& letra = OpcoesImpressao().OpcaoImpressao;
    if (letra.isEmpty() || letra == QLatin1String("C"))
        return TRespostaImpressao::Cancela;
    return letra == QLatin1String("V") ? TRespostaImpressao::Visualiza : TRespostaImpressao::Imprime;
}

namespace {

// The answers, two rows of buttons.
const TItemPagina kBotoesTelaImp[] = {
    {TDefBotao("&Imprimir", "BtImprimir"), {0, 0}},       {TDefBotao("&Visualizar", "BtVisualizar"), {0, 1}},
    {TDefBotao("&Cancelar", "BtCancelar"), {0, 2}},       {TDefBotao("C&onfigurar", "BtConfigurar"), {1, 0}},
    {TDefBotao("&Arquivo/Pag(s)", "BtArquivo"), {1, 2}},
};

// "Arquivo": save the report to a file, or print a file saved before.
const TItemPagina kArquivoTelaImp[] = {
    {TDefCaixa("&Salvar Arquivo p/ imprimir posteriormente", "CbSalvar"), {0, 0, 1, 2}},
    {TDefCampo(QString(), "EdSalvar"), {1, 0}},
    {TDefBotao("...", "BtProcSalvar"), {1, 1}},
    {TDefCaixa("Im&primir um Arquivo já salvo", "CbImprimir"), {2, 0, 1, 2}},
    {TDefCampo(QString(), "EdImprimir"), {3, 0}},
    {TDefBotao("...", "BtProcImprimir"), {3, 1}},
};

} // namespace

// Pairs each button member with the action FChamaCom builds from a member and its fixed argument;
// the constructor connects them all in one loop. Configurar and Arquivo are absent because their
// handlers do more than one call.
const TTelaImp::TCliqueTelaImp TTelaImp::kCliquesTelaImp[] = {
    {&TTelaImp::BtImprimir, FChamaCom(&TTelaImp::Responde, TRespostaImpressao::Imprime)},
    {&TTelaImp::BtVisualizar, FChamaCom(&TTelaImp::Responde, TRespostaImpressao::Visualiza)},
    {&TTelaImp::BtCancelar, FChamaCom(&TTelaImp::Responde, TRespostaImpressao::Cancela)},
    {&TTelaImp::BtProcSalvar, FChamaCom(&TTelaImp::ProcuraArquivo, true)},
    {&TTelaImp::BtProcImprimir, FChamaCom(&TTelaImp::ProcuraArquivo, false)},
};

TTelaImp::TTelaImp(QWidget* pai, TConexao* conexao)
    : QDialog(pai), m_conexao(conexao ? conexao : FLocalizaConexao(QStringLiteral("ZeZidivud")))
{
    setObjectName(QStringLiteral("TelaImp"));
    setWindowTitle(QStringLiteral("Você Deseja?"));
    // Stores "C" at once, so a dialog that is never answered reads back as cancelled.
    DefineResposta(TRespostaImpressao::Cancela);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kBotoesTelaImp), BtImprimir, BtVisualizar, BtCancelar, BtConfigurar, BtArquivo);
    QGroupBox *gp = nullptr, *ga = nullptr;
    TDeclaraPagina paginas = p.Grupo(QStringLiteral("Intervalo de Páginas"), QStringLiteral("GbPaginas"), {2, 0, 1, 3}, &gp);
    paginas.Rotulo(TDefRotulo(QStringLiteral("LbExplicaPaginas"),
                              QStringLiteral("Separe com ponto-e-vírgula os números e/ou intervalos de páginas a serem "
                                             "impressos.  Ex.: 1;3;5-12;4"))
                       .Quebra(),
                   {0, 0, 1, 3});
    // Row 0 of the group holds the explanation label, so the radio buttons and the page field
    // start on row 1.
    paginas.linha = 1;
    RbTodas = paginas.Poe(new QRadioButton(QStringLiteral("&Todas"), gp), QString(), "RbTodas");
    RbPaginas = paginas.Poe(new QRadioButton(QStringLiteral("Pá&ginas:"), gp), QString(), "RbPaginas");
    EdPaginas = paginas.Campo(TDefCampo(QString(), QStringLiteral("EdPaginas")));
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Arquivo"), QStringLiteral("GbArquivo"), {3, 0, 1, 3}, &ga).Declara(kArquivoTelaImp),
                      CbSalvar, EdSalvar, BtProcSalvar, CbImprimir, EdImprimir, BtProcImprimir);
    // A focused auto-default button takes Enter itself and clicks, so Enter opens the file chooser
    // there instead of reaching keyPressEvent, which only moves the focus.
    for (QPushButton* b : {BtProcSalvar, BtProcImprimir})
        b->setAutoDefault(true);
    // Both groups start hidden, and the dialog starts at the compact 287×161 size set at the end.
    gp->hide();
    ga->hide();

    for (const TCliqueTelaImp& c : kCliquesTelaImp)
        connect(this->*c.botao, &QPushButton::clicked, this, [this, acao = c.acao] { acao(*this); });
    // Shows or hides both groups together, following gp's visibility. Closed, the groups open, the
    // height becomes 331 and CbSalvar gets the focus; open, they close back to 161.
    connect(BtArquivo, &QPushButton::clicked, this, [this, gp, ga] {
        const bool aberto = gp->isVisible();
        gp->setVisible(!aberto);
        ga->setVisible(!aberto);
        resize(287, aberto ? 161 : 331);
        if (!aberto)
            CbSalvar->setFocus();
    });
    connect(BtConfigurar, &QPushButton::clicked, this, [this] {
        TConfigImp config(this, m_conexao, NomeRelatorio);
        ExecutaDialogo(&config);
    });
    // textEdited fires only on the user's typing: an emptied field selects "Todas", any text
    // selects "Páginas".
    connect(EdPaginas, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (IgnoraEventos)
            return;
        (t.isEmpty() ? RbTodas : RbPaginas)->setChecked(true);
    });
    // Choosing "Todas" discards a typed range, so that a stale range can't be applied later.
    connect(RbTodas, &QRadioButton::toggled, this, [this](bool v) {
        if (v && !IgnoraEventos)
            EdPaginas->clear();
    });
    connect(RbPaginas, &QRadioButton::clicked, this, [this] { EdPaginas->setFocus(); });
    connect(CbSalvar, &QCheckBox::toggled, this, [this](bool v) { MarcaArquivo(CbSalvar, v); });
    connect(CbImprimir, &QCheckBox::toggled, this, [this](bool v) { MarcaArquivo(CbImprimir, v); });
    for (QLineEdit* campo : {EdSalvar, EdImprimir}) {
        // Typing in a file field ticks its box when there is text and unticks it when there is
        // none; the box's toggled signal then runs MarcaArquivo.
        connect(campo, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
            if (IgnoraEventos)
                return;
            (campo == EdSalvar ? CbSalvar : CbImprimir)->setChecked(!t.isEmpty());
        });
        // Both file fields and the page field are checked when they lose the focus; see
        // eventFilter.
        campo->installEventFilter(this);
    }
    EdPaginas->installEventFilter(this);
    resize(287, 161);
}

// The two boxes exclude each other. Ticking one enables its field and "..." button and clears and
// disables the other pair. Unticking only clears and disables its own pair.
void TTelaImp::MarcaArquivo(QCheckBox* caixa, bool marcado)
{
    if (IgnoraEventos)
        return;
    QLineEdit* campo = caixa == CbSalvar ? EdSalvar : EdImprimir;
    QPushButton* bt = caixa == CbSalvar ? BtProcSalvar : BtProcImprimir;
    QCheckBox* outra = caixa == CbSalvar ? CbImprimir : CbSalvar;
    QLineEdit* outroCampo = caixa == CbSalvar ? EdImprimir : EdSalvar;
    campo->setEnabled(marcado);
    bt->setEnabled(marcado);
    if (marcado) {
        // Guarded so that unticking the other box doesn't run MarcaArquivo again for it.
        IgnoraEventos = true;
        outra->setChecked(false);
        outroCampo->clear();
        outroCampo->setEnabled(false);
        (caixa == CbSalvar ? BtProcImprimir : BtProcSalvar)->setEnabled(false);
        IgnoraEventos = false;
        campo->setFocus();
    } else {
        campo->clear();
    }
}

// The chooser starts from the field's trimmed text with a *.txt filter. An empty result, as from a
// cancelled chooser, leaves the field unchanged. A name without a suffix gets ".txt", so "vendas"
// becomes "vendas.txt". The name is then checked like a typed one.
void TTelaImp::ProcuraArquivo(bool salvar)
{
    QLineEdit* campo = salvar ? EdSalvar : EdImprimir;
    const QString filtro = QStringLiteral("*.txt");
    QString nome = salvar ? EscolheArquivoSalvar(QStringLiteral("Indique o local e digite o nome do arquivo a ser "
                                                                "salvo."),
                                                 campo->text().trimmed(), filtro)
                          : EscolheArquivoAbrir(QStringLiteral("Selecione o arquivo que deve ser impresso."),
                                                campo->text().trimmed(), filtro);
    nome = nome.trimmed();
    if (nome.isEmpty())
        return;
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".txt");
    campo->setText(nome);
    VerificaArquivo(campo, salvar);
}

void TTelaImp::Prepara()
{
    // Every reset below happens under IgnoraEventos, so none of the sync handlers fire while the
    // controls are restored.
    IgnoraEventos = true;
    OpcoesImpressao().OpcaoImpressao.clear();
    // Set before the rest so that showEvent won't run Prepara again during this showing.
    m_exibindo = true;
    CbSalvar->setChecked(false);
    CbImprimir->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(EdSalvar), static_cast<QWidget*>(EdImprimir),
                       static_cast<QWidget*>(BtProcSalvar), static_cast<QWidget*>(BtProcImprimir)})
        w->setEnabled(false);
    EdSalvar->clear();
    EdImprimir->clear();
    RbTodas->setChecked(true);
    EdPaginas->clear();
    IgnoraEventos = false;
    for (QPushButton* b : {BtImprimir, BtVisualizar, BtCancelar, BtConfigurar, BtArquivo})
        b->setEnabled(true);

    // With no report named, the objectName of the widget in the active MDI subwindow of the active
    // window is used.
    if (NomeRelatorio.isEmpty()) {
        if (auto* area = QApplication::activeWindow() ? QApplication::activeWindow()->findChild<QMdiArea*>() : nullptr)
            if (auto* filho = area->activeSubWindow(); filho && filho->widget())
                NomeRelatorio = filho->widget()->objectName();
    }
    // Only the first 8 characters are kept, so "RelVendasMes" becomes "RelVenda"; this is the key
    // the settings are stored under.
    NomeRelatorio = NomeRelatorio.left(8);
    if (!m_conexao)
        return;
    bool local = false;
    // A false result from Le means the report has no stored settings, and the user is told the
    // defaults will be used.
    if (!TGravaConfigImp(m_conexao, NomeRelatorio).Le(local))
        MsgInformacao(MsgRelatorioNaoConfigurado());
}

void TTelaImp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_exibindo)
        Prepara();
}

// An empty field means all pages. Otherwise a throwaway TPrintFast parses the text as a page list;
// if the list comes out empty, the range is refused, cleared and focused for retyping.
bool TTelaImp::VerificaPaginas()
{
    if (EdPaginas->text().isEmpty()) {
        RbTodas->setChecked(true);
        return true;
    }
    TPrintFast temporario;
    temporario.PDefinePaginas(EdPaginas->text());
    if (temporario.ListaPaginas().isEmpty()) {
        MsgAviso(QStringLiteral("Intervalo de páginas inválido!"));
        EdPaginas->clear();
        EdPaginas->setFocus();
        return false;
    }
    return true;
}

// Acts on FConfereArquivoImp's verdict. Corrigido shows the message and puts in the corrected
// name. Recusa clears the field and returns false. PerguntaSubstitui asks: "yes" moves on to
// RbTodas, "no" clears the save field. Aceita does nothing. Only Recusa returns false.
bool TTelaImp::VerificaArquivo(QLineEdit* campo, bool salvar)
{
    const TConferenciaArquivoImp c = FConfereArquivoImp(campo->text(), salvar);
    switch (c.fim) {
    case TConferenciaArquivoImp::Corrigido:
        MsgAviso(c.mensagem);
        campo->setText(c.nome);
        campo->setFocus();
        return true;
    case TConferenciaArquivoImp::Recusa:
        MsgAviso(c.mensagem);
        campo->clear();
        campo->setFocus();
        return false;
    case TConferenciaArquivoImp::PerguntaSubstitui:
        if (MsgPergunta(c.mensagem))
            RbTodas->setFocus();
        else
            EdSalvar->clear();
        return true;
    case TConferenciaArquivoImp::Aceita:
        break;
    }
    return true;
}

bool TTelaImp::eventFilter(QObject* o, QEvent* e)
{
    // Runs only while the dialog is shown, so focus changes during construction or teardown are
    // ignored.
    if (e->type() == QEvent::FocusOut && m_exibindo) {
        // A filled page field is checked unless RbTodas holds the focus, since choosing "Todas"
        // clears the range anyway.
        if (o == EdPaginas && !EdPaginas->text().isEmpty() && !RbTodas->hasFocus())
            VerificaPaginas();
        else if (o == EdPaginas)
            RbTodas->setChecked(true);
        else if (o == EdSalvar || o == EdImprimir) {
            auto* campo = static_cast<QLineEdit*>(o);
            VerificaArquivo(campo, campo == EdSalvar);
            campo->setText(campo->text().trimmed());
        }
    }
    // Always passes the event on; the filter only watches and never consumes.
    return QDialog::eventFilter(o, e);
}

void TTelaImp::PreencheVariaveis()
{
    // Hands the controls' states to PAplicaEscolhaTelaImp, which writes them into
    // OpcoesImpressao() for the printer.
    PAplicaEscolhaTelaImp({RbPaginas->isChecked(), RbTodas->isChecked(), EdPaginas->text(), CbSalvar->isChecked(),
                           CbImprimir->isChecked(), EdSalvar->text(), EdImprimir->text()},
                          OpcoesImpressao());
}

void TTelaImp::Responde(TRespostaImpressao resposta)
{
    if (resposta != TRespostaImpressao::Cancela) {
        // For print or preview, a typed range with "Páginas" selected must pass VerificaPaginas;
        // if it fails, the dialog stays open with the field cleared.
        if (!EdPaginas->text().isEmpty() && RbPaginas->isChecked() && !VerificaPaginas())
            return;
        PreencheVariaveis();
    }
    DefineResposta(resposta);
    // Cleared so that the next showing runs Prepara again and looks up the report name afresh.
    m_exibindo = false;
    NomeRelatorio.clear();
    // Cancel ends the dialog as Rejected and both other answers as Accepted; the printer reads the
    // letter, not this code.
    done(resposta == TRespostaImpressao::Cancela ? QDialog::Rejected : QDialog::Accepted);
}

void TTelaImp::closeEvent(QCloseEvent* e)
{
    // Closed unanswered: a cancellation.
    if (FRespostaImpressao() == TRespostaImpressao::Cancela)
        DefineResposta(TRespostaImpressao::Cancela);
    // The same reset as in Responde, for the next showing.
    m_exibindo = false;
    NomeRelatorio.clear();
    QDialog::closeEvent(e);
}

void TTelaImp::keyPressEvent(QKeyEvent* e)
{
    // Escape clicks Cancelar, so it goes through Responde like a click. Enter and Return move the
    // focus like Tab instead of pressing a default button.
    UltimaTecla = e->key();
    if (e->key() == Qt::Key_Escape) {
        BtCancelar->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

TRespostaImpressao FPerguntaImpressao(QWidget* pai, TConexao* conexao, const QString& relatorio)
{
    // The dialog lives only for this call. "C" is stored first; the showing empties it, and the
    // letter written by the answer is read back after ExecutaDialogo returns.
    TTelaImp tela(pai, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = relatorio;
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    return FRespostaImpressao();
}
