/*
 * Maintains the change-cheque register. A cheque is keyed by branch, bank, agency, account and
 * number, and carries a registration date and an emitted mark. Bank, agency and account are codes
 * with drop-down lists that refilter each other, and CodigoExit2 checks them level by level before
 * the number and the date; TConsultasChequeTroco does every read and write. m_opcao tracks the
 * option in progress and which buttons show. A search fills GridCheque and m_lista, and picking a
 * row, stepping with Anterior/Próximo or finishing an edit from it all return through PVoltaCons.
 * Cheques already emitted can be consulted but not changed or deleted.
 */
#include "stock/registers/FChequeTroco.h"
#include "core/ui/BotoesOpcao.h"
#include "stock/ComponentesEstoque.h"
#include "stock/registers/ConsultasChequeTroco.h"

#include "core/ui/FrmCadastroBasico.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/ui/BarraOpcoes.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListasBancarias.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

// Shown, followed by a reset of the form, whenever Alteração or Exclusão reaches an emitted
// cheque.
const QString kEmitido = QStringLiteral("O cheque não pode ser alterado ou excluido porque ele já foi emitido!");

// The number and the date below the bank, the agency and the account, each
// label left of its field; the mark of an emitted cheque beside the date.
const TItemPagina kChequeTroco[] = {
    {TDefCampo(QStringLiteral("Número:"), QStringLiteral("NumCheque")).Tamanho(10), {3, 0}},
    {TDefCampo(QStringLiteral("Data:"), QStringLiteral("DtCadastro")).Data(), {4, 0}},
    {TDefRotulo(QStringLiteral("LbEmitido")), {4, 2}},
};

// The bank, the agency and the account, each checked after the ones before
// it: the messages and the digits the code is padded to (0: as typed).
struct TNivelCheque {
    const char* vazio;
    const char* invalido;
    int digitos;
};
// Indexed by level: bank "1" is padded to "0001", agency "123" to "00123", and an account is
// checked as typed.
const TNivelCheque kNiveisCheque[] = {
    {"O Banco deve ser informada.", "Código Inválido !", 4},
    {"A Agência deve ser informada.", "Agência Inválida !", 5},
    {"A Conta deve ser informada.", "Conta Inválida !", 0},
};

} // namespace

// The number is the button's function key, 0 for none; Anterior and Próximo step through the
// search list by -1 and +1.
const TBotaoBarra<TFChequeTroco> TFChequeTroco::kBotoes[] = {
    {&TFChequeTroco::BtAlt, "BtAlt", "F3 - Alteração", 3, FIniciaOpcao(&TFChequeTroco::PExecutaOpcao, TOpcao::Alteracao)},
    {&TFChequeTroco::BtExc, "BtExc", "F4 - Exclusão", 4, FIniciaOpcao(&TFChequeTroco::PExecutaOpcao, TOpcao::Exclusao)},
    {&TFChequeTroco::BtCons, "BtCons", "F5 - Consulta", 5, FIniciaOpcao(&TFChequeTroco::PExecutaOpcao, TOpcao::Consulta)},
    {&TFChequeTroco::BtLista, "BtLista", "F6 - Lista", 6, &TFChequeTroco::BtListaClick},
    {&TFChequeTroco::BtPesq, "BtPesq", "F8 - Pesquisa", 8, &TFChequeTroco::BtPesqClick},
    {&TFChequeTroco::BtOk, "BtOk", "&Ok", 0, &TFChequeTroco::BtOkClick},
    {&TFChequeTroco::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFChequeTroco::Cancelar},
    {&TFChequeTroco::BtAnterior, "BtAnterior", "Anterior", 0, FChamaCom(&TFChequeTroco::Navega, -1)},
    {&TFChequeTroco::BtProximo, "BtProximo", "Próximo", 0, FChamaCom(&TFChequeTroco::Navega, 1)},
    {&TFChequeTroco::BtVoltar, "BtVoltar", "&Voltar", 0, &TFChequeTroco::Cancelar},
    {&TFChequeTroco::BtSair, "BtSair", "&Sair", 0, &TFChequeTroco::reject},
};

