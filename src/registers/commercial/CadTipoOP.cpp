/*
 * Register of operation types (table CDOPERC). The tab pages are built from tables of declared
 * items through TDeclaraPagina, which records each declared control by name in m_controles, in
 * m_editaveis (opened and closed with the fields) and, when it has a column, in m_colunas. The
 * chosen kind in TpOperacao drives which controls open: PHabilitaOpcao opens a baseline,
 * PTestaopcao applies the rules from FRegrasTipoOperacao, and FechaProtegidos closes protected
 * controls when altering without the release password. PMostraDados reads a row into the controls
 * under m_mostrando, and PGravaCampos writes it back, keeping the stored values of protected
 * controls left closed. Confirma copies the saved code to the secondary database only after the
 * main one commits, through m_copiaPendente set in AntesGravar.
 */
#include "registers/commercial/CadTipoOP.h"
#include "registers/commercial/ConsultasTipoOP.h"

#include "core/ui/AbreLista.h"
#include "core/ui/AvisoExclusao.h"
#include "core/ui/AreaRolagem.h"

#include <QTimer>

#include "core/Catalogo.h"
#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/Dicionario.h"
#include "core/db/Transacao.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListasBancarias.h"
#include "registers/commercial/ParesContabeis.h"
#include "registers/commercial/RegrasTipoOP.h"
#include "registers/commercial/SecundarioTipoOP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

// Set at the end of the constructor; being a QPointer, it reads null once the form is destroyed.
QPointer<TCadTipoOP> CadTipoOP;

