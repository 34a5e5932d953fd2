// The customer selection: its criteria, their checks, Ok and Limpar.
#include "registers/customers/FiltroCl.h"

#include "core/ui/AreaRolagem.h"

#include "registers/customers/CriteriosFiltroCl.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraMembros.h"
#include "core/ui/GrupoRadio.h"
#include "registers/customers/GradeSelecaoClientes.h"
#include "registers/customers/LinhasDeclaradas.h"
#include "registers/customers/ModeloSelecao.h"
#include "registers/customers/Seletores.h"
#include "core/pesquisa/ConfigVendas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor; QPointer turns null when the window is destroyed.
QPointer<TFFiltroCl> FFiltroCl;

// One name for the whole program, empty until something sets it; while it is empty the Responsável
// criterion stays off.
QString& TFFiltroCl::EmpresaResponsavel()
{
    static QString nome;
    return nome;
}

// Empty turns the Contrato choice off, as the constructor tests isEmpty before comparing.
QString& TFFiltroCl::EmpresaContrato()
{
    static QString nome;
    return nome;
}


TFFiltroCl::TFFiltroCl(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FFiltroCl"));
    setWindowTitle(QStringLiteral("Seleção de Clientes"));
    const QString empresa = LoginContext().NomeEmpresa;
    // The whole company name must match for Responsável. Contrato compares only the first 15
    // characters, case ignored: "ABC COMERCIO DE ALIMENTOS" and "abc comercio de bebidas" both
    // give "ABC COMERCIO DE" and match.
    m_responsavel = !EmpresaResponsavel().isEmpty() && empresa == EmpresaResponsavel();
    m_contrato = !EmpresaContrato().isEmpty() && empresa.toUpper().left(15) == EmpresaContrato().toUpper().left(15);
    // The controls must exist before the lists load into them, and Limpa then sets every field and
    // choice to its starting state.
    CriaControles();
    CarregaListas();
    Limpa();
    FFiltroCl = this;
}

TFFiltroCl::~TFFiltroCl() = default;

TConexao* TFFiltroCl::Conexao() const { return static_cast<TConexao*>(ConexaoPrincipal()); }

void TFFiltroCl::CriaControles()
{
    auto* raiz = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(PageControl, 1);
    auto* dados = new QWidget;
    dados->setObjectName(QStringLiteral("TabDadosCliente"));
    PageControl->addTab(dados, QStringLiteral("Dados Cliente"));
    auto* v = new QVBoxLayout(dados);

    QButtonGroup* grupo = nullptr;
    v->addWidget(CriaGrupoRadio(QStringLiteral("Ordem"), QStringLiteral("(*) Selecionar / Ordenar por"),
                                {QStringLiteral("&Numérica"), QStringLiteral("&Alfabética"), QStringLiteral("&Endereço"),
                                 QStringLiteral("Nome &Fantasia"), QStringLiteral("C&idades")},
                                dados, grupo));
    Ordem = grupo;
    // Each change of order also clears the four client fields through AjustaOrdem.
    connect(Ordem, &QButtonGroup::idClicked, this, [this](int) { AjustaOrdem(); });
    v->addWidget(CriaSelecao(dados));
    CriaOpcoes(dados, v);
    CriaGrades(dados, v);
    CriaBotoes(raiz);

    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    Barra = new QProgressBar(BarraStatus);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setMaximumWidth(150);
    BarraStatus->addWidget(Barra);
    raiz->addWidget(BarraStatus);
    // The criteria are taller than the station's screen: they scroll, the
    // buttons and the status bar stay in sight below them.
    FPoeCorpoEmRolagem(this, 2);

    CriaEtiquetas();
    // Runs after the pairs are created, because it calls each pair's Codigo() as it registers the
    // checks.
    LigaVerificacoes();
}

