#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/PedeVenPdv.h"
#include "sales/pos/DescontoFretePdv.h"
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/FocoTelaPdv.h"
#include "sales/pos/VisiveisTelaPdv.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ProdutosAgreg.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/SenhasDesc.h"
#include "sales/pos/ValidaComponentesKit.h"
#include "sales/pos/GravaVendaPdv.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Excecoes.h"
#include "printing/PrintFast.h"

#include "core/Acessos.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/ui/Dialogos.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/FuncoesData.h"
#include "core/db/DataSetModel.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"
#include "optics/screen/FormReceitas.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ReceitasVendaPdv.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFrame>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include "sales/pos/TrocaPdv.h"
#include "sales/pos/ImpReserva.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/printing/profitability/GridRen.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendedorTelaPdv.h"
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pdv;

namespace {

QPointer<TFPDVNFisc>& TelaAberta()
{
    static QPointer<TFPDVNFisc> tela;
    return tela;
}

QMap<QString, TGanchoPdv>& Ganchos()
{
    static QMap<QString, TGanchoPdv> g;
    return g;
}

TConexao* ConexaoTela()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

template <class T>
T* Nome(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QPushButton* Bt(QWidget* pai, const char* nome, const QString& texto, const QString& dica = QString())
{
    auto* b = Nome(new QPushButton(texto, pai), nome);
    b->setFocusPolicy(Qt::NoFocus);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

bool Sim(const QString& v) { return v == QLatin1String("S"); }

// Set on the paid value by the key last pressed in it: Escape leaves it unchecked.
constexpr const char* kSaidaPorEscape = "SaidaPorEscape";

// The least width of each item grid column; a column grows to its title and
// to what it shows.
constexpr int kLargurasGrade[] = {2, 43, 246, 31, 125, 61, 61, 76, 89};

const QStringList kTitulos{QStringLiteral("Sel"),   QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("Und"),   QStringLiteral("Grade"),  QStringLiteral("Qtde"),
                           QStringLiteral("Preço"), QStringLiteral("Tot. Prod."), QStringLiteral("Ref.")};


// ---- The screen's controls, declared -----------------------------------------

TDefCampo CampoCabPdv(const char* rotulo, const char* nome, int largura)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Largura(largura);
}
TDefCombo NomeCabPdv(const char* nome) { return TDefCombo(QString(), QString::fromLatin1(nome), {}, {}); }
TDefBotao BotaoTelaPdv(const char* texto, const char* nome, const char* dica = "")
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica)).SemFoco();
}
TDefRotulo RotuloTelaPdv(const char* nome, const char* texto = "")
{
    return TDefRotulo(QString::fromLatin1(nome), QString::fromUtf8(texto));
}

// Header, left column (labels in column 0).
const TItemPagina kCabEsquerdaPdv[] = {
    {CampoCabPdv("Nº Venda", "CodPedido", 90).Tamanho(10), {0, 0}},
    {CampoCabPdv("2º Nº Venda", "PedidoCliente", 90), {1, 0}},
    {CampoCabPdv("Data ", "DataPedido", 90).Data(), {2, 0}},
    {CampoCabPdv("Data Entrega", "DataEntrega", 90), {3, 0}},
    {TDefCombo(QStringLiteral("Status Ped."), QStringLiteral("MostraStatusPed"), {}, {}), {4, 0}},
    {CampoCabPdv("Nº. OC Cliente", "NroOcCliente", 90), {5, 0}},
};
// Middle column: a code and its name (labels in column 2).
const TItemPagina kCabMeioPdv[] = {
    {CampoCabPdv("Tipo Venda", "CodTVenda", 50), {0, 2}},
    {NomeCabPdv("MostraTVenda"), {0, 4, 1, 2}},
    {CampoCabPdv("Vendedor", "CodVendedor", 50), {1, 2}},
    {NomeCabPdv("MostraVendedor"), {1, 4, 1, 2}},
    {CampoCabPdv("Cliente", "CodCliente2", 70), {2, 2}},
    {BotaoTelaPdv("+", "BtIncluiClie"), {2, 4}},
    {NomeCabPdv("MostraCliente2"), {2, 5}},
    {CampoCabPdv("Prazo", "CodPrazo", 50), {3, 2}},
    {NomeCabPdv("MostraPrazo"), {3, 4, 1, 2}},
    {CampoCabPdv("Profissional", "CodProfissional", 60), {4, 2}},
    {NomeCabPdv("MostraProfissional"), {4, 4, 1, 2}},
    {CampoCabPdv("2º Cliente", "CodCliente3", 70), {5, 2}},
    {NomeCabPdv("MostraCliente3"), {5, 4, 1, 2}},
    {CampoCabPdv("Transpt.", "CodTranspt", 50), {6, 2}},
    {NomeCabPdv("MostraTransportadora"), {6, 4, 1, 2}},
    {CampoCabPdv("Vendedor 2", "CodVendedor2", 50), {7, 2}},
    {NomeCabPdv("MostraVendedor2"), {7, 4, 1, 2}},
};
// Right column (labels in column 6).
const TItemPagina kCabDireitaPdv[] = {
    {CampoCabPdv("Operação", "CodOper", 40), {0, 6}},
    {NomeCabPdv("MostraOper"), {0, 8}},
    {CampoCabPdv("Comissão %", "Comissao", 50), {1, 6}},
    {CampoCabPdv("Venc. Contrato:", "DataVenPos", 90), {2, 6}},
    {TDefCombo(QStringLiteral("Preço padrão"), QStringLiteral("PrecoPadrao"),
               {QStringLiteral("1 - Preço 1"), QStringLiteral("2 - Preço 2"), QStringLiteral("3 - Preço 3"),
                QStringLiteral("4 - Preço 4"), QStringLiteral("C - Custo")},
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("C")})
         .Padrao(QStringLiteral("1")),
     {3, 6, 1, 2}},
    {CampoCabPdv("Comissão %", "Comissao2", 50), {4, 6}},
    {RotuloTelaPdv("lbFaturado"), {5, 7}},
};
const TDefBotao kBotoesImportacaoPdv[] = {
    BotaoTelaPdv("Refaturar", "BtRefaturar").Oculto(),
    BotaoTelaPdv("&Reserva", "BtImpRes", "Importa Reserva"),
    BotaoTelaPdv("&Orçamento", "BtImpOrc"),
    BotaoTelaPdv("&Lista de Vendas", "BtImportaListaEscolar"),
    BotaoTelaPdv("Recei&tas", "BtReceitas").Oculto(),
    BotaoTelaPdv("&Entrega", "BtEntrega").Oculto(),
    BotaoTelaPdv("P&roduto Indsp.", "BtnProdIndisp"),
};
// "Finalizar PDV", left to right.
const TItemPagina kFinalizarPdv[] = {
    {BotaoTelaPdv("F7  &Nome", "BtNome")},
    {BotaoTelaPdv("F9 &Desc./Frete", "BtDesconto")},
    {BotaoTelaPdv("F10  &Grv.", "BtSoGrava")},
    {BotaoTelaPdv("Troca", "btTroca", "Informa Troca")},
    {BotaoTelaPdv("F11  &Gravar", "BtGravar", "Gravar PDV")},
    {BotaoTelaPdv("F12  &Faturar", "BtFaturar")},
    {BotaoTelaPdv("&Cancelar ", "BtCancelar", "Cancelar Todo o PDV")},
};
// Beside it: the line's stock, price and last price, and the release.
const TItemPagina kInfoItemPdv[] = {
    {RotuloTelaPdv("Label15", "Estoque Atual: ").Oculto(), {0, 0}},
    {RotuloTelaPdv("LbEstoqProd").Oculto(), {0, 1}},
    {RotuloTelaPdv("LabelPreco"), {1, 0}},
    {RotuloTelaPdv("Promocao", "Produto em Promoção").Oculto(), {1, 1}},
    {RotuloTelaPdv("lbUltPreco1", "Último Preço de Venda:").Oculto(), {2, 0}},
    {RotuloTelaPdv("lbUltPreco").Oculto(), {2, 1}},
    {TDefCampo(QString(), QStringLiteral("SenhaLib")).Senha(), {3, 0}},
    {BotaoTelaPdv("&Libera", "BtLiberacao").Oculto(), {3, 1}},
    {BotaoTelaPdv("Alça&da", "BtSenhaAlcada").Oculto(), {3, 2}},
    {RotuloTelaPdv("LbSenha"), {4, 0, 1, 3}},
};
// The bottom row: the options, then the sale's total at the right.
const TItemPagina kPainelBotoesPdv[] = {
    {BotaoTelaPdv("&Inclusão", "BtInc", "F2 - Inclusão")},
    {BotaoTelaPdv("&Alteração", "BtAlt", "F3 - Alteração")},
    {BotaoTelaPdv("Canc&elamento", "BtExc", "F4 - Cancelamento")},
    {BotaoTelaPdv("&Consulta", "BtCons", "F5 Consulta")},
    {BotaoTelaPdv("&Listagem", "BtLista", "F6 Imprimir")},
    {BotaoTelaPdv("&Pesquisa", "BtPesq", "F8 Pesquisa")},
    {BotaoTelaPdv("&Sair", "BtSair", "<ESC> Sair")},
    {BotaoTelaPdv("S&omatória", "BtSomaDia")},
    {BotaoTelaPdv("Configurar", "BtConfig", "<Home> Configurar")},
    {BotaoTelaPdv("&Alterar Obs.", "btAlteraObs").Oculto()},
    {BotaoTelaPdv("Re&ntabilidade", "btRent").Oculto()},
    {BotaoTelaPdv("Voltar", "BtVoltar", "Voltar da Pesquisa").Oculto()},
    {BotaoTelaPdv("Gaveta", "AbreGaveta").Oculto()},
    {TDefCampo(QStringLiteral("Total Geral"), QStringLiteral("TotalGeral")).SoLeitura().Largura(110), {0, 13}},
};
// The grade window over the grid: the grades of the product and its buttons.
const TItemPagina kJanelaGradePdv[] = {
    {NomeCabPdv("ComboGrade"), {0, 0, 1, 4}},
    {BotaoTelaPdv("F7", "btGradeSub", "Formata a grade composta"), {1, 0}},
    {BotaoTelaPdv("F9", "btPesquisaGrade", "Pesquisa grade"), {1, 1}},
    {BotaoTelaPdv("&OK", "btOkGrade"), {1, 2}},
    {BotaoTelaPdv("&Cancelar", "btCancelGrade"), {1, 3}},
};
// The change panel of a new sale.
const TItemPagina kPainelTrocoPdv[] = {
    {TDefCampo(QStringLiteral("Total do Pedido"), QStringLiteral("TotalPedido")).SoLeitura(), {0, 0}},
    {TDefCampo(QStringLiteral("Valor Pago"), QStringLiteral("ValorPago")), {1, 0}},
    {TDefCampo(QStringLiteral("Troco"), QStringLiteral("Troco")).SoLeitura(), {2, 0}},
    {BotaoTelaPdv("&Ok", "BtOkTroco"), {3, 1}},
};


// The controls each part the parameters show stands for.
const struct {
    const char* nome;
    bool TVisiveisTelaPdv::*visivel;
} kVisiveisPdv[] = {
    {"BtImpRes", &TVisiveisTelaPdv::Reserva},           {"BtImportaListaEscolar", &TVisiveisTelaPdv::ListaVendas},
    {"CodTVenda", &TVisiveisTelaPdv::TipoVenda},        {"MostraTVenda", &TVisiveisTelaPdv::TipoVenda},
    {"CodOper", &TVisiveisTelaPdv::Operacao},           {"BtEntrega", &TVisiveisTelaPdv::Entrega},
    {"CodProfissional", &TVisiveisTelaPdv::Profissional}, {"CodCliente3", &TVisiveisTelaPdv::Cliente2},
    {"PrecoPadrao", &TVisiveisTelaPdv::PrecoPadrao},    {"CodTranspt", &TVisiveisTelaPdv::Transportadora},
    {"CodVendedor2", &TVisiveisTelaPdv::Vendedor2},     {"Comissao", &TVisiveisTelaPdv::Comissao},
    {"BtSoGrava", &TVisiveisTelaPdv::FaturaNoF11},      {"btTroca", &TVisiveisTelaPdv::FaturaNoF11},
    {"DataEntrega", &TVisiveisTelaPdv::FaturaNoF11},    {"BtReceitas", &TVisiveisTelaPdv::Receitas},
    {"MostraStatusPed", &TVisiveisTelaPdv::Receitas},   {"Observacao", &TVisiveisTelaPdv::Observacao},
    {"AbreGaveta", &TVisiveisTelaPdv::Gaveta},
};
// The reference chooser (its titles come from the parameters) and the
// search result, floating over the item grid.
const TDefGrade kGradeReferenciasPdv =
    TDefGrade(QStringLiteral("GridProdRef"), QStringList(11, QString())).Larguras({95, 43, 224, 61, 136, 141, 113, 64, 64, 64, 64});
const TDefGrade kGradePesquisaPdv = TDefGrade(QStringLiteral("DBGrid1"),
                                              {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"),
                                               QStringLiteral("CODPEDIDO"), QStringLiteral("CLIENTE"),
                                               QStringLiteral("DATAPEDIDO"), QStringLiteral("DATAENTREGA"),
                                               QStringLiteral("CODVENDEDOR"), QStringLiteral("VENDEDOR"),
                                               QStringLiteral("DESCONTOVLR"), QStringLiteral("TOTALVENDA"),
                                               QStringLiteral("OBSERVACAO1")});
// The function keys and the buttons they press.
const struct {
    int numero;
    QPushButton* TFPDVNFisc::*botao;
} kTeclasFuncaoPdv[] = {
    {2, &TFPDVNFisc::BtInc},     {3, &TFPDVNFisc::BtAlt},      {4, &TFPDVNFisc::BtExc},     {5, &TFPDVNFisc::BtCons},
    {6, &TFPDVNFisc::BtLista},   {7, &TFPDVNFisc::BtNome},     {8, &TFPDVNFisc::BtPesq},    {9, &TFPDVNFisc::BtDesconto},
    {10, &TFPDVNFisc::BtSoGrava}, {11, &TFPDVNFisc::BtGravar}, {12, &TFPDVNFisc::BtFaturar},
};
// The header fields in view when the sale is saved.
const struct {
    bool TTelaGravacaoPdv::*visivel;
    QLineEdit* TFPDVNFisc::*campo;
} kCamposGravacaoPdv[] = {
    {&TTelaGravacaoPdv::Comissao, &TFPDVNFisc::Comissao},         {&TTelaGravacaoPdv::Comissao2, &TFPDVNFisc::Comissao2},
    {&TTelaGravacaoPdv::Vendedor, &TFPDVNFisc::CodVendedor},      {&TTelaGravacaoPdv::Vendedor2, &TFPDVNFisc::CodVendedor2},
    {&TTelaGravacaoPdv::Operacao, &TFPDVNFisc::CodOper},          {&TTelaGravacaoPdv::Transportadora, &TFPDVNFisc::CodTranspt},
    {&TTelaGravacaoPdv::TipoVenda, &TFPDVNFisc::CodTVenda},       {&TTelaGravacaoPdv::DataEntrega, &TFPDVNFisc::DataEntrega},
};
// Re-invoicing a sale the fiscal program took (a coupon number), where the
// branch allows it (PARAPDV.REFATURAR "1"), by a user with full access who
// may change dates.
bool FPodeRefaturarPdv(TParametrosPdv& par, const QString& numCupom)
{
    if (par.Pdv(QStringLiteral("REFATURAR")) != QLatin1String("1") || numCupom.isEmpty())
        return false;
    const TUsuarioVendaPdv u = FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario);
    return u.Encontrado && FAlfaAcessoTotal(u.Alfa) && Sim(u.PodeMexerData);
}
// The names shown beside their codes when the codes are shown.
const struct {
    QComboBox* TFPDVNFisc::*nome;
    QLineEdit* TFPDVNFisc::*codigo;
} kNomesDosCodigosPdv[] = {
    {&TFPDVNFisc::MostraOper, &TFPDVNFisc::CodOper},
    {&TFPDVNFisc::MostraProfissional, &TFPDVNFisc::CodProfissional},
    {&TFPDVNFisc::MostraCliente3, &TFPDVNFisc::CodCliente3},
    {&TFPDVNFisc::MostraTransportadora, &TFPDVNFisc::CodTranspt},
    {&TFPDVNFisc::MostraVendedor2, &TFPDVNFisc::CodVendedor2},
};
// The header fields shown back from values (a saved sale, a quote).
const struct {
    QString TCamposVendaPdv::*campo;
    QLineEdit* TFPDVNFisc::*edit;
} kCamposMostradosPdv[] = {
    {&TCamposVendaPdv::CodPedido, &TFPDVNFisc::CodPedido},       {&TCamposVendaPdv::CodTVenda, &TFPDVNFisc::CodTVenda},
    {&TCamposVendaPdv::CodOper, &TFPDVNFisc::CodOper},           {&TCamposVendaPdv::CodPrazo, &TFPDVNFisc::CodPrazo},
    {&TCamposVendaPdv::CodCliente, &TFPDVNFisc::CodCliente2},    {&TCamposVendaPdv::CodVendedor, &TFPDVNFisc::CodVendedor},
    {&TCamposVendaPdv::Comissao, &TFPDVNFisc::Comissao},         {&TCamposVendaPdv::CodCliente2, &TFPDVNFisc::CodCliente3},
    {&TCamposVendaPdv::CodTranspt, &TFPDVNFisc::CodTranspt},     {&TCamposVendaPdv::CodVendedor2, &TFPDVNFisc::CodVendedor2},
    {&TCamposVendaPdv::PedidoCliente, &TFPDVNFisc::PedidoCliente}, {&TCamposVendaPdv::DataEntrega, &TFPDVNFisc::DataEntrega},
};
} // namespace

const TFPDVNFisc::TCliqueBotaoPdv TFPDVNFisc::kCliquesBotoes[] = {
    {&TFPDVNFisc::BtInc, &TFPDVNFisc::BtIncClick},
    {&TFPDVNFisc::BtCancelar, &TFPDVNFisc::BtCancelarClick},
    {&TFPDVNFisc::BtFaturar, &TFPDVNFisc::BtFaturarClick},
    {&TFPDVNFisc::BtDesconto, &TFPDVNFisc::BtDescontoClick},
    {&TFPDVNFisc::BtImpOrc, &TFPDVNFisc::BtImpOrcClick},
    {&TFPDVNFisc::BtLiberacao, &TFPDVNFisc::BtLiberacaoClick},
    {&TFPDVNFisc::AbreGaveta, &TFPDVNFisc::AbreGavetaClick},
    {&TFPDVNFisc::BtPesq, &TFPDVNFisc::BtPesqClick},
    {&TFPDVNFisc::BtReceitas, &TFPDVNFisc::BtReceitasClick},
    {&TFPDVNFisc::BtEntrega, &TFPDVNFisc::BtEntregaClick},
    {&TFPDVNFisc::BtnProdIndisp, &TFPDVNFisc::BtnProdIndispClick},
    {&TFPDVNFisc::BtVoltar, &TFPDVNFisc::BtVoltarClick},
    {&TFPDVNFisc::BtImpRes, &TFPDVNFisc::BtImpResClick},
    {&TFPDVNFisc::BtRefaturar, &TFPDVNFisc::BtRefaturarClick},
};
// The buttons of the grade window.
const TFPDVNFisc::TCliqueBotaoPdv TFPDVNFisc::kCliquesGrade[] = {
    {&TFPDVNFisc::btOkGrade, &TFPDVNFisc::btOkGradeClick},
    {&TFPDVNFisc::btCancelGrade, &TFPDVNFisc::btCancelGradeClick},
    {&TFPDVNFisc::btGradeSub, &TFPDVNFisc::btGradeSubClick},
    {&TFPDVNFisc::btPesquisaGrade, &TFPDVNFisc::btPesquisaGradeClick},
    {&TFPDVNFisc::btConsultaGrade, &TFPDVNFisc::btConsultaGradeClick},
    {&TFPDVNFisc::btOkSub, &TFPDVNFisc::btOkSubClick},
    {&TFPDVNFisc::btCancelSub, &TFPDVNFisc::btCancelSubClick},
};