namespace {
// Paired by position with kValoresSN: "Sim" is stored "S" and "Não" is stored "N".
const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
const QStringList kValoresSN = {QStringLiteral("S"), QStringLiteral("N")};
// Paired by position with kValores123, so "Nunca Integra" is "1", "Sempre Integra" is "2" and
// "Solicita Confirmação" is "3"; the handlers below test these values.
const QStringList kIntegra = {QStringLiteral("&1 - Nunca Integra"), QStringLiteral("&2 - Sempre Integra"),
                              QStringLiteral("&3 - Solicita Confirmação")};
const QStringList kValores123 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
// Values of the four-option groups (the fiscal books and the NF-e adjustment), stored as the
// option's index.
const QStringList kValores0a3 = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
// Qt input mask of the two CFOP edits: four digits, a slash and four digits, with a space as the
// blank character, 9 characters in all, the width TextoNop pads to.
const QString kMascaraNop = QStringLiteral("0000/0000; ");

// Used where a box is written by hand rather than through its declared column.
QString SN(bool marcado) { return marcado ? QStringLiteral("S") : QStringLiteral("N"); }

// A check box; with a column, stored "S" (checked) or "N".
TDefCaixa DefCaixa(const char* nome, const QString& texto, const char* coluna = "")
{
    // With the default empty column the box stays out of the declared columns; such boxes
    // (GravaCusto, UsaSus, SomenteImportacao, ckIpiNFNaoDestaca, ckSTNFNaoDestaca, the two link
    // boxes) are read and written by hand in PMostraDados and PGravaCampos.
    return TDefCaixa(texto, QString::fromLatin1(nome), QString::fromLatin1(coluna));
}

// A "Sim"/"Não" group stored "S"/"N": anything else reads and is written "N".
TDefRadio DefSimNao(const char* nome, const QString& titulo, const char* coluna)
{
    // Two columns put "Sim" and "Não" side by side; the "N" default is what an unknown stored
    // value shows.
    return TDefRadio(titulo, QString::fromLatin1(nome), kSimNao, kValoresSN, QString::fromLatin1(coluna))
        .Colunas(2)
        .Padrao(QStringLiteral("N"));
}

// No column: the three integrations and the link option are read and written by hand, with their
// signals blocked while shown.
TDefRadio DefIntegra(const char* nome, const QString& titulo)
{
    return TDefRadio(titulo, QString::fromLatin1(nome), kIntegra, kValores123);
}

// ---- The pages, declared: each control, where it goes, its column.

const TItemPagina kOpTipo[] = {
    {TDefRadio(QStringLiteral("&Tipo de Operação"), QStringLiteral("TpOperacao"),
               {QStringLiteral("&1 - Serviço"), QStringLiteral("&2 - Venda"), QStringLiteral("&3 - Revenda"),
                QStringLiteral("&4 - Revenda/Serviço"), QStringLiteral("&5 - Entradas Pagar"),
                QStringLiteral("&6 - Liquidação a Pagar"), QStringLiteral("&7 - Liquidação a Receber"),
                QStringLiteral("&8 - Entradas Receber"), QStringLiteral("&9 - Entrada Mercadorias"),
                QStringLiteral("&A - Ent. Via Doc. Próprio"), QStringLiteral("&B - Outras Saídas"),
                QStringLiteral("&C - Nota de Complemento"), QStringLiteral("&D - Nota de Compl. de Entr.")},
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("A"),
                QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
         .Colunas(2),
     {0, 0, 4, 2}},
};

// Below the observation: the switches, then the two CFOPs.
const TItemPagina kOpMarcasIniciais[] = {
    {DefCaixa("chTpAtivo", QStringLiteral("Ativo"), "ATIVO"), {5, 0}},
    {DefCaixa("GravaCusto", QStringLiteral("Grava Custo")), {5, 1}},
    {DefCaixa("UsaSus", QStringLiteral("Usa SUS na emissão de NF")), {6, 0}},
};

// Both CFOPs carry the mask and no column; they are written padded by TextoNop, and the second one
// shows only for the kinds that use it.
const TItemPagina kOpCfops[] = {
    {TDefCampo(QStringLiteral("CFOP"), QStringLiteral("NOP")).Mascara(kMascaraNop), {7, 0}},
    {TDefCampo(QStringLiteral("CFOP"), QStringLiteral("NOP2")).Mascara(kMascaraNop), {8, 0}},
};

// Column 3 puts these groups to the right of the kind and the observation; "GeraLivros" has no
// column and is read and written by hand as GERALIVROS.
const TItemPagina kOpGeracoes[] = {
    {DefSimNao("GeraRec", QStringLiteral("Gera &Receber"), "GERAREC"), {0, 3}},
    {DefSimNao("GeraCtb", QStringLiteral("Gera &Contabilidade"), "GERACTB"), {1, 3}},
    {TDefRadio(QStringLiteral("Livro Fiscal Icms"), QStringLiteral("GeraLivros"),
               {QStringLiteral("Parte não tributada é &Isentas"), QStringLiteral("Parte não tributada é &Outras"),
                QStringLiteral("&Não gerar livro de Icms "), QStringLiteral("Nf entrada tributada Icms = Outras")},
               kValores0a3),
     {2, 3}},
    // Anything else stored is "Não Gerar Livro de IPI".
    {TDefRadio(QStringLiteral("Livro Fiscal IPI"), QStringLiteral("GeraLivIPI"),
               {QStringLiteral("Parte não tributada é Isentas"), QStringLiteral("Parte não tributada é Outras"),
                QStringLiteral("Não Gerar Livro de IPI"), QStringLiteral("Nf entrada tributada IPI = Outras")},
               kValores0a3, QStringLiteral("GERALIVROIPI"))
         .Padrao(QStringLiteral("2")),
     {3, 3}},
    {DefSimNao("GeraPagar", QStringLiteral("Gera Contas a &Pagar"), "GERAPAGAR"), {4, 3}},
    {DefSimNao("InfContaCxa", QStringLiteral("Conta Cxa Obrigatória"), "INFCONTACXA"), {5, 3}},
    // Anything but "S" or "N" stored is the default.
    {TDefRadio(QStringLiteral("Finalização do Pedido - Imprime Nota Fiscal"), QStringLiteral("ImprimeNf"),
               {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Default")},
               {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("D")}, QStringLiteral("IMPRIMENF"))
         .Colunas(3)
         .Padrao(QStringLiteral("D")),
     {6, 3}},
};

// "Complementos": a column of switches, then one of the taxes' switches.
const TItemPagina kOpComplementos[] = {
    {DefCaixa("AtualEst", QStringLiteral("Atualiza Estoque"), "ATUALEST"), {0, 0}},
    {DefCaixa("BaixaOrc", QStringLiteral("Baixa Ordem de Compras"), "BAIXAORC"), {1, 0}},
    {DefCaixa("MapaVenda", QStringLiteral("Considerar em Vendas"), "MAPAVENDA"), {2, 0}},
    {DefCaixa("SugestaoCompra", QStringLiteral("Considerar Sugestão Compra"), "MAPACOMPRAS"), {3, 0}},
    {DefCaixa("Comissao", QStringLiteral("Considerar em Comissão"), "COMISSAO"), {4, 0}},
    {DefCaixa("DevVenda", QStringLiteral("Devolução de Vendas"), "DEVVENDA"), {5, 0}},
    {DefCaixa("DevCmp", QStringLiteral("Devolução de Compras"), "DEVCMP"), {6, 0}},
    {DefCaixa("ICMS", QStringLiteral("ICMS"), "ICMS"), {7, 0}},
    {DefCaixa("BaseICM", QStringLiteral("Altera Base ICMS"), "BASEICM"), {8, 0}},
    {DefCaixa("IPI", QStringLiteral("IPI"), "IPI"), {9, 0}},
    {DefCaixa("ObsLivFisc", QStringLiteral("Informar Obs. Livros Fiscais"), "INFOBSLIVROFISCAL"), {10, 0}},
    {DefCaixa("CbTransferenciaFiliais", QStringLiteral("Transferência entre filiais"), "TRANSFENTREFILIAIS")
         .Guarda(QStringLiteral("1"), QStringLiteral("0")),
     {11, 0}},
    {DefCaixa("ckINSSNfs", QStringLiteral("Solicita e retém INSS na Nf eletrônica de serviço simples"),
              "SOLICITAINSSRETIDO"),
     {12, 0}},
};

// Column 1 sets these boxes beside the first column of switches; their count decides the rows of
// the base-reduction group and of the PIS/COFINS percentage placed below them.
const TItemPagina kOpComplementosImpostos[] = {
    // Stored "S" or nothing.
    {DefCaixa("ckIpiBaseIcms", QStringLiteral("IPI Sempre Base do ICMS"), "IPISEMPREBASEICM").NuloDesmarcada(), {0, 1}},
    // A row from before the column shows it checked.
    {DefCaixa("ckIpiIncideFrete", QStringLiteral("IPI incide sobre o frete"), "IPIINCIDEFRETE").MarcadaSemValor(),
     {1, 1}},
    {DefCaixa("ckOutrasDespesasTributadas", QStringLiteral("IPI/ICMS incide sobre outras despesas"),
              "OUTRASDESPESASTRIBUTADAS"),
     {2, 1}},
    {DefCaixa("IPIBaseST", QStringLiteral("IPI Incide sobre Substituição Tributária"), "IPIBASEST"), {3, 1}},
    {DefCaixa("ckIpiNFNaoDestaca", QStringLiteral("IPI somar ao total da NF e não ser destacado")), {4, 1}},
    {DefCaixa("ckFreteIncideICMS", QStringLiteral("Frete incide sobre o ICMS"), "FRETEINCIDEICMS"), {5, 1}},
    {DefCaixa("SomenteImportacao", QStringLiteral("Exige importação na NF")), {6, 1}},
    {DefCaixa("IsencaoISS", QStringLiteral("Isenção do ISS (Conforme Lei 116)"), "ISENCAOISS"), {7, 1}},
    {DefCaixa("SubsTribManual", QStringLiteral("Informar Subst. Tributária Manualmente"), "SUBSTRIBMANUAL"), {8, 1}},
    {DefCaixa("ckSTNFNaoDestaca", QStringLiteral("ST somar ao total da NF e não ser destacado")), {9, 1}},
};

// The one box of the base-reduction group; the kind rules in TpOperacaoClick open it only for some
// sale kinds.
const TItemPagina kOpBaseReduzida[] = {
    {DefCaixa("DescontoBaseRedICMS", QStringLiteral("Gerar desconto na redução da base ICMS"), "ICMSBASEREDUZIDA"),
     {0, 0}},
};

// Three "Sim"/"Não" groups in a row, each in its own column of the "Mercadoria Consignada" group.
const TItemPagina kOpConsignacaoRecebida[] = {
    {DefSimNao("EntConsig", QStringLiteral("Ent. de Merc. Consig."), "ENTCONSIG"), {0, 0}},
    {DefSimNao("ConsigNaoVd", QStringLiteral("Dev. Consig. Não Vend"), "DEVCONSIGNAOVEND"), {0, 1}},
    {DefSimNao("FatMercConsig", QStringLiteral("Fat. Merc. Consig."), "FATMERCCONSIG"), {0, 2}},
};

// The same layout for goods sent on consignment, in the group one row below.
const TItemPagina kOpConsignacaoEnviada[] = {
    {DefSimNao("SaidaConsig", QStringLiteral("Saída de Consignação"), "SAIDCONSIG"), {0, 0}},
    {DefSimNao("DevolConsig", QStringLiteral("Devolução de Consig."), "DEVCONSIG"), {0, 1}},
    {DefSimNao("FatConsig", QStringLiteral("Faturamento Consig."), "FATURAMENTOCONSIGNACAO"), {0, 2}},
};

// The three integrations side by side; choosing anything but "Nunca Integra" in the bank or
// pre-dated one opens the bank data (see LigaDependencias).
const TItemPagina kOpIntegracoes[] = {
    {DefIntegra("IntBan", QStringLiteral("Integração &Bancária")), {0, 0}},
    {DefIntegra("IntCxa", QStringLiteral("Integração com o &Caixa")), {0, 1}},
    {DefIntegra("IntPreData", QStringLiteral("Integ. Com &Pré-Datados")), {0, 2}},
};

// The link with a card administrator or a finance company: the kind and how it integrates.
const TItemPagina kOpVinculo[] = {
    {DefCaixa("ckAdmCart", QStringLiteral("Adm. de Cartão ")), {0, 0}},
    {DefCaixa("ckFinanceira", QStringLiteral("Financeira")), {1, 0}},
    {DefIntegra("OpcaoIntegracaoFinanceiraAdmCart", QString()), {0, 1, 2, 1}},
};

// "Lanc. Contábeis", labels above the edits: the pair's branch, accounts and
// history, then the formula and its four wildcards.
const TItemPagina kOpLancContas[] = {
    {TDefCampo(QStringLiteral("Empresa"), QStringLiteral("CodEmpresa")).Tamanho(2), {0, 0}},
    {TDefCampo(QStringLiteral("Conta Débito"), QStringLiteral("ContaDeb")).Tamanho(20), {0, 1}},
    {TDefCampo(QStringLiteral("Conta Crédito"), QStringLiteral("ContaCred")).Tamanho(20), {2, 1}},
    {TDefCampo(QStringLiteral("Cód. Histórico"), QStringLiteral("CodigoHis")).Tamanho(5), {4, 1}},
};

// The formula takes the row below the history; the four wildcards share one row across columns 0
// to 3.
const TItemPagina kOpLancFormulas[] = {
    {TDefCampo(QStringLiteral("Fórmula"), QStringLiteral("Formula")).Tamanho(100), {6, 1}},
    {TDefCampo(QStringLiteral("Curinga1"), QStringLiteral("FormulaHistPd1")).Tamanho(30), {8, 0}},
    {TDefCampo(QStringLiteral("Curinga2"), QStringLiteral("FormulaHistPd2")).Tamanho(30), {8, 1}},
    {TDefCampo(QStringLiteral("Curinga3"), QStringLiteral("FormulaHistPd3")).Tamanho(30), {8, 2}},
    {TDefCampo(QStringLiteral("Curinga4"), QStringLiteral("FormulaHistPd4")).Tamanho(30), {8, 3}},
};

// Beside the accounts and the history, what they are.
const TItemPagina kOpLancDescricoes[] = {
    {TDefRotulo(QStringLiteral("DescDebito")), {1, 2, 1, 2}},
    {TDefRotulo(QStringLiteral("DescCredito")), {3, 2, 1, 2}},
    {TDefRotulo(QStringLiteral("DescHistorico")), {5, 2, 1, 2}},
};

// The pairs: add, alter, delete, and the grid of the branch's pairs.
const TItemPagina kOpLancBotoes[] = {
    {TDefBotao(QStringLiteral("&Inclui"), QStringLiteral("BtIncluiIntCon")), {10, 0}},
    {TDefBotao(QStringLiteral("&Altera"), QStringLiteral("BtAlteraIntCon")), {10, 1}},
    {TDefBotao(QStringLiteral("&Exclui"), QStringLiteral("BtExcluiIntCon")), {10, 2}},
};

// Thirteen titles with thirteen widths, the untitled columns sitting beside each code; the grid
// starts with one row, as LimpaCampos leaves it, and is declared without being opened by the
// options.
const TItemPagina kOpLancGrade[] = {
    {TDefGrade(QStringLiteral("GridIntCon"),
               {QStringLiteral("CodEmpresa"), QString(), QStringLiteral("Conta Débito"), QString(),
                QStringLiteral("Conta Crédito"), QString(), QStringLiteral("Histórico"), QStringLiteral("Fórmula"),
                QStringLiteral("Curinga 1"), QStringLiteral("Curinga 2"), QStringLiteral("Curinga 3"),
                QStringLiteral("Curinga 4"), QStringLiteral("Tipo Integr.")})
         .Larguras({66, 55, 132, 58, 148, 52, 251, 127, 129, 128, 127, 136, 72})
         .Linhas(1),
     {11, 0, 1, 4}},
};

// Spans the four columns below the pairs' grid; LimpaCampos starts it at "1".
const TItemPagina kOpContabPosterior[] = {
    {TDefRadio(QStringLiteral("Na ausência de lançamentos parametrizados:"), QStringLiteral("TpContabPosterior"),
               {QStringLiteral("&Informar imediatamente as contas"),
                QStringLiteral("&Gera registro para contabilização futura")},
               {QStringLiteral("1"), QStringLiteral("2")}),
     {12, 0, 1, 4}},
};

// "NF-e": the adjustment note.
const TItemPagina kOpNfe[] = {
    {TDefRadio(QStringLiteral("Nota de ajuste"), QStringLiteral("rdNfeComp"),
               {QStringLiteral("Não Utiliza"), QStringLiteral("Transferência de Crédito"),
                QStringLiteral("ICMS ST de Transporte"), QStringLiteral("Apropriação Crédito de ICMS do Ativo Permanente")},
               kValores0a3),
     {0, 0}},
};


// The register's table, messages, listing and search grid.
const TConfigCadastro kConfigTipoOP{
    .NomeTabela = QStringLiteral("CDOPERC"),
    .OrdemChave = QStringLiteral("CODOPER"),
    .OrdemPesquisa = QStringLiteral("NOP"),
    .NomeIntegracao = QStringLiteral("CdOperc"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum tipo de operação cadastrado!"),
    .MsgChaveBranco = QStringLiteral("Codigo de operação inválido!"),
    .MsgChaveInvalida = QStringLiteral("Codigo de operação inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Operação já cadastrada!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão deste tipo de operação?"),
    .TituloLista = QStringLiteral("TIPOS DE OPERAÇÃO"),
    .ColunasLista = {QStringLiteral("COD,000;NOP,005;DESCRICAO,014;TIPO,042;GR. REC.,062;GR. CTB.,072;GR. PAG.,082;"
                                    "CT. CXA.,092;OP. S/DEB ICMS,102"),
                     QStringLiteral("AT. EST.,002;BS. ICMS,012;ENT. CNS.,022;ORD. CMP.,032;IPI,042;DV. CNS.,052;"
                                    "VENDAS,062;DV. VND.,072;SAI. CNS.,082;COMISS.,092;DEV. CMP.,102;CNS. NV,112;"
                                    "ICMS,122;     PERCENTUAL,132"),
                     QStringLiteral("INTEG. BANCARIA,002;INTEG. CAIXA,022;PRE-DATADOS,042;BANCO,062;AGENCIA,082;"
                                    "CONTA,102;EMITE CHQ.,122")},
    .LarguraLista = 159,
    .NomeRelatorio = QStringLiteral("CadTipoOP"),
    .NomeGrade = QStringLiteral("GridCdOperc"),
    .ColunasGrade = {QStringLiteral("CODOPER"), QStringLiteral("NOP"), QStringLiteral("DESCRICAO"),
                     QStringLiteral("COMISSAO"), QStringLiteral("MAPAVENDA"), QStringLiteral("GERAREC"),
                     QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("BASEICM"),
                     QStringLiteral("ATUALEST"), QStringLiteral("GERACTB"), QStringLiteral("GERALIVROS"),
                     QStringLiteral("TPOPERACAO"), QStringLiteral("GERAPAGAR"), QStringLiteral("BAIXAORC"),
                     QStringLiteral("DEVVENDA"), QStringLiteral("DEVCMP"), QStringLiteral("INTBAN"),
                     QStringLiteral("INTCXA"), QStringLiteral("INTPREDATA"), QStringLiteral("EMITECHEQUE"),
                     QStringLiteral("CODBANCO"), QStringLiteral("CODAGEN"), QStringLiteral("CONTA")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Nat. Imprimir"), QStringLiteral("Descrição"),
                     QStringLiteral("Comissão"), QStringLiteral("MAPAVENDA"), QStringLiteral("Gera Receber"),
                     QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("Altera Base ICMS"),
                     QStringLiteral("Atualiza Estoque"), QStringLiteral("Gera Contabilidade"),
                     QStringLiteral("Gera Livros Fiscais"), QStringLiteral("Tipo de Operação"),
                     QStringLiteral("Gera Contas Pagar"), QStringLiteral("Baixa Ordem de Compras"),
                     QStringLiteral("DEVVENDA"), QStringLiteral("DEVCMP"), QStringLiteral("INTBAN"),
                     QStringLiteral("INTCXA"), QStringLiteral("INTPREDATA"), QStringLiteral("EMITECHEQUE"),
                     QStringLiteral("CODBANCO"), QStringLiteral("CODAGEN"), QStringLiteral("CONTA")},
};

// Escape in a dropped-down lookup list closes it, clears its code and
// focuses the code (after the bank list, "Emite Cheque").
struct TListaEscape {
    // Object names, looked up with findChild in TrataTecla: the list, the code it clears and the
    // control that takes the focus.
    const char *lista, *codigo, *foco;
};
// Only the bank list sends the focus elsewhere, to "Emite Cheque"; each other list returns it to
// its own code.
const TListaEscape kListasEscape[] = {
    {"MostraBanco", "CodBanco", "EmiteCheque"},   {"MostraAgencia", "CodAgen", "CodAgen"},
    {"MostraConta", "Conta", "Conta"},            {"MostraEmpresa", "CodEmpresa", "CodEmpresa"},
    {"MostraDebito", "ContaDeb", "ContaDeb"},     {"MostraCredito", "ContaCred", "ContaCred"},
    {"MostraHistorico", "CodigoHis", "CodigoHis"},
};

// Enter on some switches jumps, for some kinds, to where the kind goes on:
// the switch, the kinds, the page ("": none) and the control.
struct TAtalhoTipoOP {
    // "tipos" holds one-character kinds, matched only when the chosen kind is a single character.
    const char *de, *tipos, *pagina, *para;
};
// Checked in order and the first match wins; with the kind "3" and the focus in "GeraLivIPI", the
// first entry fails ("1") and the second matches ("234A"), so the page turns to "Complementos" and
// the focus goes to "AtualEst".
const TAtalhoTipoOP kAtalhosTipoOP[] = {
    {"GeraLivIPI", "1", "TabComp", "BaixaOrc"},   {"GeraLivIPI", "234A", "TabComp", "AtualEst"},
    {"GeraPagar", "9", "TabComp", "AtualEst"},    {"InfContaCxa", "5678", "TabInt", "IntBan"},
    {"DevolConsig", "1", "TabInt", "IntBan"},     {"EntConsig", "9A", "", "BtOk"},
};

// A radio group's checked button (its first when none); any other control itself.
QWidget* FBotaoDoGrupo(QWidget* alvo)
{
    // A null target casts to null as well, so null is returned as it came.
    auto* grupo = qobject_cast<TGrupoRadio*>(alvo);
    if (!grupo)
        return alvo;
    // findChildren searches the whole group, nested buttons included.
    const auto botoes = grupo->findChildren<QRadioButton*>();
    // With no checked button the first one is the target; a group without buttons returns the
    // group itself.
    alvo = botoes.isEmpty() ? alvo : botoes.first();
    // The loop keeps the last checked button, which in an exclusive group is the only one.
    for (QRadioButton* b : botoes)
        if (b->isChecked())
            alvo = b;
    return alvo;
}

// What a kind opens before its own rules: the switches it may change, and
// those it shows.
const char* const kAbertosPorTipo[] = {
    "NOP",       "GeraRec",     "GeraCtb",       "GeraLivros",    "GeraPagar",     "InfContaCxa",
    "AtualEst",  "BaixaOrc",    "MapaVenda",     "Comissao",      "ICMS",          "ObsLivFisc",
    "ckINSSNfs", "BaseICM",     "IPI",           "ckIpiBaseIcms", "ckIpiIncideFrete", "SugestaoCompra",
    "ckOutrasDespesasTributadas", "ckFreteIncideICMS", "DevVenda", "DevCmp", "IntBan", "IntCxa",
    "IntPreData", "DadBan",     "EmiteCheque",   "EntConsig",     "ConsigNaoVd",   "FatMercConsig",
    "SaidaConsig", "DevolConsig", "FatConsig",   "ImprimeNf"};
// PHabilitaOpcao shows these without checking for null, so each name must have been registered
// when its page was built.
const char* const kMostradosPorTipo[] = {"SomenteImportacao", "IsencaoISS", "SubsTribManual", "GroupIntegFinancAdmCart"};

// Below the pages: the copy to the secondary database (shown only when
// there is one), and a button the form carries and never shows.
const TDefBotao kBotaoExportar = TDefBotao(QStringLiteral("E&xportar"), QStringLiteral("btExportar"))
                                     .Dica(QStringLiteral("Exporta produtos para o banco de dados remoto"))
                                     .Oculto()
                                     .Desabilitado()
                                     .ClicaComEnter();
// Declared hidden and closed, with Enter clicking it; it is created without being kept or placed.
const TDefBotao kBotaoItens =
    TDefBotao(QStringLiteral("Iten&s"), QStringLiteral("BtItens")).Oculto().Desabilitado().ClicaComEnter();

// Declared columns written whatever the protection of their controls: the
// active flag, the freight IPI, the transfer flag, the invoice printing.
const QStringList kSempreGravadas = {QStringLiteral("ATIVO"), QStringLiteral("IPIINCIDEFRETE"),
                                     QStringLiteral("TRANSFENTREFILIAIS"), QStringLiteral("IMPRIMENF")};
} // namespace

// ---------------------------------------------------------------- screen

QWidget* TCadTipoOP::Controle(const QString& nome) const { return m_controles.value(nome); }

// A box checked, or a "Sim"/"Não" group at "Sim".
bool TCadTipoOP::Marcado(const char* nome) const
{
    // An unregistered name gives null, and both casts below then fail, so it reads as unchecked.
    QWidget* w = Controle(QString::fromLatin1(nome));
    if (auto* grupo = qobject_cast<TGrupoRadio*>(w))
        return grupo->Valor() == QLatin1String("S");
    // Any other kind of control, radio groups other than "Sim"/"Não" included, reads as unchecked
    // unless it is a checked box.
    auto* c = qobject_cast<QCheckBox*>(w);
    return c && c->isChecked();
}

void TCadTipoOP::Marca(const char* nome, bool marcado)
{
    // Only check boxes are set; a radio group or an unknown name is left alone.
    if (auto* c = qobject_cast<QCheckBox*>(Controle(QString::fromLatin1(nome))))
        c->setChecked(marcado);
}

TDeclaraPagina TCadTipoOP::Declara(QWidget* pagina)
{
    // Returned by value; pages copy it (as "fixos" does) and clear AoDeclarar on the copy when
    // their controls must not be opened by the options.
    TDeclaraPagina p(pagina);
    // Every declared control is looked up by name and opened by the options.
    p.AoDeclarar = [this](QWidget* w) {
        // A later control with the same object name replaces the earlier one in the lookup, while
        // both stay in m_editaveis.
        m_controles.insert(w->objectName(), w);
        m_editaveis << w;
    };
    // Every page shares the one list of column bindings, which PMostraDados and PGravaCampos walk.
    p.colunas = &m_colunas;
    return p;
}

// The pages must exist before LigaDependencias and the field checks, which connect to their
// controls, and Configura and Prepara run before the first row is read for "Imprime Nota Fiscal".
TCadTipoOP::TCadTipoOP(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadTipoOP"));
    setWindowTitle(QStringLiteral("Cadastro de Tipos de Operação"));

    // The key of three characters; the proposed code of an inclusion comes from ProximoCod.
    CodOper = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodOper"), QStringLiteral("CODOPER"))
                        .Tamanho(3).Largura(50).Chave());
    // Twenty-five characters typed; presets and stored descriptions may widen it to 32 (see
    // CriaPaginaNfe and MostraRegistro).
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(25).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco!")));

    // The tab widget goes inside a scroll area on the fields' panel, so only the pages scroll.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Taller than a 768-line screen: the pages scroll, the options stay below.
    Coloca(nullptr, new TAreaRolagem(PageControl1, PainelCampos()), true);
    // The pages are added in tab order; the NF-e and "Lanc. Contábeis" tabs are hidden below as
    // the branch and the record require.
    TabDadInic = Pagina(PageControl1, QStringLiteral("Dados Iniciais"), QStringLiteral("TabDadInic"));
    TabComp = Pagina(PageControl1, QStringLiteral("Complementos"), QStringLiteral("TabComp"));
    TabInt = Pagina(PageControl1, QStringLiteral("Integração"), QStringLiteral("TabInt"));
    TabLanc = Pagina(PageControl1, QStringLiteral("Lanc. Contábeis"), QStringLiteral("TabLanc"));
    TabNfe = Pagina(PageControl1, QStringLiteral("NF-e"), QStringLiteral("TabNfe"));
    // Each page lays out its own controls below; what follows them goes on the panel.
    FimPaginas();
    // The user going back to "Dados Iniciais" while altering lands on the description.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this](int indice) {
        // The focus is set on the next event-loop turn, after the tab bar has finished switching
        // pages.
        if (PageControl1->widget(indice) == TabDadInic && Opcao == TOpcao::Alteracao && Descricao->isEnabled())
            QTimer::singleShot(0, Descricao, [d = Descricao] { d->setFocus(); });
    });
    // Each builder fills its page from the declared tables; LigaDependencias below needs the
    // controls they assign.
    CriaPaginaDadosIniciais();
    CriaPaginaComplementos();
    CriaPaginaIntegracao();
    CriaPaginaLancamentos();
    CriaPaginaNfe();

