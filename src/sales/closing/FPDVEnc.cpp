/*
 * Provides the "Finalizar Venda" window. It builds its pages from declared tables, takes the sale
 * from the sales screen in PreparaFechamento and lets the operator spread the payment over cash,
 * cheques, receivables, agreements, a bank deposit, a proposal and financing. It also implements
 * ITelaEncerramentoPdv, so the confirmation in TEncerramentoPdv drives it back. Totals live in
 * m_totais and the sale's state in m_estado, and Mostra redraws them after each change. TrataTecla
 * routes the keys: Enter is offered to each page's handler in turn, Escape leaves the current
 * page, and function keys click the bottom row. PreparaFechamento sets m_tela, m_dados and m_par,
 * which the later steps read.
 */
#include "sales/closing/FPDVEnc.h"
#include "sales/closing/FPDVEncComum.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/ImprimeEntrega.h"
#include "sales/pos/InfSenha.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListaSuspensa.h"
#include "sales/closing/CapturaCheque.h"
#include "sales/closing/ConsultasFechamentoPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/closing/CreditosPdv.h"
#include "sales/closing/GravaFechamentoPdv.h"
#include "sales/closing/IncluiCheques.h"
#include "sales/closing/PagamentosFechamentoPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/closing/PreencheParcelas.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <cmath>
#include <optional>
#include <tuple>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// What a release request made while the closing is open tells of the sale:
// the sale handed over, its totals now, the term typed (else the sale's)
// and the payment so far.
TDadosRequisicaoPdv FDadosRequisicaoFechamento(TConexao* conexao, const TDadosFechamentoPdv& dados,
                                               const TTotaisFechamentoPdv& totais, const QString& prazoDigitado)
{
    // Built afresh on each call, so a request reflects the totals and the typed term at that
    // moment.
    TDadosRequisicaoPdv r;
    r.CodTVenda = dados.CodTVenda.trimmed();
    // The description is looked up only when the sale has a type.
    if (!r.CodTVenda.isEmpty())
        r.NomeTVenda = TConsultasFechamentoPdv(conexao).FDescricaoTipoVenda(r.CodTVenda);
    r.CodVendedor = dados.CodVendedor;
    r.NomeVendedor = dados.NomeVendedor;
    r.DataPedido = dados.DataPedido;
    r.CodCliente = dados.CodCliente.trimmed();
    r.NomeCliente = dados.MostraCliente;
    r.ValorPedido = FormataValorPdv(totais.TotalGeral);
    r.DescontoPerc = dados.DescontoPerc;
    r.Linhas = dados.Linhas;
    // What the profitability of the request's items needs.
    r.Fechamento = true;
    // The typed term wins; an empty field falls back to the sale's own term.
    r.CodPrazo = prazoDigitado.isEmpty() ? dados.CodPrazo.trimmed() : prazoDigitado;
    // The sale date as dd/MM/yyyy; text that does not parse, such as an empty string, falls back
    // to the movement date, and then to today.
    r.DataBase = QDate::fromString(dados.DataPedido, QStringLiteral("dd/MM/yyyy"));
    if (!r.DataBase.isValid())
        r.DataBase = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    r.PercComissao = dados.PercComissao;
    r.Frete = dados.Frete;
    r.TotalVenda = totais.TotalVenda;
    r.TotalGeral = totais.TotalGeral;
    r.DescontoFechamento = totais.Desconto;
    // The payment so far, taken from the totals.
    r.Pagamento = FPagamentoRentabilidadePdv(totais.E);
    return r;
}

// The prints of a closed sale; a failure only warns, the sale stays closed.
// With the delivery control set to print the slips at the end of the sale,
// the slips take the place of the sale's print, after the choice of models
// and copies (the sales screen's hook); otherwise the sale prints.
void PImprimeFechamentoPdv(QObject* tela, const QString& pedido)
{
    // Exceptions are caught so a print failure only shows a warning and the sale stays closed.
    try {
        QString imprimeEntrega;
        // Without the delivery control the setting stays empty, so entregas is false and only the
        // plain print hook runs.
        if (FUtilizaControleEntrega())
            PBuscaImprimeEntregaFinalPDV(imprimeEntrega);
        const bool entregas = imprimeEntrega == QLatin1String("1") || imprimeEntrega == QLatin1String("2");
        // A null screen skips the hook, but the slips still print.
        if (tela)
            ExecutaGanchoPdv(entregas ? QStringLiteral("EscolheImpressao") : QStringLiteral("Impressao"), tela);
        if (!entregas)
            return;
        // Padded to 8 digits without cutting: " 4521 " becomes "00004521".
        const QString documento = pedido.trimmed().rightJustified(8, QLatin1Char('0'));
        // "1" prints every slip of the sale, "2" only the home deliveries.
        ImprimeEntrega(documento, QStringLiteral("55"), LoginContext().CodEmpresa, QStringLiteral("DISTENTR"),
                       imprimeEntrega == QLatin1String("2") ? QStringLiteral("Entrega") : QString());
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a impressão do PDV:\r") + QString::fromUtf8(e.what()));
    }
}
} // namespace

// The totals are bound to the shared state and the totals parameters; PreparaFechamento fills
// those parameters later.
TFPDVEnc::TFPDVEnc(QWidget* pai) : TFrmBasico(pai), m_totais(m_estado, m_parTotais)
{
    setObjectName(QStringLiteral("FPDVEnc"));
    setWindowTitle(QStringLiteral("Finalizar Venda"));
    MontaTela();
}

TFPDVEnc::~TFPDVEnc()
{
    // The request source's lambda reads this window's members, so it is destroyed here, before
    // those members go.
    m_fonteRequisicao.reset();
}