IAtualizaParametrosPdv* FTelaPdvAberta() { return TelaAberta().data(); }

void DefineGanchoPdv(const QString& botao, TGanchoPdv gancho)
{
    if (gancho)
        Ganchos().insert(botao, std::move(gancho));
    else
        Ganchos().remove(botao);
}

bool ExecutaGanchoPdv(const QString& botao, QObject* tela)
{
    const TGanchoPdv g = Ganchos().value(botao);
    if (!g)
        return false;
    g(tela);
    return true;
}

// ---- Menu entry ------------------------------------------------------------

QWidget* TFPDVNFisc::AbreDoMenu(QWidget* pai)
{
    const QString vendedor = FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).CodVendedor;
    if (vendedor.isEmpty()) {
        MsgInformacao(QStringLiteral("Usuário não autorizado a realizar vendas!\r"
                                     "O vendedor do usuário é informado em Utilitários > Usuários e Acessos."));
        return nullptr;
    }
    TQueryBdeDbExpress q(ConexaoTela());
    const QDateTime agora = QDateTime::currentDateTime();
    if (!FBuscaTurnoAberto(q, vendedor, agora.date().toString(QStringLiteral("dd/MM/yyyy")),
                           agora.time().toString(QStringLiteral("HH:mm:ss"))))
        return nullptr;
    TLoginContext& ctx = LoginContext();
    const TTurnoVendaPdv turno = FTurnoVendaPdv(ConexaoTela(), ctx.CodEmpresa, ctx.ControleTurno, ctx.CodTurno);
    if (turno.Encontrado) {
        ctx.NumOrdTurno = turno.NumOrd;
        ctx.ListaControlesTurno = turno.Controles;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* tela = new TFPDVNFisc(pai);
    tela->setWindowTitle(tela->windowTitle() + QStringLiteral(" - ") + ctx.LegendaTurno);
    QApplication::restoreOverrideCursor();
    return tela;
}

// ---- Creation --------------------------------------------------------------

TFPDVNFisc::TFPDVNFisc(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FPDVNFisc"));
    setWindowTitle(QStringLiteral("Ponto de Venda"));
    TelaAberta() = this;
    CriaRegrasVenda();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 2);
    raiz->setSpacing(3);
    auto* cab = new QGridLayout;
    cab->setHorizontalSpacing(4);
    cab->setVerticalSpacing(2);
    raiz->addLayout(cab);
    MontaCabecalho(cab);
    MontaGradeItens(raiz);
    MontaRodapeGrade(raiz);
    MontaPainelBotoes(raiz);
    MontaBarraStatus(raiz);
    resize(769, 464);
    LigaBotoes();
    MontaGradesPesquisa();
    LigaCampos();
    LigaVenda();
    CriaJanelaGrade();
    m_venda->AbreJanelaGrade = [this](const QString& codigo, int tipo) { PFormataComboGrade(codigo, tipo, m_venda->Linha); };
    FormCreate();
}

// The sale's rules and the hooks that let them ask this screen.
void TFPDVNFisc::CriaRegrasVenda()
{
    m_par = std::make_unique<TParametrosPdv>(ConexaoTela());
    m_venda = std::make_unique<TVendaPdv>(ConexaoTela(), *m_par);
    m_venda->Perguntas = this;
    // Release requests made while keying (price below cost, zero price...)
    // describe the sale on screen.
    m_fonteRequisicao = std::make_unique<TFonteRequisicaoInstalada>([this] { return FDadosRequisicao(); });
    // Kit components scanned in this sale, and the check that scans them.
    cdsComponentesKit = std::make_unique<TMemTable>();
    PCriaComponentesKit(*cdsComponentesKit);
    m_venda->ConfirmaComponentesKit = [this](const QString& kit, double quantidade) {
        QPointer<TFValidaComponentesKit> d = new TFValidaComponentesKit(ConexaoTela(), cdsComponentesKit.get());
        const bool ok = d->FValidar(kit, quantidade);
        if (d)
            delete d.data();
        return ok;
    };
}

// Header, three columns of labels and fields; the names beside the codes are
// lists reached by a click only.
void TFPDVNFisc::MontaCabecalho(QGridLayout* cab)
{
    TDeclaraPagina p(cab);
    p.AoDeclarar = [](QWidget* w) {
        if (qobject_cast<QComboBox*>(w))
            w->setFocusPolicy(Qt::ClickFocus);
    };
    ATRIBUI_DECLARADOS(p.Declara(kCabEsquerdaPdv), CodPedido, PedidoCliente, DataPedido, DataEntrega, MostraStatusPed,
                      NroOcCliente);
    Observacao = Nome(new QPlainTextEdit(this), "Observacao");
    Observacao->setMaximumHeight(40);
    p.Em(Observacao, QStringLiteral("Observacao"), {6, 0});
    ATRIBUI_DECLARADOS(p.Declara(kCabMeioPdv), CodTVenda, MostraTVenda, CodVendedor, MostraVendedor, CodCliente2,
                      BtIncluiClie, MostraCliente2, CodPrazo, MostraPrazo, CodProfissional, MostraProfissional,
                      CodCliente3, MostraCliente3, CodTranspt, MostraTransportadora, CodVendedor2, MostraVendedor2);
    ATRIBUI_DECLARADOS(p.Declara(kCabDireitaPdv), CodOper, MostraOper, Comissao, DataVenPos, PrecoPadrao, Comissao2,
                      lbFaturado);
    DataVenPos->setToolTip(QStringLiteral("Data do Vencimento de contrato (Celular Pós-Pago)"));
    cab->setColumnStretch(5, 1);
    cab->setColumnStretch(8, 1);
    // The import buttons packed in one row: "Refaturar" right before "&Reserva",
    // so that it takes its place when the reservation button is hidden.
    auto* hImp = new QHBoxLayout;
    cab->addLayout(hImp, 6, 6, 1, 3);
    QList<QWidget*> botoes;
    for (const TDefBotao& d : kBotoesImportacaoPdv) {
        botoes << TDeclaraPagina::CriaBotao(d, this);
        hImp->addWidget(botoes.last());
    }
    ATRIBUI_DECLARADOS(botoes, BtRefaturar, BtImpRes, BtImpOrc, BtImportaListaEscolar, BtReceitas, BtEntrega, BtnProdIndisp);
    for (QWidget* w : {static_cast<QWidget*>(MostraStatusPed), static_cast<QWidget*>(Observacao),
                       static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOper), static_cast<QWidget*>(DataVenPos),
                       static_cast<QWidget*>(PrecoPadrao)})
        w->hide();
    MostraOcCliente(false);
}

// Item grid.
void TFPDVNFisc::MontaGradeItens(QVBoxLayout* raiz)
{
    GridPDV = Nome(new QTableWidget(1, NumColunas, this), "GridPDV");
    GridPDV->setHorizontalHeaderLabels(kTitulos);
    GridPDV->verticalHeader()->hide();
    GridPDV->verticalHeader()->setDefaultSectionSize(19);
    GridPDV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPDV->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < NumColunas; ++c)
        GridPDV->setColumnWidth(c, kLargurasGrade[c]);
    AjustaColunasGrade();
    for (int c : {ColQtde, ColPreco, ColTotal})
        GridPDV->setItemDelegateForColumn(c, new TDelegateAlinhaDireita(GridPDV, c));
    GridPDV->installEventFilter(this);
    connect(GridPDV, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (m_mostrando)
            return;
        m_venda->SubstituiCelula = true;
        if (m_venda->SelecionaCelula(r, c))
            AtualizaRotulos();
    });
    raiz->addWidget(GridPDV, 1);
}

// Under the grid: the closing buttons, stock, price and release.
void TFPDVNFisc::MontaRodapeGrade(QVBoxLayout* raiz)
{
    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    RgEncerrar = Nome(new QGroupBox(QStringLiteral("Finalizar PDV"), this), "RgEncerrar");
    ATRIBUI_DECLARADOS(TDeclaraPagina(RgEncerrar).Declara(kFinalizarPdv), BtNome, BtDesconto, BtSoGrava, btTroca, BtGravar,
                      BtFaturar, BtCancelar);
    baixo->addWidget(RgEncerrar);
    auto* info = new QGridLayout;
    baixo->addLayout(info);
    ATRIBUI_DECLARADOS(TDeclaraPagina(info).Declara(kInfoItemPdv), Label15, LbEstoqProd, LabelPreco, Promocao, lbUltPreco1,
                      lbUltPreco, SenhaLib, BtLiberacao, BtSenhaAlcada, LbSenha);
    SenhaLib->hide();
}

// Bottom panel: the option buttons and the sale's total.
void TFPDVNFisc::MontaPainelBotoes(QVBoxLayout* raiz)
{
    auto* painel = new QGridLayout;
    raiz->addLayout(painel);
    TDeclaraPagina p(painel);
    ATRIBUI_DECLARADOS(p.Declara(kPainelBotoesPdv), BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq, BtSair, BtSomaDia, BtConfig,
                      btAlteraObs, btRent, BtVoltar, AbreGaveta, TotalGeral);
    painel->setColumnStretch(13, 1);
    p.ultimoRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalGeral->setAlignment(Qt::AlignRight);
    lblTotalComTaxa = Nome(new QLabel(this), "lblTotalComTaxa");
    lblTotalComTaxa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    painel->addWidget(lblTotalComTaxa, 1, 13, 1, 2);
}

void TFPDVNFisc::MontaBarraStatus(QVBoxLayout* raiz)
{
    auto* status = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setObjectName(QStringLiteral("StatusBar1Painel%1").arg(i));
        m_painel[i]->setFrameShape(QFrame::Panel);
        m_painel[i]->setFrameShadow(QFrame::Sunken);
        m_painel[i]->setFixedWidth(i == 0 ? 250 : 500);
        status->addWidget(m_painel[i]);
    }
    m_painelGravacao = new QLabel(this);
    m_painelGravacao->setObjectName(QStringLiteral("PainelGravacao"));
    m_painelGravacao->setFrameShape(QFrame::Panel);
    m_painelGravacao->setFrameShadow(QFrame::Sunken);
    status->addWidget(m_painelGravacao, 1);
    raiz->addLayout(status);
}

// Buttons of this screen.
void TFPDVNFisc::LigaBotoes()
{
    for (const TCliqueBotaoPdv& k : kCliquesBotoes)
        connect(this->*k.botao, &QPushButton::clicked, this, [this, acao = k.acao] { (this->*acao)(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    connect(BtSoGrava, &QPushButton::clicked, this, [this] { BtGravarClick(BtSoGrava); });
    // With FaturarPDVNoF11 the same save invoices the sale at once.
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(BtGravar); });
    // Buttons whose work belongs to other screens, through their hooks.
    for (QPushButton* b : {BtAlt, BtExc, BtCons, BtLista, BtSomaDia, BtConfig, btAlteraObs,
                           BtNome,
                           BtImportaListaEscolar, BtIncluiClie})
        LigaGancho(b);
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] { FValidaSenhaAlcada(); });
    connect(btTroca, &QPushButton::clicked, this, [this] { FInformaTroca(); });
    connect(btRent, &QPushButton::clicked, this, [this] { btRentClick(); });
}

// The reference chooser and the search result, hidden until used.
void TFPDVNFisc::MontaGradesPesquisa()
{
    GridProdRef = TDeclaraPagina::CriaGrade(kGradeReferenciasPdv, this);
    GridProdRef->verticalHeader()->hide();
    GridProdRef->verticalHeader()->setDefaultSectionSize(17);
    GridProdRef->hide();
    m_venda->MostraReferencias = [this](const QVector<QStringList>& linhas) { PMostraReferencias(linhas); };
    DBGrid1 = TDeclaraPagina::CriaGrade(kGradePesquisaPdv, this);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->hide();
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { EscolhePesquisa(); });
}

void TFPDVNFisc::LigaCampos()
{
    connect(PrecoPadrao, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_mostrando)
            return;
        AtualizaCabecalho();
        m_venda->PrecoPadraoChange(i);
        MostraLinhas();
    });
    // The sale number takes digits only.
    connect(CodPedido, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString d = t;
        d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (d != t)
            CodPedido->setText(d);
    });
    // A salesman typed enables his commission (when it may be changed).
    connect(CodVendedor, &QLineEdit::textChanged, this, [this](const QString& t) {
        Comissao->setEnabled(m_venda->FComissaoEditavel(t));
    });
    connect(CodVendedor2, &QLineEdit::textChanged, this, [this](const QString& t) {
        Comissao2->setEnabled(m_venda->FComissaoEditavel(t));
    });
    for (QLineEdit* e : {CodTVenda, CodPrazo, CodCliente2, CodVendedor, CodOper, PedidoCliente, CodPedido})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaCabecalho(); });
}

void TFPDVNFisc::LigaVenda()
{
    m_venda->PesquisaProduto = [this] {
        POcultaProdutosAgregados();
        return FEscolheProdutoPesquisa();
    };
    // Companion products: the window is created hidden with the screen.
    FormProdutosAgreg = new TFProdutosAgreg(ConexaoTela(), this);
    m_venda->MostraProdutosAgregados = [this](const QString& codigo) { PMostraProdutosAgregados(codigo); };
    m_venda->PerguntaProdutosAgregados = [this] {
        if (!FormProdutosAgreg || !FormProdutosAgreg->isVisible())
            return;
        if (!m_venda->FConfirmaProdutosAgregados()) {
            GridPDV->setFocus();
            return;
        }
        if (!MsgPergunta(QStringLiteral("Deseja incluir produtos agregados?")))
            POcultaProdutosAgregados();
    };
    m_venda->ChecaSenhaCancel = [this](const QString& mensagem) { return FChecaSenhaCancel(mensagem); };
    // The kit's components changed for this sale ("Componentes do Kit").
    m_venda->AlteraComponentesKit = [this](const QString& kit, const QVector<TComponenteKitPdv>& componentes) {
        return FAlteraComponentesKit(kit, componentes);
    };
}

QVector<TComponenteKitPdv> TFPDVNFisc::FAlteraComponentesKit(const QString& kit,
                                                             const QVector<TComponenteKitPdv>& componentes)
{
    TComponentesKit lista;
    PPreencheComponentesKit(lista, componentes);
    TComponentesKit* nova = TFAlteraKit::FAlteraComponentes(kit, &lista, true, this);
    if (nova == &lista)
        return componentes;
    std::unique_ptr<TComponentesKit> dona(nova);
    return FComponentesKitPdv(*dona);
}

TFPDVNFisc::~TFPDVNFisc()
{
    if (TelaAberta() == this)
        TelaAberta() = nullptr;
    m_fonteRequisicao.reset();
}

TDadosRequisicaoPdv TFPDVNFisc::FDadosRequisicao() { return FDadosRequisicaoPdv(*m_venda, FCampos()); }

TCamposVendaPdv TFPDVNFisc::FCampos() const
{
    TCamposVendaPdv c;
    for (const auto& k : kCamposMostradosPdv)
        c.*k.campo = (this->*k.edit)->text();
    c.Observacao = Observacao->toPlainText();
    c.DataPedido = DataPedido->DataValor();
    c.DataPedidoTexto = DataPedido->text();
    c.Comissao2 = Comissao2->text();
    c.CodProfissional = CodProfissional->text();
    c.DataVenPos = DataVenPos->text();
    c.NomeTVenda = MostraTVenda->currentText();
    c.NomeVendedor = MostraVendedor->currentText();
    c.NomeCliente = MostraCliente2->currentText();
    c.TotalGeral = TotalGeral->text();
    c.ProfissionalVisivel = CodProfissional->isVisible();
    c.DataEntregaVisivel = DataEntrega->isVisible();
    c.TipoVendaVisivel = CodTVenda->isVisible();
    return c;
}

void TFPDVNFisc::MostraCampos(const TCamposVendaPdv& c)
{
    for (const auto& k : kCamposMostradosPdv)
        (this->*k.edit)->setText(c.*k.campo);
    Observacao->setPlainText(c.Observacao);
    DataPedido->SetData(c.DataPedido);
}

bool TFPDVNFisc::FCaixaAbertoUsuario() { return !Recusou(FRecusaCaixaUsuarioPdv(ConexaoTela(), *m_par)); }

bool TFPDVNFisc::Recusou(const TRecusaTelaPdv& recusa)
{
    if (recusa && recusa.Informacao)
        MsgInformacao(recusa.Mensagem);
    else if (recusa)
        MsgAviso(recusa.Mensagem);
    return bool(recusa);
}

void TFPDVNFisc::LigaGancho(QPushButton* b)
{
    const QString nome = b->objectName();
    // The option buttons enter their mode; what each mode then does (loading,
    // cancelling, printing a saved sale) is the hook's.
    static const QMap<QString, TOpcao> modos = {{QStringLiteral("BtAlt"), TOpcao::Alteracao},
                                                {QStringLiteral("BtExc"), TOpcao::Exclusao},
                                                {QStringLiteral("BtCons"), TOpcao::Consulta},
                                                {QStringLiteral("BtLista"), TOpcao::Lista}};
    connect(b, &QPushButton::clicked, this, [this, nome] {
        if (nome == QLatin1String("BtLista") && TImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(ConexaoVenda())) {
            MsgAviso(TImpressaoVendaPdv::TextoDAVImpressoraFiscal());
            return;
        }
        if (nome == QLatin1String("BtAlt") || nome == QLatin1String("BtExc")) {
            const bool altera = nome == QLatin1String("BtAlt");
            // A sale on screen that the fiscal program turned into a coupon.
            if (VendaCarregada && !CodPedido->text().trimmed().isEmpty() &&
                Recusou(FRecusaPedidoComCupomPdv(ConexaoTela(), CodPedido->text(), altera)))
                return;
            // Altering or cancelling needs the user's one open cash, as keying does.
            if (!FCaixaAbertoUsuario())
                return;
            if (!FExistemVendasPdv(ConexaoTela(), LoginContext().CodEmpresa)) {
                MsgAviso(QStringLiteral("Não existem PDVs cadastrados."));
                return;
            }
        }
        if (modos.contains(nome)) {
            m_venda->Opcao = modos.value(nome);
            PExecutaOpcao();
            PCamposNaoEnabled();
            CodPedido->setEnabled(true);
            CodPedido->setFocus();
            ExecutaGanchoPdv(nome, this);
            return;
        }
        if (!ExecutaGanchoPdv(nome, this))
            MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
    });
}

void TFPDVNFisc::FormCreate()
{
    m_par->Abre();
    TVendaPdv& v = *m_venda;
    if (!m_par->FatTem(QStringLiteral("ACEITARPRODUTOSREPETIDOS")))
        MsgAviso(QStringLiteral("Atenção!\rO Campo \"ACEITARPRODUTOSREPETIDOS\" não existe na tabela \"PARAFAT\"."));
    VendedorFixo = FVendedorFixoInicialPdv(*m_par, FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).CodVendedor);
    v.Opcao.Cancela();
    lbFaturado->clear();
    LabelPreco->clear();
    LbSenha->clear();
    btAlteraObs->hide();
    // Start-up parameters
    const TVisiveisTelaPdv vis = FVisiveisTelaPdv(ConexaoTela(), *m_par);
    for (const auto& k : kVisiveisPdv)
        findChild<QWidget*>(QString::fromLatin1(k.nome))->setVisible(vis.*k.visivel);
    // The names beside these codes show with the codes. The screen is not
    // shown yet, so what counts is whether a code was hidden, not isVisible().
    for (const auto& k : kNomesDosCodigosPdv)
        (this->*k.nome)->setVisible(!(this->*k.codigo)->isHidden());
    Comissao2->setVisible(vis.Comissao && !CodVendedor2->isHidden());
    BtGravar->setText(vis.FaturaNoF11 ? QStringLiteral("F11 Fat. &Rápido") : QStringLiteral("F11  &Gravar"));
    BtGravar->setToolTip(vis.FaturaNoF11 ? QStringLiteral("Faturamento Rápido") : QStringLiteral("Gravar PDV"));
    ReceituariosVenda = std::make_unique<TListaReceituarios>();
    UsaReceitas = vis.Receitas;
    if (UsaReceitas) {
        MostraStatusPed->clear();
        for (const auto& st : FStatusPedidoPdv(ConexaoTela()))
            MostraStatusPed->addItem(st.second, st.first);
        PNovasReceitas();
    }
    v.CarregaMaxItens();
    if (Sim(m_par->Fat(QStringLiteral("GERALANTROCO"))) &&
        !FContaCaixaCadastradaPdv(ConexaoTela(), m_par->Fat(QStringLiteral("CONTACXTROCO"))))
        MsgAviso(QStringLiteral("ATENÇÃO! \r A Conta Caixa para lançamento de troco não está configurada corretamente.\rCaso "
                                "tenha troco no encerramento do pedido, o movimento de saída não será feito."));
    PAtualizaPar();
    v.CarregaUsuariosAltPreco();
    v.AvisoMaxItensDado = false;
    PHabilitaOpcao();
    // The save's reads and statements once now, so that the terminal's
    // first sale does not wait for the server to read the tables' layouts.
    TGravaVendaPdv::PPreparaTerminal(ConexaoTela(), LoginContext().CodEmpresa);
}