    // Shown only with a secondary database; AbreOpcao closes it and MostraRegistroConsulta opens
    // it only in consultation.
    btExportar = TDeclaraPagina::CriaBotao(kBotaoExportar, this);
    Coloca(nullptr, btExportar);
    // Copies the code in the key edit at the time of the click.
    connect(btExportar, &QPushButton::clicked, this, [this] { CopiaParaSecundario(CodOper->text()); });
    // A button the form carries and never shows.
    TDeclaraPagina::CriaBotao(kBotaoItens, this);

    // Connects the switches that open, close or set others; every control they use exists by now.
    LigaDependencias();
    // An empty mask (the text equals NopVazio()) or a closed edit passes; otherwise the CFOP is
    // checked against the kind.
    AdicionaCampo(NOP, QString(), false, [this] {
        return TextoNop(NOP) == NopVazio() || !NOP->isEnabled() ? true : NOPExit2();
    });
    // Same for the second CFOP, which NOP2Exit2 also checks against the first.
    AdicionaCampo(NOP2, QString(), false, [this] {
        return TextoNop(NOP2) == NopVazio() || !NOP2->isEnabled() ? true : NOP2Exit2();
    });
    // Applies the table, key, messages, listing and search grid of kConfigTipoOP.
    Configura(kConfigTipoOP);

    // Read once: the NF-e/NFS-e of the branch and the optional columns.
    UsaNFe = FTipoAmbienteNFe(Conexao());
    // Read once per form: whether the branch uses NF-e and NFS-e, and whether the optional columns
    // exist in CDOPERC; the rules and the writing of USASUSNF and GRAVACUSTO depend on them.
    UsaNFSe = FTipoAmbienteNFSe(Conexao());
    TemUsaSus = FCampoExiste(Conexao(), QStringLiteral("CDOPERC"), QStringLiteral("USASUSNF"));
    TemGravaCusto = FCampoExiste(Conexao(), QStringLiteral("CDOPERC"), QStringLiteral("GRAVACUSTO"));
    // Null without a secondary database, which turns every secondary copy and deletion into a
    // no-op.
    m_secundaria = FConexaoSecundariaTipoOP();
    // The NF-e page shows only with NF-e; the accounting page stays hidden until "Gera
    // Contabilidade" is set to "Sim".
    PageControl1->setTabVisible(PageControl1->indexOf(TabNfe), UsaNFe);
    PageControl1->setTabVisible(PageControl1->indexOf(TabLanc), false);
    // Hidden at start; the kind rules show the INSS box for kind "1" with NFS-e, and
    // PHabilitaOpcao keeps the other two hidden.
    Controle(QStringLiteral("ckINSSNfs"))->setVisible(false);
    Controle(QStringLiteral("UsaSus"))->setVisible(false);
    Controle(QStringLiteral("GravaCusto"))->setVisible(false);
    // The default until the first row is read below.
    ImprimeNf->DefineValor(QStringLiteral("D"));

    Prepara();
    // The export button exists only where there is a secondary database.
    btExportar->setVisible(m_secundaria != nullptr);
    // "Imprime Nota Fiscal" starts as the first row has it.
    if (!Tabela().IsEmpty()) {
        Tabela().First();
        const QString imp = Tabela().FieldByName(QStringLiteral("IMPRIMENF")).AsString();
        ImprimeNf->DefineValor(imp == QLatin1String("S") || imp == QLatin1String("N") ? imp : QStringLiteral("D"));
    }
    // Published only once the form is fully built.
    CadTipoOP = this;
}

