/*
 * Screen of the due-dates-by-customer report. The constructor lays out the filters row by row: a
 * checklist of document types at row 6 and seven code-and-list pairs whose lists load through
 * TConsultasVcCli. It also ties the select-all box to that checklist. Enter runs the focused
 * field's check through kSaidasVcCli; ValidaFiltrosProprios runs them all and fills empty branches
 * with the first and last branch. Opcoes gathers every filter and print choice, including the
 * unchecked document types, and PImprime shows the progress bar and hands them to TRelatorioVcCli
 * along with this form.
 */
#include "reports/management/receivables/FRlVcCli.h"
#include "reports/management/SaidasCampo.h"
#include "reports/management/receivables/ConsultasVcCli.h"
#include "reports/management/receivables/RelatorioVcCli.h"

#include "core/ui/AreaRolagem.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

TConexao* ConexaoFRlVcCli() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
// A date field counts as empty when it says so or holds no digit at all, such as only the
// separators of its mask.
bool VaziaFRlVcCli(TEditData* e) { return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }
// Every warning of this form carries the title Aviso.
void Aviso(const QString& texto) { MsgAviso(texto, QStringLiteral("Aviso")); }

// Rows of the filters, below the frame's own; the code-and-list pairs and
// the document-type list take the rows left between them.
const TItemPagina kFiltrosVcCli[] = {
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8).Maiusculas(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraCliente")).SoLeitura(), {1, 1}},
    {TDefCampo(QStringLiteral("Vencimento"), QStringLiteral("DataIni")).Data(), {4, 0}},
    {TDefCampo(QStringLiteral(" a "), QStringLiteral("DataFim")).Data(), {5, 0}},
    {TDefCaixa(QStringLiteral("Selecionar Todos"), QStringLiteral("CkSeleciona")), {7, 1}},
    {TDefCampo(QStringLiteral("Bairro"), QStringLiteral("Bairro")).Tamanho(30).Maiusculas(), {11, 0}},
    {TDefRadio(QStringLiteral("Ordena cliente por"), QStringLiteral("rgOrdenaCli"),
               {QStringLiteral("Código"), QStringLiteral("Nome")}, {QStringLiteral("C"), QStringLiteral("N")})
         .Colunas(2),
     {14, 1}},
    {TDefRadio(QStringLiteral("Ordenar por"), QStringLiteral("rgOrdenarPor"),
               {QStringLiteral("Data de Vencimento"), QStringLiteral("Data de Emissão")},
               {QStringLiteral("V"), QStringLiteral("E")}),
     {15, 1}},
    {TDefCaixa(QStringLiteral("&Um Cliente por Página"), QStringLiteral("UmPorPagina")), {16, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Endereço"), QStringLiteral("ImpEndereco")), {17, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Telefone e Contato"), QStringLiteral("chkImpContato")), {18, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Cheques"), QStringLiteral("ChkImprimeCheques")), {19, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Produtos"), QStringLiteral("ImpProduto")), {20, 1}},
    {TDefCaixa(QStringLiteral("Imprimir CPF/CNPJ"), QStringLiteral("ChkImpCnjp")), {21, 1}},
};
// Row of the document-type checklist, between the period and the select-all box.
constexpr int kLinhaTiposDocto = 6;

