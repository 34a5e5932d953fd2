/*
 * Builds and drives the purchase-invoice entry screen. Declarative tables of fields and buttons
 * become widgets on three pages (header, items, fiscal books) above a search grid, and tables also
 * dispatch buttons, function keys and Enter exits to their handlers. State lives in m_modelo
 * (header and item operations, loaded and saved flags, navigation list) and m_estado (instalments,
 * freight), and PHabilitaOpcao is called after each step to derive every button and field from it.
 * The usual path is Inclusão, header typed, Ok (the header is saved in a transaction and the items
 * page opens), items confirmed, then Finaliza NF (payables, cost split, closing). Alteração and
 * Exclusão start only from a loaded consultation.
 */
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/FEntProdApoio.h"
#include "purchases/entry/ConsultasPesqEntProd.h"
#include "core/ui/AreaRolagem.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include "core/ui/CadastroPadrao.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/dialogs/ParcPag.h"
#include "purchases/dialogs/Rateio.h"
#include "purchases/entry/AbaItensEntProd.h"
#include "purchases/entry/AliquotasRegiaoEntProd.h"
#include "purchases/entry/ArquivoNFeEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/FinalizacaoEntProd.h"
#include "core/pesquisa/Pesquisas.h"

#include <QPointer>
#include "purchases/entry/AutorizacaoPagamentoEntProd.h"
#include "purchases/entry/PesqEntProd.h"
#include "purchases/entry/ImportaNFeEntProd.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a widget enabled exactly while the watched one is.
class TSegueHabilitado : public QObject
{
public:
    // The filter is parented to the target widget, so it is destroyed together with the button it
    // drives.
    explicit TSegueHabilitado(QWidget* alvo) : QObject(alvo), m_alvo(alvo) {}
    bool eventFilter(QObject* origem, QEvent* e) override
    {
        // Only enabled-state changes are mirrored. Returning false lets the watched widget handle
        // every event as usual.
        if (e->type() == QEvent::EnabledChange)
            m_alvo->setEnabled(static_cast<QWidget*>(origem)->isEnabled());
        return false;
    }

private:
    QWidget* m_alvo;
};

// The locale is fixed to Brazilian Portuguese whatever the system locale is, so amounts always
// show as "1.234,56".
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

// Sets the object name and hands the widget back, so the creation and the naming fit in one
// assignment.
template <class T>
T* Nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Numbers are typed with Brazilian separators: thousands dots, decimal comma.
double Numero(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

// Example: Texto(1234.5) gives "1.234,50", and Texto(0.125, 3) gives "0,125".
QString Texto(double v, int casas = 2) { return kBr.toString(v, 'f', casas); }

TDefCampo CampoFEntProd(const char* nome, const QString& rotulo, int tamanho = 0)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Tamanho(tamanho);
}

// A field shown only, never typed into.
TDefCampo LeituraFEntProd(const char* nome, const QString& rotulo) { return CampoFEntProd(nome, rotulo).SoLeitura(); }

// Buttons go on row 0 at the given column. The position in the table decides Tab order, and the
// column decides where the button appears.
TItemPagina BotaoFEntProd(const char* nome, const QString& texto, int coluna, const QString& dica = QString())
{
    return {TDefBotao(texto, QString::fromLatin1(nome)).Dica(dica), {0, coluna}};
}

// The invoices found by the search, below the pages.
const TDefGrade kGridNfEntrC(QStringLiteral("GridNfEntrC"),
                             {QStringLiteral("Fornecedor"), QStringLiteral("Código"), QStringLiteral("NF"),
                              QStringLiteral("Empresa"), QStringLiteral("Emissão"), QStringLiteral("Entrada")});

// The header page, one field a row: the invoice and its totals ...
const TItemPagina kFEntProdNota[] = {
    {CampoFEntProd("CodOper", QStringLiteral("Operação"), 3)},
    {CampoFEntProd("NumeroNf", QStringLiteral("Nota Fiscal"), 9)},
    {CampoFEntProd("CodFornec", QStringLiteral("Fornecedor"), 18)},
    {LeituraFEntProd("NomeFornec", QStringLiteral("Nome"))},
    {CampoFEntProd("DtEmissao", QStringLiteral("Data Emissão"))},
    {CampoFEntProd("DtEntrada", QStringLiteral("Data Entrada"))},
    // Issue time of an NF-e of layout v200 taken over by the import.
    {CampoFEntProd("HoraEntr", QStringLiteral("Hora Emissão")).Mascara(QStringLiteral("99:99:99 >ll;_"))},
    {CampoFEntProd("Nop", QStringLiteral("CFOP"))},
    {CampoFEntProd("CCFOP2", QString()).Mascara(QStringLiteral("9999/9999"))},
    {CampoFEntProd("TotalNf", QStringLiteral("Total NF"))},
    {CampoFEntProd("TotalIPI", QStringLiteral("Valor IPI"))},
    {CampoFEntProd("BaseIcmNota", QStringLiteral("Valor Base ICMS"))},
    {CampoFEntProd("TotalIcm", QStringLiteral("Valor ICMS"))},
    {CampoFEntProd("FreteNf", QStringLiteral("Frete NF"))},
    {CampoFEntProd("BaseIcmFreteNf", QStringLiteral("Base ICMS Frete NF"))},
    {CampoFEntProd("AliqIcmFreteNf", QStringLiteral("Aliq. ICMS Frete NF"))},
    {CampoFEntProd("DescBoleta", QStringLiteral("Desconto Fora NF"))},
};

// ... the payment terms ...
const TItemPagina kFEntProdPrazo[] = {
    {CampoFEntProd("CodPrazo", QStringLiteral("Prazo"), 3)},
    {TDefBotao(QStringLiteral("Parcelas - F12"), QStringLiteral("BtParcelas")).SemFoco()},
    {CampoFEntProd("ContaCxa", QStringLiteral("Conta Caixa")).Mascara(QStringLiteral("99.99.999;_"))},
};

// ... the tax substitution and the invoice's model.
const TItemPagina kFEntProdSubstituicao[] = {{CampoFEntProd("IcmSubstit", QStringLiteral("ICMS Subst."))}};
// CabecalhoDaTela zero-fills the typed model to two characters, so "1" is saved as "01".
const TItemPagina kFEntProdModelo[] = {{CampoFEntProd("ModeloNF", QStringLiteral("Modelo"), 2).Maiusculas()}};

// The items page: the product, its descriptions and the item's values.
const TItemPagina kFEntProdProduto[] = {{CampoFEntProd("CodProd", QStringLiteral("Produto"), 20)}};
// The "+" opens product registration, and its enabled state follows CodProd through
// TSegueHabilitado.
const TItemPagina kFEntProdIncluiProduto[] = {
    {TDefBotao(QStringLiteral("+"), QStringLiteral("BtIncluiProduto")).Dica(QStringLiteral("Inclui Produto")).SemFoco()},
};
const TItemPagina kFEntProdDescricoes[] = {
    {LeituraFEntProd("DescProd", QStringLiteral("Descrição"))},
    {LeituraFEntProd("Descricao2", QStringLiteral("Descrição 2"))},
};
// PrecoTotal, ValorIpi and ValorST are read-only: the screen fills them from the typed values, and
// ValorST is recomputed on each edit of LucroST, BaseSt or AliqsT.
const TItemPagina kFEntProdValoresItem[] = {
    {CampoFEntProd("Quantidade", QStringLiteral("Quantidade"))},
    {CampoFEntProd("PrecoNf", QStringLiteral("Vlr. Unit."))},
    {CampoFEntProd("DescVlr", QStringLiteral("Desc. Vlr Unit"))},
    {CampoFEntProd("AliqIpi", QStringLiteral("IPI"))},
    {CampoFEntProd("AliqIcm", QStringLiteral("ICMS"))},
    {CampoFEntProd("BaseIcm", QStringLiteral("Base"))},
    {CampoFEntProd("TipoFisc", QStringLiteral("Tipo Fiscal"))},
    {CampoFEntProd("CT", QStringLiteral("CST"))},
    {LeituraFEntProd("PrecoTotal", QStringLiteral("Vlr. Total"))},
    {LeituraFEntProd("ValorIpi", QStringLiteral("Valor IPI"))},
    {TDefCaixa(QStringLiteral("Substituição Tributária"), QStringLiteral("Substrib"))},
    {CampoFEntProd("LucroST", QStringLiteral("Lucro S.T. %"))},
    {CampoFEntProd("BaseSt", QStringLiteral("Base S.T. %"))},
    {CampoFEntProd("AliqsT", QStringLiteral("Alíq. Interna. ST %"))},
    {LeituraFEntProd("ValorST", QStringLiteral("Valor S.T."))},
    {TDefBotao(QStringLiteral("St. fora NF"), QStringLiteral("BtStForaNf"))},
};

// The items page's buttons: made in the order Tab visits them, shown in a row.
const TItemPagina kFEntProdBotoesItens[] = {
    BotaoFEntProd("BtOkItens", QStringLiteral("&Ok"), 2, QStringLiteral("Confirma inclusão/alteração do item")),
    BotaoFEntProd("BtCancelarItens", QStringLiteral("&Cancelar"), 3, QStringLiteral("Aborta inclusão/alteração itens")),
    BotaoFEntProd("BtVoltarItens", QStringLiteral("&Voltar"), 5, QStringLiteral("Volta para o cabeçalho")),
    BotaoFEntProd("BtFinalizaNf", QStringLiteral("&Finaliza NF"), 6, QStringLiteral("Finaliza a Nf e gera contas a pagar")),
    BotaoFEntProd("BtExcItens", QStringLiteral("&Exclusão"), 4, QStringLiteral("Exclusão do item informado")),
    BotaoFEntProd("BtExibirItens", QStringLiteral("E&xibir Itens"), 7),
    BotaoFEntProd("BtIncItens", QStringLiteral("&Inclusão"), 0),
    BotaoFEntProd("BtAltItens", QStringLiteral("&Alteração"), 1),
    BotaoFEntProd("BtAnteriorItens", QStringLiteral("A&nterior"), 8),
    BotaoFEntProd("BtProximoItens", QStringLiteral("&Próximo"), 9),
};