namespace {
// The closing's pages, declared: each table in the order its controls are
// made (the order Tab visits them), each control at its place.
TDefCampo ValorFechamento(const char* rotulo, const char* nome)
{
    // Numeric with two decimals, starting at zero.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2).Zerado();
}
TDefCampo TotalFechamento(const char* rotulo, const char* nome) { return ValorFechamento(rotulo, nome).SoLeitura(); }

// Each pair is a row and a column of the page grid. The order of the list, not the row, sets the
// Tab order, so Entrada (row 4) is visited before Desconto (row 1).
const TItemPagina kPaginaEncerramento[] = {
    {TotalFechamento("Total do Pedido", "TotalGeral"), {0, 0}},
    {TotalFechamento("Valor a Pagar", "TotalVenda"), {3, 0}},
    {ValorFechamento("Entrada", "Entrada"), {4, 0}},
    {TotalFechamento("Descontos", "Desconto"), {1, 0}},
    {ValorFechamento("Acréscimos", "Acrescimo"), {2, 0}},
    {TotalFechamento("Valor Pago", "ValorPago"), {5, 0}},
    {TotalFechamento("", "Troco"), {6, 1}},
    {TotalFechamento("Valor Restante", "TotalRestante"), {7, 0}},
    {TDefRotulo(QStringLiteral("LabelTroco"), QStringLiteral("Troco")), {6, 0}},
    {TDefCampo(QStringLiteral("Data e Hora de Entrega"), QStringLiteral("DataEntrega")).Data(), {8, 0}},
    {TDefCampo(QString(), QStringLiteral("HoraEntrega")).Tamanho(5).Mascara(QStringLiteral("99:99;_")), {8, 2}},
    {TDefCaixa(QStringLiteral("Prioridade de Entrega"), QStringLiteral("CbPrioridade")).Oculta(), {9, 1}},
};
// Below the observation.
const TItemPagina kRodapeEncerramento[] = {
    {TDefRotulo(QStringLiteral("LblSenha")), {11, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("Lucro")), {12, 0}},
    {TDefRotulo(QStringLiteral("lblTotalComAcres")), {12, 1}},
    {TDefRotulo(QStringLiteral("LCodPedido")), {12, 2}},
};

TDefCampo TextoFechamento(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}

// The cheque's common data comes first, then the value and the buttons; "&Incluir Cheques" starts
// disabled and LigaCampos turns it on.
const TItemPagina kPaginaCheque[] = {
    {TDefCampo(QStringLiteral("Emissão"), QStringLiteral("Dt_Emissao")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("Entrada"), QStringLiteral("Dt_Entrada")).Data(), {1, 0}},
    {TextoFechamento("Pagamento", "Pagamento", 0).SoLeitura(), {2, 0}},
    {TextoFechamento("", "Prazo", 0).SoLeitura(), {2, 2}},
    {TextoFechamento("Cliente", "CodClienteCh", 8), {3, 0}},
    {TDefRotulo(QStringLiteral("MostraCliente1")), {3, 2}},
    {TextoFechamento("CPF / CNPJ", "CGCCPFcli", 18), {4, 0}},
    {TextoFechamento("Sacado", "Sacado", 45), {5, 0}},
    {TextoFechamento("Cód. Banco", "CodBanco", 4), {6, 0}},
    {TextoFechamento("", "Banco", 20), {6, 2}},
    {TextoFechamento("Cód. Agência", "CodAgen", 5), {7, 0}},
    {TextoFechamento("Conta", "Conta", 15), {8, 0}},
    {TextoFechamento("Número do Cheque", "NumCheque", 9), {9, 0}},
    {ValorFechamento("Valor", "ValorCh"), {10, 0}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOkCh")), {11, 0}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("BtCancCh")), {11, 1}},
    {TDefBotao(QStringLiteral("Captura Che&ques"), QStringLiteral("btCaptura"))
         .Dica(QStringLiteral("Captura dados a partir do leitor de cheques")),
     {11, 2}},
    {TDefBotao(QStringLiteral("&Incluir Cheques"), QStringLiteral("BtIncCheq")).Desabilitado(), {11, 3}},
};

// Release and authority buttons start hidden; the receivables logic shows them when needed.
const TItemPagina kPaginaReceber[] = {
    {TextoFechamento("Cliente", "CodCliente", 8), {0, 0}},
    {TDefRotulo(QStringLiteral("MostraCliente")), {0, 2}},
    {TextoFechamento("Prazo", "CodPrazo", 3), {1, 0}},
    {TDefRotulo(QStringLiteral("MostraPrazo")), {1, 2}},
    {ValorFechamento("Valor", "ValorRec"), {2, 0}},
    {TextoFechamento("Tipo Docto", "TipoDocto", 2), {3, 0}},
    {TextoFechamento("Conta Caixa", "ContaCxa", 7), {4, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraTipoDocto"), {}, {}), {3, 2}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOkRec")), {5, 0}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("BtCancRec")), {5, 1}},
    {TDefBotao(QStringLiteral("&Inf. Parcelas"), QStringLiteral("BtParcelas")), {5, 2}},
    {TDefBotao(QStringLiteral("L&iberação"), QStringLiteral("BtLiberacao")).Oculto(), {5, 3}},
    {TDefBotao(QStringLiteral("&Senha Alçada"), QStringLiteral("BtSenhaAlcada")).Oculto(), {5, 4}},
};
// The release beside them, then the page's notices.
const TItemPagina kAvisosReceber[] = {
    {TDefRotulo(QStringLiteral("Obs3")).Quebra(), {8, 0, 1, 5}},
    {TDefRotulo(QStringLiteral("LbGeraLiquidacaoAvista")).Quebra(), {9, 0, 1, 5}},
};

const TItemPagina kPaginaConvenio[] = {
    {TextoFechamento("Convênio", "Codigo", 4), {0, 0}},
    {TDefRotulo(QStringLiteral("MostraConvenio")), {0, 2}},
    {TextoFechamento("Matrícula", "Matricula", 12), {1, 0}},
    {TextoFechamento("Conveniado", "Conveniado", 50), {2, 0}},
    {ValorFechamento("Valor", "ValorConv"), {3, 0}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOkConv")), {4, 1}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("BtCancConv")), {4, 2}},
};

// The bottom row, left to right.
const TItemPagina kPainelBotoes[] = {
    {TDefBotao(QStringLiteral("F2 &Limpar"), QStringLiteral("BtLimpar"))},
    {TDefBotao(QStringLiteral("F5 &Proposta"), QStringLiteral("BtProposta"))},
    {TDefBotao(QStringLiteral("F6 C&onvênio"), QStringLiteral("BtConvenio"))},
    {TDefBotao(QStringLiteral("F7 &Financiamento"), QStringLiteral("BtFinanciamento"))},
    {TDefBotao(QStringLiteral("F8 C&heque"), QStringLiteral("BtCheque"))},
    {TDefBotao(QStringLiteral("F9 &Receber"), QStringLiteral("BtReceber"))},
    {TDefBotao(QStringLiteral("F10 &Troca"), QStringLiteral("BtTroca"))},
    {TDefBotao(QStringLiteral("F11 &Bancos"), QStringLiteral("BtBancos"))},
    {TDefBotao(QStringLiteral("F12 &Encerrar"), QStringLiteral("BtOkEncerra"))},
    {TDefBotao(QStringLiteral("Re&ntabilidade"), QStringLiteral("btRentEncPdv"))
         .Dica(QStringLiteral("Lista todo movimento do dia"))
         .Oculto()},
};
} // namespace

// The pages come first, because every Monta step places controls in them. LigaBotoes and
// LigaCampos run last, since they connect controls that must already exist.
void TFPDVEnc::MontaTela()
{
    auto* raiz = new QVBoxLayout(this);
    PageEnc = new QTabWidget(this);
    PageEnc->setObjectName(QStringLiteral("PageEnc"));
    raiz->addWidget(PageEnc);
    auto pagina = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget(PageEnc);
        w->setObjectName(QString::fromLatin1(nome));
        PageEnc->addTab(w, titulo);
        return w;
    };
    // The tabs appear in the order they are added here. PreparaFechamento then hides every tab
    // except the closing page.
    TabEncerra = pagina("TabEncerra", QStringLiteral("Encerramento"));
    TabCheque = pagina("TabCheque", QStringLiteral("Dados do Cheque"));
    TabReceber = pagina("TabReceber", QStringLiteral("Contas a Receber"));
    TabConvenio = pagina("TabConvenio", QStringLiteral("Convênios"));
    TabDeposito = pagina("TabDeposito", QStringLiteral("Depósito em Conta"));
    TabProposta = pagina("TabProposta", QStringLiteral("Proposta"));
    TabFinanciamento = pagina("TabFinanciamento", QStringLiteral("Financiamento"));
    MontaPaginaEncerramento();
    MontaPaginaCheque();
    MontaPaginaReceber();
    MontaPaginaConvenio();
    MontaDeposito();
    MontaProposta();
    MontaFinanciamento();
    MontaPainelBotoes(raiz);
    LigaBotoes();
    LigaCampos();
}

void TFPDVEnc::MontaPaginaEncerramento()
{
    TDeclaraPagina p(TabEncerra);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaEncerramento), TotalGeral, TotalVenda, Entrada, Desconto, Acrescimo, ValorPago,
                      Troco, TotalRestante, LabelTroco, DataEntrega, HoraEntrega, CbPrioridade);
    // Placed by hand rather than through the table. setTabChangesFocus makes Tab leave the field
    // instead of typing a tab character.
    Observacao = new QPlainTextEdit(TabEncerra);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    Observacao->setTabChangesFocus(true);
    p.Em(Observacao, QStringLiteral("Observações"), {10, 0, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kRodapeEncerramento), LblSenha, Lucro, lblTotalComAcres, LCodPedido);
}

