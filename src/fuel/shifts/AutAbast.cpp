/*
 * Runs the fuelling-contract screen of a customer: date, vehicles, promotional prices, authorised
 * products, payment terms and flags, all read and written through TAutorizacoesAbastecimento. The
 * option buttons drive a TMaquinaOpcao limited by the user's access level, and every option but
 * inclusion starts at the customer code, whose exit loads the contract and branches by option.
 * m_mostrado marks a contract on display, m_doMostrado marks that the running alteration or
 * exclusion came from that display, and m_linhaPesquisa holds the search row, so that saving or
 * deleting returns to that contract or the next row. m_preenchendo silences the grid cell checks
 * while the code fills cells, and a small dialog lists customers with CF.
 */
#include "fuel/shifts/AutAbast.h"
#include "core/ui/BotoesOpcao.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "fuel/shifts/ComponentesPosto.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/AutorizacaoAbastecimento.h"
#include "fuel/shifts/DigitaData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFAutAbast> FAutAbast;

// Anterior/Próximo are wired by Passo and Clientes CF in the constructor. Voltar and Cancelar both
// return to the idle state through Cancela.
const TBotaoBarra<TFAutAbast> TFAutAbast::kBotoes[] = {
    {&TFAutAbast::BtInc, "BtInc", "&Inclusão", 2, FIniciaOpcao(&TFAutAbast::PExecutaOpcao, TOpcao::Inclusao)},
    {&TFAutAbast::BtCons, "BtCons", "&Consulta", 5, FIniciaOpcao(&TFAutAbast::PExecutaOpcao, TOpcao::Consulta)},
    {&TFAutAbast::BtAlt, "BtAlt", "&Alteração", 3, FIniciaOpcao(&TFAutAbast::PExecutaOpcao, TOpcao::Alteracao)},
    {&TFAutAbast::BtExc, "BtExc", "&Exclusão", 4, FIniciaOpcao(&TFAutAbast::PExecutaOpcao, TOpcao::Exclusao)},
    {&TFAutAbast::BtPesq, "BtPesq", "&Pesquisa", 8, &TFAutAbast::Pesquisa},
    {&TFAutAbast::BtLista, "BtLista", "&Lista", 6, &TFAutAbast::PImprime},
    {&TFAutAbast::BtAnterior, "BtAnterior", "A&nterior"},
    {&TFAutAbast::BtProximo, "BtProximo", "&Próximo"},
    {&TFAutAbast::BtVoltar, "BtVoltar", "&Voltar", 0, &TFAutAbast::Cancela},
    {&TFAutAbast::BtClientesCF, "BtClientesCF", "Clientes C&F"},
    {&TFAutAbast::BtOk, "BtOk", "&Ok", 0, &TFAutAbast::BtOkClick},
    {&TFAutAbast::BtCancelar, "BtCancelar", "&Cancelar", 0, &TFAutAbast::Cancela},
    {&TFAutAbast::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
};

namespace {

// A missing cell reads as empty, and the text is trimmed.
QString Texto(const QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text().trimmed() : QString(); }
// The item is created when missing so the text always has a target. Callers set m_preenchendo
// around it so their own writes do not trigger the cell check.
void Poe(QTableWidget* g, int r, int c, const QString& t)
{
    if (!g->item(r, c))
        g->setItem(r, c, new QTableWidgetItem);
    g->item(r, c)->setText(t);
}

// The customer and the date of the contract, each label left of its field.
const TItemPagina kClienteAutAbast[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {0, 2}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtIncCliente")).Dica(QStringLiteral("Inclui Clientes")), {0, 3}},
};

const TItemPagina kDataAutAbast[] = {
    {TDefCampo(QStringLiteral("Data da Autorização"), QStringLiteral("DtAutorizacao")).Data(), {1, 0}},
};

const TItemPagina kCarenciaAutAbast[] = {
    {TDefCampo(QStringLiteral("Dias de carência:"), QStringLiteral("Carencia")).Numerico(0), {0, 0}},
};
const TItemPagina kLimiteAutAbast[] = {
    {TDefCampo(QStringLiteral("Vr Limite Vale R$ "), QStringLiteral("LimiteVale")).Numerico(2), {0, 0}},
};

// The payment panels, one per kind; only the chosen one shows.
const TItemPagina kDiaFixoAutAbast[] = {
    {TDefCampo(QStringLiteral("Dia de vencimento:"), QStringLiteral("DiaVenc")).Numerico(0), {0, 0}},
    {TDefCaixa(QStringLiteral("Pagamento Quinzenal"), QStringLiteral("CkQuinzenal")), {0, 2}},
    {TDefRotulo(QStringLiteral("LbDia31"), QStringLiteral("Caso digite 31 no dia de vencimento, o sistema assumirá o último dia "
                                                          "do mês para os meses com menos de 31 dias.")),
     {0, 3}},
};
const TItemPagina kPrazoAutAbast[] = {
    {TDefCampo(QStringLiteral("Prazo"), QStringLiteral("CodPrazo")).Tamanho(3), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraPrazo"), {}, {}), {0, 2}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtIncPrazo")), {0, 3}},
};

} // namespace


