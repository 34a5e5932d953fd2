/*
 * Lists the open post-dated cheques of one CPF/CNPJ drawer in one grid, from the login company's
 * database and, on request, from every branch database as well. A second form edits the database
 * path of each branch. CgcCpfExit2 checks and masks the document before any query, and
 * AcrescentaCheques appends the rows. During a branch search Executando leaves only Parar usable
 * and blocks closing, and the search polls m_pararPedido between rows and between branches. One
 * TSQLConnection (m_filial) is reused: it is pointed at each branch in turn and closed after each
 * one.
 */
#include "finance/PesqCheques.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/LigaMembros.h"
#include "finance/ConsultasPesqCheques.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These are item data roles. kDadoDevolvido goes on every cell of a returned cheque. kDadoBanco
// keeps the raw bank code on the bank cell, and FVerificaGrid compares that instead of the shown
// text.
constexpr int kDadoDevolvido = Qt::UserRole + 1;
constexpr int kDadoBanco = Qt::UserRole + 2;
// Seconds a branch server may take to answer before it is given up.
constexpr int kTempoConexaoFilial = 10;

// Each entry is a field or button definition plus its {row, column} cell in the page grid. The
// object names match kMembrosPesqCheques so FLigaMembros can bind them.
const TItemPagina kTopoPesqCheques[] = {
    {TDefCampo(QStringLiteral("Cgc/Cpf:"), QStringLiteral("CgcCpf")).Tamanho(18).Largura(150), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {0, 2}},
};

const TItemPagina kBotoesPesqCheques[] = {
    {TDefBotao(QStringLiteral("Consulta &Local"), QStringLiteral("btPesqLocal")), {0, 0}},
    {TDefBotao(QStringLiteral("Consulta nas &Filiais"), QStringLiteral("btPesqFiliais")), {0, 1}},
    {TDefBotao(QStringLiteral("&Parar"), QStringLiteral("btParar")).Oculto(), {0, 2}},
    {TDefBotao(QStringLiteral("&Configurações do IP"), QStringLiteral("btConfig")), {0, 3}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("btLimpar")), {0, 4}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("btSair")), {0, 5}},
};

const TItemPagina kStatusPesqCheques[] = {
    {TDefRotulo(QStringLiteral("PainelProcessando")), {0, 0}},
    {TDefRotulo(QStringLiteral("PainelStatus")), {0, 1}},
};

// Pairs each declared object name with the member pointer it fills. Every widget member used below
// appears here.
const TMembroTela<TFPesqCheques> kMembrosPesqCheques[] = {
    {"CgcCpf", &TFPesqCheques::CgcCpf},           {"MostraCliente", &TFPesqCheques::MostraCliente},
    {"btPesqLocal", &TFPesqCheques::btPesqLocal}, {"btPesqFiliais", &TFPesqCheques::btPesqFiliais},
    {"btParar", &TFPesqCheques::btParar},         {"btConfig", &TFPesqCheques::btConfig},
    {"btLimpar", &TFPesqCheques::btLimpar},       {"btSair", &TFPesqCheques::btSair},
    {"PainelProcessando", &TFPesqCheques::PainelProcessando}, {"PainelStatus", &TFPesqCheques::PainelStatus},
};
}