// "Dados da última entrada" of the product, shown only.
const TItemPagina kFEntProdUltimaEntrada[] = {
    {LeituraFEntProd("DataUltEnt", QStringLiteral("Data"))},
    {LeituraFEntProd("FornecUltEnt", QStringLiteral("Fornecedor"))},
    {LeituraFEntProd("NomeFornecUltEnt", QString())},
    {LeituraFEntProd("QuantUltEnt", QStringLiteral("Quantidade"))},
    {LeituraFEntProd("PrecoUltEnt", QStringLiteral("Preço"))},
    {TDefBotao(QStringLiteral("Sair"), QStringLiteral("btFecharDadosUltEnt"))},
};

// The option buttons: made in the order Tab visits them, shown in a row.
const TItemPagina kFEntProdBotoes[] = {
    BotaoFEntProd("BtInc", QStringLiteral("&Inclusão - F2"), 0, QStringLiteral("Inclusão de nota fiscal")),
    BotaoFEntProd("BtAlt", QStringLiteral("&Alteração - F3"), 1, QStringLiteral("Alteração da nota fiscal consultada")),
    BotaoFEntProd("BtCons", QStringLiteral("&Consulta"), 3, QStringLiteral("Consulta de nota fiscal")),
    BotaoFEntProd("BtOk", QStringLiteral("&Ok"), 6, QStringLiteral("Confirma inclusão/alteração")),
    BotaoFEntProd("BtCancelar", QStringLiteral("&Cancelar"), 7, QStringLiteral("Aborta inclusão/alteração")),
    BotaoFEntProd("BtSair", QStringLiteral("&Sair"), 10, QStringLiteral("Sair")),
    BotaoFEntProd("BtAnterior", QStringLiteral("A&nterior"), 8, QStringLiteral("Nf anterior")),
    BotaoFEntProd("BtProximo", QStringLiteral("&Próximo"), 9, QStringLiteral("Nf posterior")),
    BotaoFEntProd("BtPesq", QStringLiteral("&Pesquisa"), 4, QStringLiteral("Pesquisa Nf no formato vertical")),
    BotaoFEntProd("BtExc", QStringLiteral("&Exclusão"), 2, QStringLiteral("Exclusão da nota fiscal consultada")),
    BotaoFEntProd("btPesqNfe", QStringLiteral("NF-e"), 5, QStringLiteral("Importar NF")),
    // The entry's settings, read again by this screen when it is reopened.
    BotaoFEntProd("BtConfigurar", QStringLiteral("Con&figurar"), 11),
    // The printed listings of the entered invoices (also F6).
    BotaoFEntProd("BtLista", QStringLiteral("&Lista"), 12),
};

// "DADOS DO FECHAMENTO": typed, computed and difference of the invoice's
// totals, shown only, a row each.
TItemPagina FechamentoFEntProd(const char* nome, int linha, int coluna, const QString& rotulo = QString())
{
    // Every closing cell is read-only and placed at an explicit row and column of the closing
    // grid.
    return {LeituraFEntProd(nome, rotulo), {linha, coluna}};
}
const TItemPagina kFEntProdTitulosFechamento[] = {
    {TDefRotulo(QStringLiteral("LbFechamento"), QStringLiteral("DADOS DO FECHAMENTO")), {0, 0}},
    {TDefRotulo(QStringLiteral("LbInformados"), QStringLiteral("Informados")), {0, 1}},
    {TDefRotulo(QStringLiteral("LbCalculados"), QStringLiteral("Calculados")), {0, 2}},
    {TDefRotulo(QStringLiteral("LbDiferenca"), QStringLiteral("Diferença")), {0, 3}},
};
// Rows 1 to 4 hold total, ICMS, IPI and substitution. Columns 2 and 3 hold calculated and
// difference, filled by PImprimeDiferencas from m_totais.
const TItemPagina kFEntProdFechamento[] = {
    FechamentoFEntProd("TotalItens", 1, 0, QStringLiteral("Total NF")),
    FechamentoFEntProd("TotalItensCalculado", 1, 2),
    FechamentoFEntProd("DifItens", 1, 3),
    FechamentoFEntProd("TotalIcmItens", 2, 0, QStringLiteral("ICMS Itens")),
    FechamentoFEntProd("TotalIcmCalculado", 2, 2),
    FechamentoFEntProd("DifIcm", 2, 3),
    FechamentoFEntProd("TotalIpiItens", 3, 0, QStringLiteral("IPI Itens")),
    FechamentoFEntProd("TotalIpiCalculado", 3, 2),
    FechamentoFEntProd("DifIpi", 3, 3),
    FechamentoFEntProd("TotalSubstItens", 4, 0, QStringLiteral("ICMS Subs. Trib.")),
    FechamentoFEntProd("TotalSubstCalculado", 4, 2),
    FechamentoFEntProd("DifSubst", 4, 3),
};

QDate DataDe(const QLineEdit* e) { return FTextoParaData(e->text()); }

// What the purchase-entry dialogs read from and ask of this screen.
class TTelaEntProdDialogos : public IEntProdTela
{
public:
    // Hands the instalment dialogs live values from the screen: each getter reads the widget's
    // current text, not a saved copy.
    TTelaEntProdDialogos(TFEntProd& tela, TConexao* conexao) : m_tela(tela), m_conexao(conexao) {}
    // Amounts are parsed with Brazilian separators, the same way the header save reads them.
    double TotalNf() const override { return Numero(m_tela.TotalNf); }
    double DescBoleta() const override { return Numero(m_tela.DescBoleta); }
    QString DtEmissao() const override { return m_tela.DtEmissao->text().trimmed(); }
    QString DtEntrada() const override { return m_tela.DtEntrada->text().trimmed(); }
    QString CodFornec() const override { return m_tela.CodFornec->text().trimmed(); }
    // The number is trimmed and upper-cased, exactly as CabecalhoDaTela builds it, so a dialog
    // looks up the same key that is saved.
    QString NumeroNf() const override { return m_tela.NumeroNf->text().trimmed().toUpper(); }
    QString NumOrd() const override { return m_tela.NumOrdGravado(); }
    QString GerarPagarDtEntrada() const override
    {
        // The parameter is read on each call, not cached.
        return TConsultasEntProd(m_conexao).ParaNf("GERARPAGARDTENTRADA");
    }
    // A clear requested by a dialog only drops the model's Consulta flag; no field of the screen
    // is touched.
    void PCamposLimpa(const QString&) override { m_tela.Estado().Consulta = false; }
    // Brings the screen back to the front after a dialog closes.
    void Show() override
    {
        m_tela.show();
        m_tela.activateWindow();
    }
    // The screen does nothing after freight instalments are edited.
    void PAposParcelasFrete(bool) override {}

private:
    TFEntProd& m_tela;
    TConexao* m_conexao;
};

// The same question is asked by the header save and by the finalisation, so both paths use one
// text.
const QString kPerguntaCaixaEntProd = QStringLiteral("Deseja gerar movimentação de caixa para esta entrada?");

} // namespace

// Sim answers true without asking and Pergunta asks the user; any other answer is false.
bool FRespostaEntProd(TRespostaEntProd resposta, const QString& pergunta)
{
    return resposta == TRespostaEntProd::Sim || (resposta == TRespostaEntProd::Pergunta && MsgPergunta(pergunta));
}

// These three export the local helpers to the screen's other source files, so they parse and
// format exactly the same way.
double NumeroFEntProd(const QLineEdit* e) { return Numero(e); }

QString TextoFEntProd(double v, int casas) { return Texto(v, casas); }

QString PerguntaCaixaEntProd() { return kPerguntaCaixaEntProd; }

// Build order matters. The pages must exist before their forms are filled, PCriaOrdemCompra needs
// both forms, and PLigaBotoes needs every button to exist. PCamposLimpa and PHabilitaOpcao run
// last, so the screen starts idle with its buttons set from the model.
TFEntProd::TFEntProd(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FEntProd"));
    setWindowTitle(QStringLiteral("Entrada de Produtos"));
    resize(1005, 581);
    auto* principal = new QVBoxLayout(this);
    PCriaAbas(principal);
    auto* fc = new QFormLayout(TabCabecalho);
    PCriaCabecalho(fc);
    auto* fi = new QFormLayout(TabItens);
    PCriaItens(fi);
    PCriaOrdemCompra(fc, fi);
    PCriaBotoesItens(fi);
    PCriaDadosUltimaEntrada(fi);
    PCriaFechamentoItens(fi);
    PCriaBotoes(principal);
    PLigaBotoes();
    // Tied to the header page: the pages taken down with the window turn
    // the page again, and the header's fields are gone by then.
    connect(PageControl, &QTabWidget::tabBarClicked, TabCabecalho,
            [this](int aba) { m_abaClicada = aba >= 0 && aba != PageControl->currentIndex(); });
    // currentChanged reads the flag set by tabBarClicked just before it, so only a change the user
    // clicked can be refused.
    connect(PageControl, &QTabWidget::currentChanged, TabCabecalho, [this](int aba) { PageControlChange(aba); });
    PInstalaLivrosFiscais();
    PCamposLimpa();
    PHabilitaOpcao();
}


// The pages (header, items, fiscal books) and the search list below them.
void TFEntProd::PCriaAbas(QVBoxLayout* principal)
{
    // The page indices are fixed: 0 is the header, 1 the items and 2 the fiscal books. Index
    // comparisons elsewhere in the screen rely on them.
    PageControl = Nomeia(new QTabWidget(this), "PageControl");
    TabCabecalho = Nomeia(new QWidget, "TabCabecalho");
    TabItens = Nomeia(new QWidget, "TabItens");
    TabLivros = Nomeia(new QWidget, "TabLivros");
    PageControl->addTab(TabCabecalho, QStringLiteral("Cabeçalho"));
    PageControl->addTab(TabItens, QStringLiteral("Itens"));
    PageControl->addTab(TabLivros, QStringLiteral("Livros Fiscais"));
    // The fiscal-books page stays hidden until a finalisation with fiscal books loads it;
    // PCamposLimpa hides it again.
    PageControl->setTabVisible(2, false);
    // Much taller than a 768-line screen: the pages scroll, the buttons stay below.
    principal->addWidget(new TAreaRolagem(PageControl, this));
    // The grid stays hidden until a search fills it. Stretch factor 1 gives it the spare height
    // while it is shown.
    GridNfEntrC = TDeclaraPagina::CriaGrade(kGridNfEntrC, this);
    GridNfEntrC->hide();
    principal->addWidget(GridNfEntrC, 1);

}