TFChequeTroco::TFChequeTroco(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FChequeTroco"));
    setWindowTitle(QStringLiteral("Cadastro de Cheque Troco"));
    m_banco = estoque::CodigoComLista(this, "CodBanco", "MostraBanco", 4, 4, 200, CodBanco, MostraBanco);
    m_agencia = estoque::CodigoComLista(this, "CodAgencia", "MostraAgencia", 5, 5, 200, CodAgencia, MostraAgencia);
    m_conta = estoque::CodigoComLista(this, "CodConta", "MostraConta", 15, 0, 200, CodConta, MostraConta);
    auto* campos = new QWidget(this);
    TDeclaraPagina pc(campos);
    pc.Em(m_banco, QStringLiteral("Banco:"), {0, 0});
    pc.Em(m_agencia, QStringLiteral("Agência:"), {1, 0});
    pc.Em(m_conta, QStringLiteral("Conta:"), {2, 0});
    ATRIBUI_DECLARADOS(pc.Declara(kChequeTroco), NumCheque, DtCadastro, LbEmitido);
    Status = Nomeia(new QLabel(this), "Status");
    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    barra.GradePesquisa(GridCheque, this, "GridCheque",
                        {QStringLiteral("Filial"), QStringLiteral("Código Banco"), QStringLiteral("Agência"),
                         QStringLiteral("Conta"), QStringLiteral("Número Cheque"), QStringLiteral("Emitido")},
                        [this](int linha) { PVoltaCons(linha); });
    GridCheque->verticalHeader()->hide();
    GridCheque->hide();
    // Inclusão from its own button leaves cheque-book mode, so all key fields are cleared and
    // typed again.
    barra.Botao(BtInc, "BtInc", QStringLiteral("F2 - Inclusão"), [this] {
        m_talao = false;
        PExecutaOpcao(TOpcao::Inclusao);
    }, 2);
    barra.Botoes(this, std::span(kBotoes));
    // Voltar belongs to the search grid and the stepping buttons to a search result, so all three
    // start hidden.
    BtVoltar->hide();
    BtAnterior->hide();
    BtProximo->hide();

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra.Linha());
    v->addWidget(campos);
    v->addWidget(GridCheque, 1);
    v->addWidget(Status);

    // A new bank refilters the agencies, a new agency the accounts.
    connect(m_banco, &TCodigoDescricao::CodigoMudou, this, [this] { CarregaAgencias(); });
    connect(m_agencia, &TCodigoDescricao::CodigoMudou, this, [this] { CarregaContas(); });
    // Banks are loaded once; the agencies are then loaded for whatever the bank edit holds.
    PCarregaBancos(m_banco, ConexaoPrincipal());
    CarregaAgencias();
    // Enter on a field runs its exit and moves on; on a list with its code
    // empty it drops the list down, else it runs the code's exit. A choice
    // made in a list runs that code's check.
    const QList<QWidget*> seguintes{CodAgencia, CodConta, NumCheque};
    // Each level picks its matching edit, list and message entry; Enter on a valid code moves on
    // to the agency, the account or the number.
    for (int nivel : {Banco, Agencia, Conta}) {
        QLineEdit* const codigo = QList<QLineEdit*>{CodBanco, CodAgencia, CodConta}.at(nivel);
        QComboBox* const lista = QList<QComboBox*>{MostraBanco, MostraAgencia, MostraConta}.at(nivel);
        lista->view()->installEventFilter(this);
        // A choice in a list checks that level and every level before it.
        connect(lista, qOverload<int>(&QComboBox::activated), this, [this, nivel] { CodigoExit2(nivel); });
        const auto saida = [this, nivel, seguinte = seguintes.at(nivel)] {
            if (CodigoExit2(nivel))
                seguinte->setFocus();
        };
        barra.EnterToma(codigo, saida);
        barra.EnterToma(lista, [codigo, lista, saida] {
            if (codigo->text().trimmed().isEmpty())
                lista->showPopup();
            else
                saida();
        });
    }
    barra.EnterToma(NumCheque, [this] {
        if (NumChequeExit2()) {
            // Once the number passes, an empty date defaults to today, so a new cheque can be
            // dated with Enter alone.
            if (DtCadastro->Vazia())
                DtCadastro->SetData(QDate::currentDate());
            DtCadastro->setFocus();
        }
    });
    // Enter on the date moves to Ok only when the date is valid.
    barra.EnterSegue(DtCadastro, [this] { return DtCadastroExit2(); }, BtOk);
    // The levels apply from the opening (not only after a search).
    Cancelar();
}

