/*
 * A Qt screen to add, alter, delete, view, search and print the Z-reduction totals kept in
 * ECFGERAL. The option buttons go through Escolhe and PExecutaOpcao. These start the option in
 * m_operacao and apply a TEstadoRedZ through MostraEstado, which sets the fields and places the
 * cursor. Enter on a date field runs DtUltRedExit, which looks up the printer and day through
 * FAbreReducoesZ and moves to the found state. Ok saves through PGravaReducaoZ or deletes through
 * FExcluiReducaoZ, while Cancelar, Voltar and Esc return the screen to rest. The form, the search
 * grid and the listing share the one query m_ecfGeral, so each look-up replaces what the others
 * saw.
 */
#include "fiscal/ecf/FDadosRedZ.h"
#include "fiscal/ecf/EstadosRedZ.h"
#include "fiscal/ecf/ListagemReducoesZ.h"
#include "fiscal/ecf/ReducoesZ.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/LigaMembros.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The option bar is one row of seven buttons. Each object name is what kMembrosRedZ and
// kTeclasRedZ use to reach the button.
const TItemPagina kOpcoesRedZ[] = {
    {TDefBotao(QStringLiteral("&Inclusão"), QStringLiteral("BtInc")), {0, 0}},
    {TDefBotao(QStringLiteral("&Alteração"), QStringLiteral("BtAlt")), {0, 1}},
    {TDefBotao(QStringLiteral("&Exclusão"), QStringLiteral("BtExc")), {0, 2}},
    {TDefBotao(QStringLiteral("&Consulta"), QStringLiteral("BtCons")), {0, 3}},
    {TDefBotao(QStringLiteral("&Lista"), QStringLiteral("BtLista")), {0, 4}},
    {TDefBotao(QStringLiteral("&Pesquisa"), QStringLiteral("BtPesq")), {0, 5}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 6}},
};

// The reduction's figures, each a value of up to 20 characters.
TDefCampo ValorRedZ(const QString& rotulo, const QString& nome)
{
    return TDefCampo(rotulo, nome).Numerico(2).Tamanho(20);
}

// One field per row. The eight figures come in the same order as Valores() and ColunasReducaoZ,
// and Ok and Cancelar sit side by side on the last row.
const TItemPagina kCamposRedZ[] = {
    {TDefCampo(QStringLiteral("ECF:"), QStringLiteral("ECF")).Tamanho(4), {0, 0}},
    {TDefCampo(QStringLiteral("Data da Última Redução:"), QStringLiteral("DtUltRed")).Data(), {1, 0}},
    {TDefCampo(QStringLiteral("Nº da Última Redução:"), QStringLiteral("NumUltRed")).Tamanho(4), {2, 0}},
    {ValorRedZ(QStringLiteral("Grande Total:"), QStringLiteral("GrdTotal")), {3, 0}},
    {ValorRedZ(QStringLiteral("Total Venda Líquida:"), QStringLiteral("TotVendLiq")), {4, 0}},
    {ValorRedZ(QStringLiteral("Cancelamentos:"), QStringLiteral("Cancelamentos")), {5, 0}},
    {ValorRedZ(QStringLiteral("Descontos:"), QStringLiteral("Descontos")), {6, 0}},
    {ValorRedZ(QStringLiteral("Sangria:"), QStringLiteral("Sangria")), {7, 0}},
    {ValorRedZ(QStringLiteral("Suprimentos:"), QStringLiteral("Suprimentos")), {8, 0}},
    {ValorRedZ(QStringLiteral("Acréscimos:"), QStringLiteral("Acrescimos")), {9, 0}},
    {ValorRedZ(QStringLiteral("Acréscimo Financeiro:"), QStringLiteral("AcrescimoFinanc")), {10, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {11, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {11, 1}},
};

// The search panel: its filters, the grid (made by the screen) and its buttons.
const TItemPagina kPesquisaRedZ[] = {
    {TDefCampo(QStringLiteral("ECF:"), QStringLiteral("ECFPesq")).Tamanho(4), {0, 0}},
    {TDefCampo(QStringLiteral("Data:"), QStringLiteral("DtUltRedPesq")).Data(), {0, 2}},
};
// Row 2 puts Limpar and Voltar under the grid, which the constructor places on row 1 across four
// columns.
const TItemPagina kBotoesPesquisaRedZ[] = {
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("btLimpar")), {2, 0}},
    {TDefBotao(QStringLiteral("&Voltar"), QStringLiteral("BtVoltar")), {2, 1}},
};