void TFPDVEnc::MontaPaginaCheque()
{
    TDeclaraPagina p(TabCheque);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaCheque), Dt_Emissao, Dt_Entrada, Pagamento, Prazo, CodClienteCh, MostraCliente1,
                      CGCCPFcli, Sacado, CodBanco, Banco, CodAgen, Conta, NumCheque, ValorCh, BtOkCh, BtCancCh,
                      btCaptura, BtIncCheq);
}

void TFPDVEnc::MontaPaginaReceber()
{
    TDeclaraPagina p(TabReceber);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaReceber), CodCliente, MostraCliente, CodPrazo, MostraPrazo, ValorRec, TipoDocto,
                      ContaCxa, MostraTipoDocto, BtOkRec, BtCancRec, BtParcelas, BtLiberacao, BtSenhaAlcada);
    // Takes focus only on a click, so Tab passes over the combo; choosing an entry runs
    // PEscolheTipoDocto.
    MostraTipoDocto->setFocusPolicy(Qt::ClickFocus);
    connect(MostraTipoDocto, &QComboBox::activated, this, [this] { PEscolheTipoDocto(); });
    // The release controls sit between the fields and the notices, which kAvisosReceber puts below
    // them.
    MontaLiberacaoRec(p);
    ATRIBUI_DECLARADOS(p.Declara(kAvisosReceber), Obs3, LbGeraLiquidacaoAvista);
}

void TFPDVEnc::MontaPaginaConvenio()
{
    ATRIBUI_DECLARADOS(TDeclaraPagina(TabConvenio).Declara(kPaginaConvenio), Codigo, MostraConvenio, Matricula,
                      Conveniado, ValorConv, BtOkConv, BtCancConv);
}

void TFPDVEnc::MontaPainelBotoes(QVBoxLayout* raiz)
{
    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(PanelBotoes).Declara(kPainelBotoes), BtLimpar, BtProposta, BtConvenio,
                      BtFinanciamento, BtCheque, BtReceber, BtTroca, BtBancos, BtOkEncerra, btRentEncPdv);
    raiz->addWidget(PanelBotoes);
}

// Without F10 &Troca, F11 &Bancos takes its place and F12 &Encerrar that of F11.
void TFPDVEnc::PMostraBotaoTroca(bool visivel)
{
    // Only the visibility changes when the panel's layout is not a grid.
    BtTroca->setVisible(visivel);
    auto* grade = qobject_cast<QGridLayout*>(PanelBotoes->layout());
    if (!grade)
        return;
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    // The exchange button stays in the grid while hidden, so its column is still the anchor.
    // Example: with it at column 6, visible puts Bancos at 7 and Encerrar at 8; hidden puts them
    // at 6 and 7.
    grade->getItemPosition(grade->indexOf(BtTroca), &linha, &coluna, &linhas, &colunas);
    const int deslocamento = visivel ? 0 : 1;
    for (QPushButton* b : {BtBancos, BtOkEncerra}) {
        grade->removeWidget(b);
        grade->addWidget(b, linha, ++coluna - deslocamento);
    }
}

// The buttons whose click runs one member of the screen.
const TCliqueMembro<TFPDVEnc> TFPDVEnc::kCliques[] = {
    {&TFPDVEnc::BtOkEncerra, &TFPDVEnc::BtOkEncerraClick},
    {&TFPDVEnc::BtCheque, &TFPDVEnc::BtChequeClick},
    {&TFPDVEnc::BtReceber, &TFPDVEnc::BtReceberClick},
    {&TFPDVEnc::BtOkCh, &TFPDVEnc::BtOkChClick},
    {&TFPDVEnc::BtCancCh, &TFPDVEnc::BtCancChClick},
    {&TFPDVEnc::BtOkRec, &TFPDVEnc::BtOkRecClick},
    {&TFPDVEnc::BtCancRec, &TFPDVEnc::BtCancRecClick},
    {&TFPDVEnc::BtConvenio, &TFPDVEnc::BtConvenioClick},
    {&TFPDVEnc::BtOkConv, &TFPDVEnc::BtOkConvClick},
    {&TFPDVEnc::BtCancConv, &TFPDVEnc::BtCancConvClick},
    {&TFPDVEnc::BtBancos, &TFPDVEnc::BtDepositoClick},
    {&TFPDVEnc::BtLiberacao, &TFPDVEnc::BtLibRecClick},
    {&TFPDVEnc::BtIncCheq, &TFPDVEnc::BtIncChequesClick},
    {&TFPDVEnc::BtProposta, &TFPDVEnc::BtPropostaClick},
    {&TFPDVEnc::BtFinanciamento, &TFPDVEnc::BtFinanciamentoClick},
    {&TFPDVEnc::BtTroca, &TFPDVEnc::BtTrocaClick},
    {&TFPDVEnc::BtOkDeposito, &TFPDVEnc::BtOkDepositoClick},
    {&TFPDVEnc::BtCancelarDeposito, &TFPDVEnc::BtCancelarDepositoClick},
    {&TFPDVEnc::btOkFinanc, &TFPDVEnc::BtOkFinancClick},
    {&TFPDVEnc::btCancelFinanc, &TFPDVEnc::BtCancelFinancClick},
    {&TFPDVEnc::brPropotaOk, &TFPDVEnc::BrPropotaOkClick},
    {&TFPDVEnc::btCancelarProposta, &TFPDVEnc::BtCancelarPropostaClick},
    {&TFPDVEnc::BtLibProposta, &TFPDVEnc::BtLibPropostaClick},
};

void TFPDVEnc::LigaBotoes()
{
    // Connects each button in kCliques to its member function; the buttons below need more than
    // one call.
    FLigaCliques(this, kCliques);
    // F2 clears both the closing page and the proposal page.
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        PLimpaEncerrameto();
        PLimpaProposta();
    });
    // Pages and dialogs that come with later work go through hooks.
    connect(btRentEncPdv, &QPushButton::clicked, this, [this] {
        // A reason text means profitability cannot be shown. Otherwise the sales screen's handler
        // runs, and when there is no screen or it declines the button, the hook is used.
        if (const QString motivo = m_totais.FMotivoSemRentabilidade(); !motivo.isEmpty())
            MsgAviso(motivo);
        else if (!m_tela || !m_tela->btRentEncPdvClick(FPagamentosRentabilidadePdv(m_totais)))
            Gancho(btRentEncPdv);
    });
    connect(BtParcelas, &QPushButton::clicked, this, [this] { FInformaParcelas(); });
    // A manager's authority password waives the credit limit for the rest of the closing.
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] {
        // Repeats until a manager signs or the dialog is cancelled; a cancel leaves the limit
        // check on. The answer "N" means the user is not a manager, so the dialog is shown again.
        for (;;) {
            QString gerente;
            if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), nullptr, &gerente))
                return;
            if (gerente != QLatin1String("N"))
                break;
            MsgInformacao(QStringLiteral("Este usuário não é gerente!"));
        }
        // With the limit check off for the rest of the closing, OK on the receivables page is
        // clicked again to retry.
        m_estado.ChecarLimite = false;
        BtOkRec->click();
    });
    // A cheque read by the reader fills the page; the operator confirms it with OK.
    connect(btCaptura, &QPushButton::clicked, this, [this] {
        TChequeCapturado ch;
        // A cancelled read leaves the page untouched.
        if (!TFCapturaChRec::FCaptura(ch))
            return;
        Dt_Emissao->setText(ch.Dt_Emissao);
        Dt_Entrada->setText(ch.Dt_Entrada);
        Sacado->setText(ch.Sacado);
        CodBanco->setText(ch.Banco);
        Banco->setText(ch.NomeBanco);
        CodAgen->setText(ch.Agencia);
        NumCheque->setText(ch.NumCheque);
        Conta->setText(ch.Conta);
        // A CPF/CNPJ already typed is kept when the reader brings none.
        if (!ch.CnpjCpf.isEmpty())
            CGCCPFcli->setText(ch.CnpjCpf);
        ValorCh->SetValor(ch.Valor);
        // Runs the same handling as leaving the entry-date field, so a captured date is checked
        // like a typed one before focus goes to OK.
        Dt_EntradaExit2();
        BtOkCh->setFocus();
    });
}