TFPesqCheques::TFPesqCheques(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqCheques"));
    setWindowTitle(QStringLiteral("Pesquisa de Cheques em Aberto"));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));

    auto* l = new QVBoxLayout(this);
    auto* topo = new QWidget(this);
    TDeclaraPagina paginaTopo(topo);
    paginaTopo.Declara(kTopoPesqCheques);
    // Column 2, which holds MostraCliente, takes the spare width of the top row.
    paginaTopo.grade->setColumnStretch(2, 1);
    GridCheques = TDeclaraPagina::CriaGrade(
        TDefGrade(QStringLiteral("GridCheques"),
                  {QStringLiteral("Filial"), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                   QStringLiteral("Número"), QStringLiteral("Valor"), QStringLiteral("Dt. Emissão"),
                   QStringLiteral("Dt. Entrada"), QStringLiteral("Histórico")})
            .Larguras({160, 160}),
        this);
    GridCheques->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridCheques->verticalHeader()->hide();
    auto* botoes = new QWidget(this);
    TDeclaraPagina(botoes).Declara(kBotoesPesqCheques);
    auto* status = new QWidget(this);
    TDeclaraPagina paginaStatus(status);
    paginaStatus.Declara(kStatusPesqCheques);
    paginaStatus.grade->setColumnStretch(1, 1);
    // Only the grid gets stretch 1, so it alone grows with the window.
    for (QWidget* w : {topo, static_cast<QWidget*>(GridCheques), botoes, status})
        l->addWidget(w, w == GridCheques ? 1 : 0);
    FLigaMembros<TFPesqCheques>(this, kMembrosPesqCheques);
    PainelProcessando->setFixedWidth(120);
    resize(860, 420);

    connect(btPesqLocal, &QPushButton::clicked, this, [this] { btPesqLocalClick(); });
    connect(btPesqFiliais, &QPushButton::clicked, this, [this] { btPesqFiliaisClick(); });
    connect(btParar, &QPushButton::clicked, this, [this] { m_pararPedido = true; });
    connect(btConfig, &QPushButton::clicked, this, [this] { btConfigClick(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);
    // textEdited fires only on user typing, never on setText. The masked text written by
    // CgcCpfExit2 therefore does not clear the screen.
    connect(CgcCpf, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Emptied (or only the mask's punctuation left): the screen starts over.
        QString resto = t;
        resto.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        if (resto.trimmed().isEmpty()) {
            CgcCpf->clear();
            MostraCliente->clear();
            GridCheques->setRowCount(0);
        }
    });
}

// Closes the branch connection. The unique_ptr then frees it.
TFPesqCheques::~TFPesqCheques() { FechaConexaoFilial(); }

// Strips the mask punctuation, e.g. "12.345.678/0001-90" gives "12345678000190".
QString TFPesqCheques::Digitos() const
{
    QString t = CgcCpf->text().trimmed();
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return t;
}

QString TFPesqCheques::FAnimaProcessando()
{
    // Cycles from 1 to 5 dots: 0→1, 4→5, 5→1 (5 % 5 + 1).
    m_pontos = m_pontos % 5 + 1;
    return QStringLiteral(" Processando") + QString(m_pontos, QLatin1Char('.'));
}

// Resets the whole screen. It also ends a running search state via Executando(false) and closes
// the branch connection, so a confirmed stop needs nothing else.
void TFPesqCheques::btLimparClick()
{
    CgcCpf->clear();
    MostraCliente->clear();
    GridCheques->setRowCount(0);
    PainelProcessando->clear();
    PainelStatus->clear();
    btParar->hide();
    Executando(false);
    FechaConexaoFilial();
    CgcCpf->setFocus();
}

// An empty or invalid document clears the screen and stops the search. An unknown customer does
// not stop it: the search goes on with "CLIENTE NÃO ENCONTRADO!!!" shown. With several customers
// the first one is shown.
bool TFPesqCheques::CgcCpfExit2()
{
    if (CgcCpf->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("O Cgc/Cpf não pode ficar em branco!"));
        btLimparClick();
        return false;
    }
    const QString digitos = Digitos();
    if (!TConsultasPesqCheques::DocumentoValido(digitos)) {
        MsgInformacao(QStringLiteral("Cgc/Cpf inválido"));
        btLimparClick();
        return false;
    }
    const QStringList clientes = TConsultasPesqCheques(m_conexao).ClientesDoDocumento(digitos);
    if (clientes.isEmpty()) {
        MostraCliente->setText(QStringLiteral("CLIENTE NÃO ENCONTRADO!!!"));
    } else {
        if (clientes.size() > 1)
            MsgInformacao(QStringLiteral("Existem mais de um cliente cadastrado com o Cgc/Cpf digitado!\n"
                                         "O sistema irá pesquisar os dados do primeiro registro."));
        MostraCliente->setText(clientes.first());
    }
    CgcCpf->setText(TConsultasPesqCheques::DocumentoComMascara(digitos));
    return true;
}