// The header page: invoice, supplier, totals, payment, freight bill and return.
void TFEntProd::PCriaCabecalho(QFormLayout* fc)
{
    // The names follow the order of kFEntProdNota's entries one for one.
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fc, TabCabecalho, kFEntProdNota), CodOper, NumeroNf, CodFornec, NomeFornec,
                      DtEmissao, DtEntrada, HoraEntr, Nop, CCFOP2, TotalNf, TotalIPI, BaseIcmNota, TotalIcm, FreteNf,
                      BaseIcmFreteNf, AliqIcmFreteNf, DescBoleta);
    // Each call appends rows to fc, so the order of the calls is the page's top-to-bottom order.
    PCriaTotaisCabecalho(fc);
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fc, TabCabecalho, kFEntProdPrazo), CodPrazo, BtParcelas, ContaCxa);
    PCriaDadosPagar(fc);
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fc, TabCabecalho, kFEntProdSubstituicao), IcmSubstit);
    PCriaStCabecalho(fc);
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fc, TabCabecalho, kFEntProdModelo), ModeloNF);
    PCriaBotaoModelos(fc);
    PCriaDadosConhecimento(fc);
    PCriaDadosDevolucao(fc);

}

// The item fields, with the product search, ST, serials, grades, lots and unit.
void TFEntProd::PCriaItens(QFormLayout* fi)
{
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fi, TabItens, kFEntProdProduto), CodProd);
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fi, TabItens, kFEntProdIncluiProduto), BtIncluiProduto);
    // The state is copied once here; from then on TSegueHabilitado keeps the two widgets in step.
    BtIncluiProduto->setEnabled(CodProd->isEnabled());
    connect(BtIncluiProduto, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdProd")); });
    // The button follows the product field: usable only while a product can be typed.
    CodProd->installEventFilter(new TSegueHabilitado(BtIncluiProduto));
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fi, TabItens, kFEntProdDescricoes), DescProd, Descricao2);
    // A new screen starts with the second description cleared.
    PMostraDescricao2(QString());
    PCriaGradeReferencia();
    // A user edit forgets the product last found, so the next exit from the field looks the code
    // up again.
    connect(CodProd, &QLineEdit::textEdited, this, [this] { m_codProdEncontrado.clear(); });
    // textChanged also fires on setText. An emptied code clears the second description, and while
    // an item is being added the navigation buttons are re-evaluated on each change.
    connect(CodProd, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            PMostraDescricao2(QString());
        if (m_modelo.OperacaoItens == TOpcao::Inclusao)
            PHabilitaItensNavegacao();
    });
    ATRIBUI_DECLARADOS(FDeclaraFormulario(fi, TabItens, kFEntProdValoresItem), Quantidade, PrecoNf, DescVlr, AliqIpi,
                      AliqIcm, BaseIcm, TipoFisc, CT, PrecoTotal, ValorIpi, Substrib, LucroST, BaseSt, AliqsT, ValorST,
                      BtStForaNf);
    // Series, grade, lot and entry-unit panels are appended below the item values in this order.
    PCriaBotoesSeries(fi);
    PCriaBotaoGrade(fi);
    PCriaPainelLote(fi);
    PCriaUnidadeEntrada(fi);
    PCriaCamposItem();
    PCriaPrecoCusto();
}

// The buttons of the items page.
void TFEntProd::PCriaBotoesItens(QFormLayout* fi)
{
    auto* botoesItens = new QWidget(TabItens);
    TDeclaraPagina p(botoesItens);
    p.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(p.Declara(kFEntProdBotoesItens), BtOkItens, BtCancelarItens, BtVoltarItens, BtFinalizaNf,
                      BtExcItens, BtExibirItens, BtIncItens, BtAltItens, BtAnteriorItens, BtProximoItens);
    // Enter on a focused button presses it.
    for (QPushButton* b : botoesItens->findChildren<QPushButton*>())
        b->setAutoDefault(true);
    // Only the item inclusion, alteration and navigation buttons are wired here; the other item
    // buttons are connected in PLigaBotoes.
    connect(BtIncItens, &QPushButton::clicked, this, [this] { BtIncItensClick(); });
    connect(BtAltItens, &QPushButton::clicked, this, [this] { BtAltItensClick(); });
    connect(BtAnteriorItens, &QPushButton::clicked, this, [this] { PNavegaItens(-1); });
    connect(BtProximoItens, &QPushButton::clicked, this, [this] { PNavegaItens(1); });
    fi->addRow(botoesItens);
}

// "Dados da última entrada" of the product (F9), hidden until asked.
void TFEntProd::PCriaDadosUltimaEntrada(QFormLayout* fi)
{
    // F9 reaches this button through kTeclasFuncao, only on the items page and only while it is
    // enabled.
    btDadosUltEnt = Nomeia(new QPushButton(QStringLiteral("Dados da última entrada - F9"), TabItens), "btDadosUltEnt");
    fi->addRow(btDadosUltEnt);
    auto* caixa = new QGroupBox(QStringLiteral("Dados da última entrada"), TabItens);
    gbDadosUltEnt = Nomeia(caixa, "gbDadosUltEnt");
    ATRIBUI_DECLARADOS(FDeclaraFormulario(new QFormLayout(caixa), caixa, kFEntProdUltimaEntrada), DataUltEnt,
                      FornecUltEnt, NomeFornecUltEnt, QuantUltEnt, PrecoUltEnt, btFecharDadosUltEnt);
    btFecharDadosUltEnt->setAutoDefault(true);
    caixa->hide();
    fi->addRow(caixa);
    // The button starts disabled, and PLimpaItem disables it again for each new item.
    btDadosUltEnt->setEnabled(false);
    // Focus goes to Sair, so Enter closes the panel at once.
    connect(btDadosUltEnt, &QPushButton::clicked, this, [this] {
        gbDadosUltEnt->show();
        btFecharDadosUltEnt->setFocus();
    });
    // Focus returns to the quantity only when that field can be typed into.
    connect(btFecharDadosUltEnt, &QPushButton::clicked, this, [this] {
        gbDadosUltEnt->hide();
        if (Quantidade->isEnabled())
            Quantidade->setFocus();
    });
}

// "DADOS DO FECHAMENTO": typed, computed and difference of the invoice's totals.
void TFEntProd::PCriaFechamentoItens(QFormLayout* fi)
{
    auto* fechamento = new QWidget(TabItens);
    TDeclaraPagina p(fechamento);
    p.grade->setContentsMargins(0, 0, 0, 0);
    p.Declara(kFEntProdTitulosFechamento);
    // The cast below holds because every entry of kFEntProdFechamento is a read-only line field; a
    // non-field entry added to that table would break it.
    const QList<QWidget*> campos = p.Declara(kFEntProdFechamento);
    for (QWidget* w : campos)
        static_cast<QLineEdit*>(w)->setAlignment(Qt::AlignRight);
    ATRIBUI_DECLARADOS(campos, TotalItens, TotalItensCalculado, DifItens, TotalIcmItens, TotalIcmCalculado, DifIcm,
                      TotalIpiItens, TotalIpiCalculado, DifIpi, TotalSubstItens, TotalSubstCalculado, DifSubst);
    fi->addRow(fechamento);
}