// Widget names paired with the members that FLigaMembros fills. Each name must match one given in
// the page tables above.
const TMembroTela<TFDadosRedZ> kMembrosRedZ[] = {
    {"BtInc", &TFDadosRedZ::BtInc}, {"BtAlt", &TFDadosRedZ::BtAlt}, {"BtExc", &TFDadosRedZ::BtExc},
    {"BtCons", &TFDadosRedZ::BtCons}, {"BtLista", &TFDadosRedZ::BtLista}, {"BtPesq", &TFDadosRedZ::BtPesq},
    {"BtSair", &TFDadosRedZ::BtSair}, {"ECF", &TFDadosRedZ::ECF}, {"DtUltRed", &TFDadosRedZ::DtUltRed},
    {"NumUltRed", &TFDadosRedZ::NumUltRed}, {"GrdTotal", &TFDadosRedZ::GrdTotal},
    {"TotVendLiq", &TFDadosRedZ::TotVendLiq}, {"Cancelamentos", &TFDadosRedZ::Cancelamentos},
    {"Descontos", &TFDadosRedZ::Descontos}, {"Sangria", &TFDadosRedZ::Sangria},
    {"Suprimentos", &TFDadosRedZ::Suprimentos}, {"Acrescimos", &TFDadosRedZ::Acrescimos},
    {"AcrescimoFinanc", &TFDadosRedZ::AcrescimoFinanc}, {"BtOk", &TFDadosRedZ::BtOk},
    {"BtCancelar", &TFDadosRedZ::BtCancelar}, {"ECFPesq", &TFDadosRedZ::ECFPesq},
    {"DtUltRedPesq", &TFDadosRedZ::DtUltRedPesq}, {"btLimpar", &TFDadosRedZ::btLimpar},
    {"BtVoltar", &TFDadosRedZ::BtVoltar},
};

// The F-keys of the option buttons (each clicks its button while enabled).
const std::pair<int, QPushButton* TFDadosRedZ::*> kTeclasRedZ[] = {
    {2, &TFDadosRedZ::BtInc}, {3, &TFDadosRedZ::BtAlt},   {4, &TFDadosRedZ::BtExc},
    {5, &TFDadosRedZ::BtCons}, {6, &TFDadosRedZ::BtLista}, {8, &TFDadosRedZ::BtPesq},
};

} // namespace

// Inclusão, Alteração, Exclusão, Consulta and Pesquisa are bound to Escolhe with their option.
// Sair closes the window, and the rest run their own handler. The constructor connects each entry
// to its button's clicked signal.
const std::pair<QPushButton* TFDadosRedZ::*, std::function<void(TFDadosRedZ&)>> TFDadosRedZ::kCliques[] = {
    {&TFDadosRedZ::BtInc, FIniciaOpcao(&TFDadosRedZ::Escolhe, TOpcao::Inclusao)},
    {&TFDadosRedZ::BtAlt, FIniciaOpcao(&TFDadosRedZ::Escolhe, TOpcao::Alteracao)},
    {&TFDadosRedZ::BtExc, FIniciaOpcao(&TFDadosRedZ::Escolhe, TOpcao::Exclusao)},
    {&TFDadosRedZ::BtCons, FIniciaOpcao(&TFDadosRedZ::Escolhe, TOpcao::Consulta)},
    {&TFDadosRedZ::BtPesq, FIniciaOpcao(&TFDadosRedZ::Escolhe, TOpcao::Pesquisa)},
    {&TFDadosRedZ::BtLista, &TFDadosRedZ::BtListaClick},
    {&TFDadosRedZ::BtSair, &QWidget::close},
    {&TFDadosRedZ::BtOk, &TFDadosRedZ::BtOkClick},
    {&TFDadosRedZ::BtCancelar, &TFDadosRedZ::BtCancelarClick},
    {&TFDadosRedZ::BtVoltar, &TFDadosRedZ::BtVoltarClick},
};

