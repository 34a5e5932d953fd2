/*
 * Runs the register of accounting histories (table HISTCTB) on the standard register pattern,
 * along with a helper that works out the user's access level and a small dialog explaining the
 * wildcards. The constructor builds the fields: each debit and credit account edit gets a
 * read-only description and a "..." button that opens an embedded account list (GbContas), and the
 * base class then calls the overrides below for each option. Several flags link the steps.
 * m_preenchendo tells AntesGravar whether the row was being filled when it failed. m_noOk keeps
 * the account list shut during Ok. m_listaDebito records which side the list was opened for.
 * m_todasFiliais holds the shown row's TODASFILIAIS. When accounts are kept per branch, queries go
 * through CondicaoFilial.
 */
#include "registers/commercial/CadHistCtb.h"
#include "registers/commercial/ConsultasHistCtb.h"

#include "core/Acessos.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/FuncoesContabil.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Assigned as the last step of the constructor; being a QPointer, it becomes null once the screen
// is destroyed.
QPointer<TCadHistCtb> CadHistCtb;

// Answers "3" for internal users and "0" when the access row cannot be read. Otherwise it answers
// the stored level, raised to "3" when the alpha code grants full access; for example, a stored
// "1" with a full-access alpha gives "3".
QString FNivelAcessoHistCtb(TConexao* conexao)
{
    // The same trimmed, upper-case name is used for both the internal-user test and the access
    // lookup.
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    if (FUsuarioInterno(usuario))
        return QStringLiteral("3");
    QString nivel = QStringLiteral("0");
    QString alfa, n;
    if (!FLeAcessoHistCtb(conexao, usuario, alfa, n))
        return nivel;
    if (!n.isEmpty())
        nivel = n;
    if (FAlfaAcessoTotal(alfa))
        nivel = QStringLiteral("3");
    return nivel;
}

// ---------------------------------------------------------------- wildcard help

TFCoringa::TFCoringa(QWidget* pai) : QDialog(pai), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FCoringa"));
    setWindowTitle(QStringLiteral("Uso de coringas."));
    // With no frame, the only ways out are the <ESC> button and the Escape key, both of which
    // reject the dialog.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackgroundRole(QPalette::HighlightedText);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    for (const char* texto :
         {"Alguns coringas poderão ser usados sendo substituído nos lançamentos.",
          "->   *N Será substituído pelo nº do         do documento contábel                  informado.",
          "->   *L Será substituído por uma string         qualquer.",
          "->   *DMA Será substituído por uma data         em dia/mês/ano.",
          "->   *DOC Será substituído pelo documento        contábel."}) {
        // The texts are UTF-8 literals with accented letters, so they are decoded with fromUtf8.
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        r->setWordWrap(true);
        l->addWidget(r);
    }
    auto* fecha = new QToolButton(this);
    fecha->setObjectName(QStringLiteral("BtFecha"));
    fecha->setText(QStringLiteral("<ESC>"));
    fecha->setAutoRaise(true);
    connect(fecha, &QToolButton::clicked, this, &QDialog::reject);
    l->addWidget(fecha);
    setFixedWidth(300);
    // The dialog opens short and grows 5 pixels every 5 ms until its height first passes 260. A
    // height of 258, for example, grows to 263 and then stops.
    setFixedHeight(kAlturaInicial);
    m_timer->setObjectName(QStringLiteral("TimerCrescimento"));
    m_timer->setInterval(5);
    connect(m_timer, &QTimer::timeout, this, [this] {
        setFixedHeight(height() + 5);
        if (height() > 260)
            m_timer->stop();
    });
    m_timer->start();
}

// ---------------------------------------------------------------- screen

namespace {

// The accounts found for a part typed, to choose one.
const TItemPagina kContasHistCtb[] = {
    {TDefRotulo("LContas"), {0, 0}},
    {TDefGrade("GridContas", {"CONTAANAL", "CONTAREDU", "DESCRICAO"}), {1, 0}},
    {TDefBotao("Ok <ENTER>", "btOkContas"), {2, 0}},
    {TDefBotao("Cancel <ESC>", "btCancelContas"), {3, 0}},
};

} // namespace