// A code typed beside the list of its register, the list read from it.
struct TParVcCli {
    int linha;
    QString rotulo;
    const char* codigo;
    const char* lista;
    // Maximum length of the code editor.
    int tamanho;
    // Which TConsultasVcCli list fills the drop-down.
    TListaVcCli sql;
    const char* campoCodigo;
    const char* campoDescricao;
    QLineEdit* TFRlVcCli::*membro;
};
const TParVcCli kParesVcCli[] = {
    {2, QStringLiteral("Filial"), "CodEmpresa1", "MostraEmpresa1", 2, TListaVcCli::Filiais, "CODEMPRESA", "NOMEEMPRESA",
     &TFRlVcCli::CodEmpresa1},
    {3, QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2, TListaVcCli::Filiais, "CODEMPRESA", "NOMEEMPRESA",
     &TFRlVcCli::CodEmpresa2},
    {8, QStringLiteral("Status do Cliente"), "CodClasCli", "MostraClasCli", 3, TListaVcCli::ClassesCliente,
     "CODCLASCLI", "DESCRICAO", &TFRlVcCli::CodClasCli},
    {9, QStringLiteral("Vendedor"), "CodVendedor", "MostraVendedor", 4, TListaVcCli::Vendedores, "CODVENDEDOR", "NOME",
     &TFRlVcCli::CodVendedor},
    {10, QStringLiteral("Cidade"), "CodCidade", "MostraCidade", 5, TListaVcCli::Cidades, "CODCIDADE", "CIDADE",
     &TFRlVcCli::CodCidade},
    {12, QStringLiteral("Segmento"), "CodSegmento", "MostraSegmento", 3, TListaVcCli::Segmentos, "CODSEGMENTO",
     "DESCRICAO", &TFRlVcCli::CodSegmento},
    {13, QStringLiteral("Moeda"), "CodMoeda", "MostraMoeda", 2, TListaVcCli::Moedas, "CODMOEDA", "DESCRICAO",
     &TFRlVcCli::CodMoeda},
};

const TMembroTela<TFRlVcCli> kMembrosVcCli[] = {
    {"CodCliente", &TFRlVcCli::CodCliente},     {"MostraCliente", &TFRlVcCli::MostraCliente},
    {"DataIni", &TFRlVcCli::EdDataIni},         {"DataFim", &TFRlVcCli::EdDataFim},
    {"CkSeleciona", &TFRlVcCli::CkSeleciona},   {"Bairro", &TFRlVcCli::Bairro},
    {"rgOrdenaCli", &TFRlVcCli::rgOrdenaCli},   {"rgOrdenarPor", &TFRlVcCli::rgOrdenarPor},
    {"UmPorPagina", &TFRlVcCli::UmPorPagina},   {"ImpEndereco", &TFRlVcCli::ImpEndereco},
    {"chkImpContato", &TFRlVcCli::chkImpContato}, {"ChkImprimeCheques", &TFRlVcCli::ChkImprimeCheques},
    {"ImpProduto", &TFRlVcCli::ImpProduto},     {"ChkImpCnjp", &TFRlVcCli::ChkImpCnjp},
};

} // namespace

// ---------------------------------------------------------------- form

TFRlVcCli::TFRlVcCli(QWidget* pai) : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra)
{
    setObjectName(QStringLiteral("FRlVcCli"));
    setWindowTitle(QStringLiteral("Relatório de Vencimentos Por Cliente"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Limpar"));
    Title1 = QStringLiteral("VENCIMENTOS POR CLIENTE");
    ColHeader1 = QStringLiteral(" Emp. Dt.Emissão Dt.Vencto. TP.Docto.       Documento           Valor      Juros/Multa  "
                                "Despesas     C/ Juros-Multa Atrs    Acumulado Observações,000");
    PageWidth = 159;
    TConexao* conexao = ConexaoFRlVcCli();
    // Creates, places and binds one pair. Its list loads only with a connection, but the member is
    // bound either way, so the checks can still reach the field.
    const auto poePar = [this, conexao](TDeclaraPagina& filtros, const TParVcCli& d) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(d.codigo));
        p->Codigo()->setMaxLength(d.tamanho);
        TCadastroPadrao::ForcaMaiusculas(p->Codigo());
        p->Lista()->setObjectName(QString::fromLatin1(d.lista));
        filtros.Em(p, d.rotulo, {filtros.linhaInicial + d.linha, 0});
        if (conexao) {
            auto q = TConsultasVcCli(conexao).FAbreLista(d.sql);
            p->Carrega(*q->DataSet(), QString::fromLatin1(d.campoCodigo), QString::fromLatin1(d.campoDescricao));
        }
        this->*d.membro = p->Codigo();
    };
    // Made row by row, the order Tab visits them (the list joins the
    // screen when placed).
    FiltroTipoDocto = new QListWidget;
    FiltroTipoDocto->setObjectName(QStringLiteral("FiltroTipoDocto"));
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    std::size_t item = 0, par = 0;
    // The loop ends with the last plain item. Rows 0, 1, 4, 5, 7, 11 and 14 to 21 take the items
    // in order, rows 2, 3, 8, 9, 10, 12 and 13 take the pairs, and row 6 takes the checklist.
    for (int linha = 0; item < std::size(kFiltrosVcCli); ++linha) {
        if (linha == kLinhaTiposDocto)
            filtros.Em(FiltroTipoDocto, QStringLiteral("Filtro de Documentos"), {filtros.linhaInicial + linha, 0});
        else if (par < std::size(kParesVcCli) && kParesVcCli[par].linha == linha)
            poePar(filtros, kParesVcCli[par++]);
        else
            filtros.Declara(std::span(kFiltrosVcCli + item++, 1));
    }
    // Binds the named widgets once all of them exist.
    FLigaMembros<TFRlVcCli>(this, kMembrosVcCli);
    // clicked comes only from the user, not from setChecked, so the uncheck in the handler below
    // does not clear the whole list.
    connect(CkSeleciona, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 0; i < FiltroTipoDocto->count(); ++i)
            FiltroTipoDocto->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
    // Unchecking any type unchecks the select-all box; checking it again does not re-check the
    // box.
    connect(FiltroTipoDocto, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Unchecked)
            CkSeleciona->setChecked(false);
    });
    if (!conexao)
        return;
    const TConsultasVcCli consultas(conexao);
    // Each type becomes a checked item and its code goes to m_tipos at the same index, which
    // Opcoes relies on.
    for (const auto& [tipo, descricao] : consultas.FTiposDocumento()) {
        auto* item = new QListWidgetItem(descricao, FiltroTipoDocto);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        m_tipos << tipo;
    }
    // Only when the parameter exists does it enable or disable both branch lists.
    if (consultas.FTemAbrirComboFiliais()) {
        const bool abre = consultas.FAbrirComboFiliais();
        findChild<QComboBox*>(QStringLiteral("MostraEmpresa1"))->setEnabled(abre);
        findChild<QComboBox*>(QStringLiteral("MostraEmpresa2"))->setEnabled(abre);
    }
    // The filters are taller than a 768-line screen: they scroll, the
    // buttons and the progress bar stay below.
    FPoeCorpoEmRolagem(this, 2);
}