// Builds the option bar, the form and the hidden search panel in one column, binds the widgets to
// members, then connects the buttons. It ends at rest: the fields are closed, the option buttons
// are open, and Ok and Cancelar are closed.
TFDadosRedZ::TFDadosRedZ(QWidget* pai) : TFrmChildBasico(pai), m_ecfGeral(std::make_unique<TQueryBde>())
{
    setObjectName(QStringLiteral("FDadosRedZ"));
    setWindowTitle(QStringLiteral("Cadastro de Dados Gerais da Redução Z"));
    m_ecfGeral->DatabaseName = QStringLiteral("RoDuduriv");
    // Changes stay in the query until ApplyUpdates. This lets PGravaReducaoZ and FExcluiReducaoZ
    // drop them with CancelUpdates when a write fails.
    m_ecfGeral->CachedUpdates = true;
    m_ecfGeral->TableName = QStringLiteral("ECFGERAL");
    m_ecfGeral->KeyFields = QStringLiteral("CODEMPRESA;PDV;DTULTRED");
    auto* principal = new QVBoxLayout(this);
    auto* opcoes = new QWidget(this);
    TDeclaraPagina(opcoes).Declara(kOpcoesRedZ);
    auto* campos = new QWidget(this);
    TDeclaraPagina(campos).Declara(kCamposRedZ);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    TDeclaraPagina pesquisa(Panel2);
    pesquisa.Declara(kPesquisaRedZ);
    // The grid is placed by hand between the filters and the buttons, on row 1 spanning four
    // columns. It only gets the query once a search finds rows.
    GridDados = new TGradeDados(Panel2);
    GridDados->setObjectName(QStringLiteral("GridDados"));
    pesquisa.Em(GridDados, {1, 0, 1, 4});
    pesquisa.Declara(kBotoesPesquisaRedZ);
    for (QWidget* w : {opcoes, campos, Panel2})
        principal->addWidget(w);
    // The search panel is shown only while the Pesquisa option runs.
    Panel2->hide();
    // This must run before the connects below, which dereference the bound members.
    FLigaMembros<TFDadosRedZ>(this, kMembrosRedZ);
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    m_painel = new QLabel(this);
    BarraStatus->addWidget(m_painel);
    principal->addWidget(BarraStatus);

    // Each action takes the form by reference when clicked, so the table of pointers-to-members
    // can stay static.
    for (const auto& [botao, acao] : kCliques)
        connect(this->*botao, &QPushButton::clicked, this, [this, acao] { acao(*this); });
    // Limpar also closes the shared query and detaches the grid, so the next search starts without
    // old rows.
    connect(btLimpar, &QPushButton::clicked, this, [this] {
        ECFPesq->clear();
        DtUltRedPesq->clear();
        m_ecfGeral->Close();
        GridDados->DefineDataSet(nullptr);
        ECFPesq->setFocus();
    });
    PEditEnabled(false);
    PButtonEnabled(true);
    PButtonConfCancEnabled(false);
    BtInc->setFocus();
}

TFDadosRedZ::~TFDadosRedZ() = default;

// The eight figure fields, in the order of ColunasReducaoZ and TReducaoZ::Valores. PEditAtualiza
// and BtOkClick pair them by index, so this order must change together with those.
QList<TEditNumerico*> TFDadosRedZ::Valores() const
{
    return {GrdTotal, TotVendLiq, Cancelamentos, Descontos, Sangria, Suprimentos, Acrescimos, AcrescimoFinanc};
}

// The branch code comes from the login, and an empty printer drops that condition. Returns true
// when at least one row came back, and leaves the query open on those rows.
bool TFDadosRedZ::FMontaSqlECFGeral(const QString& ecf, const QString& data)
{
    return FAbreReducoesZ(*m_ecfGeral, LoginContext().CodEmpresa, ecf, FTextoParaData(data));
}

// Copies the query's current row into the form, with the figures taken by index through
// ColunasReducaoZ.
void TFDadosRedZ::PEditAtualiza()
{
    ECF->setText(m_ecfGeral->FieldByName(QStringLiteral("PDV")).AsString());
    DtUltRed->SetData(m_ecfGeral->FieldByName(QStringLiteral("DTULTRED")).AsDate());
    NumUltRed->setText(m_ecfGeral->FieldByName(QStringLiteral("NUMULTRED")).AsString());
    const QList<TEditNumerico*> v = Valores();
    for (int i = 0; i < v.size(); ++i)
        v[i]->SetValor(m_ecfGeral->FieldByName(QLatin1String(ColunasReducaoZ[i])).AsFloat());
}

// Empties the key fields and sets every figure to 0.
void TFDadosRedZ::PEditClear()
{
    ECF->clear();
    DtUltRed->clear();
    NumUltRed->clear();
    for (TEditNumerico* e : Valores())
        e->SetValor(0);
}

