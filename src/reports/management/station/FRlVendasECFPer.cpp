/*
 * Form for the fiscal-printer sales report, filtered either by shift or by an hour window. The
 * constructor declares the filter rows in order, inserting a code-and-list group widget between
 * them, and binds the members. It wires the summary boxes and the filter radio, whose MostraFiltro
 * swaps the shift field for the hour fields. Enter on the group code or an hour runs its check
 * through kSaidasVendasECFPer. ValidaFiltrosProprios repeats the hour checks. Opcoes packs every
 * field into the options that PImprime passes to TRelatorioVendasECFPer.
 */
#include "reports/management/station/FRlVendasECFPer.h"
#include "reports/management/SaidasCampo.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasVendasECFPer.h"
#include "reports/management/station/RelatorioVendasECFPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTime>
#include <algorithm>

namespace {

// A masked field still reads its colons before any digit is typed, so only colons and blanks left
// means the hour was not given.
bool HoraVazia(const QLineEdit* e) { return QString(e->text()).remove(QLatin1Char(':')).trimmed().isEmpty(); }

// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosVendasECFPer[] = {
    {TDefRadio(QStringLiteral(" Opção de Filtro "), QStringLiteral("RGOpcaoFiltro"),
               {QStringLiteral("Turno"), QStringLiteral("Horas")}, {QStringLiteral("T"), QStringLiteral("H")})
         .Colunas(2),
     {0, 1}},
    {TDefCampo(QStringLiteral("Horas:"), QStringLiteral("HoraIni")).Mascara(QStringLiteral("99:99:99")), {1, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("HoraFim")).Mascara(QStringLiteral("99:99:99")), {2, 0}},
};
// Offset of the group row within the filters: after the three rows of kFiltrosVendasECFPer (0 to
// 2) and before the summary boxes (4 to 6).
constexpr int kLinhaGrupoVendasECFPer = 3;
const TItemPagina kResumosVendasECFPer[] = {
    {TDefCaixa(QStringLiteral("Resumir Grupos"), QStringLiteral("CkGrupos")), {4, 1}},
    {TDefCaixa(QStringLiteral("Resumir Produtos"), QStringLiteral("CkProdutos")), {5, 1}},
    {TDefCaixa(QStringLiteral("Apenas Resumo"), QStringLiteral("CkApenasResumo")), {6, 1}},
};

const TMembroTela<TFRlVendasECFPer> kMembrosVendasECFPer[] = {
    {"RGOpcaoFiltro", &TFRlVendasECFPer::RGOpcaoFiltro}, {"HoraIni", &TFRlVendasECFPer::HoraIni},
    {"HoraFim", &TFRlVendasECFPer::HoraFim},             {"CkGrupos", &TFRlVendasECFPer::CkGrupos},
    {"CkProdutos", &TFRlVendasECFPer::CkProdutos},       {"CkApenasResumo", &TFRlVendasECFPer::CkApenasResumo},
};

} // namespace

TFRlVendasECFPer::TFRlVendasECFPer(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo | Turno)
{
    setObjectName(QStringLiteral("FRlVendasECFPer"));
    setWindowTitle(QStringLiteral("Vendas ECF por Período / Turno"));
    Title1 = QStringLiteral("VENDAS DO ECF POR PERIODO / TURNO");
    PageWidth = 133;
    CodigosComoDigitados = true;
    // The shift code's parent is what MostraFiltro shows or hides, and it is the buddy used to
    // find the shift label.
    m_turno = CodTurno->parentWidget();
    // Made in row order, the order Tab visits them: the group's code and
    // list between the two tables.
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Declara(kFiltrosVendasECFPer);
    // CodGrupo and MostraGrupo point into this widget's code edit and list, so the exit table and
    // Opcoes reach them like any other field.
    m_grupo = new TCodigoDescricao(this);
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    // The group is placed at linhaInicial + 3, the same numbering the declared rows use.
    filtros.Em(m_grupo, QStringLiteral("Grupo"), {filtros.linhaInicial + kLinhaGrupoVendasECFPer, 0});
    filtros.Declara(kResumosVendasECFPer);
    // Binding runs after every row is declared, so each name in kMembrosVendasECFPer already has
    // its widget.
    FLigaMembros<TFRlVendasECFPer>(this, kMembrosVendasECFPer);
    RGOpcaoFiltro->DefineValor(QStringLiteral("T"));
    // "Apenas Resumo" is usable only while a summary box is checked; unchecking both also clears
    // it, so ApenasResumo is never sent without a summary.
    CkApenasResumo->setEnabled(false);
    {
        // The query lives only in this block, long enough to load the list from its CODGRUPO and
        // DESCRICAO columns.
        auto q = FAbreGruposProduto();
        m_grupo->Carrega(*q->DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    const auto resumos = [this] {
        const bool algum = CkGrupos->isChecked() || CkProdutos->isChecked();
        CkApenasResumo->setEnabled(algum);
        if (!algum)
            CkApenasResumo->setChecked(false);
    };
    connect(CkGrupos, &QCheckBox::toggled, this, resumos);
    connect(CkProdutos, &QCheckBox::toggled, this, resumos);
    connect(RGOpcaoFiltro, &TGrupoRadio::Escolhido, this, [this] { MostraFiltro(); });
    // Run once so the default "T" shows the shift code and hides the hour fields and their labels.
    MostraFiltro();
}

bool TFRlVendasECFPer::PorHoras() const { return RGOpcaoFiltro->Valor() == QLatin1String("H"); }

void TFRlVendasECFPer::MostraFiltro()
{
    const bool horas = PorHoras();
    m_turno->setVisible(!horas);
    HoraIni->setVisible(horas);
    HoraFim->setVisible(horas);
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->buddy() == m_turno)
            l->setText(QStringLiteral("Turno:"));
        if (l->buddy() == HoraIni || l->buddy() == HoraFim)
            l->setVisible(horas);
    }
}

