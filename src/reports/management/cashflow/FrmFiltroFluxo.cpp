/*
 * Builds the filter panel shared by the cash-flow forms and checks each filter. The constructor
 * lays out the branch pair, the status pair and the two dates, then fills the lists from the
 * database. When exactly one branch exists it shows that branch's name in place of the range and
 * sets m_umaFilial, which lets both branch checks pass without a lookup and moves the first focus
 * to the start date. Each check pads the typed code with zeros and looks it up; on failure it
 * warns, clears the field and refocuses it. TrataTecla runs the check tied to the focused widget
 * on Enter, and ValidaFiltrosProprios runs all of them in field order.
 */
#include "reports/management/cashflow/FrmFiltroFluxo.h"
#include "reports/management/SaidasCampo.h"
#include "reports/management/DataPeriodoFiltro.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/cashflow/ConsultasFluxo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>

namespace {

// Every lookup in this form goes through the connection found under this name. When it is not
// found, the constructor stops after building the widgets.
TConexao* ConexaoFrmFiltroFluxo() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }


} // namespace

TFrmFiltroFluxo::TFrmFiltroFluxo(QWidget* pai, const TMensagens& mensagens)
    : TFrmRelatorioPosto(pai, 0, TTipoProgresso::Barra), m_msg(mensagens)
{
    DefineVariante(TVariante::Enter);
    // Builds a code edit with its list and names both so they can be found by name. It limits the
    // code to tamanho characters and places the pair under rotulo.
    const auto par = [this](const QString& rotulo, const char* codigo, const char* lista, int tamanho) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(tamanho);
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        Coloca(rotulo, p);
        return p;
    };
    auto* e1 = par(QStringLiteral("Filial"), "CodEmpresa1", "MostraEmpresa1", 2);
    auto* e2 = par(QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2);
    auto* st = par(QStringLiteral("Status"), "CodClasCli", "MostraStatus", 3);
    // The public pointers expose the inner widgets so the key table below and derived forms can
    // compare them against the focus and read them directly.
    CodEmpresa1 = e1->Codigo();
    MostraEmpresa1 = e1->Lista();
    CodEmpresa2 = e2->Codigo();
    MostraEmpresa2 = e2->Lista();
    CodClasCli = st->Codigo();
    MostraStatus = st->Lista();
    EdDataIni = new TEditData(this);
    EdDataIni->setObjectName(QStringLiteral("DataIni"));
    Coloca(QStringLiteral("Período"), EdDataIni);
    EdDataFim = new TEditData(this);
    EdDataFim->setObjectName(QStringLiteral("DataFim"));
    Coloca(QStringLiteral(" a "), EdDataFim);
    // EditMatriz sits hidden in column 2 of the first filter row and is shown only when a single
    // branch is found.
    EditMatriz = new QLabel(this);
    EditMatriz->setObjectName(QStringLiteral("EditMatriz"));
    EditMatriz->hide();
    PainelFiltros()->addWidget(EditMatriz, 0, 2);

    // Without a connection the lists stay empty and m_umaFilial stays false, so both branch checks
    // still run their lookups.
    TConexao* conexao = ConexaoFrmFiltroFluxo();
    if (!conexao)
        return;
    auto filiais = ConsultasFluxo::FAbreFiliaisPorNome(conexao);
    e1->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    e2->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    // First() moves to the only record before its name is read. Hiding e1 and e2 also hides both
    // branch lists.
    if (filiais->DataSet()->RecordCount() == 1) {
        // One branch: its name in place of the range, which it fills.
        m_umaFilial = true;
        filiais->DataSet()->First();
        EditMatriz->setText(filiais->DataSet()->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString());
        EditMatriz->show();
        e1->hide();
        e2->hide();
    }
    auto classes = ConsultasFluxo::FAbreClassesCliente(conexao);
    st->Carrega(*classes->DataSet(), QStringLiteral("CODCLASCLI"), QStringLiteral("DESCRICAO"));
    // The branch lists open only when the installation allows it.
    if (const std::optional<bool> abre = ConsultasFluxo::FAbrirComboFiliais(conexao)) {
        MostraEmpresa1->setEnabled(*abre);
        MostraEmpresa2->setEnabled(*abre);
    }
}

void TFrmFiltroFluxo::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    // The progress bar is hidden on every clear; the test guards against a form built without one.
    if (BarraProgresso)
        BarraProgresso->hide();
    // With one branch the branch edits are hidden, so focus goes to the start date instead.
    if (m_umaFilial)
        EdDataIni->setFocus();
    else
        CodEmpresa1->setFocus();
}

// Fills only the empty ends. For example, with CodEmpresa1 "03" and CodEmpresa2 empty, only the
// upper end changes, and it becomes the highest branch code.
void TFrmFiltroFluxo::CompletaFaixaFiliais(const QString& primeira)
{
    TConexao* conexao = ConexaoFrmFiltroFluxo();
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(primeira.isEmpty()
                                 ? ConsultasFluxo::FPrimeiraFilial(conexao)
                                 : primeira);
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(ConsultasFluxo::FUltimaFilial(conexao));
}