// Opens or closes all eleven fields at once, while MostraEstado sets them in groups instead.
void TFDadosRedZ::PEditEnabled(bool habilita)
{
    ECF->setEnabled(habilita);
    DtUltRed->setEnabled(habilita);
    NumUltRed->setEnabled(habilita);
    for (TEditNumerico* e : Valores())
        e->setEnabled(habilita);
}

// Only the six buttons that start an option; Sair is not touched here.
void TFDadosRedZ::PButtonEnabled(bool habilita)
{
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq})
        b->setEnabled(habilita);
}

void TFDadosRedZ::PButtonConfCancEnabled(bool habilita)
{
    BtOk->setEnabled(habilita);
    BtCancelar->setEnabled(habilita);
}

// Every option except Inclusão first looks up with empty printer and date text. When nothing comes
// back, it warns, clears the fields and does not start. Pesquisa only opens the search panel; the
// others go on to PExecutaOpcao.
void TFDadosRedZ::Escolhe(TOpcao opcao)
{
    if (opcao != TOpcao::Inclusao && !FMontaSqlECFGeral(QString(), QString())) {
        MsgAviso(QStringLiteral("Não Existe Dados Gerais da Redução Z Cadastrado !"));
        PEditClear();
        return;
    }
    if (opcao == TOpcao::Inclusao)
        PEditClear();
    if (opcao == TOpcao::Consulta && m_escolhaPesquisa && !m_ecfGeral->IsEmpty())
        PEditAtualiza();
    // The search does not use the form. It shows Panel2, closes the shared query and keeps the
    // option buttons shut until Voltar, Esc or a pick in the grid.
    if (opcao == TOpcao::Pesquisa) {
        m_operacao.Inicia(opcao);
        m_escolhaPesquisa = true;
        m_painel->setText(QStringLiteral("Pesquisa"));
        Panel2->show();
        m_ecfGeral->Close();
        PButtonEnabled(false);
        ECFPesq->setFocus();
        return;
    }
    if (opcao == TOpcao::Consulta)
        m_consultado = true;
    PExecutaOpcao(opcao);
}

// Starts the option, swaps the option buttons for Ok and Cancelar, names the option in the status
// bar and applies its starting state.
void TFDadosRedZ::PExecutaOpcao(TOpcao opcao)
{
    // The state is worked out from m_consultado and m_escolhaPesquisa as they stand, before
    // MostraEstado may change them.
    const TEstadoRedZ estado = FEstadoOpcaoRedZ(opcao, m_consultado, m_escolhaPesquisa);
    m_operacao.Inicia(opcao);
    PButtonConfCancEnabled(true);
    PButtonEnabled(false);
    m_painel->setText(FTituloOpcao(opcao));
    MostraEstado(estado);
}

// Applies one state. It clears first when asked, opens the key, number and figure fields as
// flagged, and puts the cursor where foco says.
void TFDadosRedZ::MostraEstado(const TEstadoRedZ& estado)
{
    if (estado.limpa)
        PEditClear();
    ECF->setEnabled(estado.chave);
    DtUltRed->setEnabled(estado.chave);
    NumUltRed->setEnabled(estado.numero);
    for (TEditNumerico* e : Valores())
        e->setEnabled(estado.valores);
    // m_consultado changes only when the state shows or forgets a reduction. With mostrado true it
    // becomes true, with only esquece true it becomes false, and with neither it keeps its value.
    if (estado.esquece || estado.mostrado)
        m_consultado = estado.mostrado;
    // With a reduction on display, Ok stays closed while Alteração, Exclusão and Cancelar open.
    // The pick from the search is spent at this point.
    if (estado.mostrado) {
        m_escolhaPesquisa = false;
        BtOk->setEnabled(false);
        for (QPushButton* b : {BtAlt, BtExc, BtCancelar})
            b->setEnabled(true);
    }
    // The list follows the order of TFoco (Ecf, Numero, GrandeTotal, Ok, Cancelar), so foco works
    // directly as an index; for example, GrandeTotal is index 2 and lands on GrdTotal.
    const QList<QWidget*> focos{ECF, NumUltRed, GrdTotal, BtOk, BtCancelar};
    focos.at(estado.foco)->setFocus();
}