namespace {
// The key CODIGOHIS is an integer up to 5 wide and is proposed on inclusion. The grid shows
// description, code, both accounts and nature in that order.
const TConfigCadastro kConfigTCadHistCtb{
    .NomeTabela = QStringLiteral("HISTCTB"),
    .OrdemChave = QStringLiteral("CODIGOHIS"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("HistCtb"),
    .LarguraChave = 5,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não encontrou nenhum Histórico que possa ser utilizado pela Empresa atual !"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em Branco !"),
    .MsgChaveInvalida = QStringLiteral("Código Inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão ?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante esta Exclusão e, por isso, ela será Cancelada !"),
    .TituloLista = QStringLiteral("Relatório Histórico Contábel"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,028;Nat.Lancamento,060;Conta Deb.,081;Conta Cred.,102")},
    .LarguraLista = 118,
    .NomeGrade = QStringLiteral("GridHistCtb"),
    .ColunasGrade = {QStringLiteral("DESCRICAO"), QStringLiteral("CODIGOHIS"), QStringLiteral("CTDEBVALIDA"),
        QStringLiteral("CTCREVALIDA"), QStringLiteral("NATLANCAMENTOS")},
    .TitulosGrade = {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Conta Débito"),
        QStringLiteral("Conta Crédito"), QStringLiteral("Nat. Lançamento")},
};
}

TCadHistCtb::TCadHistCtb(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadHistCtb"));
    setWindowTitle(QStringLiteral("Cadastro de Históricos Contábeis"));
    // The access level is read once, when the screen is built, from the named connection.
    m_nivel = FNivelAcessoHistCtb(FLocalizaConexao(QStringLiteral("RoDuduriv")));

    CodigoHis = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodigoHis"), QStringLiteral("CODIGOHIS"))
                          .Tamanho(5).Largura(60).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(70).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));
    auto* coringa = new QToolButton(PainelCampos());
    coringa->setObjectName(QStringLiteral("BtCoringa"));
    coringa->setText(QStringLiteral("?"));
    coringa->setToolTip(QStringLiteral("Explica os coringas usados na descrição!"));
    connect(coringa, &QToolButton::clicked, this, [this] { BtCoringaClick(); });
    Coloca(new QLabel(QStringLiteral("Coringas? <F1>"), PainelCampos()), coringa);
    NatLancamentos = new TGrupoRadio(QStringLiteral("NatLancamentos"), QStringLiteral("&Nat. Lançamento"),
                                     {QStringLiteral("&Debito"), QStringLiteral("&Crédito"), QStringLiteral("&Indiferente")},
                                     {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("I")}, PainelCampos(), 3);
    Coloca(nullptr, NatLancamentos, true);
    // Builds one account row: an editable account edit of at most 20 characters, a disabled
    // read-only description and a "..." button. The button starts disabled until HabilitaListas
    // turns it on. The lambda returns the three widgets for std::tie.
    auto conta = [&](const char* nome, const char* mostra, const char* abre, bool debito) {
        auto* e = new QLineEdit(PainelCampos());
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(20);
        Coloca(new QLabel(debito ? QStringLiteral("Conta Débito") : QStringLiteral("Conta Crédito"), PainelCampos()), e,
               true);
        auto* m = new QLineEdit(PainelCampos());
        m->setObjectName(QString::fromLatin1(mostra));
        m->setReadOnly(true);
        m->setEnabled(false);
        auto* b = new QPushButton(QStringLiteral("..."), PainelCampos());
        b->setObjectName(QString::fromLatin1(abre));
        b->setToolTip(debito ? QStringLiteral("Abre a tabela de Contas Contábeis em Débito")
                             : QStringLiteral("Abre a tabela de Contas Contábeis em Crédito"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(24);
        b->setEnabled(false);
        // debito is captured by value, so each button opens the list for its own side.
        connect(b, &QPushButton::clicked, this, [this, debito] { AbreContas(debito); });
        Coloca(nullptr, b);
        Coloca(nullptr, m);
        // Only clearing the account also clears its description; typing a different account leaves
        // the old description until the exit check refreshes it.
        connect(e, &QLineEdit::textChanged, m, [m](const QString& t) {
            if (t.trimmed().isEmpty())
                m->clear();
        });
        return std::tuple{e, m, b};
    };
    std::tie(CtDebValida, MostraConta1, AbreDeb) = conta("CtDebValida", "MostraConta1", "AbreDeb", true);
    std::tie(CtCreValida, MostraConta2, AbreCred) = conta("CtCreValida", "MostraConta2", "AbreCred", false);
    GbContas = new QGroupBox(this);
    GbContas->setObjectName(QStringLiteral("GbContas"));
    QPushButton *okContas = nullptr, *cancelContas = nullptr;
    // The declared widgets are found by the names listed and assigned to the pointers in that same
    // order.
    AtribuiDeclarados(TDeclaraPagina(GbContas).Declara(kContasHistCtb), {"LContas", "GridContas", "btOkContas", "btCancelContas"}, LContas, GridContas, okContas, cancelContas);
    connect(okContas, &QPushButton::clicked, this, [this] { FechaContas(true); });
    connect(cancelContas, &QPushButton::clicked, this, [this] { FechaContas(false); });
    // A double click chooses the row, just as Ok or Enter does.
    connect(GridContas, &QTableWidget::cellDoubleClicked, this, [this] { FechaContas(true); });
    // The list sits at a fixed spot over the fields and stays hidden until AbreContas shows it.
    GbContas->setGeometry(88, 88, 440, 191);
    GbContas->hide();
    // The account edits are checked on exit by ValidaConta through these two wrappers.
    AdicionaCampo(CtDebValida, QStringLiteral("CTDEBVALIDA"), false, [this] { return CtDebValidaExit2(); });
    AdicionaCampo(CtCreValida, QStringLiteral("CTCREVALIDA"), false, [this] { return CtCreValidaExit2(); });

    // The configuration must be applied before Prepara, which builds the screen from it.
    Configura(kConfigTCadHistCtb);
    Prepara();
    CadHistCtb = this;
}

namespace {
// For example, an acao of "Inserir dados" gives a message that starts "Ocorreu o seguinte Erro ao
// tentar Inserir dados na Tabela "HistCtb":" and puts the database's text on the next line.
QString ErroNaTabela(const QString& acao, const QString& erro)
{
    return QStringLiteral("Ocorreu o seguinte Erro ao tentar %1 na Tabela \"HistCtb\":\n%2").arg(acao, erro);
}
} // namespace

// A failed write names the table and the kind of change before the
// database's own message: putting the values into the row, or the row
// refused by the table.
void TCadHistCtb::AntesGravar()
{
    // Reset before the base call so that only a failure inside PGravaCampos, which sets the flag
    // while filling, is reported as "efetivar Modificações".
    m_preenchendo = false;
    try {
        TCadastroPadrao::AntesGravar();
    } catch (const std::exception& e) {
        const QString acao = m_preenchendo                  ? QStringLiteral("efetivar Modificações")
                             : Opcao == TOpcao::Inclusao ? QStringLiteral("Inserir dados")
                                                         : QStringLiteral("Alterar dados");
        // Cleared again so that the next attempt starts without the flag.
        m_preenchendo = false;
        throw Exception(ErroNaTabela(acao, QString::fromUtf8(e.what())));
    }
}

// A failed write is shown as it stands, without the table prefix that deletions get.
void TCadHistCtb::AvisaFalhaGravacao(const QString& erro) { MsgInformacao(erro); }

void TCadHistCtb::AvisaFalhaExclusao(const QString& erro)
{
    MsgInformacao(ErroNaTabela(QStringLiteral("Excluir dados"), erro));
    MsgInformacao(MsgErroExclusao);
    // Read by ExcluiRegistro once the base deletion returns.
    m_exclusaoFalhou = true;
}

void TCadHistCtb::ExcluiRegistro(bool daGrade)
{
    // Cleared both before and after, so a flag left from an earlier deletion never cancels a later
    // one.
    m_exclusaoFalhou = false;
    TCadastroPadrao::ExcluiRegistro(daGrade);
    // A failed deletion is cancelled as Cancelar does.
    if (m_exclusaoFalhou)
        Cancelar();
    m_exclusaoFalhou = false;
}

// A code typed outside the inclusion is found only among the histories the
// branch may see; another branch's own history counts as not registered.
bool TCadHistCtb::ValidaChave()
{
    // Applies only outside inclusion, with the key enabled and accounts kept per branch. In that
    // case the normalized code must be visible to this branch, and the normalized text is written
    // back before the refusal.
    if (Opcao != TOpcao::Inclusao && ControleChave && ControleChave->isEnabled() && !CondicaoFilial().isEmpty()) {
        QString chave = TextoEdit(ControleChave);
        if (!chave.trimmed().isEmpty() && NormalizaChave(chave)) {
            if (!Consultas().Visivel(chave)) {
                DefineTextoEdit(ControleChave, chave);
                return Recusa(ControleChave, MsgChaveNaoCadastrada);
            }
        }
    }
    return TCadastroPadrao::ValidaChave();
}

TConsultasHistCtb TCadHistCtb::Consultas() const
{
    // A new query object is built on each call, so it always uses the current connection, branch
    // condition and company code.
    return TConsultasHistCtb(Conexao(), CondicaoFilial(), LoginContext().CodEmpresa);
}

QString TCadHistCtb::CondicaoFilial() const
{
    // Empty when accounts are shared, which means no filter; otherwise :PEMPRESA is bound to the
    // current company by the queries.
    return LoginContext().ContasPorFilial ? QStringLiteral("(TODASFILIAIS = 'S' or CODEMPRESA = :PEMPRESA)") : QString();
}

bool TCadHistCtb::PodeIniciarOpcao(TOpcao opcao)
{
    // Inclusion and listing need no existing row; any other option warns and stops when the branch
    // can see no history.
    if (opcao == TOpcao::Inclusao || opcao == TOpcao::Lista)
        return true;
    if (Consultas().TemHistoricos())
        return true;
    MsgAviso(MsgTabelaVazia);
    return false;
}

void TCadHistCtb::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The code is generated, never typed.
        CodigoHis->setEnabled(false);
        Foca(Descricao);
    }
}