void TFChequeTroco::CarregaAgencias()
{
    // Reloads the agencies for the typed bank, then reapplies the current agency code so it stays
    // selected when the new bank still has it.
    PCarregaAgencias(m_agencia, ConexaoPrincipal(), CodBanco->text());
    m_agencia->SetCodigo(CodAgencia->text());
}

void TFChequeTroco::CarregaContas()
{
    // Only the accounts of the current branch.
    PCarregaListaCodigo(m_conta, ConexaoPrincipal(),
                        TConsultasChequeTroco::SqlContas(),
                        {FCodigoBanco(CodBanco->text()), FCodigoAgencia(CodAgencia->text()), LoginContext().CodEmpresa});
    // The account code is reapplied with m_conta's signals blocked, so no CodigoMudou is sent.
    const QSignalBlocker bloqueio(m_conta);
    m_conta->SetCodigo(CodConta->text());
}

TConsultasChequeTroco TFChequeTroco::Consultas() const
{
    return TConsultasChequeTroco(ConexaoPrincipal(), LoginContext().CodEmpresa);
}

QVariantList TFChequeTroco::Chave() const
{
    // A cheque opened from the search list (every branch) is acted on in its own branch.
    const QString empresa = m_daPesquisa && !m_empresaLista.isEmpty() ? m_empresaLista : LoginContext().CodEmpresa;
    // Key order is branch, bank, agency, account, number, each trimmed; Grava, Exclui, Emitido and
    // FRecusaNumero all take this list.
    return {empresa, CodBanco->text().trimmed(), CodAgencia->text().trimmed(), CodConta->text().trimmed(),
            NumCheque->text().trimmed()};
}

void TFChequeTroco::HabilitaCampos(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(CodBanco), static_cast<QWidget*>(CodAgencia), static_cast<QWidget*>(CodConta),
                       static_cast<QWidget*>(MostraBanco), static_cast<QWidget*>(MostraAgencia),
                       static_cast<QWidget*>(MostraConta), static_cast<QWidget*>(NumCheque),
                       static_cast<QWidget*>(DtCadastro)})
        w->setEnabled(sim);
}

void TFChequeTroco::LimpaCampos()
{
    for (QLineEdit* e : {NumCheque, static_cast<QLineEdit*>(DtCadastro)})
        e->clear();
    for (TCodigoDescricao* c : {m_conta, m_agencia, m_banco})
        c->SetCodigo(QString());
    LbEmitido->clear();
}

void TFChequeTroco::PHabilitaOpcao()
{
    // The access level for ChTroco decides which idle buttons show; the stepping buttons hide,
    // since no search row is on display.
    m_opcao.DefineNivel(FNivelAcessoCadastro(QStringLiteral("ChTroco")));
    FAplicaBotoesOpcao(TMaquinaOpcao::BotoesOciosos(m_opcao.Nivel()), this);
    BtAnterior->hide();
    BtProximo->hide();
}

// Returns the form to idle: forgets the search row and cheque-book mode, hides the grid, and
// clears and locks every field.
void TFChequeTroco::Cancelar()
{
    m_opcao.Cancela();
    m_daPesquisa = false;
    m_empresaLista.clear();
    m_linha = -1;
    m_talao = false;
    GridCheque->hide();
    BtVoltar->hide();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk, BtCancelar, BtSair})
        b->show();
    LimpaCampos();
    HabilitaCampos(false);
    Status->clear();
    PHabilitaOpcao();
}

bool TFChequeTroco::Emitido()
{
    return Consultas().Emitido(Chave());
}