void TFPDVNFisc::PAtualizaPar()
{
    TVendaPdv& v = *m_venda;
    const QString aviso = FAvisoOperacaoPadraoPdv(ConexaoTela(), m_par->Fat(QStringLiteral("TPOPPAD")));
    if (!aviso.isEmpty())
        MsgAviso(aviso);
    v.CopiaMascaras();
    GridPDV->setEnabled(true);
    Comissao->setEnabled(Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    Comissao2->setEnabled(Comissao->isEnabled());
    CodVendedor->setEnabled(Sim(m_par->Fat(QStringLiteral("INFVEND"))));
    MostraVendedor->setEnabled(CodVendedor->isEnabled());
    CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    MostraTVenda->setEnabled(CodTVenda->isEnabled());
    CodPrazo->setEnabled(Sim(m_par->Fat(QStringLiteral("INFPRAZ"))));
    MostraPrazo->setEnabled(CodPrazo->isEnabled());
    const bool seg = Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV")));
    PedidoCliente->setVisible(seg || !PedidoCliente->text().isEmpty());
}

void TFPDVNFisc::showEvent(QShowEvent* e)
{
    TFrmChildBasico::showEvent(e);
    FormShow();
    FormActivate();
    // First paint: the salesman prompt, once per screen.
    if (!m_promptMostrado) {
        m_promptMostrado = true;
        if (!m_par->FatTem(QStringLiteral("PEDEVENDINICIOPDV")))
            MsgAviso(QStringLiteral("O Campo \"PedevendInicioPdv\" não existe na tabela \"ParaFat\".\rPara cria-lo Click no "
                                    "Botão Configurar. "));
        else if (Sim(m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV"))))
            QMetaObject::invokeMethod(this, [this] { PedeVendedor(); }, Qt::QueuedConnection);
    }
}

bool TFPDVNFisc::PedeVendedor()
{
    auto* d = new TFPedeVenPdv(this);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->ExecutaModal();
    const bool confirmado = d->VendedorConfirmado;
    if (confirmado)
        VendedorFixo = d->VendedorFixo;
    delete d;
    if (!confirmado) {
        CodVendedor->setEnabled(true);
        MostraVendedor->setEnabled(true);
    }
    return confirmado;
}

void TFPDVNFisc::changeEvent(QEvent* e)
{
    TFrmChildBasico::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_ativado)
        FormActivate();
}

void TFPDVNFisc::FormShow()
{
    m_par->ReabreAoMostrar();
    AplicaFocoPdv(false);
}

void TFPDVNFisc::AplicaFocoPdv(bool primeiroFoco)
{
    const QString foco = m_par->Tlm(QStringLiteral("FOCOPDV"));
    const auto campo = [this](const QString& nome) { return findChild<QWidget*>(nome); };
    const QStringList ordem = FOrdemFocoPdv(foco);
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(campo(ordem[i]), campo(ordem[i + 1]));
    if (!primeiroFoco)
        return;
    const auto pode = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
    QWidget* escolhido = campo(FCampoInicialPdv(foco));
    if (!pode(escolhido))
        escolhido = CodVendedor;
    if (pode(escolhido))
        escolhido->setFocus();
    const QStringList entrada = FCamposEntradaPdv();
    if (std::none_of(entrada.begin(), entrada.end(), [&](const QString& n) { return pode(campo(n)); })) {
        GridPDV->setFocus();
        m_venda->Linha = m_venda->Linhas.size() - 1;
        m_venda->Coluna = ColCodigo;
        MostraLinhas();
    }
}

void TFPDVNFisc::FormActivate()
{
    m_ativado = true;
    TVendaPdv& v = *m_venda;
    if (!CodReservaEmImportacao.isEmpty()) {
        PImportaReserva();
        return;
    }
    if (NovaVendaAoAtivar) {
        NovaVendaAoAtivar = false;
        BtIncClick();
        PFinalBotoesHab();
        return;
    }
    if (v.VendaDeOrcamento)
        return;
    GridPDV->setEnabled(true);
    if (v.Opcao.Grava())
        PFinalBotoesHab();
    if (!VendedorFixo.isEmpty()) {
        CodVendedor->setText(VendedorFixo);
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    }
    SemeiaNpdv();
    GridPDV->setHorizontalHeaderLabels(kTitulos);
    if (v.Opcao.Ociosa())
        PHabilitaOpcao();
}

void TFPDVNFisc::SemeiaNpdv()
{
    // The branch's sale counter row: inserted only when absent, in a short
    // transaction of its own; another station inserting it first is fine.
    TGravaVendaPdv::PSemeiaNpdv(ConexaoTela(), LoginContext().CodEmpresa);
}

void TFPDVNFisc::closeEvent(QCloseEvent* e)
{
    if (Sim(m_par->Tlm(QStringLiteral("PEDESENHASAIDAPDV"))) && BtCancelar->isEnabled()) {
        BtCancelar->click();
        if (BtCancelar->isEnabled()) {
            e->ignore();
            return;
        }
    }
    if (TelaAberta() == this)
        TelaAberta() = nullptr;
    TFrmChildBasico::closeEvent(e);
}

QString TFPDVNFisc::Painel(int i) const { return m_painel[i]->text(); }

// ---- State machine ---------------------------------------------------------

void TFPDVNFisc::PHabilitaOpcao()
{
    VendaCarregada = false;
    m_venda->ItensSoConsulta = false;
    PCamposLimpa();
    PCamposNaoEnabled();
    for (QPushButton* b : {BtImpOrc, BtImpRes, BtImportaListaEscolar})
        b->setEnabled(false);
    BtCons->setEnabled(true);
    BtPesq->setEnabled(true);
    BtRefaturar->hide();
    BtSomaDia->setEnabled(true);
    if (Sim(m_par->Fat(QStringLiteral("BLOQUEIASOMATORIO")))) {
        const QString u = LoginContext().Usuario;
        BtSomaDia->setEnabled(FUsuarioInterno(u) ||
                              Sim(FUsuarioVendaPdv(ConexaoTela(), u).AcessaSomatoria));
    }
    PFinalBotoesDesab();
    const QString nivel = NivelPermissaoForm(this);
    if (nivel == QLatin1String("3") || nivel == QLatin1String("2")) {
        for (QPushButton* b : {BtInc, BtAlt, btAlteraObs})
            b->setEnabled(true);
        BtExc->setEnabled(nivel == QLatin1String("3"));
        BtConfig->setEnabled(FUsuarioInterno(LoginContext().Usuario));
        BtLista->setEnabled(!Sim(m_par->Ecf(QStringLiteral("USAPREVENDA"))));
        m_painel[0]->clear();
    } else if (nivel == QLatin1String("1")) {
        for (QPushButton* b : {BtInc, BtAlt, btAlteraObs, BtExc, BtLista})
            b->setEnabled(false);
    }
}

void TFPDVNFisc::PExecutaOpcao()
{
    TVendaPdv& v = *m_venda;
    for (QPushButton* b : {btAlteraObs, BtAlt, BtExc, BtCons, BtPesq, BtInc, BtLista, BtSomaDia, BtConfig})
        b->setEnabled(false);
    btRent->hide();
    btRent->setEnabled(false);
    if (v.Opcao == TOpcao::Inclusao) {
        m_painel[0]->setText(QStringLiteral("Inclusão"));
        m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Pesquisar Produto."));
        PCamposLimpa();
        const bool numera = Sim(m_par->Fat(QStringLiteral("NUMERARPDVAUTO")));
        const QDate mov = FDiaMovimentoPdv();
        DataPedido->SetData(mov);
        if (DataEntrega->isVisible())
            DataEntrega->setText(mov.toString(QStringLiteral("dd/MM/yyyy")));
        PCamposEnabled();
        CodPedido->setVisible(true);
        CodPedido->setEnabled(!numera);
        DataPedido->setEnabled(Sim(m_par->Fat(QStringLiteral("INFDATAPDV"))));
        if (CodOper->isVisible())
            CodOper->setText(m_par->Fat(QStringLiteral("TPOPPAD")));
        AplicaFocoPdv(true);
    } else {
        m_painel[0]->setText(FNomeOpcaoPdv(v.Opcao));
        m_painel[1]->clear();
        if (v.Opcao == TOpcao::Alteracao)
            m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Procurar Produto."));
        m_painelGravacao->clear();
        CodPedido->setEnabled(true);
        CodPedido->setFocus();
        VendaCarregada = v.Opcao == TOpcao::Consulta;
    }
    AtualizaCabecalho();
}

void TFPDVNFisc::PCamposLimpa()
{
    m_mostrando = true;
    Label15->hide();
    LbEstoqProd->hide();
    const QDate mov = FDiaMovimentoPdv();
    DataPedido->SetData(mov);
    for (QLineEdit* e : {CodPedido, CodVendedor, DataVenPos, DataEntrega, CodTVenda, CodOper, CodPrazo, Comissao, Comissao2,
                         CodVendedor2, CodCliente2, PedidoCliente, CodCliente3, CodTranspt, NroOcCliente})
        e->clear();
    // The customers' names go with their codes: a new sale never shows the
    // previous one's customer.
    for (QComboBox* c : {MostraCliente2, MostraCliente3})
        c->clear();
    lbFaturado->clear();
    Observacao->clear();
    btAlteraObs->hide();
    MostraOcCliente(false);
    if (m_venda->Opcao == TOpcao::Inclusao)
        CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    m_venda->LimpaLinhas();
    m_venda->DescPromocaoOrc = 0;
    m_venda->BrindesOrc.clear();
    cdsComponentesKit->EmptyTable();
    DadosTroca = TDadosTroca();
    LotesVenda.clear();
    TrocaInformada = false;
    ValorTroca = PercTroca = 0;
    m_mostrando = false;
    AtualizaCabecalho();
    MostraLinhas();
}

void TFPDVNFisc::PCamposEnabled()
{
    GridPDV->setEnabled(true);
    Comissao->setEnabled(!CodVendedor->text().isEmpty() && Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    Comissao2->setEnabled(!CodVendedor2->text().isEmpty() && Sim(m_par->Fat(QStringLiteral("ALTCOMIS"))));
    const bool vend = (Sim(m_par->Fat(QStringLiteral("INFVEND"))) &&
                       m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV")) == QLatin1String("N")) ||
                      Sim(m_par->Pdv(QStringLiteral("USAVENDEDORCADUSUARIO")));
    CodVendedor->setEnabled(vend && VendedorFixo.isEmpty());
    MostraVendedor->setEnabled(CodVendedor->isEnabled());
    CodProfissional->setEnabled(Sim(m_par->Pdv(QStringLiteral("MOSTRAPROFISSIONAL"))));
    MostraProfissional->setEnabled(CodProfissional->isEnabled());
    CodTVenda->setEnabled(Sim(m_par->Fat(QStringLiteral("INFTVENDA"))));
    MostraTVenda->setEnabled(CodTVenda->isEnabled());
    Observacao->setEnabled(true);
    CodPrazo->setEnabled(Sim(m_par->Fat(QStringLiteral("INFPRAZ"))));
    MostraPrazo->setEnabled(CodPrazo->isEnabled());
    DataEntrega->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(CodCliente2), static_cast<QWidget*>(MostraCliente2),
                       static_cast<QWidget*>(BtIncluiClie), static_cast<QWidget*>(CodCliente3),
                       static_cast<QWidget*>(MostraCliente3), static_cast<QWidget*>(PrecoPadrao),
                       static_cast<QWidget*>(CodTranspt), static_cast<QWidget*>(MostraTransportadora),
                       static_cast<QWidget*>(CodVendedor2), static_cast<QWidget*>(MostraVendedor2),
                       static_cast<QWidget*>(CodOper), static_cast<QWidget*>(MostraOper), static_cast<QWidget*>(PedidoCliente)})
        w->setEnabled(true);
    // A saved sale keeps its customer unless the installation allows a change.
    if (m_venda->Opcao == TOpcao::Alteracao)
        for (QWidget* w : {static_cast<QWidget*>(CodCliente2), static_cast<QWidget*>(MostraCliente2),
                           static_cast<QWidget*>(BtIncluiClie)})
            w->setEnabled(FPodeAlterarCliente());
    if (CodPedido->isEnabled())
        CodPedido->setFocus();
}

bool TFPDVNFisc::FPodeAlterarCliente()
{
    return !LoginContext().UsarInteg && Sim(m_par->Tlm(QStringLiteral("PERMITEALTERARCLIENTEPDV")));
}

void TFPDVNFisc::PCamposNaoEnabled()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             CodPedido, PedidoCliente, DataPedido, DataEntrega, DataVenPos, CodTVenda, MostraTVenda, CodOper, MostraOper,
             CodVendedor, MostraVendedor, Comissao, CodVendedor2, MostraVendedor2, Comissao2, CodCliente2, MostraCliente2,
             BtIncluiClie, CodCliente3, MostraCliente3, CodPrazo, MostraPrazo, CodTranspt, MostraTransportadora,
             CodProfissional, MostraProfissional, PrecoPadrao, MostraStatusPed, Observacao})
        w->setEnabled(false);
    const TOpcao o = m_venda->Opcao;
    GridPDV->setEnabled(o == TOpcao::Consulta || o == TOpcao::Exclusao || o == TOpcao::Pesquisa);
}

bool TFPDVNFisc::FUsuarioNaLista(const QString& lista, const QString& usuario)
{
    return lista.trimmed().isEmpty() || lista.contains(QLatin1Char('/') + usuario + QLatin1Char('/'));
}

bool TFPDVNFisc::FTemPermissaoF11() { return FUsuarioNaLista(m_par->Tlm(QStringLiteral("USUARIOSF11")), LoginContext().Usuario); }
bool TFPDVNFisc::FTemPermissaoF12() { return FUsuarioNaLista(m_par->Tlm(QStringLiteral("USUARIOSF12")), LoginContext().Usuario); }

void TFPDVNFisc::PFinalBotoesHab()
{
    BtNome->setEnabled(m_venda->Opcao != TOpcao::Alteracao);
    for (QPushButton* b : {BtDesconto, BtCancelar, BtSoGrava})
        b->setEnabled(true);
    BtGravar->setEnabled(FTemPermissaoF11());
    BtFaturar->setEnabled(FTemPermissaoF12());
    btTroca->setEnabled(Sim(m_par->Fat(QStringLiteral("USARTROCA"))));
}

void TFPDVNFisc::PFinalBotoesDesab()
{
    for (QPushButton* b : {BtNome, BtDesconto, BtFaturar, BtCancelar, BtGravar, BtSoGrava, btTroca})
        b->setEnabled(false);
}

void TFPDVNFisc::PCancelaDigitacao(bool confirma)
{
    if (confirma && Sim(m_par->Tlm(QStringLiteral("CONFIRMACANCORC"))) && !AbortoConfirmado &&
        !MsgPerguntaNao(QStringLiteral("Você tem certeza que deseja abortar este PDV?"), QStringLiteral("Confirmação!")))
        return;
    AbortoConfirmado = false;
    DataPedido->setEnabled(false);
    Promocao->hide();
    BtEntrega->setEnabled(false);
    SenhaLib->clear();
    SenhaLib->hide();
    LiberacaoConcedida = false;
    LiberacaoPendente = false;
    NumLiberacao = -1;
    m_venda->Opcao.Cancela();
    PHabilitaOpcao();
    btRent->hide();
    btRent->setEnabled(false);
    PFinalBotoesDesab();
}

void TFPDVNFisc::BtCancelarClick()
{
    if (!FChecaSenhaCancel(QStringLiteral("Digite a senha para o cancelamento")))
        return;
    PCancelaDigitacao(true);
    PNovasReceitas();
    BtReceitas->setEnabled(false);
    m_venda->AvisoMaxItensDado = false;
}

void TFPDVNFisc::PEncerrar()
{
    PFinalBotoesDesab();
    PCamposLimpa();
    if (m_venda->Opcao == TOpcao::Inclusao) {
        if (!VendedorFixo.isEmpty())
            CodVendedor->setText(VendedorFixo);
        if (m_par->Fat(QStringLiteral("NUMERARPDVAUTO")) == QLatin1String("N")) {
            CodPedido->setEnabled(true);
            CodPedido->setFocus();
        }
    } else {
        PCamposNaoEnabled();
        CodPedido->setEnabled(true);
        CodPedido->setFocus();
    }
}

void TFPDVNFisc::PReabilitaAposErroGravacao()
{
    for (QPushButton* b : {BtImpOrc, BtSoGrava, BtGravar, BtFaturar, BtCancelar, BtSair})
        b->setEnabled(true);
    BtImportaListaEscolar->setEnabled(!BtImportaListaEscolar->isHidden());
    if (m_par->Fat(QStringLiteral("ALTERAPDVIMP")) != QLatin1String("N")) {
        for (QWidget* w : {static_cast<QWidget*>(CodTVenda), static_cast<QWidget*>(CodCliente2),
                           static_cast<QWidget*>(CodPrazo), static_cast<QWidget*>(CodTranspt),
                           static_cast<QWidget*>(DataEntrega), static_cast<QWidget*>(BtNome),
                           static_cast<QWidget*>(BtDesconto), static_cast<QWidget*>(GridPDV),
                           static_cast<QWidget*>(CodProfissional)})
            w->setEnabled(true);
        PrecoPadrao->setEnabled(Sim(m_par->Fat(QStringLiteral("PEDIRTIPOPRECOPDV"))));
        Observacao->setEnabled(Sim(m_par->Tlm(QStringLiteral("INFOBSTELAPRIN"))));
        AplicaFocoPdv(true);
    }
}

void TFPDVNFisc::BtIncClick()
{
    if (Recusou(FRecusaCheckoutFechadoPdv(ConexaoTela(), *m_par))) {
        BtCancelarClick();
        return;
    }
    m_venda->ItensSoConsulta = false;
    if (!FCaixaAbertoUsuario())
        return;
    m_venda->Opcao = TOpcao::Inclusao;
    PLimpaImportacoes();
    PNovasReceitas();
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    BtImpOrc->setEnabled(true);
    BtImpRes->setEnabled(true);
    BtImportaListaEscolar->setEnabled(!BtImportaListaEscolar->isHidden());
    BtEntrega->setEnabled(BtEntrega->isVisible());
    PExecutaOpcao();
    if (Sim(m_par->Fat(QStringLiteral("INFCODBARRASVEND")))) {
        // Badge mode: the salesman identifies himself at every sale.
        if (!PedeVendedor()) {
            BtCancelarClick();
            return;
        }
        CodVendedor->setText(VendedorFixo);
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    } else if (!VendedorFixo.isEmpty() &&
        ((Sim(m_par->Fat(QStringLiteral("INFVEND"))) && Sim(m_par->Fat(QStringLiteral("PEDEVENDINICIOPDV")))) ||
         Sim(m_par->Pdv(QStringLiteral("USAVENDEDORCADUSUARIO"))) || FVendedorNaoInformadoPdv(*m_par))) {
        CodVendedor->setText(VendedorFixo);
        Comissao->setText(FVendedorPdv(ConexaoTela(), VendedorFixo).Comissao.toString());
        CodVendedor->setEnabled(false);
        MostraVendedor->setEnabled(false);
    }
    m_venda->Linha = m_venda->Linhas.size() - 1;
    m_venda->Coluna = ColCodigo;
    BtReceitas->setEnabled(true);
    MostraLinhas();
}

// ---- Grid ------------------------------------------------------------------

