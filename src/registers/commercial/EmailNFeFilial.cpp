/*
 * Shows a branch's e-mail addresses in a grid and lets the user add, change or delete them through
 * options tracked by a TMaquinaOpcao. Rows to be written carry "*" in the hidden ColMarca column.
 * ConfereMarcadas checks them, and Ok sends them through TConsultasFilial. A deletion goes
 * straight to FILIAISEMAIL through a TGravadorRegistro. Ok, Cancelar and each deletion end by
 * reloading from the database with PCarregaEmails, so the grid never keeps unsaved rows after an
 * option ends. Keys reach the options through kCliquesEmails, and the grid's event filter forwards
 * them.
 */
#include "registers/commercial/EmailNFeFilial.h"
#include "registers/commercial/ConsultasFilial.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// Set by the constructor. Because the window deletes itself on close, the QPointer then reads
// null.
QPointer<TFCadEmailsNfe> FCadEmailsNfe;

namespace {
// ColMarca is hidden and holds "*" on rows that Ok must write.
enum { ColCodigo = 0, ColEmpresa = 1, ColEmail = 2, ColMarca = 3 };

// The connection is looked up by name on each call; nothing is cached.
TConexao* Conexao() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

// The addresses of the branches, by branch and number.
TGravadorRegistro Emails()
{
    return TGravadorRegistro(Conexao(), QStringLiteral("FILIAISEMAIL"),
                             {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMAIL")});
}
} // namespace

// The buttons' clicks, each with the key that runs it while enabled.
const TFCadEmailsNfe::TCliqueEmails TFCadEmailsNfe::kCliquesEmails[] = {
    {&TFCadEmailsNfe::m_inc, Qt::Key_F2, &TFCadEmailsNfe::BtIncClick},
    {&TFCadEmailsNfe::m_alt, Qt::Key_F3, &TFCadEmailsNfe::BtAltClick},
    {&TFCadEmailsNfe::m_exc, Qt::Key_F4, &TFCadEmailsNfe::BtExcClick},
    {&TFCadEmailsNfe::m_ok, 0, &TFCadEmailsNfe::BtOkClick},
    {&TFCadEmailsNfe::m_cancelar, 0, &TFCadEmailsNfe::BtCancelarClick},
    {&TFCadEmailsNfe::m_sair, 0, &TFCadEmailsNfe::BtSairClick},
};

bool FValidaEmail(const QString& texto)
{
    const QString t = texto.left(255);
    if (t.isEmpty())
        return true;
    const QChar arroba(64);
    const int posArroba = t.indexOf(arroba);
    const int posPonto = t.indexOf(QLatin1Char('.'));
    if (posArroba < 0 || posPonto < 0 || posArroba == 0 || posArroba == t.size() - 1 || posPonto == 0
        || posPonto == t.size() - 1 || t.contains(QLatin1Char(' ')))
        return false;
    // posArroba + 1 is in range because the check above ruled out `arroba` being last.
    if (t.at(posArroba + 1) == QLatin1Char('.'))
        return false;
    // The blanks in the literal are stripped so the list holds only the refused symbols; a blank
    // was already rejected above.
    static const QString recusados = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/|[]{}º ª°\"'").remove(QLatin1Char(' '));
    for (const QChar c : t)
        if (recusados.contains(c))
            return false;
    if (t.contains(QStringLiteral("..")))
        return false;
    static const QString acentos = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ");
    for (const QChar c : t)
        if (acentos.contains(c))
            return false;
    // The first-dot checks above cannot catch a later dot at the end, nor a leading "_" or "-".
    // These checks cover them.
    if (t.count(arroba) > 1 || t.endsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char('.'))
        || t.startsWith(QLatin1Char('_')) || t.startsWith(QLatin1Char('-')))
        return false;
    return true;
}

void TGradeEmails::ConfirmaEdicao()
{
    if (!Editando())
        return;
    // Moving the cursor within the row commits the editor.
    const int linha = currentRow();
    const int coluna = currentColumn();
    // Both moves stay in the same row. A cursor on ColCodigo steps to ColEmpresa and back; any
    // other column steps to ColCodigo and back.
    setCurrentCell(linha, coluna == ColCodigo ? ColEmpresa : ColCodigo);
    setCurrentCell(linha, coluna);
}