TFRlVcCli::~TFRlVcCli() = default;

void TFRlVcCli::PLimpaCampos()
{
    // Defaults after the clear: currency 01, every type checked along with select-all, customers
    // by name, entries by due date.
    TFrmRelatorioPosto::PLimpaCampos();
    CodMoeda->setText(QStringLiteral("01"));
    CkSeleciona->setChecked(true);
    for (int i = 0; i < FiltroTipoDocto->count(); ++i)
        FiltroTipoDocto->item(i)->setCheckState(Qt::Checked);
    rgOrdenaCli->DefineValor(QStringLiteral("N"));
    rgOrdenarPor->DefineValor(QStringLiteral("V"));
    // The bar is shown only while printing.
    if (BarraProgresso)
        BarraProgresso->hide();
    CodCliente->setFocus();
}

bool TFRlVcCli::CodClienteExit2(bool comPesquisa)
{
    // An empty code opens the customer search when asked.
    if (CodCliente->text().trimmed().isEmpty() && comPesquisa) {
        CodCliente->setText(FEscolheClientePesquisa(this).Codigo);
    }
    // Empty means any customer; the name is cleared so it cannot describe an old code.
    if (CodCliente->text().trimmed().isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodCliente->text().trimmed(), 8);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Cliente, codigo)) {
        Aviso(QStringLiteral("Cliente não cadastrado."));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    CodCliente->setText(codigo);
    // The name comes from a second read.
    MostraCliente->setText(TConsultasVcCli(ConexaoFRlVcCli()).FNomeCliente(codigo));
    return true;
}