void TFPDVNFisc::AtualizaCabecalho()
{
    if (m_mostrando)
        return;
    TCabecalhoPdv& c = m_venda->Cab;
    c.CodPedido = CodPedido->text();
    c.PedidoCliente = PedidoCliente->text();
    c.CodTVenda = CodTVenda->text();
    c.CodVendedor = CodVendedor->text();
    c.CodCliente = CodCliente2->text();
    c.CodPrazo = CodPrazo->text();
    const QString oper = FCodOper();
    c.CodOper = oper.trimmed().isEmpty() ? m_par->Fat(QStringLiteral("TPOPPAD")) : oper;
    c.DataPedido = DataPedido->DataValor();
    c.PrecoPadraoVisivel = PrecoPadrao->isVisible();
    c.PrecoPadraoIndice = PrecoPadrao->currentIndex();
    c.PedidoClienteVisivel = PedidoCliente->isVisible();
    c.BtSoGravaVisivel = BtSoGrava->isVisible();
}

void TFPDVNFisc::AtualizaRotulos()
{
    TVendaPdv& v = *m_venda;
    LabelPreco->setText(v.LabelPreco);
    Promocao->setVisible(v.PromocaoVisivel);
    Label15->setVisible(v.EstoqueVisivel);
    LbEstoqProd->setVisible(v.EstoqueVisivel);
    LbEstoqProd->setText(v.TextoEstoque);
    const bool ult = Sim(m_par->Pdv(QStringLiteral("MOSTRAULTIMOPRECO"))) && GridPDV->hasFocus();
    lbUltPreco1->setVisible(ult);
    lbUltPreco->setVisible(ult);
    lbUltPreco->setText(v.UltimoPreco);
    TotalGeral->setText(v.FmtPreco(v.TotalGeral));
    // A sale from a quote with a service fee shows the total with it.
    const double taxa = v.VendaDeOrcamento ? ArredondaCasas(2, FTaxaServicoOrcamento()) : 0;
    lblTotalComTaxa->setText(taxa != 0 ? QStringLiteral("Total + Taxa = ") +
                                             FFormataValorMascara(QStringLiteral("#,##0.00"), v.TotalGeral + taxa).trimmed()
                                       : QString());
}

double TFPDVNFisc::FTaxaServicoOrcamento()
{
    const QString empresa = EmpresaOrcImportado.trimmed().isEmpty() ? LoginContext().CodEmpresa : EmpresaOrcImportado.trimmed();
    const QString chave = empresa + QLatin1Char(';') + CodOrcVenda.trimmed();
    if (chave != m_chaveTaxaOrc) {
        m_chaveTaxaOrc = chave;
        m_taxaOrc = FTaxaServicoOrcamentoPdv(ConexaoTela(), empresa, CodOrcVenda.trimmed());
    }
    return m_taxaOrc;
}

void TFPDVNFisc::MostraLinhas()
{
    TVendaPdv& v = *m_venda;
    m_mostrando = true;
    GridPDV->setRowCount(v.Linhas.size());
    for (int r = 0; r < v.Linhas.size(); ++r)
        for (int c = 0; c < NumColunas; ++c) {
            QTableWidgetItem* it = GridPDV->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                GridPDV->setItem(r, c, it);
            }
            QString t = v.Linhas[r][c];
            if (c == ColDescricao)
                t = t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
            if (it->text() != t)
                it->setText(t);
        }
    v.Linha = qBound(0, v.Linha, int(v.Linhas.size()) - 1);
    if (GridPDV->currentRow() != v.Linha || GridPDV->currentColumn() != v.Coluna) {
        GridPDV->setCurrentCell(v.Linha, v.Coluna);
        m_venda->SubstituiCelula = true;
    }
    m_mostrando = false;
    AjustaColunasGrade();
    AtualizaRotulos();
}

// Widens each column of the item grid (never below its least width) to its
// title and to the texts it shows; the code column always takes a
// six-digit code.
void TFPDVNFisc::AjustaColunasGrade()
{
    const QFontMetrics fm(GridPDV->font());
    const int margem = 2 * (GridPDV->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridPDV) + 1) + 4;
    QHeaderView* cabecalho = GridPDV->horizontalHeader();
    for (int c = 0; c < NumColunas; ++c) {
        int largura = qMax(kLargurasGrade[c], cabecalho->sectionSizeHint(c));
        if (c == ColCodigo)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("000000")) + margem);
        for (int r = 0; r < GridPDV->rowCount(); ++r)
            if (const QTableWidgetItem* it = GridPDV->item(r, c))
                largura = qMax(largura, fm.horizontalAdvance(it->text()) + margem);
        if (GridPDV->columnWidth(c) < largura)
            GridPDV->setColumnWidth(c, largura);
    }
}

// The product search dialog, unless one is open already: the code picked,
// or empty.
QString TFPDVNFisc::FEscolheProdutoPesquisa()
{
    if (FPesqProduto)
        return QString();
    ResultadoPesqProduto().Limpa();
    FPesqProduto = new TFPesqProduto(this);
    ExecutaDialogo(FPesqProduto);
    const QString codigo = ResultadoPesqProduto().Codigo.trimmed();
    ResultadoPesqProduto().Limpa();
    GridPDV->setFocus();
    return codigo;
}

bool TFPDVNFisc::TeclaGrade(QKeyEvent* e)
{
    TVendaPdv& v = *m_venda;
    if (v.Linhas.isEmpty())
        return true;
    v.Linha = qBound(0, GridPDV->currentRow(), int(v.Linhas.size()) - 1);
    v.Coluna = qMax(0, GridPDV->currentColumn());
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter ||
                       (k == Qt::Key_M && (e->modifiers() & Qt::ControlModifier));
    // A line whose code or grade is being changed no longer holds its prescriptions.
    if (v.Opcao.Grava() &&
        (v.Coluna == ColCodigo || v.Coluna == ColGrade) && !enter && k != Qt::Key_Left && k != Qt::Key_Up &&
        k != Qt::Key_Right && k != Qt::Key_Down)
        PRetiraReceitasProduto(v.Atual()[ColCodigo].trimmed(), v.Atual()[ColGrade].left(4).trimmed());
    if (k == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return true;
    if (enter) {
        // The keystroke's look-ups share one read-only transaction.
        const TLeiturasAgrupadas leituras(v.Conexao());
        AtualizaCabecalho();
        v.TeclaEnter();
        m_venda->SubstituiCelula = true;
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Down) {
        AtualizaCabecalho();
        if (v.TeclaAbaixo()) {
            MostraLinhas();
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Insert) {
        v.TeclaInsert();
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Delete) {
        AtualizaCabecalho();
        const QString cod = v.Atual()[ColCodigo].trimmed(), grade = v.Atual()[ColGrade].left(4).trimmed();
        if (v.TeclaDelete())
            PRetiraReceitasProduto(cod, grade);
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Backspace) {
        v.ApagaCaractere();
        MostraLinhas();
        return true;
    }
    if (k == Qt::Key_Up || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab || k == Qt::Key_PageUp ||
        k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End) {
        m_venda->SubstituiCelula = true;
        return false;
    }
    // Space in the code cell opens the product search, as the hint under
    // the grid says: on an empty cell as Enter does, on a typed one the
    // product picked takes its place.
    if (k == Qt::Key_Space && e->modifiers() == Qt::NoModifier && v.Coluna == ColCodigo &&
        v.FPodeEditarCelula(v.Linha, v.Coluna)) {
        AtualizaCabecalho();
        if (v.Atual()[ColCodigo].trimmed().isEmpty()) {
            v.TeclaEnter();
        } else {
            const QString cod = FEscolheProdutoPesquisa();
            if (!cod.isEmpty()) {
                v.Atual()[ColCodigo] = cod;
                v.TeclaEnter();
            }
        }
        m_venda->SubstituiCelula = true;
        MostraLinhas();
        return true;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint()) {
        v.DigitaNaCelula(t);
        MostraLinhas();
        return true;
    }
    return false;
}

// Keying in the grid: the closing buttons are enabled while a sale is open.
void TFPDVNFisc::PEntraNaGrade()
{
    if (m_venda->Opcao.Grava() && DataPedido->DataValor().isValid()) {
        if (m_venda->Atual()[ColCodigo].trimmed().isEmpty()) {
            m_venda->Coluna = ColCodigo;
            MostraLinhas();
        }
        PFinalBotoesHab();
    }
}

bool TFPDVNFisc::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridPDV && e->type() == QEvent::FocusIn && !m_mostrando)
        PEntraNaGrade();
    if (o == GridPDV && e->type() == QEvent::FocusOut) {
        lbUltPreco1->hide();
        lbUltPreco->hide();
        m_venda->LinhaUltimoPreco = -1;
    }
    return TFrmChildBasico::eventFilter(o, e);
}

// ---- Keys ------------------------------------------------------------------

bool TFPDVNFisc::VendaDigitada() const
{
    const TVendaPdv& v = *m_venda;
    return v.Opcao == TOpcao::Inclusao && !v.VendaDeOrcamento && !v.VendaDeReserva
        && (!v.Linhas.first()[ColCodigo].trimmed().isEmpty() || v.Linhas.size() > 1);
}

bool TFPDVNFisc::PodeAbandonar()
{
    return !VendaDigitada()
        || MsgPerguntaNao(QStringLiteral("Você tem certeza que deseja abortar este PDV?"), QStringLiteral("Confirmação"));
}

void TFPDVNFisc::Escape()
{
    TVendaPdv& v = *m_venda;
    Promocao->hide();
    DataPedido->setEnabled(false);
    if (SenhaLib->isVisible()) {
        POcultaLiberacao();
        return;
    }
    if (VendaDigitada()) {
        if (!PodeAbandonar()) {
            v.Coluna = ColCodigo;
            MostraLinhas();
            return;
        }
        AbortoConfirmado = true;
        BtEntrega->setEnabled(false);
    }
    m_painel[1]->clear();
    if (v.Opcao.Ociosa()) {
        close();
        return;
    }
    BtCancelarClick();
}

bool TFPDVNFisc::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const int k = e->key();
    if (c == ValorPago) {
        ValorPago->setProperty(kSaidaPorEscape, k == Qt::Key_Escape);
        // An untouched field ends no editing: Enter checks it here.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ValorPago->text().trimmed().isEmpty()) {
            ValorPagoExit();
            return true;
        }
    }
    if (gbGrade->isVisible() && TeclaJanelaGrade(e, c))
        return true;
    if (GridProdRef->isVisible() && c == GridProdRef && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        GridProdRefEscolhe();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (FListaAberta(this))
            return false;
        if (GridProdRef->isVisible()) {
            // The reference chooser given up: the line's code is cleared.
            TVendaPdv& v = *m_venda;
            v.Atual()[ColSel].clear();
            v.Atual()[ColCodigo].clear();
            v.Atual()[ColPreco] = QStringLiteral("0,00");
            GridProdRef->hide();
            v.Coluna = ColCodigo;
            MostraLinhas();
            GridPDV->setFocus();
            return true;
        }
        if (DBGrid1->isVisible()) {
            BtVoltarClick();
            return true;
        }
        Escape();
        return true;
    }
    if (k == Qt::Key_Home && BtConfig->isEnabled() && c != GridPDV) {
        BtConfig->click();
        return true;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return TeclaFuncao(k - Qt::Key_F1 + 1);
    if (c == DBGrid1 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        EscolhePesquisa();
        return true;
    }
    if (c == SenhaLib && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        SenhaLibExit2();
        return true;
    }
    if (c == GridPDV)
        return TeclaGrade(e);
    if (k == Qt::Key_M && (e->modifiers() & Qt::ControlModifier)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        return TFrmChildBasico::TrataTecla(&enter);
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AtualizaCabecalho();
        if (!ChecaCampoCabecalho(c))
            return true;
        AtualizaCabecalho();
    }
    return TFrmChildBasico::TrataTecla(e);
}

bool TFPDVNFisc::TeclaFuncao(int n)
{
    const auto tecla = std::find_if(std::begin(kTeclasFuncaoPdv), std::end(kTeclasFuncaoPdv),
                                    [n](const auto& t) { return t.numero == n; });
    if (tecla == std::end(kTeclasFuncaoPdv))
        return false;
    QPushButton* b = this->*tecla->botao;
    if (b->isEnabled() && b->isVisible())
        b->click();
    // F10 is consumed whatever happens.
    return true;
}

// ---- Grade window ----------------------------------------------------------

void TFPDVNFisc::CriaJanelaGrade()
{
    gbGrade = Nome(new QGroupBox(QStringLiteral("Grade"), this), "gbGrade");
    TDeclaraPagina pg(gbGrade);
    ATRIBUI_DECLARADOS(pg.Declara(kJanelaGradePdv), ComboGrade, btGradeSub, btPesquisaGrade, btOkGrade, btCancelGrade);
    ComboGrade->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ComboGrade->setMaxVisibleItems(7);
    PnSubGrade = Nome(new QWidget(gbGrade), "PnSubGrade");
    auto* sub = new QGridLayout(PnSubGrade);
    Lista1 = Nome(new QListWidget(PnSubGrade), "Lista1");
    Lista2 = Nome(new QListWidget(PnSubGrade), "Lista2");
    Lista1->setSortingEnabled(true);
    Lista2->setSortingEnabled(true);
    btOkSub = Bt(PnSubGrade, "btOkSub", QStringLiteral("OK"));
    btCancelSub = Bt(PnSubGrade, "btCancelSub", QStringLiteral("Cancelar"));
    sub->addWidget(new QLabel(QStringLiteral("Inicial"), PnSubGrade), 0, 0);
    sub->addWidget(new QLabel(QStringLiteral("Final"), PnSubGrade), 0, 1);
    sub->addWidget(Lista1, 1, 0);
    sub->addWidget(Lista2, 1, 1);
    PnPesquisaGrade = Nome(new QWidget(PnSubGrade), "PnPesquisaGrade");
    auto* pes = new QHBoxLayout(PnPesquisaGrade);
    PesquisaGrade = Nome(new QLineEdit(PnPesquisaGrade), "PesquisaGrade");
    btConsultaGrade = Bt(PnPesquisaGrade, "btConsultaGrade", QStringLiteral("Consultar"));
    ListBoxGrades = Nome(new QListWidget(PnPesquisaGrade), "ListBoxGrades");
    pes->addWidget(PesquisaGrade);
    pes->addWidget(btConsultaGrade);
    pes->addWidget(ListBoxGrades);
    sub->addWidget(PnPesquisaGrade, 2, 0, 1, 2);
    sub->addWidget(btOkSub, 3, 0);
    sub->addWidget(btCancelSub, 3, 1);
    pg.Em(PnSubGrade, {2, 0, 1, 4});
    PanelGravar = Nome(new QFrame(this), "PanelGravar");
    static_cast<QFrame*>(PanelGravar)->setFrameShape(QFrame::Panel);
    PanelGravar->setAutoFillBackground(true);
    ATRIBUI_DECLARADOS(TDeclaraPagina(PanelGravar).Declara(kPainelTrocoPdv), TotalPedido, ValorPago, Troco, BtOkTroco);
    PanelGravar->setGeometry(176, 104, 280, 140);
    PanelGravar->hide();
    connect(ValorPago, &QLineEdit::editingFinished, this, [this] { ValorPagoExit(); });
    connect(BtOkTroco, &QPushButton::clicked, this, [this] { BtOkTrocoClick(); });
    PnPesquisaGrade->hide();
    PnSubGrade->hide();
    gbGrade->hide();
    gbGrade->setGeometry(200, 120, 420, 260);
    for (const TCliqueBotaoPdv& k : kCliquesGrade)
        connect(this->*k.botao, &QPushButton::clicked, this, [this, acao = k.acao] { (this->*acao)(); });
    connect(Lista1, &QListWidget::itemClicked, this, [this] { EscolheDivisao(1); });
    connect(Lista2, &QListWidget::itemClicked, this, [this] { EscolheDivisao(2); });
    connect(ListBoxGrades, &QListWidget::itemDoubleClicked, this, [this] {
        if (btOkSub->isEnabled())
            btOkSubClick();
    });
}

void TFPDVNFisc::PFormataComboGrade(const QString& codigo, int tipo, int linha)
{
    PnSubGrade->hide();
    ComboGrade->clear();
    m_tipoGrade = tipo;
    if (tipo < 1) {
        m_venda->Linhas[linha][ColGrade] = QString::fromUtf8(GradePadrao);
        MostraLinhas();
        return;
    }
    ComboGrade->addItems(m_venda->FItensGrade(codigo, tipo));
    btGradeSub->setEnabled(tipo == 3);
    if (ComboGrade->count() > 0 && ComboGrade->currentIndex() < 0)
        ComboGrade->setCurrentIndex(0);
    gbGrade->raise();
    gbGrade->show();
    ComboGrade->setFocus();
}

void TFPDVNFisc::btOkGradeClick()
{
    const bool ok = m_venda->PConfirmaGrade(ComboGrade->currentText());
    if (!ok) {
        gbGrade->show();
        ComboGrade->setFocus();
        return;
    }
    PnPesquisaGrade->hide();
    PnSubGrade->hide();
    gbGrade->hide();
    GridPDV->setFocus();
    MostraLinhas();
}

void TFPDVNFisc::btCancelGradeClick()
{
    PnSubGrade->hide();
    gbGrade->hide();
    GridPDV->setEnabled(true);
    GridPDV->setFocus();
    m_venda->Coluna = ColGrade;
    MostraLinhas();
}

void TFPDVNFisc::btGradeSubClick()
{
    Lista1->setEnabled(true);
    Lista2->setEnabled(true);
    m_textoGradeSalvo = ComboGrade->currentText();
    m_div1Cod.clear();
    m_div1Desc.clear();
    m_div2Cod.clear();
    m_div2Desc.clear();
    PnPesquisaGrade->hide();
    QStringList l1, l2;
    m_venda->PListasSubGrade(m_venda->Atual()[ColCodigo], l1, l2);
    Lista1->clear();
    Lista2->clear();
    Lista1->addItems(l1);
    Lista2->addItems(l2);
    PnSubGrade->show();
    Lista1->setFocus();
}

void TFPDVNFisc::EscolheDivisao(int lista)
{
    QListWidget* l = lista == 1 ? Lista1 : Lista2;
    QListWidgetItem* it = l->currentItem();
    if (!it) {
        l->setFocus();
        return;
    }
    const QString sep = lista == 1 ? QStringLiteral(" | ") : QStringLiteral(" - ");
    const QString t = it->text();
    const QString cod = t.section(sep, 1).trimmed();
    const QString desc = t.section(sep, 0, 0).trimmed();
    if (lista == 1) {
        m_div1Cod = cod;
        m_div1Desc = desc;
    } else {
        m_div2Cod = cod;
        m_div2Desc = desc;
    }
    ComboGrade->setEditable(true);
    ComboGrade->setEditText(m_div1Cod + m_div2Cod + QStringLiteral(" | ") + m_div1Desc + QLatin1Char(' ') + m_div2Desc);
}

void TFPDVNFisc::btOkSubClick()
{
    if (PnPesquisaGrade->isVisible()) {
        QListWidgetItem* it = ListBoxGrades->currentItem();
        if (!it) {
            MsgAviso(QStringLiteral("Selecione uma grade."));
            ListBoxGrades->setFocus();
            return;
        }
        PnPesquisaGrade->hide();
        PnSubGrade->hide();
        const int i = ComboGrade->findText(it->text());
        if (i >= 0)
            ComboGrade->setCurrentIndex(i);
        else {
            ComboGrade->setEditable(true);
            ComboGrade->setEditText(it->text());
        }
        btOkGradeClick();
        return;
    }
    QString g = ComboGrade->currentText().left(4).trimmed();
    g = g.isEmpty() ? QStringLiteral("0000") : FCompletaEsquerda(g, 4, QLatin1Char('0'));
    if (!m_venda->FGradeDoProduto(m_venda->Atual()[ColCodigo], g)) {
        MsgAviso(QStringLiteral("Esta composição de grade não existe."));
        Lista1->setFocus();
        return;
    }
    PnSubGrade->hide();
    btOkGrade->setFocus();
    btOkGradeClick();
}