bool TCadHistCtb::PodeConfirmar()
{
    // At Ok an empty account is accepted without opening a list.
    m_noOk = true;
    const bool ok = TCadastroPadrao::PodeConfirmar();
    m_noOk = false;
    return ok;
}

// When there are no accounts for the side, it warns, disables both list buttons and returns focus
// to the edit. Otherwise it fills the grid, selects the first row and shows the list on top.
void TCadHistCtb::AbreContas(bool debito)
{
    const QList<QStringList> contas = TConsultasHistCtb::ContasDaNatureza(Conexao(), debito);
    if (contas.isEmpty()) {
        MsgAviso(TConsultasHistCtb::MsgSemContas(debito, LoginContext().ContasPorFilial));
        // No list again until the fields are opened by the next option.
        HabilitaListas(false);
        Foca(debito ? CtDebValida : CtCreValida);
        return;
    }
    // The buttons stay disabled while the list is open; FechaContas enables them again.
    HabilitaListas(false);
    m_listaDebito = debito;
    LContas->setText(debito ? QStringLiteral("Contas de Débito") : QStringLiteral("Contas de Crédito"));
    GridContas->setRowCount(int(contas.size()));
    for (int r = 0; r < contas.size(); ++r)
        for (int c = 0; c < 3; ++c)
            GridContas->setItem(r, c, new QTableWidgetItem(contas.at(r).value(c)));
    GridContas->selectRow(0);
    GbContas->show();
    GbContas->raise();
    Foca(GridContas);
}