namespace selecaocl {

using F = TFFiltroCl;
using I = linhascli::TItemLinha<TFFiltroCl>;

// The criteria of the "Seleção" box, a row each.
std::span<const I> Criterios()
{
    // Built once; each item names its object and, where given, the member pointer that
    // TDeclaraLinhas fills with the widget it creates.
    static const I itens[] = {
        I::Linha("Valor Inicial"), I::Texto("ClienteInic", 8, &F::ClienteInic), I::Texto("NomeInicial", 60, &F::NomeInicial),
        I::Linha("Valor Final"), I::Texto("ClienteFim", 8, &F::ClienteFim), I::Texto("NomeFinal", 60, &F::NomeFinal),
        I::Linha("Tipo Pessoa"), I::Texto("TipoPessoa", 1, &F::TipoPessoa),
        I::Linha("Praça Trabalho"), I::Par("CodPraca", "MostraPraca", 4, 4, &F::ParPraca, nullptr),
        I::Linha("Estado"), I::Texto("Estado", 2, &F::Estado), I::Rotulo("Cidade"),
        I::Par("CodCidade", "MostraCidade", 5, 5, &F::ParCidade, nullptr), I::Rotulo("Bairro"),
        I::Texto("Bairro", 30, &F::Bairro),
        I::Linha("Status"), I::Par("CodClasCli", "MostraStatus", 3, 3, &F::ParStatus, nullptr),
        I::Acao("BitBtn1", "...", &F::BitBtn1, "Seleciona vários status"),
        I::Linha("Segmento"), I::Par("CodSegmento", "MostraSegmento", 3, 3, &F::ParSegmento, nullptr),
        I::Linha("Vendedor"), I::Par("CodVendedor", "MostraVendedor", 4, 4, &F::ParVendedor, nullptr),
        I::Linha("Transportadora"), I::Par("CodTranspt", "MostraTransportadora", 4, 4, &F::ParTranspt, nullptr),
        I::Linha("Responsável"), I::Par("CodResponsavel", "MostraResponsavel", 4, 4, &F::ParResponsavel, nullptr),
        I::Linha("Empresa"), I::Par("CodEmpresa", "MostraEmpresa", 2, 2, &F::ParEmpresa, nullptr),
        I::Linha("Rota"), I::Par("CodRota", "MostraRota", 5, 5, &F::ParRota, nullptr),
        I::Linha("Forma de Pgto"), I::Par("edtFormaPagamento", "MostraForPgto", 2, 2, &F::ParForma, nullptr),
        I::Rotulo("Prazo de Pgto"), I::Par("edtPrazoPagamento", "MostraCondPgto", 3, 3, &F::ParPrazo, nullptr),
        I::Linha("Dia/Mês de Aniversário"), I::Texto("MesIni", 5, &F::MesIni), I::Texto("MesFim", 5, &F::MesFim),
        I::Linha(""), I::Caixa("chkPeriodo", "Somente cobranças em aberto em determinado período", &F::chkPeriodo),
        I::Texto("edtDataIni", 10, &F::edtDataIni), I::Texto("edtDataFim", 10, &F::edtDataFim),
        I::Linha("Grupos de Produtos"), I::Acao("btGruProd", "Escolher Grupos", &F::btGruProd),
        I::Radio("RdUnit", "Contendo pelo menos &um dos grupos"), I::Radio("RdTodos", "Contendo &todos os grupos escolhidos"),
    };
    return itens;
}

} // namespace selecaocl

// The criteria box of the "Dados Cliente" page.
QGroupBox* TFFiltroCl::CriaSelecao(QWidget* dados)
{
    auto* selecao = new QGroupBox(QStringLiteral("Seleção"), dados);
    selecao->setObjectName(QStringLiteral("GbSelecao"));
    auto* g = new QGridLayout(selecao);
    // Fills ParPraca, Estado, BitBtn1 and the other members, so it must run before the connects
    // below use them.
    linhascli::TDeclaraLinhas<TFFiltroCl>(this, selecao, g).Declara(selecaocl::Criterios(), 0);
    // Hidden unless m_responsavel; VerificaPar passes a hidden pair unchecked.
    ParResponsavel->setVisible(m_responsavel);
    connect(ParPraca->Codigo(), &QLineEdit::textChanged, this, [this](const QString& t) {
        // A typed praça clears and disables the state and city, whose checks then pass; erasing
        // the praça enables them again.
        const bool livre = t.trimmed().isEmpty();
        if (!livre) {
            Estado->clear();
            ParCidade->SetCodigo(QString());
        }
        Estado->setEnabled(livre);
        ParCidade->setEnabled(livre);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        TFSeleStatus dialogo(this);
        QString resultado;
        // The dialog's result replaces MultiStatus whole, in the '001','004' form that Criterios
        // splits.
        dialogo.SelecionarStatus(ConexaoPrincipal(), MultiStatus, resultado);
        MultiStatus = resultado;
    });
    connect(chkPeriodo, &QCheckBox::toggled, this, [this](bool marcado) {
        edtDataIni->setEnabled(marcado);
        edtDataFim->setEnabled(marcado);
        if (!marcado) {
            edtDataIni->clear();
            edtDataFim->clear();
        }
    });
    // GruposTexto is slash separated, as in 07/03/01, and Criterios splits it.
    connect(btGruProd, &QPushButton::clicked, this, [this] { GruposTexto = SelecionarGruposProduto(GruposTexto); });
    Grupos = new QButtonGroup(this);
    // Ids 0 and 1; Criterios takes id 1 as "all groups chosen".
    Grupos->addButton(selecao->findChild<QRadioButton*>(QStringLiteral("RdUnit")), 0);
    Grupos->addButton(selecao->findChild<QRadioButton*>(QStringLiteral("RdTodos")), 1);
    return selecao;
}

