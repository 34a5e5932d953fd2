/*
 * Builds the filter screen of the profitability report: product, what to print, product group,
 * analytic or summary type, grouping, average and forecast dates, all placed below the frame's own
 * branch and period filters. The constructor lays out the rows, links each named widget to its
 * member and sets when the group and the forecast dates are enabled. Enter on a filter runs its
 * check through kSaidasLucratividade. Before printing, ValidaFiltrosProprios runs the same four
 * checks. PImprime then copies the fields into TOpcoesLucratividade and gives them to
 * TRelatorioLucratividade.
 */
#include "reports/management/station/FRlLucratividade.h"
#include "reports/management/SaidasCampo.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasLucratividade.h"
#include "reports/management/station/RelatorioLucratividade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosLucratividade[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).Tamanho(6), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura(), {1, 1}},
    {TDefRadio(QStringLiteral("  Imprimir  "), QStringLiteral("RgImprime"),
               {QStringLiteral("Combustíveis"), QStringLiteral("Vendas"), QStringLiteral("Todos")},
               {QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("T")})
         .Colunas(3),
     {2, 1}},
};
// Offset from the first filter row where the group's code and list go. The first table fills
// offsets 0 to 2 and the second 4 to 8, so offset 3 is left free for it.
constexpr int kLinhaGrupoLucratividade = 3;
const TItemPagina kOpcoesLucratividade[] = {
    {TDefRadio(QStringLiteral("  Tipo  "), QStringLiteral("RgTipo"),
               {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, {QStringLiteral("A"), QStringLiteral("S")})
         .Colunas(2),
     {4, 1}},
    {TDefCaixa(QStringLiteral("Agrupar por produtos vendidos"), QStringLiteral("CkAgrupa")), {5, 1}},
    {TDefCaixa(QStringLiteral("Imprime Média"), QStringLiteral("CkImprimeMedia")), {6, 1}},
    {TDefCampo(QStringLiteral("Previsionar"), QStringLiteral("DataIniPrev")).Data(), {7, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("DataFimPrev")).Data(), {8, 0}},
};

// FLigaMembros looks up each of these names among the widgets declared by the tables above and
// stores it in the member. A name missing here leaves its member null.
const TMembroTela<TFRlLucratividade> kMembrosLucratividade[] = {
    {"CodProd", &TFRlLucratividade::CodProd},           {"MostraProduto", &TFRlLucratividade::MostraProduto},
    {"RgImprime", &TFRlLucratividade::RgImprime},       {"RgTipo", &TFRlLucratividade::RgTipo},
    {"CkAgrupa", &TFRlLucratividade::CkAgrupa},         {"CkImprimeMedia", &TFRlLucratividade::CkImprimeMedia},
    {"DataIniPrev", &TFRlLucratividade::DataIniPrev},   {"DataFimPrev", &TFRlLucratividade::DataFimPrev},
};
} // namespace