void TFRlVendasECFPer::PLimpaCampos()
{
    // Skipped while HoraIni is still null, before the members are bound; the frame's fields and
    // the focus on DataIni are handled either way.
    if (HoraIni) {
        HoraIni->clear();
        HoraFim->clear();
        m_grupo->SetCodigo(QString());
        CkGrupos->setChecked(false);
        CkProdutos->setChecked(false);
        CkApenasResumo->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (DataIni)
        DataIni->setFocus();
}

namespace {
// Enter on a filter runs its check.
const TSaidaCampo<TFRlVendasECFPer> kSaidasVendasECFPer[] = {
    {[](const TFRlVendasECFPer& t, const QWidget* w) { return w == t.CodGrupo; }, [](TFRlVendasECFPer& t, QWidget*) { return t.CodGrupoExit2(); }},
    {[](const TFRlVendasECFPer& t, const QWidget* w) { return w == t.HoraIni; }, [](TFRlVendasECFPer& t, QWidget*) { return t.HoraIniExit2(); }},
    {[](const TFRlVendasECFPer& t, const QWidget* w) { return w == t.HoraFim; }, [](TFRlVendasECFPer& t, QWidget*) { return t.HoraFimExit2(); }},
};
} // namespace

bool TFRlVendasECFPer::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // FConfereSaida runs the check paired with the focused widget; a failed check consumes the
    // Enter and focus stays on the field.
    if (enter && !FConfereSaida(*this, focusWidget(), kSaidasVendasECFPer))
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlVendasECFPer::CodGrupoExit2()
{
    const auto codigo = CodigoFiltro(CodGrupo, 3, FNomeGrupoProduto, QStringLiteral("Grupo não cadastrado !"));
    // An accepted non-empty code selects it in the list; an accepted empty code leaves the list as
    // it is; a refused code returns false.
    if (codigo && !codigo->isEmpty())
        m_grupo->SetCodigo(*codigo);
    return codigo.has_value();
}

// In shift mode the hours are not checked; in hour mode a blank start becomes 00:00:00.
bool TFRlVendasECFPer::HoraIniExit2() { return !PorHoras() || ConfereHora(HoraIni, QStringLiteral("00:00:00")); }

// An hour typed: empty, it takes seVazia; otherwise refused when it is no hour.
bool TFRlVendasECFPer::ConfereHora(QLineEdit* campo, const QString& seVazia)
{
    if (HoraVazia(campo)) {
        campo->setText(seVazia);
        return true;
    }
    // The parse is strict: "08:30:00" passes and is written back in the same form, while
    // "25:00:00" is refused and cleared.
    const QTime h = QTime::fromString(campo->text(), QStringLiteral("hh:mm:ss"));
    if (!h.isValid()) {
        MsgInformacao(QStringLiteral("Hora iválida!"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    campo->setText(h.toString(QStringLiteral("hh:mm:ss")));
    return true;
}

bool TFRlVendasECFPer::HoraFimExit2()
{
    if (!PorHoras())
        return true;
    // The start hour is checked again first, so the comparison below always sees two filled
    // hh:mm:ss texts; a blank end becomes 23:59:59.
    if (!HoraIniExit2() || !ConfereHora(HoraFim, QStringLiteral("23:59:59")))
        return false;
    // Zero-padded hh:mm:ss texts compare like times, e.g. "09:00:00" > "08:59:59". The check
    // applies only when both dates read the same, so a smaller end hour on a later day passes.
    if (DataIni->text() == DataFim->text() && HoraIni->text() > HoraFim->text()) {
        MsgInformacao(QStringLiteral("A hora final não pode ser menor que a hora inicial!"));
        HoraFim->clear();
        HoraFim->setFocus();
        return false;
    }
    return true;
}

// Both checks return true in shift mode, so validation stops printing only in hour mode.
bool TFRlVendasECFPer::ValidaFiltrosProprios() { return HoraIniExit2() && HoraFimExit2(); }

TOpcoesVendasECFPer TFRlVendasECFPer::Opcoes() const
{
    TOpcoesVendasECFPer o;
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.PorHoras = PorHoras();
    // Hours and shift code are both sent whatever the mode, with PorHoras beside them.
    o.Filtro.HoraIni = HoraIni->text();
    o.Filtro.HoraFim = HoraFim->text();
    o.Filtro.Turno = CodTurno->text();
    o.Filtro.Grupo = CodGrupo->text();
    o.Grupos = CkGrupos->isChecked();
    o.Produtos = CkProdutos->isChecked();
    o.ApenasResumo = CkApenasResumo->isChecked();
    return o;
}

void TFRlVendasECFPer::PImprime() { TRelatorioVendasECFPer(*this, Opcoes()).PImprime(); }