void TCadTipoOP::CriaPaginaDadosIniciais()
{
    // Each declared control on the page is registered and, through m_colunas, bound to its column.
    TDeclaraPagina p = Declara(TabDadInic);
    ATRIBUI_DECLARADOS(p.Declara(kOpTipo), TpOperacao);
    // The observation group takes row 4 across two columns, below the kind.
    TDeclaraPagina obs = p.Grupo(QStringLiteral("Observação"), QString(), {4, 0, 1, 2});
    // Built by hand, so it is added to m_editaveis by hand and is read and written as OBSERVACAO
    // in PMostraDados and PGravaCampos.
    Observacao = new QPlainTextEdit(obs.pagina);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    // Tab leaves the memo instead of typing a tab; TrataTecla lets Enter and the Up arrow reach
    // it.
    Observacao->setTabChangesFocus(true);
    obs.Em(Observacao, {0, 0});
    m_editaveis << Observacao;
    // These switches are not kept in members: they are found by name through Controle and Marcado.
    p.Declara(kOpMarcasIniciais);
    ATRIBUI_DECLARADOS(p.Declara(kOpCfops), NOP, NOP2);
    // The label of the last declared item, that of NOP2, is kept so its visibility can follow
    // NOP2.
    lbNOP2 = p.ultimoRotulo;
    lbNOP2->setObjectName(QStringLiteral("lbNOP2"));
    // Placed on row 7, column 2, beside the first CFOP; IncCfopClick lets only some users open the
    // CFOP register from here.
    IncCfop = new QToolButton(TabDadInic);
    IncCfop->setObjectName(QStringLiteral("IncCfop"));
    IncCfop->setText(QStringLiteral("..."));
    IncCfop->setToolTip(QStringLiteral("Inclui Cfop´s"));
    connect(IncCfop, &QToolButton::clicked, this, [this] { IncCfopClick(); });
    p.Em(IncCfop, {7, 2});
    // These groups are kept in members because the handlers and PGravaCampos use them directly.
    ATRIBUI_DECLARADOS(p.Declara(kOpGeracoes), GeraRec, GeraCtb, GeraLivros, GeraLivIPI, GeraPagar, InfContaCxa,
                      ImprimeNf);
}

void TCadTipoOP::CriaPaginaComplementos()
{
    // The page has two columns of switches, then the base-reduction group, the percentage and the
    // consignment groups.
    TDeclaraPagina p = Declara(TabComp);
    p.Declara(kOpComplementos);
    // The number of tax switches (ten), so the group below takes the first free row of column 1
    // and the label and edit follow it.
    const int l = int(std::size(kOpComplementosImpostos));
    p.Declara(kOpComplementosImpostos);
    p.Grupo(QStringLiteral("ICMS com base reduzida para NFs únicas"), QString(), {l, 1}).Declara(kOpBaseReduzida);
    // The PIS/COFINS percentage is built by hand, registered by name and added to m_editaveis;
    // PTestaopcao shows or hides it together with this label.
    auto* lbPc = new QLabel(QStringLiteral("Perc. Pis Cofins"), TabComp);
    lbPc->setObjectName(QStringLiteral("lbPercPC"));
    auto* percPc = new TEditNumerico(TabComp, 2);
    percPc->setObjectName(QStringLiteral("PercPC"));
    lbPc->setBuddy(percPc);
    m_controles.insert(QStringLiteral("PercPC"), percPc);
    m_editaveis << percPc;
    // Never shown and not in m_editaveis; it only carries PERCENTUAL from the row to the row and
    // into the listing.
    auto* percentual = new TEditNumerico(TabComp, 2);
    percentual->setObjectName(QStringLiteral("Percentual"));
    percentual->setVisible(false);
    m_controles.insert(QStringLiteral("Percentual"), percentual);
    // Below the base-reduction group: the label, then the edit.
    p.Em(lbPc, {l + 1, 1});
    p.Em(percPc, {l + 2, 1});
    // Consigned goods received and goods sent on consignment.
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Mercadoria Consignada"), QString(), {14, 0, 1, 2})
                          .Declara(kOpConsignacaoRecebida),
                      EntConsig, ConsigNaoVd, FatMercConsig);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Mercadoria em Consignação"), QString(), {15, 0, 1, 2})
                          .Declara(kOpConsignacaoEnviada),
                      SaidaConsig, DevolConsig, FatConsig);
}

void TCadTipoOP::CriaPaginaIntegracao()
{
    // The three integrations, then the bank data group, the cheque box and the link with a finance
    // company.
    TDeclaraPagina p = Declara(TabInt);
    ATRIBUI_DECLARADOS(p.Declara(kOpIntegracoes), IntBan, IntCxa, IntPreData);
    // Registered by name so that the kind rules can open it, and so that abreBanco can test
    // whether it is open.
    TDeclaraPagina banco = p.Grupo(QStringLiteral("&Dados Bancários"), QStringLiteral("DadBan"), {1, 0, 1, 2}, &DadBan);
    m_controles.insert(DadBan->objectName(), DadBan);
    // Each code with its lookup list beside it; the agencies follow the
    // bank and the accounts the agency.
    auto edit = [&](const char* nome, const char* lista, const QString& rotulo, int max, int linha,
                    TCodigoDescricao*& caixa) {
        caixa = new TCodigoDescricao(DadBan);
        QLineEdit* e = caixa->Codigo();
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(max);
        // The list's name is what kListasEscape and Controle look up.
        caixa->Lista()->setObjectName(QString::fromLatin1(lista));
        caixa->Lista()->setMinimumWidth(160);
        m_controles.insert(caixa->Lista()->objectName(), caixa->Lista());
        banco.Em(new QLabel(rotulo, DadBan), {linha, 0});
        banco.Em(caixa, {linha, 1});
        // Both the code and its list open and close with the fields.
        m_editaveis << e << caixa->Lista();
        return e;
    };
    // Maximum lengths: four for the bank, five for the agency, eleven for the account.
    CodBanco = edit("CodBanco", "MostraBanco", QStringLiteral("Banco"), 4, 0, MostraBanco);
    CodAgen = edit("CodAgen", "MostraAgencia", QStringLiteral("Agência"), 5, 1, MostraAgencia);
    Conta = edit("Conta", "MostraConta", QStringLiteral("Conta"), 11, 2, MostraConta);
    // A bank change reloads the agencies of that bank, and an agency change reloads the accounts
    // of that bank and agency.
    connect(MostraBanco, &TCodigoDescricao::CodigoMudou, this, [this] {
        PCarregaAgencias(MostraAgencia, Conexao(), CodBanco->text());
    });
    connect(MostraAgencia, &TCodigoDescricao::CodigoMudou, this, [this] {
        PCarregaContasBancarias(MostraConta, Conexao(), CodBanco->text(), CodAgen->text());
    });
    // m_noOk is set only while Ok checks the record, so these lookups run when the code is left
    // and are skipped by Ok.
    AdicionaCampo(CodBanco, QString(), false, [this] { return m_noOk || CodBancoExit2(); });
    AdicionaCampo(CodAgen, QString(), false, [this] { return m_noOk || CodAgenExit2(); });
    AdicionaCampo(Conta, QString(), false, [this] { return m_noOk || ContaExit2(); });
    // The banks are loaded once while the form is built, not again when a record is shown.
    PCarregaBancos(MostraBanco, Conexao());
    // Right of the bank data, on row 1 column 2; abreBanco opens it only for the pre-dated
    // integration.
    EmiteCheque = p.Caixa(DefCaixa("EmiteCheque", QStringLiteral("&Emite Cheque"), "EMITECHEQUE"), {1, 2});
    CriaVinculoFinanceira(p);
}

// The link with a card administrator or a finance company.
void TCadTipoOP::CriaVinculoFinanceira(TDeclaraPagina& p)
{
    // Row 2 of the page across three columns; registered and added to m_editaveis by hand.
    TDeclaraPagina f = p.Grupo(QStringLiteral("Integração com Financeira/Adm. de Cartões"),
                               QStringLiteral("GroupIntegFinancAdmCart"), {2, 0, 1, 3}, &GroupIntegFinancAdmCart);
    m_controles.insert(GroupIntegFinancAdmCart->objectName(), GroupIntegFinancAdmCart);
    m_editaveis << GroupIntegFinancAdmCart;
    // Its controls follow the box: opened and closed with it.
    f.AoDeclarar = nullptr;
    ATRIBUI_DECLARADOS(f.Declara(kOpVinculo), ckAdmCart, ckFinanceira, OpcaoIntegracaoFinanceiraAdmCart);
    // The code keeps four characters until a kind is chosen; EscolheVinculo sets two for a finance
    // company.
    MostraFinanceiraAdmCart = new TCodigoDescricao(GroupIntegFinancAdmCart);
    MostraFinanceiraAdmCart->Lista()->setObjectName(QStringLiteral("MostraFinanceiraAdmCart"));
    MostraFinanceiraAdmCart->Lista()->setMinimumWidth(160);
    m_editaveis << MostraFinanceiraAdmCart->Lista();
    CodFinanceiraAdmCart = MostraFinanceiraAdmCart->Codigo();
    CodFinanceiraAdmCart->setObjectName(QStringLiteral("CodFinanceiraAdmCart"));
    CodFinanceiraAdmCart->setMaxLength(4);
    RotuloFinanceiraAdmCart = new QLabel(QStringLiteral("Adm. de Cartão / Financeira "), GroupIntegFinancAdmCart);
    f.Em(RotuloFinanceiraAdmCart, {2, 0});
    f.Em(MostraFinanceiraAdmCart, {2, 1});
    // "Nunca Integra" needs no company: its code is emptied and hidden.
    connect(OpcaoIntegracaoFinanceiraAdmCart, &TGrupoRadio::Escolhido, this, [this](const QString& v) {
        if (v == QLatin1String("1"))
            CodFinanceiraAdmCart->clear();
        MostraVinculo();
    });
    // The two boxes exclude each other; the code takes the width of its kind.
    connect(ckAdmCart, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            EscolheVinculo(false);
    });
    connect(ckFinanceira, &QCheckBox::toggled, this, [this](bool m) {
        if (m)
            EscolheVinculo(true);
    });
    // Padded to its kind's width when left (not looked up).
    auto completa = [this] {
        const QString t = CodFinanceiraAdmCart->text().trimmed();
        if (!t.isEmpty() && CodFinanceiraAdmCart->isEnabled())
            MostraFinanceiraAdmCart->SetCodigo(ZeroEsquerda(t, ckFinanceira->isChecked() ? 2 : 4));
        return true;
    };
    // Both leaving the edit and the field check pad the code.
    connect(CodFinanceiraAdmCart, &QLineEdit::editingFinished, this, completa);
    AdicionaCampo(CodFinanceiraAdmCart, QString(), false, completa);
}

// A finance company (two-digit codes) or a card administrator (four).
void TCadTipoOP::EscolheVinculo(bool financeira)
{
    (financeira ? ckAdmCart : ckFinanceira)->setChecked(false);
    // The old code belongs to the other kind, so it is cleared before the width changes.
    CodFinanceiraAdmCart->clear();
    CodFinanceiraAdmCart->setMaxLength(financeira ? 2 : 4);
    // The list is reloaded with the companies of the chosen kind.
    PCarregaListaCodigo(MostraFinanceiraAdmCart, Conexao(),
                        financeira ? TConsultasTipoOP::ListaFinanceiras() : TConsultasTipoOP::ListaCartoes());
}