namespace selecaocl {

// The choices under the criteria: active, blocked, contract, print order in
// a row, and the report below them.
struct TGrupoOpcoes {
    const char* nome;
    const char* titulo;
    QStringList itens;
    // The member that CriaGrupoRadio fills with the group it creates.
    QButtonGroup* F::*grupo;
    // When set, the box is also kept in this member for later showing and hiding.
    QGroupBox* F::*caixa = nullptr;
    bool relatorio = false;
};

std::span<const TGrupoOpcoes> Opcoes()
{
    static const TGrupoOpcoes grupos[] = {
        {"rgInativos", "", {"Ativos", "Inativos", "Ambos"}, &F::rgInativos},
        {"rgBloqueados", "", {"Bloqueados", "Não-Bloq.", "Ambos"}, &F::rgBloqueados},
        {"RgContrato", "Contrato", {"Com", "Sem", "Ambos"}, &F::RgContrato, &F::GbContrato},
        {"rgOrdemRel", "Ordem de Impressão (*)", {"Campo selecionado", "Mês/Dia (Aniversário)", "CEP"}, &F::rgOrdemRel},
        {"rgRelatorio", "Relatório", {"Total", "Tabulado", "Parcial"}, &F::rgRelatorio, &F::GbRelatorio, true},
    };
    return grupos;
}

} // namespace selecaocl

void TFFiltroCl::CriaOpcoes(QWidget* dados, QVBoxLayout* v)
{
    auto* radios = new QHBoxLayout;
    auto* relatorio = new QHBoxLayout;
    for (const selecaocl::TGrupoOpcoes& o : selecaocl::Opcoes()) {
        // CriaGrupoRadio writes the new QButtonGroup through the member pointer, so rgInativos and
        // the others are set here.
        QGroupBox* caixa = CriaGrupoRadio(QString::fromLatin1(o.nome), QString::fromUtf8(o.titulo), o.itens, dados, this->*o.grupo);
        (o.relatorio ? relatorio : radios)->addWidget(caixa);
        if (o.caixa)
            this->*o.caixa = caixa;
    }
    // Limpa applies the same rule again each time it runs.
    GbContrato->setVisible(m_contrato);
    v->addLayout(radios);
    CkExcel = new QCheckBox(QStringLiteral("Exportar para o Excel"), dados);
    CkExcel->setObjectName(QStringLiteral("CkExcel"));
    relatorio->addWidget(CkExcel);
    connect(rgRelatorio, &QButtonGroup::idClicked, this, [this](int id) {
        CkExcel->setChecked(false);
        // Excel export and BtConfig belong only to Tabulado (id 1), and BtConfig also needs Lista
        // mode; any change of report unchecks the export.
        CkExcel->setEnabled(id == 1);
        BtConfig->setVisible(id == 1 && m_modo == Lista);
    });
    v->addLayout(relatorio);
}

// The grid of the customers found and the hidden grids of the column set-up.
void TFFiltroCl::CriaGrades(QWidget* dados, QVBoxLayout* v)
{
    m_modelo = new TModeloSelecao(this);
    GridVendas = new QTableView(dados);
    GridVendas->setObjectName(QStringLiteral("GridVendas"));
    GridVendas->setModel(m_modelo);
    GridVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridVendas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridVendas->hide();
    v->addWidget(GridVendas, 1);
    // These grids stay hidden and hold only the VARCOREL column set-up.
    for (QTableWidget** g : {&GridTitulos, &GridTot, &GridAux}) {
        *g = new QTableWidget(dados);
        (*g)->hide();
    }
    GridTitulos->setObjectName(QStringLiteral("GridTitulos"));
    GridTot->setObjectName(QStringLiteral("GridTot"));
    GridAux->setObjectName(QStringLiteral("GridAux"));
}

namespace selecaocl {

// The buttons below the pages.
const TItemMembro<TFFiltroCl> kBotoesSelecao[] = {
    {{TDefBotao("&Ok", "BtOk")}, &F::BtOk},
    {{TDefBotao("Li&mpar", "BtLimpar")}, &F::BtLimpar},
    {{TDefBotao("&Configurar", "BtConfig")}, &F::BtConfig},
    {{TDefBotao("&Sair", "BtVoltar")}, &F::BtVoltar},
};

} // namespace selecaocl