// Copies the account from column 0 and the description from column 2, but only when a row is
// chosen and current. Focus then moves from the debit list to the credit edit, and from the credit
// list to Ok.
void TCadHistCtb::FechaContas(bool escolheu)
{
    GbContas->hide();
    HabilitaListas(true);
    const int r = GridContas->currentRow();
    if (escolheu && r >= 0) {
        QLineEdit* edit = m_listaDebito ? CtDebValida : CtCreValida;
        QLineEdit* mostra = m_listaDebito ? MostraConta1 : MostraConta2;
        edit->setText(GridContas->item(r, 0)->text());
        mostra->setText(GridContas->item(r, 2)->text());
    }
    Foca(m_listaDebito ? static_cast<QWidget*>(CtCreValida) : static_cast<QWidget*>(Botao("BtOk")));
}

void TCadHistCtb::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    HabilitaListas(habilita);
    NatLancamentos->setEnabled(habilita);
    // The descriptions are never enabled, whatever habilita is.
    MostraConta1->setEnabled(false);
    MostraConta2->setEnabled(false);
    // A shared history carries no accounts under per-branch accounts.
    if (habilita && Opcao == TOpcao::Alteracao && LoginContext().ContasPorFilial && m_todasFiliais != QLatin1String("N")
        && !m_todasFiliais.isEmpty()) {
        CtDebValida->setEnabled(false);
        CtCreValida->setEnabled(false);
        HabilitaListas(false);
    }
}

