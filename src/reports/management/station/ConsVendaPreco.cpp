/*
 * Builds and drives a form that lists the sales per price charged for one branch over a date
 * range, with an optional shift, and prints them as an 80-column text report. The constructor lays
 * out widgets from the declaration tables in the anonymous namespace and binds them to the form's
 * members by name. Consultar checks the branch, both dates and the shift, runs the query, fills
 * the grid and totals, and switches the form to its consulted state through Habilita. m_ultimaAcao
 * ties the steps together: "C" after a consultation lets Imprimir pass ValidaFiltrosProprios,
 * PCarregaDados sets "L", and PImprime ends with BtNovaConsultaClick, which clears it and unlocks
 * the filters.
 */
#include "reports/management/station/ConsVendaPreco.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultasVendaPreco.h"
#include "reports/management/station/LinhasVendaPreco.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Looks up the connection named ZeZidivud and falls back to RoDuduriv when that lookup returns
// null. Every branch, shift and sales read in this form goes through it.
TConexao* ConexaoConsVendaPreco()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    return c ? c : FLocalizaConexao(QStringLiteral("RoDuduriv"));
}
// The four grid columns. BtConsultarClick and PImprime both read columns 0 to 3 in this order, and
// BtConsultarClick right-aligns every column but the product.
const QStringList kTitulos = {QStringLiteral("Produto"), QStringLiteral("Quantidade"), QStringLiteral("Preço Unit."),
                              QStringLiteral("Valor Total")};
// The branch, then the sales found, then their totals and the buttons.
const TItemPagina kFiltrosVendaPreco[] = {
    {TDefCampo(QStringLiteral("Empresa"), QStringLiteral("CodEmpresa")).Tamanho(2), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa"), {}, {}), {1, 1}},
    {TDefGrade(QStringLiteral("GridPesquisa"), kTitulos).Linhas(2).Larguras({300}), {2, 0, 1, -1}},
};
// The totals strip goes at linhaInicial + 3, on the row after the items declared in
// kFiltrosVendaPreco.
constexpr int kLinhaTotaisVendaPreco = 3;
// Declared on a widget of its own: read-only totals with 3 and 2 decimals that start at zero, then
// the two buttons. The constructor stretches column 0 of this row, which pushes the items to the
// right.
const TItemPagina kTotaisVendaPreco[] = {
    {TDefCampo(QStringLiteral("Quantidade Total :"), QStringLiteral("NeQuantidadeTotal")).Numerico(3).SoLeitura().Zerado(),
     {0, 1}},
    {TDefCampo(QStringLiteral("Valor Total :"), QStringLiteral("NeValorTotal")).Numerico(2).SoLeitura().Zerado(), {0, 3}},
    {TDefBotao(QStringLiteral("&Consultar"), QStringLiteral("BtConsultar")), {0, 5}},
    {TDefBotao(QStringLiteral("Nova Consulta"), QStringLiteral("BtNovaConsulta")), {0, 6}},
};

// FLigaMembros fills each member pointer from the declared object name. Each name here must match
// one given in the two declaration tables above, or the member stays null.
const TMembroTela<TFConsVendaPreco> kMembrosVendaPreco[] = {
    {"CodEmpresa", &TFConsVendaPreco::CodEmpresa},
    {"MostraEmpresa", &TFConsVendaPreco::MostraEmpresa},
    {"GridPesquisa", &TFConsVendaPreco::GridPesquisa},
    {"NeQuantidadeTotal", &TFConsVendaPreco::NeQuantidadeTotal},
    {"NeValorTotal", &TFConsVendaPreco::NeValorTotal},
    {"BtConsultar", &TFConsVendaPreco::BtConsultar},
    {"BtNovaConsulta", &TFConsVendaPreco::BtNovaConsulta},
};
} // namespace