bool TFPesqCheques::FVerificaGrid(const QString& banco, const QString& agencia, const QString& conta,
                                  const QString& numero) const
{
    // Arguments are trimmed before comparing. Bank is matched on the kDadoBanco data, the other
    // three on the cell text.
    for (int r = 0; r < GridCheques->rowCount(); ++r)
        if (GridCheques->item(r, ColBanco)->data(kDadoBanco).toString() == banco.trimmed()
            && GridCheques->item(r, ColAgencia)->text() == agencia.trimmed()
            && GridCheques->item(r, ColConta)->text() == conta.trimmed()
            && GridCheques->item(r, ColNumero)->text() == numero.trimmed())
            return true;
    return false;
}

// The branch label is written only in the first row this call actually adds. A skipped duplicate
// does not use it up. E.g. cheques A (duplicate), B, C from "02 - X": A is skipped, B shows "02 -
// X", C shows an empty branch cell.
void TFPesqCheques::AcrescentaCheques(const QList<TChequeEmAberto>& cheques, const QString& filial,
                                      bool verificaRepetidos, bool animaEParar, bool* cancelou)
{
    bool primeiraDaFilial = true;
    for (const TChequeEmAberto& cheque : cheques) {
        // Checked before each cheque. On a confirmed stop the screen has already been cleared by
        // FCancelouConsulta, and cancelou tells the caller to return at once.
        if (animaEParar && FCancelouConsulta()) {
            if (cancelou)
                *cancelou = true;
            return;
        }
        if (verificaRepetidos && FVerificaGrid(cheque.banco, cheque.agencia, cheque.conta, cheque.numero))
            continue;
        const QStringList valores = TConsultasPesqCheques::Linha(cheque, primeiraDaFilial ? filial : QString());
        primeiraDaFilial = false;
        const int r = GridCheques->rowCount();
        GridCheques->setRowCount(r + 1);
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores.at(c));
            item->setData(kDadoDevolvido, cheque.devolvido);
            // Cheques that came back unpaid stand out in red.
            item->setForeground(cheque.devolvido ? Qt::red : Qt::black);
            if (c == ColValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridCheques->setItem(r, c, item);
        }
        GridCheques->item(r, ColBanco)->setData(kDadoBanco, cheque.banco);
        PainelProcessando->setText(FAnimaProcessando());
        // Events are pumped only in branch mode. That is how a Parar click can set m_pararPedido
        // mid-list. The local search runs without it.
        if (animaEParar)
            QCoreApplication::processEvents();
    }
}

// The query is tried first with the masked text and, if that finds nothing, again with the digits
// alone.
void TFPesqCheques::btPesqLocalClick()
{
    GridCheques->setRowCount(0);
    if (!CgcCpfExit2())
        return;
    const QString empresa = LoginContext().CodEmpresa;
    const TConsultasPesqCheques consultas(m_conexao);
    QList<TChequeEmAberto> cheques = consultas.ChequesEmAberto(empresa, CgcCpf->text().trimmed());
    if (cheques.isEmpty())
        cheques = consultas.ChequesEmAberto(empresa, Digitos());
    if (cheques.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há cheques predatados em aberto!"));
        btLimparClick();
        return;
    }
    MostraCliente->setText(QStringLiteral("Sacado.: ") + cheques.first().sacado);
    // No duplicate check is needed: the grid was emptied at the start.
    AcrescentaCheques(cheques, empresa + QStringLiteral(" - ") + cheques.first().nomeEmpresa, false, false);
    GridCheques->setFocus();
    PainelProcessando->clear();
    PainelStatus->clear();
}

// While sim is true, only Parar is usable. closeEvent and Esc in TrataTecla also read
// m_executando.
void TFPesqCheques::Executando(bool sim)
{
    m_executando = sim;
    btParar->setVisible(sim);
    btParar->setEnabled(sim);
    for (QPushButton* b : {btConfig, btPesqLocal, btPesqFiliais, btLimpar, btSair})
        b->setEnabled(!sim);
}

// The flag is consumed before asking. A "no" answer lets the search continue, and only a new Parar
// click asks again.
bool TFPesqCheques::FCancelouConsulta()
{
    if (!m_pararPedido)
        return false;
    m_pararPedido = false;
    if (!MsgPergunta(QStringLiteral("Deseja cancelar a consulta?")))
        return false;
    btLimparClick();
    return true;
}