// The option buttons below the pages and the status line.
void TFEntProd::PCriaBotoes(QVBoxLayout* principal)
{
    auto* botoes = new QWidget(this);
    TDeclaraPagina p(botoes);
    p.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(p.Declara(kFEntProdBotoes), BtInc, BtAlt, BtCons, BtOk, BtCancelar, BtSair, BtAnterior, BtProximo,
                      BtPesq, BtExc, btPesqNfe, BtConfigurar, BtLista);
    // Enter on a focused button presses it.
    for (QPushButton* b : botoes->findChildren<QPushButton*>())
        b->setAutoDefault(true);
    // Lista opens the listing screen non-modally, while Configurar waits for its screen to close.
    connect(BtLista, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFFiltroNFEntC")); });
    connect(BtConfigurar, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TFConfigEntProd")); });
    principal->addWidget(botoes);
    // The status line shows m_modelo.Status(), refreshed at the end of each PHabilitaOpcao.
    StatusBar = Nomeia(new QLabel(this), "StatusBar");
    principal->addWidget(StatusBar);

}

void TFEntProd::PLigaBotoes()
{
    // Each option goes through PExecutaOpcao, which ignores a request the current state does not
    // allow.
    connect(BtInc, &QPushButton::clicked, this, [this] { PExecutaOpcao(TOpcao::Inclusao); });
    connect(BtAlt, &QPushButton::clicked, this, [this] { PExecutaOpcao(TOpcao::Alteracao); });
    connect(BtCons, &QPushButton::clicked, this, [this] { PExecutaOpcao(TOpcao::Consulta); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    // Sair closes only from idle; otherwise it acts as Escape.
    connect(BtSair, &QPushButton::clicked, this, [this] {
        // FTrataEscape answers true only when its final test passes; otherwise it has already
        // backed out one level, and the window stays open.
        if (FTrataEscape())
            close();
    });
    connect(BtPesq, &QPushButton::clicked, this, [this] { BtPesqClick(); });
    connect(BtParcelas, &QPushButton::clicked, this, [this] { BtParcelasClick(); });
    connect(btPesqNfe, &QPushButton::clicked, this, [this] { btPesqNfeClick(); });
    // A successful deletion returns the screen to idle.
    connect(BtExc, &QPushButton::clicked, this, [this] {
        if (PExcluiNota())
            PVoltaCons();
    });
    // A double click picks the row, just as Enter does in TrataTecla.
    connect(GridNfEntrC, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheDaPesquisa(); });
    connect(BtAnterior, &QPushButton::clicked, this, [this] { PNavega(-1); });
    connect(BtProximo, &QPushButton::clicked, this, [this] { PNavega(1); });
    connect(BtOkItens, &QPushButton::clicked, this, [this] { BtOkItensClick(); });
    connect(BtStForaNf, &QPushButton::clicked, this, [this] { BtStForaNfClick(); });
    connect(BtFinalizaNf, &QPushButton::clicked, this, [this] { BtFinalizaNfClick(); });
    connect(Substrib, &QCheckBox::clicked, this, [this] { PHabilitaCamposST(); });
    for (QLineEdit* e : {LucroST, BaseSt, AliqsT})
        connect(e, &QLineEdit::textEdited, this, [this] { PCalculaValorST(); });
    connect(BtExcItens, &QPushButton::clicked, this, [this] { PExcluiItem(); });
    connect(BtExibirItens, &QPushButton::clicked, this, [this] { BtExibirItensClick(); });
    connect(BtCancelarItens, &QPushButton::clicked, this, [this] { PVoltaConsItens(); });
    // Voltar behaves like Cancelar and returns the whole screen to idle, not just to the header
    // page.
    connect(BtVoltarItens, &QPushButton::clicked, this, [this] {
        BtCancelarClick();
    });
}

// The dialog lists the invoice's items and returns the chosen product code, or an empty string
// when none is picked, in which case nothing changes.
void TFEntProd::BtExibirItensClick()
{
    const QString codigo =
        TFItensEntProd::PMostraItens(LoginContext().CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, Conexao());
    if (codigo.isEmpty())
        return;
    CodProd->setText(codigo);
    const TConsultasEntProd consultas(Conexao());
    DescProd->setText(consultas.DescricaoProduto(codigo));
    PMostraDescricao2(consultas.DescricaoProduto(codigo, true));
    if (CodProd->isEnabled())
        CodProd->setFocus();
}

void TFEntProd::PageControlChange(int aba)
{
    // The flag is consumed here, so a later change made by code is never taken for a click.
    const bool clicada = m_abaClicada;
    m_abaClicada = false;
    // An item being typed or altered is finished (or cancelled) before the header.
    if (clicada && aba == 0 && !m_trocandoAba &&
        (m_modelo.OperacaoItens == TOpcao::Inclusao || m_modelo.OperacaoItens == TOpcao::Alteracao)) {
        // m_trocandoAba marks the nested currentChanged that setCurrentIndex triggers as forced,
        // so it is not judged again as a user choice.
        m_trocandoAba = true;
        PageControl->setCurrentIndex(1);
        m_trocandoAba = false;
        MsgAviso(QStringLiteral("Existem movimentações não finalizadas na aba \"Itens\", favor finalizá-las antes de "
                                "acessar a aba \"Cabeçalho\"."));
        if (BtOkItens->isEnabled())
            BtOkItens->setFocus();
        return;
    }
    // The decision rests on eight inputs: whether the items page was chosen, whether the change is
    // forced, whether the header is saved, whether an invoice is loaded, whether the operation is
    // a consultation, whether the screen is idle, whether it is an inclusion, and whether the
    // invoice number is blank.
    const TEscolhaAbaItensEntProd escolha =
        FEscolhaAbaItensEntProd(aba == 1, m_trocandoAba, m_modelo.CabecalhoGravado, m_modelo.Carregada,
                                m_modelo.Operacao == TOpcao::Consulta, m_modelo.Operacao.Ociosa(),
                                m_modelo.Operacao == TOpcao::Inclusao, NumeroNf->text().trimmed().isEmpty());
    if (escolha.MostraFicha)
        FichaItensShow();
    // A consulted invoice shows its items read-only.
    if (escolha.ConsultaItens) {
        PConsultaItens(QString());
        return;
    }
    if (!escolha.Recusa)
        return;
    // The refused page is turned back to the header under the forced flag, then the reason is
    // shown and focus moves to Ok when asked.
    m_trocandoAba = true;
    PageControl->setCurrentIndex(0);
    m_trocandoAba = false;
    if (escolha.Avisa)
        MsgAviso(escolha.Mensagem);
    if (escolha.FocoOk && BtOk->isEnabled())
        BtOk->setFocus();
}

// The check runs on every activation, so the formula warnings repeat each time the window regains
// focus.
void TFEntProd::changeEvent(QEvent* evento)
{
    TFrmChildBasico::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// An empty cost formula is always warned about. With a sale-price formula present the method stops
// there. Without one, the warning depends on ATUALIZARPV: "0", "1" and "2" each have their own
// text, and any other value shows nothing.
void TFEntProd::FormActivate()
{
    const TConsultasEntProd consultas(Conexao());
    const QString pc = consultas.ParaFat("FORMULAPC");
    if (pc.isEmpty())
        MsgAviso(QStringLiteral("Atenção: a fórmula do preço de custo esta vazia!\rNesta situação o sistema não terá "
                                "como calcular o preço de custo,\ro preço médio e o preço de venda (se for o caso).\rPara "
                                "incluir a fórmula favor utilizar a opção:\rCadastros -> Parâmetros -> Locais, e qualquer "
                                "dúvida contactar a Kiv."));
    const QString pv = consultas.ParaFat("FORMULAPV");
    if (!pv.isEmpty())
        return;
    const QString modo = consultas.ParaFat("ATUALIZARPV");
    if (modo == QLatin1String("0"))
        MsgAviso(QStringLiteral("A sua fórmula de preço de sugestão esta vazia!\rApesar que o seu sistema esta configurado "
                                "para nunca atualizar o preço\rde venda com o preço de sugestão, aconselhamos informar "
                                "corretamente a\rfórmula em Cadastros -> Parâmetros -> Locais, para que o preço de sugestão "
                                "seja calculado."));
    else if (modo == QLatin1String("1"))
        MsgAviso(QStringLiteral("A sua fórmula de preço de sugestão esta vazia!\rO seu sistema esta configurado para SEMPRE "
                                "gravar o preço de venda,\rde acordo com preço de sugestão.\rNesta situação o sistema não "
                                "terá como fazer o cálculo da sugestão, e\rconsequentemente atualizar a sua tabela de "
                                "preços.\rPara informar a fórmula favor utilizar a opção :\rCadastros -> Parâmetros -> "
                                "Locais, ou contacte a Kiv."));
    else if (modo == QLatin1String("2"))
        MsgAviso(QStringLiteral("A sua fórmula de preço de sugestão esta vazia!\rO seu sistema esta configurado para gravar "
                                "o preço de venda de acordo com\rpreço de sugestão (após confirmação).\rNesta situação o "
                                "sistema não terá como fazer o cálculo da sugestão.\rComo o sistema nunca grava preço de "
                                "venda com 0, você terá oportunidade de\ralterar o preço de venda ao encerrar a Nf de "
                                "entrada.\rDeixando 0 nada será alterado na sua tabela de preços.\rPara informar a fórmula "
                                "favor utilizar a opção : \rCadastros -> Parâmetros -> Locais, ou contacte a Kiv."));
}

// The named connection is used when it exists, and the main one otherwise. Every query of the
// screen obtains its connection here.
TConexao* TFEntProd::Conexao() const
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : ConexaoPrincipal();
}

// Every line field on every page is cleared, read-only ones included, before the model, the
// instalments and the freight are reset.
void TFEntProd::PCamposLimpa()
{
    for (auto* e : findChildren<QLineEdit*>())
        e->clear();
    PMarcaDescontosCabecalho();
    m_modelo.Limpa();
    m_estado.LimpaParcelas();
    m_estado.LimpaFrete();
    PageControl->setTabVisible(2, false);
}

namespace {

// The option buttons and the state of the model that enables each one.
const struct {
    // A member pointer pairs each option button with the model flag that enables it, so
    // PHabilitaOpcao needs one loop instead of fourteen calls.
    QPushButton* TFEntProd::*botao;
    bool TBotoesEntProd::*habilitado;
} kBotoesOpcaoEntProd[] = {
    {&TFEntProd::BtInc, &TBotoesEntProd::Inclusao},        {&TFEntProd::BtCons, &TBotoesEntProd::Consulta},
    {&TFEntProd::BtPesq, &TBotoesEntProd::Pesquisa},       {&TFEntProd::BtConfigurar, &TBotoesEntProd::Configurar},
    {&TFEntProd::BtLista, &TBotoesEntProd::Lista},         {&TFEntProd::BtAlt, &TBotoesEntProd::Alteracao},
    {&TFEntProd::BtExc, &TBotoesEntProd::Exclusao},        {&TFEntProd::BtOk, &TBotoesEntProd::Ok},
    {&TFEntProd::BtParcelas, &TBotoesEntProd::Parcelas},   {&TFEntProd::btPesqNfe, &TBotoesEntProd::ImportaNfe},
    {&TFEntProd::BtCancelar, &TBotoesEntProd::Cancelar},   {&TFEntProd::BtSair, &TBotoesEntProd::Sair},
    {&TFEntProd::BtAnterior, &TBotoesEntProd::Anterior},   {&TFEntProd::BtProximo, &TBotoesEntProd::Proximo},
};

} // namespace

// Order matters. The model's flags come first, then the header fields (editable ones plus
// NomeFornec, with the key fields NumeroNf and CodFornec asking the model under their own rule),
// then the item fields (editable plus three display fields). AcrescimoCusto and CFOP are left to
// their own calls. PTestaPermissao runs last, so a lack of permission overrides whatever the state
// enabled.
void TFEntProd::PHabilitaOpcao()
{
    const TBotoesEntProd b = m_modelo.Botoes();
    for (const auto& [botao, habilitado] : kBotoesOpcaoEntProd)
        (this->*botao)->setEnabled(b.*habilitado);
    for (auto* e : TabCabecalho->findChildren<QLineEdit*>())
        if (!e->isReadOnly() || e == NomeFornec)
            e->setEnabled(m_modelo.CampoCabecalhoAberto(e == NumeroNf || e == CodFornec));
    PHabilitaDescontosCabecalho();
    for (auto* e : TabItens->findChildren<QLineEdit*>())
        if ((!e->isReadOnly() || e == DescProd || e == PrecoTotal || e == ValorIpi) && e != AcrescimoCusto && e != CFOP)
            e->setEnabled(b.Itens);
    PHabilitaAcrescimoCusto(b.Itens);
    PHabilitaHoraEntr();
    PHabilitaDadosPagar();
    PHabilitaCfopItem(b.Itens);
    BtFinalizaNf->setEnabled(b.Finaliza);
    BtExibirItens->setEnabled(b.ExibirItens);
    BtOkItens->setEnabled(b.Itens);
    BtCancelarItens->setEnabled(b.Itens);
    PHabilitaOrdemCompra();
    BtVoltarItens->setEnabled(b.VoltarItens);
    PAjustaDadosConhecimento();
    PHabilitaItensNavegacao();
    PTestaPermissao();
    StatusBar->setText(m_modelo.Status());
}

// The field's label is greyed in step with the field.
void TFEntProd::PHabilitaHoraEntr()
{
    const bool habilita = m_modelo.HoraEntrAberta();
    HoraEntr->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(TabCabecalho->layout()))
        if (QWidget* rotulo = f->labelForField(HoraEntr))
            rotulo->setEnabled(habilita);
}

// A level that cannot write disables inclusion, alteration and deletion after the state has
// enabled them.
void TFEntProd::PTestaPermissao()
{
    if (TModeloEntProd::NivelGrava(NivelPermissaoForm(this)))
        return;
    BtInc->setEnabled(false);
    BtAlt->setEnabled(false);
    BtExc->setEnabled(false);
}

// Alteration starts only from a loaded consultation, passing the return checks and the model's own
// check on operation and entry date; the loaded values stay on screen. Every other option needs
// the screen idle. Consultation clears the fields and opens navigation. Inclusion clears the
// fields, proposes the login's movement date and model "01", and clears the freight bill.
void TFEntProd::PExecutaOpcao(TOpcao operacao)
{
    if (operacao == TOpcao::Alteracao) {
        if (m_modelo.Operacao != TOpcao::Consulta || !m_modelo.Carregada)
            return;
        if (!FNotaSemDevolucaoFaturada() || !FDevolucaoNaoLiquidada())
            return;
        const QString erro =
            m_modelo.ConfereAlteracao(Conexao(), LoginContext().CodEmpresa, CodOper->text(), DataDe(DtEntrada));
        if (!erro.isEmpty()) {
            MsgAviso(erro);
            return;
        }
        m_modelo.Operacao.Inicia(operacao);
        PHabilitaOpcao();
        PageControl->setCurrentIndex(0);
        CodOper->setFocus();
        return;
    }
    if (!m_modelo.Operacao.Ociosa())
        return;
    if (operacao == TOpcao::Consulta) {
        PCamposLimpa();
        // On failure PAbreNavegacao has already shown the reason and returned to idle.
        if (!PAbreNavegacao())
            return;
        m_modelo.Operacao.Inicia(operacao);
        PHabilitaOpcao();
        PageControl->setCurrentIndex(0);
        NumeroNf->setFocus();
        return;
    }
    if (operacao != TOpcao::Inclusao)
        return;
    PCamposLimpa();
    m_modelo.Operacao.Inicia(operacao);
    DtEntrada->setText(LoginContext().DataMovimento);
    ModeloNF->setText(QStringLiteral("01"));
    PLimpaDadosConhecimento();
    PHabilitaOpcao();
    PageControl->setCurrentIndex(0);
    CodOper->setFocus();
}

// Navigation is loaded for the login's branch. On failure the reason is shown and the screen goes
// back to idle.
bool TFEntProd::PAbreNavegacao()
{
    QString erro;
    if (m_modelo.AbreNavegacao(Conexao(), LoginContext().CodEmpresa, erro))
        return true;
    MsgAviso(erro);
    PVoltaCons();
    return false;
}

// A negative position means there is no list to move in, so the screen returns to idle. bateu
// reports hitting either end: for example, Próximo on the last invoice beeps and shows that
// invoice again. Each navigation entry is a pair of supplier code and invoice number.
void TFEntProd::PNavega(int passo)
{
    bool bateu = false;
    const int pos = m_modelo.Navega(passo, bateu);
    if (pos < 0) {
        PVoltaCons();
        return;
    }
    if (bateu)
        QApplication::beep();
    CodFornec->setText(m_modelo.Navegacao[pos].first);
    NumeroNf->setText(m_modelo.Navegacao[pos].second);
    NomeFornec->setText(TConsultasEntProd(Conexao()).NomeFornecedor(m_modelo.Navegacao[pos].first));
    PMostraDados();
    BtProximo->setFocus();
}

// The search is offered only while idle. The dialog is modal, and its callback receives the
// invoices found.
void TFEntProd::BtPesqClick()
{
    if (!m_modelo.Operacao.Ociosa())
        return;
    // AoEncontrar is set on the dialog before it runs, so the found rows reach PMostraPesquisa.
    AbreTelaModal(QStringLiteral("TFPesqEntProd"), [this](QWidget* w) {
        if (auto* d = qobject_cast<TFPesqEntProd*>(w))
            d->AoEncontrar = [this](const QVector<QVariantMap>& notas) { PMostraPesquisa(notas); };
    });
}

// The screen enters Pesquisa, keeps the list for navigation and fills the grid. Every option
// button is disabled and the pages are hidden, so only the grid (Enter, double click, Escape)
// acts. The grid's columns 0, 1 and 2 (name, code, number) are what PEscolheDaPesquisa reads back.
void TFEntProd::PMostraPesquisa(const QVector<QVariantMap>& notas)
{
    PCamposLimpa();
    m_modelo.Operacao.Inicia(TOpcao::Pesquisa);
    m_modelo.DefineNavegacao(notas);
    const QList<QStringList> linhas = TConsultasPesqEntProd::Linhas(notas);
    GridNfEntrC->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c)
            GridNfEntrC->setItem(i, c, new QTableWidgetItem(linhas[i][c]));
    for (auto* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, btPesqNfe, BtOk, BtCancelar, BtAnterior, BtProximo, BtSair})
        b->setEnabled(false);
    BtConfigurar->setEnabled(false);
    BtLista->setEnabled(false);
    PageControl->hide();
    GridNfEntrC->show();
    // The first row is selected so that Enter picks it straight away.
    GridNfEntrC->setCurrentCell(0, 0);
    GridNfEntrC->setFocus();
    StatusBar->setText(QString());
}