void TCadHistCtb::HabilitaListas(bool habilita)
{
    AbreDeb->setEnabled(habilita);
    AbreCred->setEnabled(habilita);
}

void TCadHistCtb::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    MostraConta1->clear();
    MostraConta2->clear();
    // A cleared screen starts with the nature "I" (Indiferente).
    NatLancamentos->DefineValor(QStringLiteral("I"));
    // Cleared so that the shared-history lock in HabilitaCampos does not carry over to a new row.
    m_todasFiliais.clear();
}

void TCadHistCtb::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // With no current row, the screen keeps whatever the base left in it.
    if (Tabela().IsEmpty())
        return;
    NatLancamentos->DefineValor(Tabela().FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString());
    m_todasFiliais = Tabela().FieldByName(QStringLiteral("TODASFILIAIS")).AsString();
    for (auto [edit, mostra] : {std::pair{CtDebValida, MostraConta1}, std::pair{CtCreValida, MostraConta2}})
        mostra->setText(TConsultasHistCtb::DescricaoConta(Conexao(), edit->text()));
}

bool TCadHistCtb::ValidaConta(QLineEdit* edit, QLineEdit* mostra, bool debito)
{
    // A disabled edit, such as a locked shared history, always passes.
    if (!edit->isEnabled())
        return true;
    const QString conta = edit->text().trimmed();
    edit->setText(conta);
    // An empty account, or one equal to the bare mask, is accepted. Its description is cleared,
    // and the list opens unless the check runs at Ok or the button is disabled.
    if (conta.isEmpty() || conta == FMascaraContaVazia().trimmed()) {
        mostra->clear();
        if (!m_noOk && (debito ? AbreDeb : AbreCred)->isEnabled())
            AbreContas(debito);
        return true;
    }
    TQueryBdeDbExpress q(Conexao());
    TFiltroConta f;
    f.Conta = conta;
    // An unknown account is cleared and refocused, and the field fails the check.
    if (!FLocalizaContaContabil(q, f)) {
        MsgInformacao(TConsultasHistCtb::MsgContaNaoCadastrada(debito, LoginContext().ContasPorFilial));
        edit->clear();
        Foca(edit);
        return false;
    }
    // The typed text is replaced by the found row's CONTAANAL.
    edit->setText(q.FieldByName(QStringLiteral("CONTAANAL")).AsString());
    mostra->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    const QString recusa =
        TConsultasHistCtb::MsgNaturezaRecusada(debito, q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString());
    // Recusa is called only when the account's nature is refused for this side; otherwise the
    // field passes.
    return recusa.isEmpty() || Recusa(edit, recusa);
}

bool TCadHistCtb::CtDebValidaExit2() { return ValidaConta(CtDebValida, MostraConta1, true); }
bool TCadHistCtb::CtCreValidaExit2() { return ValidaConta(CtCreValida, MostraConta2, false); }