// Runs on Enter in either date field. Outside the search, it completes and checks the typed date,
// then looks up the printer and day. In the search, it fills the grid from the filters. It returns
// false on every path.
bool TFDadosRedZ::DtUltRedExit(TEditData* campo)
{
    const bool pesquisa = m_operacao == TOpcao::Pesquisa;
    if (!pesquisa) {
        // An empty field is refused before CompletaData sees it.
        const QString completa = campo->Vazia() ? QString() : CompletaData(campo->text());
        const QString recusa = campo->Vazia()             ? QStringLiteral("Data da Última Redução Z não pode ficar em branco !!!")
                               : !FDataValida(completa) ? QStringLiteral("Data Inválida !!!")
                                                        : QString();
        if (!recusa.isEmpty()) {
            MsgAviso(recusa);
            campo->clear();
            campo->setFocus();
            return false;
        }
        // The field keeps the completed text, which DtUltRed->Data() passes to the look-up below.
        campo->setText(completa);
    }
    if (pesquisa) {
        // An empty ECFPesq drops the printer condition. When nothing is found, the filters are
        // emptied and the grid is left as it was.
        if (!FMontaSqlECFGeral(ECFPesq->text(), DtUltRedPesq->Data())) {
            MsgAviso(QStringLiteral("Não foi Localizado Dados da Redução neste ECF e Data !"));
            ECFPesq->clear();
            DtUltRedPesq->clear();
            ECFPesq->setFocus();
            return false;
        }
        // The grid takes the cursor, so the next Enter picks the row under it in TrataTecla.
        GridDados->DefineDataSet(m_ecfGeral.get());
        GridDados->setFocus();
        return false;
    }
    const bool achou = FMontaSqlECFGeral(ECF->text(), DtUltRed->Data());
    // A new reduction must not be there yet; any other must.
    if (achou == (m_operacao == TOpcao::Inclusao)) {
        MsgAviso(achou ? QStringLiteral("Dados da Redução já cadastrado !")
                       : QStringLiteral("Não foi Localizado Dados da Redução neste ECF e Data !"));
        PEditClear();
        ECF->setFocus();
        return false;
    }
    // Inclusão keeps what was typed, and the other options show the stored row that was found.
    if (m_operacao != TOpcao::Inclusao)
        PEditAtualiza();
    MostraEstado(FEstadoEncontradoRedZ(m_operacao.Opcao()));
    return false;
}

// Esc closes the window at rest (while BtInc is enabled) and otherwise cancels the running option.
// Enter picks a row in the search grid, pads printer and number, or runs the date check. All other
// keys go to the base class.
bool TFDadosRedZ::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        if (BtInc->isEnabled())
            close();
        else
            BtCancelarClick();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        QWidget* w = ControleDaTecla();
        if (m_escolhaPesquisa && w == GridDados && m_ecfGeral->Active() && !m_ecfGeral->IsEmpty()) {
            // With no current index, row 0 is taken.
            const int linha = GridDados->currentIndex().isValid() ? GridDados->currentIndex().row() : 0;
            m_ecfGeral->SetRecNo(linha);
            Panel2->hide();
            ECFPesq->clear();
            DtUltRedPesq->clear();
            // The search option ends before Consulta starts. m_consultado is cleared so the
            // starting state comes from the pick, since m_escolhaPesquisa is still true.
            m_operacao.Cancela();
            PEditAtualiza();
            m_consultado = false;
            PExecutaOpcao(TOpcao::Consulta);
            return true;
        }
        // ECFPesq is padded only when something was typed, so an empty filter still means every
        // printer.
        if (w == ECF)
            ECF->setText(ZeroEsquerda(ECF->text(), 4));
        else if (w == ECFPesq && !ECFPesq->text().isEmpty())
            ECFPesq->setText(ZeroEsquerda(ECFPesq->text(), 4));
        else if (w == NumUltRed)
            NumUltRed->setText(ZeroEsquerda(NumUltRed->text(), 4));
        else if (w == DtUltRed || w == DtUltRedPesq) {
            // Returning true keeps the key from reaching the base class.
            DtUltRedExit(static_cast<TEditData*>(w));
            return true;
        }
    }
    return TFrmChildBasico::TrataTecla(evento);
}

// F2 to F6 and F8 click their button when it is enabled. A listed key is consumed even while its
// button is disabled, and any other key returns false.
bool TFDadosRedZ::TeclaFuncao(int numero)
{
    for (const auto& [tecla, membro] : kTeclasRedZ)
        if (tecla == numero) {
            if ((this->*membro)->isEnabled())
                (this->*membro)->click();
            return true;
        }
    return false;
}