void TFFiltroCl::CriaBotoes(QVBoxLayout* raiz)
{
    TDeclaraPagina botoes(new QWidget(this));
    DeclaraMembros(this, botoes, selecaocl::kBotoesSelecao);
    // The column after the last button takes the spare width.
    botoes.grade->setColumnStretch(int(std::size(selecaocl::kBotoesSelecao)), 1);
    raiz->addWidget(botoes.pagina);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        // In Etiquetas with Personalizado (id 1) the button configures the labels instead of the
        // columns.
        if (m_modo == Etiquetas && rgEtiqueta->checkedId() == 1) {
            PConfiguraEtiqueta();
            return;
        }
        // varCorel lives only in this lambda: TabelaVarCorel points to it during the dialog and is
        // set back to nullptr before it goes away.
        TTable varCorel;
        Consultas().PreparaVarCorel(varCorel);
        varCorel.Open();
        TabelaVarCorel() = &varCorel;
        NomeRelatorioVarCorel() = QStringLiteral("FFILTROCL");
        PCarregaOrdemPadraoVarCorel(varCorel);
        // Limpa sets this back to false.
        UsaColunasSelecionadas = true;
        // Held by QPointer: if the dialog is already gone, data() is null and the delete does
        // nothing.
        QPointer<TFConfigVendas> dialogo = new TFConfigVendas(this);
        if (dialogo->Carrega())
            ExecutaDialogo(dialogo);
        delete dialogo.data();
        TabelaVarCorel() = nullptr;
    });
    connect(BtVoltar, &QPushButton::clicked, this, [this] {
        // Limpa first; during a run it only marks the cancel, and closeEvent refuses the close.
        Limpa();
        close();
    });
}

namespace selecaocl {

// The coded criteria: the pair, the width the code is zero-filled to, the
// list it is loaded from and must be found in, and the refusal.
struct TCodigoCriterio {
    TCodigoDescricao* F::*par;
    // The width the code is zero-filled to, as in 12 with 4 giving 0012.
    int digitos;
    TConsultasFiltroCl::Lista lista;
    const char* mensagem;
};
using L = TConsultasFiltroCl::Lista;
// This order drives LigaVerificacoes and CarregaListas; FValidaCampos checks the fields in its own
// order.
const TCodigoCriterio kCodigos[] = {
    {&F::ParPraca, 4, L::Praca, "Praça de trabalho não cadastrada."},
    {&F::ParCidade, 5, L::Cidade, "Código da cidade não cadastrado."},
    {&F::ParStatus, 3, L::Status, "Código de status não cadastrado."},
    {&F::ParSegmento, 3, L::Segmento, "Código de segmento não cadastrado."},
    {&F::ParVendedor, 4, L::Vendedor, "Código de vendedor não cadastrado."},
    {&F::ParTranspt, 4, L::Transportadora, "Código de transportadora não cadastrado."},
    {&F::ParResponsavel, 4, L::Responsavel, "Código do responsável não cadastrado."},
    {&F::ParEmpresa, 2, L::Empresa, "Empresa não cadastrada."},
    {&F::ParRota, 5, L::Rota, "Rota não cadastrada."},
    {&F::ParForma, 2, L::Forma, "Forma de pagamento não cadastrada."},
    {&F::ParPrazo, 3, L::Prazo, "Prazo de pagamento não cadastrado."},
};

} // namespace selecaocl

// The check of each field, run by Enter on it and, in order, by Ok.
void TFFiltroCl::LigaVerificacoes()
{
    // insert replaces any check already held for the same widget, so each widget keeps one.
    auto liga = [this](QWidget* w, std::function<bool()> f) { m_verificacoes.insert(w, std::move(f)); };
    liga(ClienteInic, [this] { return VerificaCliente(ClienteInic, NomeInicial); });
    liga(ClienteFim, [this] { return VerificaCliente(ClienteFim, NomeFinal); });
    liga(TipoPessoa, [this] {
        const QString t = TipoPessoa->text().trimmed().toUpper();
        TipoPessoa->setText(t);
        // Upper-cased first, so "f" passes as F; blank passes too.
        return t.isEmpty() || t == QLatin1String("F") || t == QLatin1String("J") ? true
                                                                                  : Recusa(TipoPessoa, QStringLiteral("Tipo de pessoa inválido."));
    });
    liga(Estado, [this] {
        const QString uf = Estado->text().trimmed().toUpper();
        Estado->setText(uf);
        // A disabled state (praça given) is not checked.
        if (uf.isEmpty() || !Estado->isEnabled())
            return true;
        return Consultas().EstadoExiste(uf) ? true : Recusa(Estado, QStringLiteral("Estado não cadastrado."));
    });
    liga(MesIni, [this] { return VerificaMes(MesIni, QStringLiteral("Data inválida.")); });
    liga(MesFim, [this] { return VerificaMes(MesFim, QStringLiteral("Data final inválida.")); });
    liga(edtDataIni, [this] { return VerificaPeriodo(edtDataIni, true); });
    liga(edtDataFim, [this] { return VerificaPeriodo(edtDataFim, false); });
    for (const selecaocl::TCodigoCriterio& c : selecaocl::kCodigos)
        liga((this->*c.par)->Codigo(), [this, &c] {
            return VerificaPar(this->*c.par, c.digitos, c.lista, QString::fromUtf8(c.mensagem));
        });
}

