/*
 * Report form listing the clients on agreements, filtered by a branch range, a period and an
 * agreement. The constructor lays out the filter groups and buttons from declaration tables, binds
 * the declared widgets to members by object name and loads the agreement list; showEvent reloads
 * both branch lists each time the form appears. Branch and agreement codes are checked when Enter
 * is pressed, through the kSaidasCliConveniado table, and dates are checked whenever focus leaves
 * them. pcliconveniado asks for the print destination, builds a TFiltroCliConveniado, fetches the
 * lines from TConsultasCliConveniado and writes them through TEscritorPrintFast.
 */
#include "finance/CliConveniado.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/AbreLista.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/LigaMembros.h"
#include "core/ui/ListasBancarias.h"
#include "finance/ConsultasCliConveniado.h"
#include "printing/EscritorPrintFast.h"
#include "printing/PrintFast.h"
#include "finance/ImpressaoFinance.h"
#include "reports/management/SaidasCampo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Set at the end of the constructor; QPointer clears it when the form is destroyed.
QPointer<TFCLICONVENIADO> FCLICONVENIADO;

namespace {
const QString kDataVazia = QStringLiteral("  /  /    ");

// Date fields declared by object name and grid cell; kMembrosCliConveniado binds the same names to
// dtinicial and dtfinal.
const TItemPagina kDatasCliConveniado[] = {
    {TDefCampo(QStringLiteral("De: "), QStringLiteral("dtinicial")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("à"), QStringLiteral("dtfinal")).Data(), {0, 2}},
};

const TItemPagina kBotoesCliConveniado[] = {
    {TDefBotao(QStringLiteral("&Imprimir"), QStringLiteral("btImprimir")), {0, 0}},
    {TDefBotao(QStringLiteral("&Novo relatório"), QStringLiteral("btNovo")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("bbSair")), {0, 2}},
};

// Object names from the declaration tables paired with members. FLigaMembros fills the members by
// these names, so a name changed in one table must be changed here as well.
const TMembroTela<TFCLICONVENIADO> kMembrosCliConveniado[] = {
    {"dtinicial", &TFCLICONVENIADO::dtinicial}, {"dtfinal", &TFCLICONVENIADO::dtfinal},
    {"btImprimir", &TFCLICONVENIADO::btImprimir}, {"btNovo", &TFCLICONVENIADO::btNovo},
    {"bbSair", &TFCLICONVENIADO::bbSair},
};
}