TFAutAbast::TFAutAbast(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FAutAbast"));
    setWindowTitle(QStringLiteral("Contrato de Abastecimento"));
    // The screen uses the connection registered under the first name and falls back to the second.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    principal->addWidget(cabecalho);
    TDeclaraPagina cab(cabecalho);
    ATRIBUI_DECLARADOS(cab.Declara(kClienteAutAbast), CodCliente, MostraCliente, BtIncCliente);
    connect(BtIncCliente, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadClie")); });
    // Emptying the code clears the shown name at once instead of waiting for the exit.
    connect(CodCliente, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
    ATRIBUI_DECLARADOS(cab.Declara(kDataAutAbast), DtAutorizacao);

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(Paginas, 1);
    // Each grid starts with one empty row.
    auto grade = [&](const char* nome, const QStringList& titulos) {
        auto* g = new QTableWidget(1, int(titulos.size()), this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setHorizontalHeaderLabels(titulos);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        // Cells filled by the code are skipped. A cell that passes its check may add an empty row
        // after the last one.
        connect(g, &QTableWidget::cellChanged, this, [this, g](int l, int c) {
            if (m_preenchendo)
                return;
            if (ChecaCelula(g, l, c))
                NovaLinhaSePreciso(g, l);
        });
        return g;
    };
    GridPlacas = grade("GridPlacas", {QStringLiteral("Placa"), QStringLiteral("Veículo")});
    Paginas->addTab(GridPlacas, QStringLiteral("Veículos"));
    GridProm = grade("GridProm", {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Preço Prom."),
                                  QStringLiteral("Qtd. Máxima"), QStringLiteral("Vlr. Máximo")});
    Paginas->addTab(GridProm, QStringLiteral("Preços Promocionais para Combustíveis"));

    auto* pagto = new QWidget;
    auto* lp = new QVBoxLayout(pagto);
    // The buttons are taken by position: 0 fixed day, 1 term, 2 weekly. DiaVencExit2,
    // CodPrazoExit2, Limpa and MostraPainelPagto rely on that numbering.
    lp->addWidget(CriaGrupoRadio(QStringLiteral("RgFormaPagto"), QStringLiteral("  Forma de Pagto.  "),
                                 {QStringLiteral("Dia fixo do mês"), QStringLiteral("Pagto. a Prazo"), QStringLiteral("Dia fixo Semanal")},
                                 pagto, RgFormaPagto));
    auto* lc = new QWidget(pagto);
    ATRIBUI_DECLARADOS(TDeclaraPagina(lc).Declara(kCarenciaAutAbast), Carencia);
    lp->addWidget(lc);
    auto* diaFixo = new QWidget(pagto);
    ATRIBUI_DECLARADOS(TDeclaraPagina(diaFixo).Declara(kDiaFixoAutAbast), DiaVenc, CkQuinzenal);
    auto* prazo = new QWidget(pagto);
    QPushButton* btPrazo = nullptr;
    // The term button has no member, so it is caught in a local just to connect its click.
    AtribuiDeclarados(TDeclaraPagina(prazo).Declara(kPrazoAutAbast), {"CodPrazo", "MostraPrazo", "BtIncPrazo"}, CodPrazo, MostraPrazo, btPrazo);
    connect(btPrazo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCdPra")); });
    auto* semanal = new QWidget(pagto);
    auto* ls = new QVBoxLayout(semanal);
    ls->addWidget(CriaGrupoRadio(QStringLiteral("RgDiaSemana"), QString(),
                                 {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
                                  QStringLiteral("Quinta"), QStringLiteral("Sexta"), QStringLiteral("Sábado")},
                                 semanal, RgDiaSemana));
    // The panel order matches the button ids above, so MostraPainelPagto can compare an index with
    // the checked id.
    m_paineis = {diaFixo, prazo, semanal};
    for (QWidget* w : std::as_const(m_paineis))
        lp->addWidget(w);
    // Only the newly checked button reacts, not the one being unchecked, so the panels switch once
    // per change.
    connect(RgFormaPagto, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            MostraPainelPagto();
    });
    Paginas->addTab(pagto, QStringLiteral("Pagamentos"));
    // Ties the term code to its combo, filled with the registered terms.
    PLigaCodigoLista(CodPrazo, MostraPrazo, TAutorizacoesAbastecimento(m_conexao).FPrazos());

    GridProdAut = grade("GridProdAut", {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Qtd. Máxima"),
                                        QStringLiteral("Vlr. Máximo")});
    auto* aut = new QWidget;
    auto* la = new QVBoxLayout(aut);
    la->addWidget(GridProdAut);
    la->addWidget(new QLabel(QStringLiteral("Atenção: Deixe em branco para autorizar venda de todos os produtos para este cliente!"), aut));
    Paginas->addTab(aut, QStringLiteral("Produtos Autorizados"));

    auto* conf = new QWidget;
    auto* lf = new QVBoxLayout(conf);
    // One checkbox per flag, named "Ck" plus its column, which is how Caixa finds it later.
    for (const TMarcaAutorizacao& m : FMarcasAutorizacao()) {
        auto* c = new QCheckBox(m.Rotulo, conf);
        c->setObjectName(QStringLiteral("Ck") + m.Coluna);
        lf->addWidget(c);
        m_caixas << c;
    }
    auto* lv = new QWidget(conf);
    ATRIBUI_DECLARADOS(TDeclaraPagina(lv).Declara(kLimiteAutAbast), LimiteVale);
    lf->addWidget(lv);
    Paginas->addTab(conf, QStringLiteral("Configurações"));

    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    barra.Botoes(this, std::span(kBotoes));
    principal->addLayout(barra.Linha());
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    barra.GradePesquisa(GridPesq, this, "GridPesq",
                        {QStringLiteral("CÓDIGO"), QStringLiteral("CLIENTE"), QStringLiteral("DATA AUT.")},
                        [this](int linha) { MostraLinha(linha); });
    GridPesq->hide();
    // The search grid goes above everything else and takes the free space while it shows.
    principal->insertWidget(0, GridPesq, 1);
    // An empty grid gives that message and cancels; bipa is passed to the bar as set here.
    barra.Passo(BtAnterior, BtProximo,
                {.vazia = QStringLiteral("Não há nenhum cliente autorizado !"), .bipa = true, .semLinhas = [this] { Cancela(); }});
    // The CF dialog is deleted when it closes, so each click builds a new one.
    connect(BtClientesCF, &QPushButton::clicked, this, [this] {
        auto* c = new TFConsClieEmiteCF(this);
        c->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(c);
    });
    // The idle state is set up before the Enter hooks are added.
    Cancela();
    // Enter on a field runs its exit.
    m_barra->EnterToma(CodCliente, [this] { CodClienteExit2(); });
    m_barra->Enter(DtAutorizacao, [this] { return !DtAutorizacaoExit2(); });
    m_barra->Enter(CodPrazo, [this] { return !CodPrazoExit2(); });
    m_barra->Enter(DiaVenc, [this] { return !DiaVencExit2(); });
    FAutAbast = this;
}

// Looks a flag's checkbox up by the name the constructor gave it.
QCheckBox* TFAutAbast::Caixa(const QString& coluna) const
{
    return findChild<QCheckBox*>(QStringLiteral("Ck") + coluna);
}

// The panel whose index equals the checked id shows; with no button checked (-1) all are hidden.
void TFAutAbast::MostraPainelPagto()
{
    for (int i = 0; i < m_paineis.size(); ++i)
        m_paineis.at(i)->setVisible(i == RgFormaPagto->checkedId());
}

// ---------------------------------------------------------------- states

void TFAutAbast::Limpa()
{
    // Set for the whole reset so emptying the grids runs no cell checks.
    m_preenchendo = true;
    CodCliente->clear();
    MostraCliente->clear();
    DtAutorizacao->clear();
    for (QTableWidget* g : {GridPlacas, GridProm, GridProdAut}) {
        g->clearContents();
        // Each grid is left with its single empty row.
        g->setRowCount(1);
    }
    for (QCheckBox* c : std::as_const(m_caixas))
        c->setChecked(false);
    CkQuinzenal->setChecked(false);
    // Defaults: due day 1, no grace days, no term, no voucher limit, the term kind and Sunday.
    DiaVenc->SetValor(1);
    Carencia->SetValor(0);
    CodPrazo->clear();
    MostraPrazo->setCurrentIndex(0);
    LimiteVale->SetValor(0);
    RgFormaPagto->button(1)->setChecked(true);
    RgDiaSemana->button(0)->setChecked(true);
    // Called directly because checking the button that is already checked emits no toggle.
    MostraPainelPagto();
    Paginas->setCurrentIndex(0);
    m_preenchendo = false;
}

void TFAutAbast::Habilita(bool habilita)
{
    for (QWidget* w : Paginas->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QTableWidget*>(w))
            w->setEnabled(habilita);
    DtAutorizacao->setEnabled(habilita);
}

void TFAutAbast::Cancela()
{
    Opcao.Cancela();
    // The access level is read again on each cancel, and it decides which option buttons the idle
    // state offers.
    Opcao.DefineNivel(FNivelAcessoCadastro(objectName()));
    Status->clear();
    Limpa();
    Habilita(false);
    CodCliente->setEnabled(false);
    BtIncCliente->setEnabled(false);
    // The operations the user's access level allows.
    FAplicaBotoesOpcao(TMaquinaOpcao::BotoesOciosos(Opcao.Nivel()),
                       TBotoesTela{BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq});
    BtClientesCF->setEnabled(true);
    for (QPushButton* b : {BtOk, BtCancelar, BtVoltar, BtAnterior, BtProximo})
        b->setEnabled(false);
    // Leaving the idle state behind also forgets any display and search row.
    m_mostrado = false;
    m_doMostrado = false;
    m_linhaPesquisa = -1;
    GridPesq->hide();
}

void TFAutAbast::PExecutaOpcao(TOpcao opcao)
{
    // A contract on display is altered or deleted as it stands.
    const bool mostrado = m_mostrado && (opcao == TOpcao::Alteracao || opcao == TOpcao::Exclusao);
    // Read before Opcao.Inicia, since m_mostrado is cleared further down. A refused Inicia changes
    // nothing.
    if (!Opcao.Inicia(opcao))
        return;
    m_doMostrado = mostrado;
    // A new option not started from a display forgets the search row.
    if (!mostrado)
        m_linhaPesquisa = -1;
    Status->setText(Opcao.Titulo());
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtClientesCF, BtPesq, BtAnterior, BtProximo})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    m_mostrado = false;
    // Exclusion of the contract on display goes straight to the question.
    if (mostrado && opcao == TOpcao::Exclusao) {
        PExclui();
        return;
    }
    // Alteration of the contract on display keeps its data and locks the customer; only the
    // contract fields open.
    if (mostrado) {
        Habilita(true);
        CodCliente->setEnabled(false);
        BtOk->setEnabled(true);
        DtAutorizacao->setFocus();
        return;
    }
    // Otherwise the option starts at the customer code. Only inclusion opens the pages, and a
    // query has no Ok.
    Limpa();
    Habilita(opcao == TOpcao::Inclusao);
    BtVoltar->setEnabled(false);
    GridPesq->hide();
    BtOk->setEnabled(opcao != TOpcao::Consulta);
    CodCliente->setEnabled(true);
    BtIncCliente->setEnabled(true);
    // A new contract is dated with the movement date of the login.
    if (opcao == TOpcao::Inclusao)
        DtAutorizacao->SetData(LoginContext().DataMovimentoData());
    CodCliente->setFocus();
}

// ---------------------------------------------------------------- checks

bool TFAutAbast::CodClienteExit2()
{
    if (!CodCliente->isEnabled())
        return true;
    // A refusal empties the screen back to the customer.
    const auto recusa = [this](const QString& msg) {
        MsgAviso(msg);
        Limpa();
        CodCliente->setFocus();
        return false;
    };
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // An empty code is refused on Ok; otherwise it opens the customer search, and an empty
        // choice keeps the focus here.
        if (focusWidget() == BtOk)
            return recusa(QStringLiteral("O campo cliente não pode ficar em branco !"));
        codigo = FEscolheClientePesquisa(this).Codigo;
        if (codigo.isEmpty()) {
            CodCliente->setFocus();
            return false;
        }
    }
    // Codes have eight digits; for example, "123" becomes "00000123".
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TAutorizacoesAbastecimento autorizacoes(m_conexao);
    QString nome;
    if (!autorizacoes.ClienteExiste(codigo, nome))
        return recusa(QStringLiteral("Cliente não cadastrado !"));
    MostraCliente->setText(nome.trimmed());
    // Inclusion needs a customer without a contract, and the other options need one with a
    // contract.
    const bool temContrato = autorizacoes.Autorizado(codigo);
    if (Opcao == TOpcao::Inclusao && temContrato)
        return recusa(QStringLiteral("Cliente já foi autorizado !"));
    if (Opcao != TOpcao::Inclusao) {
        if (!temContrato)
            return recusa(QStringLiteral("Cliente não foi autorizado !"));
        PMostraDados();
        // Exclusion shows the contract and then asks at once, without waiting for Ok.
        if (Opcao == TOpcao::Exclusao) {
            PExclui();
            return true;
        }
        // Alteration opens the fields. A query instead becomes a display from which Alterar and
        // Excluir are offered as the access level permits.
        if (Opcao == TOpcao::Alteracao) {
            Habilita(true);
            DtAutorizacao->setFocus();
        } else {
            m_mostrado = true;
            BtAlt->setEnabled(Opcao.Permitida(TOpcao::Alteracao));
            BtExc->setEnabled(Opcao.Permitida(TOpcao::Exclusao));
        }
    }
    // Once accepted, the customer is locked for the rest of the option.
    CodCliente->setEnabled(false);
    BtIncCliente->setEnabled(false);
    if (Opcao == TOpcao::Inclusao)
        DtAutorizacao->setFocus();
    return true;
}