void TFChequeTroco::PExecutaOpcao(TOpcao opcao)
{
    m_opcao = opcao; // the buttons already follow the level
    BtCancelar->setEnabled(true);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq})
        b->setEnabled(false);
    Status->setText(m_opcao.Titulo());
    // A cheque shown from a search or a consultation is acted on as it stands. Emitted ones are
    // refused, Exclusão goes straight to the deletion, and Alteração unlocks only the date.
    if (m_daPesquisa && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao)) {
        if (Emitido()) {
            MsgInformacao(kEmitido);
            Cancelar();
            return;
        }
        if (opcao == TOpcao::Exclusao) {
            PExclui();
            return;
        }
        HabilitaCampos(false);
        DtCadastro->setEnabled(true);
        BtOk->setEnabled(true);
        BtAnterior->setEnabled(false);
        BtProximo->setEnabled(false);
        DtCadastro->setFocus();
        return;
    }
    BtOk->setEnabled(true);
    HabilitaCampos(true);
    // Cheque-book mode after a saved inclusion: bank, agency and account stay, and only the number
    // is cleared for the next cheque.
    if (opcao == TOpcao::Inclusao && m_talao) {
        NumCheque->clear();
        NumCheque->setFocus();
        return;
    }
    LimpaCampos();
    CodBanco->setFocus();
}

bool TFChequeTroco::CodigoExit2(int nivel)
{
    // Earlier levels are checked first, so checking the account also rechecks bank and agency,
    // stopping at the first one that fails.
    if (nivel > 0 && !CodigoExit2(nivel - 1))
        return false;
    QLineEdit* const edit = QList<QLineEdit*>{CodBanco, CodAgencia, CodConta}.at(nivel);
    TCodigoDescricao* const caixa = QList<TCodigoDescricao*>{m_banco, m_agencia, m_conta}.at(nivel);
    const TNivelCheque& n = kNiveisCheque[nivel];
    // A locked field, such as a key locked for Alteração or from a search, counts as valid.
    if (!edit->isEnabled())
        return true;
    QString cod = edit->text().trimmed();
    if (cod.isEmpty()) {
        // An empty code is allowed while moving between fields and refused only when Ok has focus,
        // which is when the form is being confirmed.
        if (BtOk->hasFocus()) {
            MsgAviso(QString::fromUtf8(n.vazio));
            edit->setFocus();
            return false;
        }
        return true;
    }
    if (n.digitos > 0)
        cod = cod.rightJustified(n.digitos, QLatin1Char('0'));
    // Existence is checked against the bank and agency texts; a failed code clears its box and
    // keeps focus on the edit.
    if (!Consultas().CodigoExiste(nivel, CodBanco->text().trimmed(), CodAgencia->text().trimmed(), cod)) {
        MsgAviso(QString::fromUtf8(n.invalido));
        caixa->SetCodigo(QString());
        edit->setFocus();
        return false;
    }
    // Only the padded levels are written back, so the edit shows, for example, "0001"; the account
    // keeps what was typed.
    if (n.digitos > 0)
        caixa->SetCodigo(cod);
    return true;
}

bool TFChequeTroco::NumChequeExit2()
{
    // Every code level is checked before the number.
    if (!CodigoExit2(Conta))
        return false;
    if (!NumCheque->isEnabled())
        return true;
    if (NumCheque->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O Número do cheque deve ser preenchido."));
        NumCheque->setFocus();
        return false;
    }
    TChequeTrocoLinha cheque;
    // FRecusaNumero gets the key and whether this is an inclusion, and fills cheque with the
    // stored row; a non-empty text is the reason for refusing the number.
    if (const QString recusa = Consultas().FRecusaNumero(Chave(), m_opcao == TOpcao::Inclusao, cheque); !recusa.isEmpty()) {
        MsgAviso(recusa);
        NumCheque->setFocus();
        return false;
    }
    if (m_opcao == TOpcao::Inclusao)
        return true;
    // While Ok has focus, the typed date and mark are kept rather than reloaded from the stored
    // row.
    if (!BtOk->hasFocus()) {
        DtCadastro->SetData(cheque.DtCadastro);
        LbEmitido->setText(cheque.Emitido == QLatin1String("S")
                               ? QStringLiteral("Emitido")
                               : QString());
    }
    const bool emitido = cheque.Emitido == QLatin1String("S");
    if (m_opcao == TOpcao::Alteracao) {
        if (emitido) {
            MsgInformacao(kEmitido);
            Cancelar();
            return false;
        }
        // For Alteração only the date stays open.
        for (QWidget* e : std::initializer_list<QWidget*>{CodBanco, CodAgencia, CodConta, MostraBanco, MostraAgencia,
                                                          MostraConta, NumCheque})
            e->setEnabled(false);
        DtCadastro->setFocus();
        return true;
    }
    if (m_opcao == TOpcao::Exclusao) {
        PExclui();
        // Returns false so the Enter handler does not move focus after the deletion step.
        return false;
    }
    // Consultation (by the typed key: the login branch).
    HabilitaCampos(false);
    // Marked as a displayed cheque with no listed branch, so Chave uses the login branch and
    // Alteração/Exclusão take the displayed-cheque path in PExecutaOpcao.
    m_empresaLista.clear();
    m_daPesquisa = true;
    BtAlt->setEnabled(true);
    BtExc->setEnabled(true);
    // Returns false so focus stays on the number; Ok stays off until an option is chosen.
    BtOk->setEnabled(false);
    return false;
}