TConsultasFiltroCl TFFiltroCl::Consultas() const { return TConsultasFiltroCl(Conexao()); }

void TFFiltroCl::CarregaListas()
{
    const TConsultasFiltroCl consultas = Consultas();
    // A list that fails to open leaves its pair as it was, and an exception from Carrega is
    // swallowed, leaving the pair as far as it got.
    auto carrega = [&consultas](TCodigoDescricao* par, TConsultasFiltroCl::Lista lista) {
        TQuery q;
        if (!consultas.AbreLista(q, lista))
            return;
        QString codigo, descricao;
        TConsultasFiltroCl::Colunas(lista, codigo, descricao);
        try {
            par->Carrega(q, codigo, descricao);
        } catch (const std::exception&) {
        }
    };
    for (const selecaocl::TCodigoCriterio& c : selecaocl::kCodigos)
        if (c.par != &TFFiltroCl::ParResponsavel || m_responsavel)
            carrega(this->*c.par, c.lista);
    ParEmpresa->setVisible(consultas.UsaClienteEmpresa());
}

void TFFiltroCl::PAbreSelecao(int modo)
{
    m_modo = modo;
    PageControl->setCurrentIndex(0);
    // Procura shows the grid; Lista prints (Tabulado, or the spreadsheet).
    // Etiquetas prints the text labels (the custom ones are not built here).
    GbRelatorio->setVisible(modo == Lista);
    gbEtq->setVisible(modo == Etiquetas);
    CkExcel->setVisible(modo == Lista);
    // BtConfig shows in Lista, or in Etiquetas with Personalizado (id 1).
    BtConfig->setVisible(modo == Lista || (modo == Etiquetas && rgEtiqueta->checkedId() == 1));
    // m_modo is set first because Limpa chooses what to show by it.
    Limpa();
    MostraFilho();
}

void TFFiltroCl::AjustaOrdem()
{
    // No button checked (-1) counts as Numérica. Numeric order shows the code fields, and the name
    // fields become read-only, filled by VerificaCliente.
    const bool numerica = Ordem->checkedId() <= 0;
    ClienteInic->setVisible(numerica);
    ClienteFim->setVisible(numerica);
    NomeInicial->setReadOnly(numerica);
    NomeFinal->setReadOnly(numerica);
    NomeInicial->setFocusPolicy(numerica ? Qt::NoFocus : Qt::StrongFocus);
    NomeFinal->setFocusPolicy(numerica ? Qt::NoFocus : Qt::StrongFocus);
    for (QLineEdit* e : {ClienteInic, ClienteFim, NomeInicial, NomeFinal})
        e->clear();
}

// Always returns false, so callers return it as the failed check. UltimaTecla is reset so the
// refused Enter is not taken again, for example as a request for the client search.
bool TFFiltroCl::Recusa(QLineEdit* campo, const QString& texto)
{
    MsgAviso(texto);
    PageControl->setCurrentIndex(0);
    campo->clear();
    campo->setFocus();
    UltimaTecla = 0;
    return false;
}

bool TFFiltroCl::VerificaPar(TCodigoDescricao* par, int digitos, TConsultasFiltroCl::Lista lista, const QString& mensagem)
{
    QLineEdit* e = par->Codigo();
    // Disabled or hidden pairs pass unchecked.
    if (!e->isEnabled() || !par->isVisibleTo(this))
        return true;
    QString cod = e->text().trimmed();
    if (cod.isEmpty())
        return true;
    // Padded to the list's width before lookup and written back: vendor 7 becomes 0007.
    cod = ZeroEsquerda(cod, digitos);
    par->SetCodigo(cod);
    return Consultas().CodigoExiste(lista, cod) ? true : Recusa(e, mensagem);
}