void TFPDVNFisc::btCancelSubClick()
{
    ComboGrade->setEditText(m_textoGradeSalvo);
    ComboGrade->setEditable(false);
    ListBoxGrades->clear();
    PesquisaGrade->clear();
    PnSubGrade->hide();
    btCancelGradeClick();
}

void TFPDVNFisc::btPesquisaGradeClick()
{
    Lista1->setEnabled(false);
    Lista2->setEnabled(false);
    PesquisaGrade->clear();
    ListBoxGrades->clear();
    PesquisaGrade->setMaxLength(m_tipoGrade > 2 ? 20 : 15);
    PnSubGrade->show();
    PnPesquisaGrade->show();
    PesquisaGrade->setFocus();
}

void TFPDVNFisc::btConsultaGradeClick()
{
    ListBoxGrades->clear();
    if (m_tipoGrade < 1) {
        m_venda->Atual()[ColGrade] = QString::fromUtf8(GradePadrao);
        MostraLinhas();
        return;
    }
    if (!m_venda->Atual()[ColGrade].trimmed().isEmpty())
        return;
    ListBoxGrades->addItems(m_venda->FItensGrade(m_venda->Atual()[ColCodigo], m_tipoGrade, PesquisaGrade->text()));
    if (ListBoxGrades->count() == 0) {
        MsgAviso(QStringLiteral("Nenhuma grade encontrada."));
        PesquisaGrade->setFocus();
        return;
    }
    ListBoxGrades->setFocus();
    ListBoxGrades->setCurrentRow(0);
}

bool TFPDVNFisc::TeclaJanelaGrade(QKeyEvent* e, QWidget* c)
{
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_F7) {
        if (btGradeSub->isEnabled())
            btGradeSubClick();
        return true;
    }
    if (k == Qt::Key_F9) {
        if (btPesquisaGrade->isEnabled())
            btPesquisaGradeClick();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (PnSubGrade->isVisible())
            btCancelSubClick();
        else
            btCancelGradeClick();
        return true;
    }
    if (enter && c == ComboGrade) {
        btOkGradeClick();
        return true;
    }
    if (enter && (c == Lista1 || c == Lista2)) {
        EscolheDivisao(c == Lista1 ? 1 : 2);
        (c == Lista1 ? static_cast<QWidget*>(Lista2) : static_cast<QWidget*>(btOkSub))->setFocus();
        return true;
    }
    if (k == Qt::Key_Right && c == Lista1) {
        Lista2->setFocus();
        return true;
    }
    if (k == Qt::Key_Left && c == Lista2) {
        Lista1->setFocus();
        return true;
    }
    if (enter && c == PesquisaGrade) {
        btConsultaGradeClick();
        return true;
    }
    if ((enter || k == Qt::Key_Tab) && c == ListBoxGrades) {
        btOkSub->setFocus();
        return true;
    }
    return false;
}

// ---- Saving ----------------------------------------------------------------

void TFPDVNFisc::PConfereEstoquePedido(const QString& empresa, const QString& pedido)
{
    TGravaVendaPdv(ConexaoVenda()).PConfereEstoquePedido(empresa, pedido);
}

void TFPDVNFisc::DefineNovaVendaAoAtivar()
{
    NovaVendaAoAtivar = true;
    // The closing ended well: its save is told.
    m_painelGravacao->setText(m_textoGravacao);
    m_textoGravacao.clear();
}

QString TFPDVNFisc::PGravaPedido(bool faturandoAgora, int tipoEncerramento)
{
    TVendaPdv& v = *m_venda;
    m_avisosGravacao.clear();
    m_painelGravacao->clear();
    m_textoGravacao.clear();
    AtualizaCabecalho();
    TVendaPdvGravacao g;
    PPreencheCabecalhoGravacaoPdv(g, FCampos(), *m_par, faturandoAgora, tipoEncerramento);
    v.PreencheGravacao(g);
    g.PodeAlterarCliente = FPodeAlterarCliente();
    g.LotesCarregados = LotesVenda;
    if (Sim(m_par->Fat(QStringLiteral("CONTROLERECEITUARIO"))))
        g.Receituarios = ReceituariosVenda.get();
    if (UsaReceitas) {
        g.Receitas = ReceitasVenda.get();
        g.ReceitasExcluidas = ReceitasExcluidas.get();
        g.CodStatusPedido = MostraStatusPed->currentData().toString();
    }
    if (faturandoAgora && tipoEncerramento != 2) {
        // Fast invoicing: settlement, receivables and cash in the same transaction.
        TDadosFaturamentoPdv f;
        f.TotalGeral = v.TotalGeral;
        f.TotalItens = v.TotalItens;
        f.VendaAoVendedor = FCPFVendIgualCli();
        f.DescontoTroca = TrocaInformada ? DadosTroca.Valor : 0;
        f.TaxaAumentoPreco = v.FTaxaAumentoPreco();
        PPreparaFaturamentoGravacao(ConexaoTela(), *m_par, g, f);
    }
    if (TrocaInformada && !DadosTroca.Vazia())
        g.Troca = &DadosTroca;
    g.TotalGeral = v.TotalGeral;
    if (v.VendaDeReserva)
        g.CodReserva = CodReservaImportada;
    if (FUtilizaControleEntrega())
        g.Entrega = [this, faturandoAgora](TConexao* conexao, const QString& pedido) {
            PGravaEntregaVenda(conexao, pedido, faturandoAgora);
        };
    if (v.VendaDeOrcamento && !CodOrcVenda.isEmpty()) {
        g.CodOrc = CodOrcVenda;
        g.CodEmpresaOrc = EmpresaOrcImportado;
        g.CodigoFeed = m_par->Cad(QStringLiteral("CODIGOFEED1"));
        g.IntegraOrcamento = LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL")));
    }
    TGravaVendaPdv gravador(ConexaoTela());
    gravador.AposPasso = [](const QString& passo) { ExecutaGanchoPdv(QStringLiteral("Gravacao:") + passo, nullptr); };
    // The closing form writes inside its own transaction (tipo 2).
    const QString pedido = gravador.Grava(g, tipoEncerramento == 2);
    m_textoGravacao = FTextoVendaGravada(g.Alteracao, pedido);
    m_avisosGravacao = gravador.Avisos;
    NumeroPedidoTroca = gravador.NumeroPedidoTroca;
    if (g.Troca)
        PercTroca = gravador.PercTroca;
    return pedido;
}

void TFPDVNFisc::BtDescontoClick()
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    // The dialog gets the total without the keyed discounts.
    const double total = FTotalSemDescontoPdv(v);
    const bool tabela = Sim(m_par->Pdv(QStringLiteral("USATABELAFRETE")));
    if (!tabela && CodCliente2->isVisible())
        PFreteBairroClientePdv(ConexaoTela(), v, CodCliente2->text());
    TDescontoFrete dados = FDescontoFreteVendaPdv(v);
    if (FCriaDescontoFrete(tabela, ConexaoTela())->PInformaDescontoFrete(dados, total))
        PAplicaDescontoFretePdv(v, dados);
    v.Coluna = ColCodigo;
    v.PCalculaTotalGeral();
    MostraLinhas();
}

void TFPDVNFisc::PMostraProdutosAgregados(const QString& codigo)
{
    TVendaPdv& v = *m_venda;
    if (!FormProdutosAgreg ||
        (v.VendaDeOrcamento && (Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))) || v.ImportandoItens)))
        return;
    FormProdutosAgreg->PMostraAgregados(codigo, [this](const QString& c) { PIncluiProdutoAgregado(c); });
}

void TFPDVNFisc::POcultaProdutosAgregados()
{
    if (FormProdutosAgreg)
        FormProdutosAgreg->hide();
}

void TFPDVNFisc::PIncluiProdutoAgregado(const QString& codigo)
{
    TVendaPdv& v = *m_venda;
    if (!v.Atual()[ColCodigo].trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("Favor finalizar a inclusão do item no PDV."));
        v.Coluna = ColGrade;
        MostraLinhas();
        GridPDV->setFocus();
        return;
    }
    v.Coluna = ColCodigo;
    v.Atual()[ColCodigo] = codigo;
    MostraLinhas();
    GridPDV->setFocus();
}

// ---- Reference chooser -----------------------------------------------------

void TFPDVNFisc::PMostraReferencias(const QVector<QStringList>& linhas)
{
    const QString livreForn = m_par->Cad(QStringLiteral("CAMPOLIVREFORN1")).trimmed();
    const QString livreProd = m_par->Cad(QStringLiteral("CAMPOLIVREPROD1")).trimmed();
    GridProdRef->setHorizontalHeaderLabels({QStringLiteral("Referência"), livreForn, QStringLiteral("Descrição"),
                                            QStringLiteral("Unid. Saida"), QStringLiteral("Preco"), livreProd,
                                            QStringLiteral("Fabricante"), QStringLiteral("Ref. Fabricante"),
                                            QStringLiteral("Cod. Prod"), QStringLiteral("Estoque"), QStringLiteral("Cod. Local")});
    GridProdRef->setRowCount(0);
    for (const QStringList& l : linhas) {
        const int r = GridProdRef->rowCount();
        GridProdRef->insertRow(r);
        for (int c = 0; c < 11 && c < l.size(); ++c) {
            auto* item = new QTableWidgetItem(l[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridProdRef->setItem(r, c, item);
        }
    }
    GridProdRef->setGeometry(GridPDV->geometry());
    GridProdRef->show();
    GridProdRef->raise();
    GridProdRef->setCurrentCell(0, 0);
    GridProdRef->setFocus();
}

void TFPDVNFisc::GridProdRefEscolhe()
{
    TVendaPdv& v = *m_venda;
    const int r = GridProdRef->currentRow();
    if (r < 0 || !GridProdRef->item(r, 8))
        return;
    const QString codigo = GridProdRef->item(r, 8)->text();
    GridProdRef->hide();
    const bool ok = v.FEscolheReferencia(codigo);
    MostraLinhas();
    AtualizaRotulos();
    GridPDV->setFocus();
    Q_UNUSED(ok);
}

// ---- Quote import ----------------------------------------------------------

void TFPDVNFisc::PLimpaImportacoes()
{
    TVendaPdv& v = *m_venda;
    v.VendaDeOrcamento = false;
    v.VendaDeReserva = false;
    v.CodReservaImportada.clear();
    v.CodOrcReservado.clear();
    CodOrcVenda.clear();
    CodOrcEmImportacao.clear();
    CodReservaEmImportacao.clear();
    CodReservaImportada.clear();
    TotalOrcamentoImportado = 0;
}

// ---- Profitability -------------------------------------------------------------

void TFPDVNFisc::btRentClick(const QString& origem)
{
    if (!RentabilidadeDisponivel)
        return;
    const bool gerente =
        Sim(FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario).Gerente);
    if (!gerente && !TFSenhaLiberacao::FPedeLiberacao(true)) {
        MsgAviso(QStringLiteral(" Não é possível calcular a Rentabilidade. O usuário não é GERENTE!"));
        return;
    }
    const TParametrosRentabilidadePdv par = FParametrosRentabilidadePdv(ConexaoTela());
    m_percRentDesejado = par.PercRentDesejado;
    m_custosRentabilidade = {par.CustoOperacional, par.CustosVenda, par.CustosFinanceiros};
    TFGridRen* grid = TFGridRen::Instancia(this);
    PCalculaRentabilidade(origem, true);
    grid->setWindowTitle(QStringLiteral("Rentabilidade da Venda"));
    grid->ExecutaModal();
}

bool TFPDVNFisc::btRentEncPdvClick(const TPagamentosRentabilidadePdv& pagamentos)
{
    m_pagamentosFechamento = pagamentos;
    btRentClick(QStringLiteral("btRentEncPdv"));
    return true;
}

void TFPDVNFisc::PCalculaRentabilidade(const QString& origem, bool mostra)
{
    RentabilidadeOperacional = 0;
    const TCustosRentabilidadePdv& custos = m_custosRentabilidade;
    TRentabilidadeVendaPdv r;
    if (origem == QLatin1String("btRent")) {
        // The saved sale on screen: its number after the two leading zeros.
        r = m_venda->FRentabilidadeGravada(LoginContext().CodEmpresa, CodPedido->text().mid(2, 8), custos, DadosTroca.Valor);
    } else if (origem == QLatin1String("btRentEncPdv")) {
        // The grid's lines with the payment being keyed in the closing.
        r = m_venda->FRentabilidadeFechamento(custos, FFechamentoRentabilidadePdv(*m_par, FCampos(), m_pagamentosFechamento,
                                                                                   TrocaInformada ? ValorTroca : 0));
    }
    if (mostra) {
        TFGridRen* grid = TFGridRen::Instancia(this);
        grid->PercRentDesejado = m_percRentDesejado;
        grid->PPreenche(r.Linhas, r.Totais);
    }
    RentabilidadeOperacional = r.Operacional();
}

bool TFPDVNFisc::FChecaLimiteValor(double valor) { return FChecaLimiteValorPdv(*m_par, valor); }

QDate TFPDVNFisc::FDataReceber() const { return FDataReceberPdv(*m_par, FCampos()); }

double TFPDVNFisc::FMargemRentabilidade(const TPagamentosRentabilidadePdv& p)
{
    // The closing read the cost parameters; the payment is the one it holds.
    m_pagamentosFechamento = p;
    m_custosRentabilidade = {p.CustoOperacional, p.CustosVenda, p.CustosFinanceiros};
    PCalculaRentabilidade(QStringLiteral("btRentEncPdv"), false);
    return RentabilidadeOperacional;
}

void TFPDVNFisc::BtImpResClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    if (Recusou(FRecusaImportaReservaPdv(*m_par)))
        return;
    CodReservaEmImportacao.clear();
    if (!FrmImpReserva) {
        // A window of its own, gone with the screen.
        FrmImpReserva = new TFrmImpReserva(ConexaoTela(), this);
        FrmImpReserva->AoFechar = [this](const QString& codigo) {
            // Escape or "&Sair" with nothing chosen gives the button back.
            if (codigo.isEmpty() && !BtImpRes->isEnabled() && (m_venda->Opcao == TOpcao::Inclusao))
                BtImpRes->setEnabled(true);
            CodReservaEmImportacao = codigo;
            if (!codigo.isEmpty())
                QTimer::singleShot(0, this, [this] {
                    if (!CodReservaEmImportacao.isEmpty())
                        PImportaReserva();
                });
        };
    }
    FrmImpReserva->show();
    FrmImpReserva->raise();
    FrmImpReserva->activateWindow();
}

void TFPDVNFisc::PImportaReserva()
{
    TVendaPdv& v = *m_venda;
    QString codigo = CodReservaEmImportacao;
    CodReservaEmImportacao.clear();
    if (codigo.isEmpty())
        return;
    if (!CodReservaImportada.isEmpty()) {
        if (MsgPergunta(QStringLiteral("Este PDV já importou uma Reserva. Se você Importar Reserva duas vezes no mesmo PDV, a "
                                       "primeira importação será ignorada!\rConfirma a nova importação?"))) {
            v.LimpaLinhas();
            CodReservaImportada = codigo;
            CodVendedor->clear();
        } else {
            codigo.clear();
        }
    } else {
        CodReservaImportada = codigo;
    }
    if (codigo.isEmpty()) {
        CodReservaEmImportacao.clear();
        return;
    }
    TReservaPdv r;
    if (TReservasPdv(ConexaoTela()).FLocalizaReserva(LoginContext().CodEmpresa, codigo, r) &&
        !Recusou(FRecusaReservaSemClientePdv(r))) {
        const QString aviso = FAvisoVendedorReservaPdv(r, CodVendedor->text());
        if (!aviso.isEmpty())
            MsgAviso(aviso);
        PCamposLimpa();
        v.VendaDeReserva = true;
        CodReservaImportada = codigo;
        v.CodReservaImportada = codigo;
        m_mostrando = true;
        CodCliente2->setText(r.CodCliente);
        CodVendedor->setText(r.CodVendedor);
        if (!r.CodVendedor.isEmpty())
            Comissao->setText(FComissaoVendedorPdv(ConexaoTela(), r.CodVendedor));
        m_mostrando = false;
        AtualizaCabecalho();
        Label15->hide();
        LbEstoqProd->hide();
        v.Opcao = TOpcao::Inclusao;
        PCarregaItensReservaPdv(ConexaoTela(), v, r.Itens);
        // A quote open on the screen is now followed up as sold.
        PAtualizaSituacaoOrcAberto();
        m_painel[0]->setText(QStringLiteral("Inclusão"));
        m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Pesquisar Produto."));
        PCamposEnabled();
        PFinalBotoesHab();
        GridPDV->setEnabled(true);
        PCursorNaLinhaNovaPdv(v);
        MostraLinhas();
        if (CodPrazo->isVisible() && CodPrazo->isEnabled())
            CodPrazo->setFocus();
    }
    PBloqueiaImportada();
    CodReservaEmImportacao.clear();
}

// A sale imported from a quote or a reservation keeps its header when the
// branch does not let it be changed (PARAFAT.ALTERAPDVIMP): it goes to the closing.
void TFPDVNFisc::PBloqueiaImportada()
{
    if (!Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))))
        return;
    PCamposNaoEnabled();
    if (BtFaturar->isEnabled() && BtFaturar->isVisible())
        BtFaturar->setFocus();
}