// The chosen row becomes a consultation of that invoice. When PMostraDados finds no header it
// skips its own PHabilitaOpcao, so the call is made here instead.
void TFEntProd::PEscolheDaPesquisa()
{
    const int linha = GridNfEntrC->currentRow();
    if (m_modelo.Operacao != TOpcao::Pesquisa || linha < 0)
        return;
    GridNfEntrC->hide();
    PageControl->show();
    m_modelo.Operacao.Inicia(TOpcao::Consulta);
    CodFornec->setText(GridNfEntrC->item(linha, 1)->text());
    NumeroNf->setText(GridNfEntrC->item(linha, 2)->text());
    NomeFornec->setText(GridNfEntrC->item(linha, 0)->text());
    PageControl->setCurrentIndex(0);
    if (!PMostraDados())
        PHabilitaOpcao();
    BtProximo->setFocus();
}

// Both operations and the navigation are cancelled before the fields are cleared. The switch to
// the header page runs under the forced flag, so PageControlChange neither refuses it nor loads
// items.
void TFEntProd::PVoltaCons()
{
    GridNfEntrC->hide();
    PageControl->show();
    m_modelo.Operacao.Cancela();
    m_modelo.LimpaNavegacao();
    m_modelo.OperacaoItens.Cancela();
    PCamposLimpa();
    m_trocandoAba = true;
    PageControl->setCurrentIndex(0);
    m_trocandoAba = false;
    PHabilitaOpcao();
    BtInc->setFocus();
}

void TFEntProd::BtCancelarClick() { PVoltaCons(); }

// Each entry is a key number, its button, the page it works on (-1 for any), an optional action
// used instead of a click, and whether the button must be visible. F11 appears twice, freight
// instalments on page 0 and order items on page 1, and the first entry that matches wins.
const TFEntProd::TTeclaFuncao TFEntProd::kTeclasFuncao[] = {
    {6, &TFEntProd::BtLista},
    {2, &TFEntProd::BtInc, -1, [](TFEntProd& f) { f.PExecutaOpcao(TOpcao::Inclusao); }},
    {7, &TFEntProd::btGrade, 1},
    {9, &TFEntProd::btDadosUltEnt, 1},
    {8, &TFEntProd::BtPesq, 0},
    {11, &TFEntProd::BtParcelaFrete, 0, [](TFEntProd& f) { f.BtParcelaFreteClick(); }},
    {11, &TFEntProd::BtPesqOcItens, 1},
    {12, &TFEntProd::BtParcelas, 0, [](TFEntProd& f) { f.BtParcelasClick(); }},
    {10, &TFEntProd::BtItensDocOrigem, -1, [](TFEntProd& f) { f.BtItensDocOrigemClick(); }, true},
    {3, &TFEntProd::BtAlt, -1, [](TFEntProd& f) { f.PExecutaOpcao(TOpcao::Alteracao); }},
};

// Entries whose button is disabled, invisible when visibility is required, or on another page are
// skipped. A key with no usable entry goes to the base class.
bool TFEntProd::TeclaFuncao(int numero)
{
    for (const TTeclaFuncao& t : kTeclasFuncao) {
        QPushButton* botao = this->*t.botao;
        if (t.numero != numero || !botao->isEnabled() || (t.soVisivel && !botao->isVisible()) ||
            (t.pagina >= 0 && PageControl->currentIndex() != t.pagina))
            continue;
        if (t.acao)
            t.acao(*this);
        else
            botao->click();
        return true;
    }
    return TFrmChildBasico::TeclaFuncao(numero);
}