void TCadTipoOP::CriaPaginaLancamentos()
{
    // Labels above their edits on this page; the copy below keeps that setting.
    TDeclaraPagina p = Declara(TabLanc);
    p.rotuloAcima = true;
    // The descriptions and the pairs' grid are not opened by the options.
    TDeclaraPagina fixos = p;
    fixos.AoDeclarar = nullptr;
    ATRIBUI_DECLARADOS(p.Declara(kOpLancContas), CodEmpresa, ContaDeb, ContaCred, CodigoHis);
    ATRIBUI_DECLARADOS(fixos.Declara(kOpLancDescricoes), DescDebito, DescCredito, DescHistorico);
    // Opens the accounting history register with a wait cursor, restored when AbreTela returns.
    auto* btHist = new QToolButton(TabLanc);
    btHist->setObjectName(QStringLiteral("BtHistoricoContabil"));
    btHist->setText(QStringLiteral("..."));
    btHist->setToolTip(QStringLiteral("Incluir Histórico Contábil"));
    connect(btHist, &QToolButton::clicked, this, [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AbreTela(QStringLiteral("TCadHistCtb"));
        QApplication::restoreOverrideCursor();
    });
    p.Em(btHist, {5, 3});
    // The names list matches each declared item to its member, the four wildcards going into the
    // array.
    AtribuiDeclarados(p.Declara(kOpLancFormulas), {"Formula", "FormulaHistPd1", "FormulaHistPd2", "FormulaHistPd3", "FormulaHistPd4"}, Formula, FormulaHistPd[0], FormulaHistPd[1], FormulaHistPd[2],
                      FormulaHistPd[3]);
    QPushButton *inclui = nullptr, *altera = nullptr, *exclui = nullptr;
    // The pair buttons are used only for their connections and are not kept.
    AtribuiDeclarados(p.Declara(kOpLancBotoes), {"BtIncluiIntCon", "BtAlteraIntCon", "BtExcluiIntCon"}, inclui, altera, exclui);
    connect(inclui, &QPushButton::clicked, this, [this] { BtIncluiIntConClick(); });
    connect(altera, &QPushButton::clicked, this, [this] { BtAlteraIntConClick(); });
    connect(exclui, &QPushButton::clicked, this, [this] { BtExcluiIntConClick(); });
    ATRIBUI_DECLARADOS(fixos.Declara(kOpLancGrade), GridIntCon);
    // A click on a grid row copies that pair into the edits above it.
    connect(GridIntCon, &QTableWidget::cellClicked, this, [this](int linha, int) { CopiaLinha(linha); });
    // Declared with the registering page, so it opens and closes with the fields.
    ATRIBUI_DECLARADOS(p.Declara(kOpContabPosterior), TpContabPosterior);
    CriaListasLancamentos(p);
}

// Drop-down lookups beside the branch, the accounts and the history:
// choosing copies the key into the edit and checks it; typing moves the list
// to the typed key. Checked when left with Enter and when a pair is added;
// not by Ok.
void TCadTipoOP::CriaListasLancamentos(TDeclaraPagina& p)
{
    // Builds a drop-down list beside an edit: "chave" turns the typed text into a list key, and
    // "confere" checks the edit after a choice.
    auto lista = [&](const char* nome, QLineEdit* edit, int linha, int coluna, std::function<QString(const QString&)> chave,
                     std::function<bool()> confere) {
        auto* c = new QComboBox(TabLanc);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(160);
        p.Em(c, {linha, coluna});
        m_editaveis << c;
        // Enter on this list drops it down; see also TrataTecla.
        MarcaAbreListaComEnter(c, edit);
        // activated fires only on a user's choice; the chosen key goes into the edit and the
        // check's result is not used here.
        connect(c, &QComboBox::activated, this, [edit, c, confere](int i) {
            edit->setText(c->itemData(i).toString());
            confere();
        });
        // The signal blocker keeps this change of index from emitting the list's signals; a key
        // not in the list leaves it with no selection.
        connect(edit, &QLineEdit::textChanged, c, [c, chave](const QString& t) {
            const QSignalBlocker b(c);
            c->setCurrentIndex(c->findData(chave(t.trimmed())));
        });
        return c;
    };
    auto igual = [](const QString& t) { return t; };
    // The branch is padded to two characters before the lookup.
    MostraEmpresa = lista("MostraEmpresa", CodEmpresa, 0, 4, [](const QString& t) { return ZeroEsquerda(t, 2); },
                          [this] { return CodEmpresaExit2(); });
    MostraDebito = lista("MostraDebito", ContaDeb, 1, 4, igual, [this] { return ContaDebExit2(); });
    MostraCredito = lista("MostraCredito", ContaCred, 3, 4, igual, [this] { return ContaCredExit2(); });
    // A history is padded to five digits when it is an integer; any other text gives an empty key.
    MostraHistorico = lista("MostraHistorico", CodigoHis, 5, 4,
                            [](const QString& t) { return FValidaInteiro(t) ? ZeroEsquerda(t, 5) : QString(); },
                            [this] { return CodigoHisExit2(); });
    // The lists are filled once, after all four exist.
    CarregaListasPar();
    // Like the bank codes, these checks are skipped while Ok runs; PodeConfirmar checks the branch
    // separately.
    AdicionaCampo(CodEmpresa, QString(), false, [this] { return m_noOk || CodEmpresaExit2(); });
    AdicionaCampo(ContaDeb, QString(), false, [this] { return m_noOk || ContaDebExit2(); });
    AdicionaCampo(ContaCred, QString(), false, [this] { return m_noOk || ContaCredExit2(); });
    AdicionaCampo(CodigoHis, QString(), false, [this] { return m_noOk || CodigoHisExit2(); });
}

void TCadTipoOP::CriaPaginaNfe()
{
    // A single radio group: the adjustment note, stored as its index in NFEAJUSTE.
    TDeclaraPagina p = Declara(TabNfe);
    ATRIBUI_DECLARADOS(p.Declara(kOpNfe), rdNfeComp);
    connect(rdNfeComp, &TGrupoRadio::Escolhido, this, [this](const QString& v) {
        // Ignored while a record is shown or cleared, in consultation and exclusion, and while the
        // group is closed.
        if (m_mostrando || Opcao == TOpcao::Consulta || Opcao == TOpcao::Exclusao || !rdNfeComp->isEnabled())
            return;
        const TPresetAjusteNfe preset = FPresetAjusteNfe(v);
        // An option without a preset warning changes nothing else.
        if (preset.aviso.isEmpty())
            return;
        MsgInformacao(preset.aviso);
        // The wider limit must come before setText, which cuts the text to the limit; LimpaCampos
        // and MostraRegistro restore 25.
        Descricao->setMaxLength(32); // the presets are longer than what is typed
        Descricao->setText(preset.descricao);
        // The preset leaves the second CFOP empty and puts its own first CFOP.
        NOP2->clear();
        NOP->setText(preset.nop);
    });
}

// The switches that open, close or set others.
void TCadTipoOP::LigaDependencias()
{
    // Every choice of kind runs the kind rules through TpOperacaoClick.
    connect(TpOperacao, &TGrupoRadio::Escolhido, this, [this] { TpOperacaoClick(); });
    // Bank data: an integration other than "Nunca Integra" opens the bank
    // group (the pre-dated one also "Emite Cheque" and the bank code);
    // entering the bank code with both at "Nunca Integra" empties and closes it.
    auto abreBanco = [this](bool preDatado) {
        if (!DadBan->isEnabled())
            return;
        for (QWidget* w : std::initializer_list<QWidget*>{CodBanco, CodAgen, Conta, MostraBanco->Lista(),
                                                          MostraAgencia->Lista(), MostraConta->Lista()})
            w->setEnabled(true);
        if (preDatado) {
            EmiteCheque->setEnabled(true);
            CodBanco->setFocus(Qt::OtherFocusReason);
        }
    };
    // "1" is "Nunca Integra": any other choice of the bank integration opens the bank data.
    connect(IntBan, &TGrupoRadio::Escolhido, this, [abreBanco](const QString& v) {
        if (v != QLatin1String("1"))
            abreBanco(false);
    });
    connect(IntPreData, &TGrupoRadio::Escolhido, this, [abreBanco](const QString& v) {
        if (v != QLatin1String("1"))
            abreBanco(true);
    });
    // Leaving the two boxes: with neither checked the link is reset; with
    // one checked the option starts at "Nunca Integra".
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const auto caixa = [this](QWidget* w) { return w == ckAdmCart || w == ckFinanceira; };
        if (!caixa(antes) || caixa(agora) || !ckAdmCart->isEnabled())
            return;
        // With neither box checked the option is emptied, the code cleared and the list closed;
        // with one checked, the option starts at "Nunca Integra" and the code is cleared.
        if (!ckAdmCart->isChecked() && !ckFinanceira->isChecked()) {
            OpcaoIntegracaoFinanceiraAdmCart->Limpa();
            CodFinanceiraAdmCart->clear();
            MostraFinanceiraAdmCart->Lista()->hidePopup();
        } else {
            OpcaoIntegracaoFinanceiraAdmCart->DefineValor(QStringLiteral("1"));
            CodFinanceiraAdmCart->clear();
        }
        MostraVinculo();
    });
    // Entering the bank code while both integrations are at "Nunca Integra" empties the three
    // codes and closes them, their lists and "Emite Cheque".
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora != CodBanco || IntBan->Valor() != QLatin1String("1") || IntPreData->Valor() != QLatin1String("1"))
            return;
        for (QLineEdit* e : {CodBanco, CodAgen, Conta})
            e->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{CodBanco, CodAgen, Conta, MostraBanco->Lista(),
                                                          MostraAgencia->Lista(), MostraConta->Lista(), EmiteCheque})
            w->setEnabled(false);
    });
    // "Sempre Integra" makes the cash account mandatory and "Nunca Integra" makes it optional;
    // "Solicita Confirmação" leaves it as it is.
    connect(IntCxa, &TGrupoRadio::Escolhido, this, [this](const QString& v) {
        if (v == QLatin1String("2"))
            InfContaCxa->DefineValor(QStringLiteral("S"));
        else if (v == QLatin1String("1"))
            InfContaCxa->DefineValor(QStringLiteral("N"));
    });
    // While including or altering, "Não" is refused while the cash integration is "Sempre
    // Integra", and the group goes back to "Sim".
    connect(InfContaCxa, &TGrupoRadio::Escolhido, this, [this](const QString& v) {
        if (m_mostrando || v != QLatin1String("N") || IntCxa->Valor() != QLatin1String("2")
            || (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao))
            return;
        MsgAviso(QStringLiteral("Você escolheu sempre integrar com caixa, portanto a conta caixa deve ser obrigatória."));
        InfContaCxa->DefineValor(QStringLiteral("S"));
    });
    // Purchase returns open "IPI somar ao total" only with NF-e and outside a restricted
    // alteration; unchecking the return also unchecks it.
    connect(qobject_cast<QCheckBox*>(Controle(QStringLiteral("DevCmp"))), &QCheckBox::toggled, this, [this](bool m) {
        auto* ipi = qobject_cast<QCheckBox*>(Controle(QStringLiteral("ckIpiNFNaoDestaca")));
        const bool liga = m && UsaNFe && !(Restrita());
        ipi->setEnabled(liga);
        if (!liga && !m)
            ipi->setChecked(false);
        PHabilitaSTNaoDestaca();
    });
    // The accounting page appears only with "Gera Contabilidade" at "Sim".
    connect(GeraCtb, &TGrupoRadio::Escolhido, this, [this](const QString& v) {
        PageControl1->setTabVisible(PageControl1->indexOf(TabLanc), v == QLatin1String("S"));
    });
}


// ---------------------------------------------------------------- helpers

QString TCadTipoOP::TextoNop(const QLineEdit* e) const
{
    // displayText includes the mask's blanks and slash, so an empty edit reads "    /    ";
    // padding and cutting to 9 gives every CFOP the same width for comparing and writing.
    return e->displayText().leftJustified(9, QLatin1Char(' ')).left(9);
}

