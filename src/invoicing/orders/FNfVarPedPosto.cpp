/*
 * Drives the "Nf de Vários Pedidos" screen. It builds the fields and buttons from the two
 * declaration tables, then steps the user from the operation and customer through finding orders,
 * marking them, filling the terms and invoicing. m_pedidos is the state every step shares:
 * Localiza or Localizar por Fatura fills it, the grid mirrors it row for row, marks toggle in it,
 * and the total, the order text and the invoice options are read from it. TrataTecla runs each
 * field's check on Enter before moving focus. PCamposLimpa returns the screen to its start after a
 * cancel, an empty search or a finished invoice, and the NFs just made are kept for reprinting.
 */
#include "invoicing/orders/FNfVarPedPosto.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/VerificacoesCampo.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "invoicing/orders/ConsultasNfVarPedPosto.h"
#include "invoicing/orders/ImprimeNota.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Same mask as the grid's value column, so the total label and the rows look alike.
QString MascaraFNfVarPedPosto(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v).trimmed(); }
QDate DataFNfVarPedPosto(const QString& t) { return TListaPedidosNf::Data(t); }


// The filter, the terms and the invoice shown, in the order Tab visits them.
TDefCampo CampoNfVarPed(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}
const TItemPagina kCamposNfVarPed[] = {
    {CampoNfVarPed("Operação", "CodOper", 3), {0, 0}},
    {CampoNfVarPed("Cliente", "CodCliente", 8), {1, 0}},
    {CampoNfVarPed("Período", "DataIni", 10), {2, 0}},
    {CampoNfVarPed("", "DataFim", 10), {2, 2}},
    {CampoNfVarPed("Prazo", "CodPrazo", 3), {5, 0}},
    {CampoNfVarPed("Venc. Específico", "VencEspecifico", 10), {5, 2}},
    {CampoNfVarPed("Desconto %", "DescontoPerc", 12), {6, 0}},
    {CampoNfVarPed("Desconto Vlr", "DescontoVlr", 12), {6, 2}},
    {CampoNfVarPed("Transportadora", "CodTranspt", 4), {7, 0}},
    {CampoNfVarPed("Número Nf", "NumerNf", 8).SoLeitura(), {10, 0}},
    {CampoNfVarPed("Série", "Serie", 1).SoLeitura(), {10, 2}},
    {CampoNfVarPed("Emissão", "Dt_Emissao", 10).SoLeitura(), {11, 0}},
    {TDefRotulo(QStringLiteral("MostraCliente")), {1, 2, 1, 3}},
    {TDefRotulo(QStringLiteral("lblTotSelecionados"), QStringLiteral("0,00")), {4, 4}},
};

// The orders found, the buttons (Enter on one presses it, as in any dialog)
// and the marks.
const TItemPagina kControlesNfVarPed[] = {
    {TDefGrade(QStringLiteral("GridPedidos"), {QStringLiteral("OK"), QStringLiteral("Tipo"), QStringLiteral("Pedido"),
                                               QStringLiteral("Data"), QStringLiteral("Valor")}),
     {3, 0, 1, 5}},
    {TDefBotao(QStringLiteral("&Localiza"), QStringLiteral("BtLocaliza")).ClicaComEnter(), {2, 3}},
    {TDefBotao(QStringLiteral("&Encerra Seleção"), QStringLiteral("BtEncerraSelecao")).ClicaComEnter().Oculto(), {4, 0}},
    {TDefBotao(QStringLiteral("&Fatura"), QStringLiteral("BtFatura")).ClicaComEnter(), {12, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).ClicaComEnter(), {12, 3}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {12, 4}},
    {TDefBotao(QStringLiteral("&Imprimir Nota"), QStringLiteral("BtImprimir")).ClicaComEnter().Desabilitado(), {12, 2}},
    {TDefBotao(QStringLiteral("&Localizar por Valor"), QStringLiteral("BtLoc"))
         .ClicaComEnter()
         .Dica(QStringLiteral("Localizar por valor do pedido"))
         .Desabilitado(),
     {4, 1}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtPrazo")).ClicaComEnter(), {5, 4}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtTransp")).ClicaComEnter(), {7, 2}},
    {TDefBotao(QStringLiteral("Localizar &por Fatura"), QStringLiteral("BtLocalizaFatura")).ClicaComEnter().Desabilitado(),
     {2, 4}},
    {TDefCaixa(QStringLiteral("Incluir só pedidos faturados ?"), QStringLiteral("IncluirFaturados")), {0, 2}},
    {TDefCaixa(QStringLiteral("Incluir pedidos na Observação ?"), QStringLiteral("CkPedObs")), {0, 3}},
    {TDefCaixa(QStringLiteral("Incluir pedidos nos Dados Ad. ?"), QStringLiteral("CkPedDadosAd")), {0, 4}},
    {TDefRotulo(QStringLiteral("LbTotal"), QStringLiteral("Total :")), {4, 3}},
};

} // namespace