bool TFAutAbast::DtAutorizacaoExit2()
{
    if (!DtAutorizacao->isEnabled())
        return true;
    if (DtAutorizacao->Vazia()) {
        MsgAviso(QStringLiteral("Data da Autorização não pode ficar em branco!"));
        DtAutorizacao->setFocus();
        return false;
    }
    // A partly typed date is completed before the mask check.
    DtAutorizacao->setText(CompletaData(DtAutorizacao->text()));
    return ValidaDataMask(DtAutorizacao, QStringLiteral("Data da Autorização"));
}

bool TFAutAbast::CodPrazoExit2()
{
    const bool aPrazo = RgFormaPagto->checkedId() == 1;
    // This test runs only on Ok. Using the advance voucher with the term kind needs a term, and
    // the user is sent to the Configurações page to fix it.
    if (Caixa(QStringLiteral("USAVALE"))->isChecked() && aPrazo && CodPrazo->text().trimmed().isEmpty() && focusWidget() == BtOk) {
        MsgAviso(QStringLiteral("para utilizar vale adiantamento é necessário cadastrar um prazo de pagamento!"));
        Paginas->setCurrentIndex(4);
        Caixa(QStringLiteral("USAVALE"))->setFocus();
        return false;
    }
    // The term code matters only for the term kind.
    if (!CodPrazo->isEnabled() || !aPrazo)
        return true;
    // An empty code passes on leaving the field but is refused on Ok.
    if (CodPrazo->text().trimmed().isEmpty()) {
        if (focusWidget() == BtOk) {
            MsgAviso(QStringLiteral("Codigo do prazo não pode ficar em branco !"));
            return false;
        }
        return true;
    }
    // Codes are compared with three digits; for example, "7" becomes "007".
    CodPrazo->setText(ZeroEsquerda(CodPrazo->text().trimmed(), 3));
    const int i = MostraPrazo->findData(CodPrazo->text());
    // Index 0, the entry Limpa selects, counts as not found, just like -1.
    if (i <= 0) {
        MsgAviso(QStringLiteral("Codigo do prazo não cadastrado !"));
        CodPrazo->clear();
        return false;
    }
    MostraPrazo->setCurrentIndex(i);
    return true;
}

