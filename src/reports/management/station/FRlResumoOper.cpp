/*
 * Form for the operations summary. The constructor declares the extra filters from
 * kFiltrosResumoOper and binds them to members through kMembrosResumoOper. It also ties the
 * report-type radio to RGTpRelClick, which enables the shift-total box only for the synthetic
 * layout. Enter on the group code runs CodGrupoExit2, and ValidaFiltrosProprios checks the period
 * and pads the code. Opcoes snapshots every field, and PImprime and FRateiaFormasRec each hand
 * that snapshot, with the form, to a new TRelatorioResumoOper.
 */
#include "reports/management/station/FRlResumoOper.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasResumoOper.h"
#include "reports/management/station/RelatorioResumoOper.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <algorithm>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosResumoOper[] = {
    {TDefCaixa(QStringLiteral("Totalizar Turnos"), QStringLiteral("CkTotTurnos")), {0, 1}},
    {TDefCampo(QStringLiteral("Grupo:"), QStringLiteral("CodGrupo")).Tamanho(3), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraGrupo")).SoLeitura(), {2, 1}},
    {TDefRadio(QStringLiteral(" Tipo Relatório "), QStringLiteral("RGTpRel"),
               {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, {QStringLiteral("A"), QStringLiteral("S")})
         .Colunas(2),
     {3, 1}},
};
// The names are the object names declared in kFiltrosResumoOper; FLigaMembros fills the member
// pointers from them, and the constructor dereferences RGTpRel right afterwards.
const TMembroTela<TFRlResumoOper> kMembrosResumoOper[] = {
    {"CkTotTurnos", &TFRlResumoOper::CkTotTurnos},
    {"CodGrupo", &TFRlResumoOper::CodGrupo},
    {"MostraGrupo", &TFRlResumoOper::MostraGrupo},
    {"RGTpRel", &TFRlResumoOper::RGTpRel},
};
} // namespace

TFRlResumoOper::TFRlResumoOper(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlResumoOper"));
    setWindowTitle(QStringLiteral("Resumo de Operações"));
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosResumoOper);
    FLigaMembros<TFRlResumoOper>(this, kMembrosResumoOper);
    connect(RGTpRel, &TGrupoRadio::Escolhido, this, [this] { RGTpRelClick(); });
    RGTpRel->DefineValor(QStringLiteral("A"));
    // Called directly after setting "A", so the shift-total box starts disabled and unchecked
    // whether or not DefineValor emits Escolhido.
    RGTpRelClick();
    BtImprimir->setText(QStringLiteral("&Imprimir - F6"));
    BtLimpar->setText(QStringLiteral("&Limpar - F2"));
}

void TFRlResumoOper::RGTpRelClick()
{
    // Leaving the synthetic layout also unchecks the box, so Opcoes never sends TotalizaTurnos
    // with the analytic layout.
    const bool sintetico = RGTpRel->Valor() == QLatin1String("S");
    CkTotTurnos->setEnabled(sintetico);
    if (!sintetico)
        CkTotTurnos->setChecked(false);
}

void TFRlResumoOper::PLimpaCampos()
{
    // While CodGrupo is still null, before FLigaMembros has bound the extra fields, only the
    // frame's own fields are cleared.
    if (CodGrupo) {
        CodGrupo->clear();
        MostraGrupo->clear();
        RGTpRel->DefineValor(QStringLiteral("A"));
        RGTpRelClick();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlResumoOper::TrataTecla(QKeyEvent* evento)
{
    // Returning true consumes the Enter when the group check fails, so the frame never acts on it;
    // any other key, or a passing check, goes to the frame.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() == CodGrupo &&
        !CodGrupoExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlResumoOper::CodGrupoExit2()
{
    // CodigoFiltro receives the field, the width 3, the name lookup, the refusal text and the
    // field that shows the name; only whether it returned a value matters here.
    return CodigoFiltro(CodGrupo, 3, FNomeGrupoProduto, QStringLiteral("Não existe grupo com o código informado!"),
                        MostraGrupo)
        .has_value();
}

bool TFRlResumoOper::ValidaFiltrosProprios()
{
    // The order of the dates is checked only when both are filled; an end date before the start is
    // cleared and refocused.
    if (!DataIni->Vazia() && !DataFim->Vazia() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgInformacao(QStringLiteral("A data final não pode ser inferior a data inicial !"));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    // The group is not checked again: a code left without Enter is only filled.
    if (!CodGrupo->text().trimmed().isEmpty())
        CodGrupo->setText(ZeroEsquerda(CodGrupo->text().trimmed(), 3));
    return true;
}

QString TFRlResumoOper::Empresa() const
{
    const QString e = CodEmpresaIni->text().trimmed();
    // A blank branch falls back to the login's branch, so the options always carry the branch code
    // that was typed or the one logged in.
    return e.isEmpty() ? LoginContext().CodEmpresa : e;
}

TOpcoesResumoOper TFRlResumoOper::Opcoes() const
{
    TOpcoesResumoOper o;
    o.Empresa = Empresa();
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    o.InicioTexto = DataIni->text();
    o.FimTexto = DataFim->text();
    o.Grupo = CodGrupo->text().trimmed();
    o.NomeGrupo = MostraGrupo->text();
    o.Sintetico = RGTpRel->Valor() == QLatin1String("S");
    o.TotalizaTurnos = CkTotTurnos->isChecked();
    return o;
}

// Each call builds a fresh report from the current fields; nothing is kept between this and
// PImprime.
double TFRlResumoOper::FRateiaFormasRec() { return TRelatorioResumoOper(*this, Opcoes()).FRateiaFormasRec(); }

void TFRlResumoOper::PImprime() { TRelatorioResumoOper(*this, Opcoes()).PImprime(); }