void TCadHistCtb::PGravaCampos(bool inclusao)
{
    // Stays true for the whole fill, so an exception raised here is labelled "efetivar
    // Modificações" by AntesGravar.
    m_preenchendo = true;
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    if (inclusao)
        t.FieldByName(QStringLiteral("CODIGOHIS")).SetAsString(CodigoHis->text());
    t.FieldByName(QStringLiteral("NATLANCAMENTOS"))
        .SetAsString(NatLancamentos->Valor().isEmpty() ? QStringLiteral("I") : NatLancamentos->Valor());
    QString todas = QStringLiteral("S");
    QString empresa = QStringLiteral("00");
    // Shared accounts always save TODASFILIAIS 'S' and company "00". Per branch, a history with
    // any account belongs to the current branch only, for example branch "03" gives 'N' and "03";
    // without accounts the user is asked.
    if (LoginContext().ContasPorFilial) {
        empresa = LoginContext().CodEmpresa;
        if (!CtDebValida->text().trimmed().isEmpty() || !CtCreValida->text().trimmed().isEmpty())
            todas = QStringLiteral("N");
        else
            todas = MsgPergunta(QStringLiteral("Deseja que este Histórico seje utilizado também pelas demais Filiais ?"))
                        ? QStringLiteral("S")
                        : QStringLiteral("N");
    }
    t.FieldByName(QStringLiteral("TODASFILIAIS")).SetAsString(todas);
    t.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(empresa);
    m_preenchendo = false;
}

bool TCadHistCtb::Passo(bool proximo)
{
    // Passing Consulta reuses the empty-table warning and stops when no history is visible.
    if (!PodeIniciarOpcao(TOpcao::Consulta))
        return false;
    // The neighbour is looked up among the histories this branch can see; an empty answer means
    // the shown row is the first or the last.
    const QString codigo = Consultas().Vizinho(CodigoHis->text(), proximo);
    if (codigo.isEmpty()) {
        MsgAviso(proximo ? QStringLiteral("Este é o último Histórico !") : QStringLiteral("Este é o primeiro Histórico !"));
        return false;
    }
    Tabela().Locate(QStringLiteral("CODIGOHIS"), QVariant(codigo));
    MostraRegistro();
    // Browsing leaves the fields locked and Ok disabled.
    HabilitaCampos(false);
    Botao("BtOk")->setEnabled(false);
    return true;
}

void TCadHistCtb::ProximoRegistro() { Passo(true); }
void TCadHistCtb::RegistroAnterior() { Passo(false); }

void TCadHistCtb::Cancelar()
{
    // A pending change is cancelled and an open transaction rolled back.
    if (Conexao() && Conexao()->InTransaction())
        Conexao()->Rollback();
    TCadastroPadrao::Cancelar();
}

bool TCadHistCtb::TrataTecla(QKeyEvent* e)
{
    // While the list is open, keys other than Enter and Escape are not passed to the base handler.
    if (GbContas->isVisible()) {
        // The list is a state of its own: Enter chooses, Escape cancels.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            FechaContas(true);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            FechaContas(false);
            return true;
        }
        return false;
    }
    // F1 opens the wildcard help unless the search grid is showing.
    if (e->key() == Qt::Key_F1 && !(Grade() && Grade()->isVisible())) {
        BtCoringaClick();
        return true;
    }
    // Escape rolls back an open transaction before the base handles the key.
    if (e->key() == Qt::Key_Escape && Conexao() && Conexao()->InTransaction())
        Conexao()->Rollback();
    return TCadastroPadrao::TrataTecla(e);
}

void TCadHistCtb::BtCoringaClick()
{
    // The dialog is modal and lives on the stack, so it is destroyed once ExecutaDialogo returns.
    TFCoringa coringa(this);
    ExecutaDialogo(&coringa);
}

void TCadHistCtb::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TQueryBdeDbExpress q(Conexao());
    // Only the histories visible to the branch are listed.
    Consultas().AbreLista(q);
    for (; !q.Eof(); q.Next()) {
        const QString d = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        escritor.Coluna(q.FieldByName(QStringLiteral("CODIGOHIS")).AsString(), 1, false);
        escritor.Coluna(d.left(50), 8, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString(), 73, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("CTDEBVALIDA")).AsString(), 76, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("CTCREVALIDA")).AsString(), 98, true);
        // A longer description continues at the same column: a 120-character text prints
        // characters 0–49 with the row and 50–99 after it, and 100–119 are not printed.
        if (d.size() > 50)
            escritor.Coluna(d.mid(50, 50), 8, true);
    }
    escritor.Finaliza();
}