void TFPDVNFisc::PAtualizaSituacaoOrcAberto()
{
    if (CodOrcVenda.trimmed().isEmpty())
        return;
    const QString empresa =
        EmpresaOrcImportado.trimmed().isEmpty() ? LoginContext().CodEmpresa : EmpresaOrcImportado.trimmed();
    TTransacao transacao(ConexaoTela());
    TGravaVendaPdv(ConexaoTela())
        .PAtualizaSituacaoOrc(empresa, CodOrcVenda.trimmed(), m_par->Cad(QStringLiteral("CODIGOFEED1")),
                              LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL"))));
    transacao.Confirma();
}

void TFPDVNFisc::BtImpOrcClick()
{
    TVendaPdv& v = *m_venda;
    const TRecusaImportaOrcamentoPdv recusa =
        FRecusaImportaOrcamentoPdv(*m_par, CodPedido->text(), DataPedido->DataValor().isValid());
    if (Recusou(recusa)) {
        if (recusa.PedeNumero)
            CodPedido->setFocus();
        return;
    }
    v.VendaDeOrcamento = true;
    v.ImportandoItens = true;
    const QString operacao = CodOper->text();
    PSelecionaImportaOrcamento();
    v.ImportandoItens = false;
    if (CodOper->isVisible() && CodOper->text().isEmpty())
        CodOper->setText(operacao);
}

void TFPDVNFisc::PSelecionaImportaOrcamento()
{
    const TOrcamentoSelecionado r = TFImpOrcam::PSelecionaOrcamento(0, this);
    CodOrcEmImportacao = r.CodOrc.trimmed();
    EmpresaOrcImportado = r.CodEmpresa.trimmed().isEmpty() ? LoginContext().CodEmpresa : r.CodEmpresa.trimmed();
    if (CodOrcEmImportacao.isEmpty()) {
        m_venda->VendaDeOrcamento = false;
        return;
    }
    PImportaOrcamento();
}

void TFPDVNFisc::PImportaOrcamento()
{
    TVendaPdv& v = *m_venda;
    QString escolhido = CodOrcEmImportacao;
    if (!CodOrcVenda.isEmpty() && !escolhido.isEmpty()) {
        if (MsgPergunta(QStringLiteral("Este PDV já importou um orçamento. Se você Importar Orçamento duas vezes no mesmo PDV, "
                                       "a primeira importação será ignorada!\rConfirma a nova importação?"))) {
            const QString numero = CodPedido->text();
            PCamposLimpa();
            CodPedido->setText(numero);
            CodOrcVenda = escolhido;
        } else {
            escolhido.clear();
        }
    } else {
        CodOrcVenda = escolhido;
    }
    if (escolhido.isEmpty())
        return;
    v.CodOrcReservado = escolhido;
    auto esquece = [this, &v](const QString& texto) {
        MsgAviso(texto);
        CodOrcEmImportacao.clear();
        CodOrcVenda.clear();
        v.VendaDeOrcamento = false;
    };
    const TCabecalhoOrcamentoPdv cab = FCabecalhoOrcamentoPdv(ConexaoTela(), EmpresaOrcImportado, escolhido);
    if (cab.Encontrado) {
        const TChecagemImportacaoOrcamentoPdv checagem =
            FChecaImportacaoOrcamentoPdv(ConexaoTela(), *m_par, cab, EmpresaOrcImportado, CodTVenda->isVisible());
        if (checagem.Recusa) {
            esquece(checagem.Mensagem);
            return;
        }
        if (checagem.SemCliente) {
            MsgAviso(checagem.Mensagem);
        } else {
            for (const QString& aviso : FAvisosCabecalhoOrcamentoPdv(cab, CodVendedor->text(), CodPrazo->text()))
                MsgAviso(aviso);
            // The header comes from the quote.
            QString numero = CodPedido->text();
            if (Sim(m_par->Fat(QStringLiteral("NUMPDVIGUALORC"))))
                numero = FCompletaEsquerda(escolhido, 10, QLatin1Char('0'));
            PCamposLimpa();
            const QDate mov = FDiaMovimentoPdv();
            m_mostrando = true;
            v.VendaDeOrcamento = true;
            MostraCampos(FCamposOrcamentoPdv(ConexaoTela(), cab, numero, Sim(m_par->Tlm(QStringLiteral("USAVENDEDOR2"))), mov));
            // The quote's sale type is the one its prices were made with.
            m_tipoVendaAnterior = cab.TipoVenda;
            m_mostrando = false;
            AtualizaCabecalho();
            PFreteDoOrcamentoPdv(v, cab);
            if (Recusou(FRecusaTipoVendaOrcamentoPdv(ConexaoTela(), cab.TipoVenda))) {
                PCancelaDigitacao(false);
                return;
            }
            if (DataEntrega->isVisible())
                DataEntrega->setText((cab.DataEntrega.isValid() ? cab.DataEntrega : mov).toString(QStringLiteral("dd/MM/yyyy")));
            const double taxa = v.FTaxaAumentoPreco();
            Label15->hide();
            LbEstoqProd->hide();
            if (Sim(m_par->Fat(QStringLiteral("GRIDMANUALIMPORC")))) {
                CodOrcValidacaoManual = escolhido;
                CodOrcEmImportacao.clear();
                GridPDV->setFocus();
                // The grid may already hold the focus: the save buttons come back here.
                PEntraNaGrade();
                return;
            }
            PCarregaBrindesOrcamentoPdv(ConexaoTela(), v, EmpresaOrcImportado, escolhido);
            PReplayItensOrcamento(escolhido, taxa, cab);
        }
    }
    PBloqueiaImportada();
    TotalOrcamentoImportado = cab.Total;
    if (!cab.OrcVendaTroca.isEmpty())
        PCarregaTrocaOrcamento(cab.OrcVendaTroca);
}

void TFPDVNFisc::PCarregaTrocaOrcamento(const QString& orcTroca)
{
    // The goods of the linked exchange quote become the sale's exchange.
    TVendaPdv& v = *m_venda;
    TDadosTroca d = v.FTrocaDoOrcamento(EmpresaOrcImportado, orcTroca);
    if (d.Linhas.isEmpty())
        return;
    d.CodPedidoOriginal = DadosTroca.CodPedidoOriginal;
    AtualizaCabecalho();
    const QString cliente = v.Cab.CodCliente.trimmed();
    d.CodCliente = !cliente.isEmpty() ? cliente
                   : !CodCliente2->text().trimmed().isEmpty() ? CodCliente2->text().trimmed()
                                                              : QStringLiteral("00000000");
    d.CodVendedor = CodVendedor->text().trimmed();
    d.DataPedido = DataPedido->DataValor();
    DadosTroca = d;
    ValorTroca = d.Valor;
    // No sale total (every line refused): no percentage.
    PercTroca = std::round(v.TotalGeral * 1e6) != 0 ? ValorTroca * 100 / v.TotalGeral : 0;
    TrocaInformada = true;
}

void TFPDVNFisc::PReplayItensOrcamento(const QString& orcamento, double taxa, const TCabecalhoOrcamentoPdv& cab)
{
    TVendaPdv& v = *m_venda;
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    const TVendaPdv::TReplayOrcamento recusas =
        v.FReplayItensOrcamento(EmpresaOrcImportado, orcamento, taxa, MarcaLinhaOrcamento);
    v.PAplicaDescontosOrcamento(cab.DescPromocao, cab.DescontoValor, cab.DescontoPerc);
    PCursorNaLinhaNovaPdv(v);
    MostraLinhas();
    GridPDV->setEnabled(true);
    GridPDV->setFocus();
    // The grid may already hold the focus: the save buttons come back here.
    PEntraNaGrade();
    const QString recusa = FRecusaReplayOrcamentoPdv(recusas.RecusadosForma, recusas.RecusadosEstoque);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        PCancelaDigitacao(false);
    }
}

bool TFPDVNFisc::FLiberaSenha(const QString& tipoLiberacao)
{
    return FInfSenha(tipoLiberacao);
}

bool TFPDVNFisc::FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo)
{
    return ::FLePesoBalanca(tipoBalanca, porta, peso, motivo);
}

bool TFPDVNFisc::FChecaSenhaCancel(const QString& mensagem)
{
    switch (FSenhaCancelPdv(*m_venda, *m_par, CodPedido->isEnabled())) {
    case TSenhaCancelPdv::Nenhuma: return true;
    case TSenhaCancelPdv::Alcada: return FSenhaAlcadaCancel();
    case TSenhaCancelPdv::Liberacao: break;
    }
    return FConfereSenhaLiberacao(mensagem);
}

bool TFPDVNFisc::FConfereSenhaLiberacao(const QString& mensagem)
{
    QString senha;
    if (!PerguntaValor(QStringLiteral("Senha"), mensagem, senha, true))
        return false;
    const QString guardada = FSenhaLiberacaoPdv(ConexaoTela());
    // An empty stored password never releases.
    if (guardada.isEmpty() || !FVerificaSenha(senha.trimmed().toUpper(), guardada)) {
        MsgAviso(QStringLiteral("Senha inválida."));
        return false;
    }
    return true;
}

bool TFPDVNFisc::FSenhaAlcadaCancel()
{
    QString usuario;
    if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("C"), &usuario))
        return false;
    PRegistraLiberacaoCancel(usuario);
    return true;
}

void TFPDVNFisc::PRegistraLiberacaoCancel(const QString& usuario)
{
    // Best effort, in a transaction of its own: a failure never stops the deletion.
    TGravaVendaPdv::PRegistraLiberacaoCancelamento(ConexaoTela(), usuario, LoginContext().Sistema,
                                                   FObsLiberacaoCancelPdv(FCampos()));
}

bool TFPDVNFisc::FTrataDesconto()
{
    TVendaPdv& v = *m_venda;
    if (Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))) && v.VendaDeOrcamento) {
        DescontoLiberado = true;
        return true;
    }
    if (FDescontoAcimaDoMaximoPdv(v, *m_par)) {
        MsgAviso(QStringLiteral("O percentual de desconto informado é superior ao percentual máximo de desconto permitido,"
                                "\rdigite a senha de liberação para aceitar o desconto concedido."));
        AtualizaCabecalho();
        DescontoLiberado = TFSenhasDesc::FLiberaDesconto(
            ConexaoTela(), [this](const QString& n) { return m_venda->FTextoRequisicaoDesconto(n, DataPedido->text()); });
    } else {
        DescontoLiberado = true;
    }
    // FDesconto left the items total there: the sale total again.
    v.PCalculaTotalGeral();
    return DescontoLiberado;
}


bool TFPDVNFisc::FFaturaNoF11(QPushButton* botao) const
{
    return botao == BtGravar && Sim(m_par->Fat(QStringLiteral("FATURARPDVNOF11")));
}

// The checks of the key, in the order the sale's rules give; false: one
// refused (told) and the sale stays on screen.
bool TFPDVNFisc::FPassaChecagens(TTeclaGravacaoPdv tecla)
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    v.PCompactaGrid();
    MostraLinhas();
    TTelaGravacaoPdv tela;
    for (const auto& k : kCamposGravacaoPdv)
        tela.*k.visivel = (this->*k.campo)->isVisible();
    tela.SoGrava = BtSoGrava->isVisible();
    tela.OrcamentoManual = !CodOrcValidacaoManual.isEmpty();
    for (TChecagemGravacaoPdv c : v.FChecagensGravacao(tecla, tela))
        if (!FPassaChecagem(c)) {
            MostraLinhas();
            return false;
        }
    return true;
}

bool TFPDVNFisc::FPassaChecagem(TChecagemGravacaoPdv checagem)
{
    TVendaPdv& v = *m_venda;
    const auto passa = [this](const QString& mensagem, bool informacao = false) {
        return !Recusou({mensagem, informacao});
    };
    using C = TChecagemGravacaoPdv;
    switch (checagem) {
    case C::ProdutosRepetidos: return !v.FExistemProdutosRepetidos();
    case C::ReceitasOftalmicas: return FValidaReceitasOftalmicas();
    case C::TerminaLinha: return v.FTerminaLinhaGravacao();
    case C::CompletaPrazo:
        if (!CodPrazo->text().trimmed().isEmpty())
            CodPrazo->setText(FCompletaEsquerda(CodPrazo->text().trimmed(), 3, QLatin1Char('0')));
        return true;
    case C::ClienteGenerico:
        if (CodCliente2->text().trimmed().isEmpty())
            CodCliente2->setText(QStringLiteral("00000000"));
        AtualizaCabecalho();
        return true;
    case C::Comissao: return COMISSAOExit2(Comissao);
    case C::Comissao2: return COMISSAOExit2(Comissao2);
    case C::Cliente: return CodCliente2Exit2(false);
    case C::Vendedor: return CodVendedorExit2(false);
    case C::Vendedor2: return CodVendedor2Exit2(false);
    case C::Operacao: return CodOperExit2();
    case C::Transportadora: return CodTransptExit2();
    case C::TipoVenda: return CodTVendaExit2(true);
    case C::NumeroPedido: return CodPedidoExit2();
    case C::AtrasoCliente: AtualizaCabecalho(); return FChecaAtrasoCliente();
    case C::LimiteCredito: return FChecaLimiteCredito();
    case C::CabecalhoGravacao: return FValidaCabecalho(false);
    case C::CabecalhoFechamento: return FValidaCabecalho(true);
    case C::VendedorInformado:
        if (!CodVendedorExit2(false))
            return false;
        if (passa(TVendaPdv::FRecusaVendedorVazio(CodVendedor->text())))
            return true;
        if (CodVendedor->isVisible() && CodVendedor->isEnabled())
            CodVendedor->setFocus();
        return false;
    case C::DataEntrega: return passa(TVendaPdv::FRecusaDataEntrega(DataEntrega->text()));
    case C::Produtos: return passa(v.FRecusaSemProdutos());
    case C::InformaReceituarios: FInformaReceituarios(); return true;
    case C::Receituarios:
        return FInformaReceituarios() ||
               passa(QStringLiteral("Existem produtos que requerem receituário e o mesmo não foi informado.\rO pedido "
                                     "não poderá ser faturado."));
    case C::OperacaoComEstoque: return passa(v.FRecusaOperacaoSemEstoque(), true);
    case C::Multiplos: return passa(v.FRecusaMultiplos());
    case C::AvisoCredito: PExibeInfCadastraisCliente(); return true;
    case C::GradeGravacao: return v.FValidaGrid(false, true);
    case C::GradeFechamento: AtualizaCabecalho(); return v.FValidaGrid(true, false);
    case C::OrcamentoManual: {
        AtualizaCabecalho();
        const TDivergenciaOrcamentoPdv d = v.FConfereOrcamentoDigitado(EmpresaOrcImportado, CodOrcValidacaoManual);
        return passa(d.Mensagem, !d.Aviso);
    }
    case C::PrecosFechamento: v.PRecalculaPrecos(false); return v.FConfEstPreco();
    case C::PrecosGravacao:
        v.PRecalculaPrecos(false);
        PFinalBotoesDesab();
        if (v.FConfEstPreco())
            return true;
        break;
    case C::Desconto:
        if (FTrataDesconto())
            return true;
        break;
    }
    GridPDV->setFocus();
    PFinalBotoesHab();
    return false;
}

void TFPDVNFisc::BtGravarClick(QPushButton* botao)
{
    TVendaPdv& v = *m_venda;
    if (!v.Opcao.Grava())
        return;
    BotaoGravacao = botao;
    // Every kit line is confirmed again at this save, once.
    v.KitsConferidos.clear();
    if (!FPassaChecagens(botao == BtSoGrava ? TTeclaGravacaoPdv::F10 : TTeclaGravacaoPdv::F11))
        return;
    if (Opcao() == TOpcao::Inclusao && Sim(m_par->Fat(QStringLiteral("INFTROCO")))) {
        // The sale is written from the change panel's Ok.
        m_botaoTroco = botao;
        PInfTroco();
        return;
    }
    if (Opcao() == TOpcao::Inclusao && Sim(m_par->Fat(QStringLiteral("INFOBSERV"))))
        PInformaObs();
    TConexao* c = ConexaoTela();
    if (c->InTransaction()) {
        // Ended after the warning, so that the next save does not find it.
        MsgAviso(QStringLiteral("Atenção: Foi detectada uma falha no controle de transação no início da gravação."));
        try {
            c->Rollback();
        } catch (const std::exception&) {
        }
        PFinalBotoesHab();
        return;
    }
    PGravaEEncerra(botao, v.Opcao == TOpcao::Alteracao ? QStringLiteral("Não conformidade durante a alteração do pedido:\r")
                                                        : QStringLiteral("Não conformidade durante a inclusão do pedido:\r"));
}

// The save of the sale on screen and its end; a failure is told and the save
// buttons come back (from the change panel they stay disabled: falhaGravacao
// without the re-enabling).
void TFPDVNFisc::PGravaEEncerra(QPushButton* botao, const QString& falhaGravacao, bool reabilita)
{
    m_venda->TotalItens = m_venda->TotalGeral;
    QString pedido;
    try {
        pedido = PGravaPedido(FFaturaNoF11(botao), botao == BtSoGrava ? 0 : 1);
    } catch (const std::exception& e) {
        const auto* formatado = dynamic_cast<const TErroFormatadoPdv*>(&e);
        MsgAviso(formatado ? formatado->Message() : falhaGravacao + QString::fromUtf8(e.what()));
        if (reabilita)
            PReabilitaAposErroGravacao();
        MostraLinhas();
        return;
    }
    PEncerraGravacao(pedido, botao);
}

void TFPDVNFisc::PInfTroco()
{
    TVendaPdv& v = *m_venda;
    // A sale from a quote adds the quote's service fee.
    const double total =
        v.TotalGeral + (v.VendaDeOrcamento ? FTaxaServicoOrcamentoPdv(ConexaoTela(), EmpresaOrcImportado, CodOrcVenda) : 0);
    m_totalTroco = total;
    TotalPedido->setText(FFormataValorMascara(QStringLiteral("0.00"), total).trimmed());
    ValorPago->clear();
    ValorPago->setProperty(kSaidaPorEscape, false);
    Troco->clear();
    PanelGravar->move(176, 104);
    PanelGravar->show();
    PanelGravar->raise();
    ValorPago->setFocus();
}

void TFPDVNFisc::ValorPagoExit()
{
    // Left with Escape: no check. Nothing typed is nothing paid.
    if (!PanelGravar->isVisible() || ValorPago->property(kSaidaPorEscape).toBool())
        return;
    const double pago = TVendaPdv::LeNumero(ValorPago->text());
    if (!FValorPagoCobrePdv(pago, m_totalTroco, m_venda->DecimaisPreco)) {
        MsgAviso(QStringLiteral("Valor pago deverá ser maior ou igual ao valor total do pedido."));
        ValorPago->clear();
        ValorPago->setFocus();
        return;
    }
    Troco->setText(FFormataValorMascara(QStringLiteral("0.00"), pago - m_totalTroco).trimmed());
}

void TFPDVNFisc::BtOkTrocoClick()
{
    PanelGravar->hide();
    if (Sim(m_par->Fat(QStringLiteral("INFOBSERV"))))
        PInformaObs();
    PGravaEEncerra(m_botaoTroco, QStringLiteral("Não conformidade durante a gravação do pedido:\r"), false);
}


void TFPDVNFisc::PExibeInfCadastraisCliente()
{
    const QString cliente = CodCliente2->text().trimmed();
    if (cliente.isEmpty())
        return;
    const QDate mov = FDiaMovimentoPdv();
    const TResumoCreditoCliente r = FResumoCreditoCliente(ConexaoTela(), LoginContext().CodEmpresa, cliente, mov);
    if (r.Mostrar())
        MsgInformacao(r.Texto());
}

void TFPDVNFisc::POcultaLiberacao()
{
    SenhaLib->clear();
    for (QWidget* w : {static_cast<QWidget*>(SenhaLib), static_cast<QWidget*>(BtLiberacao),
                       static_cast<QWidget*>(BtSenhaAlcada)})
        w->hide();
    LbSenha->clear();
}

void TFPDVNFisc::PMostraLiberacao()
{
    for (QWidget* w : {static_cast<QWidget*>(SenhaLib), static_cast<QWidget*>(BtLiberacao),
                       static_cast<QWidget*>(BtSenhaAlcada)})
        w->show();
    LbSenha->setText(QStringLiteral("Senha"));
}

bool TFPDVNFisc::FSenhaLiberacaoInformada()
{
    // A manager's approval of this sale's request releases it.
    if (!LiberacaoConcedida && NumLiberacao > 0)
        ChecaLibRemota();
    if (LiberacaoConcedida)
        return true;
    // An empty field never releases, even when no password is set up; the
    // stored password is a salted hash.
    const QString senha = SenhaLib->text();
    const QString guardada = m_par->Cad(QStringLiteral("SENHALIB")).trimmed();
    return !senha.isEmpty() && !guardada.isEmpty() && FVerificaSenha(senha, guardada);
}

void TFPDVNFisc::BtLiberacaoClick()
{
    TipoLiberacao = LimiteCreditoExcedido == QLatin1String("S") ? QStringLiteral("06") : QStringLiteral("02");
    if (NumLiberacao > 0) {
        MsgInformacao(QStringLiteral("Já foi solicitado uma senha de liberação."));
        return;
    }
    AtualizaCabecalho();
    try {
        NumLiberacao = FGravaRequisicaoLiberacao(
            ConexaoTela(), TipoLiberacao,
            [this](const QString& n) { return m_venda->FTextoRequisicaoVenda(n, DataPedido->text()); });
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    LiberacaoPendente = true;
    LbSenha->setText(FTextoCodigoLiberacaoPdv(NumLiberacao));
    ChecaLibRemota();
    SenhaLib->setFocus();
}

bool TFPDVNFisc::SenhaLibExit2()
{
    // The right password (or the manager's approval) restarts the save.
    if (!FSenhaLiberacaoInformada()) {
        MsgAviso(QStringLiteral("Senha inválida."));
        SenhaLib->clear();
        SenhaLib->setFocus();
        return false;
    }
    (BotaoGravacao ? BotaoGravacao.data() : BtGravar)->click();
    return true;
}

bool TFPDVNFisc::FValidaSenhaAlcada()
{
    // A manager signs with his own user: the sale is released and saved.
    for (;;) {
        QString usuario, gerente;
        if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), &usuario, &gerente))
            return false;
        if (gerente.trimmed() != QLatin1String("N"))
            break;
        SenhaLib->clear();
        MsgInformacao(QStringLiteral("Este usuário não é Gerente."));
    }
    LiberacaoConcedida = true;
    (BotaoGravacao ? BotaoGravacao.data() : BtGravar)->click();
    return true;
}

bool TFPDVNFisc::ChecaLibRemota()
{
    if (NumLiberacao <= 0)
        return false;
    const bool aprovada =
        FLiberacaoRemotaAprovadaPdv(ConexaoTela(), QStringLiteral("%1").arg(NumLiberacao, 8, 10, QLatin1Char('0')));
    if (!aprovada)
        return false;
    // The approval sets the release flag; no password reaches a field.
    LiberacaoConcedida = true;
    if (TipoLiberacao == QLatin1String("02"))
        MsgInformacao(QStringLiteral("Venda liberada."));
    else if (TipoLiberacao == QLatin1String("03"))
        MsgInformacao(QStringLiteral("Desconto liberado."));
    return true;
}