bool TFFiltroCl::VerificaCliente(QLineEdit* codigo, QLineEdit* nome)
{
    // In a non-numeric order the code fields are hidden and pass.
    if (!codigo->isVisibleTo(this))
        return true;
    QString cod = codigo->text().trimmed();
    if (cod.isEmpty()) {
        nome->clear();
        // A blank code with Enter opens the client search, unless one is already open; its pick
        // fills code and name.
        if (UltimaTecla == Tecla::Enter && !FPesqCliente) {
            ResultadoPesqCliente().Limpa();
            auto* p = new TFPesqCliente(this);
            ExecutaDialogo(p);
            p->deleteLater();
            UltimaTecla = 0;
            if (!ResultadoPesqCliente().Vazio()) {
                codigo->setText(ResultadoPesqCliente().Codigo);
                nome->setText(ResultadoPesqCliente().Descricao);
            }
        }
        return true;
    }
    // Codes have 8 digits: 345 becomes 00000345.
    cod = ZeroEsquerda(cod, 8);
    codigo->setText(cod);
    QString nomeCliente;
    if (!Consultas().NomeCliente(cod, nomeCliente)) {
        nome->clear();
        return Recusa(codigo, QStringLiteral("Código de cliente não cadastrado."));
    }
    nome->setText(nomeCliente);
    // Compared as numbers once both ends are filled: start 00000500 and end 00000100 refuse the
    // end and clear its name.
    if (!ClienteInic->text().isEmpty() && !ClienteFim->text().isEmpty()
        && ClienteFim->text().toLongLong() < ClienteInic->text().toLongLong()) {
        NomeFinal->clear();
        return Recusa(ClienteFim, QStringLiteral("Cliente final não pode ser menor que o inicial."));
    }
    return true;
}

bool TFFiltroCl::VerificaMes(QLineEdit* campo, const QString& mensagem)
{
    // A range over the turn of the year is kept (both ends are taken).
    QString t = campo->text();
    // FMesDia may rewrite the text, and the field is set only when it changed.
    if (!TCriteriosFiltroCl::FMesDia(t))
        return Recusa(campo, mensagem);
    if (t != campo->text())
        campo->setText(t);
    return true;
}

bool TFFiltroCl::VerificaPeriodo(QLineEdit* campo, bool inicio)
{
    if (!chkPeriodo->isChecked())
        return true;
    QString t = campo->text();
    // The start date goes along for the end's check; the result is the refusal text, empty when
    // the date passes.
    const QString erro = TCriteriosFiltroCl::FDataPeriodo(t, inicio, edtDataIni->text(), LoginContext().DataMovimento);
    if (t != campo->text())
        campo->setText(t);
    return erro.isEmpty() || Recusa(campo, erro);
}

bool TFFiltroCl::FValidaCampos()
{
    UltimaTecla = 0;
    // The first failing check stops the run, leaving the focus on that field.
    const QList<QWidget*> ordem{ClienteInic, ClienteFim, TipoPessoa, ParEmpresa->Codigo(), ParPraca->Codigo(), Estado,
                                ParCidade->Codigo(), ParStatus->Codigo(), ParForma->Codigo(), ParVendedor->Codigo(),
                                ParTranspt->Codigo(), ParResponsavel->Codigo(), ParPrazo->Codigo(),
                                ParSegmento->Codigo(), ParRota->Codigo(), MesIni, MesFim, edtDataIni, edtDataFim};
    for (QWidget* w : ordem)
        if (!m_verificacoes.value(w)())
            return false;
    return true;
}

namespace selecaocl {

// The criteria read as they are typed, and the codes of the pairs.
const std::pair<QLineEdit* F::*, QString TCriteriosSelecao::*> kTextosCriterios[] = {
    {&F::ClienteInic, &TCriteriosSelecao::ClienteInic}, {&F::ClienteFim, &TCriteriosSelecao::ClienteFim},
    {&F::NomeInicial, &TCriteriosSelecao::NomeInicial}, {&F::NomeFinal, &TCriteriosSelecao::NomeFinal},
    {&F::MesIni, &TCriteriosSelecao::MesIni},           {&F::MesFim, &TCriteriosSelecao::MesFim},
    {&F::TipoPessoa, &TCriteriosSelecao::TipoPessoa},   {&F::Estado, &TCriteriosSelecao::Estado},
    {&F::Bairro, &TCriteriosSelecao::Bairro},
};
const std::pair<TCodigoDescricao* F::*, QString TCriteriosSelecao::*> kCodigosCriterios[] = {
    {&F::ParPraca, &TCriteriosSelecao::CodPraca},       {&F::ParCidade, &TCriteriosSelecao::CodCidade},
    {&F::ParStatus, &TCriteriosSelecao::CodClasCli},    {&F::ParSegmento, &TCriteriosSelecao::CodSegmento},
    {&F::ParVendedor, &TCriteriosSelecao::CodVendedor}, {&F::ParTranspt, &TCriteriosSelecao::CodTranspt},
    {&F::ParResponsavel, &TCriteriosSelecao::CodResponsavel}, {&F::ParRota, &TCriteriosSelecao::CodRota},
    {&F::ParForma, &TCriteriosSelecao::FormaPgto},      {&F::ParPrazo, &TCriteriosSelecao::PrazoPgto},
};

// The item each choice starts with, as Limpar leaves the screen.
const std::pair<QButtonGroup* F::*, int> kRadiosLimpos[] = {
    {&F::rgEtiqueta, 0}, {&F::Grupos, 0},      {&F::rgOrdemRel, 0}, {&F::RgContrato, 2},
    {&F::rgBloqueados, 1}, {&F::rgInativos, 0}, {&F::rgRelatorio, 1}, {&F::Ordem, 0},
};

} // namespace selecaocl