void TFPesqCheques::FechaConexaoFilial()
{
    if (m_filial)
        m_filial->Close();
}

// Runs the local database first, then each branch, merging everything into one grid with
// duplicates skipped.
void TFPesqCheques::btPesqFiliaisClick()
{
    // The running state is set before validation. The early returns undo it: the failed check
    // explicitly, a confirmed stop through btLimparClick.
    Executando(true);
    m_pararPedido = false;
    GridCheques->setRowCount(0);
    if (!CgcCpfExit2()) {
        Executando(false);
        return;
    }
    const QString digitos = Digitos();
    const QString atual = LoginContext().CodEmpresa;
    PainelStatus->setText(QStringLiteral(" Consultando Dados do Banco de Dados Local..."));
    const TConsultasPesqCheques consultas(m_conexao);
    // Unlike the local button, this reads the local cheques with the bare digits only.
    const QList<TChequeEmAberto> locais = consultas.ChequesEmAberto(atual, digitos);
    if (!locais.isEmpty()) {
        MostraCliente->setText(QStringLiteral("Sacado.: ") + locais.first().sacado);
        bool cancelou = false;
        AcrescentaCheques(locais, atual + QStringLiteral(" - ") + locais.first().nomeEmpresa, true, true, &cancelou);
        if (cancelou)
            return;
    }
    const QList<TFilialCheques> filiais = consultas.Filiais();
    // Created on first use and kept for later runs. Each branch gets at most kTempoConexaoFilial
    // seconds to answer.
    if (!m_filial) {
        m_filial = std::make_unique<TSQLConnection>(QStringLiteral("ConexaoFilialCheques"));
        m_filial->TempoConexao = kTempoConexaoFilial;
    }
    QStringList falhas;
    for (const TFilialCheques& filial : filiais) {
        // Pumping events here lets a Parar click between branches be seen by FCancelouConsulta.
        QCoreApplication::processEvents();
        if (FCancelouConsulta())
            return;
        // Skips branches with no path and the current company, whose cheques were read locally
        // above.
        if (filial.caminho.isEmpty() || filial.codigo == atual)
            continue;
        PainelStatus->setText(TConsultasPesqCheques::TextoConsultaFilial(filial));
        PainelProcessando->setText(FAnimaProcessando());
        QCoreApplication::processEvents();
        try {
            TConsultasPesqCheques::AbreFilial(*m_filial, filial);
            PainelStatus->setText(QStringLiteral(" Conexão Ok!!! Buscando Dados..."));
            TTransacao leitura(m_filial.get());
            const QList<TChequeEmAberto> cheques =
                TConsultasPesqCheques(m_filial.get()).ChequesEmAberto(filial.codigo, digitos);
            bool cancelou = false;
            // With verificaRepetidos on, a cheque already listed from another database (same bank,
            // agency, account and number) is not added again.
            AcrescentaCheques(cheques, filial.codigo + QStringLiteral(" - ") + filial.nome, true, true, &cancelou);
            if (cancelou)
                return;
        } catch (const std::exception&) {
            // The rows already listed stay; the run goes on with the next branch.
            falhas << filial.codigo + QStringLiteral(" - ") + filial.nome;
        }
        // Reached after each branch, read or failed, so the next AbreFilial starts from a closed
        // connection.
        m_filial->Close();
    }
    // All failed branches are named in one message, one per line.
    if (!falhas.isEmpty())
        MsgErro(QStringLiteral("Não foi possível fazer a(s) conexão(ões) com o(s) Banco(s) de Dados da(s) "
                               "filial(ais):\n")
                + falhas.join(QLatin1Char('\n')));
    GridCheques->setFocus();
    PainelProcessando->clear();
    PainelStatus->clear();
    Executando(false);
    FechaConexaoFilial();
}

// Keeps one settings window at most. m_config is a QPointer and WA_DeleteOnClose deletes the
// window, so after a close the next click creates a new one.
void TFPesqCheques::btConfigClick()
{
    if (m_config) {
        m_config->raise();
        return;
    }
    auto* c = new TFConfigIP(this);
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->setWindowModality(Qt::NonModal);
    m_config = c;
    c->show();
}