TFCLICONVENIADO::TFCLICONVENIADO(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FCLICONVENIADO"));
    setWindowTitle(QStringLiteral("Relatório de clientes conveniados"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    // Each code/description pair opens its drop-down list with Enter. tamanho is the code width: 2
    // for branches and 4 for the agreement, the same widths the exit checks pad to.
    auto lista = [this](const char* codigo, const char* mostra, int tamanho) {
        TCodigoDescricao* par = FCriaCodigoDescricao(this, codigo, mostra, tamanho, 50, 200);
        par->AbreListaComEnter();
        return par;
    };
    Empresa = lista("codempresa", "mostraEmpresa", 2);
    EmpresaF = lista("codempresaf", "mostraempresaF", 2);
    auto* filtros = new QWidget(this);
    TDeclaraPagina pagina(filtros);
    TDeclaraPagina empresas = pagina.Grupo(QStringLiteral("Pesquisar por empresa:"), QStringLiteral("gEmpresa"), {0, 0});
    empresas.Em(Empresa, QStringLiteral("De: "), {0, 0});
    empresas.Em(EmpresaF, QStringLiteral("à:"), {0, 2});
    pagina.Grupo(QStringLiteral("Pesquisar por data:"), QStringLiteral("gData"), {1, 0}).Declara(kDatasCliConveniado);
    Convenio = lista("EdCodCon", "EdMostraConvenio", 4);
    pagina.Grupo(QStringLiteral("Convênio:"), QStringLiteral("gConv"), {2, 0}).Em(Convenio, {0, 0});
    l->addWidget(filtros);
    auto* botoes = new QWidget(this);
    TDeclaraPagina(botoes).Declara(kBotoesCliConveniado);
    l->addWidget(botoes);
    // The members are null until this binds them, so it must run after every Declara call and
    // before the connects below.
    FLigaMembros<TFCLICONVENIADO>(this, kMembrosCliConveniado);
    connect(btImprimir, &QPushButton::clicked, this, [this] { pcliconveniado(); });
    connect(btNovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(bbSair, &QPushButton::clicked, this, &QWidget::close);
    // The agreement list is loaded once; the branch lists are reloaded in showEvent.
    PCarregaListaCodigo(Convenio, FLocalizaConexao(QStringLiteral("ZeZidivud")), TConsultasCliConveniado::SqlListaConvenios());
    // A date is checked however it is left (Enter, Tab, a click elsewhere on
    // the form); a message or a dialog over the form is not leaving it, nor
    // the focus the check itself puts back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Skipped while a check is already running, so the setFocus or message inside verificadata
        // cannot trigger it again. Only leaving one of the two dates counts, and focus moving to
        // another window or to nothing is ignored.
        if (m_conferindoData || (antes != dtinicial && antes != dtfinal) || !agora || agora->window() != this)
            return;
        m_conferindoData = true;
        // The flag brackets the call, so any focus change the check itself causes falls into the
        // guard above.
        verificadata(antes == dtinicial);
        m_conferindoData = false;
    });
    FCLICONVENIADO = this;
}

TConsultasCliConveniado TFCLICONVENIADO::Consultas() const
{
    return TConsultasCliConveniado(FLocalizaConexao(QStringLiteral("ZeZidivud")));
}

void TFCLICONVENIADO::showEvent(QShowEvent* e)
{
    // The base class runs first; then both ends of the range are filled from the same branch SQL
    // on the same connection.
    TFrmBasico::showEvent(e);
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const QString sql = TConsultasCliConveniado::SqlListaFiliais();
    PCarregaListaCodigo(Empresa, c, sql);
    PCarregaListaCodigo(EmpresaF, c, sql);
}

bool TFCLICONVENIADO::codEmpresaexitIni() { return CodEmpresaExit2(false); }

bool TFCLICONVENIADO::codEmpresaexitfim() { return CodEmpresaExit2(true); }

// A branch of the range: refused when unknown, the last one also when
// below the first.
bool TFCLICONVENIADO::CodEmpresaExit2(bool ultima)
{
    TCodigoDescricao* empresa = ultima ? EmpresaF : Empresa;
    const QString t = empresa->Codigo()->text().trimmed();
    // An empty code is accepted and leaves that end of the range open.
    if (t.isEmpty())
        return true;
    // Pads to two digits before the lookup and comparison, e.g. "5" becomes "05".
    empresa->SetCodigo(t.rightJustified(2, QLatin1Char('0')));
    QString msg;
    if (!Consultas().FilialCadastrada(empresa->CodigoAtual()))
        msg = ultima ? QStringLiteral("Empresa não cadastrada!") : QStringLiteral("Empresa não Cadastrada!");
    else if (ultima && EmpresaF->CodigoAtual() < Empresa->CodigoAtual())
        msg = QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !");
    if (msg.isEmpty())
        return true;
    MsgAviso(msg, ultima ? QStringLiteral("Atenção!") : QStringLiteral("Aviso!"));
    // A refused code is cleared and focus goes back to it, so the user cannot leave a wrong branch
    // behind.
    empresa->SetCodigo(QString());
    empresa->Codigo()->setFocus();
    return false;
}

bool TFCLICONVENIADO::EdCodConExit2()
{
    const QString t = Convenio->Codigo()->text().trimmed();
    if (t.isEmpty())
        return true;
    // Pads to four digits before the lookup, e.g. "7" becomes "0007".
    Convenio->SetCodigo(t.rightJustified(4, QLatin1Char('0')));
    if (!Consultas().ConvenioCadastrado(Convenio->CodigoAtual())) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada!"), QStringLiteral("Aviso!"));
        Convenio->SetCodigo(QString());
        Convenio->Codigo()->setFocus();
        return false;
    }
    return true;
}