bool TFAutAbast::DiaVencExit2()
{
    // The due day is checked only for the fixed-day kind.
    if (RgFormaPagto->checkedId() != 0 || !DiaVenc->isEnabled())
        return true;
    const double dia = DiaVenc->Valor();
    QString msg;
    // Examples: 0 is refused; 20 with fortnightly payment is refused; 31 without it passes.
    if (dia <= 0)
        msg = QStringLiteral("O dia do vencimento tem que ser maior que zero!");
    else if (CkQuinzenal->isChecked() && dia > 15)
        msg = QStringLiteral("O dia do vencimento tem que ser menor que quinze!");
    else if (dia > 31)
        msg = QStringLiteral("O dia do vencimento tem que ser menor que trinta e um!");
    if (msg.isEmpty())
        return true;
    MsgInformacao(msg);
    // Page 2 is the payments page, where the due day sits.
    Paginas->setCurrentIndex(2);
    DiaVenc->setFocus();
    return false;
}

// The rules of a grid cell; a failure says why and leaves the cell as the
// rules set it.
bool TFAutAbast::ChecaCelula(QTableWidget* g, int r, int c)
{
    // The list number tells the check which grid it is.
    const int lista = g == GridPlacas ? 0 : g == GridProm ? 1 : 2;
    // The check gets the row's texts, the column, the first-column texts of the other rows and the
    // fuel group of the login. It answers with cells to write, a refusal text and whether the row
    // counts.
    const TAutorizacoesAbastecimento::TCelulaLista celula = TAutorizacoesAbastecimento(m_conexao).FChecaCelula(
        lista, FTextosGrade(g).value(r), c, OutrosDaColuna(g, r), LoginContext().GrupoCombustivel);
    // The cells the check sets are written back with the change handler silenced, so they do not
    // check themselves again.
    m_preenchendo = true;
    for (auto i = celula.Celulas.cbegin(); i != celula.Celulas.cend(); ++i)
        Poe(g, r, i.key(), i.value());
    m_preenchendo = false;
    // With no refusal, Conta decides whether the row may open a new one.
    if (celula.Recusa.isEmpty())
        return celula.Conta;
    MsgInformacao(celula.Recusa);
    // The authorised-products grid sits inside a page widget, while the other two grids are pages
    // themselves.
    Paginas->setCurrentWidget(g == GridProdAut ? GridProdAut->parentWidget() : g);
    g->setCurrentCell(r, c);
    return false;
}