TConsultasTipoOP TCadTipoOP::Consultas() const
{
    // A new query object on each call, bound to the current connection.
    return TConsultasTipoOP(Conexao());
}

bool TCadTipoOP::CfopExiste(const QString& cfop)
{
    return Consultas().CfopExiste(cfop);
}

// Altering without the release password: only some controls may change.
bool TCadTipoOP::Restrita() const { return Opcao == TOpcao::Alteracao && !SenhaLiberada; }

void TCadTipoOP::AplicaResultadoCfop(bool ok, const QString& msg, int campo, bool limpa)
{
    // A failure without a message is refused silently; the caller still gets the failure.
    if (ok || msg.isEmpty())
        return;
    // Field 2 means the second CFOP; any other value points at the first.
    QLineEdit* e = campo == 2 ? NOP2 : NOP;
    // The CFOPs are on the first page, which is brought forward so the refused edit shows.
    PageControl1->setCurrentWidget(TabDadInic);
    Recusa(e, msg, limpa);
}

bool TCadTipoOP::NOPExit2()
{
    // The result names the field, the message and whether the field is emptied; the lambda lets
    // the rule look CFOPs up in the database.
    const TResultadoCfop r = FValidaNOP(Tipo(), TextoNop(NOP), [this](const QString& c) { return CfopExiste(c); });
    AplicaResultadoCfop(r.ok, r.mensagem, r.campo, r.limpa);
    return r.ok;
}

bool TCadTipoOP::NOP2Exit2()
{
    const TResultadoCfop r =
        FValidaNOP2(Tipo(), TextoNop(NOP), TextoNop(NOP2), [this](const QString& c) { return CfopExiste(c); });
    // A failure pointing at the first CFOP empties the second and sends the user back to the first
    // one.
    if (!r.ok && r.campo == 1 && !r.mensagem.isEmpty()) {
        // More than two CFOPs go through the first field: this one is emptied.
        NOP2->clear();
        PageControl1->setCurrentWidget(TabDadInic);
        MsgAviso(r.mensagem);
        Foca(NOP);
        return false;
    }
    AplicaResultadoCfop(r.ok, r.mensagem, r.campo, r.limpa);
    return r.ok;
}

bool TCadTipoOP::FGeraNotaUnica()
{
    // Queried anew on every call, which TpOperacaoClick makes on every change of kind in open
    // fields.
    return Consultas().GeraNotaUnica();
}

void TCadTipoOP::PHabilitaSTNaoDestaca()
{
    auto* st = qobject_cast<QCheckBox*>(Controle(QStringLiteral("ckSTNFNaoDestaca")));
    // Open only for kind "B" with purchase returns, outside a restricted alteration, and while the
    // panel and the first CFOP are open.
    const bool liga = Tipo() == QLatin1String("B") && Marcado("DevCmp") && !Restrita() && PainelCampos()->isEnabled()
                      && NOP->isEnabled();
    st->setEnabled(liga);
    // Closing it also unchecks it, except while a record is shown, so stored values survive the
    // display.
    if (!liga && !m_mostrando)
        st->setChecked(false);
}

// ---------------------------------------------------------------- kind rules

void TCadTipoOP::PHabilitaOpcao()
{
    // In a restricted alteration nothing is reopened; FechaProtegidos decides instead.
    if (Restrita())
        return;
    // Names not registered are skipped.
    for (const char* nome : kAbertosPorTipo)
        if (QWidget* w = Controle(QString::fromLatin1(nome)))
            w->setEnabled(true);
    for (const char* nome : kMostradosPorTipo)
        Controle(QString::fromLatin1(nome))->setVisible(true);
    // Purchase returns open the non-highlighted IPI box only with NF-e.
    Controle(QStringLiteral("ckIpiNFNaoDestaca"))->setEnabled(Marcado("DevCmp") && UsaNFe);
    Controle(QStringLiteral("UsaSus"))->setVisible(false);
    Controle(QStringLiteral("GravaCusto"))->setVisible(false);
    // The second CFOP starts closed and hidden; a "Mostra" rule in PTestaopcao shows and opens it.
    NOP2->setEnabled(false);
    NOP2->setVisible(false);
    lbNOP2->setVisible(false);
}

void TCadTipoOP::PTestaopcao()
{
    // The rules come in order as pairs of a control's name and an action, computed from the kind,
    // the optional columns, purchase returns and NF-e.
    const TRegrasControles regras =
        FRegrasTipoOperacao(Tipo(), TemUsaSus, TemGravaCusto, Marcado("DevCmp"), UsaNFe);
    for (const auto& [nome, acao] : regras) {
        QList<QWidget*> alvos;
        // "NOP2" and "PercPC" also carry their labels; an unknown name gives no targets and is
        // skipped.
        if (nome == QLatin1String("NOP2"))
            alvos = {NOP2, lbNOP2};
        else if (nome == QLatin1String("PercPC"))
            alvos = {Controle(nome), findChild<QLabel*>(QStringLiteral("lbPercPC"))};
        else if (QWidget* w = Controle(nome))
            alvos = {w};
        for (QWidget* w : alvos) {
            switch (acao) {
            case TAcaoControle::Liga: w->setEnabled(true); break;
            case TAcaoControle::Desliga: w->setEnabled(false); break;
            case TAcaoControle::Mostra:
                w->setVisible(true);
                if (w == NOP2)
                    w->setEnabled(true);
                break;
            case TAcaoControle::Esconde: w->setVisible(false); break;
            case TAcaoControle::Limpa:
            case TAcaoControle::LimpaDesliga:
                // Only check boxes are cleared, and never while a record is shown.
                if (auto* c = qobject_cast<QCheckBox*>(w); c && !m_mostrando)
                    c->setChecked(false);
                if (acao == TAcaoControle::LimpaDesliga)
                    w->setEnabled(false);
                break;
            }
        }
    }
    // Protection runs after the rules, so it overrides what they opened.
    if (Restrita())
        FechaProtegidos();
}

void TCadTipoOP::FechaProtegidos()
{
    // Protected controls are closed, then those the kind may change without the password are
    // reopened; the description always stays open.
    for (const QString& nome : FControlesProtegidos())
        if (QWidget* w = Controle(nome))
            w->setEnabled(false);
    for (const QString& nome : FLiberadosSemSenha(Tipo()))
        if (QWidget* w = Controle(nome))
            w->setEnabled(true);
    Descricao->setEnabled(true);
}

void TCadTipoOP::TpOperacaoClick()
{
    const QString tipo = Tipo();
    // A kind without a second CFOP drops the one typed.
    if (!FTipoUsaNop2(tipo))
        NOP2->clear();
    // The INSS box shows only for kind "1" on a branch with NFS-e.
    Controle(QStringLiteral("ckINSSNfs"))->setVisible(tipo == QLatin1String("1") && UsaNFSe);
    // With both the first CFOP and the description closed, only the second CFOP's visibility
    // follows the kind, and no control is opened.
    if (!NOP->isEnabled() && !Descricao->isEnabled()) {
        // Fields closed (idle, consultation): only what is shown changes.
        NOP2->setVisible(FTipoUsaNop2(tipo));
        lbNOP2->setVisible(FTipoUsaNop2(tipo));
        return;
    }
    // The baseline first, then the rules; the reverse order would let the baseline undo the rules.
    PHabilitaOpcao();
    PTestaopcao();
    const bool saida1a4 = FTipoVendaOuServico(tipo);
    Controle(QStringLiteral("SomenteImportacao"))->setVisible(saida1a4);
    auto* red = qobject_cast<QCheckBox*>(Controle(QStringLiteral("DescontoBaseRedICMS")));
    // The base-reduction discount opens for the sale kinds that FTipoVendaOuServico accepts,
    // except "1", and only when FGeraNotaUnica answers true.
    const bool liga = saida1a4 && tipo != QLatin1String("1") && FGeraNotaUnica();
    red->setEnabled(liga);
    if (!liga && !m_mostrando)
        red->setChecked(false);
    PHabilitaSTNaoDestaca();
}

// ---------------------------------------------------------------- fields

void TCadTipoOP::HabilitaCampos(bool habilita)
{
    // The base opens or closes its own fields first, then every control registered by the pages.
    TCadastroPadrao::HabilitaCampos(habilita);
    for (QWidget* w : std::as_const(m_editaveis))
        w->setEnabled(habilita);
    // Closing stops here: the kind rules apply only to open fields.
    if (!habilita)
        return;
    rdNfeComp->setEnabled(Opcao != TOpcao::Consulta);
    // Without the password an alteration cannot change the kind.
    if (Opcao == TOpcao::Alteracao && !SenhaLiberada)
        Controle(QStringLiteral("TpOperacao"))->setEnabled(false);
    // Applies the kind rules to the fields just opened.
    TpOperacaoClick();
    // The ISS exemption opens only for kinds "1" and "4", outside a restricted alteration.
    Controle(QStringLiteral("IsencaoISS"))
        ->setEnabled(!Restrita() && (Tipo() == QLatin1String("1") || Tipo() == QLatin1String("4")));
}

void TCadTipoOP::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    // The description returns to 25 characters after a preset or a long stored text.
    Descricao->setMaxLength(25);
    // m_mostrando keeps the handlers from warning, applying presets or clearing boxes while the
    // fields are reset.
    m_mostrando = true;
    // Every registered check box is unchecked, whatever page it is on.
    for (QWidget* w : std::as_const(m_editaveis))
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(false);
    Observacao->clear();
    NOP->clear();
    NOP2->clear();
    for (QLineEdit* e : {CodBanco, CodAgen, Conta, CodFinanceiraAdmCart})
        e->clear();
    for (TGrupoRadio* r : {GeraRec, GeraCtb, GeraPagar, EntConsig, DevolConsig, SaidaConsig, ConsigNaoVd})
        r->DefineValor(QStringLiteral("N"));
    // A new type goes to the ICMS book: "not booked" left as the default
    // silently kept its invoices out of the Sintegra file.
    GeraLivros->DefineValor(QStringLiteral("1"));
    GeraLivIPI->DefineValor(QStringLiteral("2"));
    // Signals are blocked so that setting "Nunca Integra" does not run the bank data handlers.
    for (TGrupoRadio* r : {IntBan, IntCxa, IntPreData})
        r->blockSignals(true), r->DefineValor(QStringLiteral("1")), r->blockSignals(false);
    OpcaoIntegracaoFinanceiraAdmCart->Limpa();
    ckAdmCart->setChecked(false);
    ckFinanceira->setChecked(false);
    MostraVinculo();
    rdNfeComp->DefineValor(QStringLiteral("0"));
    LimpaEditsPar();
    GridIntCon->clearContents();
    // The pairs' grid keeps one empty row.
    GridIntCon->setRowCount(1);
    TpContabPosterior->DefineValor(QStringLiteral("1"));
    // Cleared before the kind is set, so the kind is treated as a user's choice.
    m_mostrando = false;
    TpOperacao->DefineValor(QStringLiteral("1"));
    qobject_cast<TEditNumerico*>(Controle(QStringLiteral("PercPC")))->SetValor(0);
    qobject_cast<TEditNumerico*>(Controle(QStringLiteral("Percentual")))->SetValor(0);
    // No stored adjustment is kept for a new record.
    m_nfeAjusteGravado.clear();
}

