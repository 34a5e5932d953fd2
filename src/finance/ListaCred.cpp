/*
 * Builds the credit-listing form from declarative tables (filter fields, buttons, name-to-member
 * bindings), checks each filter on Enter, and prints through TRelatorioListaCred into a PrintFast
 * listing. BtImpClick runs every field check in order and fills empty branches with the first and
 * last one. It probes for rows with AbreCreditos, asks for the print destination, and then hands a
 * writer to PImprime, which builds the lines in one read transaction while a progress bar runs.
 * The file-level g_pf links BtImpClick to PImprime's page header. The form returns to its defaults
 * after every print attempt.
 */
#include "finance/ListaCred.h"
#include "finance/ConsultasListaCred.h"
#include "finance/RelatorioListaCred.h"
#include "reports/management/SaidasCampo.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "core/ui/ListasBancarias.h"
#include "printing/EscritorPrintFast.h"
#include "printing/PrintFast.h"
#include "finance/ImpressaoFinance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

QPointer<TFListaCred> FListaCred;

namespace {
TPrintFast* g_pf = nullptr; // the report's printer while it is built from BtImpClick

// The filters under the two branch lists (made by the screen in row 0).
const TItemPagina kFiltrosListaCred[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {1, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {2, 0}},
    {TDefRotulo(QString(), QStringLiteral("a")), {2, 2}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {2, 3}},
    {TDefRadio(QStringLiteral("Ordem"), QStringLiteral("rgOrdem"),
               {QStringLiteral("Código do Cliente"), QStringLiteral("Nome do Cliente"), QStringLiteral("Data Movimento"),
                QStringLiteral("Documento")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
         .Colunas(2),
     {3, 0, 1, 2}},
    {TDefRadio(QStringLiteral("Situação"), QStringLiteral("grpLiquidados"),
               {QStringLiteral("Somente Liquidados"), QStringLiteral("Não Liquidados"), QStringLiteral("Ambos")},
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
     {3, 2, 1, 2}},
    {TDefCaixa(QStringLiteral("Listar ítens dos Créditos"), QStringLiteral("chkItensCred")), {4, 0, 1, 2}},
    {TDefCaixa(QStringLiteral("Sintético"), QStringLiteral("chkSintetico")), {4, 2, 1, 2}},
};

// The buttons sit in one row. Their object names are the ones paired with members in the table
// below.
const TItemPagina kBotoesListaCred[] = {
    {TDefBotao(QStringLiteral("&Imprimir"), QStringLiteral("BtImp")), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtNovoRel")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 2}},
};

// Pairs each declared widget name with the member that FLigaMembros fills in the constructor. A
// name here must match one declared in the two page tables, or its member stays null.
const TMembroTela<TFListaCred> kMembrosListaCred[] = {
    {"CodCliente", &TFListaCred::CodCliente}, {"MostraCliente", &TFListaCred::MostraCliente},
    {"DataIni", &TFListaCred::DataIni},       {"DataFim", &TFListaCred::DataFim},
    {"rgOrdem", &TFListaCred::rgOrdem},       {"grpLiquidados", &TFListaCred::grpLiquidados},
    {"chkItensCred", &TFListaCred::chkItensCred}, {"chkSintetico", &TFListaCred::chkSintetico},
    {"BtImp", &TFListaCred::BtImp},           {"BtNovoRel", &TFListaCred::BtNovoRel},
    {"BtSair", &TFListaCred::BtSair},
};
} // namespace

TFListaCred::TFListaCred(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FListaCred"));
    setWindowTitle(QStringLiteral("Listagem de Créditos"));
    // The same connection loads both branch lists and is asked whether those lists may open.
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* l = new QVBoxLayout(this);
    auto* filtros = new QWidget(this);
    TDeclaraPagina pagina(filtros);
    // Each branch filter is a code field plus a list, both loaded from the branch query.
    auto filial = [&](const char* codigo, const char* lista) {
        TCodigoDescricao* cd = FCriaCodigoDescricao(filtros, codigo, lista, 2, 40, 180);
        PCarregaListaCodigo(cd, c, TConsultasListaCred::SqlFiliais());
        return cd;
    };
    Empresa1 = filial("CodEmpresa1", "MostraEmpresa1");
    Empresa2 = filial("CodEmpresa2", "MostraEmpresa2");
    // The branch lists open only where the parameters say so.
    const bool combos = TConsultasListaCred(c).AbreListasDeFiliais();
    Empresa1->Lista()->setEnabled(combos);
    Empresa2->Lista()->setEnabled(combos);
    // Both branch widgets take row 0 before Declara, which places the remaining filters from row 1
    // down.
    pagina.Em(Empresa1, QStringLiteral("Filial"), {0, 0});
    pagina.Em(Empresa2, QStringLiteral("a"), {0, 2});
    pagina.Declara(kFiltrosListaCred);
    l->addWidget(filtros);
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->hide();
    l->addWidget(Barra);
    auto* botoes = new QWidget(this);
    TDeclaraPagina(botoes).Declara(kBotoesListaCred);
    l->addWidget(botoes);
    // Binding has to follow both Declara calls, because the connects below use the members it
    // fills.
    FLigaMembros<TFListaCred>(this, kMembrosListaCred);
    connect(BtImp, &QPushButton::clicked, this, [this] { BtImpClick(); });
    connect(BtNovoRel, &QPushButton::clicked, this, [this] { BtNovoRelClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // Erasing the code also erases the shown name, so a stale name never stays beside an empty
    // code.
    connect(CodCliente, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
    // The two boxes exclude each other: ticking one unticks the other.
    connect(chkItensCred, &QCheckBox::toggled, this, [this](bool sim) {
        if (sim)
            chkSintetico->setChecked(false);
    });
    // Synthetic mode forces order "0" (customer code) and locks the radio group. Unticking it
    // restores "3" (document) and unlocks the group.
    connect(chkSintetico, &QCheckBox::toggled, this, [this](bool sim) {
        if (sim) {
            chkItensCred->setChecked(false);
            rgOrdem->DefineValor(QStringLiteral("0"));
        } else {
            rgOrdem->DefineValor(QStringLiteral("3"));
        }
        rgOrdem->setEnabled(!sim);
    });
    // The form opens in the same state the Limpar button produces.
    BtNovoRelClick();
    FListaCred = this;
}

// An empty code means no branch has been chosen on that side.
QString TFListaCred::E1() const { return Empresa1->CodigoAtual(); }
QString TFListaCred::E2() const { return Empresa2->CodigoAtual(); }
QDate TFListaCred::Ini() const { return DataIni->DataValor(); }
QDate TFListaCred::Fim() const { return DataFim->DataValor(); }

bool TFListaCred::CodEmpresa1Exit2() { return CodEmpresaExit2(true); }

bool TFListaCred::CodEmpresa2Exit2() { return CodEmpresaExit2(false); }

// A branch of the range: refused when unknown or below the first one (the
// first branch is looked up before the order, the second after it).
bool TFListaCred::CodEmpresaExit2(bool primeira)
{
    TCodigoDescricao* empresa = primeira ? Empresa1 : Empresa2;
    const QString t = empresa->Codigo()->text().trimmed().toUpper();
    if (t.isEmpty())
        return true;
    empresa->SetCodigo(ZeroEsquerda(t, 2));
    // The order test applies only when the other side has a code. It is a string comparison of the
    // padded codes. For example, with E1 "05" and E2 "03", "03" < "05" holds, so the range counts
    // as crossed.
    const bool cruzadas = !(primeira ? E2() : E1()).isEmpty() && E2() < E1();
    QString msg = cruzadas ? QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !") : QString();
    // The first branch is always looked up, and "not registered" replaces the order message. The
    // second branch is looked up only when the range is not crossed, so a crossed second code gets
    // the order message instead.
    if ((primeira || !cruzadas) && !Consultas().FilialExiste(empresa->CodigoAtual()))
        msg = QStringLiteral("Empresa não Cadastrada !");
    if (msg.isEmpty())
        return true;
    MsgAviso(msg);
    // The rejected code is erased, so a later check of this side passes as empty.
    empresa->SetCodigo(QString());
    empresa->Codigo()->setFocus();
    return false;
}

// With enter false (the print path), an empty customer passes and the listing covers all
// customers. With Enter, an empty field opens the search, and the picked code and name are taken
// without a ClienteExiste lookup.
bool TFListaCred::CodClienteExit2(bool enter)
{
    QString codigo = CodCliente->text().trimmed().toUpper();
    if (codigo.isEmpty()) {
        if (!enter)
            return true;
        const TResultadoPesquisa escolhido = FEscolheClientePesquisa(this);
        codigo = escolhido.Codigo;
        const QString nome = escolhido.Descricao;
        if (codigo.isEmpty()) {
            CodCliente->setFocus();
            return false;
        }
        CodCliente->setText(codigo);
        MostraCliente->setText(nome);
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    if (!Consultas().ClienteExiste(codigo)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado !"));
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(Consultas().NomeCliente(codigo));
    return true;
}

bool TFListaCred::DataIniExit2()
{
    if (DataIni->Vazia()) {
        // An empty start becomes 1950-01-01, so the period is open at that end.
        DataIni->SetData(QDate(1950, 1, 1));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Ini"), true);
}

bool TFListaCred::DataFimExit2()
{
    if (DataFim->Vazia()) {
        // An empty end becomes 2999-01-01, so the period is open at that end.
        DataFim->SetData(QDate(2999, 1, 1));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Fim"), true);
}

// Defaults are situation "2" (both) and order "3" (document). Even if unticking chkSintetico fires
// its handler, that handler sets the same order and enables the group, so the result does not
// depend on the prior state.
void TFListaCred::BtNovoRelClick()
{
    Empresa1->SetCodigo(QString());
    Empresa2->SetCodigo(QString());
    CodCliente->clear();
    MostraCliente->clear();
    DataIni->clear();
    DataFim->clear();
    grpLiquidados->DefineValor(QStringLiteral("2"));
    chkItensCred->setChecked(false);
    chkSintetico->setChecked(false);
    rgOrdem->setEnabled(true);
    rgOrdem->DefineValor(QStringLiteral("3"));
    Empresa1->Codigo()->setFocus();
}

// A fresh query object is built on the named connection at each call.
TConsultasListaCred TFListaCred::Consultas() const
{
    return TConsultasListaCred(FLocalizaConexao(QStringLiteral("ZeZidivud")));
}

// Reads the fields as they stand. Called after BtImpClick, the branch range has already been
// filled in; the customer text may be empty.
TConsultasListaCred::TFiltro TFListaCred::Filtro() const
{
    TConsultasListaCred::TFiltro f;
    f.Empresa1 = E1();
    f.Empresa2 = E2();
    f.Cliente = CodCliente->text();
    f.Inicio = Ini();
    f.Fim = Fim();
    f.Situacao = grpLiquidados->Valor().toInt();
    f.Ordem = rgOrdem->Valor().toInt();
    f.Sintetico = chkSintetico->isChecked();
    return f;
}

void TFListaCred::BtImpClick()
{
    // The && chain stops at the first failing check, which has already warned and placed the
    // focus. The date checks also fill empty dates with their limits.
    const bool ok = CodEmpresa1Exit2() && CodEmpresa2Exit2() && CodClienteExit2(false) && DataIniExit2()
                    && DataFimExit2();
    if (!ok)
        return;
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // Empty branches become the first and last branch, so Filtro always carries a full range.
    if (E1().isEmpty())
        Empresa1->SetCodigo(Consultas().PrimeiraFilial());
    if (E2().isEmpty())
        Empresa2->SetCodigo(Consultas().UltimaFilial());
    {
        // The probe query lives only in this block, so it is destroyed before the print dialog
        // opens.
        TQueryBdeDbExpress q(c);
        // This call only tests for rows. With none, the user is told and the form is reset.
        if (!Consultas().AbreCreditos(q, Filtro())) {
            MsgInformacao(QStringLiteral("Não existem dados para este relatório!"));
            BtNovoRelClick();
            return;
        }
    }
    // A cancelled dialog skips printing, but the form is still reset below.
    const TRespostaImpressao resposta = FPerguntaImpressao(this, c, objectName());
    if (resposta != TRespostaImpressao::Cancela) {
        TPrintFast pf;
        FPreparaListagemFinance(pf, QStringLiteral("PFListaCred"), resposta);
        TEscritorPrintFast escritor(pf, QStringLiteral("FListaCred"), c);
        // g_pf points at a local printer, so it is cleared again before pf goes out of scope.
        g_pf = &pf;
        // The wait cursor is restored on both paths, because any std::exception from the report is
        // caught first.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            PImprime(escritor);
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
        QApplication::restoreOverrideCursor();
        g_pf = nullptr;
    }
    BtNovoRelClick();
}

bool TFListaCred::PImprime(TEscritorLista& escritor)
{
    // One read transaction for the whole report: the per-customer and
    // per-credit statements are prepared once and reused.
    TTransacao leitura(FLocalizaConexao(QStringLiteral("ZeZidivud")));
    const QString situacaoTexto = TRelatorioListaCred::FTextoSituacao(grpLiquidados->Valor().toInt());
    // The header lines are filled only during a BtImpClick run. With any other writer, g_pf is
    // null and nothing happens. The lambda runs after Inicia.
    const auto cabecalho = [&] {
        if (!g_pf)
            return;
        g_pf->HeaderData.Left2 = QStringLiteral("SITUAÇÃO DE CRÉDITO: ") + situacaoTexto;
        g_pf->HeaderData.Left3 = LoginContext().NomeFilial;
        g_pf->HeaderData.Left4 = LoginContext().NomeSistema;
    };
    // The first call (feitos 0) sets the range and shows the bar; later calls only move its value.
    const auto progresso = [this](int feitos, int total) {
        if (feitos == 0) {
            Barra->setRange(0, total);
            Barra->show();
        }
        Barra->setValue(feitos);
    };
    TRelatorioListaCred relatorio(FLocalizaConexao(QStringLiteral("ZeZidivud")), Filtro(), chkItensCred->isChecked());
    TListaCredImpressa lista;
    const bool ok = relatorio.Monta(lista, progresso);
    // The bar is hidden whatever Monta returned.
    Barra->hide();
    // When Monta fails, the writer is never started and nothing is written.
    if (!ok)
        return false;
    escritor.Inicia(lista.Titulo, lista.Cabecalho, lista.Largura);
    cabecalho();
    // Each text goes to its column, and FimLinha closes the current line.
    for (const TTextoListaCred& t : lista.Textos)
        escritor.Coluna(t.Texto, t.Coluna, t.FimLinha);
    escritor.Finaliza();
    return true;
}

namespace {
// Enter on a filter field runs its check.
const TSaidaCampo<TFListaCred> kSaidasListaCred[] = {
    {[](const TFListaCred& t, const QWidget* w) { return w == t.Empresa1->Codigo(); },
     [](TFListaCred& t, QWidget*) { return t.CodEmpresa1Exit2(); }},
    {[](const TFListaCred& t, const QWidget* w) { return w == t.Empresa2->Codigo(); },
     [](TFListaCred& t, QWidget*) { return t.CodEmpresa2Exit2(); }},
    {[](const TFListaCred& t, const QWidget* w) { return w == t.CodCliente; },
     [](TFListaCred& t, QWidget*) { return t.CodClienteExit2(true); }},
    {[](const TFListaCred& t, const QWidget* w) { return w == t.DataIni; },
     [](TFListaCred& t, QWidget*) { return t.DataIniExit2(); }},
    {[](const TFListaCred& t, const QWidget* w) { return w == t.DataFim; },
     [](TFListaCred& t, QWidget*) { return t.DataFimExit2(); }},
};
} // namespace

bool TFListaCred::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // FConfereSaida runs the check of the control that has the key. A failing check swallows Enter
    // and the focus stays in the field. A passing check, or a control without a check, lets the
    // key reach the base form.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !FConfereSaida(*this, foco, kSaidasListaCred))
        return true;
    // Escape, when no list is open, first clears a form that has a branch or customer filled, and
    // closes the form only when those are empty. Dates are not considered.
    if (k == Qt::Key_Escape && !FListaAberta(this)) {
        if (!Empresa1->CodigoAtual().isEmpty() || !Empresa2->CodigoAtual().isEmpty()
            || !CodCliente->text().trimmed().isEmpty() || !MostraCliente->text().isEmpty())
            BtNovoRelClick();
        else
            close();
        return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}