QStringList TFAutAbast::OutrosDaColuna(const QTableWidget* g, int r) const
{
    QStringList outros;
    // The first-column texts of every row but r.
    for (int i = 0; i < g->rowCount(); ++i)
        if (i != r)
            outros << Texto(g, i, 0);
    return outros;
}

void TFAutAbast::NovaLinhaSePreciso(QTableWidget* g, int linha)
{
    // A row is added only when the last row gets a first-column value, which keeps one empty row
    // at the end.
    if (linha == g->rowCount() - 1 && !Texto(g, linha, 0).isEmpty()) {
        m_preenchendo = true;
        g->insertRow(g->rowCount());
        m_preenchendo = false;
    }
}

// Insert: to the first column of the last row, adding a row when that one
// is filled.
void TFAutAbast::InsereLinhaGrade(QTableWidget* g)
{
    NovaLinhaSePreciso(g, g->rowCount() - 1);
    g->setCurrentCell(g->rowCount() - 1, 0);
}

// Delete: the current row goes after a confirmation (an empty last row just
// stays); the only row left is emptied instead.
void TFAutAbast::ExcluiLinhaGrade(QTableWidget* g)
{
    const int linha = g->currentRow();
    const int ultima = g->rowCount() - 1;
    // No current row, or an empty last row, means nothing to delete.
    if (linha < 0 || (linha == ultima && Texto(g, ultima, 0).isEmpty()))
        return;
    const QString pergunta = g == GridPlacas
                                 ? QStringLiteral("Deseja excluir a placa ") + Texto(g, linha, 0) + QLatin1Char('?')
                                 : QStringLiteral("Deseja excluir o produto ") + Texto(g, linha, 0) + QLatin1Char('?');
    if (!MsgPergunta(pergunta))
        return;
    m_preenchendo = true;
    // With more than one row the row goes; a single row is emptied cell by cell instead.
    if (g->rowCount() > 1) {
        g->removeRow(linha);
    } else {
        for (int c = 0; c < g->columnCount(); ++c)
            delete g->takeItem(linha, c);
    }
    m_preenchendo = false;
    // The cursor stays on the same index, or on the new last row when the deleted row was last.
    g->setCurrentCell(qMin(linha, g->rowCount() - 1), 0);
}