void TCadTipoOP::MostraRegistro()
{
    // A stored description may be a preset longer than what is typed.
    Descricao->setMaxLength(32);
    TCadastroPadrao::MostraRegistro();
    // A text of up to 25 characters returns the limit to 25; a 30-character preset keeps 32.
    if (Descricao->text().size() <= 25)
        Descricao->setMaxLength(25);
    // The hand-read values follow the base's fields, then the pairs and the export button.
    PMostraDados();
    PMostraLancs();
    MostraRegistroConsulta();
}

void TCadTipoOP::PMostraDados()
{
    // With no row nothing is read.
    if (Tabela().IsEmpty())
        return;
    auto col = [this](const char* c) { return Tabela().FieldByName(QString::fromLatin1(c)).AsString(); };
    // Set for the whole read so that the handlers fired by the values leave boxes and presets
    // alone.
    m_mostrando = true;
    // The kind first, so that the rules it triggers are in place before the switches are set.
    TpOperacao->DefineValor(col("TPOPERACAO"));
    Observacao->setPlainText(col("OBSERVACAO"));
    NOP->setText(col("NOP"));
    NOP2->setText(col("NOP2"));
    // The declared boxes and groups, each as its declaration keeps it.
    m_colunas.Mostra([this](const QString& c) { return Tabela().FieldByName(c).AsString(); });
    // The exceptions: the boxes that do not show the IPI/ST of a purchase
    // return are read only for returns.
    const bool devCmp = col("DEVCMP") == QLatin1String("S");
    // Read after the declared columns so these values win; without a purchase return the two boxes
    // show unchecked whatever is stored.
    Marca("ckIpiNFNaoDestaca", devCmp && col("IPINFNAODESTACA") == QLatin1String("S"));
    Marca("ckSTNFNaoDestaca", devCmp && col("STNFNAODESTACA") == QLatin1String("S"));
    Marca("SomenteImportacao", col("SOMENTEIMPORTACAO") == QLatin1String("S"));
    // The optional columns are read only where they exist.
    if (TemUsaSus)
        Marca("UsaSus", col("USASUSNF") == QLatin1String("S"));
    if (TemGravaCusto)
        Marca("GravaCusto", col("GRAVACUSTO") == QLatin1String("S"));
    GeraLivros->DefineValor(col("GERALIVROS"));
    // Blocked so that the stored integrations do not open the bank data or reset the cash account.
    for (auto [r, c] : {std::pair{IntBan, "INTBAN"}, {IntCxa, "INTCXA"}, {IntPreData, "INTPREDATA"}}) {
        r->blockSignals(true);
        r->DefineValor(col(c));
        r->blockSignals(false);
    }
    CodBanco->setText(col("CODBANCO"));
    CodAgen->setText(col("CODAGEN"));
    Conta->setText(col("CONTA"));
    // An empty stored option leaves the link option with nothing chosen.
    if (col("OPCAOVINCULO").isEmpty())
        OpcaoIntegracaoFinanceiraAdmCart->Limpa();
    else
        OpcaoIntegracaoFinanceiraAdmCart->DefineValor(col("OPCAOVINCULO"));
    const QString vinculo = col("TIPOVINCULO");
    // Any other stored kind, empty included, leaves the boxes as they were.
    if (vinculo == QLatin1String("A") || vinculo == QLatin1String("F") || vinculo == QLatin1String("N")) {
        ckAdmCart->setChecked(vinculo == QLatin1String("A"));
        ckFinanceira->setChecked(vinculo == QLatin1String("F"));
    }
    // After the boxes: checking one runs EscolheVinculo, which clears the code, so the stored code
    // must come later.
    CodFinanceiraAdmCart->setText(col("CODVINCULO"));
    MostraVinculo();
    qobject_cast<TEditNumerico*>(Controle(QStringLiteral("PercPC")))
        ->SetValor(Tabela().FieldByName(QStringLiteral("PERCPISCOFINS")).AsFloat());
    qobject_cast<TEditNumerico*>(Controle(QStringLiteral("Percentual")))
        ->SetValor(Tabela().FieldByName(QStringLiteral("PERCENTUAL")).AsFloat());
    // The stored adjustment is kept even without NF-e, when the group is not updated.
    m_nfeAjusteGravado = col("NFEAJUSTE");
    if (UsaNFe)
        rdNfeComp->DefineValor(m_nfeAjusteGravado.isEmpty() ? QStringLiteral("0") : m_nfeAjusteGravado);
    m_mostrando = false;
}

void TCadTipoOP::PGravaCampos(bool inclusao)
{
    // The base writes its own fields first; the columns below are written over it.
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    auto poe = [&t](const char* c, const QString& v) { t.FieldByName(QString::fromLatin1(c)).SetAsString(v); };
    auto nulo = [&t](const char* c) { t.FieldByName(QString::fromLatin1(c)).Clear(); };
    const QString tipo = Tipo();
    // Protected switches whose controls stayed closed keep their stored values.
    auto aberto = [this](const char* nome) {
        QWidget* w = Controle(QString::fromLatin1(nome));
        return !(Restrita() && FControlesProtegidos().contains(QString::fromLatin1(nome)) && w && !w->isEnabled());
    };
    poe("DESCRICAO", Descricao->text());
    // Written as TextoNop gives it, nine characters with the mask's blanks.
    poe("NOP", TextoNop(NOP));
    t.FieldByName(QStringLiteral("PERCENTUAL"))
        .SetAsFloat(qobject_cast<TEditNumerico*>(Controle(QStringLiteral("Percentual")))->Valor());
    poe("OBSERVACAO", Observacao->toPlainText());
    // A kind without a second CFOP stores it as null.
    if (FTipoUsaNop2(tipo))
        poe("NOP2", TextoNop(NOP2));
    else
        nulo("NOP2");
    t.FieldByName(QStringLiteral("PERCPISCOFINS"))
        .SetAsFloat(qobject_cast<TEditNumerico*>(Controle(QStringLiteral("PercPC")))->Valor());
    const bool saida1a4 = FTipoVendaOuServico(tipo);
    // "S" only for the sale kinds with the box checked, otherwise empty; likewise GRAVACUSTO only
    // for kind "A".
    if (TemUsaSus)
        poe("USASUSNF", saida1a4 && Marcado("UsaSus") ? QStringLiteral("S") : QString());
    if (TemGravaCusto)
        poe("GRAVACUSTO", tipo == QLatin1String("A") && Marcado("GravaCusto") ? QStringLiteral("S") : QString());
    // Needs the box checked, a sale kind and the box visible within the form.
    poe("SOMENTEIMPORTACAO",
        SN(Marcado("SomenteImportacao") && saida1a4 && Controle(QStringLiteral("SomenteImportacao"))->isVisibleTo(this)));
    if (aberto("TpOperacao"))
        poe("TPOPERACAO", tipo);
    // The four columns of kSempreGravadas are written even when their controls are protected and
    // closed.
    for (const TColunasDeclaradas::TColuna& c : m_colunas.Lista()) {
        if (!kSempreGravadas.contains(c.coluna) && !aberto(c.controle->objectName().toLatin1().constData()))
            continue;
        const QVariant valor = c.Valor();
        // A null value from the declaration, such as an unchecked box declared NuloDesmarcada,
        // empties the column.
        if (valor.isNull())
            t.FieldByName(c.coluna).Clear();
        else
            t.FieldByName(c.coluna).SetAsString(valor.toString());
    }
    const bool devCmp = Marcado("DevCmp");
    // Written when the box may change, and always when purchase returns are off, which stores "N".
    if (aberto("ckIpiNFNaoDestaca") || !devCmp)
        poe("IPINFNAODESTACA", SN(devCmp && Marcado("ckIpiNFNaoDestaca")));
    poe("STNFNAODESTACA", SN(devCmp && Marcado("ckSTNFNaoDestaca")));
    poe("GERALIVROS", GeraLivros->Valor());
    // Each integration is written only when its group may change.
    for (auto [r, c] : {std::pair{IntBan, "INTBAN"}, {IntCxa, "INTCXA"}, {IntPreData, "INTPREDATA"}})
        if (aberto(r->objectName().toLatin1().constData()))
            poe(c, r->Valor());
    if (aberto("GroupIntegFinancAdmCart")) {
        // An option with nothing chosen leaves the stored one.
        if (!OpcaoIntegracaoFinanceiraAdmCart->Valor().isEmpty())
            poe("OPCAOVINCULO", OpcaoIntegracaoFinanceiraAdmCart->Valor());
        poe("TIPOVINCULO", ckAdmCart->isChecked()      ? QStringLiteral("A")
                           : ckFinanceira->isChecked() ? QStringLiteral("F")
                                                       : QStringLiteral("N"));
        // With neither box checked the stored code is kept while the kind becomes "N".
        if (ckAdmCart->isChecked() || ckFinanceira->isChecked())
            poe("CODVINCULO", CodFinanceiraAdmCart->text());
    }
    poe("CODBANCO", CodBanco->text());
    poe("CODAGEN", CodAgen->text());
    poe("CONTA", Conta->text());
    if (UsaNFe)
        poe("NFEAJUSTE", QString::number(qMax(0, rdNfeComp->ItemIndex())));
}

void TCadTipoOP::AntesGravar()
{
    // The row, its integration row and its audit row in the Ok transaction.
    const QString acao = Opcao == TOpcao::Inclusao ? QStringLiteral("I") : QStringLiteral("A");
    TCadastroPadrao::AntesGravar();
    // The code to copy to the secondary database, consumed by Confirma after the commit.
    m_copiaPendente = CodOper->text();
    // The accounting pairs are saved in the same transaction as the row.
    PGravaLancs();
    if (LoginContext().UsarLog)
        GravaMovLog(Conexao(), QStringLiteral("CdOperc"), CodOper->text(), acao);
}

bool TCadTipoOP::FValidaOperacaoTroca()
{
    // Passes when no exchange operation is set or when it is another code.
    const QString troca = Consultas().OperacaoTroca();
    if (troca.isEmpty() || troca != CodOper->text().trimmed())
        return true;
    // The PDV exchange operation must stay of kind "A" with sale returns.
    if (Tipo() == QLatin1String("A") && Marcado("DevVenda"))
        return true;
    MsgInformacao(QStringLiteral("Não será possível aplicar as alterações realizadas.\rEste tipo de operação está "
                                 "sendo usado como troca no PDV, e deve ser do tipo:\r\"A - Ent. Via Doc. Próprio\" e "
                                 "\"Devolução de Vendas\"."));
    return false;
}

bool TCadTipoOP::PodeConfirmar()
{
    // The branch is checked before m_noOk is set, because its field check is skipped while Ok
    // runs.
    if (!CodEmpresaExit2())
        return false;
    m_noOk = true;
    // m_noOk skips the bank, branch, account and history lookups during the base checks, and is
    // cleared after.
    const bool ok = PodeConfirmarTipo();
    m_noOk = false;
    return ok;
}