// Overdue documents of the customer of a sale bought on credit: a warning, a
// refusal or the manager's release, as set up.
bool TFPDVNFisc::FChecaAtrasoCliente()
{
    const TVendaPdv::TAtrasoChecado r = m_venda->FChecaAtrasoCliente(
        CodCliente2->text().trimmed(), CodPrazo->text().trimmed(), [this] { return FSenhaLiberacaoInformada(); });
    if (r.PedeLiberacao)
        PMostraLiberacao();
    if (!r.Mensagem.isEmpty())
        MsgInformacao(r.Mensagem);
    if (r.PedeLiberacao)
        SenhaLib->setFocus();
    return r.Passa;
}

// Credit limit of a new sale bought on credit (a term with days).
bool TFPDVNFisc::FChecaLimiteCredito()
{
    using A = TVendaPdv::TAcaoLimiteCredito;
    const TVendaPdv::TLimiteChecado r = m_venda->FChecaLimiteCredito(
        CodCliente2->text().trimmed(), CodPrazo->text().trimmed(), [this] { return FSenhaLiberacaoInformada(); });
    switch (r.Acao) {
    case A::Passa: return true;
    case A::RecusaCliente: CodCliente2->setFocus(); return false;
    case A::PedeLiberacao:
        PMostraLiberacao();
        LimiteCreditoExcedido = QStringLiteral("S");
        MsgAviso(r.Mensagem);
        SenhaLib->setFocus();
        return false;
    case A::Desiste:
        if (r.Informacao)
            MsgInformacao(r.Mensagem);
        else
            MsgAviso(r.Mensagem);
        m_venda->TotalGeral = 0;
        BtCancelar->click();
        return false;
    }
    return true;
}

void TFPDVNFisc::PInformaObs()
{
    QString texto = Observacao->toPlainText();
    if (TFDlgMemo::FEditaTexto(QStringLiteral("Observações"), texto, 3, 60)) {
        Observacao->setPlainText(texto);
        return;
    }
    // Cancelled: the earlier text, without trailing blanks and line breaks.
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    Observacao->setPlainText(texto);
}

void TFPDVNFisc::PEncerraGravacao(const QString& pedido, QPushButton* botao)
{
    const bool imprime = FImprimeAposGravarPdv(*m_par, botao == BtSoGrava, botao == btTroca);
    // The print comes after the commit; a failed print never loses the sale.
    m_mostrando = true;
    CodPedido->setText(FCompletaEsquerda(pedido, 10, QLatin1Char('0')));
    m_mostrando = false;
    m_painelGravacao->setText(m_textoGravacao);
    m_textoGravacao.clear();
    for (const QString& aviso : std::as_const(m_avisosGravacao))
        MsgAviso(aviso);
    m_avisosGravacao.clear();
    try {
        PGravaArquivoECF(ConexaoTela(), LoginContext().CodEmpresa, m_venda->Cab.CodCliente.trimmed().isEmpty()
                                                                       ? QStringLiteral("00000000")
                                                                       : m_venda->Cab.CodCliente.trimmed(),
                         QStringLiteral("55"), pedido);
        if (imprime)
            ExecutaGanchoPdv(QStringLiteral("Impressao"), this);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("O pedido %1 foi gravado, mas a impressão falhou:\r%2\rUse F6 para imprimi-lo novamente.")
                     .arg(pedido, QString::fromUtf8(e.what())));
    }
    // A release granted for this sale never carries over to the next one.
    POcultaLiberacao();
    LimiteCreditoExcedido.clear();
    // A release (or its request) belongs to the sale it was given for.
    LiberacaoConcedida = false;
    LiberacaoPendente = false;
    NumLiberacao = -1;
    PNovasReceitas();
    PEncerrar();
    AplicaFocoPdv(true);
    // When the grid kept the focus through the save it gets no new focus event:
    // the next sale is keyed there at once, so its buttons come back here.
    if (GridPDV->hasFocus())
        PEntraNaGrade();
}

// ---- Header checks ---------------------------------------------------------

void TFPDVNFisc::Recusa(QLineEdit* campo, const QString& mensagem, QComboBox* lista)
{
    MsgAviso(mensagem);
    campo->clear();
    if (lista)
        lista->clear();
    if (campo->isVisible() && campo->isEnabled())
        campo->setFocus();
}

// The cheque's customer of the closing: the header shows it and the order
// is written for it.
void TFPDVNFisc::DefineClienteVenda(const QString& codCliente, const QString& nome)
{
    CodCliente2->setText(codCliente);
    MostraNome(MostraCliente2, nome);
}

void TFPDVNFisc::MostraNome(QComboBox* lista, const QString& nome)
{
    lista->clear();
    if (!nome.isEmpty())
        lista->addItem(nome);
}

bool TFPDVNFisc::MostraChecagem(QLineEdit* campo, QComboBox* lista, const TCampoChecadoPdv& checagem)
{
    campo->setText(checagem.Codigo);
    if (checagem || !checagem.LimpaNome)
        MostraNome(lista, checagem.Nome);
    if (checagem)
        return true;
    Recusa(campo, checagem.Recusa, checagem.LimpaNome ? lista : nullptr);
    return false;
}

bool TFPDVNFisc::FValidaCabecalho(bool semDescontoPrazo)
{
    const auto campo = [](QLineEdit* e) { return TCampoTelaPdv{e->text(), e->isVisible(), e->isEnabled()}; };
    TCabecalhoTelaPdv c;
    c.SegundoNumero = campo(PedidoCliente);
    c.TipoVenda = campo(CodTVenda);
    c.Vendedor = campo(CodVendedor);
    c.Cliente = campo(CodCliente2);
    c.Prazo = campo(CodPrazo);
    c.Transportadora = campo(CodTranspt);
    const TFaltaCabecalhoPdv falta =
        FFaltaCabecalhoPdv(Sim(m_par->Tlm(QStringLiteral("VALIDACABEC"))), Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))),
                           c, [&] { return CodPrazoExit2(semDescontoPrazo); });
    if (!falta)
        return true;
    if (falta.Mensagem.isEmpty())
        return false;
    MsgAviso(falta.Mensagem);
    using C = TCampoCabecalhoPdv;
    const QMap<C, QPair<QLineEdit*, QComboBox*>> campos = {
        {C::SegundoNumero, {PedidoCliente, nullptr}}, {C::TipoVenda, {CodTVenda, MostraTVenda}},
        {C::Vendedor, {CodVendedor, MostraVendedor}},  {C::Cliente, {CodCliente2, MostraCliente2}},
        {C::Prazo, {CodPrazo, MostraPrazo}},           {C::Transportadora, {CodTranspt, MostraTransportadora}}};
    const auto [e, lista] = campos.value(falta.Campo);
    e->setEnabled(true);
    if (lista)
        lista->setEnabled(true);
    if (e->isVisible())
        e->setFocus();
    return false;
}

bool TFPDVNFisc::ChecaCampoCabecalho(QWidget* campo)
{
    if (campo == CodCliente2) {
        const bool ok = CodCliente2Exit2(true);
        if (!CodCliente2->text().trimmed().isEmpty()) {
            const QString aviso = FAvisoReservasClientePdv(ConexaoTela(), CodCliente2->text(), MostraCliente2->currentText());
            if (!aviso.isEmpty())
                MsgInformacao(aviso);
        }
        return ok;
    }
    if (campo == CodPedido)
        return CodPedidoExit2();
    if (campo == CodVendedor)
        return CodVendedorExit2(true);
    if (campo == CodVendedor2)
        return CodVendedor2Exit2(true);
    if (campo == CodPrazo) {
        const bool ok = CodPrazoExit2();
        if (ok && m_par->Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N") &&
            !m_venda->Linhas.first()[ColCodigo].isEmpty()) {
            AtualizaCabecalho();
            m_venda->PRecalculaPrecos(true);
            MostraLinhas();
        }
        return ok;
    }
    if (campo == CodTVenda)
        return CodTVendaExit2(true);
    if (campo == CodOper)
        return CodOperExit2();
    if (campo == CodTranspt)
        return CodTransptExit2();
    if (campo == Comissao || campo == Comissao2)
        return COMISSAOExit2(static_cast<QLineEdit*>(campo));
    if (campo == CodProfissional)
        return CodProfissionalExit2();
    if (campo == PedidoCliente)
        return PedidoClienteExit2();
    if (campo == DataPedido)
        return DataPedidoExit2();
    if (campo == DataEntrega)
        return DataEntregaExit2();
    if (campo == DataVenPos)
        return DataVenPosExit2();
    return true;
}

bool TFPDVNFisc::COMISSAOExit2(QLineEdit* campo)
{
    if (!campo->isEnabled())
        return true;
    const QString recusa = FRecusaComissaoPdv(TVendaPdv::LeNumero(campo->text()), campo == Comissao2);
    if (recusa.isEmpty())
        return true;
    Recusa(campo, recusa);
    return false;
}

bool TFPDVNFisc::CodCliente2Exit2(bool enter)
{
    if (!CodCliente2->isEnabled())
        return true;
    if (CodCliente2->text().trimmed().isEmpty())
        return true;
    const QDate mov = FDiaMovimentoPdv();
    const TClienteChecadoPdv checagem =
        FChecaClienteVendaPdvCab(ConexaoTela(), CodCliente2->text(), mov, Sim(m_par->Pdv(QStringLiteral("PERMITIRVENDACLIBLOQ"))));
    const QString cod = checagem.Codigo;
    if (checagem.SemCadastro) {
        CodCliente2->setText(cod);
        return true;
    }
    if (!MostraChecagem(CodCliente2, MostraCliente2, checagem))
        return false;
    if (!checagem.Aviso.isEmpty())
        MsgInformacao(checagem.Aviso);
    const TClienteVendaPdv& cli = checagem.Cliente;
    if (enter) {
        const QString prazo = cli.CodPrazo;
        if (!prazo.isEmpty() && m_venda->FClienteDefinePrazoETipo())
            CodPrazo->setText(prazo);
        const QString transp = cli.CodTranspt;
        if (CodTranspt->isEnabled() && CodTranspt->text().trimmed().isEmpty() && !transp.isEmpty())
            CodTranspt->setText(transp);
        const QString vend = cli.CodVendedor;
        if (CodVendedor->text().trimmed().isEmpty() && !vend.isEmpty()) {
            CodVendedor->setText(vend);
            CodVendedorExit2(false);
        }
        const QString tipo = cli.CodTVenda;
        if (!tipo.isEmpty() && m_venda->FClienteDefinePrazoETipo()) {
            CodTVenda->setText(tipo);
            const bool bloqueia = Sim(m_par->Pdv(QStringLiteral("BLOQTPVENDACLIENTE")));
            const bool habilitado = CodTVenda->isEnabled();
            if (bloqueia)
                CodTVenda->setEnabled(true);
            CodTVendaExit2(false);
            CodTVenda->setEnabled(bloqueia ? false : habilitado);
            MostraTVenda->setEnabled(CodTVenda->isEnabled());
        }
        if (Sim(m_par->Fat(QStringLiteral("EXIBEINFCADCLIENTE"))))
            PExibeInfCadastraisCliente();
        if (Sim(m_par->Pdv(QStringLiteral("MOSTRAOBSCLIENTE"))) && !cli.Observacao.isEmpty())
            MsgInformacao(cli.Observacao, QStringLiteral("Observações Sobre o Cliente"));
    }
    const bool generico = FClienteGenericoPdv(cod, m_par->Fat(QStringLiteral("CLIENTEAV")));
    CodProfissional->setEnabled(!generico && Sim(m_par->Pdv(QStringLiteral("MOSTRAPROFISSIONAL"))));
    if (generico)
        CodProfissional->clear();
    AtualizaCabecalho();
    return true;
}

bool TFPDVNFisc::CodVendedorExit2(bool enter)
{
    if (!CodVendedor->isEnabled() && enter)
        return true;
    if (CodVendedor->text().trimmed().isEmpty())
        return true;
    if (!SaiVendedor(CodVendedor, MostraVendedor, enter ? Comissao : nullptr))
        return false;
    const QString cod = CodVendedor->text();
    TQueryBdeDbExpress t(ConexaoTela());
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : agora.date();
    if (!FBuscaTurnoAberto(t, cod, mov.toString(QStringLiteral("dd/MM/yyyy")), agora.time().toString(QStringLiteral("HH:mm:ss")))) {
        CodVendedor->clear();
        MostraVendedor->clear();
        if (CodVendedor->isEnabled())
            CodVendedor->setFocus();
        return false;
    }
    return true;
}

bool TFPDVNFisc::CodVendedor2Exit2(bool enter)
{
    if (!CodVendedor2->isEnabled())
        return true;
    if (CodVendedor2->text().trimmed().isEmpty())
        return true;
    return SaiVendedor(CodVendedor2, MostraVendedor2, enter ? Comissao2 : nullptr);
}

bool TFPDVNFisc::SaiVendedor(QLineEdit* campo, QComboBox* lista, QLineEdit* comissao)
{
    const TVendedorChecadoPdv vend = FChecaVendedorPdv(
        ConexaoTela(), campo->text(), Sim(m_par->Pdv(QStringLiteral("FILTRARVENDEDOREMP"))), LoginContext().CodEmpresa);
    if (!MostraChecagem(campo, lista, vend))
        return false;
    if (comissao)
        comissao->setText(vend.Comissao);
    return true;
}

bool TFPDVNFisc::CodPrazoExit2(bool semDescontoPrazo)
{
    if (!CodPrazo->isEnabled())
        return true;
    QString cod = CodPrazo->text().trimmed();
    if (cod.isEmpty())
        return true;
    cod = ZeroEsquerda(cod, 3);
    CodPrazo->setText(cod);
    const TPrazoVendaPdv p = FChecaPrazoVendaPdv(ConexaoTela(), cod, CodTVenda->isVisible() ? CodTVenda->text().trimmed() : QString(),
                                                 CodCliente2->text().trimmed(), semDescontoPrazo);
    if (!p.Recusa.isEmpty()) {
        Recusa(CodPrazo, p.Recusa, MostraPrazo);
        return false;
    }
    MostraNome(MostraPrazo, p.Nome);
    if (p.DefineDesconto)
        m_venda->DescontoPerc = p.DescontoPerc;
    AtualizaCabecalho();
    m_venda->PCalculaTotalGeral();
    MostraLinhas();
    return true;
}

bool TFPDVNFisc::CodTVendaExit2(bool confirma)
{
    TVendaPdv& v = *m_venda;
    if (!CodTVenda->isEnabled())
        return true;
    QString cod = CodTVenda->text().trimmed();
    if (!cod.isEmpty()) {
        const QString usuario = LoginContext().Usuario;
        const TTipoVendaChecadoPdv tipo = FChecaTipoVendaPdv(ConexaoTela(), cod, usuario, FUsuarioInterno(usuario));
        if (!MostraChecagem(CodTVenda, MostraTVenda, tipo))
            return false;
        cod = tipo.Codigo;
        if (tipo.IndicePreco >= 0 && PrecoPadrao->isVisible() && PrecoPadrao->isEnabled()) {
            m_mostrando = true;
            PrecoPadrao->setCurrentIndex(tipo.IndicePreco);
            m_mostrando = false;
        }
    }
    AtualizaCabecalho();
    using P = TVendaPdv::TPrecosTipoVenda;
    switch (v.FPrecosAoMudarTipoVenda(cod, m_tipoVendaAnterior, confirma)) {
    case P::Pergunta:
        if (!MsgPergunta(QStringLiteral("Ao alterar o Tipo de Venda, o preço dos itens será alterado. Deseja continuar?"))) {
            CodTVenda->setText(m_tipoVendaAnterior);
            AtualizaCabecalho();
            return false;
        }
        [[fallthrough]];
    case P::Recalcula:
        v.PRecalculaPrecos(true);
        break;
    case P::Mantem:
        break;
    }
    if (!cod.isEmpty())
        v.PCalculaTotalGeral();
    m_tipoVendaAnterior = cod;
    MostraLinhas();
    return true;
}

bool TFPDVNFisc::FCPFVendIgualCli()
{
    if (!BtSoGrava->isVisible())
        return false;
    const QString vendedor = CodVendedor->text().trimmed();
    const QString cliente = CodCliente2->text().trimmed();
    if (vendedor.isEmpty() || cliente.isEmpty())
        return false;
    return FVendedorMesmoDocumentoClientePdv(ConexaoTela(), vendedor, cliente);
}

QString TFPDVNFisc::FCodOper()
{
    if (CodOper->isVisible())
        return CodOper->text();
    if (FCPFVendIgualCli())
        return m_par->Tlm(QStringLiteral("CODOPERPRONTAENTRE"));
    return m_par->Fat(QStringLiteral("TPOPPAD"));
}

bool TFPDVNFisc::CodOperExit2()
{
    if (!CodOper->isEnabled())
        return true;
    if (CodOper->text().trimmed().isEmpty())
        return true;
    if (!MostraChecagem(CodOper, MostraOper, FChecaOperacaoPdv(ConexaoTela(), CodOper->text())))
        return false;
    const QString usuario = LoginContext().Usuario;
    const TCampoChecadoPdv permitida = FChecaOperacaoUsuarioPdv(ConexaoTela(), CodOper->text(), usuario,
                                                                FUsuarioInterno(usuario), m_par->Fat(QStringLiteral("TPOPPAD")));
    if (permitida)
        return true;
    if (permitida.LimpaNome) {
        Recusa(CodOper, permitida.Recusa, MostraOper);
        return false;
    }
    // Back to the standard operation.
    MsgAviso(permitida.Recusa);
    CodOper->setText(permitida.Codigo);
    MostraNome(MostraOper, FOperacaoVendaPdv(ConexaoTela(), permitida.Codigo).Descricao);
    if (CodOper->isVisible() && CodOper->isEnabled())
        CodOper->setFocus();
    return false;
}

bool TFPDVNFisc::CodProfissionalExit2()
{
    if (!CodProfissional->isEnabled() || CodProfissional->text().trimmed().isEmpty())
        return true;
    return MostraChecagem(CodProfissional, MostraProfissional,
                          FChecaProfissionalPdv(ConexaoTela(), CodProfissional->text(), CodCliente2->text()));
}

bool TFPDVNFisc::PedidoClienteExit2()
{
    if (PedidoCliente->isEnabled() && !PedidoCliente->text().trimmed().isEmpty())
        PedidoCliente->setText(ZeroEsquerda(PedidoCliente->text().trimmed(), 8));
    if (PedidoCliente->text().trimmed().isEmpty() && Sim(m_par->Tlm(QStringLiteral("VALIDACABEC"))) &&
        Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))))
        return FValidaCabecalho(false);
    if (BtSoGrava->isHidden() || PedidoCliente->isHidden() || PedidoCliente->text().trimmed().isEmpty())
        return true;
    const TRecusaTelaPdv recusa =
        FRecusaPedidoRelacionadoPdv(ConexaoTela(), LoginContext().CodEmpresa, PedidoCliente->text(), CodVendedor->text());
    if (!Recusou(recusa))
        return true;
    PedidoCliente->clear();
    PedidoCliente->setFocus();
    return false;
}

bool TFPDVNFisc::DataPedidoExit2()
{
    if (!DataPedido->isEnabled())
        return true;
    if (DataPedido->Vazia()) {
        MsgAviso(QStringLiteral("Data do PDV não pode ficar em branco."));
        DataPedido->setFocus();
        return false;
    }
    return ValidaDataMask(DataPedido, QStringLiteral("Data do PDV"));
}

bool TFPDVNFisc::DataEntregaExit2()
{
    if (DataEntrega->isHidden() || DataEntrega->text().remove(QLatin1Char('/')).trimmed().isEmpty())
        return true;
    if (!ValidaDataMask(DataEntrega, QStringLiteral("Data de Entrega")) || !DataPedidoExit2())
        return false;
    const QString recusa = FRecusaEntregaAntesDoPedidoPdv(FTextoParaData(DataEntrega->text()), DataPedido->DataValor());
    if (recusa.isEmpty())
        return true;
    Recusa(DataEntrega, recusa);
    return false;
}