// ---------------------------------------------------------------- show, save, delete

void TFAutAbast::PMostraDados()
{
    m_preenchendo = true;
    // Everything is loaded by the customer code on screen, with the cell checks silenced.
    const TDadosAutorizacao d = TAutorizacoesAbastecimento(m_conexao).Carrega(CodCliente->text());
    DtAutorizacao->SetData(d.Data);
    for (const TMarcaAutorizacao& m : FMarcasAutorizacao())
        Caixa(m.Coluna)->setChecked(d.Marcadas.contains(m.Coluna));
    RgFormaPagto->button(d.TipoPagto)->setChecked(true);
    DiaVenc->SetValor(d.DiaVenc);
    Carencia->SetValor(d.Carencia);
    CodPrazo->setText(d.CodPrazo);
    PMostraCodigo(MostraPrazo, CodPrazo->text());
    RgDiaSemana->button(d.DiaSemana)->setChecked(true);
    CkQuinzenal->setChecked(d.Quinzenal);
    LimiteVale->SetValor(d.LimiteVale);
    MostraPainelPagto();
    const QList<QTableWidget*> grades{GridPlacas, GridProm, GridProdAut};
    for (int lista = 0; lista < grades.size(); ++lista) {
        grades.at(lista)->clearContents();
        // Each grid is refilled from the list with its number and keeps at least one row.
        PPreencheLinhas(grades.at(lista), FLinhasAutorizacao(d, lista));
        grades.at(lista)->setRowCount(qMax(grades.at(lista)->rowCount(), 1));
    }
    // A loaded contract is shown read-only until an alteration opens it.
    Habilita(false);
    m_preenchendo = false;
}

void TFAutAbast::BtOkClick()
{
    // The exits check for the focus on Ok to tell a confirmation from leaving a field, so the
    // focus is moved here first.
    BtOk->setFocus();
    // Exclusion finishes inside the customer exit, so Ok goes no further for it.
    if (!CodClienteExit2() || Opcao == TOpcao::Exclusao)
        return;
    if (!DtAutorizacaoExit2() || !CodPrazoExit2() || !DiaVencExit2())
        return;
    // Every filled row of every grid is checked again column by column, and the first refusal
    // stops the save.
    for (QTableWidget* g : {GridPlacas, GridProm, GridProdAut})
        for (int c = 1; c < g->columnCount(); ++c)
            for (int r = 0; r < g->rowCount(); ++r)
                if (!Texto(g, r, 0).isEmpty() && !ChecaCelula(g, r, c))
                    return;
    if (RgFormaPagto->checkedId() == 0 && DiaVenc->Valor() == 0)
        DiaVenc->SetValor(1);
    // A voucher limit requires the advance-voucher flag, and page 4 holds both.
    if (LimiteVale->Valor() > 0 && !Caixa(QStringLiteral("USAVALE"))->isChecked()) {
        MsgInformacao(QStringLiteral("Favor marcar a opção \"Utiliza vale adiantamento\"!"));
        Paginas->setCurrentIndex(4);
        LimiteVale->setFocus();
        return;
    }
    // The fields follow the member order of TDadosAutorizacao; the flags and the grid lists are
    // added below.
    TDadosAutorizacao d{DtAutorizacao->DataValor(), {}, RgFormaPagto->checkedId(), int(DiaVenc->Valor()),
                        CkQuinzenal->isChecked(), int(Carencia->Valor()), CodPrazo->text(), RgDiaSemana->checkedId(),
                        LimiteVale->Valor()};
    for (const TMarcaAutorizacao& m : FMarcasAutorizacao())
        if (Caixa(m.Coluna)->isChecked())
            d.Marcadas << m.Coluna;
    PListasAutorizacao(d, FTextosGrade(GridPlacas), FTextosGrade(GridProm), FTextosGrade(GridProdAut));
    try {
        // The second argument tells the writer whether this is a new contract.
        TAutorizacoesAbastecimento(m_conexao).Grava(CodCliente->text(), Opcao == TOpcao::Inclusao, d);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    // A contract altered from the display is shown again; otherwise the next one.
    if (Opcao == TOpcao::Alteracao && m_doMostrado)
        VoltaAoMostrado(CodCliente->text());
    else
        PExecutaOpcao(Opcao);
}

void TFAutAbast::PExclui()
{
    const QString cliente = CodCliente->text();
    // Declining goes back to the display, or restarts the exclusion when the contract was typed
    // in.
    if (!MsgPergunta(QStringLiteral("Confirma Exclusão da Autorização do Cliente ?"))) {
        if (m_doMostrado)
            VoltaAoMostrado(cliente);
        else
            PExecutaOpcao(TOpcao::Exclusao);
        return;
    }
    bool excluido = true;
    try {
        TAutorizacoesAbastecimento(m_conexao).Exclui(cliente);
    } catch (const std::exception& e) {
        excluido = false;
        MsgErro(QString::fromUtf8(e.what()));
    }
    // Typed-in exclusion simply starts over, deleted or not.
    if (!m_doMostrado) {
        PExecutaOpcao(TOpcao::Exclusao);
        return;
    }
    // Deleted from the display: the contract that followed it in the search
    // takes its place (the last row's place goes to the one before it).
    if (excluido && m_linhaPesquisa >= 0 && m_linhaPesquisa < GridPesq->rowCount()) {
        GridPesq->removeRow(m_linhaPesquisa);
        // Example: with five rows, deleting row 4 leaves row 3 shown; deleting row 2 keeps index
        // 2, now the next contract. The only row gone gives -1.
        m_linhaPesquisa = qMin(m_linhaPesquisa, GridPesq->rowCount() - 1);
    }
    // Nothing left in the search means the screen goes idle.
    if (excluido && m_linhaPesquisa < 0) {
        Cancela();
        return;
    }
    // A failed deletion shows the same contract again.
    VoltaAoMostrado(cliente);
}

void TFAutAbast::VoltaAoMostrado(const QString& cliente)
{
    // A contract from the search returns through its grid row.
    if (m_linhaPesquisa >= 0 && m_linhaPesquisa < GridPesq->rowCount()) {
        MostraLinha(m_linhaPesquisa);
        return;
    }
    // Found by Consulta: shown again as Consulta shows it.
    Opcao = TOpcao::Consulta;
    Status->setText(Opcao.Titulo());
    Limpa();
    Habilita(false);
    m_doMostrado = false;
    CodCliente->setText(cliente);
    CodCliente->setEnabled(true);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(true);
    // The customer exit runs again as a query, which reloads the contract and sets m_mostrado.
    CodClienteExit2();
}

// ---------------------------------------------------------------- search

void TFAutAbast::Pesquisa()
{
    // The period is asked first, and cancelling it leaves the screen as it is.
    if (!TFDigitaData::Pergunta(this))
        return;
    const QList<QStringList> linhas = TAutorizacoesAbastecimento(m_conexao).FLinhasPeriodo(
        FTextoParaData(TFDigitaData::PeriodoIni()), FTextoParaData(TFDigitaData::PeriodoFim()));
    if (linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhum cliente autorizado!"));
        return;
    }
    // The idle reset comes before the grid is filled, since Cancela hides the grid and clears the
    // flags.
    Cancela();
    Status->setText(QStringLiteral("Pesquisa"));
    m_barra->PreencheGrade(linhas);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtClientesCF, BtPesq})
        b->setEnabled(false);
    BtVoltar->setEnabled(true);
    m_barra->AbreGrade();
}