bool TCadTipoOP::PodeConfirmarTipo()
{
    // The CFOPs are checked first, only when typed and open, so a refusal points at them before
    // anything else.
    if (TextoNop(NOP) != NopVazio() && NOP->isEnabled() && !NOPExit2())
        return false;
    if (TextoNop(NOP2) != NopVazio() && NOP2->isEnabled() && !NOP2Exit2())
        return false;
    // The base checks the key and the declared fields.
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    if (UsaNFe) {
        // With NF-e, the adjustment option must agree with the kind and the two CFOPs.
        const TResultadoCfop r = FValidaAjusteAtivo(Tipo(), rdNfeComp->ItemIndex(), TextoNop(NOP), TextoNop(NOP2));
        if (!r.ok) {
            AplicaResultadoCfop(r.ok, r.mensagem, r.campo, r.limpa);
            return false;
        }
    }
    // Checked here too, after the CFOPs and the adjustment.
    if (Descricao->text().trimmed().isEmpty())
        return Recusa(Descricao, QStringLiteral("Descrição não pode ficar em branco!"), false);
    // The combination of switches is read through Marcado and checked as a whole; a refusal may
    // name a control to focus.
    const TRecusaTipoOP r = FValidaChavesTipoOP(FChavesTipoOP([this](const char* nome) { return Marcado(nome); }));
    if (!r.ok) {
        MsgAviso(r.mensagem);
        if (!r.foco.isEmpty()) {
            QWidget* w = Controle(r.foco);
            // When "Gera Receber" is closed the focus goes to "Devolução de Compras" instead.
            if (r.foco == QLatin1String("GeraRec") && !w->isEnabled())
                w = Controle(QStringLiteral("DevCmp"));
            Foca(w);
        }
        return false;
    }
    // Only an alteration can touch the PDV exchange operation.
    if (Opcao == TOpcao::Alteracao && !FValidaOperacaoTroca())
        return false;
    return true;
}

// ---------------------------------------------------------------- options

bool TCadTipoOP::PedeSenha()
{
    // Asks again after each wrong password; only cancelling the dialog returns false.
    for (;;) {
        QString senha;
        if (!FInputSenha(QStringLiteral("Informe a Senha de Liberação"), QStringLiteral("Senha:"), senha, this))
            return false;
        // The password is compared in upper case and trimmed, against the movement date; a match
        // frees all the fields until the next option.
        if (FSenhaLiberacaoConfere(senha.trimmed().toUpper(), LoginContext().DataMovimento)) {
            SenhaLiberada = true;
            return true;
        }
        MsgInformacao(QStringLiteral("Senha de liberação incorreta!"));
    }
}

// Only the last three characters are kept: a proposal of "1000" becomes "000".
QString TCadTipoOP::ProximoCod()
{
    // Three digits: after "999" the proposal turns back to "000".
    return TCadastroPadrao::ProximoCod().right(3);
}

void TCadTipoOP::AbreOpcao()
{
    // Reopening after a save or a deletion keeps the password already given and asks nothing.
    if (m_reabrindo) {
        TCadastroPadrao::AbreOpcao();
        PageControl1->setCurrentWidget(TabDadInic);
        return;
    }
    // Each new option starts without the password and with export closed.
    SenhaLiberada = false;
    btExportar->setEnabled(false);
    PageControl1->setCurrentWidget(TabDadInic);
    if (Opcao == TOpcao::Exclusao) {
        // Deletion needs the password; declining the question or cancelling the password cancels
        // the option.
        if (!MsgPergunta(QStringLiteral("O sistema somente irá permitir que este tipo de operação seja excluído "
                                        "informando a senha de liberação.\rDeseja informar a senha de liberação agora?"),
                         QStringLiteral("Exclusão de Tipo de Operação"))
            || !PedeSenha()) {
            Cancelar();
            return;
        }
        TCadastroPadrao::AbreOpcao();
        return;
    }
    if (Opcao == TOpcao::Alteracao) {
        // Altering asks whether to give the password: "yes" then a cancelled password cancels;
        // "no" goes on with a restricted alteration.
        if (MsgPergunta(QStringLiteral("O sistema irá permitir que você altere apenas alguns campos no cadastro de "
                                       "tipo de operação.\rCaso necessite alterar todos os campos, informe a senha de "
                                       "liberação."),
                        QStringLiteral("Alteração de Tipo de Operação"))
            && !PedeSenha()) {
            Cancelar();
            return;
        }
    }
    TCadastroPadrao::AbreOpcao();
    // A new type starts active.
    if (Opcao == TOpcao::Inclusao)
        Marca("chTpAtivo", true);
}

void TCadTipoOP::Confirma()
{
    // Cleared first, so only a save reached in this Confirma leaves a code to copy.
    m_copiaPendente.clear();
    // The base may reopen the option after saving; m_reabrindo keeps AbreOpcao from asking again.
    m_reabrindo = true;
    TCadastroPadrao::Confirma();
    m_reabrindo = false;
    // The secondary copy only after the main database has committed.
    const QString codigo = m_copiaPendente;
    // Cleared before copying, so the copy runs once.
    m_copiaPendente.clear();
    if (!codigo.isEmpty())
        CopiaParaSecundario(codigo);
}

void TCadTipoOP::AposFalhaGravacao()
{
    // A failed save leaves nothing to copy.
    m_copiaPendente.clear();
    TCadastroPadrao::AposFalhaGravacao();
}

void TCadTipoOP::CopiaParaSecundario(const QString& codigo)
{
    // Without a secondary database nothing happens.
    if (!m_secundaria)
        return;
    // A failure is reported and not passed on; the main database already holds the change.
    try {
        PCopiaCdOperc(Conexao(), m_secundaria, codigo);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a cópia do Tipo de Operação para o banco de dados "
                                "secundário:\r")
                 + QString::fromUtf8(e.what()));
    }
}

void TCadTipoOP::MostraRegistroConsulta()
{
    // Export opens only in consultation with a secondary database.
    btExportar->setEnabled(m_secundaria != nullptr && Opcao == TOpcao::Consulta);
}

void TCadTipoOP::ExcluiRegistro(bool daGrade)
{
    Q_UNUSED(daGrade);
    // Built before the deletion; Excluido is called on it only after the commit.
    TAvisoExclusao aviso(this);
    // Taken from the table before deleting, as the row will be gone.
    const QString codigo = Tabela().FieldByName(QStringLiteral("CODOPER")).AsString();
    if (MsgPergunta(MsgConfirmaExclusao)) {
        // A reason not to delete stops before the transaction.
        if (const QString motivo = Consultas().MotivoNaoExclui(Tipo(), CodOper->text()); !motivo.isEmpty()) {
            MsgAviso(motivo);
            return;
        }
        try {
            // The type, its user links, its accounting pairs of every branch,
            // its integration and audit rows: all or nothing.
            TTransacao transacao(Conexao());
            Consultas().ApagaVinculos(codigo);
            Gravador().Exclui(Tabela());
            if (LoginContext().UsarLog)
                GravaMovLog(Conexao(), QStringLiteral("CdOperc"), codigo, QStringLiteral("E"));
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            // After a failure the table is reopened before the message.
            Tabela().Close();
            Tabela().Open();
            MsgErro(QStringLiteral("Ocorreu um erro durante a operação:\r") + QString::fromUtf8(e.what())
                        + QStringLiteral("\rTente novamente!"),
                    QStringLiteral("Erro"));
            return;
        }
        // The secondary row is deleted only after the main commit; its failure is reported and the
        // main deletion stands.
        if (m_secundaria) {
            try {
                PApagaCdOpercRemoto(Conexao(), m_secundaria, codigo);
            } catch (const std::exception& e) {
                MsgAviso(QStringLiteral("Ocorreu um erro durante a exclusão do Tipo de Operação no banco de dados "
                                        "secundário:\r")
                         + QString::fromUtf8(e.what()));
            }
        }
    }
    // Reached also when the deletion is declined; in consultation an empty table cancels,
    // otherwise the consultation returns.
    if (EmConsulta) {
        if (Tabela().IsEmpty()) {
            Cancelar();
            return;
        }
        VoltaCons();
        return;
    }
    // Reopens the option without asking for the password again.
    m_reabrindo = true;
    TCadastroPadrao::AbreOpcao();
    m_reabrindo = false;
}

void TCadTipoOP::IncCfopClick()
{
    // Only the users MESTRE and ADMIN, in any case and with spaces trimmed, open the CFOP register
    // from here.
    const QString u = LoginContext().Usuario.trimmed().toUpper();
    if (u != QLatin1String("MESTRE") && u != QLatin1String("ADMIN")) {
        MsgInformacao(QStringLiteral("Só os usuários MESTRE ou ADMIN podem acessar este cadastro através\rdeste botão. "
                                     "No menu principal dos Livros Fiscais outros usuários\rliberados também poderão "
                                     "fazê-lo!"));
        return;
    }
    AbreTela(QStringLiteral("TFCdCFOP"));
}

// ---------------------------------------------------------------- listing

void TCadTipoOP::PGeraImpressao(TEscritorLista& escritor)
{
    // The title, the column layout and the width come from kConfigTipoOP.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // Walks every row from the first; the cursor ends past the last.
    for (t.First(); !t.Eof(); t.Next()) {
        auto campo = [&t](const char* col) { return t.FieldByName(QString::fromLatin1(col)).AsString(); };
        // Each row gives pieces of text with their column and whether they end a line; the
        // percentage is passed apart as a number.
        for (const TTextoListaTipoOP& texto :
             FLinhasListaTipoOP(campo, t.FieldByName(QStringLiteral("PERCENTUAL")).AsFloat()))
            escritor.Coluna(texto.Texto, texto.Coluna, texto.FimLinha);
    }
    escritor.Finaliza();
}

bool TCadTipoOP::TrataTecla(QKeyEvent* e)
{
    // Enter in the memo is a new line; the arrows move within it.
    if (focusWidget() == Observacao
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Up))
        return false;
    // Looks up any child of the form by object name.
    const auto controle = [this](const char* nome) { return findChild<QWidget*>(QLatin1String(nome)); };
    if (e->key() == Qt::Key_Escape) {
        // Only the list whose view holds the key's target is acted on; the others are skipped.
        for (const TListaEscape& l : kListasEscape) {
            // The list's view takes keys only while dropped down (the
            // combo's own popup handling may have hidden it already).
            auto* lista = qobject_cast<QComboBox*>(controle(l.lista));
            QWidget* tecla = ControleDaTecla();
            if (!tecla || !lista->view() || (tecla != lista->view() && !lista->view()->isAncestorOf(tecla)))
                continue;
            // Closes the list, empties its code and its choice, and moves the focus as the table
            // says.
            lista->hidePopup();
            qobject_cast<QLineEdit*>(controle(l.codigo))->clear();
            lista->setCurrentIndex(-1);
            controle(l.foco)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // Only plain Enter, or Enter on the keypad, is handled here.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        QWidget* foco = focusWidget();
        // Enter on an empty code goes into its list, dropped down.
        for (TCodigoDescricao* c : {MostraBanco, MostraAgencia, MostraConta, MostraFinanceiraAdmCart}) {
            // Only an empty code whose list is open and visible drops down; a typed code goes on
            // to the usual Enter handling.
            if (foco != c->Codigo() || !c->Codigo()->text().trimmed().isEmpty() || !c->Lista()->isEnabled()
                || !c->Lista()->isVisible())
                continue;
            c->Lista()->setFocus(Qt::OtherFocusReason);
            c->Lista()->showPopup();
            return true;
        }
        const QString tipo = TpOperacao->Valor();
        for (const TAtalhoTipoOP& a : kAtalhosTipoOP) {
            QWidget* de = controle(a.de);
            // A shortcut applies when the focus is inside its switch and the kind is one of its
            // kinds.
            if (!foco || !de || !de->isAncestorOf(foco) || tipo.size() != 1 || !QString::fromLatin1(a.tipos).contains(tipo))
                continue;
            // An empty page name keeps the current page.
            if (*a.pagina)
                PageControl1->setCurrentWidget(controle(a.pagina));
            // A group target takes the focus on its checked button.
            QWidget* alvo = FBotaoDoGrupo(controle(a.para));
            if (alvo && alvo->isEnabled())
                alvo->setFocus(Qt::OtherFocusReason);
            // The Enter is taken even when the target is closed and gets no focus.
            return true;
        }
    }
    // Every other key goes to the base handling.
    return TCadastroPadrao::TrataTecla(e);
}