void TFPDVEnc::LigaCampos()
{
    // "&Incluir Cheques" only while the page's common data is complete.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Dt_Emissao), static_cast<QLineEdit*>(Dt_Entrada), CodClienteCh, CGCCPFcli,
                         Sacado, CodBanco, Banco, CodAgen, Conta})
        connect(e, &QLineEdit::textChanged, this, [this] { PHabilitaIncluirCheques(); });
    connect(Acrescimo, &QLineEdit::editingFinished, this, [this] { AcrescimoExit(); });
    connect(Acrescimo, &QLineEdit::textEdited, this, [this] {
        // Only the label follows the typing; the surcharge reaches the totals when editing
        // finishes.
        lblTotalComAcres->setText(m_totais.AcrescimoDigitado(Acrescimo->Valor()));
    });
    // textEdited fires only on the user's typing, not when the program sets the text.
    connect(ValorRec, &QLineEdit::textEdited, this, [this] { ValorRecChange(); });
    // F2 Limpar is enabled only while the closing page is shown.
    connect(PageEnc, &QTabWidget::currentChanged, this, [this] { BtLimpar->setEnabled(PageEnc->currentWidget() == TabEncerra); });
    connect(Dt_Entrada, &QLineEdit::textChanged, this, [this] {
        // Emptying the entry date also clears the payment and term shown.
        if (DataVazia(Dt_Entrada->text())) {
            Pagamento->clear();
            Prazo->clear();
        }
    });
    // These four fields go through eventFilter for their focus events.
    Entrada->installEventFilter(this);
    ValorCh->installEventFilter(this);
    ValorRec->installEventFilter(this);
    CGCCPFcli->installEventFilter(this);
}

void TFPDVEnc::Gancho(QPushButton* botao)
{
    // The hook is named after the button, for example "Fechamento:btRentEncPdv"; with no hook, a
    // message says the operation is not available.
    if (!ExecutaGanchoPdv(QStringLiteral("Fechamento:") + botao->objectName(), this))
        MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
}

QString TFPDVEnc::Mov() const
{
    // The movement date by the same rule as elsewhere, as dd/MM/yyyy text.
    const QDate d = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// ---- Hand-over and set-up ---------------------------------------------------

void TFPDVEnc::PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv& dados)
{
    // Both are needed by almost every other member; the confirmation does nothing while m_tela is
    // null.
    m_tela = tela;
    m_dados = dados;
    // Release requests made while the closing is open describe this sale.
    if (!m_fonteRequisicao) {
        m_fonteRequisicao = std::make_unique<TFonteRequisicaoInstalada>([this] {
            return FDadosRequisicaoFechamento(m_tela->ConexaoVenda(), m_dados, m_totais, CodPrazo->text().trimmed());
        });
    }
    // The exchange informed on the sales screen is part of the discount.
    m_dados.Desconto += dados.ValorTroca;
    TConexao* c = tela->ConexaoVenda();
    const TConsultasFechamentoPdv consultas(c);
    m_par = std::make_unique<TParametrosPdv>(c);
    m_par->Abre();
    m_parTotais = FParametrosTotaisPdv(*m_par, m_parTotais.ContasDebito + consultas.FContasDebito());
    // Set-up.
    m_estado.ZeraAbertura();
    m_estado.ChecarLimite = true;
    PLimpaLiberacao();
    EncerramentoIniciado = false;
    Refaturamento = dados.ReFaturamento;
    LblSenha->clear();
    LCodPedido->clear();
    // Only the closing page is left as a tab; the other pages appear when their buttons show them.
    for (QWidget* p : {TabCheque, TabReceber, TabConvenio, TabDeposito, TabProposta, TabFinanciamento})
        PageEnc->setTabVisible(PageEnc->indexOf(p), false);
    // The customer at hand-over is kept so it can be put back if the window is left without
    // closing the sale.
    m_codClienteOriginal = dados.CodCliente.trimmed();
    m_nomeClienteOriginal = dados.MostraCliente;
    PClienteCheque();
    // A price raise of the sale, or the customer's own term when the terms
    // are locked (TRAVAPRAZOENCERRAPDV), fixes the term and the amount to receive.
    const bool aumento = m_tela->FTaxaAumentoPrecoVenda() > 0;
    const QString travado = m_par->Tlm(QStringLiteral("TRAVAPRAZOENCERRAPDV")) == QLatin1String("S")
                                ? consultas.FPrazoCliente(dados.CodCliente.trimmed())
                                : QString();
    if (!travado.isEmpty())
        m_dados.CodPrazo = travado;
    if (aumento || !travado.isEmpty())
        for (QWidget* w : {static_cast<QWidget*>(CodPrazo), static_cast<QWidget*>(ValorRec)})
            w->setEnabled(false);
    // The priority box is visible only when USAPRIORIDADEENTREGA is "S"; FDadosGravacao reads it
    // only while visible.
    CbPrioridade->setVisible(m_par->Pdv(QStringLiteral("USAPRIORIDADEENTREGA")) == QLatin1String("S"));
    m_formas = PCarregaFormasLiberadas(c, dados.CodCliente);
    // Hand-over.
    m_totais.Recebe(dados.TotalVenda, dados.Desconto, dados.ValorTroca);
    // The delivery date of the sales screen; an altered order keeps the
    // surcharge it was closed with.
    if (dados.DataEntrega.isValid())
        DataEntrega->SetData(dados.DataEntrega);
    // Runs after Recebe, so the stored surcharge of an altered order without a quote is not
    // overwritten by the hand-over.
    if (dados.Opcao == TOpcao::Alteracao && dados.CodOrcamento.isEmpty())
        m_totais.Acrescimo = consultas.FAcrescimoPedido(LoginContext().CodEmpresa, dados.CodPedido);
    CodCliente->setText(dados.CodCliente.trimmed());
    MostraCliente->setText(dados.MostraCliente);
    CodPrazo->setText(m_dados.CodPrazo);
    Observacao->setPlainText(dados.Observacao);
    // The quote's payment and exchange are applied after the fields are filled, so they can
    // override them.
    PAssumePagamentoOrcamento();
    PAssumeTrocaOrcamento();
    // A pending exchange belongs to the sale's customer.
    if (TDadosTroca* troca = m_tela->DadosTrocaVenda(); troca && !troca->Vazia() && !dados.CodCliente.trimmed().isEmpty())
        troca->CodCliente = dados.CodCliente.trimmed();
    // The cost of the sale for the profit label.
    m_estado.CustoTotal = consultas.FCustoItens(LoginContext().CodEmpresa, dados.Itens);
    m_totais.Frete = dados.Frete;
    // The profit label, from the cost just read and the freight.
    Lucro->setText(m_totais.FTextoLucro(false, false, dados.TotalVenda));
    // Profitability.
    m_rentabilidadeAtiva = consultas.FRentabilidadeAtiva();
    btRentEncPdv->setVisible(m_rentabilidadeAtiva);
    // Runs last, so the first display reflects everything handed over.
    PValorTroco();
}