bool TFrmFiltroFluxo::FValidaEmpresa1()
{
    if (m_umaFilial || CodEmpresa1->text().trimmed().isEmpty())
        return true;
    // Codes are compared as text, so padding matters. "3" becomes "03", which sorts below "10" as
    // the numbers do.
    const QString codigo = ZeroEsquerda(CodEmpresa1->text().trimmed(), 2);
    const QString achado = ConsultasFluxo::FFilialCadastrada(ConexaoFrmFiltroFluxo(), codigo);
    if (achado.isEmpty()) {
        MsgAviso(m_msg.EmpresaNaoCadastrada);
        CodEmpresa1->clear();
        CodEmpresa1->setFocus();
        return false;
    }
    const QString segunda = CodEmpresa2->text().trimmed();
    // An upper end below the new lower end clears both ends and restarts at the first one.
    if (!segunda.isEmpty() && segunda < codigo) {
        MsgAviso(m_msg.SegundaEmpresaInferior);
        CodEmpresa1->clear();
        CodEmpresa2->clear();
        CodEmpresa1->setFocus();
        return false;
    }
    // The field takes the code the lookup returned, not the padded text that was typed.
    CodEmpresa1->setText(achado);
    return true;
}

bool TFrmFiltroFluxo::FValidaEmpresa2()
{
    if (m_umaFilial || CodEmpresa2->text().trimmed().isEmpty())
        return true;
    // The padded code is written back before the comparison. The order check comes before the
    // existence lookup, so a misordered code is refused without a query.
    const QString codigo = ZeroEsquerda(CodEmpresa2->text().trimmed(), 2);
    CodEmpresa2->setText(codigo);
    // Compared with CodEmpresa1's text, which FValidaEmpresa1 has already padded when the checks
    // run in field order.
    if (codigo < CodEmpresa1->text().trimmed()) {
        MsgAviso(m_msg.SegundaEmpresaInferior);
        CodEmpresa2->clear();
        CodEmpresa2->setFocus();
        return false;
    }
    if (!ConsultasFluxo::FFilialExiste(ConexaoFrmFiltroFluxo(), codigo)) {
        MsgAviso(m_msg.EmpresaNaoCadastrada);
        CodEmpresa2->clear();
        CodEmpresa2->setFocus();
        return false;
    }
    return true;
}

bool TFrmFiltroFluxo::FValidaDataIni() { return FValidaData(true); }

bool TFrmFiltroFluxo::FValidaDataFim() { return FValidaData(false); }

// A date of the period: empty, it opens (or closes) the period; otherwise
// completed, and refused when it is no date or crosses the other one.
bool TFrmFiltroFluxo::FValidaData(bool inicial)
{
    // The other date's edit is passed so that a start after the end, or an end before the start,
    // can be refused. The messages go in the order invalid, start greater, end less.
    return FConfereDataPeriodo(inicial ? EdDataIni : EdDataFim, inicial ? EdDataFim : EdDataIni, inicial, false,
                               {m_msg.DataInvalida, m_msg.DataInicialMaior, m_msg.DataFinalMenor});
}

bool TFrmFiltroFluxo::FValidaClasCli()
{
    // A disabled status field is skipped, as is an empty one. Codes are padded to three digits, so
    // "7" becomes "007".
    if (!CodClasCli->isEnabled() || CodClasCli->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodClasCli->text().trimmed(), 3);
    if (!ConsultasFluxo::FClasseClienteExiste(ConexaoFrmFiltroFluxo(), codigo)) {
        MsgAviso(QStringLiteral("Status não cadastrado!"));
        CodClasCli->clear();
        CodClasCli->setFocus();
        return false;
    }
    CodClasCli->setText(codigo);
    return true;
}

// Print and export check every field, in field order.
bool TFrmFiltroFluxo::ValidaFiltrosProprios()
{
    // && stops at the first failing check. That check has already focused its own field, so only
    // one warning appears.
    return FValidaEmpresa1() && FValidaEmpresa2() && FValidaClasCli() && FValidaDataIni() && FValidaDataFim();
}

namespace {
// Enter on a filter (or its list) runs its check.
using TSaidaFluxo = TSaidaCampo<TFrmFiltroFluxo>;
// Each entry pairs a test of which widget has focus with the check for it. A list counts as its
// code edit.
const TSaidaFluxo kSaidasFluxo[] = {
    {[](const TFrmFiltroFluxo& t, const QWidget* w) { return w == t.CodEmpresa1 || w == t.MostraEmpresa1; },
     [](TFrmFiltroFluxo& t, QWidget*) { return t.FValidaEmpresa1(); }},
    {[](const TFrmFiltroFluxo& t, const QWidget* w) { return w == t.CodEmpresa2 || w == t.MostraEmpresa2; },
     [](TFrmFiltroFluxo& t, QWidget*) { return t.FValidaEmpresa2(); }},
    {[](const TFrmFiltroFluxo& t, const QWidget* w) { return w == t.CodClasCli || w == t.MostraStatus; },
     [](TFrmFiltroFluxo& t, QWidget*) { return t.FValidaClasCli(); }},
    {[](const TFrmFiltroFluxo& t, const QWidget* w) { return w == t.EdDataIni; },
     [](TFrmFiltroFluxo& t, QWidget*) { return t.FValidaDataIni(); }},
    {[](const TFrmFiltroFluxo& t, const QWidget* w) { return w == t.EdDataFim; },
     [](TFrmFiltroFluxo& t, QWidget*) { return t.FValidaDataFim(); }},
};
} // namespace

bool TFrmFiltroFluxo::TrataTecla(QKeyEvent* evento)
{
    // When the check for the focused widget fails, Enter with no open list is consumed and focus
    // stays on the refused field. Any other key, and Enter after a passing check, goes on to the
    // base handler.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && !FListaAberta(this) && !FConfereSaida(*this, focusWidget(), kSaidasFluxo))
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}