// Enter in the document field moves on only when the check passes. Esc is swallowed during a
// branch search. Otherwise Esc clears a filled field first and closes the form only when the field
// is empty.
bool TFPesqCheques::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco == CgcCpf) {
        if (CgcCpfExit2())
            focusNextChild();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (m_executando)
            return true;
        if (!CgcCpf->text().trimmed().isEmpty())
            btLimparClick();
        else
            close();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFPesqCheques::closeEvent(QCloseEvent* e)
{
    // Never closed in the middle of a branch search.
    if (m_executando) {
        e->ignore();
        return;
    }
    FechaConexaoFilial();
    TFrmBasico::closeEvent(e);
}

// ---------------------------------------------------------------- TFConfigIP

TFConfigIP::TFConfigIP(QWidget* pai) : TFrmBasico(pai)
{
    // Two columns: the branch label, and its database path, which the user edits.
    setObjectName(QStringLiteral("FConfigIP"));
    setWindowTitle(QStringLiteral("Configurações do IP das Filiais"));
    auto* l = new QVBoxLayout(this);
    GridFiliais = new QTableWidget(0, 2, this);
    GridFiliais->setObjectName(QStringLiteral("GridFiliais"));
    GridFiliais->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Path")});
    GridFiliais->setColumnWidth(0, 200);
    GridFiliais->horizontalHeader()->setStretchLastSection(true);
    GridFiliais->verticalHeader()->hide();
    GridFiliais->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                 | QAbstractItemView::EditKeyPressed);
    l->addWidget(GridFiliais, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btOk = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btOk")), this);
    btCancelar = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("btCancelar")), this);
    for (QPushButton* b : {btOk, btCancelar})
        botoes->addWidget(b);
    l->addLayout(botoes);
    resize(560, 300);
    connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);
}

// The grid is filled only on the first show. m_carregado keeps paths the user is editing from
// being reloaded by a later show.
void TFConfigIP::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    if (m_carregado)
        return;
    m_carregado = true;
    const QList<TFilialCheques> filiais = TConsultasPesqCheques(FLocalizaConexao(QStringLiteral("ZeZidivud"))).Filiais();
    GridFiliais->setRowCount(filiais.size());
    for (int r = 0; r < filiais.size(); ++r) {
        auto* filial = new QTableWidgetItem(filiais.at(r).codigo + QStringLiteral(" - ") + filiais.at(r).nome);
        // The branch label is read-only, so only the path can be edited.
        filial->setFlags(filial->flags() & ~Qt::ItemIsEditable);
        GridFiliais->setItem(r, 0, filial);
        GridFiliais->setItem(r, 1, new QTableWidgetItem(filiais.at(r).caminho));
    }
    GridFiliais->setFocus();
    GridFiliais->setCurrentCell(0, 1);
}

// The branch code is taken as the first two characters of the "code - name" label, e.g. "03 -
// Centro" gives "03". Rows with a blank label are skipped. On a save error the message is shown
// and the window stays open.
void TFConfigIP::btOkClick()
{
    try {
        QList<TFilialCheques> caminhos;
        for (int r = 0; r < GridFiliais->rowCount(); ++r) {
            const QString filial = GridFiliais->item(r, 0) ? GridFiliais->item(r, 0)->text() : QString();
            if (!filial.trimmed().isEmpty())
                caminhos.append({filial.left(2), QString(),
                                 GridFiliais->item(r, 1) ? GridFiliais->item(r, 1)->text().trimmed() : QString()});
        }
        TConsultasPesqCheques(FLocalizaConexao(QStringLiteral("ZeZidivud"))).GravaCaminhos(caminhos);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    close();
}

bool TFConfigIP::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    const bool naGrade = foco && (foco == GridFiliais || GridFiliais->isAncestorOf(foco));
    // Only when focus is on the grid itself, not its cell editor: Enter goes to the next row's
    // path, and on the last row to Ok.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && naGrade && foco == GridFiliais) {
        const int r = GridFiliais->currentRow();
        if (r + 1 < GridFiliais->rowCount())
            GridFiliais->setCurrentCell(r + 1, 1);
        else
            btOk->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