void TFAutAbast::MostraLinha(int linha)
{
    if (linha < 0 || linha >= GridPesq->rowCount())
        return;
    GridPesq->setCurrentCell(linha, 0);
    GridPesq->hide();
    // Opcao becomes Pesquisa while the status says Consulta. The key handler still sees a busy
    // screen.
    Opcao = TOpcao::Pesquisa;
    Status->setText(QStringLiteral("Consulta"));
    Limpa();
    // Column 0 is the customer code and column 1 its name.
    CodCliente->setText(GridPesq->item(linha, 0)->text());
    MostraCliente->setText(GridPesq->item(linha, 1)->text());
    PMostraDados();
    CodCliente->setEnabled(false);
    m_mostrado = true;
    m_doMostrado = false;
    // The row is kept so that saving or deleting can return to it.
    m_linhaPesquisa = linha;
    for (QPushButton* b : {BtCancelar, BtClientesCF, BtAnterior, BtProximo, BtVoltar})
        b->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(BtInc), static_cast<QWidget*>(BtCons), static_cast<QWidget*>(BtPesq),
                       static_cast<QWidget*>(BtLista), static_cast<QWidget*>(BtOk), static_cast<QWidget*>(BtIncCliente)})
        w->setEnabled(false);
    Habilita(false);
    BtAlt->setEnabled(Opcao.Permitida(TOpcao::Alteracao));
    BtExc->setEnabled(Opcao.Permitida(TOpcao::Exclusao));
    BtProximo->setFocus();
}

// ---------------------------------------------------------------- listing

void TFAutAbast::PImprime()
{
    if (!TFDigitaData::Pergunta(this))
        return;
    // No destination, or "C", stops the listing before any query.
    const QString destino = FDestinoLista(this);
    if (destino.isEmpty() || destino == QLatin1String("C"))
        return;
    TQueryBdeDbExpress q(m_conexao);
    TAutorizacoesAbastecimento(m_conexao).AbrePeriodo(q, FTextoParaData(TFDigitaData::PeriodoIni()),
                                                      FTextoParaData(TFDigitaData::PeriodoFim()));
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhum cliente autorizado !"));
        return;
    }
    // The listing is 100 columns wide, with the title and the period in its header.
    const std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(
        this, {100, QStringLiteral("Relatorio de Autorizacao de Abastecimento"),
               QStringLiteral("Periodo de ") + TFDigitaData::PeriodoIni() + QStringLiteral(" a ") + TFDigitaData::PeriodoFim()},
        destino);
    if (!saida)
        return;
    // The report writer sends each column to the chosen output, and Finaliza closes it afterwards.
    TAutorizacoesAbastecimento(m_conexao).EscreveRelatorio(q, [&saida](const QString& texto, int coluna, bool fimLinha) {
        saida->Coluna(texto, coluna, fimLinha);
    });
    saida->Finaliza();
}