// Inclusão and Alteração save the form as a TReducaoZ, Exclusão asks first and then deletes, and
// Consulta writes nothing. On success, or when the deletion is declined, the key fields reopen and
// the form empties.
void TFDadosRedZ::BtOkClick()
{
    const QString empresa = LoginContext().CodEmpresa;
    try {
        if (m_operacao == TOpcao::Inclusao || m_operacao == TOpcao::Alteracao) {
            TReducaoZ r;
            r.Ecf = ECF->text();
            r.Data = DtUltRed->DataValor();
            r.Numero = NumUltRed->text();
            const QList<TEditNumerico*> v = Valores();
            for (int i = 0; i < v.size(); ++i)
                r.Valores[i] = v[i]->Valor();
            // The last argument chooses between appending a new row and editing the row found.
            PGravaReducaoZ(*m_ecfGeral, empresa, r, m_operacao == TOpcao::Inclusao);
            // After Alteração all fields close, and only ECF and the date reopen below.
            if (m_operacao == TOpcao::Alteracao)
                PEditEnabled(false);
        } else if (m_operacao == TOpcao::Exclusao) {
            if (MsgPergunta(QStringLiteral("Confirma exclusão destes Dados ?"))) {
                if (!FExcluiReducaoZ(*m_ecfGeral, empresa, ECF->text(), DtUltRed->DataValor())) {
                    MsgAviso(QStringLiteral("Dados Não Excluído, não foi localizado !"));
                    PEditClear();
                    return;
                }
                PEditEnabled(false);
            }
        }
    } catch (const Exception& e) {
        // The typed values stay on screen.
        MsgErro(e.Message());
        return;
    }
    ECF->setEnabled(true);
    DtUltRed->setEnabled(true);
    PEditClear();
    ECF->setFocus();
}

// Ends any option, the search included, clears both flags and returns the screen to the rest state
// the constructor left.
void TFDadosRedZ::BtCancelarClick()
{
    m_painel->clear();
    if (m_operacao == TOpcao::Pesquisa)
        Panel2->hide();
    m_operacao.Cancela();
    m_escolhaPesquisa = false;
    m_consultado = false;
    PEditClear();
    PEditEnabled(false);
    PButtonEnabled(true);
    PButtonConfCancEnabled(false);
    BtInc->setFocus();
}

// Leaves the search without picking. Unlike Cancelar, it keeps m_consultado and what the form
// shows.
void TFDadosRedZ::BtVoltarClick()
{
    Panel2->hide();
    m_escolhaPesquisa = false;
    m_operacao.Cancela();
    ECFPesq->clear();
    DtUltRedPesq->clear();
    PEditEnabled(false);
    PButtonConfCancEnabled(false);
    PButtonEnabled(true);
    BtInc->setFocus();
}

// Opens the print dialog with C preset. C coming back prints nothing, V gives a preview, and any
// other letter prints without preview.
void TFDadosRedZ::BtListaClick()
{
    m_painel->setText(QStringLiteral("Listar"));
    TTelaImp tela(this, m_ecfGeral->Connection());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = objectName();
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta != QLatin1String("C"))
        PGeraImpressao(resposta == QLatin1String("V"));
    m_painel->clear();
}

// Sets up a 60-line page with header and column titles, and stops when ConfiguraPrintFast returns
// false. The width of 160 is set after that call, so it replaces any width the call gave, and it
// matches the ruled lines of PListaReducoesZ.
void TFDadosRedZ::PGeraImpressao(bool previa)
{
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PFDados"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = previa;
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("Relatório Dados Gerais da Redução Z");
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.ColHeader1 = QStringLiteral(
        "ECF,000;DT.ULT.RED.,006;NºULT.RED.,018;GRANDE TOTAL,033;TOT.VENDA LIQ.,048;CANCELAMENTOS,066;DESCONTOS,087;"
        "SANGRIA,106;SUPRIMENTO,120;ACRESCIMOS,135;ACRESC.FINAN.,147");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_ecfGeral->Connection());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_ecfGeral->Connection());
    if (!ConfiguraPrintFast(pf, QStringLiteral("FDadosRedZ"), relatorP, rlPadrao))
        return;
    pf.PageWidth = 160;
    // This reopens m_ecfGeral on every reduction of the branch, so the form's last look-up is gone
    // after a listing.
    PListaReducoesZ(*m_ecfGeral, LoginContext().CodEmpresa, pf);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
