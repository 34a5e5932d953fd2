/*
 * Gathers what the sales screen's source files share: the connection the screen uses, helpers that
 * name and build controls, and constant tables declaring the header, button rows, side panels and
 * grids. Member-pointer tables tie controls to the parameter flags that show them, to function
 * keys, to flags read when saving, and to header values shown back. Everything sits in an unnamed
 * namespace, so each including file gets its own copies. Positions give the row first and the
 * column second, as the column notes bear out.
 */
#pragma once

// What the files of the sales screen (FPDVNFisc*.cpp) share: the controls
// declared, the tables that tie them to the sale, and small helpers.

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

// The one connection the screen's queries go through.
inline TConexao* ConexaoTela()
{
    // The lookup uses a fixed name.
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // When the lookup returns null, the program's main connection is used instead.
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

// Works for any widget type and keeps that type in the returned pointer.
template <class T>
T* Nome(T* w, const char* nome)
{
    // The name is read as Latin-1; kVisiveisPdv names controls by these same strings.
    w->setObjectName(QString::fromLatin1(nome));
    // Returns the same widget, so it can be created and named in one expression.
    return w;
}

inline QPushButton* Bt(QWidget* pai, const char* nome, const QString& texto, const QString& dica = QString())
{
    // The button is parented to pai at creation.
    auto* b = Nome(new QPushButton(texto, pai), nome);
    // Clicking the button leaves the focus where it was, for instance in the field being typed.
    b->setFocusPolicy(Qt::NoFocus);
    // A tooltip is set only when a hint is given.
    if (!dica.isEmpty())
        b->setToolTip(dica);
    // The caller gets the new button to connect and place.
    return b;
}

// True only for exactly "S": "s", " S" and an empty value are all false.
inline bool Sim(const QString& v) { return v == QLatin1String("S"); }

// Set on the paid value by the key last pressed in it: Escape leaves it unchecked.
constexpr const char* kSaidaPorEscape = "SaidaPorEscape";

// The least width of each item grid column; a column grows to its title and
// to what it shows.
constexpr int kLargurasGrade[] = {2, 43, 246, 31, 125, 61, 61, 76, 89};

// Nine titles, as many as kLargurasGrade has widths.
const QStringList kTitulos{QStringLiteral("Sel"),   QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("Und"),   QStringLiteral("Grade"),  QStringLiteral("Qtde"),
                           QStringLiteral("Preço"), QStringLiteral("Tot. Prod."), QStringLiteral("Ref.")};

// ---- The screen's controls, declared -----------------------------------------

inline TDefCampo CampoCabPdv(const char* rotulo, const char* nome, int largura)
{
    // The label text is read as UTF-8, for accents and signs such as "º"; the object name is read
    // as Latin-1.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Largura(largura);
}
// A combo with no label and no items, for the name shown beside a code.
inline TDefCombo NomeCabPdv(const char* nome) { return TDefCombo(QString(), QString::fromLatin1(nome), {}, {}); }
inline TDefBotao BotaoTelaPdv(const char* texto, const char* nome, const char* dica = "")
{
    // Every button declared here is built without focus, like Bt; an empty hint is the default.
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica)).SemFoco();
}
// The text is optional and the name is required.
inline TDefRotulo RotuloTelaPdv(const char* nome, const char* texto = "")
{
    // The label text is read as UTF-8, like the field labels.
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
// Buttons marked Oculto start hidden. BtImpRes and BtEntrega are also listed in kVisiveisPdv,
// which ties them to parameter flags. The "&" marks each button's keyboard letter.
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
    // A control's object name, as written in the declarations above.
    const char* nome;
    // The flag of TVisiveisTelaPdv that governs it. Several controls share one flag, as
    // FaturaNoF11 does for BtSoGrava, btTroca and DataEntrega, and TipoVenda does for the code and
    // its name.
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
// Eleven columns in the order listed; unlike the reference grid, its titles are given here and its
// widths are not.
const TDefGrade kGradePesquisaPdv = TDefGrade(QStringLiteral("DBGrid1"),
                                              {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"),
                                               QStringLiteral("CODPEDIDO"), QStringLiteral("CLIENTE"),
                                               QStringLiteral("DATAPEDIDO"), QStringLiteral("DATAENTREGA"),
                                               QStringLiteral("CODVENDEDOR"), QStringLiteral("VENDEDOR"),
                                               QStringLiteral("DESCONTOVLR"), QStringLiteral("TOTALVENDA"),
                                               QStringLiteral("OBSERVACAO1")});
// The function keys and the buttons they press.
const struct {
    // The function key number, 2 to 12; F1 has no button here, and each key appears once.
    int numero;
    // The button the key stands for, reached through a pointer to member, so the table needs no
    // screen object.
    QPushButton* TFPDVNFisc::*botao;
} kTeclasFuncaoPdv[] = {
    {2, &TFPDVNFisc::BtInc},     {3, &TFPDVNFisc::BtAlt},      {4, &TFPDVNFisc::BtExc},     {5, &TFPDVNFisc::BtCons},
    {6, &TFPDVNFisc::BtLista},   {7, &TFPDVNFisc::BtNome},     {8, &TFPDVNFisc::BtPesq},    {9, &TFPDVNFisc::BtDesconto},
    {10, &TFPDVNFisc::BtSoGrava}, {11, &TFPDVNFisc::BtGravar}, {12, &TFPDVNFisc::BtFaturar},
};
// The header fields in view when the sale is saved.
const struct {
    // The flag of the saving state that says whether this field is in view.
    bool TTelaGravacaoPdv::*visivel;
    // The header field that flag refers to.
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
inline bool FPodeRefaturarPdv(TParametrosPdv& par, const QString& numCupom)
{
    // Any branch value other than exactly "1", or an empty coupon number, refuses at once without
    // reading the user.
    if (par.Pdv(QStringLiteral("REFATURAR")) != QLatin1String("1") || numCupom.isEmpty())
        return false;
    // The login user is read through the screen's connection.
    const TUsuarioVendaPdv u = FUsuarioVendaPdv(ConexaoTela(), LoginContext().Usuario);
    // All three must hold: the user found, full access by Alfa, and PodeMexerData exactly "S".
    return u.Encontrado && FAlfaAcessoTotal(u.Alfa) && Sim(u.PodeMexerData);
}
// The names shown beside their codes when the codes are shown.
const struct {
    // The combo that shows the name.
    QComboBox* TFPDVNFisc::*nome;
    // The code field whose name it shows.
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
    // A value among the sale's fields.
    QString TCamposVendaPdv::*campo;
    // The edit it is shown in. The names do not always match: the sale's CodCliente goes to
    // CodCliente2, and its CodCliente2 goes to CodCliente3.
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