// The base frame supplies the period and shift widgets (DataIni, DataFim, CodTurno, MostraTurno,
// BtImprimir). The members become usable only after FLigaMembros, so the branch list and the
// signal connections come after it.
TFConsVendaPreco::TFConsVendaPreco(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo | Turno)
{
    setObjectName(QStringLiteral("FConsVendaPreco"));
    setWindowTitle(QStringLiteral("Consulta de Vendas por preço praticado"));
    PageWidth = 80;
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Declara(kFiltrosVendaPreco);
    auto* totais = new QWidget(this);
    TDeclaraPagina linhaTotais(totais);
    linhaTotais.Declara(kTotaisVendaPreco);
    linhaTotais.grade->setContentsMargins(0, 0, 0, 0);
    linhaTotais.grade->setColumnStretch(0, 1);
    // The totals strip spans the full width of the filter panel, below the grid.
    filtros.Em(totais, {filtros.linhaInicial + kLinhaTotaisVendaPreco, 0, 1, -1});
    FLigaMembros<TFConsVendaPreco>(this, kMembrosVendaPreco);
    // Each combo item holds the branch name with its code as item data. findData matches the typed
    // code against that data.
    for (const auto& [codigo, nome] : ConsultasVendaPreco::FFiliais(ConexaoConsVendaPreco()))
        MostraEmpresa->addItem(nome, codigo);
    // No branch is preselected. In LOOKUP mode CodEmpresaExit2 treats index -1 as nothing chosen.
    MostraEmpresa->setCurrentIndex(-1);
    GridPesquisa->verticalHeader()->hide();
    GridPesquisa->setEnabled(false);
    // Enter on a focused button presses it.
    for (QPushButton* b : {BtConsultar, BtNovaConsulta})
        b->setAutoDefault(true);
    // Keeps the combo in step while typing. A code with no matching item makes findData return -1,
    // which clears the selection.
    connect(CodEmpresa, &QLineEdit::textEdited, this,
            [this] { MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(CodEmpresa->text().trimmed())); });
    // Picking from the list writes the code back and moves focus on, as Enter would.
    connect(MostraEmpresa, &QComboBox::activated, this, [this] {
        CodEmpresa->setText(MostraEmpresa->currentData().toString());
        focusNextChild();
    });

    connect(BtConsultar, &QPushButton::clicked, this, [this] { BtConsultarClick(); });
    connect(BtNovaConsulta, &QPushButton::clicked, this, [this] { BtNovaConsultaClick(); });
    // Starts unconsulted: the filters are editable and only Consultar is enabled.
    Habilita(false);
}

// While consulted, the filters and Consultar are locked and the grid, Imprimir and Nova Consulta
// are usable. Otherwise the reverse holds.
void TFConsVendaPreco::Habilita(bool consultado)
{
    BtConsultar->setEnabled(!consultado);
    BtImprimir->setEnabled(consultado);
    BtNovaConsulta->setEnabled(consultado);
    GridPesquisa->setEnabled(consultado);
    // The list mixes this form's widgets with the base frame's, so any that are still null are
    // skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{CodEmpresa, MostraEmpresa, DataIni, DataFim, CodTurno, MostraTurno})
        if (w)
            w->setEnabled(!consultado);
}

void TFConsVendaPreco::PLimpaCampos()
{
    // Before the members are bound, only the base clearing runs.
    if (!GridPesquisa) {
        TFrmRelatorioPosto::PLimpaCampos();
        return;
    }
    // The totals keep their last values until the next consultation.
    const QString qtde = NeQuantidadeTotal->text(), valor = NeValorTotal->text();
    // The totals are saved before the base clearing and written back after it, so they still show
    // the last consultation.
    TFrmRelatorioPosto::PLimpaCampos();
    NeQuantidadeTotal->setText(qtde);
    NeValorTotal->setText(valor);
    MostraEmpresa->setCurrentIndex(-1);
    CodEmpresa->setFocus();
}

// Returns the form to its starting state. It is called by Nova Consulta, by Escape, on an empty
// result and at the end of printing.
void TFConsVendaPreco::BtNovaConsultaClick()
{
    GridPesquisa->clearContents();
    // Two empty rows, matching Linhas(2) in the declaration.
    GridPesquisa->setRowCount(2);
    m_ultimaAcao.clear();
    Habilita(false);
    PLimpaCampos();
}