namespace {

// The options in two rows; Ok and Cancelar closed until an option starts.
const TItemPagina kBotoesEmailsNfe[] = {
    {TDefBotao("&Inclusão", "BtInc"), {0, 0}},
    {TDefBotao("&Alteração", "BtAlt"), {0, 1}},
    {TDefBotao("&Exclusão", "BtExc"), {0, 2}},
    {TDefBotao("&Ok", "BtOk").Desabilitado(), {1, 0}},
    {TDefBotao("&Cancelar", "BtCancelar").Desabilitado(), {1, 1}},
    {TDefBotao("&Sair", "BtSair"), {1, 2}},
};

} // namespace

// The grid starts with one row and no edit triggers. Editing opens only when Inclusão or Alteração
// turns the triggers on.
TFCadEmailsNfe::TFCadEmailsNfe(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FCadEmailsNfe"));
    setWindowTitle(QStringLiteral("Cadastro de emails para envio da Nfe"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Emails"), this));
    m_grade = new TGradeEmails(1, 4, this);
    m_grade->setObjectName(QStringLiteral("GridEmails"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Empresa"), QStringLiteral("Email"),
                                        QString()});
    m_grade->setColumnWidth(ColCodigo, 47);
    m_grade->setColumnWidth(ColEmpresa, 51);
    m_grade->setColumnWidth(ColEmail, 292);
    m_grade->setColumnHidden(ColMarca, true);
    m_grade->verticalHeader()->setDefaultSectionSize(18);
    m_grade->verticalHeader()->hide();
    m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->installEventFilter(this);
    layout->addWidget(m_grade, 1);
    // In Alteração an address edited by the user marks its row for Ok. Changes made while
    // m_carregando is set come from code and are ignored.
    connect(m_grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_carregando || m_opcao != TOpcao::Alteracao || item->column() != ColEmail)
            return;
        // DefineCelula fires itemChanged again. The flag makes that nested call return at once.
        m_carregando = true;
        DefineCelula(item->row(), ColMarca, QStringLiteral("*"));
        m_carregando = false;
    });

    auto* botoes = new QGridLayout;
    layout->addLayout(botoes);
    AtribuiDeclarados(TDeclaraPagina(botoes).Declara(kBotoesEmailsNfe), {"BtInc", "BtAlt", "BtExc", "BtOk", "BtCancelar", "BtSair"}, m_inc, m_alt, m_exc, m_ok, m_cancelar, m_sair);
    // Buttons must be assigned before this line. Each entry connects its member button to its
    // action through pointers to members.
    for (const TCliqueEmails& c : kCliquesEmails)
        connect(this->*c.botao, &QPushButton::clicked, this, c.acao);

    m_barra = new QStatusBar(this);
    m_barra->setObjectName(QStringLiteral("StatusBar1"));
    m_barra->setSizeGripEnabled(false);
    layout->addWidget(m_barra);
    FCadEmailsNfe = this;
}

QString TFCadEmailsNfe::PalavraEstado() const { return m_barra->currentMessage(); }
void TFCadEmailsNfe::DefineEstado(const QString& palavra)
{
    if (palavra.isEmpty())
        m_barra->clearMessage();
    else
        m_barra->showMessage(palavra);
}