// The default texts and the NF number are loaded only after every widget exists, since they write
// into Observacao, DadosAdic and NumerNf. HabilitaFatura(false) then locks the terms until an
// order is marked.
TFNfVarPedPosto::TFNfVarPedPosto(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FNfVarPedPosto"));
    setWindowTitle(QStringLiteral("Nf de Vários Pedidos"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Esta função só emite Nf de pedidos que já deram baixa no estoque"), this));
    auto* campos = new QWidget(this);
    l->addWidget(campos);
    TDeclaraPagina p(campos);
    ATRIBUI_DECLARADOS(p.Declara(kCamposNfVarPed), CodOper, CodCliente, DataIni, DataFim, CodPrazo, VencEspecifico,
                      DescontoPerc, DescontoVlr, CodTranspt, NumerNf, Serie, Dt_Emissao, MostraCliente,
                      lblTotSelecionados);
    // The series is fixed here and is read-only; it goes into the invoice options and into the
    // print.
    Serie->setText(QStringLiteral("U"));
    Observacao = new QPlainTextEdit(campos);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    DadosAdic = new QPlainTextEdit(campos);
    DadosAdic->setObjectName(QStringLiteral("DadosAdic"));
    for (QPlainTextEdit* t : {Observacao, DadosAdic}) {
        // Lets Tab leave the text boxes, as their labels ask, instead of typing a tab.
        t->setTabChangesFocus(true);
        // "Configurar" of their pop-up menu edits the branch's default texts.
        auto* configurar = new QAction(QStringLiteral("Configurar"), t);
        configurar->setObjectName(QStringLiteral("Configurar"));
        connect(configurar, &QAction::triggered, this, [this] { Configurar(); });
        t->addAction(configurar);
        t->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    p.Em(Observacao, QStringLiteral("Observação <Tab> p/ sair"), {8, 0, 1, 4});
    p.Em(DadosAdic, QStringLiteral("Dados Adicionais <Tab> p/ sair"), {9, 0, 1, 4});
    ATRIBUI_DECLARADOS(p.Declara(kControlesNfVarPed), GridPedidos, BtLocaliza, BtEncerraSelecao, BtFatura, BtCancelar,
                      BtSair, BtImprimir, BtLoc, BtPrazo, BtTransp, BtLocalizaFatura, IncluirFaturados, CkPedObs,
                      CkPedDadosAd);
    // Shown checked but locked, so this option is only displayed.
    IncluirFaturados->setChecked(true);
    IncluirFaturados->setEnabled(false);
    CkPedDadosAd->setChecked(true);

    connect(BtLocaliza, &QPushButton::clicked, this, [this] { BtLocalizaClick(); });
    // Ending the selection also writes the marked codes into the text chosen by the two boxes.
    connect(BtEncerraSelecao, &QPushButton::clicked, this, [this] {
        EncerraSelecao();
        PPedidosObs();
    });
    connect(BtLoc, &QPushButton::clicked, this, [this] { BtLocClick(); });
    connect(BtPrazo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCdPra")); });
    connect(BtTransp, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadTrans")); });
    connect(BtLocalizaFatura, &QPushButton::clicked, this, [this] { BtLocalizaFaturaClick(); });
    connect(CkPedObs, &QCheckBox::clicked, this, [this] { PPedidosObs(); });
    connect(CkPedDadosAd, &QCheckBox::clicked, this, [this] { PPedidosObs(); });
    connect(BtFatura, &QPushButton::clicked, this, [this] { BtFaturaClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { PCamposLimpa(); });
    // Reprints the NFs of the last run, which are kept after the fields are cleared.
    connect(BtImprimir, &QPushButton::clicked, this, [this] { ImprimeNota(m_ultimosNumeros); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    connect(GridPedidos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { AlternaMarca(linha); });

    Dt_Emissao->setText(LoginContext().DataMovimento);
    CarregaTextos();
    MostraNumero();
    HabilitaFatura(false);
    CodOper->setFocus();
}

TConexao* TFNfVarPedPosto::Conexao() const { return ConexaoPrincipal(); }

TConsultasNfVarPedPosto TFNfVarPedPosto::Consultas() const { return TConsultasNfVarPedPosto(Conexao()); }

void TFNfVarPedPosto::MostraNumero()
{
    // With no NUMERNF row the screen cannot number an NF. The close is queued with a zero-delay
    // timer so it runs from the event loop, after the constructor that calls this has finished.
    const QString n = Consultas().NumeroNF(LoginContext().CodEmpresa);
    if (n.isEmpty()) {
        MsgErro(QStringLiteral("Atenção, não achou o registro em NumerNf para esta empresa !"));
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    NumerNf->setText(n);
}

// Empty or unreadable text leaves 0, so a blank discount counts as none.
double TFNfVarPedPosto::Numero(QLineEdit* e) const
{
    double v = 0;
    TListaPedidosNf::ValorDigitado(e->text(), v);
    return v;
}

// The selection ends on the terms; with no order marked the invoicing is
// given up once the user agrees.
void TFNfVarPedPosto::EncerraSelecao()
{
    if (TListaPedidosNf::AlgumMarcado(m_pedidos))
        CodPrazo->setFocus();
    else if (MsgPergunta(QStringLiteral("Nenhum pedido selecionado. Abortar este faturamento ?")))
        PCamposLimpa();
}

// Returns true when the key is handled here. Keys the grid does not use return false without
// reaching the base handler.
bool TFNfVarPedPosto::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    QWidget* w = ControleDaTecla();
    if (w == GridPedidos) {
        if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
            AlternaMarca(GridPedidos->currentRow());
            return true;
        }
        if (k == Qt::Key_Escape) {
            EncerraSelecao();
            return true;
        }
        return false;
    }
    // A field in the table consumes Enter whether or not its check passes: focus moves only on
    // success, and the base handler does not see the key.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Each field's check, and where Enter goes once it passes.
        const std::tuple<QWidget*, bool (TFNfVarPedPosto::*)(), QWidget*> saidas[] = {
            {CodOper, &TFNfVarPedPosto::CodOperExit, CodCliente},
            {CodCliente, &TFNfVarPedPosto::CodClienteExit, DataIni},
            {CodPrazo, &TFNfVarPedPosto::CodPrazoExit, DescontoPerc},
            {CodTranspt, &TFNfVarPedPosto::CodTransptExit, Observacao},
            {VencEspecifico, &TFNfVarPedPosto::VencEspecificoExit, DescontoPerc}};
        for (const auto& [campo, confere, proximo] : saidas)
            if (w == campo) {
                if ((this->*confere)())
                    proximo->setFocus();
                return true;
            }
        // The discount field is not in the table. It is corrected and the total is redone, and
        // Enter then still goes on to the base handler.
        if (w == DescontoVlr) {
            if (Numero(DescontoVlr) < 0) {
                MsgInformacao(QStringLiteral("O valor do desconto não pode ser menor que 0(Zero)!"));
                DescontoVlr->setText(QStringLiteral("0,00"));
            }
            AtualizaTotal();
        }
    }
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFNfVarPedPosto::CodOperExit()
{
    if (CodOper->text().trimmed().isEmpty())
        return true;
    // Zero-fills before the lookup: "5" becomes "005". Whether the operation is valid also decides
    // whether the search by invoice is on offer.
    CodOper->setText(CodOper->text().trimmed().rightJustified(3, QLatin1Char('0')));
    const bool valida = TFaturaVariosPedidos(Conexao()).OperacaoValida(CodOper->text());
    BtLocalizaFatura->setEnabled(valida);
    if (valida)
        return true;
    MsgAviso(QStringLiteral("Operação não cadastrada ou inválida !"));
    CodOper->clear();
    return false;
}

bool TFNfVarPedPosto::CodClienteExit()
{
    // An empty field opens the customer search. The shared result is cleared before and after the
    // search so a past choice is not reused, and cancelling the search refuses the field.
    if (CodCliente->text().trimmed().isEmpty()) {
        // An empty customer opens the customer search (one at a time).
        if (FPesqCliente)
            return false;
        ResultadoPesqCliente().Limpa();
        auto* pesquisa = new TFPesqCliente(this);
        FPesqCliente = pesquisa;
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        const QString escolhido = ResultadoPesqCliente().Codigo;
        ResultadoPesqCliente().Limpa();
        if (escolhido.isEmpty())
            return false;
        CodCliente->setText(escolhido);
    }
    TQueryBdeDbExpress cliente(Conexao());
    // A code that fails validation or the credit check empties the field and the shown name, and
    // the exit is refused.
    if (!FValidaCodCliente(*CodCliente, cliente) || !FVerificaCreditoCliente(cliente, *CodCliente, 0)) {
        CodCliente->clear();
        MostraCliente->clear();
        return false;
    }
    MostraCliente->setText(Consultas().NomeCliente(CodCliente->text()));
    return true;
}

// A code typed is zero-filled and must be registered: refused, it is emptied.
bool TFNfVarPedPosto::CodigoCadastrado(QLineEdit* campo, int digitos, bool (TConsultasNfVarPedPosto::*existe)(const QString&) const,
                                       const QString& recusa)
{
    if (campo->text().trimmed().isEmpty())
        return true;
    // With digitos 3, "7" becomes "007" before the lookup, and the padded text stays in the field.
    campo->setText(campo->text().trimmed().rightJustified(digitos, QLatin1Char('0')));
    if ((Consultas().*existe)(campo->text()))
        return true;
    MsgAviso(recusa);
    campo->clear();
    return false;
}

bool TFNfVarPedPosto::CodPrazoExit()
{
    return CodigoCadastrado(CodPrazo, 3, &TConsultasNfVarPedPosto::PrazoExiste, QStringLiteral("Codigo do prazo não cadastrado !"));
}

void TFNfVarPedPosto::BtLocalizaClick()
{
    lblTotSelecionados->setText(QStringLiteral("0,00"));
    // Empty or invalid dates are replaced with far fixed bounds, so the period is open at that
    // end; the bounds stay visible in the fields.
    if (DataFNfVarPedPosto(DataIni->text()).isNull())
        DataIni->setText(QStringLiteral("01/01/1950"));
    if (DataFNfVarPedPosto(DataFim->text()).isNull())
        DataFim->setText(QStringLiteral("01/01/2999"));
    m_pedidos = TFaturaVariosPedidos(Conexao()).Localiza(LoginContext().CodEmpresa, CodCliente->text().trimmed(),
                                                         DataFNfVarPedPosto(DataIni->text()), DataFNfVarPedPosto(DataFim->text()));
    GridPedidos->setRowCount(0);
    // An empty result resets the whole screen, the operation included.
    if (m_pedidos.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum pedido faturado foi localizado para este cliente neste período !"));
        PCamposLimpa();
        return;
    }
    MostraPedidos();
    // While orders are being selected, Localiza is locked and the value search and Encerra Seleção
    // become available.
    BtLocaliza->setEnabled(false);
    BtLoc->setEnabled(true);
    BtEncerraSelecao->show();
    // The cursor goes to column 1 rather than to the mark column.
    GridPedidos->setCurrentCell(0, 1);
    GridPedidos->setFocus();
}

void TFNfVarPedPosto::AlternaMarca(int linha)
{
    // currentRow is -1 on an empty grid; that row, like any row past the end of the list, is
    // ignored.
    if (linha < 0 || linha >= m_pedidos.size())
        return;
    m_pedidos[linha].Marcado = !m_pedidos[linha].Marcado;
    // Grid row and list index match because the rows were built from m_pedidos in order.
    GridPedidos->item(linha, 0)->setText(m_pedidos[linha].Marcado ? QStringLiteral("*") : QStringLiteral("  "));
    AtualizaTotal();
}

void TFNfVarPedPosto::AtualizaTotal()
{
    // Only the value discount is taken off here; the percentage is not. With 100 and 250,50 marked
    // and "10,50" in Desconto Vlr, the label shows 340.
    lblTotSelecionados->setText(MascaraFNfVarPedPosto(TListaPedidosNf::TotalMarcado(m_pedidos) - Numero(DescontoVlr)));
    // Unmarking the last order locks the terms again.
    HabilitaFatura(TListaPedidosNf::AlgumMarcado(m_pedidos));
}

void TFNfVarPedPosto::HabilitaFatura(bool sim)
{
    // BtFatura is not in this list, so its state is left as it is.
    for (QWidget* w : {static_cast<QWidget*>(CodPrazo), static_cast<QWidget*>(VencEspecifico),
                       static_cast<QWidget*>(BtPrazo), static_cast<QWidget*>(BtTransp),
                       static_cast<QWidget*>(DescontoPerc), static_cast<QWidget*>(DescontoVlr),
                       static_cast<QWidget*>(CodTranspt), static_cast<QWidget*>(Observacao),
                       static_cast<QWidget*>(DadosAdic)})
        w->setEnabled(sim);
}

void TFNfVarPedPosto::BtFaturaClick()
{
    TOpcoesFaturaVarios o;
    o.CodEmpresa = LoginContext().CodEmpresa;
    o.CodOper = CodOper->text().trimmed();
    o.CodCliente = CodCliente->text().trimmed();
    o.CodPrazo = CodPrazo->text().trimmed();
    o.CodTranspt = CodTranspt->text().trimmed();
    o.Serie = Serie->text().trimmed();
    o.DtEmissao = DataFNfVarPedPosto(Dt_Emissao->text());
    o.VencEspecifico = DataFNfVarPedPosto(VencEspecifico->text());
    o.DescontoPerc = Numero(DescontoPerc);
    o.DescontoVlr = Numero(DescontoVlr);
    o.Observacao = Observacao->toPlainText();
    o.DadosAdic = DadosAdic->toPlainText();
    o.PedidosNaObservacao = CkPedObs->isChecked();
    // The whole list is passed with its marks, unmarked orders included.
    o.Pedidos = m_pedidos;
    // The credit routine's messages are shown; a customer it empties (blocked
    // or deactivated meanwhile) stops the run.
    if (!m_pedidos.isEmpty() && !CodCliente->text().trimmed().isEmpty()) {
        TQueryBdeDbExpress cliente(Conexao());
        // The result is ignored; what counts is only whether the call emptied CodCliente.
        FVerificaCreditoCliente(cliente, *CodCliente, 0);
        if (CodCliente->text().trimmed().isEmpty()) {
            MostraCliente->clear();
            return;
        }
    }
    QStringList numeros;
    // On failure nothing is cleared, so the user can correct the terms. If neither a term code nor
    // a due date was given, the cursor goes to the due date.
    if (!TFaturaVariosPedidos(Conexao()).Fatura(o, numeros)) {
        if (o.CodPrazo.isEmpty() && !o.VencEspecifico.isValid() && !m_pedidos.isEmpty())
            VencEspecifico->setFocus();
        return;
    }
    // The orders are invoiced: the list goes whatever the print does, and
    // the print of this run's NFs stays on offer.
    m_ultimosNumeros = numeros;
    // The observation and its flag are kept with the numbers because PCamposLimpa clears the
    // fields a reprint would otherwise read.
    m_ultimaObservacao = o.Observacao;
    m_ultimaPedidosObs = o.PedidosNaObservacao;
    PCamposLimpa();
    BtImprimir->setEnabled(true);
    ImprimeNota(numeros);
}

void TFNfVarPedPosto::ImprimeNota(const QStringList& numeros)
{
    if (numeros.isEmpty())
        return;
    // Without a layout there is nothing to print: say where it is made.
    if (!TImprimeNotaVarios(Conexao()).TabulacaoConfigurada()) {
        MsgAviso(TImprimeNotaVarios::MsgTabulacaoNaoConfigurada());
        return;
    }
    TTelaImp tela(this, Conexao());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FNfVarPedPosto");
    // Preset to "C" so a dialog closed without a choice counts as cancel. After the dialog, "V"
    // previews and any other answer prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("ptfNota"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.PageHeader = false;
    pf.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Conexao());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Conexao());
    if (!ConfiguraPrintFast(pf, QStringLiteral("FNfVarPedPosto"), relatorP, rlPadrao))
        return;
    // Set after ConfiguraPrintFast so this width overrides the stored setup.
    pf.PageWidth = 160;
    try {
        const QStringList linhas = TImprimeNotaVarios(Conexao()).Linhas(LoginContext().CodEmpresa, numeros, Serie->text(),
                                                                       m_ultimaObservacao, m_ultimaPedidosObs);
        // Continuous forms: no page breaks between the NF pages.
        pf.QtLines = int(linhas.size()) + 1;
        for (const QString& l : linhas)
            pf.PImprimeColuna(QString(), l, 0, true);
    } catch (const Exception& e) {
        MsgAviso(e.Message());
    }
    // The report is finished on every path.
    pf.PFinalizaRelatorio();
}

void TFNfVarPedPosto::PCamposLimpa()
{
    // Serie, Dt_Emissao and the three boxes keep their values. The default texts and the NF number
    // are read again from the database.
    m_pedidos.clear();
    GridPedidos->setRowCount(0);
    for (QLineEdit* e : {CodCliente, DataIni, DataFim, CodPrazo, VencEspecifico, DescontoPerc, DescontoVlr, CodTranspt,
                         CodOper})
        e->clear();
    MostraCliente->clear();
    Observacao->clear();
    DadosAdic->clear();
    lblTotSelecionados->setText(QStringLiteral("0,00"));
    BtLocaliza->setEnabled(true);
    BtLoc->setEnabled(false);
    BtLocalizaFatura->setEnabled(false);
    BtEncerraSelecao->hide();
    HabilitaFatura(false);
    CarregaTextos();
    MostraNumero();
    CodOper->setFocus();
}

void TFNfVarPedPosto::CarregaTextos()
{
    Observacao->setPlainText(Consultas().ObservacaoNF());
    DadosAdic->setPlainText(Consultas().DadosAdicNF());
}

void TFNfVarPedPosto::PPedidosObs()
{
    // With both boxes off, the texts are left as they are.
    if (!CkPedObs->isChecked() && !CkPedDadosAd->isChecked())
        return;
    const QString texto = TListaPedidosNf::TextoPedidos(m_pedidos, Consultas().TamanhoObs());
    if (texto.isEmpty())
        return;
    // Observação wins when both boxes are checked. The chosen box's whole text is replaced,
    // dropping anything typed there. Since CkPedDadosAd starts checked, the codes go to Dados
    // Adicionais by default.
    if (CkPedObs->isChecked())
        Observacao->setPlainText(texto);
    else
        DadosAdic->setPlainText(texto);
}

void TFNfVarPedPosto::BtLocClick()
{
    QString valor;
    if (!PerguntaValor(QStringLiteral("Localizar Pedido"), QStringLiteral("Digite o valor do Pedido:"), valor))
        return;
    double v = 0;
    if (!TListaPedidosNf::ValorDigitado(valor, v)) {
        MsgErro(valor + QStringLiteral(" não é um numéro válido!"));
        return;
    }
    // The value search toggles the mark, so finding an order that is already marked unmarks it.
    // When several orders share the value, the first in the list is taken.
    const int i = TListaPedidosNf::PedidoDoValor(m_pedidos, v);
    if (i >= 0) {
        GridPedidos->setCurrentCell(i, 1);
        AlternaMarca(i);
        return;
    }
    MsgInformacao(QStringLiteral("Pedido não cadastrado!"));
}

void TFNfVarPedPosto::MostraPedidos()
{
    PPreencheLinhas(GridPedidos, TListaPedidosNf::Linhas(m_pedidos));
}

void TFNfVarPedPosto::BtLocalizaFaturaClick()
{
    // The operation is checked again here, not only when Enter is pressed on its field.
    if (CodOper->text().trimmed().isEmpty() || !TFaturaVariosPedidos(Conexao()).OperacaoValida(CodOper->text().trimmed())) {
        MsgInformacao(QStringLiteral("Favor informar o Código de Operação!"));
        CodOper->setFocus();
        return;
    }
    QString fatura;
    if (!PerguntaValor(QStringLiteral("Localizar Pedido"), QStringLiteral("Digite número da fatura:"), fatura))
        return;
    // Zero-filled to 8 like the NF numbers: "42" becomes "00000042".
    fatura = fatura.trimmed().rightJustified(8, QLatin1Char('0'));
    QString cliente;
    const QList<TPedidoFatura> pedidos =
        TFaturaVariosPedidos(Conexao()).LocalizaPorFatura(LoginContext().CodEmpresa, fatura, cliente);
    if (pedidos.isEmpty()) {
        MsgInformacao(QStringLiteral("Fatura não cadastrada!"));
        return;
    }
    CodCliente->setText(cliente);
    // The customer taken from the invoice goes through the same validation and credit check as a
    // typed one. A refusal leaves the found orders unused.
    if (!CodClienteExit())
        return;
    m_pedidos = pedidos;
    MostraPedidos();
    BtLoc->setEnabled(true);
    BtLocalizaFatura->setEnabled(false);
    BtLocaliza->setEnabled(false);
    BtEncerraSelecao->show();
    // Unlike Localiza, this sets the total and the terms at once, from whatever marks the loaded
    // list carries.
    AtualizaTotal();
    GridPedidos->setCurrentCell(0, 1);
    GridPedidos->setFocus();
}

bool TFNfVarPedPosto::CodTransptExit()
{
    return CodigoCadastrado(CodTranspt, 4, &TConsultasNfVarPedPosto::TransportadoraExiste,
                            QStringLiteral("Codigo da transportadora não cadastrada !"));
}

bool TFNfVarPedPosto::VencEspecificoExit()
{
    // An empty due date is accepted; otherwise it must be a valid date that is not before the
    // issue date.
    const QString erro = TListaPedidosNf::VerificaVencimento(VencEspecifico->text(), Dt_Emissao->text());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    return false;
}

void TFNfVarPedPosto::Configurar()
{
    // Once the default texts are edited they are reloaded, replacing whatever the two boxes held.
    AbreTelaModal(QStringLiteral("TFConfObserv"));
    CarregaTextos();
}