bool TFChequeTroco::DtCadastroExit2()
{
    if (!DtCadastro->isEnabled())
        return true;
    if (DtCadastro->Vazia()) {
        MsgAviso(QStringLiteral("A data não pode ficar em branco"));
        DtCadastro->clear();
        DtCadastro->setFocus();
        return false;
    }
    // A filled date then goes to ValidaDataMask under the caption Data do Cadastro.
    return ValidaDataMask(DtCadastro, QStringLiteral("Data do Cadastro"));
}

void TFChequeTroco::BtOkClick()
{
    // Both checks run again at Ok, where empty codes are refused; NumChequeExit2 also rechecks
    // every code level.
    if (!NumChequeExit2() || !DtCadastroExit2())
        return;
    const QVariantList chave = Chave();
    try {
        Consultas().Grava(chave, DtCadastro->DataValor());
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    // After an inclusion the form stays in Inclusão with the same bank, agency and account, ready
    // for the next number.
    if (m_opcao == TOpcao::Inclusao) {
        m_talao = true;
        PExecutaOpcao(TOpcao::Inclusao);
    } else if (m_daPesquisa && m_linha >= 0) {
        // Back to the consultation of the row, to go on browsing.
        PVoltaCons(m_linha);
    } else {
        Cancelar();
    }
}

void TFChequeTroco::PExclui()
{
    // Checked here as well because Exclusão by typed key reaches this method from NumChequeExit2
    // without passing the emitted check in PExecutaOpcao.
    if (Emitido()) {
        MsgInformacao(kEmitido);
        Cancelar();
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do cheque?"))) {
        Cancelar();
        return;
    }
    try {
        Consultas().Exclui(Chave());
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        Cancelar();
        return;
    }
    const int linha = m_linha;
    if (m_daPesquisa && linha >= 0) {
        // Back to the consultation, on the row that took the deleted one's place.
        FMontaSqlCheque();
        // Example: deleting row 4 of 5 leaves 4 rows, so row 3 is shown; deleting the only row
        // gives -1, and PVoltaCons resets the form.
        PVoltaCons(qMin(linha, int(m_lista.size()) - 1));
        return;
    }
    Cancelar();
    // Outside a search, the form resets and starts Exclusão again for the next cheque.
    PExecutaOpcao(TOpcao::Exclusao);
}

bool TFChequeTroco::FMontaSqlCheque()
{
    m_lista.clear();
    m_barra->LimpaGrade();
    for (const TChequeTrocoLinha& ch : Consultas().Todos()) {
        QStringList l;
        // This column order is what PVoltaCons reads back: 0 branch, 1 bank, 2 agency, 3 account,
        // 4 number, 5 emitted mark.
        for (const QString& c : {ch.CodEmpresa, ch.CodBanco, ch.CodAgencia, ch.Conta, ch.NumCheque, ch.Emitido})
            l << c.trimmed();
        m_barra->LinhaGrade(l);
        m_lista << QVariant(l).toList();
    }
    // True when at least one cheque was found.
    return !m_lista.isEmpty();
}

void TFChequeTroco::BtPesqClick()
{
    if (!FMontaSqlCheque()) {
        MsgInformacao(QStringLiteral("Não existem cheques trocos cadastrados."));
        return;
    }
    // While the grid is open only Voltar shows; choosing a row goes to PVoltaCons.
    HabilitaCampos(false);
    Status->setText(QStringLiteral("Pesquisa"));
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk, BtCancelar, BtSair})
        b->hide();
    BtVoltar->show();
    m_barra->AbreGrade();
}