bool TFConsVendaPreco::CodEmpresaExit2(const QString& modo)
{
    QString codigo = CodEmpresa->text().trimmed();
    // When leaving the list with an empty code, the combo's chosen branch is used.
    if (codigo.isEmpty() && modo == QLatin1String("LOOKUP") && MostraEmpresa->currentIndex() >= 0)
        codigo = MostraEmpresa->currentData().toString();
    if (codigo.isEmpty()) {
        // Leaving an empty code opens the list instead of showing a message. It returns true, and
        // TrataTecla still does not move focus because the code is empty.
        if (modo == QLatin1String("EDIT")) {
            MostraEmpresa->setFocus();
            MostraEmpresa->showPopup();
            return true;
        }
        MsgInformacao(QStringLiteral("O código da Empresa não pode ficar vazio."));
        CodEmpresa->setFocus();
        return false;
    }
    // The code is padded to 2 characters by ZeroEsquerda before the lookup and the combo match.
    codigo = ZeroEsquerda(codigo, 2);
    if (!ConsultasVendaPreco::FFilialCadastrada(ConexaoConsVendaPreco(), codigo)) {
        MsgInformacao(QStringLiteral("A Empresa digitada não está cadastrada."));
        CodEmpresa->clear();
        MostraEmpresa->setCurrentIndex(-1);
        CodEmpresa->setFocus();
        return false;
    }
    // The padded code is written back, so the sales query uses the same text that was checked.
    CodEmpresa->setText(codigo);
    MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(codigo));
    return true;
}

// Returns true when the key is handled here. Other keys, and Enter anywhere other than the branch
// fields or a rejected shift, go to the base frame.
bool TFConsVendaPreco::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        // Enter on either branch field checks the branch, and focus moves to the start date only
        // once a valid code is set.
        if (w == CodEmpresa || w == MostraEmpresa) {
            if (CodEmpresaExit2(w == CodEmpresa ? QStringLiteral("EDIT") : QStringLiteral("LOOKUP")) &&
                !CodEmpresa->text().isEmpty())
                DataIni->setFocus();
            return true;
        }
        // A typed shift is looked up. An unknown one is cleared and focus stays on it, while a
        // known one falls through to the base frame.
        if (w == CodTurno && !CodTurno->text().trimmed().isEmpty()) {
            const QString turno = CodigosRelatorioPosto::FCodigoCadastrado(ConexaoConsVendaPreco(),
                                                                           CodigosRelatorioPosto::TTipo::Turno,
                                                                           CodTurno->text());
            if (turno.isEmpty()) {
                MsgInformacao(QStringLiteral("O Turno digitado não está cadastrado."));
                CodTurno->clear();
                MostraTurno->setCurrentIndex(-1);
                CodTurno->setFocus();
                return true;
            }
        }
    }
    // While a drop-down list is open, Escape goes to the base frame instead.
    if (e->key() == Qt::Key_Escape && !FListaAberta(this)) {
        // A consultation, or anything typed, is cleared; otherwise the form closes.
        if (!m_ultimaAcao.isEmpty() || !CodEmpresa->text().trimmed().isEmpty() || FDigitouDados()) {
            BtNovaConsultaClick();
            return true;
        }
        close();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(e);
}