bool TFCLICONVENIADO::verificadata(bool inicial)
{
    TEditData* campo = inicial ? dtinicial : dtfinal;
    // Both filled dates go through CompletaData before any check, so the range comparison below
    // sees the completed texts.
    for (TEditData* d : {dtinicial, dtfinal})
        if (!d->Vazia())
            d->setText(CompletaData(d->text()));
    if (campo->Vazia()) {
        // An empty date becomes the open end of the period: 1901-01-01 for the start and
        // 2999-01-01 for the end.
        campo->SetData(inicial ? QDate(1901, 1, 1) : QDate(2999, 1, 1));
        return true;
    }
    if (!campo->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    const QDate ini = dtinicial->DataValor();
    const QDate fim = dtfinal->DataValor();
    // Only when both dates are valid. A bad start is cleared and refocused; a bad end keeps its
    // text and takes the focus.
    if (ini.isValid() && fim.isValid() && fim < ini) {
        if (inicial) {
            MsgAviso(QStringLiteral("A Data  Inicial não pode ser maior que a final !"));
            dtinicial->clear();
            dtinicial->setFocus();
        } else {
            MsgAviso(QStringLiteral("Data Final deverá ser maior que a Data Inicial !"));
            dtfinal->setFocus();
        }
        return false;
    }
    return true;
}

void TFCLICONVENIADO::Novo()
{
    // Empties every filter and returns to the first branch code, ready for a new report.
    for (TCodigoDescricao* c : {Empresa, EmpresaF, Convenio})
        c->SetCodigo(QString());
    dtinicial->clear();
    dtfinal->clear();
    Empresa->Codigo()->setFocus();
}

void TFCLICONVENIADO::pcliconveniado()
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // Cancel stops before any filter is read.
    const TRespostaImpressao resposta = FPerguntaImpressao(this, conexao, objectName());
    if (resposta == TRespostaImpressao::Cancela)
        return;
    // A date typed but never left is read as typed: one that is not a date stops here.
    const bool periodo = !dtinicial->Vazia() || !dtfinal->Vazia();
    // Parsed as dd/MM/yyyy after completion; text that does not fit gives an invalid QDate, caught
    // just below.
    QDate ini = dtinicial->Vazia() ? QDate(1901, 1, 1) : QDate::fromString(CompletaData(dtinicial->text()), QStringLiteral("dd/MM/yyyy"));
    QDate fim = dtfinal->Vazia() ? QDate(2999, 1, 1) : QDate::fromString(CompletaData(dtfinal->text()), QStringLiteral("dd/MM/yyyy"));
    if (periodo && (!ini.isValid() || !fim.isValid())) {
        MsgErro(QStringLiteral("Data Inválida !"));
        return;
    }
    TFiltroCliConveniado filtro;
    filtro.periodo = periodo;
    filtro.inicio = ini;
    filtro.fim = fim;
    // Empty codes pass through as empty strings and leave that filter to the query.
    filtro.empresaInicial = Empresa->CodigoAtual();
    filtro.empresaFinal = EmpresaF->CodigoAtual();
    filtro.convenio = Convenio->CodigoAtual();
    const QString& conv = filtro.convenio;
    TPrintFast pf;
    FPreparaListagemFinance(pf, QStringLiteral("PFCliConveniado"), resposta);
    // The agreement's description appears in the header only when an agreement code is set;
    // otherwise only the label shows.
    pf.HeaderData.Left4 = QStringLiteral("CONVENIO: ") + (conv.isEmpty() ? QString() : Convenio->Descricao());
    TEscritorPrintFast escritor(pf, objectName(), conexao);
    // An exception from the query or the writer is shown as an error and Finaliza is skipped.
    try {
        const QList<TLinhaCliConveniado> linhas = Consultas().Linhas(filtro);
        // The header string pairs each title with its start column (0, 8, 50, 70, …), and 145 is
        // the line width. Columns written below must match these.
        escritor.Inicia(QStringLiteral("Relatorio de Clientes conveniados"),
                        {QStringLiteral("EMPRESA,000;CLIENTE,008;VLR DO CONVÊNIO,050;CONVENIADO,070;DATA MOV.,100; "
                                        "MATRÍCULA,115; TP.,130; PEDIDO,135")},
                        145);
        // Each piece of text goes to the writer with its column; fimLinha closes the current
        // printed line.
        TConsultasCliConveniado::EscreveListagem(linhas, [&escritor](const QString& texto, int coluna, bool fimLinha) {
            escritor.Coluna(texto, coluna, fimLinha);
        });
        escritor.Finaliza();
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
}

bool TFCLICONVENIADO::TeclaFuncao(int numero)
{
    // F9 prints and F7 starts a new report, each only while its button is enabled. Every other key
    // goes to the base class.
    if (numero == 9 && btImprimir->isEnabled()) {
        btImprimir->click();
        return true;
    }
    if (numero == 7 && btNovo->isEnabled()) {
        btNovo->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

namespace {
// Enter on a branch or agreement code runs its check (the dates are checked
// on leaving, see the constructor).
const TSaidaCampo<TFCLICONVENIADO> kSaidasCliConveniado[] = {
    {[](const TFCLICONVENIADO& t, const QWidget* w) { return w == t.Empresa->Codigo(); },
     [](TFCLICONVENIADO& t, QWidget*) { return t.codEmpresaexitIni(); }},
    {[](const TFCLICONVENIADO& t, const QWidget* w) { return w == t.EmpresaF->Codigo(); },
     [](TFCLICONVENIADO& t, QWidget*) { return t.codEmpresaexitfim(); }},
    {[](const TFCLICONVENIADO& t, const QWidget* w) { return w == t.Convenio->Codigo(); },
     [](TFCLICONVENIADO& t, QWidget*) { return t.EdCodConExit2(); }},
};
} // namespace

bool TFCLICONVENIADO::TrataTecla(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // When the field's check refuses, the Enter is consumed, so focus stays on the wrong code.
    if (enter && !FConfereSaida(*this, ControleDaTecla(), kSaidasCliConveniado))
        return true;
    // Escape in a dropped-down list empties its code and goes to the start date.
    if (e->key() == Qt::Key_Escape)
        for (TCodigoDescricao* c : {Empresa, EmpresaF, Convenio})
            if (FTeclaNaLista(ControleDaTecla(), c->Lista())) {
                // The popup is closed first, and the code is emptied so nothing half-chosen stays.
                // Focus then goes to the start date.
                c->Lista()->hidePopup();
                c->SetCodigo(QString());
                dtinicial->setFocus();
                return true;
            }
    // Every other key, and Enter after a passing check, gets the base form's handling.
    return TFrmBasico::TrataTecla(e);
}