bool TFPDVNFisc::DataVenPosExit2()
{
    if (!DataVenPos->isEnabled())
        return true;
    DataVenPos->setText(CompletaData(DataVenPos->text()));
    const TDataContratoPdv d = FChecaDataContratoPdv(DataVenPos->text(), FDiaMovimentoPdv());
    if (!d.Mensagem.isEmpty())
        MsgInformacao(d.Mensagem);
    if (!d.Recusa)
        return true;
    DataVenPos->clear();
    DataVenPos->setFocus();
    return false;
}

bool TFPDVNFisc::CodTransptExit2()
{
    if (!CodTranspt->isEnabled() || CodTranspt->text().trimmed().isEmpty())
        return true;
    return MostraChecagem(CodTranspt, MostraTransportadora, FChecaTransportadoraPdv(ConexaoTela(), CodTranspt->text()));
}

// ---- Closing hand-over (F12) -----------------------------------------------

TConexao* TFPDVNFisc::ConexaoVenda() { return ConexaoTela(); }

void TFPDVNFisc::PRecalculaPrecosVenda(bool todasLinhas)
{
    AtualizaCabecalho();
    m_venda->PRecalculaPrecos(todasLinhas);
    MostraLinhas();
}

void TFPDVNFisc::BtFaturarClick()
{
    if (m_venda->Opcao.Grava() && FPassaChecagens(TTeclaGravacaoPdv::F12) && PEntregaAoFechamento(false))
        FormActivate();
}

bool TFPDVNFisc::PEntregaAoFechamento(bool refaturamento)
{
    TVendaPdv& v = *m_venda;
    TDadosFechamentoPdv dados = FDadosFechamentoPdv(v, FCampos());
    dados.ClienteVisivel = CodCliente2->isVisibleTo(this);
    dados.ValorTroca = TrocaInformada ? ValorTroca : 0;
    if (v.VendaDeOrcamento && !CodOrcVenda.isEmpty()) {
        dados.CodOrcamento = CodOrcVenda;
        dados.EmpresaOrcamento = EmpresaOrcImportado;
        dados.TotalOrcamento = TotalOrcamentoImportado;
    }
    MostraLinhas();
    dados.ReFaturamento = refaturamento;
    // The closing's own profitability button works on this sale.
    RentabilidadeDisponivel = true;
    const int r = AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [this, &dados](QWidget* w) {
        if (auto* f = dynamic_cast<IFechamentoPdv*>(w)) {
            f->PreparaFechamento(this, dados);
            f->FormActivate();
        }
    });
    if (r == -1) {
        MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
        return false;
    }
    return true;
}

void TFPDVNFisc::BtRefaturarClick()
{
    TVendaPdv& v = *m_venda;
    const QString pedido = CodPedido->text().trimmed().rightJustified(8, QLatin1Char('0')).right(8);
    if (CodPedido->text().trimmed().isEmpty() ||
        !FPreparaCancelamentoPdv(LoginContext().CodEmpresa, QStringLiteral("55"), pedido))
        return;
    // The sale is priced again as an alteration of itself.
    const TMaquinaOpcao anterior = v.Opcao;
    v.Opcao = TOpcao::Alteracao;
    auto volta = [&v, &anterior] {
        if (v.Opcao == TOpcao::Alteracao)
            v.Opcao = anterior;
    };
    AtualizaCabecalho();
    v.PRecalculaPrecos(false);
    if (!FTrataDesconto()) {
        volta();
        MostraLinhas();
        return;
    }
    PFinalBotoesDesab();
    const bool mostrado = PEntregaAoFechamento(true);
    volta();
    if (mostrado)
        FormActivate();
}

// ---- Loading, consultation and cancelling a saved sale ---------------------

bool TFPDVNFisc::CodPedidoExit2()
{
    if (!CodPedido->isEnabled())
        return true;
    using A = TVendaPdv::TAcaoPedido;
    const TVendaPdv::TPedidoChecado p = m_venda->FChecaPedido(CodPedido->text(), LoginContext().CodEmpresa);
    if (p.Acao == A::Branco) {
        MsgAviso(p.Mensagem);
        CodPedido->setFocus();
        return false;
    }
    m_mostrando = true;
    CodPedido->setText(p.Codigo);
    m_mostrando = false;
    const QString& pedido = p.Pedido;
    switch (p.Acao) {
    case A::Novo:
        return true;
    case A::NaoCadastrado:
    case A::JaCadastrado:
    case A::Recusado:
        Recusou({p.Mensagem, p.Informacao});
        if (p.Acao == A::NaoCadastrado)
            CodPedido->clear();
        CodPedido->setFocus();
        if (p.Acao == A::Recusado)
            CodPedido->selectAll();
        return false;
    case A::ImportadoEcf:
        MsgAviso(p.Mensagem);
        PExecutaOpcao();
        return false;
    case A::Exclui:
        PReconheceOrcamento(PMostraDados(pedido));
        PExclui(pedido);
        return false;
    default:
        break;
    }
    const TPedidoGravadoPdv cab = PMostraDados(pedido);
    PReconheceOrcamento(cab);
    if (p.Acao == A::Consulta) {
        // The profitability of the sale, when the branch uses it.
        RentabilidadeDisponivel = FParametrosRentabilidadePdv(ConexaoTela()).Ativa;
        btRent->setText(QStringLiteral("&Rentabilidade"));
        btRent->setVisible(RentabilidadeDisponivel);
        btRent->setEnabled(RentabilidadeDisponivel);
        PCamposNaoEnabled();
        GridPDV->setEnabled(true);
        VendaCarregada = true;
        BtLista->setEnabled(!Sim(m_par->Ecf(QStringLiteral("USAPREVENDA"))));
        PTestaPermissao();
        if (p.Faturado) {
            BtAlt->setEnabled(false);
            BtExc->setEnabled(false);
            PFinalBotoesDesab();
        }
        GridPDV->setFocus();
        return false;
    }
    if (p.Acao == A::Lista) {
        try {
            ExecutaGanchoPdv(QStringLiteral("Impressao"), this);
        } catch (const std::exception& e) {
            MsgAviso(QString::fromUtf8(e.what()));
        }
        return false;
    }
    // Alteration: the sale is keyed again; the header of a sale made from a
    // quote stays as the quote made it where the installation says so.
    m_venda->ItensSoConsulta = FItensFechadosNaAlteracaoPdv(*m_par, cab);
    if (FCabecalhoFechadoNaAlteracaoPdv(*m_par, cab) || m_venda->ItensSoConsulta) {
        PCamposNaoEnabled();
        GridPDV->setEnabled(true);
    } else {
        PCamposEnabled();
    }
    DataPedido->setEnabled(Sim(m_par->Fat(QStringLiteral("INFDATAPDV"))) && !m_venda->ItensSoConsulta);
    CodPedido->setEnabled(false);
    GridPDV->setFocus();
    PFinalBotoesHab();
    BtReceitas->setEnabled(true);
    return false;
}

void TFPDVNFisc::PTestaPermissao()
{
    const QString nivel = NivelPermissaoForm(this);
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtInc->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtCons->setEnabled(true);
}

void TFPDVNFisc::MostraOcCliente(bool mostra)
{
    NroOcCliente->setVisible(mostra);
    if (auto* rotulo = findChild<QLabel*>(QStringLiteral("LbNroOcCliente")))
        rotulo->setVisible(mostra);
}

// A sale made from a quote is altered, cancelled and shown under the
// quote's rules; another sale forgets the quote of the one shown before.
void TFPDVNFisc::PReconheceOrcamento(const TPedidoGravadoPdv& cab)
{
    m_venda->VendaDeOrcamento = cab.DeOrcamento();
    CodOrcVenda = cab.DeOrcamento() ? cab.CodOrc : QString();
    EmpresaOrcImportado = cab.DeOrcamento() ? cab.CodEmpresaOrc : QString();
    m_chaveTaxaOrc.clear();
    AtualizaRotulos();
}

TPedidoGravadoPdv TFPDVNFisc::PMostraDados(const QString& pedido)
{
    TVendaPdv& v = *m_venda;
    const TPedidoGravadoPdv cab = v.FLePedido(LoginContext().CodEmpresa, pedido);
    if (!cab.Encontrado)
        return cab;
    m_mostrando = true;
    const TCamposVendaPdv campos = FCamposPedidoGravadoPdv(cab, pedido);
    MostraCampos(campos);
    DataVenPos->setText(campos.DataVenPos);
    Comissao2->setText(campos.Comissao2);
    CodProfissional->setText(campos.CodProfissional);
    // The customer's purchase order shows, with its label, only when the sale has one.
    NroOcCliente->setText(campos.NroOcCliente);
    MostraOcCliente(!campos.NroOcCliente.isEmpty());
    m_tipoVendaAnterior = cab.CodTVenda;
    PedidoCliente->setVisible(!PedidoCliente->text().isEmpty() || Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))));
    m_mostrando = false;
    AtualizaCabecalho();
    MostraNome(MostraCliente2, FNomeClientePdv(ConexaoTela(), cab.CodCliente));
    MostraNome(MostraCliente3, cab.CodCliente2.isEmpty() ? QString() : FNomeClientePdv(ConexaoTela(), cab.CodCliente2));
    lbFaturado->setText(cab.TextoFaturado());
    const bool refatura = FPodeRefaturarPdv(*m_par, cab.NumCupom);
    BtRefaturar->setVisible(refatura);
    BtRefaturar->setEnabled(refatura);
    // Items, with the sale's own descriptions.
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    v.PCarregaPedido(cab, LoginContext().CodEmpresa, pedido);
    if (UsaReceitas) {
        PNovasReceitas();
        TColReceitas::PCarregaReceitasPedido(ConexaoTela(), *ReceitasVenda, pedido, QStringLiteral("55"),
                                             LoginContext().CodEmpresa);
        const int st = MostraStatusPed->findData(cab.CodStatusPedido);
        MostraStatusPed->setCurrentIndex(st >= 0 ? st : MostraStatusPed->findData(QStringLiteral("01")));
    }
    MostraLinhas();
    PCarregaTroca(pedido);
    // The lots the sale took, kept for its products when altered.
    LotesVenda.clear();
    if (Sim(m_par->Fat(QStringLiteral("CONTROLELOTE"))))
        LotesVenda = TGravaVendaPdv::FCarregaLotes(ConexaoTela(), LoginContext().CodEmpresa, pedido);
    return cab;
}

// ---- Goods exchange ----------------------------------------------------------

bool TFPDVNFisc::FInformaTroca()
{
    AtualizaCabecalho();
    if (m_par->Fat(QStringLiteral("TPOPTROCA")).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O tipo de operação da troca não foi configurado (Tp. operação da troca)."));
        return false;
    }
    TVendaPdv& v = *m_venda;
    v.PCalculaTotalGeral();
    TDadosTroca d = DadosTroca;
    if (!TFTrocaPdvVenda::FInformaTroca(ConexaoTela(), v.TotalGeral, d, this))
        return false;
    DadosTroca = d;
    TrocaInformada = !d.Vazia();
    ValorTroca = d.Valor;
    PercTroca = std::round(v.TotalGeral * 1e6) != 0 ? ValorTroca * 100 / v.TotalGeral : 0;
    return true;
}

void TFPDVNFisc::PCarregaTroca(const QString& pedido)
{
    TrocaInformada = false;
    DadosTroca = TGravaVendaPdv::FCarregaTroca(ConexaoTela(), LoginContext().CodEmpresa, pedido);
    if (DadosTroca.Vazia())
        return;
    ValorTroca = DadosTroca.Valor;
    PercTroca = std::round(m_venda->TotalGeral * 1e6) != 0 ? ValorTroca * 100 / m_venda->TotalGeral : 0;
    TrocaInformada = true;
}

void TFPDVNFisc::PExclui(const QString& pedido)
{
    if (!MsgPergunta(QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?"))) {
        VendaCarregada = false;
        PExecutaOpcao();
        return;
    }
    const bool marcando = Sim(m_par->Ecf(QStringLiteral("IMPORTAPEDIDO")));
    try {
        TGravaVendaPdv gravador(ConexaoTela());
        gravador.AposPasso = [](const QString& passo) { ExecutaGanchoPdv(QStringLiteral("Gravacao:") + passo, nullptr); };
        if (FUtilizaControleEntrega())
            gravador.AoExcluirVenda = [this](TConexao* conexao, const QString& numero) {
                if (!FExcluiEntregaDocumento(numero, QStringLiteral("55"), LoginContext().CodEmpresa, conexao))
                    throw Exception(QStringLiteral("Não foi possivel excluir a entrega."));
                PRemontaEntregaOrcamento(conexao, numero);
            };
        gravador.AuditaCancelamento = !m_venda->VendaDeOrcamento && Sim(m_par->Cad(QStringLiteral("USARLOG")));
        gravador.IntegraCancelamento = LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL")));
        gravador.Cancela(LoginContext().CodEmpresa, pedido, marcando);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Não conformidade ao cancelar o PDV:\r") + QString::fromUtf8(e.what()));
    }
    VendaCarregada = false;
    // Nothing of the cancelled sale stays on the screen, its quote neither.
    PLimpaImportacoes();
    PCamposLimpa();
    PExecutaOpcao();
    PCamposNaoEnabled();
    CodPedido->setEnabled(true);
    CodPedido->setFocus();
    lbFaturado->clear();
    lblTotalComTaxa->clear();
}

// ---- Cash drawer -------------------------------------------------------------

void TFPDVNFisc::AbreGavetaClick()
{
    const QString falha = TImpressaoVendaPdv::FAbreGaveta(ConexaoTela());
    if (!falha.isEmpty())
        MsgAviso(falha);
}

// ---- Search (F8) -------------------------------------------------------------

void TFPDVNFisc::BtPesqClick()
{
    TVendaPdv& v = *m_venda;
    v.Opcao = TOpcao::Pesquisa;
    PExecutaOpcao();
    // The screen already holds ParaFat: the dialog need not read it again.
    auto* dlg = new TFDlgPesqPDVNFisc(this, Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))));
    // The filters are read after it closes: kept until then.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    const int r = dlg->ExecutaModal();
    TFiltroPesquisaVendasPdv filtro;
    filtro.CodEmpresa = LoginContext().CodEmpresa;
    filtro.DataIni = dlg->DataIni->Vazia() ? QDate() : dlg->DataIni->DataValor();
    filtro.DataFim = dlg->DataFim->Vazia() ? QDate() : dlg->DataFim->DataValor();
    filtro.CodCliente = dlg->CodCliente->text();
    filtro.PedidoCliente = dlg->PedidoCliente->text();
    filtro.NaoFaturados = dlg->ckSomenteNaoFaturados->isChecked();
    delete dlg;
    if (r != QDialog::Accepted) {
        btRent->hide();
        btRent->setEnabled(false);
        BtVoltarClick();
        return;
    }
    DBGrid1->setRowCount(0);
    QVector<QStringList> linhas;
    try {
        linhas = FPesquisaVendasPdv(ConexaoTela(), filtro, [&v](double total) { return v.FmtPreco(total); });
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu o seguinte erro ao efetuar a pesquisa:\r") + QString::fromUtf8(e.what()) +
                 QStringLiteral("\rA pesquisa será cancelada."));
        BtVoltarClick();
        return;
    }
    if (linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem PDVs cadastrados."));
        BtVoltarClick();
        return;
    }
    DBGrid1->setUpdatesEnabled(false);
    PPreencheLinhas(DBGrid1, linhas);
    DBGrid1->setUpdatesEnabled(true);
    PHabilitaOpcao();
    GridPDV->hide();
    DBGrid1->setGeometry(rect());
    DBGrid1->show();
    DBGrid1->raise();
    m_painel[1]->setText(QStringLiteral("Pressione <ENTER> ou Clique 2 vezes para consultar esta venda"));
    BtVoltar->show();
    BtVoltar->setEnabled(true);
    BtVoltar->raise();
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
}

void TFPDVNFisc::BtVoltarClick()
{
    m_painel[1]->clear();
    DBGrid1->hide();
    GridPDV->show();
    BtVoltar->hide();
    PHabilitaOpcao();
}

void TFPDVNFisc::EscolhePesquisa()
{
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    const QString numero = DBGrid1->item(r, 2)->text();
    BtVoltarClick();
    m_venda->Opcao = TOpcao::Consulta;
    PExecutaOpcao();
    CodPedido->setEnabled(true);
    m_mostrando = true;
    CodPedido->setText(numero);
    m_mostrando = false;
    CodPedidoExit2();
}

// ---- Optical prescriptions -------------------------------------------------

void TFPDVNFisc::PNovasReceitas()
{
    if (!UsaReceitas)
        return;
    ReceitasVenda = std::make_unique<TColReceitas>();
    ReceitasExcluidas.reset();
    const int st = MostraStatusPed->findData(QStringLiteral("01"));
    if (st >= 0)
        MostraStatusPed->setCurrentIndex(st);
}

void TFPDVNFisc::BtReceitasClick()
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    if (CodCliente2->isVisible()) {
        if (CodCliente2->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Informe o cliente antes de informar as receitas."));
            CodCliente2->setFocus();
            return;
        }
        if (!CodCliente2Exit2(false))
            return;
    }
    if (v.Linhas.isEmpty() || v.Linhas.first()[ColCodigo].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informe os itens do pedido antes de informar as receitas."));
        if (GridPDV->isEnabled())
            GridPDV->setFocus();
        return;
    }
    if (!ReceitasVenda)
        ReceitasVenda = std::make_unique<TColReceitas>();
    TMemTable kbmProdutos;
    PMontaProdutosReceitasPdv(kbmProdutos, v.Linhas);
    const QString pedido = ZeroEsquerda(CodPedido->text().trimmed(), 8).right(8);
    TFormReceitas form(this);
    form.NivelAcesso = NivelPermissaoForm(nullptr);
    *ReceitasVenda = form.FEditaReceitasPedido(ConexaoTela(), *ReceitasVenda, pedido, CodVendedor->text().trimmed(),
                                               CodCliente2->text().trimmed(), kbmProdutos, pedido,
                                               LoginContext().CodEmpresa, QStringLiteral("55"), v.Opcao);
    if (!ReceitasExcluidas)
        ReceitasExcluidas = std::make_unique<TColReceitas>();
    for (const PReceita& r : form.ListaExcluidas.Itens())
        if (!ReceitasExcluidas->FLocalizaReceita(r->Codigo, r->CodEmpresa))
            ReceitasExcluidas->Add(r);
}

void TFPDVNFisc::PRetiraReceitasProduto(const QString& codProd, const QString& grade)
{
    if (!UsaReceitas || !ReceitasVenda || codProd.isEmpty())
        return;
    TColReceitas::PRetiraProdutoReceitas(*ReceitasVenda, codProd, grade, ReceitasExcluidas);
}

bool TFPDVNFisc::FValidaReceitasOftalmicas()
{
    if (!UsaReceitas || !ReceitasVenda)
        return true;
    const QString recusa = FRecusaReceitasOftalmicasPdv(ConexaoTela(), m_venda->Linhas, *ReceitasVenda);
    if (!recusa.isEmpty())
        MsgAviso(recusa);
    return recusa.isEmpty();
}

// ---- Unavailable products --------------------------------------------------

// One register of requests for the whole program: a later click brings the
// same window forward, and a closed one is created anew.
void TFPDVNFisc::BtnProdIndispClick()
{
    static QPointer<QWidget> solicitacoes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!solicitacoes)
        solicitacoes = AbreTela(QStringLiteral("TfrmProdutosNaoDisponiveis"));
    if (solicitacoes) {
        solicitacoes->show();
        solicitacoes->raise();
        solicitacoes->activateWindow();
    }
    QApplication::restoreOverrideCursor();
}

// ---- Controlled products ---------------------------------------------------

bool TFPDVNFisc::FInformaReceituarios()
{
    if (!Sim(m_par->Fat(QStringLiteral("CONTROLERECEITUARIO"))))
        return true;
    if (!ReceituariosVenda)
        ReceituariosVenda = std::make_unique<TListaReceituarios>();
    PAtualizaListaReceituarios(ConexaoTela(), *ReceituariosVenda, FItensReceituarioPdv(m_venda->Linhas),
                               m_venda->Opcao == TOpcao::Alteracao, LoginContext().CodEmpresa, QStringLiteral("55"),
                               ZeroEsquerda(CodPedido->text().trimmed(), 8).right(8));
    TFControleReceituario dialogo;
    return dialogo.FInformaReceituarios(*ReceituariosVenda);
}