// EmpresaIni | Periodo has the frame supply the branch code and the period, which Opcoes reads
// from CodEmpresaIni, DataIni and DataFim.
TFRlLucratividade::TFRlLucratividade(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlLucratividade"));
    setWindowTitle(QStringLiteral("Lucratividade de Produtos"));
    Title1 = QStringLiteral("LUCRATIVIDADE DE PRODUTOS");
    PageWidth = 159;
    CodigosComoDigitados = true;

    // Made in row order, the order Tab visits them: the group's code and
    // list between the two tables.
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Declara(kFiltrosLucratividade);
    m_grupo = new TCodigoDescricao(this);
    // The group code is not padded here; CodGrupoExit2 pads it to three places itself.
    m_grupo->DigitosCodigo = 0;
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    filtros.Em(m_grupo, QStringLiteral("Grupo"), {filtros.linhaInicial + kLinhaGrupoLucratividade, 0});
    filtros.Declara(kOpcoesLucratividade);
    // This must come before anything below that uses RgImprime, RgTipo, CkImprimeMedia or the
    // dates, because those members are null until FLigaMembros fills them.
    FLigaMembros<TFRlLucratividade>(this, kMembrosLucratividade);
    RgImprime->DefineValor(QStringLiteral("T"));
    RgTipo->DefineValor(QStringLiteral("A"));
    {
        // The query only lives inside this block, which ends once its rows have filled the group
        // list.
        auto q = FAbreGruposProduto();
        m_grupo->Carrega(*q->DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    // Starts disabled to match the default "T". The handler below enables the group only when
    // "Vendas" ("V") is picked and disables it again for any other choice.
    m_grupo->setEnabled(false);
    // Erasing the product code also erases the product name shown beside it.
    connect(CodProd, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraProduto->clear();
    });
    connect(RgImprime, &TGrupoRadio::Escolhido, this,
            [this](const QString& v) { m_grupo->setEnabled(v == QLatin1String("V")); });
    const auto habilitaPrevisao = [this](bool marcado) {
        DataIniPrev->setEnabled(marcado);
        DataFimPrev->setEnabled(marcado);
    };
    connect(CkImprimeMedia, &QCheckBox::toggled, this, habilitaPrevisao);
    // Sets the starting state by hand: the box starts unchecked and no toggled signal has fired
    // yet.
    habilitaPrevisao(false);
}

void TFRlLucratividade::PLimpaCampos()
{
    // CodProd stays null until the members are linked. The guard leaves the own fields alone
    // before then and still lets the base clear its part. Unchecking CkImprimeMedia also disables
    // the forecast dates through its toggled handler.
    if (CodProd) {
        CodProd->clear();
        MostraProduto->clear();
        m_grupo->SetCodigo(QString());
        CkAgrupa->setChecked(false);
        CkImprimeMedia->setChecked(false);
        DataIniPrev->clear();
        DataFimPrev->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

namespace {
// Enter on a filter runs its check.
const TSaidaCampo<TFRlLucratividade> kSaidasLucratividade[] = {
    {[](const TFRlLucratividade& t, const QWidget* w) { return w == t.CodProd; }, [](TFRlLucratividade& t, QWidget*) { return t.CodProdExit2(); }},
    {[](const TFRlLucratividade& t, const QWidget* w) { return w == t.CodGrupo || w == t.MostraGrupo; }, [](TFRlLucratividade& t, QWidget*) { return t.CodGrupoExit2(); }},
    {[](const TFRlLucratividade& t, const QWidget* w) { return w == t.DataIniPrev; }, [](TFRlLucratividade& t, QWidget*) { return t.DataIniPrevExit2(); }},
    {[](const TFRlLucratividade& t, const QWidget* w) { return w == t.DataFimPrev; }, [](TFRlLucratividade& t, QWidget*) { return t.DataFimPrevExit2(); }},
};
} // namespace

// FConfereSaida runs the check whose test matches the focused widget. When that check fails, the
// key is consumed here, so focus stays on the field that was rejected.
bool TFRlLucratividade::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && !FConfereSaida(*this, focusWidget(), kSaidasLucratividade))
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlLucratividade::CodProdExit2()
{
    // Six-digit product code, whose name is filled into MostraProduto. The check counts as passed
    // only when CodigoFiltro returns a value.
    return CodigoFiltro(CodProd, 6, FNomeProdutoCadastrado, QStringLiteral("Produto não cadastrado !"), MostraProduto)
        .has_value();
}

bool TFRlLucratividade::CodGrupoExit2()
{
    // A blank group is accepted and passes no group.
    if (CodGrupo->text().trimmed().isEmpty())
        return true;
    // Trimmed and left-padded to three places, so "12" is checked and stored as "012". The same
    // padded form is compared with the fuel group below.
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    const bool existe = FGrupoProdutoCadastrado(codigo);
    QString mensagem;
    if (!existe)
        mensagem = QStringLiteral("Grupo não cadastrado !");
    else if (RgImprime->Valor() == QLatin1String("V") && codigo == LoginContext().GrupoCombustivel)
        mensagem = QStringLiteral("O grupo não pode ser o grupo de combustíveis quando se escolhe a opção de impressão "
                                  "\"Vendas\" !");
    if (!mensagem.isEmpty()) {
        MsgInformacao(mensagem);
        CodGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    // Only a valid code reaches this point. It is passed to m_grupo, which ties it to its entry in
    // the list.
    m_grupo->SetCodigo(codigo);
    return true;
}

bool TFRlLucratividade::DataIniPrevExit2()
{
    // A disabled date (average not checked) passes without being checked.
    return !DataIniPrev->isEnabled() || ValidaDataMask(DataIniPrev, QStringLiteral("Data inicial "));
}

bool TFRlLucratividade::DataFimPrevExit2()
{
    if (!DataFimPrev->isEnabled())
        return true;
    // The end date is checked for its own form before it is compared, so the comparison below
    // never sees a date that failed its mask.
    if (!ValidaDataMask(DataFimPrev, QStringLiteral("Data final ")))
        return false;
    // A forecast ending before it starts would forecast a negative sale.
    if (DataFimPrev->DataValor() < DataIniPrev->DataValor()) {
        MsgInformacao(QStringLiteral("A Data Final não pode ser menor que a Data Inicial!"));
        DataFimPrev->clear();
        DataFimPrev->setFocus();
        return false;
    }
    return true;
}

bool TFRlLucratividade::ValidaFiltrosProprios()
{
    // The && stops at the first check that fails, so later fields are not checked and the failing
    // field keeps its message and focus.
    return CodProdExit2() && CodGrupoExit2() && DataIniPrevExit2() && DataFimPrevExit2();
}

TOpcoesLucratividade TFRlLucratividade::Opcoes() const
{
    TOpcoesLucratividade o;
    o.Filtro.Empresa = CodEmpresaIni->text();
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.Produto = CodProd->text();
    o.Filtro.Imprime = RgImprime->Valor();
    // The group is the field's text as it stands, and is blank when no group was given.
    o.Filtro.Grupo = CodGrupo->text();
    o.Filtro.GrupoCombustivel = LoginContext().GrupoCombustivel;
    o.DataIniPrev = DataIniPrev->DataValor();
    o.DataFimPrev = DataFimPrev->DataValor();
    // Anything other than "S" counts as analytic, including the default "A".
    o.Sintetico = RgTipo->Valor() == QLatin1String("S");
    o.Agrupa = CkAgrupa->isChecked();
    o.ImprimeMedia = CkImprimeMedia->isChecked();
    return o;
}

void TFRlLucratividade::PImprime()
{
    // A temporary report is built from this form, the options and a callback that shows each of
    // its messages with MsgInformacao. It prints at once.
    TRelatorioLucratividade(*this, Opcoes(), [](const QString& texto) { MsgInformacao(texto); }).PImprime();
}
