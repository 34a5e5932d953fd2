/*
 * Screen of the movement-by-customer statement. It lays out the filters row by row and loads each
 * code-and-list pair from its register; with a single branch it shows that branch's name instead
 * of the branch pairs. Enter on a field runs that field's check through the kSaidasMovCl table,
 * and at print time ValidaFiltrosProprios runs every check and widens an empty customer range.
 * PImprime then fills empty branches with the first and last branch, copies the fields into a
 * TFiltroExtrato and lets TExtratoCliente::Gera write the lines to the report. It breaks the page
 * after each customer when asked.
 */
#include "reports/management/receivables/FRlMovCl.h"
#include "reports/management/SaidasCampo.h"
#include "reports/management/DataPeriodoFiltro.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Looked up by name; when none is found the constructor stops before loading any list.
TConexao* ConexaoFRlMovCl() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

// Rows of the filters, below the frame's own; the code-and-list pairs take
// the rows left between them.
const TItemPagina kFiltrosMovCl[] = {
    {TDefRotulo(QStringLiteral("EditMatriz")).Oculto(), {2, 1}},
    {TDefCampo(QStringLiteral("Cliente Inicial"), QStringLiteral("CodCliente1")).Tamanho(8).Maiusculas(), {3, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente1")).SoLeitura(), {4, 1}},
    {TDefCampo(QStringLiteral("Cliente Final"), QStringLiteral("CodCliente2")).Tamanho(8).Maiusculas(), {5, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente2")).SoLeitura(), {6, 1}},
    {TDefCampo(QStringLiteral("Período:"), QStringLiteral("DataIni")).Data(), {7, 0}},
    {TDefCampo(QStringLiteral(" a "), QStringLiteral("DataFim")).Data(), {8, 0}},
    {TDefCampo(QStringLiteral("Documento:"), QStringLiteral("CodDocto")).Tamanho(16).Maiusculas(), {11, 0}},
    {TDefCaixa(QStringLiteral("&Um Cliente por Página"), QStringLiteral("UmPorPagina")), {12, 1}},
};

// A code typed beside the list of its register, the list read from it (the
// first two are the branches, hidden where there is only one).
struct TParMovCl {
    // Row of the pair in the constructor's layout loop, counted from the first filter row.
    int linha;
    QString rotulo;
    const char* codigo;
    const char* lista;
    int tamanho;
    // Query whose rows fill the list; comparing it also picks out the branch pairs when branches
    // are counted.
    QString (*sql)();
    const char* campoCodigo;
    const char* campoDescricao;
    // Form member that receives the pair's code editor.
    QLineEdit* TFRlMovCl::*membro;
};
const TParMovCl kParesMovCl[] = {
    {0, QStringLiteral("Filial:"), "CodEmpresa1", "MostraEmpresa1", 2, &TExtratoCliente::SqlFiliais, "CODEMPRESA",
     "NOMEEMPRESA", &TFRlMovCl::CodEmpresa1},
    {1, QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2, &TExtratoCliente::SqlFiliais, "CODEMPRESA",
     "NOMEEMPRESA", &TFRlMovCl::CodEmpresa2},
    {9, QStringLiteral("Moeda:"), "CodMoeda", "MostraMoeda", 2, &TExtratoCliente::SqlMoedas, "CODMOEDA", "DESCRICAO",
     &TFRlMovCl::CodMoeda},
    {10, QStringLiteral("Tipo Docto:"), "TipoDocto", "MostraTipoDoc", 2, &TExtratoCliente::SqlTiposDocumento,
     "TIPODOCTO", "DESCTIPO", &TFRlMovCl::TipoDocto},
};

// Members bound by object name once every filter widget exists.
const TMembroTela<TFRlMovCl> kMembrosMovCl[] = {
    {"CodCliente1", &TFRlMovCl::CodCliente1}, {"MostraCliente1", &TFRlMovCl::MostraCliente1},
    {"CodCliente2", &TFRlMovCl::CodCliente2}, {"MostraCliente2", &TFRlMovCl::MostraCliente2},
    {"DataIni", &TFRlMovCl::EdDataIni},       {"DataFim", &TFRlMovCl::EdDataFim},
    {"CodDocto", &TFRlMovCl::CodDocto},       {"UmPorPagina", &TFRlMovCl::UmPorPagina},
};

} // namespace

// ---------------------------------------------------------------- form

TFRlMovCl::TFRlMovCl(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlMovCl"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação Por Cliente"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Novo Relatorio"));
    Title1 = QStringLiteral("Relatorio de Movimentacao por Cliente");
    PageWidth = 160;

    // Made row by row, the order Tab visits them.
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    QList<TCodigoDescricao*> pares;
    std::size_t item = 0;
    // Each row takes the next pair when the row matches that pair's row, otherwise the next plain
    // item. With pairs at rows 0, 1, 9 and 10, rows 2 to 8 take EditMatriz through DataFim, and
    // rows 11 and 12 take CodDocto and UmPorPagina.
    for (int linha = 0; item < std::size(kFiltrosMovCl) || pares.size() < qsizetype(std::size(kParesMovCl)); ++linha) {
        const std::size_t par = pares.size();
        if (par < std::size(kParesMovCl) && kParesMovCl[par].linha == linha) {
            const TParMovCl& d = kParesMovCl[par];
            auto* p = new TCodigoDescricao(this);
            p->Codigo()->setObjectName(QString::fromLatin1(d.codigo));
            p->Codigo()->setMaxLength(d.tamanho);
            p->Lista()->setObjectName(QString::fromLatin1(d.lista));
            filtros.Em(p, d.rotulo, {filtros.linhaInicial + linha, 0});
            // Stores the code editor in the form member named by the table's pointer-to-member.
            this->*d.membro = p->Codigo();
            pares << p;
        } else {
            filtros.Declara(std::span(kFiltrosMovCl + item++, 1));
        }
    }
    // Runs after the loop, when every named widget already exists.
    FLigaMembros<TFRlMovCl>(this, kMembrosMovCl);

    TConexao* conexao = ConexaoFRlMovCl();
    if (!conexao)
        return;
    int filiais = 0;
    // The lists load in table order, so pares[i] and kParesMovCl[i] describe the same pair.
    for (qsizetype i = 0; i < pares.size(); ++i) {
        const TParMovCl& d = kParesMovCl[i];
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(d.sql());
        q.DataSet()->Unidirecional = false;
        q.Open();
        pares[i]->Carrega(*q.DataSet(), QString::fromLatin1(d.campoCodigo), QString::fromLatin1(d.campoDescricao));
        // Both branch pairs read the same query, so filiais ends as the number of branches.
        if (d.sql == &TExtratoCliente::SqlFiliais)
            filiais = q.DataSet()->RecordCount();
    }
    // With one branch the branch codes stay hidden and empty; CodEmpresaExit2 accepts them, and
    // PImprime fills both with that single branch.
    if (filiais == 1) {
        m_umaFilial = true;
        auto* matriz = findChild<QLabel*>(QStringLiteral("EditMatriz"));
        matriz->setText(TExtratoCliente(conexao).NomeFilialUnica());
        matriz->show();
        pares[0]->hide();
        pares[1]->hide();
    }
}

void TFRlMovCl::PLimpaCampos()
{
    // The one-customer-per-page choice survives the clear; the currency goes back to 01.
    const bool umPorPagina = UmPorPagina->isChecked();
    TFrmRelatorioPosto::PLimpaCampos();
    UmPorPagina->setChecked(umPorPagina);
    CodMoeda->setText(QStringLiteral("01"));
    if (m_umaFilial)
        CodCliente1->setFocus();
    else
        CodEmpresa1->setFocus();
}

bool TFRlMovCl::CodEmpresaExit2(QLineEdit* edit)
{
    // Nothing to check with a single branch or an empty code; empty codes are filled at print
    // time.
    if (m_umaFilial || edit->text().trimmed().isEmpty())
        return true;
    // Padded to two digits, so 3 becomes 03 and the text comparison of the two codes below follows
    // numeric order.
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 2);
    if (!TExtratoCliente(ConexaoFRlMovCl()).FilialExiste(codigo)) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    // When the range is crossed, the field just left is the one cleared.
    if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
        MsgAviso(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::CodClienteExit2(QLineEdit* edit, QLineEdit* nome, bool comPesquisa)
{
    // An empty, enabled field opens the customer search when asked and takes the chosen code.
    if (edit->isEnabled() && edit->text().trimmed().isEmpty() && comPesquisa) {
        edit->setText(FEscolheClientePesquisa(this).Codigo);
    }
    if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
        return true;
    // Padded to eight digits before the look-up; on success both the code and the customer's name
    // are written back.
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 8);
    QString achado;
    if (!TExtratoCliente(ConexaoFRlMovCl()).ClienteExiste(codigo, achado)) {
        MsgAviso(QStringLiteral("Cliente não Cadastrado !"));
        edit->clear();
        nome->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    nome->setText(achado);
    return true;
}

bool TFRlMovCl::DataIniExit2() { return DataExit2(true); }

bool TFRlMovCl::DataFimExit2() { return DataExit2(false); }

// A date of the period: empty, it opens (or closes) the period; otherwise
// completed, and refused when either date is no date or they cross.
bool TFRlMovCl::DataExit2(bool inicial)
{
    return FConfereDataPeriodo(inicial ? EdDataIni : EdDataFim, inicial ? EdDataFim : EdDataIni, inicial, true,
                               {QStringLiteral("Data Inválida !"), QStringLiteral("A Data Inicial não pode ser maior que a final !"),
                                QStringLiteral("Data Final não pode ser menor que a inicial !")});
}

bool TFRlMovCl::CodMoedaExit2()
{
    // The currency is mandatory; an unknown code is refused and reset to 01.
    if (CodMoeda->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Moeda não pode ficar em branco !"));
        CodMoeda->setFocus();
        return false;
    }
    const QString codigo = ZeroEsquerda(CodMoeda->text().trimmed(), 2);
    if (!TExtratoCliente(ConexaoFRlMovCl()).MoedaExiste(codigo)) {
        MsgAviso(QStringLiteral("Código de Moeda Não Encontrado !"));
        CodMoeda->setText(QStringLiteral("01"));
        CodMoeda->setFocus();
        return false;
    }
    CodMoeda->setText(codigo);
    return true;
}

bool TFRlMovCl::TipoDoctoExit2()
{
    const QString tipo = TipoDocto->text().trimmed();
    // An empty type means all types; the code is looked up as typed, without padding.
    if (tipo.isEmpty() || TExtratoCliente(ConexaoFRlMovCl()).TipoDocumentoExiste(tipo))
        return true;
    MsgAviso(QStringLiteral("Tipo de Documento não Cadastrado !"));
    TipoDocto->clear();
    TipoDocto->setFocus();
    return false;
}

namespace {
// Enter on a filter runs its check.
using TSaidaMovCl = TSaidaCampo<TFRlMovCl>;
// Each entry pairs a test on the focused widget with its check; both branch fields share one check
// that receives the widget itself.
const TSaidaMovCl kSaidasMovCl[] = {
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.CodEmpresa1 || w == t.CodEmpresa2; },
     [](TFRlMovCl& t, QWidget* w) { return t.CodEmpresaExit2(static_cast<QLineEdit*>(w)); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.CodCliente1; },
     [](TFRlMovCl& t, QWidget*) { return t.CodClienteExit2(t.CodCliente1, t.MostraCliente1, true); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.CodCliente2; },
     [](TFRlMovCl& t, QWidget*) { return t.CodClienteExit2(t.CodCliente2, t.MostraCliente2, true); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.EdDataIni; }, [](TFRlMovCl& t, QWidget*) { return t.DataIniExit2(); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.EdDataFim; }, [](TFRlMovCl& t, QWidget*) { return t.DataFimExit2(); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.CodMoeda; }, [](TFRlMovCl& t, QWidget*) { return t.CodMoedaExit2(); }},
    {[](const TFRlMovCl& t, const QWidget* w) { return w == t.TipoDocto; }, [](TFRlMovCl& t, QWidget*) { return t.TipoDoctoExit2(); }},
};
} // namespace

bool TFRlMovCl::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // On Enter with no drop-down open, a refused check keeps the key here so focus stays on the
    // field; otherwise the frame handles the key.
    if (enter && !FListaAberta(this) && !FConfereSaida(*this, focusWidget(), kSaidasMovCl))
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// Every field is checked at print time, in field order.
bool TFRlMovCl::ValidaFiltrosProprios()
{
    // Checks stop at the first refusal; here the customer checks run without opening the search.
    if (!CodEmpresaExit2(CodEmpresa1) || !CodEmpresaExit2(CodEmpresa2) ||
        !CodClienteExit2(CodCliente1, MostraCliente1) || !CodClienteExit2(CodCliente2, MostraCliente2) ||
        !DataIniExit2() || !DataFimExit2() || !CodMoedaExit2() || !TipoDoctoExit2())
        return false;
    // An empty first customer means all customers and replaces whatever the second held; an empty
    // second alone means up to the last code.
    if (CodCliente1->text().isEmpty()) {
        CodCliente1->setText(QStringLiteral("00000000"));
        CodCliente2->setText(QStringLiteral("99999999"));
    } else if (CodCliente2->text().isEmpty()) {
        CodCliente2->setText(QStringLiteral("99999999"));
    }
    return true;
}

void TFRlMovCl::PImprime()
{
    const TExtratoCliente extrato(ConexaoFRlMovCl());
    // Empty branch codes become the lowest and highest branch code.
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(extrato.PrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(extrato.UltimaFilial());
    TFiltroExtrato f;
    f.CodEmpresa1 = CodEmpresa1->text();
    f.CodEmpresa2 = CodEmpresa2->text();
    f.CodCliente1 = CodCliente1->text();
    f.CodCliente2 = CodCliente2->text();
    f.DataIni = EdDataIni->DataValor();
    f.DataFim = EdDataFim->DataValor();
    f.TipoDocto = TipoDocto->text().trimmed();
    f.CodDocto = CodDocto->text().trimmed();
    f.CodMoeda = CodMoeda->text();
    TSaidaRelatorio& s = IniciaSaida();
    // Each line is written at column 0; after each customer's closing block the page breaks when
    // UmPorPagina is checked.
    extrato.Gera(
        f,
        [&s](const QStringList& l) {
            for (const QString& t : l)
                s.Coluna(t, 0, true);
        },
        [&] {
            if (UmPorPagina->isChecked())
                s.NovaPagina();
        });
    FinalizaSaida();
}