// The field exits run on Enter: each entry's check answers false to keep focus in the field.
const TFEntProd::TSaidaCampo TFEntProd::kSaidasCampo[] = {
    {&TFEntProd::CodOper, [](TFEntProd& f) { return f.CodOperExit(); }},
    {&TFEntProd::NumeroNf, [](TFEntProd& f) { return f.NumeroNfExit(); }},
    {&TFEntProd::CodFornec, [](TFEntProd& f) { return f.CodFornecExit(); }},
    {&TFEntProd::DtEmissao, [](TFEntProd& f) { return f.DataExit(f.DtEmissao); }},
    {&TFEntProd::DtEntrada, [](TFEntProd& f) { return f.DataExit(f.DtEntrada); }},
    // The entry date's check, when it is open.
    {&TFEntProd::HoraEntr, [](TFEntProd& f) { return !f.DtEntrada->isEnabled() || f.DataExit(f.DtEntrada); }},
    {&TFEntProd::TotalNf, [](TFEntProd& f) { return f.TotalNfExit2(false); }},
    {&TFEntProd::TotalIPI, [](TFEntProd& f) { return f.TotalIpiExit2(); }},
    {&TFEntProd::TotalIcm, [](TFEntProd& f) { return f.TotalIcmExit2(); }},
    {&TFEntProd::FreteNf,
     [](TFEntProd& f) {
         // The freight amount must pass the total check before FreteNfExit runs.
         if (!f.FValidaCampoTotalCabecalho(f.FreteNf))
             return false;
         f.FreteNfExit();
         return true;
     }},
    {&TFEntProd::BaseIcmNota, [](TFEntProd& f) { return f.FValidaCampoTotalCabecalho(f.BaseIcmNota); }},
    {&TFEntProd::BaseIcmFreteNf, [](TFEntProd& f) { return f.FValidaCampoTotalCabecalho(f.BaseIcmFreteNf); }},
    {&TFEntProd::AliqIcmFreteNf, [](TFEntProd& f) { return f.FValidaCampoTotalCabecalho(f.AliqIcmFreteNf); }},
    {&TFEntProd::Nop, [](TFEntProd& f) { return f.NopExit(); }},
    {&TFEntProd::CCFOP2, [](TFEntProd& f) { return f.CCFOP2Exit2(); }},
    {&TFEntProd::ModeloNF, [](TFEntProd& f) { return f.FValidaModeloNF(); }},
    {&TFEntProd::CodProd, [](TFEntProd& f) { return f.CodProdExit(); }},
    {&TFEntProd::Quantidade, [](TFEntProd& f) { return f.QuantidadeExit2(); }},
    {&TFEntProd::UnidEnt, [](TFEntProd& f) { return f.UnidEntExit2(false); }},
    {&TFEntProd::NFOrigem, [](TFEntProd& f) { return f.NFOrigemExit(); }},
    {&TFEntProd::NumeroOc, [](TFEntProd& f) { return f.NumeroOcExit2(); }},
};

// Precedence: the lot, reference, purchase-order and return panels see the key first. Then come
// Escape, Enter in the search grid, and Enter on a field. For a field, the numeric check runs,
// then its table exit, then the header-total check, then the item, payable and freight checks in
// turn.
bool TFEntProd::TrataTecla(QKeyEvent* e)
{
    if (TrataTeclaLote(e) || TrataTeclaReferencia(e) || TrataTeclaOrdemCompra(e) || TrataTeclaDevolucao(e))
        return true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        if (FTrataEscape())
            close();
        return true;
    }
    if (m_modelo.Operacao == TOpcao::Pesquisa && enter) {
        PEscolheDaPesquisa();
        return true;
    }
    if (enter) {
        // A header amount that is no number stops here, whatever its own check.
        if (auto* campo = qobject_cast<QLineEdit*>(c);
            campo && (!FValidaNumeroCabecalho(campo) || !FValidaNumeroItem(campo)))
            return true;
        bool ok = true;
        const auto saida = std::find_if(std::begin(kSaidasCampo), std::end(kSaidasCampo),
                                        [this, c](const TSaidaCampo& s) { return this->*s.campo == c; });
        // The first check that claims the field sets ok, and the rest are skipped.
        if (saida != std::end(kSaidasCampo))
            ok = saida->saida(*this);
        else if (TCampoTotalEntProd tipo; FCampoTotalCabecalho(c, tipo))
            ok = FValidaTotalCabecalho(static_cast<QLineEdit*>(c), tipo);
        else if (!FValidaCampoItem(c, true, ok) && !FSaiCampoPagar(c, ok))
            ok = FSaiCampoFrete(c);
        // Only direct children of the items page count, so panel fields do not recompute the item;
        // the product code is excluded too.
        if (ok && c && c->parentWidget() == TabItens && c != CodProd)
            PCalculaItem();
        if (!ok)
            return true;
        // Enter on the last freight field, or on CST and CFOP, jumps straight to the matching Ok
        // instead of the next field.
        if (c == AliqIcmFreteNf) {
            BtOk->setFocus();
            return true;
        }
        if (c == CT && CFOP->isEnabled()) {
            CFOP->setFocus();
            return true;
        }
        if (c == CT || c == CFOP) {
            BtOkItens->setFocus();
            return true;
        }
    }
    // Every other key, and an Enter that passed its checks without a jump, gets the base handling.
    return TFrmChildBasico::TrataTecla(e);
}

// Each press backs out one level, innermost first: open panels, the search grid, the reference
// grid, open drop-down lists, then the item and header operations. The answer is true, allowing
// the window to close, only when nothing was backed out.
bool TFEntProd::FTrataEscape()
{
    // Items on a CFOP the header does not carry hold the form where it is.
    if (m_modelo.CabecalhoGravado && !FValidaCFOPItens()) {
        if (PageControl->currentIndex() == 1)
            BtOkItens->setFocus();
        return false;
    }
    QWidget* foco = focusWidget();
    // A widget counts as focused when it or any of its children holds the focus.
    const auto focado = [foco](QWidget* w) { return w && foco && (foco == w || w->isAncestorOf(foco)); };
    const auto listaAberta = [](QComboBox* lista) { return lista && lista->view()->isVisible(); };
    if (grpNFOriginal->isVisible()) {
        btnCancelaClick();
        return false;
    }
    if (GBPesquisaOc->isVisible()) {
        BtCancelOCClick();
        return false;
    }
    if (GBPesquisaOCItens->isVisible() && focado(GridOcItens)) {
        BtCancelOCItensClick();
        return false;
    }
    if (gbLote->isVisible() && focado(GridLote)) {
        btCancelLoteClick();
        return false;
    }
    if (gbDadosUltEnt->isVisible()) {
        btFecharDadosUltEnt->click();
        return false;
    }
    if (GridNfEntrC->isVisible()) {
        PVoltaCons();
        return false;
    }
    if (GridProdRef->isVisible() && focado(GridProdRef)) {
        GridProdRef->hide();
        CodProd->setFocus();
        return false;
    }
    const struct {
        QComboBox* lista;
        QLineEdit* campo;
    } listas[] = {{MostraTipoFrete, CifFob}, {MostraSitFrete, SitFreteConhec}, {MostraTipoFisc, TipoFisc}};
    // An open list is closed and its field cleared and refocused. The two freight lists first turn
    // back to the header page, where their fields are.
    for (const auto& l : listas)
        if (listaAberta(l.lista)) {
            l.lista->hidePopup();
            if (l.campo != TipoFisc)
                PageControl->setCurrentIndex(0);
            l.campo->clear();
            l.campo->setFocus();
            return false;
        }
    // Escape on the item navigation buttons finalises the invoice.
    if (foco && (foco == BtProximoItens || foco == BtAnteriorItens)) {
        BtFinalizaNfClick();
        return false;
    }
    const int aba = PageControl->currentIndex();
    // On the items page: an open lot panel is cancelled; with finalisation unavailable the screen
    // returns to idle; with no item edit under way, or an untouched one other than a deletion, the
    // invoice is finalised; otherwise the item edit is cancelled.
    if (aba == 1) {
        if (gbLote->isVisible()) {
            btCancelLoteClick();
            return false;
        }
        if (!BtFinalizaNf->isEnabled()) {
            PVoltaCons();
            return false;
        }
        const TOpcao itens = m_modelo.OperacaoItens;
        const bool editando = itens == TOpcao::Inclusao || itens == TOpcao::Alteracao ||
                              itens == TOpcao::Pesquisa || itens == TOpcao::Exclusao;
        if (!editando || (!m_modelo.ItensMexidos && itens != TOpcao::Exclusao))
            BtFinalizaNfClick();
        else
            BtCancelarItens->click();
        return false;
    }
    const TOpcao cabecalho = m_modelo.Operacao;
    // On the header page, any active operation returns to idle. A search does so only after items
    // were touched.
    if (aba != 2 && (cabecalho == TOpcao::Inclusao || cabecalho == TOpcao::Alteracao || cabecalho == TOpcao::Exclusao ||
                     cabecalho == TOpcao::Consulta || (cabecalho == TOpcao::Pesquisa && m_modelo.ItensMexidos))) {
        PVoltaCons();
        return false;
    }
    // Closing is allowed only outside the fiscal-books page, with no list open and Consulta
    // enabled.
    return aba != 2 && !FListaAberta(this) && BtCons->isEnabled();
}