void TFConsVendaPreco::BtConsultarClick()
{
    // The action is marked before validation, so Escape after a failed Consultar still clears the
    // form rather than closing it.
    m_ultimaAcao = QStringLiteral("C");
    // An empty modo reports an empty code instead of opening the list.
    if (!CodEmpresaExit2(QString()) || !DataIniExit2() || !DataFimExit2())
        return;
    // Both dates are required: the frame's checks let an empty one pass.
    for (TEditData* d : {DataIni, DataFim})
        if (!d->DataValor().isValid()) {
            MsgAviso((d == DataIni ? QStringLiteral("Data Inicial") : QStringLiteral("Data Final")) +
                     QStringLiteral(" não pode ficar em branco!"));
            d->setFocus();
            return;
        }
    // A reversed range is refused, e.g. 10/05 to 01/05, and the end date is cleared.
    if (DataFim->DataValor() < DataIni->DataValor()) {
        MsgInformacao(QStringLiteral("A Data Final não pode ser menor que a Data Inicial."));
        DataFim->clear();
        DataFim->setFocus();
        return;
    }
    // The form is disabled while the query and the reading run. It is re-enabled on both the empty
    // path and the filled path.
    setEnabled(false);
    // The shift is sent padded to 2 characters, or empty for any shift. The fuel group comes from
    // the signed-in context.
    auto consulta = ConsultasVendaPreco::FAbreVendas(ConexaoConsVendaPreco(), CodEmpresa->text(), DataIni->DataValor(),
                                                     DataFim->DataValor(), LoginContext().GrupoCombustivel,
                                                     CodTurno->text().trimmed().isEmpty()
                                                         ? QString()
                                                         : ZeroEsquerda(CodTurno->text().trimmed(), 2));
    TQueryBdeDbExpress& q = *consulta;
    // With no rows, BtNovaConsultaClick resets the form and clears m_ultimaAcao.
    if (q.IsEmpty()) {
        setEnabled(true);
        MsgInformacao(QStringLiteral("Não existem registros para os filtros informados."));
        BtNovaConsultaClick();
        return;
    }
    // FLeVendasPreco turns the rows into text lines and totals, and receives PProcesso as a
    // callback.
    const TVendasPreco vendas = FLeVendasPreco(q, [this] { PProcesso(); });
    m_totalQtde = vendas.quantidade;
    m_totalValor = vendas.valor;
    GridPesquisa->clearContents();
    // For example, 5 sales give 6 rows. The spare row holds no items, and PImprime skips it.
    GridPesquisa->setRowCount(int(vendas.linhas.size()) + 1); // always one empty row at the end
    for (int r = 0; r < vendas.linhas.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(vendas.linhas.at(r).at(c));
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridPesquisa->setItem(r, c, item);
        }
    // The totals are formatted with 3 decimals for quantity and 2 for value, matching the field
    // declarations.
    NeQuantidadeTotal->setText(FTextoVendaPreco("###,###,##0.000", m_totalQtde));
    NeValorTotal->setText(FTextoVendaPreco("###,###,##0.00", m_totalValor));
    // Processo may be null. Its text is cleared once reading ends.
    if (Processo)
        Processo->setText(QString());
    Habilita(true);
    setEnabled(true);
    GridPesquisa->setFocus();
    BtImprimir->setFocus();
}

// Imprimir prints the consultation on screen; its filters were checked by Consultar.
bool TFConsVendaPreco::ValidaFiltrosProprios() { return m_ultimaAcao == QLatin1String("C"); }

// Loads nothing, because the grid already holds the data. It only records "L", which no longer
// equals "C".
bool TFConsVendaPreco::PCarregaDados()
{
    m_ultimaAcao = QStringLiteral("L");
    return true;
}

// Prints from the grid and the totals fields as they stand on screen, not from the database, then
// resets the form.
void TFConsVendaPreco::PImprime()
{
    Title1 = QStringLiteral("EMPRESA: ") + MostraEmpresa->currentText();
    Title2 = QStringLiteral("PERIODO: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    // The shift line is blank when no shift was typed.
    Title3 = CodTurno->text().trimmed().isEmpty() ? QString() : QStringLiteral("TURNO: ") + MostraTurno->currentText();
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString igual(80, QLatin1Char('='));
    // The header and the rule lines below are 80 characters wide, matching PageWidth.
    linha(QStringLiteral("PRODUTO                               QUANTIDADE   PRECO UNITARIO    VALOR TOTAL"));
    linha(igual);
    for (int r = 0; r < GridPesquisa->rowCount(); ++r) {
        const QTableWidgetItem* produto = GridPesquisa->item(r, 0);
        // Rows without a product text are skipped, such as the spare row at the end.
        if (!produto || produto->text().isEmpty())
            continue;
        QStringList celulas;
        for (int c = 0; c < 4; ++c)
            celulas << GridPesquisa->item(r, c)->text();
        linha(FLinhaImpressaVendaPreco(celulas));
    }
    linha(igual);
    linha(FLinhaTotaisVendaPreco(NeQuantidadeTotal->text(), NeValorTotal->text()));
    linha(igual);
    // The page is closed before FinalizaSaida, and BtNovaConsultaClick then unlocks the filters
    // for a new search.
    s.NovaPagina();
    FinalizaSaida();
    BtNovaConsultaClick();
}