QString TFCadEmailsNfe::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* item = m_grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// Items are created on first use. Only the Email column stays editable, even under
// AllEditTriggers.
void TFCadEmailsNfe::DefineCelula(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = m_grade->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        if (coluna != ColEmail)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grade->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

void TFCadEmailsNfe::PCarregaEmails(const QString& codEmpresa, TOpcao opcao)
{
    // m_carregando keeps the refill from marking rows through itemChanged.
    m_carregando = true;
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->clearContents();
    m_grade->setRowCount(1);
    for (int c = 0; c < 4; ++c)
        DefineCelula(0, c, QString());
    m_codEmpresa = codEmpresa;
    m_linhasCarregadas = 0;
    // The window is reused by the branch register: nothing of the previous opening stays.
    m_ok->setEnabled(false);
    m_cancelar->setEnabled(false);
    DefineEstado(QString());
    const QList<TEmailFilial> emails = TConsultasFilial(Conexao()).Emails(codEmpresa);
    // A branch with no addresses still gets one blank row. AdicionaLinha reuses that row because
    // its code is empty.
    m_grade->setRowCount(qMax(1, int(emails.size())));
    for (int linha = 0; linha < emails.size(); ++linha) {
        DefineCelula(linha, ColCodigo, QString::number(emails.at(linha).codigo));
        DefineCelula(linha, ColEmpresa, emails.at(linha).empresa);
        DefineCelula(linha, ColEmail, emails.at(linha).email);
        DefineCelula(linha, ColMarca, QString());
    }
    // The number of loaded rows drives TemEmails and separates stored rows from rows added in this
    // session.
    m_linhasCarregadas = int(emails.size());
    m_carregando = false;
    m_grade->setCurrentCell(0, ColCodigo);
    m_opcao.Cancela();
    // Consulta and Pesquisa only show the addresses: every option stays closed, and no next code
    // is computed.
    if (opcao == TOpcao::Consulta || opcao == TOpcao::Pesquisa) {
        m_inc->setEnabled(false);
        m_alt->setEnabled(false);
        m_exc->setEnabled(false);
        DefineEstado(QStringLiteral("Consulta"));
        return;
    }
    m_maiorCarregado = FMaiorCodigo(Conexao(), QStringLiteral("FILIAISEMAIL"), QStringLiteral("CODEMAIL"),
                                    {{QStringLiteral("CODEMPRESA"), codEmpresa}})
                           .toInt();
    // New codes count up from one above the value FMaiorCodigo gives for the branch. For example,
    // 5 gives 6.
    m_proximo = m_maiorCarregado + 1;
    BotoesPorNivel();
}

void TFCadEmailsNfe::BotoesPorNivel()
{
    // Levels "2" and "3" may add and change; only "3" may delete. Any other level opens nothing,
    // and focus goes to Sair.
    const bool escreve = NivelAcesso == QLatin1String("2") || NivelAcesso == QLatin1String("3");
    m_inc->setEnabled(escreve);
    m_alt->setEnabled(escreve);
    m_exc->setEnabled(NivelAcesso == QLatin1String("3"));
    (escreve ? m_inc : m_sair)->setFocus();
}

void TFCadEmailsNfe::AdicionaLinha()
{
    m_grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Row 0 with an empty code is the blank placeholder, so it is filled instead of adding a row.
    if (!Celula(0, ColCodigo).isEmpty())
        m_grade->setRowCount(m_grade->rowCount() + 1);
    const int ultima = m_grade->rowCount() - 1;
    m_carregando = true;
    DefineCelula(ultima, ColCodigo, QString::number(m_proximo));
    DefineCelula(ultima, ColEmpresa, m_codEmpresa);
    DefineCelula(ultima, ColEmail, QString());
    // The new row is marked so Ok writes it. Example: with two loaded rows and m_proximo 6, row 2
    // gets code 6 and m_proximo becomes 7.
    DefineCelula(ultima, ColMarca, QStringLiteral("*"));
    m_carregando = false;
    m_grade->setCurrentCell(ultima, ColEmail);
    m_grade->setFocus();
    ++m_proximo;
}

// The options closed while one runs; Ok and Cancelar opened with `edita`.
void TFCadEmailsNfe::FechaOpcoes(bool edita)
{
    for (QPushButton* b : {m_inc, m_alt, m_exc})
        b->setEnabled(false);
    if (!edita)
        return;
    m_ok->setEnabled(true);
    m_cancelar->setEnabled(true);
}

void TFCadEmailsNfe::BtIncClick()
{
    DefineEstado(QStringLiteral("Inclusão"));
    m_opcao.Inicia(TOpcao::Inclusao);
    // The status word and the option are set before the enabled check.
    if (!m_inc->isEnabled())
        return;
    FechaOpcoes(true);
    AdicionaLinha();
}

void TFCadEmailsNfe::BtAltClick()
{
    DefineEstado(QStringLiteral("Alteração"));
    m_opcao.Inicia(TOpcao::Alteracao);
    if (!TemEmails()) {
        MsgAviso(QStringLiteral("Não há email(s) para ser(em) alterado(s)!"));
        return;
    }
    FechaOpcoes(true);
    m_grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on the current row's Email, or on row 0 when no row is current.
    m_grade->setCurrentCell(qMax(0, m_grade->currentRow()), ColEmail);
    m_grade->setFocus();
}

void TFCadEmailsNfe::BtExcClick()
{
    DefineEstado(QStringLiteral("Exclusão"));
    m_opcao.Inicia(TOpcao::Exclusao);
    if (!TemEmails()) {
        MsgAviso(QStringLiteral("Não há email(s) para ser(em) excluído(s)!"));
        return;
    }
    // Ok and Cancelar stay closed. The deletion is confirmed by a question and ends with a reload.
    FechaOpcoes(false);
    ExcluiSelecionado();
}

bool TFCadEmailsNfe::ConfereMarcadas()
{
    for (int linha = 0; linha < m_grade->rowCount(); ++linha) {
        if (Celula(linha, ColMarca) != QLatin1String("*"))
            continue;
        const QString email = Celula(linha, ColEmail);
        // Blank is tested here because FValidaEmail accepts empty text. Addresses over 50
        // characters are refused even when well-formed.
        if (email.isEmpty())
            MsgAviso(QStringLiteral("Email não pode ficar em branco!"));
        else if (email.size() > 50 || !FValidaEmail(email))
            MsgInformacao(QStringLiteral("Email inválido."));
        else
            continue;
        // Only the first failing row gets the cursor, and the check stops there.
        m_grade->setCurrentCell(linha, ColEmail);
        m_grade->setFocus();
        return false;
    }
    return true;
}

void TFCadEmailsNfe::EnterNoEmail()
{
    const int linha = m_grade->currentRow();
    // In Inclusão every marked row must pass before another row is added. In Alteração only the
    // current row is checked before the cursor moves down, or leaves the grid from the last row.
    if (m_opcao == TOpcao::Inclusao) {
        if (!ConfereMarcadas())
            return;
        if (FValidaEmail(Celula(linha, ColEmail)))
            AdicionaLinha();
        else
            MsgInformacao(QStringLiteral("Email inválido."));
    } else if (m_opcao == TOpcao::Alteracao) {
        if (!FValidaEmail(Celula(linha, ColEmail))) {
            MsgInformacao(QStringLiteral("Email(s) inválido."));
            return;
        }
        if (linha + 1 < m_grade->rowCount())
            m_grade->setCurrentCell(linha + 1, ColEmail);
        else
            focusNextChild();
    }
}

void TFCadEmailsNfe::RemoveLinhasVazias()
{
    // Only the rows added in this inclusion whose address is still empty.
    for (int linha = m_grade->rowCount() - 1; linha >= m_linhasCarregadas; --linha) {
        if (!Celula(linha, ColEmail).isEmpty() || Celula(linha, ColMarca) != QLatin1String("*"))
            continue;
        // The grid's last remaining row is cleared instead of removed, so the grid always keeps
        // one row.
        if (m_grade->rowCount() > 1) {
            m_grade->removeRow(linha);
        } else {
            for (int c = 0; c < 4; ++c)
                DefineCelula(linha, c, QString());
        }
        // Each removed row gives back its code. Example: empty new rows with codes 6 and 7 and
        // m_proximo 8 bring m_proximo back to 6.
        --m_proximo;
    }
}

void TFCadEmailsNfe::ExcluiSelecionado()
{
    if (!TemEmails())
        return;
    const int linha = qMax(0, m_grade->currentRow());
    if (MsgPergunta(QStringLiteral("Confirma exclusão do email?"))) {
        try {
            // The current row's branch and code are deleted in the database at once, not on Ok.
            Emails().Exclui(QVariantMap{{QStringLiteral("CODEMPRESA"), Celula(linha, ColEmpresa)},
                                        {QStringLiteral("CODEMAIL"), Celula(linha, ColCodigo).toInt()}});
        } catch (const std::exception& e) {
            MsgAviso(QStringLiteral("Ocorreu um erro durante a exclusão do(s) email(s): \n") + QString::fromUtf8(e.what()));
        }
    }
    // Whether or not the user confirms, and even after an error, the option ends and the grid is
    // reloaded.
    BtCancelarClick();
}

void TFCadEmailsNfe::BtCancelarClick()
{
    m_ok->setEnabled(false);
    m_cancelar->setEnabled(false);
    DefineEstado(QString());
    // Reloading with Nenhuma discards edits not yet written and reopens the options by access
    // level.
    PCarregaEmails(m_codEmpresa, TOpcao::Nenhuma);
}

void TFCadEmailsNfe::BtOkClick()
{
    const bool inclusao = m_opcao == TOpcao::Inclusao;
    if (!inclusao && m_opcao != TOpcao::Alteracao)
        return;
    // Text still in an open editor is committed first, so the checks and the write see it.
    m_grade->ConfirmaEdicao();
    if (!ConfereMarcadas())
        return;
    QList<TEmailFilial> marcados;
    for (int linha = 0; linha < m_grade->rowCount(); ++linha)
        if (Celula(linha, ColMarca) == QLatin1String("*"))
            marcados.append({Celula(linha, ColEmpresa), Celula(linha, ColCodigo).toInt(), Celula(linha, ColEmail)});
    try {
        TConsultasFilial(Conexao()).GravaEmails(marcados, inclusao);
        MsgInformacao(inclusao ? QStringLiteral("Email(s) cadastrado(s) com sucesso.")
                               : QStringLiteral("Email(s) alterado(s) com sucesso."));
    } catch (const std::exception& e) {
        MsgAviso((inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão do(s) email(s): \n")
                           : QStringLiteral("Ocorreu um erro durante a alteração do(s) email(s): \n"))
                 + QString::fromUtf8(e.what()));
    }
    // The reload runs after success and after failure alike, which ends the option.
    BtCancelarClick();
}

void TFCadEmailsNfe::BtSairClick() { close(); }

void TFCadEmailsNfe::PExcluiEmailsEmpresa(const QString& codEmpresa)
{
    // A blank code is skipped, so no deletion runs with an empty branch key.
    if (codEmpresa.trimmed().isEmpty())
        return;
    try {
        Emails().Exclui(QVariantMap{{QStringLiteral("CODEMPRESA"), codEmpresa}});
    } catch (const std::exception&) {
    }
}

bool TFCadEmailsNfe::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int tecla = k->key();
        // These keys go to keyPressEvent so the options and Esc work while the grid has focus.
        if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3 || tecla == Qt::Key_F4 || tecla == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_grade->currentColumn() == ColEmail) {
            m_grade->ConfirmaEdicao();
            EnterNoEmail();
            return true;
        }
        // Delete is always consumed. It removes empty new rows only in Inclusão and on rows past
        // the loaded ones, and it deletes the selected row only in Exclusão.
        if (tecla == Qt::Key_Delete) {
            if (m_opcao == TOpcao::Inclusao && m_grade->currentRow() >= m_linhasCarregadas)
                RemoveLinhasVazias();
            else if (m_opcao == TOpcao::Exclusao)
                ExcluiSelecionado();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void TFCadEmailsNfe::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // An enabled Ok means an option is editing, so Esc cancels it. Otherwise Esc closes the
        // window.
        if (m_ok->isEnabled())
            BtCancelarClick();
        else
            close();
        return;
    }
    for (const TCliqueEmails& c : kCliquesEmails)
        if (c.tecla != 0 && c.tecla == evento->key()) {
            if ((this->*c.botao)->isEnabled())
                (this->*c.acao)();
            return;
        }
    QWidget::keyPressEvent(evento);
}