TCriteriosSelecao TFFiltroCl::Criterios() const
{
    TCriteriosSelecao c;
    // qMax maps an unchecked group (-1) to its first item, as in the other choices below.
    c.Ordem = TCriteriosSelecao::TOrdem(qMax(0, Ordem->checkedId()));
    c.OrdemRel = TCriteriosSelecao::TOrdemRel(qMax(0, rgOrdemRel->checkedId()));
    for (const auto& [campo, criterio] : selecaocl::kTextosCriterios)
        c.*criterio = (this->*campo)->text().trimmed();
    for (const auto& [par, criterio] : selecaocl::kCodigosCriterios)
        c.*criterio = (this->*par)->CodigoAtual();
    // "07/03/01" gives 07, 03 and 01; empty parts are skipped.
    for (const QString& g : GruposTexto.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        c.Grupos << g.trimmed();
    c.TodosGrupos = Grupos->checkedId() == 1;
    // "'001','004'" gives 001 and 004, quotes removed.
    for (QString s : MultiStatus.split(QLatin1Char(','), Qt::SkipEmptyParts))
        c.MultiStatus << s.remove(QLatin1Char('\'')).trimmed();
    c.ResponsavelVisivel = m_responsavel;
    // The empresa code counts only while its pair is shown, which CarregaListas decides.
    c.CodEmpresa = ParEmpresa->isVisibleTo(this) ? ParEmpresa->CodigoAtual() : QString();
    c.Periodo = chkPeriodo->isChecked();
    c.DataIni = FTextoParaData(edtDataIni->text());
    c.DataFim = FTextoParaData(edtDataFim->text());
    c.Bloqueio = TCriteriosSelecao::TBloqueio(qMax(0, rgBloqueados->checkedId()));
    c.Atividade = TCriteriosSelecao::TAtividade(qMax(0, rgInativos->checkedId()));
    c.ContratoVisivel = m_contrato;
    c.Contrato = TCriteriosSelecao::TContrato(qMax(0, RgContrato->checkedId()));
    return c;
}

void TFFiltroCl::PMontaSqlClientes(const QVector<TColunaSelecaoCl>& colunas)
{
    // In numeric order a blank end becomes the full range 00000000 to 99999999, and the fields
    // show it.
    if (Ordem->checkedId() <= 0) {
        if (ClienteInic->text().trimmed().isEmpty())
            ClienteInic->setText(QStringLiteral("00000000"));
        if (ClienteFim->text().trimmed().isEmpty())
            ClienteFim->setText(QStringLiteral("99999999"));
    }
    const TCriteriosSelecao criterios = Criterios();
    m_modelo->Limpa();
    // The new query replaces the last one, which unique_ptr frees.
    m_query = TGradeSelecaoClientes::AbreSelecao(Conexao(), criterios, colunas);
    // At least 1, so an empty result never sets a maximum of 0.
    Barra->setMaximum(qMax(1, m_query->RecordCount()));
}

void TFFiltroCl::BtOkClick()
{
    if (!FValidaCampos())
        return;
    // While this is set, Limpa, Escape and a close only mark the cancel.
    m_processando = true;
    m_cancelado = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The columns first: the selection reads what they show.
        const bool temColunas = m_modo != Etiquetas && PMontaColunas();
        // Etiquetas never use the configured columns.
        PMontaSqlClientes(temColunas ? ColunasConfiguradas() : QVector<TColunaSelecaoCl>());
        if (m_modo == Procura) {
            if (PCarregaGridClientes(temColunas) && !m_cancelado)
                MostraGrade();
        } else if (m_modo == Etiquetas) {
            // Personalizado labels run only after FValidaEtiqueta passes; Tabulado goes straight
            // on.
            if (rgEtiqueta->checkedId() != 1 || FValidaEtiqueta())
                PSelecionaEtiquetas();
        } else if (m_query->IsEmpty()) {
            // The wait cursor is lifted for the message and put back, so the single restore below
            // still balances it.
            QApplication::restoreOverrideCursor();
            MsgAviso(QStringLiteral("Não foram encontrados dados para este relatório."));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Cleared before Limpa so it really clears instead of only marking a cancel.
            m_processando = false;
            Limpa();
        } else if (PCarregaGridClientes(temColunas) && !m_cancelado) {
            QApplication::restoreOverrideCursor();
            // The Excel export wins over the report choice; otherwise id 1 prints Tabulado, id 2
            // Parcial, and anything else Total.
            if (CkExcel->isChecked())
                PExportaExcel();
            else if (rgRelatorio->checkedId() == 1)
                PImprimeTabulado();
            else
                PImprimeRelatorio(rgRelatorio->checkedId() == 2);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_processando = false;
            Limpa();
        }
    } catch (const std::exception& e) {
        // The error is shown; the cursor and the run state are still reset below.
        MsgErro(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    m_processando = false;
    // A cancel marked during the run clears the screen now that it has ended.
    if (m_cancelado) {
        m_cancelado = false;
        Limpa();
    }
}

void TFFiltroCl::MostraGrade()
{
    // Every group box of the first page hides, so only the grid shows; BtOk stays disabled until
    // Limpa.
    for (QGroupBox* g : PageControl->widget(0)->findChildren<QGroupBox*>())
        g->hide();
    CkExcel->hide();
    GridVendas->show();
    GridVendas->setFocus();
    BtOk->setEnabled(false);
}

void TFFiltroCl::Limpa()
{
    if (m_processando) {
        // A run is on: it ends at its next step and clears the screen then.
        m_cancelado = true;
        return;
    }
    m_modelo->Limpa();
    UsaColunasSelecionadas = false;
    m_query.reset();
    GridEtiq->clearContents();
    // The label list starts over with two empty rows.
    GridEtiq->setRowCount(2);
    PageControl->setTabVisible(PageControl->indexOf(TabMostraDocs), false);
    MarcaTodos->setChecked(false);
    if (m_modo == Etiquetas)
        BtConfig->hide();
    ParEtiqueta->SetCodigo(QString());
    ParEtiqueta->setEnabled(false);
    // Line edits inside a combo box belong to it and are left alone.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (TCodigoDescricao* p : findChildren<TCodigoDescricao*>())
        p->SetCodigo(QString());
    edtQuantRegImp->setText(QStringLiteral("0"));
    MultiStatus.clear();
    GruposTexto.clear();
    chkPeriodo->setChecked(false);
    edtDataIni->setEnabled(false);
    edtDataFim->setEnabled(false);
    GridVendas->hide();
    Barra->reset();
    // Contract only with m_contrato, report only in Lista, labels only in Etiquetas; all other
    // boxes show.
    for (QGroupBox* g : PageControl->widget(0)->findChildren<QGroupBox*>())
        g->setVisible((g != GbContrato || m_contrato) && (g != GbRelatorio || m_modo == Lista) && (g != gbEtq || m_modo == Etiquetas));
    BtOk->setEnabled(true);
    CkExcel->setChecked(false);
    CkExcel->setEnabled(true);
    CkExcel->setVisible(m_modo == Lista);
    for (const auto& [grupo, item] : selecaocl::kRadiosLimpos)
        EscolheRadio(this->*grupo, item);
    // Runs after Ordem is back on Numérica, so the code fields are shown again.
    AjustaOrdem();
    PageControl->setCurrentIndex(0);
    if (QAbstractButton* b = Ordem->button(0))
        b->setFocus();
}

bool TFFiltroCl::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    if (k == Qt::Key_Escape) {
        // An open list takes the Escape itself.
        if (FListaAberta(this))
            return false;
        if (m_processando) {
            // Consumed either way; only Yes marks the cancel, which ends the run at its next step.
            if (MsgPergunta(QStringLiteral("Deseja cancelar o processamento?")))
                m_cancelado = true;
            return true;
        }
        Limpa();
        return true;
    }
    // Keys in the label grid go to TeclaEtiquetas first and stop there when it handles them.
    if (foco && (foco == GridEtiq || GridEtiq->isAncestorOf(foco)) && TeclaEtiquetas(e))
        return true;
    // The Up arrow does not leave the receivables period.
    if (k == Qt::Key_Up && (foco == chkPeriodo || foco == edtDataIni || foco == edtDataFim))
        return true;
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco && m_verificacoes.contains(foco)) {
        // A failed check consumes Enter, so the focus stays on the refused field; a passed one
        // goes on to the base handler.
        if (!m_verificacoes.value(foco)())
            return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}

void TFFiltroCl::closeEvent(QCloseEvent* e)
{
    // The window cannot close while a run is on.
    if (m_processando) {
        e->ignore();
        return;
    }
    TFrmChildBasico::closeEvent(e);
}