void TFPDVEnc::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    // The totals are redrawn on every show.
    Mostra();
}

void TFPDVEnc::FormActivate()
{
    // Each activation starts on the closing page.
    PageEnc->setCurrentWidget(TabEncerra);
    m_estado.VendaQuitadaDinheiro = false;
    // No exchange on a quote's sale when the sale takes the quote's number.
    const bool troca = m_par && m_par->FatTem(QStringLiteral("USARTROCA")) &&
                       m_par->Fat(QStringLiteral("USARTROCA")) == QLatin1String("S") &&
                       !(m_par->Fat(QStringLiteral("NUMPDVIGUALORC")) == QLatin1String("S") &&
                         !m_dados.CodOrcamento.isEmpty());
    PMostraBotaoTroca(troca);
    // An exchange informed on the sales screen comes back on the first
    // activation of a sale that is not a quote's.
    const bool primeira = !m_jaAtivado;
    m_jaAtivado = true;
    // It opens only when the exchange button is allowed, there is no quote, the exchange value is
    // positive and the sales screen holds exchange data. It is also skipped for an altered order
    // whose sale already has a quote on record.
    if (primeira && troca && m_dados.CodOrcamento.isEmpty() && m_dados.ValorTroca > 0 && m_tela->DadosTrocaVenda() &&
        !(m_dados.Opcao == TOpcao::Alteracao &&
          !TConsultasFechamentoPdv(m_tela->ConexaoVenda())
               .FOrcamentoDaVenda(LoginContext().CodEmpresa, m_dados.CodPedido)
               .isEmpty()))
        BtTrocaClick();
    // Offered on every activation; PGeraCredito returns at once after it has found credits.
    PGeraCredito(m_dados.CodCliente.trimmed());
    Entrada->setFocus();
}

// ---- Totals on screen -------------------------------------------------------

void TFPDVEnc::Mostra()
{
    TotalGeral->SetValor(m_totais.TotalGeral);
    TotalVenda->SetValor(m_totais.TotalVenda);
    Desconto->SetValor(m_totais.Desconto);
    // The surcharge is left alone while the user is typing in it.
    if (!Acrescimo->hasFocus())
        Acrescimo->SetValor(m_totais.Acrescimo);
    ValorPago->SetValor(m_totais.ValorPago);
    Troco->SetValor(m_totais.Troco);
    TotalRestante->SetValor(m_totais.TotalRestante);
    LabelTroco->setText(m_totais.LabelTroco);
    lblTotalComAcres->setText(m_totais.PMostraTotalComAcrescimo());
}

void TFPDVEnc::PValorTroco()
{
    m_totais.PValorTroco();
    Mostra();
}

void TFPDVEnc::MostraPagina(QWidget* pagina)
{
    PageEnc->setTabVisible(PageEnc->indexOf(pagina), true);
    PageEnc->setCurrentWidget(pagina);
}

void TFPDVEnc::VoltaEncerra()
{
    // Only the cheque, receivables and agreement pages are hidden; the cash field is zeroed and
    // selected for the next amount.
    for (QWidget* p : {TabCheque, TabReceber, TabConvenio})
        PageEnc->setTabVisible(PageEnc->indexOf(p), false);
    PageEnc->setCurrentWidget(TabEncerra);
    Entrada->SetValor(0);
    Entrada->setFocus();
    Entrada->selectAll();
}

// ---- Keys ---------------------------------------------------------------------

bool TFPDVEnc::eventFilter(QObject* o, QEvent* e)
{
    // The CPF field's own enter and exit handling runs, and the focus checks below still apply.
    if (o == CGCCPFcli && e->type() == QEvent::FocusIn)
        CGCCPFcliEnter();
    else if (o == CGCCPFcli && e->type() == QEvent::FocusOut)
        CGCCPFcliExit();
    if (e->type() == QEvent::FocusIn) {
        // An empty cheque value is filled with what remains: with 150 to pay and 100 paid, it
        // becomes 50.
        if (o == ValorCh && ValorCh->Valor() == 0)
            ValorCh->SetValor(R2(m_totais.TotalVenda - m_totais.ValorPago));
        if (o == ValorRec && ValorRec->Valor() == 0) {
            // The flag is raised only while the program fills the amount to receive.
            m_preenchendoValorRec = true;
            ValorRec->SetValor(R2(m_totais.TotalVenda - m_totais.ValorPago));
            m_preenchendoValorRec = false;
        }
    }
    // The event always goes on to the base class, so the control still gets its focus event.
    return TFrmBasico::eventFilter(o, e);
}

bool TFPDVEnc::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    // Every key is recorded in the shared state before it is handled.
    m_estado.UltimaTecla = k;
    // The cash field gets first go at Enter and the keypad's plus and minus.
    if (foco == Entrada && TeclaEntrada(e))
        return true;
    if (k == Qt::Key_Escape)
        return TeclaEscape(foco);
    if (k == Qt::Key_Up) {
        // The proposal password is emptied, never left.
        if (SenhaProposta->isVisible()) {
            SenhaProposta->clear();
            SenhaProposta->setFocus();
            return true;
        }
        // Unless the control uses arrows itself or a list is open, the recorded key is reset to 0
        // before the base class moves focus.
        if (!FControleTrataSetas(foco) && !FListaAberta(this))
            m_estado.UltimaTecla = 0;
        return TFrmBasico::TrataTecla(e);
    }
    // Each page's handler is tried in turn, and the first that uses the key stops the rest; if
    // none does, the base class handles Enter.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
        (EnterEncerramento(foco) || EnterCheque(foco) || EnterReceber(foco) || EnterConvenioProposta(foco) ||
         EnterFinanciamento(foco, e) || EnterDeposito(foco)))
        return true;
    return TFrmBasico::TrataTecla(e);
}

// Enter and the keypad's plus and minus in the cash amount.
bool TFPDVEnc::TeclaEntrada(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        EntradaEnter();
        return true;
    }
    // Only the keypad's plus and minus act here; the main keyboard's signs are typed as usual.
    if ((e->modifiers() & Qt::KeypadModifier) && k == Qt::Key_Plus) {
        EntradaMais();
        return true;
    }
    if ((e->modifiers() & Qt::KeypadModifier) && k == Qt::Key_Minus) {
        EntradaMenos();
        return true;
    }
    return false;
}