void TFChequeTroco::PVoltaCons(int r)
{
    // An index outside the list, as after the last row is deleted, resets the form.
    if (r < 0 || r >= m_lista.size()) {
        Cancelar();
        return;
    }
    const QVariantList l = m_lista[r];
    GridCheque->hide();
    BtVoltar->hide();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtOk, BtCancelar, BtSair})
        b->show();
    m_linha = r;
    m_empresaLista = l[0].toString();
    // The agency and account texts are set before the bank code, so a bank change that reloads the
    // agencies reapplies them from the edits.
    CodAgencia->setText(l[2].toString());
    CodConta->setText(l[3].toString());
    m_banco->SetCodigo(l[1].toString());
    NumCheque->setText(l[4].toString());
    LbEmitido->setText(l[5].toString() == QLatin1String("S") ? QStringLiteral("Emitido") : QString());
    // The date is fetched by the first five columns, which are the cheque's key.
    DtCadastro->SetData(Consultas().DtCadastro(l.mid(0, 5)));
    HabilitaCampos(false);
    m_daPesquisa = true;
    // A cheque of the search on display: Alteração and Exclusão by level, the steps.
    m_opcao.DefineNivel(FNivelAcessoCadastro(QStringLiteral("ChTroco")));
    m_opcao.ExibeRegistro(TOpcao::Pesquisa);
    Status->setText(QStringLiteral("Consulta"));
    FAplicaBotoesOpcao(m_opcao.Botoes(), this);
    for (QPushButton* b : {BtAnterior, BtProximo})
        b->show();
    // Focus goes to Próximo so repeated Enter steps through the list.
    BtProximo->setFocus();
}

void TFChequeTroco::Navega(int passo)
{
    if (m_lista.isEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhum cheque cadastrado !"));
        return;
    }
    int r = m_linha + passo;
    // Wraps around with a beep: with 5 rows, +1 from row 4 goes to row 0, and -1 from row 0 goes
    // to row 4.
    if (r < 0 || r >= m_lista.size()) {
        QApplication::beep();
        r = r < 0 ? m_lista.size() - 1 : 0;
    }
    PVoltaCons(r);
}

void TFChequeTroco::BtListaClick()
{
    const auto saida = FAbreSaidaLista(this, {80, QStringLiteral("Relatorio de Cheques Troco"), QString(),
                                              QStringLiteral("Cod. Banco,000;Num. Cheque,012;Cod. Agência,026;Conta,040;"
                                                             "Dt. Cadastro,053;Emitido,067")});
    if (!saida)
        return;
    // The query writes each value through this callback at its column, and fimLinha ends the
    // printed line.
    Consultas().EscreveListagem([&saida](const QString& texto, int coluna, bool fimLinha) {
        saida->Coluna(texto, coluna, fimLinha);
    });
    saida->Finaliza();
}

// Index 0 is skipped when highlighting; a list with only one entry gets no highlight.
bool TFChequeTroco::eventFilter(QObject* objeto, QEvent* evento)
{
    // A list dropped down with nothing chosen starts on its first entry.
    if (evento->type() == QEvent::Show)
        for (QComboBox* lista : {MostraBanco, MostraAgencia, MostraConta})
            if (objeto == lista->view() && lista->currentIndex() <= 0 && lista->count() > 1)
                lista->view()->setCurrentIndex(lista->model()->index(1, 0));
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFChequeTroco::TeclaFuncao(int n)
{
    // Only function keys of visible buttons act.
    return m_barra->TeclaFuncaoVisivel(n);
}

bool TFChequeTroco::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        // Escape on an open list (or one just closed by it) belongs to the list.
        if (FListaAberta(this) || (c && c->window() != window()))
            return false;
        // Escape cancels a running option or an open search; on an idle form it closes the form.
        if (!m_opcao.Ociosa() || GridCheque->isVisible())
            Cancelar();
        else
            reject();
        return true;
    }
    // Other keys go to the option bar first, then to the base form.
    if (m_barra->TrataTecla(e, c, false, {}))
        return true;
    return TFrmBasico::TrataTecla(e);
}