bool TFRlVcCli::CodEmpresaExit2(QLineEdit* edit)
{
    // A hidden, disabled or empty branch passes as is; ValidaFiltrosProprios fills the empty ones
    // later.
    if (!edit->isVisibleTo(this) || !edit->isEnabled() || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 2);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Filial, codigo)) {
        Aviso(QStringLiteral("Empresa não cadastrada."));
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    // Both codes are padded to two digits, so text order is numeric order; the field just left is
    // cleared when the range is crossed.
    if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
        Aviso(QStringLiteral("A segunda empresa ou filial não pode ser inferior à primeira."));
        edit->clear();
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::DataIniExit2()
{
    // An empty start opens the period at 01/01/1901.
    if (VaziaFRlVcCli(EdDataIni)) {
        EdDataIni->setText(QStringLiteral("01/01/1901"));
        return true;
    }
    // CompletaData fills in a partial date before the validity test; an invalid date is cleared.
    EdDataIni->setText(CompletaData(EdDataIni->text()));
    if (!EdDataIni->DataValor().isValid()) {
        Aviso(QStringLiteral("Data inválida."));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::DataFimExit2()
{
    // An empty end closes the period at 01/01/2999, with no crossing test.
    if (VaziaFRlVcCli(EdDataFim)) {
        EdDataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    EdDataFim->setText(CompletaData(EdDataFim->text()));
    // The start date is tested too: a start that is still empty or invalid gets the end date
    // refused.
    if (!EdDataFim->DataValor().isValid() || !EdDataIni->DataValor().isValid()) {
        Aviso(QStringLiteral("Data inválida."));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    // A crossed period is refused, but the end date is kept for correction.
    if (EdDataIni->DataValor() > EdDataFim->DataValor()) {
        Aviso(QStringLiteral("Data final deverá ser maior que a data inicial."));
        EdDataFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlVcCli::CodigoExit2(QLineEdit* edit, int digitos, TCodigoVcCli tipo, const QString& mensagem)
{
    // Shared check of the optional codes: an empty code passes. Otherwise it is padded to digitos
    // (42 with 4 digits becomes 0042), looked up as tipo, and cleared with mensagem when it is
    // missing.
    if (edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), digitos);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(tipo, codigo)) {
        Aviso(mensagem);
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    return true;
}

bool TFRlVcCli::CodMoedaExit2()
{
    // The currency is mandatory; an unknown code is refused and reset to 01.
    if (CodMoeda->text().trimmed().isEmpty()) {
        Aviso(QStringLiteral("A moeda não pode ficar em branco."));
        CodMoeda->setFocus();
        return false;
    }
    const QString codigo = ZeroEsquerda(CodMoeda->text().trimmed(), 2);
    if (!TConsultasVcCli(ConexaoFRlVcCli()).FCadastrado(TCodigoVcCli::Moeda, codigo)) {
        Aviso(QStringLiteral("Código de moeda não encontrado."));
        CodMoeda->setText(QStringLiteral("01"));
        CodMoeda->setFocus();
        return false;
    }
    CodMoeda->setText(codigo);
    return true;
}

namespace {
// Padding, register and message of each optional code check; the accented messages are decoded
// from UTF-8 in Confere.
struct TCodigoCheck {
    int digitos;
    TCodigoVcCli tipo;
    const char* mensagem;
};
const TCodigoCheck kClasCli{3, TCodigoVcCli::ClasseCliente, "Classificação de cliente não encontrada."};
const TCodigoCheck kVendedor{4, TCodigoVcCli::Vendedor, "Vendedor não cadastrado."};
const TCodigoCheck kCidade{5, TCodigoVcCli::Cidade, "Cidade não cadastrada."};
const TCodigoCheck kSegmento{3, TCodigoVcCli::Segmento, "Segmento de mercado não cadastrado."};
bool Confere(TFRlVcCli& t, QLineEdit* e, const TCodigoCheck& c)
{
    return t.CodigoExit2(e, c.digitos, c.tipo, QString::fromUtf8(c.mensagem));
}

// Enter on a filter runs its check.
using TSaidaVcCli = TSaidaCampo<TFRlVcCli>;
// Each entry pairs a test on the focused widget with its check; the optional codes go through
// Confere with their TCodigoCheck.
const TSaidaVcCli kSaidasVcCli[] = {
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodCliente; }, [](TFRlVcCli& t, QWidget*) { return t.CodClienteExit2(true); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodEmpresa1 || w == t.CodEmpresa2; },
     [](TFRlVcCli& t, QWidget* w) { return t.CodEmpresaExit2(static_cast<QLineEdit*>(w)); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.EdDataIni; }, [](TFRlVcCli& t, QWidget*) { return t.DataIniExit2(); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.EdDataFim; }, [](TFRlVcCli& t, QWidget*) { return t.DataFimExit2(); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodClasCli; }, [](TFRlVcCli& t, QWidget*) { return Confere(t, t.CodClasCli, kClasCli); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodVendedor; }, [](TFRlVcCli& t, QWidget*) { return Confere(t, t.CodVendedor, kVendedor); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodCidade; }, [](TFRlVcCli& t, QWidget*) { return Confere(t, t.CodCidade, kCidade); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodSegmento; }, [](TFRlVcCli& t, QWidget*) { return Confere(t, t.CodSegmento, kSegmento); }},
    {[](const TFRlVcCli& t, const QWidget* w) { return w == t.CodMoeda; }, [](TFRlVcCli& t, QWidget*) { return t.CodMoedaExit2(); }},
};
} // namespace

bool TFRlVcCli::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // On Enter with no drop-down open, a refused check keeps the key here so focus stays on the
    // field.
    if (enter && !FListaAberta(this) && !FConfereSaida(*this, focusWidget(), kSaidasVcCli))
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// Every field is checked at print time, in field order.
bool TFRlVcCli::ValidaFiltrosProprios()
{
    // Checks run in field order and stop at the first refusal; the document types have no check
    // because they are a checklist.
    if (!CodClienteExit2() || !CodEmpresaExit2(CodEmpresa1) || !CodEmpresaExit2(CodEmpresa2) || !DataIniExit2() ||
        !DataFimExit2() || !Confere(*this, CodClasCli, kClasCli) || !Confere(*this, CodVendedor, kVendedor) ||
        !Confere(*this, CodCidade, kCidade) || !Confere(*this, CodSegmento, kSegmento) || !CodMoedaExit2())
        return false;
    const TConsultasVcCli consultas(ConexaoFRlVcCli());
    // Empty branches become the first and last branch only after every check has passed.
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(consultas.FPrimeiraFilial());
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(consultas.FUltimaFilial());
    return true;
}

// ---------------------------------------------------------------- printing

TOpcoesVcCli TFRlVcCli::Opcoes() const
{
    TOpcoesVcCli o;
    o.Filtro.DataIni = EdDataIni->DataValor();
    o.Filtro.DataFim = EdDataFim->DataValor();
    o.Filtro.CodCliente = CodCliente->text();
    o.Filtro.Bairro = Bairro->text();
    o.Filtro.CodClasCli = CodClasCli->text();
    o.Filtro.CodEmpresa1 = CodEmpresa1->text();
    o.Filtro.CodEmpresa2 = CodEmpresa2->text();
    o.Filtro.CodVendedor = CodVendedor->text();
    o.Filtro.CodCidade = CodCidade->text();
    o.Filtro.CodSegmento = CodSegmento->text();
    // Unchecked types go out as their index and code; the loop stops at the shorter of the list
    // and m_tipos.
    for (int i = 0; i < FiltroTipoDocto->count() && i < m_tipos.size(); ++i)
        if (FiltroTipoDocto->item(i)->checkState() != Qt::Checked)
            o.Filtro.TiposFora.append({i, m_tipos[i]});
    // CodCliente, CodVendedor, CodCidade and CodMoeda are also passed outside the filter, as the
    // fields hold them.
    o.CodCliente = CodCliente->text();
    o.CodVendedor = CodVendedor->text();
    o.CodCidade = CodCidade->text();
    o.CodMoeda = CodMoeda->text();
    o.ImprimeCheques = ChkImprimeCheques->isChecked();
    // Radio values become flags: N sorts customers by name, E orders entries by the Data de
    // Emissão choice.
    o.PorNome = rgOrdenaCli->Valor() == QLatin1String("N");
    o.PorEmissao = rgOrdenarPor->Valor() == QLatin1String("E");
    o.UmPorPagina = UmPorPagina->isChecked();
    o.ImpEndereco = ImpEndereco->isChecked();
    o.ImpContato = chkImpContato->isChecked();
    o.ImpProduto = ImpProduto->isChecked();
    o.ImpCnpj = ChkImpCnjp->isChecked();
    return o;
}

void TFRlVcCli::PImprime()
{
    // The bar exists because the frame was built with TTipoProgresso::Barra; TRelatorioVcCli
    // receives this form along with the options.
    BarraProgresso->show();
    TRelatorioVcCli(ConexaoFRlVcCli(), *this, Opcoes()).PImprime();
}