// Returns false with the fields untouched when no header exists for the typed supplier and number.
// Amounts are shown in Brazilian format and dates as dd/MM/yyyy. The order, model and freight come
// from m_modelo.Cab, so they are filled after MostraCabecalho. The utility complement is reset,
// then reloaded as type "P".
bool TFEntProd::PMostraDados()
{
    TCabecalhoEntProd lido;
    if (!TModeloEntProd::LeCabecalho(Conexao(), LoginContext().CodEmpresa, CodFornec->text().trimmed(),
                                     NumeroNf->text().trimmed().toUpper(), lido))
        return false;
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    CodOper->setText(lido.CodOper);
    Nop->setText(lido.Nop);
    CCFOP2->setText(lido.Nop2);
    DtEmissao->setText(data(lido.DtEmissao));
    DtEntrada->setText(data(lido.DtEntrada));
    TotalNf->setText(Texto(lido.TotalNf));
    TotalIPI->setText(Texto(lido.TotalIpi));
    BaseIcmNota->setText(Texto(lido.BaseIcm));
    TotalIcm->setText(Texto(lido.TotalIcm));
    FreteNf->setText(Texto(lido.FreteNf));
    BaseIcmFreteNf->setText(Texto(lido.BaseIcmFreteNf));
    AliqIcmFreteNf->setText(Texto(lido.AliqIcmFreteNf));
    DescBoleta->setText(Texto(lido.DescBoleta));
    IcmSubstit->setText(Texto(lido.IcmSubstit));
    PMostraTotaisCabecalho(lido);
    CodPrazo->setText(lido.CodPrazo);
    m_modelo.MostraCabecalho(lido, CodFornec->text().trimmed(), NumeroNf->text().trimmed().toUpper());
    NumeroOc->setText(m_modelo.Cab.NumeroOc);
    ContaCxa->setText(lido.ContaCxa);
    ModeloNF->setText(m_modelo.Cab.Modelo);
    PCarregaDadosConhecimento();
    PMostraDadosPagar();
    m_complemento = TCompDadosNF();
    TCompDadosNFDAO(Conexao()).PCarrega(m_complemento, {LoginContext().CodEmpresa, CodFornec->text().trimmed(),
                                                        NumeroNf->text().trimmed().toUpper(), QStringLiteral("P")});
    TModeloEntProd::ParcelasNoEstado(lido.Parcelas, m_estado);
    HoraEntr->setText(lido.HoraEntr);
    PHabilitaOpcao();
    BtAlt->setFocus();
    return true;
}

// Starts from m_modelo.Cab, so values with no field on screen keep what was loaded. Examples:
// model "1" becomes "01", account "11.02.003" becomes "1102003", and term "5" becomes "005". Nop2
// is empty when FSemCfop rejects it.
TCabecalhoEntProd TFEntProd::CabecalhoDaTela() const
{
    TCabecalhoEntProd c = m_modelo.Cab;
    if (!ModeloNF->text().trimmed().isEmpty())
        c.Modelo = ZeroEsquerda(ModeloNF->text().trimmed().toUpper(), 2);
    c.CodEmpresa = LoginContext().CodEmpresa;
    c.CodFornec = CodFornec->text().trimmed();
    c.NumeroNf = NumeroNf->text().trimmed().toUpper();
    c.DtEmissao = DataDe(DtEmissao);
    c.DtEntrada = DataDe(DtEntrada);
    c.CodOper = CodOper->text().trimmed();
    c.Nop = Nop->text().trimmed();
    c.Nop2 = FSemCfop(CCFOP2->text()) ? QString() : CCFOP2->text().trimmed();
    c.TotalNf = Numero(TotalNf);
    c.TotalIpi = Numero(TotalIPI);
    c.BaseIcm = Numero(BaseIcmNota);
    c.TotalIcm = Numero(TotalIcm);
    c.FreteNf = Numero(FreteNf);
    c.BaseIcmFreteNf = Numero(BaseIcmFreteNf);
    c.AliqIcmFreteNf = Numero(AliqIcmFreteNf);
    c.DescBoleta = Numero(DescBoleta);
    c.IcmSubstit = Numero(IcmSubstit);
    PTotaisNoCabecalho(c);
    c.ContaCxa = QString(ContaCxa->text()).remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed();
    c.CodPrazo = CodPrazo->text().trimmed().isEmpty() ? QString()
                                                      : CodPrazo->text().trimmed().rightJustified(3, QLatin1Char('0'));
    // Instalments typed by hand count only without a payment term.
    c.Parcelas = c.CodPrazo.isEmpty() ? TModeloEntProd::ParcelasDoEstado(m_estado)
                                      : QList<TCabecalhoEntProd::Parcela>();
    PConhecimentoNoCabecalho(c);
    PDadosPagarNoCabecalho(c);
    PDevolucaoNoCabecalho(c);
    c.NumeroOc = NumeroOc->text().trimmed();
    // The issue time only when one was typed (hh:mm).
    const QString hora = HoraEntr->text().trimmed();
    // "14:30:00" is kept as "14:30". A mask with no digits typed gives an empty time.
    c.HoraEntr = hora.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? hora.left(5) : QString();
    return c;
}

// Everything that can cancel runs before the transaction: header checks, the term's existence, the
// complement dialog, the payables and cash questions and the alteration password. A cancel there
// writes nothing. Inside the transaction come the header, the return, the replacement of the
// complement and the payables. An exception shows its message and leaves the header unsaved, so
// the items page stays closed.
void TFEntProd::BtOkClick()
{
    if (m_modelo.Operacao.Ociosa() || !FValidaCabecalho())
        return;
    TCabecalhoEntProd cab = CabecalhoDaTela();
    const TConsultasEntProd consultas(Conexao());
    if (!cab.CodPrazo.isEmpty() && !consultas.PrazoExiste(cab.CodPrazo)) {
        MsgAviso(QStringLiteral("Prazo não encontrado."));
        CodPrazo->setFocus();
        return;
    }
    // A utility invoice takes its complement before anything is written.
    {
        TFCompDadosNF complemento(this, Conexao());
        if (!complemento.FComplementaDados(cab.Modelo, {cab.NumeroNf, cab.CodEmpresa, cab.CodFornec}, true))
            return;
        m_complemento = complemento.FDadosNF();
    }
    TGravaEntProd gravador(Conexao());
    // Payables left for the finalisation are not touched by a header save;
    // otherwise a user of level "3" altering the invoice may keep them.
    const bool financeiro = FRespostaEntProd(m_modelo.FinanceiroNaGravacao(Conexao(), NivelPermissaoForm(this)),
                                             MensagemAlterarFinanceiroEntProd());
    // A cash-term entry whose operation asks writes its cash movement only on Yes.
    const bool caixa = !financeiro || FRespostaEntProd(TModeloEntProd::CaixaEntrada(Conexao(), cab), kPerguntaCaixaEntProd);
    // An alteration needs the manager's release when PARAFAT asks for it.
    if (m_modelo.Operacao == TOpcao::Alteracao && !FSolicitaSenhaAlteracao())
        return;
    bool avisaCobranca = false;
    try {
        TTransacao transacao(Conexao());
        gravador.PGravaCabecalho(cab, m_modelo.Operacao == TOpcao::Inclusao);
        // False means the return could neither reduce the origin's receivables nor become a
        // credit. The warning waits until after the commit.
        avisaCobranca = !PGravaDevolucao(cab);
        // A model without complement, or a rate of 0, leaves no row.
        TCompDadosNFDAO complemento(Conexao());
        complemento.PExclui({cab.CodEmpresa, cab.CodFornec, cab.NumeroNf, QStringLiteral("P")});
        if (m_complemento.AliqIcms() > 0)
            complemento.PInclui(m_complemento);
        if (financeiro)
            gravador.PGeraFinanceiro(cab, caixa);
        transacao.Confirma();
    } catch (const Exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar a nota fiscal.\r") + e.Message());
        return;
    }
    if (avisaCobranca)
        MsgInformacao(QStringLiteral("Documentos não foram estornados do contas a receber.\rAvisar Cobrança."));
    // Only after the commit does the model take the saved header. The items page then opens in
    // inclusion with a blank item.
    m_modelo.Cab = cab;
    m_modelo.CabecalhoGravado = true;
    PImprimeDiferencas();
    m_modelo.OperacaoItens.Inicia(TOpcao::Inclusao);
    PHabilitaOpcao();
    m_trocandoAba = true;
    PageControl->setCurrentIndex(1);
    m_trocandoAba = false;
    PLimpaItem();
    CodProd->setFocus();
}

// The enabled check is repeated because F12 calls this directly. The dialog edits m_estado
// directly; CabecalhoDaTela uses those instalments only when no term is typed.
void TFEntProd::BtParcelasClick()
{
    if (!BtParcelas->isEnabled())
        return;
    // The typed term, the total and both dates are checked before instalments can be typed; a
    // refusal puts focus back in the term when one is typed.
    const QString erro = TModeloEntProd::ConfereParcelasAvulsas(Conexao(), CodPrazo->text(), Numero(TotalNf),
                                                               DtEmissao->text(), DtEntrada->text());
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        if (!CodPrazo->text().trimmed().isEmpty() && CodPrazo->isEnabled())
            CodPrazo->setFocus();
        return;
    }
    TTelaEntProdDialogos tela(*this, Conexao());
    TFParcelasPagar::FMostra(tela, m_estado, Conexao());
    if (DtEmissao->isEnabled())
        DtEmissao->setFocus();
}

// Clears only the item's fields, panels and per-item state; the header and the saved items stay.
// The ST-outside-invoice values and their typed flag are reset, so the next item reads its stored
// values again.
void TFEntProd::PLimpaItem()
{
    btDadosUltEnt->setEnabled(false);
    gbDadosUltEnt->hide();
    for (auto* e : {CodProd, DescProd, Quantidade, PrecoNf, DescVlr, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CT, PrecoTotal,
                    ValorIpi})
        e->clear();
    PMostraDescricao2(QString());
    if (CFOP->isEnabled())
        CFOP->clear();
    PrecoCusto->clear();
    ConsValorItem->setChecked(true);
    Substrib->setChecked(false);
    PHabilitaCamposST();
    m_stForaNf = TValoresStForaNf();
    m_stForaNfDigitado = false;
    PLimpaSeries();
    PLimpaGrade();
    PLimpaLotes();
    UnidEnt->clear();
    m_fatorItem = 0;
    m_operacaoFatorItem.clear();
    m_produtoUnidade.clear();
}

// Precedence of the values shown: those typed for this item, then those stored for it, then the
// product's regional rates when all four are zero. The dialog edits only during inclusion, and
// only an accepted edit is kept for the item.
void TFEntProd::BtStForaNfClick()
{
    if (!m_modelo.CabecalhoGravado || CodProd->text().trimmed().isEmpty()) {
        CodProd->setFocus();
        return;
    }
    TGravaEntProd g(Conexao());
    TItemEntProd item = ItemDaTela();
    item.CodProd = item.CodProd.rightJustified(6, QLatin1Char('0'));
    TValoresStForaNf valores = m_stForaNfDigitado ? m_stForaNf : g.FLeICMSSTForaNF(m_modelo.Cab, item.CodProd);
    // Nothing stored or typed yet: the product's regional rates are proposed.
    if (valores.BaseSt == 0 && valores.AliqSt == 0 && valores.LucroSt == 0 && valores.ValorSt == 0)
        valores = PCarregaAliquotasRegiao(Conexao(), LoginContext().CodEmpresa, item.CodProd);
    const bool editavel = m_modelo.OperacaoItens == TOpcao::Inclusao;
    if (TFDigICmsStForaNf::FDigitaIcmsSt(editavel, g.FFigurasStForaNf(m_modelo.Cab, item), valores) && editavel) {
        m_stForaNf = valores;
        m_stForaNfDigitado = true;
    }
}