// ---------------------------------------------------------------- customers with CF

namespace {

// The customers with CF: the filter, each label left of its field, the
// grid, then the buttons.
const TItemPagina kFiltroClientesCF[] = {
    {TDefCampo(QStringLiteral("Parte do &nome a ser pesquisado"), QStringLiteral("EdNome")).Maiusculas(), {0, 0}},
    {TDefCampo(QStringLiteral("Código do c&liente"), QStringLiteral("EdCodigo")).Tamanho(8), {1, 0}},
    {TDefCaixa(QStringLiteral("Consultar somente Carta &Frete"), QStringLiteral("CkCartaFrete")), {2, 0, 1, 2}},
};
const TItemPagina kBotoesClientesCF[] = {
    {TDefBotao(QStringLiteral("&Consultar"), QStringLiteral("BtConsultar")), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 2}},
};

} // namespace

TFConsClieEmiteCF::TFConsClieEmiteCF(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConsClieEmiteCF"));
    setWindowTitle(QStringLiteral("Consulta cliente com CF"));
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kFiltroClientesCF), EdNome, EdCodigo, CkCartaFrete);
    Grid = new QTableWidget(0, 5, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("NomeCliente"), QStringLiteral("CodCli"), QStringLiteral("CartaFrete"),
                                     QStringLiteral("Notinhas"), QStringLiteral("CTF")});
    // The grid is for reading only.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout()->addWidget(Grid);
    QPushButton *consultar = nullptr, *limpar = nullptr, *sair = nullptr;
    AtribuiDeclarados(TDeclaraPagina::Parte(this).Declara(kBotoesClientesCF), {"BtConsultar", "BtLimpar", "BtSair"}, consultar, limpar, sair);
    connect(consultar, &QPushButton::clicked, this, [this] { Consulta(); });
    connect(limpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(sair, &QPushButton::clicked, this, [this] { close(); });
}

void TFConsClieEmiteCF::Consulta()
{
    const QString nome = EdNome->text().trimmed();
    QString codigo = EdCodigo->text().trimmed();
    if (!codigo.isEmpty()) {
        // Codes have eight digits here too.
        codigo = ZeroEsquerda(codigo, 8);
        EdCodigo->setText(codigo);
    }
    const QList<QStringList> linhas = TAutorizacoesAbastecimento(FLocalizaConexao(QStringLiteral("ZeZidivud")))
                                          .FLinhasClientesComCF(nome, codigo, CkCartaFrete->isChecked());
    // No rows leaves the filter open for another try.
    if (linhas.isEmpty())
        return;
    PPreencheLinhas(Grid, linhas);
    // After a result the filter, Consultar and Sair are locked until Limpar. Escape still closes
    // the dialog.
    for (QWidget* w : {static_cast<QWidget*>(EdNome), static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(CkCartaFrete),
                       static_cast<QWidget*>(findChild<QPushButton*>(QStringLiteral("BtConsultar"))),
                       static_cast<QWidget*>(findChild<QPushButton*>(QStringLiteral("BtSair")))})
        w->setEnabled(false);
    Grid->setFocus();
}

void TFConsClieEmiteCF::Limpa()
{
    CkCartaFrete->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(EdNome), static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(CkCartaFrete),
                       static_cast<QWidget*>(findChild<QPushButton*>(QStringLiteral("BtConsultar"))),
                       static_cast<QWidget*>(findChild<QPushButton*>(QStringLiteral("BtSair")))})
        w->setEnabled(true);
    // Limpar removes the result rows and opens the filter again.
    Grid->setRowCount(0);
    EdNome->setFocus();
}

bool TFConsClieEmiteCF::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

// ---------------------------------------------------------------- keys

bool TFAutAbast::TrataTecla(QKeyEvent* evento)
{
    QWidget* w = focusWidget();
    // Insert and Delete edit the rows of an enabled grid that has the focus, before the bar can
    // take the key.
    if (evento->key() == Qt::Key_Insert || evento->key() == Qt::Key_Delete) {
        for (QTableWidget* g : {GridPlacas, GridProm, GridProdAut})
            if (w == g && g->isEnabled()) {
                if (evento->key() == Qt::Key_Insert)
                    InsereLinhaGrade(g);
                else
                    ExcluiLinhaGrade(g);
                return true;
            }
    }
    // The bar treats the screen as busy while an option runs, a contract is on display or the
    // search grid shows.
    if (m_barra->TrataTecla(evento, w, !Opcao.Ociosa() || m_mostrado || GridPesq->isVisible(), [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFAutAbast::TeclaFuncao(int numero)
{
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