// Escape leaves the page shown: the closing page closes the screen, the
// others cancel what was being typed in them.
bool TFPDVEnc::TeclaEscape(QWidget* foco)
{
    // The finance-company list dropped down: Escape empties the code.
    if (QAbstractItemView* v = MostraFinanc->view(); v && foco && (foco == v || v->isAncestorOf(foco))) {
        MostraFinanc->hidePopup();
        CodFinanc->clear();
        MostraFinanc->setCurrentIndex(-1);
        CodFinanc->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // With another list open, Escape is left to the caller so the list closes first.
    if (FListaAberta(this))
        return false;
    QWidget* p = PageEnc->currentWidget();
    if (p == TabEncerra) {
        // The closing page is cleared and its discount zeroed before the window closes.
        PLimpaEncerrameto();
        m_totais.Desconto = 0;
        close();
    } else if (p == TabReceber) {
        BtCancRecClick();
    } else if (p == TabCheque) {
        BtCancChClick();
    } else if (p == TabConvenio) {
        BtCancConvClick();
    } else if (p == TabFinanciamento) {
        BtCancelFinancClick();
    } else if (p == TabProposta) {
        if (SenhaProposta->isVisible())
            SenhaProposta->clear();
        else
            BtCancelarPropostaClick();
    } else {
        // Any other page, such as the deposit, is hidden and the closing page comes back.
        PageEnc->setTabVisible(PageEnc->indexOf(p), false);
        VoltaEncerra();
    }
    // Every Escape that reaches this point counts as handled.
    return true;
}

// Enter on the closing page's delivery fields. True when the key was used.
bool TFPDVEnc::EnterEncerramento(QWidget* foco)
{
    if (foco == CbPrioridade) {
        BtOkEncerra->setFocus();
        return true;
    }
    // A refused date consumes the key, so focus stays on the date.
    if (foco == DataEntrega && !DataEntregaExit2())
        return true;
    if (foco == HoraEntrega) {
        HoraEntregaExit2();
        return true;
    }
    return false;
}

// Enter on the cheque page. True when the key was used.
bool TFPDVEnc::EnterCheque(QWidget* foco)
{
    if (foco == ValorCh) {
        // Only empty text is refused; a value of 0 passes.
        if (ValorCh->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Valor do cheque não pode ficar em branco!"));
            ValorCh->setFocus();
            return true;
        }
        BtOkCh->setFocus();
        return true;
    }
    if (foco == Dt_Emissao && !Dt_EmissaoExit2())
        return true;
    // The cheque's texts may not be left empty.
    QLineEdit* const textos[] = {Sacado, CodBanco, Banco, CodAgen, Conta};
    // The index picks the message for each of the five fields; a disabled field is never refused.
    for (int i = 0; i < 5; ++i)
        if (foco == textos[i] && textos[i]->isEnabled() && textos[i]->text().trimmed().isEmpty()) {
            MsgAviso(FMsgCampoChequeVazioPdv(i));
            textos[i]->setFocus();
            return true;
        }
    // An empty cheque number: a series of cheques, when the page allows one.
    if (foco == NumCheque && NumCheque->text().trimmed().isEmpty()) {
        // With a series allowed, the user is asked; a no keeps focus on the number. With a series
        // not allowed, an empty number falls through to the checks below.
        if (BtIncCheq->isEnabled() &&
            MsgPergunta(QStringLiteral("Número do cheque não pode ficar em branco!\rDeseja incluir vários cheques?"))) {
            BtIncChequesClick();
            return true;
        }
        if (BtIncCheq->isEnabled()) {
            MsgAviso(QStringLiteral("Número do cheque não pode ficar em branco!"));
            NumCheque->setFocus();
            return true;
        }
    }
    if (foco == Dt_Entrada && !Dt_EntradaExit2())
        return true;
    // A refused customer consumes the key; every other case is left to the base class.
    return foco == CodClienteCh && !CodClienteChExit2();
}

// Enter on the receivables page and its release. True when the key was used.
bool TFPDVEnc::EnterReceber(QWidget* foco)
{
    if (foco == ValorRec) {
        BtOkRec->setFocus();
        return true;
    }
    if (foco == CodCliente && !CodClienteExit2())
        return true;
    if (foco == CodPrazo && !CodPrazoExit2())
        return true;
    if (foco == MostraTipoDocto) {
        PEscolheTipoDocto();
        return true;
    }
    // An empty, enabled document type opens the list. When the list does not open, the type's exit
    // check below runs.
    if (foco == TipoDocto && TipoDocto->isEnabled() && TipoDocto->text().trimmed().isEmpty()
        && PAbreListaTiposDocto())
        return true;
    if (foco == TipoDocto && !TipoDoctoExit2())
        return true;
    if (foco == ContaCxa && !CtaCxaVdVistaExit2())
        return true;
    if (foco == SenhaLibRec) {
        PSenhaLibRec();
        return true;
    }
    return false;
}

// Enter on the agreement and proposal pages. True when the key was used.
bool TFPDVEnc::EnterConvenioProposta(QWidget* foco)
{
    if (foco == Codigo && !CodigoExit2())
        return true;
    if (foco == ValorConv) {
        BtOkConv->setFocus();
        return true;
    }
    if (foco == VlrProposta) {
        if (PGeraProposta() && !SenhaProposta->isVisible())
            brPropotaOk->setFocus();
        return true;
    }
    if (foco == SenhaProposta) {
        brPropotaOk->setFocus();
        return true;
    }
    return false;
}

// Enter on the financing page. A blank code goes to the finance-company
// list, which drops down by itself. True when the key was used.
bool TFPDVEnc::EnterFinanciamento(QWidget* foco, QKeyEvent* e)
{
    // A blank code drops the finance-company list down instead of checking the code.
    if ((foco == CodFinanc || foco == MostraFinanc) && CodFinanc->text().trimmed().isEmpty()) {
        MostraFinanc->setFocus(Qt::OtherFocusReason);
        MostraFinanc->showPopup();
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(foco); b && m_grupoCoeficientes->buttons().contains(b)) {
        // Shift+Enter, or no default coefficient to select, moves focus to OK; otherwise the
        // default is selected and focus stays.
        if ((e->modifiers() & Qt::ShiftModifier) || !PSelecionaCoeficientePadrao())
            btOkFinanc->setFocus();
        return true;
    }
    if (foco == CodFinanc || foco == MostraFinanc) {
        // The amount is recalculated only when the code is accepted, both code and plan are
        // filled, and coefficients could be added.
        if (CodFinancExit2(false) && !CodFinanc->text().trimmed().isEmpty() &&
            !CodPlano->text().trimmed().isEmpty() && AdicionaCoeficientes())
            PCalculaVlrFinanc();
        return true;
    }
    if (foco == CodPlano) {
        if (AdicionaCoeficientes()) {
            PCalculaVlrFinanc();
            VlrFinanciar->setFocus();
        }
        return true;
    }
    if (foco == VlrFinanciar) {
        if (VlrFinanciarExit2())
            btOkFinanc->setFocus();
        return true;
    }
    if (foco == VlrSeguro) {
        if (VlrSeguroExit2())
            VlrFinanciar->setFocus();
        return true;
    }
    return false;
}

// Enter on the deposit page. True when the key was used.
bool TFPDVEnc::EnterDeposito(QWidget* foco)
{
    // The bank, the agency and the account: each code or its list.
    const std::tuple<QWidget*, QWidget*, bool (TFPDVEnc::*)(bool)> codigos[] = {
        {CodBancoDep, MostraBancoDep, &TFPDVEnc::CodBancoDepExit2},
        {CodAgenDep, MostraAgenciaDep, &TFPDVEnc::CodAgenDepExit2},
        {ContaDep, MostraContaDep, &TFPDVEnc::ContaDepExit2}};
    // Enter on a code field or on its list runs that item's exit check. The key is consumed
    // whatever the check answers.
    for (const auto& [codigo, lista, sai] : codigos)
        if (foco == codigo || foco == lista) {
            (this->*sai)(false);
            return true;
        }
    if (foco == NumDoc) {
        if (NumDocExit2())
            Historico->setFocus();
        return true;
    }
    if (foco == Historico) {
        ValorDeposito->setFocus();
        return true;
    }
    if (foco == ValorDeposito) {
        if (ValorDepositoExit2())
            BtOkDeposito->setFocus();
        return true;
    }
    return false;
}

bool TFPDVEnc::TeclaFuncao(int n)
{
    // Outside the closing page, or while the panel is locked during the write, function keys are
    // swallowed and do nothing.
    if (PageEnc->currentWidget() != TabEncerra || !PanelBotoes->isEnabled())
        return true;
    // F2 to F12, each its button of the bottom row (F3 and F4 none).
    QPushButton* const teclas[] = {BtLimpar, nullptr,  nullptr, BtProposta, BtConvenio, BtFinanciamento,
                                   BtCheque, BtReceber, BtTroca, BtBancos,   BtOkEncerra};
    // The index is n - 2: F2 is BtLimpar, F3 and F4 are empty, F10 is BtTroca and F12 is
    // BtOkEncerra. F1 and anything above F12 are left unhandled.
    QPushButton* b = n >= 2 && n <= 12 ? teclas[n - 2] : nullptr;
    if (!b)
        return false;
    // F10 and F11 need their button visible; the other keys click any enabled button, even a
    // hidden one.
    if (b->isEnabled() && (b->isVisible() || (n != 10 && n != 11)))
        b->click();
    return true;
}

// ---- Cash -----------------------------------------------------------------------

void TFPDVEnc::EntradaEnter()
{
    // Cash other than zero is refused when the quote was made for another payment kind.
    if (Entrada->Valor() != 0 && FFormaRecusadaOrcamento('D'))
        return;
    const double v = Entrada->Valor();
    // A warning means the amount was not taken: the field is zeroed and focus jumps to Encerrar.
    const QString aviso = m_totais.EntradaExit2(v);
    if (!aviso.isEmpty()) {
        MsgAviso(aviso);
        Entrada->SetValor(0);
        BtOkEncerra->setFocus();
        return;
    }
    m_totais.EntradaEnter(v);
    Entrada->SetValor(0);
    Mostra();
    focusNextChild();
}

void TFPDVEnc::EntradaMais()
{
    // Plus is checked like Enter; minus is not, since it takes an amount away.
    if (Entrada->Valor() != 0 && FFormaRecusadaOrcamento('D')) {
        Entrada->selectAll();
        return;
    }
    m_totais.EntradaMais(Entrada->Valor());
    Entrada->SetValor(0);
    Entrada->selectAll();
    Mostra();
}

void TFPDVEnc::EntradaMenos()
{
    m_totais.EntradaMenos(Entrada->Valor());
    Entrada->SetValor(0);
    Entrada->selectAll();
    Mostra();
}

void TFPDVEnc::AcrescimoExit()
{
    m_totais.Acrescimo = Acrescimo->Valor();
    // A zero surcharge also drops the term adjustment.
    if (m_totais.Acrescimo == 0)
        m_estado.AjustePrazo = 0;
    PValorTroco();
}

// ---- Clearing and leaving -----------------------------------------------------------

void TFPDVEnc::PGeraCredito(const QString& cliente)
{
    // Only once per window, only for a sale with a customer, and only when USARCREDITO exists and
    // is "S".
    if (m_creditoGerado || cliente.isEmpty() || !m_par || !m_par->FatTem(QStringLiteral("USARCREDITO")) ||
        m_par->Fat(QStringLiteral("USARCREDITO")) != QLatin1String("S"))
        return;
    TCreditosPdv creditos(m_tela->ConexaoVenda());
    const auto linhas = creditos.FLocalizaCreditos(
        LoginContext().CodEmpresa, cliente, m_par->Tlm(QStringLiteral("USARCREDITOTODASFILIAIS")) == QLatin1String("S"));
    if (linhas.isEmpty())
        return;
    // Set before the user answers, so the credit is not offered again even when nothing is applied
    // or the user declines.
    m_creditoGerado = true;
    // What is owed: with a total of 200, a discount of 20 and no change, 180, which caps the
    // credit applied.
    const double devido = m_totais.TotalGeral - m_totais.Desconto - m_totais.Troco;
    const double aplicado = R2(TCreditosPdv::FValorAplicado(linhas, devido));
    if (aplicado <= 0)
        return;
    // The question shows the whole balance of the customer's credits, not the amount that will be
    // applied.
    if (!MsgPergunta(QStringLiteral("O Cliente ") + m_dados.CodCliente.trimmed() + QStringLiteral(" tem um crédito de ") +
                     FFormataValorMascara(QStringLiteral("####0.00"), TCreditosPdv::FSaldoTotal(linhas)).trimmed() +
                     QStringLiteral("\rDeseja utilizá-lo agora?")))
        return;
    // Earlier payments are cleared before the credit is applied; the sale's term is put back when
    // there is one.
    PLimpaEncerrameto();
    if (!m_dados.CodPrazo.trimmed().isEmpty())
        CodPrazo->setText(m_dados.CodPrazo.trimmed());
    m_totais.AplicaCredito(devido, aplicado);
    PValorTroco();
}

void TFPDVEnc::PLimpaEncerrameto()
{
    // The credit is undone before the state is cleared.
    m_totais.DesfazCredito();
    m_estado.Limpa();
    Codigo->clear();
    Matricula->clear();
    Conveniado->clear();
    ValorConv->SetValor(0);
    LblSenha->clear();
    Entrada->SetValor(0);
    LCodPedido->clear();
    // A disabled surcharge field keeps its surcharge, for example one read for an altered order.
    if (Acrescimo->isEnabled())
        m_totais.Acrescimo = 0;
    // The discount goes back to the one handed over, including the exchange.
    m_totais.Desconto = m_dados.Desconto;
    Observacao->setPlainText(m_dados.Observacao);
    LimpaCheque();
    TipoDocto->clear();
    MostraTipoDocto->clear();
    ContaCxa->clear();
    ValorRec->SetValor(0);
    if (CodClienteCh->isEnabled())
        CodClienteCh->clear();
    PRestauraClienteOriginal();
    CodCliente->setText(m_dados.CodCliente.trimmed());
    MostraCliente->setText(m_dados.MostraCliente);
    // An editable term is emptied; a locked term is restored.
    if (CodPrazo->isEnabled())
        CodPrazo->clear();
    else
        CodPrazo->setText(m_dados.CodPrazo);
    m_totais.ValorPago = 0;
    PValorTroco();
    PLimpaLiberacao();
    m_propostaValor = m_propostaDiferenca = m_propostaPercentual = 0;
    m_propostaAbaixo = false;
    PLimpaDeposito();
    PLimpaFinanciamento();
    // The deposit amount is prefilled only while the deposit page is visible; with ValorPago just
    // zeroed, that is the whole amount to pay.
    ValorDeposito->SetValor(PageEnc->isTabVisible(PageEnc->indexOf(TabDeposito))
                                ? R2(m_totais.TotalVenda - m_totais.ValorPago)
                                : 0);
}


void TFPDVEnc::reject()
{
    // The password is asked only when SENHACANCELAENCERRAMENTO is "S" and the confirmation has not
    // started writing. A cancelled dialog, an empty stored password or a wrong one all keep the
    // window open.
    if (m_par && m_par->Pdv(QStringLiteral("SENHACANCELAENCERRAMENTO")) == QLatin1String("S") && !EncerramentoIniciado) {
        QString senha;
        const bool ok = TFSenhaLib::FPedeSenha(senha);
        const QString guardada = m_par->Cad(QStringLiteral("SENHALIB"));
        if (!ok || guardada.isEmpty() || !FVerificaSenha(senha, guardada)) {
            MsgAviso(QStringLiteral("Senha inválida."));
            return;
        }
    }
    // The cheque and agreement lists are replaced by fresh ones of their fixed sizes.
    m_estado.ArrayCh = QVector<DadosChequePdv>(kMaxChequesPdv);
    m_estado.ArrayConv = QVector<DadosConvenio>(100);
    m_estado.AjustePrazo = 0;
    // When the sale was not closed, the original customer is restored and the sales screen's
    // buttons come back.
    if (m_tela && !m_estado.VendaEncerrada) {
        PRestauraClienteOriginal();
        m_tela->PFinalBotoesHab();
    }
    TFrmBasico::reject();
}

void TFPDVEnc::PRestauraClienteOriginal()
{
    // Nothing to restore once the sale is closed or when the customer never changed.
    if (!m_tela || m_estado.VendaEncerrada || m_dados.CodCliente.trimmed() == m_codClienteOriginal)
        return;
    m_dados.CodCliente = m_codClienteOriginal;
    m_dados.MostraCliente = m_nomeClienteOriginal;
    m_tela->DefineClienteVenda(m_codClienteOriginal, m_nomeClienteOriginal);
}

// ---- Observation ----------------------------------------------------------------

bool TFPDVEnc::DataEntregaExit2()
{
    // A disabled date field is always accepted.
    if (!DataEntrega->isEnabled())
        return true;
    // An empty date becomes the movement date.
    if (DataVazia(DataEntrega->text())) {
        DataEntrega->setText(Mov());
        return true;
    }
    const QDate d = LeData(CompletaData(DataEntrega->text()));
    const QString recusa = FRecusaDataEntregaPdv(d, LeData(Mov()));
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        // A valid but refused date is cleared, while an invalid text is kept selected for
        // retyping.
        if (d.isValid())
            DataEntrega->clear();
        DataEntrega->setFocus();
        if (!d.isValid())
            DataEntrega->selectAll();
        return false;
    }
    DataEntrega->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

bool TFPDVEnc::HoraEntregaExit2()
{
    // With a date, an invalid time is refused and an empty one becomes the current time. Without a
    // date, an empty time also becomes the current time, while a typed one is cleared.
    const bool vazia = FHoraEntregaVaziaPdv(HoraEntrega->text());
    if (!DataVazia(DataEntrega->text())) {
        if (!FHoraEntregaValidaPdv(HoraEntrega->text()))
            return FRecusa(HoraEntrega, QStringLiteral("Hora inválida!"), false);
        if (vazia)
            HoraEntrega->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        if (CbPrioridade->isVisible())
            CbPrioridade->setFocus();
        else
            BtOkEncerra->setFocus();
        return true;
    }
    if (vazia)
        HoraEntrega->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    else
        HoraEntrega->clear();
    BtOkEncerra->setFocus();
    return true;
}

bool TFPDVEnc::FValidaObservacao()
{
    QStringList linhas;
    // Each typed line is wrapped at 60 characters, then the whole text is wrapped again. Four or
    // more resulting lines are refused: one line of 150 characters passes as 3 lines, one of 200
    // does not.
    for (const QString& l : Observacao->toPlainText().split(QLatin1Char('\n')))
        linhas << FQuebraLinhas(l, 60);
    QString texto = FQuebraLinhas(linhas.join(QLatin1Char('\n')), 60);
    Observacao->setPlainText(texto);
    if (Observacao->document()->blockCount() >= 4)
        return FRecusa(Observacao, QStringLiteral("A observação não pode conter mais do que 3 linhas."), false);
    return true;
}

// ---- Confirmation ---------------------------------------------------------------------

void TFPDVEnc::PHabilitaEncerramento(bool habilita)
{
    BtOkEncerra->setEnabled(habilita);
    // Panel and pages are locked with the button, so no other payment can be entered during the
    // write.
    PanelBotoes->setEnabled(habilita);
    PageEnc->setEnabled(habilita);
}

void TFPDVEnc::BtOkEncerraClick()
{
    // A fresh confirmation is built on each click over the window's current state; without a sales
    // screen nothing happens.
    if (m_tela)
        TEncerramentoPdv(*this, *m_tela, *m_par, m_estado, m_totais, m_dados, m_formas,
                         {m_rentabilidadeAtiva, Refaturamento})
            .FEncerra();
}

double TFPDVEnc::FAcrescimoDigitado() const
{
    return Acrescimo->Valor();
}

TEntregaDigitadaPdv TFPDVEnc::FEntregaDigitada() const
{
    TEntregaDigitadaPdv e;
    e.Digitada = !DataVazia(DataEntrega->text());
    // The date is read only when one was typed.
    if (e.Digitada)
        e.Data = DataEntrega->DataValor();
    e.Hora = HoraEntrega->text();
    return e;
}

bool TFPDVEnc::FSemCliente() const
{
    // Both the typed customer and the one at hand-over must read as zero; an empty code reads as
    // 0.
    return CodCliente->text().trimmed().toLongLong() == 0 && m_codClienteOriginal.toLongLong() == 0;
}

void TFPDVEnc::PMostraPaginaEncerramento()
{
    PageEnc->setCurrentWidget(TabEncerra);
}

void TFPDVEnc::PVoltaAoCampo(TCampoEncerramentoPdv campo, bool limpa)
{
    using C = TCampoEncerramentoPdv;
    // Any field not named earlier falls to the delivery time.
    QLineEdit* edit = campo == C::Acrescimo     ? static_cast<QLineEdit*>(Acrescimo)
                      : campo == C::Entrada     ? static_cast<QLineEdit*>(Entrada)
                      : campo == C::DataEntrega ? static_cast<QLineEdit*>(DataEntrega)
                                                : HoraEntrega;
    if (limpa)
        edit->clear();
    edit->setFocus();
}

bool TFPDVEnc::FPedeSenhaLiberacao(const QString& tipo)
{
    return FInfSenha(tipo);
}

void TFPDVEnc::PMarcaEncerramentoIniciado()
{
    EncerramentoIniciado = true;
}

void TFPDVEnc::PLimpaSenhaMostrada()
{
    LblSenha->clear();
}

void TFPDVEnc::PLimpaPedidoMostrado()
{
    LCodPedido->clear();
}

void TFPDVEnc::PMostraVendaEncerrada(const QString& pedido, const std::optional<QString>& historicoDeposito)
{
    LCodPedido->setText(pedido);
    if (historicoDeposito)
        Historico->setText(*historicoDeposito);
    // With the original customer cleared, nothing later puts it back on the sales screen.
    m_codClienteOriginal.clear();
}

void TFPDVEnc::PImprimeFechamento(const QString& pedido)
{
    // A sales screen that is not a QObject gives null, and then only the delivery slips can print.
    PImprimeFechamentoPdv(dynamic_cast<QObject*>(m_tela), pedido);
}

void TFPDVEnc::PFechaEncerrada()
{
    // The pages are cleared before the window closes as accepted.
    PLimpaEncerrameto();
    accept();
}

// What the writers take from the pages.
TDadosGravacaoFechamento TFPDVEnc::FDadosGravacao() const
{
    TDadosGravacaoFechamento d;
    d.CodCliente = CodCliente->text().trimmed();
    d.CodClienteCh = CodClienteCh->text().trimmed();
    d.CodPrazo = CodPrazo->text().trimmed();
    d.TipoDocto = TipoDocto->text().trimmed();
    d.ContaCxa = ContaCxa->text().trimmed();
    d.Observacao = Observacao->toPlainText();
    // Priority counts only while its box is visible.
    d.Prioridade = CbPrioridade->isVisible() && CbPrioridade->isChecked();
    d.ValorRec = ValorRec->Valor();
    d.Convenio = Codigo->text().trimmed();
    d.Matricula = Matricula->text().trimmed();
    d.Conveniado = Conveniado->text().trimmed();
    // A re-invoicing is always written as an alteration, whatever the handed-over option.
    d.Opcao = FLetraOpcao(Refaturamento ? TOpcao::Alteracao : m_dados.Opcao);
    // The proposal's difference is written as a discount only when the proposal was below the
    // total.
    d.PropostaDesconto = m_propostaAbaixo ? m_propostaDiferenca : 0;
    d.Deposito.CodEmpresa = m_empresaContaDep;
    d.Deposito.CodBanco = CodBancoDep->text().trimmed();
    d.Deposito.CodAgen = CodAgenDep->text().trimmed();
    d.Deposito.Conta = ContaDep->text().trimmed();
    d.Deposito.NumDoc = NumDoc->text().trimmed();
    d.Deposito.Historico = Historico->text();
    d.Deposito.CtContab = m_contaReduDep;
    return d;
}