// The totals are recomputed from the saved header and items. The result stays in m_totais, which
// FValidaTotais judges.
void TFEntProd::PImprimeDiferencas()
{
    m_totais = TTotaisEntProd::Calcula(Conexao(), m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf);
    const struct {
        const TLinhaTotalEntProd& l;
        QLineEdit *i, *c, *d;
    } linhas[] = {{m_totais.TotalNf, TotalItens, TotalItensCalculado, DifItens},
                  {m_totais.Icms, TotalIcmItens, TotalIcmCalculado, DifIcm},
                  {m_totais.Ipi, TotalIpiItens, TotalIpiCalculado, DifIpi},
                  {m_totais.Subst, TotalSubstItens, TotalSubstCalculado, DifSubst}};
    for (const auto& l : linhas) {
        l.i->setText(Texto(l.l.Informado));
        l.c->setText(Texto(l.l.Calculado));
        l.d->setText(Texto(l.l.Diferenca()));
    }
}

// The configured policy decides: Alerta warns and passes, Recusa warns and stops, Senha passes
// only with the release password, and Aceita passes silently.
bool TFEntProd::FValidaTotais()
{
    const TConferenciaTotaisEntProd conferencia = TModeloEntProd::ConfereTotais(Conexao(), m_totais);
    switch (conferencia.Politica) {
    case TPoliticaTotaisEntProd::Alerta:
        MsgAlerta(conferencia.Texto, QStringLiteral("Alerta"));
        return true;
    case TPoliticaTotaisEntProd::Senha: {
        if (!MsgPergunta(QStringLiteral("Existe uma diferença entre os totais informado e o calculado!\rDeseja informar "
                                        "a senha de liberação?"),
                         QStringLiteral("Alerta")))
            return false;
        QString senha;
        if (!FInputSenha(QStringLiteral("Informe a Senha de Liberação"), QStringLiteral("Senha:"), senha, this))
            return false;
        if (TModeloEntProd::SenhaLiberacaoConfere(Conexao(), senha))
            return true;
        // Without a release password no typed one can match: say so, and
        // where the policy that asks for it is chosen.
        if (!TModeloEntProd::SenhaLiberacaoDefinida(Conexao()))
            MsgErro(QStringLiteral("Não há Senha de Liberação cadastrada (parâmetro SENHALIB da tabela PARACAD), e sem "
                                   "ela a diferença não pode ser liberada. O responsável pela instalação deve "
                                   "cadastrá-la, ou escolher outra política para a diferença de totais em Configurar "
                                   "(Configurações de Entrada de Nota Fiscal)."),
                    QStringLiteral("Senha não cadastrada"));
        else
            MsgErro(QStringLiteral("Senha de Liberação incorreta."), QStringLiteral("Senha Incorreta"));
        return false;
    }
    case TPoliticaTotaisEntProd::Recusa:
        MsgAlerta(conferencia.Texto, QStringLiteral("Alerta"));
        return false;
    case TPoliticaTotaisEntProd::Aceita:
        break;
    }
    return true;
}

// Order: at least one item or a confirmation, no pending item, item CFOPs valid, totals accepted.
// Then the payables, the cost-centre split and the authorisations follow. Invoices with fiscal
// books stop on that page; the rest are closed here.
void TFEntProd::BtFinalizaNfClick()
{
    if (!m_modelo.CabecalhoGravado)
        return;
    TGravaEntProd g(Conexao());
    if (!g.FMontaSqlNfEntrI(m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec, QString(), QString()) &&
        !MsgPergunta(QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?")))
        return;
    if (const QString erro = m_modelo.ConfereItemPendente(BtOkItens->isEnabled(), CodProd->text()); !erro.isEmpty()) {
        MsgAviso(erro);
        return;
    }
    if (!FValidaCFOPItens())
        return;
    PImprimeDiferencas();
    if (!FValidaTotais())
        return;
    m_modelo.ItensMexidos = true;
    // The steps are worked out once from the saved header; the flag set just before marks the
    // items as touched for Escape.
    const TPassosFinalizacaoEntProd passos = FPassosFinalizacaoEntProd(Conexao(), m_modelo.Cab);
    // Payables left for the finalisation are written now, in their own
    // transaction, whatever closes the invoice afterwards.
    if (passos.Pagar) {
        if (FRespostaEntProd(m_modelo.FinanceiroNaFinalizacao(NivelPermissaoForm(this)),
                             MensagemAlterarFinanceiroEntProd())) {
            const bool caixa =
                FRespostaEntProd(TModeloEntProd::CaixaEntrada(Conexao(), m_modelo.Cab), kPerguntaCaixaEntProd);
            if (QString erro; !FGeraPagarFinalizacaoEntProd(Conexao(), m_modelo.Cab, caixa, erro)) {
                MsgInformacao(QStringLiteral("Erro ao gerar o Contas a pagar.\rMotivo: ") + erro);
                return;
            }
            // The instalments are cleared once the payables are written, so a later save cannot
            // write them again.
            m_estado.LimpaParcelas();
        }
    }
    // The payables split over cost centres and the payment authorisations
    // come while the invoice is still open.
    if (passos.Rateio) {
        TfrmRateio rateio(nullptr, Conexao());
        rateio.PCarregaDocumentosPagar(LoginContext().CodEmpresa, QStringLiteral("NF"), QString(), m_modelo.Cab.CodFornec,
                                       m_modelo.Cab.NumOrd);
        rateio.ExecutaModal();
    }
    PHabilitaOpcao();
    if (passos.Autorizacao && MsgPergunta(QStringLiteral("Deseja imprimir uma autorização de pagamento para essa NF?")))
        PImprimeAutorizacaoPagamento(this, Conexao(), m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, false);
    if (passos.AutorizacaoFrete &&
        MsgPergunta(QStringLiteral("Deseja imprimir uma autorização de pagamento de frete para essa NF?")))
        PImprimeAutorizacaoPagamento(this, Conexao(), m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, true);
    // Operations with fiscal books are closed on the fiscal-books tab.
    if (passos.Livros) {
        // The invoice stays open; it is closed from the fiscal-books page.
        PCarregaLivrosFiscais();
        return;
    }
    // The closing runs in its own transaction. On failure the reason is shown and the invoice
    // stays open.
    if (QString erro; !FFechaNotaEntProdTransacao(Conexao(), m_modelo.Cab, erro)) {
        MsgInformacao(QStringLiteral("Erro ao finalizar a nota fiscal.\rMotivo: ") + erro);
        return;
    }
    PAposFinalizar();
}

// Only a loaded consultation can be deleted. Each refusal below returns false before anything is
// written, in this order: settled return origin, settled payables, blocked series, return orders,
// moved series, settled lots, settled consignment, then confirmation and password.
bool TFEntProd::PExcluiNota()
{
    if (m_modelo.Operacao != TOpcao::Consulta || !m_modelo.Carregada)
        return false;
    // The settled origin of a sale return is told before the invoice's own
    // settled payables.
    if (!FDevolucaoNaoLiquidada())
        return false;
    TGravaEntProd gravador(Conexao());
    if (gravador.FPagarLiquidado(LoginContext().CodEmpresa, m_modelo.Cab.NumOrd)) {
        MsgAviso(TGravaEntProd::MensagemPagarLiquidado());
        return false;
    }
    if (TSeriesEntProd(Conexao()).FNotaTemSerieBloqueada(LoginContext().CodEmpresa, QString(),
                                                         NumeroNf->text().trimmed().toUpper())) {
        MsgAviso(QStringLiteral("NF não pode ser excluída, pois tem produtos com séries bloqueadas."));
        return false;
    }
    if (!FNotaSemDevolucaoPedido() || !FNotaSemSeriesMovimentadas() || !FNotaSemLotesBaixados() ||
        !FNotaSemConsignacaoBaixada())
        return false;
    if (!MsgPergunta(QStringLiteral("Confirma exclusão desta NF?")) || !FSolicitaSenhaAlteracao())
        return false;
    // Asked once for the whole invoice, before the transaction.
    const int modo = gravador.FModoRetornoCusto();
    // Cost-return mode 1 always returns the previous cost, mode 2 asks, and any other mode does
    // not return it.
    const bool retorna =
        modo == 1 ||
        (modo == 2 && MsgPergunta(QStringLiteral("Você deseja retornar o preço de custo anterior dos produtos?")));
    QString semCusto;
    try {
        TTransacao transacao(Conexao());
        // Consignment, invoice, series, lots, the return's deductions and credit, and the
        // complement are all removed in one transaction.
        GravadorItem().EstornaConsignacao(QString());
        semCusto = gravador.PExcluiNota(LoginContext().CodEmpresa, CodFornec->text().trimmed(),
                                        NumeroNf->text().trimmed().toUpper(), retorna);
        PExcluiSeriesNota();
        PExcluiLotesNota();
        PEstornaDevolucaoNota();
        TCompDadosNFDAO(Conexao()).PExclui({LoginContext().CodEmpresa, CodFornec->text().trimmed(),
                                            NumeroNf->text().trimmed().toUpper(), QStringLiteral("P")});
        transacao.Confirma();
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("Erro ao gravar a nota fiscal.\r") + e.Message());
        return false;
    }
    // semCusto lists the products whose previous cost could not be restored; it is shown only
    // after the commit.
    if (!semCusto.isEmpty())
        MsgInformacao(QStringLiteral("Não foi possível retornar o custo para o(s) produto(s): ") + QLatin1Char('\n') +
                      semCusto + QLatin1Char('\n') +
                      QStringLiteral("Provavelmente pela inexistência de outra nf de entrada anterior a esta."));
    return true;
}
