// Update steps of the 11.05 to 11.08 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

using namespace passos;

namespace {

// The factory cost password, stored as a salted hash like every password of
// the system: an installation sets its own on the settings screen.
const char* const SenhaCustoFabrica = "CUSTOS";

// The cost password column holds a salted hash, so it is as wide as the other
// password columns and has no column default (a hash is made per row); the
// rows without one get the factory value's hash, bound as a parameter.
void PCriaSenhaCusto(TAtualizaBaseDados& a)
{
    Campos(a, "PARACAD", "SENHACUSTO VARCHAR200");
    if (!Existe(a, QStringLiteral("select count(*) from PARACAD where SENHACUSTO is null")))
        return;
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("update PARACAD set SENHACUSTO = :P0 where SENHACUSTO is null"));
    q.ParamByName(QStringLiteral("P0")).SetAsString(FGeraHashSenha(QString::fromLatin1(SenhaCustoFabrica)));
    try {
        IniciaTransacaoDbx(a.Conexao());
        q.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const std::exception& e) {
        CancelaTransacaoDbx(a.Conexao());
        a.fbRegistraErro(QStringLiteral("fbAtualizaDados/UPDATE TAB:PARACAD"), QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
    IniciaTransacaoDbx(a.Conexao());
}

// The invoice settings get their first row only when they have none.
void SementeParaNf(TAtualizaBaseDados& a)
{
    if (!Existe(a, QStringLiteral("Select Count(*) As Total from ParaNF")))
        a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARANF"), QStringLiteral("CALCTRIBUTPISCOFINS"),
                          QStringLiteral("'N'"));
}

// The one installation that keeps a conversion procedure of its own (given
// by a later step): its company name, trimmed, is the Dudorer.ini setting
// [Atualizacao] ClienteConversaoUnidades; none by default.
bool InstalacaoConvBaixaPropria()
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString nome = ini.value(QStringLiteral("Atualizacao/ClienteConversaoUnidades")).toString().trimmed();
    return !nome.isEmpty() && LoginContext().NomeEmpresa.trimmed() == nome;
}

// The conversion of a movement's quantity, price and discount to the stock
// unit, in the form the base layout carries (one text for both). It only
// alters a procedure already in place, in a transaction of its own; a
// failure is dropped without a log. A body already in that form is left.
void PConvBaixaQuantPrecoDesc(TAtualizaBaseDados& a)
{
    if (InstalacaoConvBaixaPropria())
        return;
    QFile f(QStringLiteral(":/schema/base/PROC_PCONV_BAIXA_QUANT_PRECO_DESC.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    QString texto = QString::fromUtf8(f.readAll()).trimmed();
    texto.replace(QRegularExpression(QStringLiteral("^CREATE\\s+OR\\s+ALTER\\s+PROCEDURE"),
                                     QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("ALTER PROCEDURE"));
    const QStringList fonte = Coluna(a, QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where "
                                                       "RDB$PROCEDURE_NAME = 'PCONV_BAIXA_QUANT_PRECO_DESC'"));
    if (!fonte.isEmpty() && !fonte.first().isEmpty()
        && QString(texto).replace(brancos, QStringLiteral(" ")).endsWith(QString(fonte.first()).replace(brancos, QStringLiteral(" "))))
        return;
    ExecutaSilencioso(a, {texto});
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace

// Grouped payable invoices, supplier proposals of purchase quotations,
// product lines per supplier, cheque permissions per user and settings.
//
// The payables' index DOCUPAG_IDX1 keeps the base's columns where it exists.
void PassoBanco1105a(TAtualizaBaseDados& a)
{
    Campos(a, "DOCUPAGFATURA",
           "CODEMPRESA CHAR2; TIPODOCTO CHAR2; CODDOCTO CHAR15; CODFORNEC CHAR8; FATURA VARCHAR8; DT_ENTRADA DATA; "
           "DT_EMISSAO DATA; DT_VENCIMENTO DATA; CODMOEDA VARCHAR2; VALORDOCTO NUMERICO; VALORDESC NUMERICO; "
           "VALORPAGO NUMERICO; NUMORD VARCHAR12; DOCTOFORNEC VARCHAR12; CODBCOPGTO VARCHAR4; CONTACXA VARCHAR7; "
           "SIST_MANU VARCHAR1; SITUACAO VARCHAR1; CODOPER VARCHAR3; ORDEM VARCHAR1; ANOTACOES BLOB50; "
           "DATAFATURA DATA; DATAHORA VARCHAR12; USUARIO VARCHAR10; CODEMPRESAMOV VARCHAR2");
    Campos(a, "ORCCABE", "NOMECLIENTE VARCHAR60; CONTATO VARCHAR50");
    Campos(a, "CADUSUA",
           "PODEBAIXARCHEQUE VARCHAR1 =\"N\"; PODEESTORNARCHEQUE VARCHAR1 =\"N\"; PODEALTERARNUMERODOVOID VARCHAR1 =\"N\"");
    Campos(a, "PARAWEB", "INFNUMCONTRATO VARCHAR1 =\"S\"");
    Campos(a, "PARAPDV", "NAOVISUALIZAIMPRESSAO VARCHAR1 =\"N\"");
    Campos(a, "CDOPERC", "IPIBASEST VARCHAR1 =\"N\"");
    Campos(a, "MATERIAIS", "TIPOMATERIAL VARCHAR1");
    Campos(a, "PARAOS", "CAMINHOOSRAVE VARCHAR100");
    Campos(a, "PARAREC", "INFORMARNUMFATURAMANUAL VARCHAR1 =\"N\"");
    Campos(a, "PRETERC", "JUROS NUMERICO");
    Campos(a, "PRELIQCHE", "JUROS NUMERICO");
    Campos(a, "OCCABEC", "CODCOTACAO VARCHAR6");
    Campos(a, "CADLINHA", "CODLINHA INTEIRO NN; DESCRICAO VARCHAR30");
    Campos(a, "LINHASFORNEC", "CODFORNEC VARCHAR6 NN; CODLINHA INTEIRO NN");
    QString proposta = QStringLiteral(
        "CODEMPRESA CHAR2 NN; CODCOTACAO CHAR6 NN; CODFORNEC CHAR6 NN; NOMEFORNECEDOR VARCHAR50; CONTATO VARCHAR40; "
        "TELEFONE VARCHAR20; EMAIL VARCHAR40; DESCVALOR NUMERICO; CODPRAZO VARCHAR3; CIFFOB VARCHAR1; "
        "DISTORCAO NUMERICO; VALORFRETE NUMERICO; CELULAR VARCHAR15; CODTRANSPT VARCHAR4; ACRESCIMO NUMERICO; "
        "OBSERVACAO BLOB50");
    for (int n = 1; n <= 5; ++n)
        proposta += QStringLiteral("; VENCPARC%1 DATA; VLRPARC%1 NUMERICO").arg(n, 2, 10, QLatin1Char('0'));
    Campos(a, "PROPOSTACOMPL", proposta);
    Campos(a, "TABULAOS", "TABELACHAVE VARCHAR20");
    Campos(a, "PARAFAT", "SOLICITASENHAACERTOINV VARCHAR1 =\"N\"; SOLICITASENHAINICIOESTOQUE VARCHAR1 =\"N\"");
    Campos(a, "PARATLM", "EXIGECONTROLEENTREGA VARCHAR1 =\"N\"");
    Campos(a, "PARACXA", "SOLICITASENHAALTEXCLANC VARCHAR1 =\"N\"");
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("CADUSUA"), QStringLiteral("GERENTE = 'S'"),
                      QStringLiteral("USUARIO = 'ADMIN'"));
    ChaveSeFaltar(a, "PK_PROPOSTACOMPL", "PROPOSTACOMPL", "CODEMPRESA, CODCOTACAO, CODFORNEC");
    ChaveSeFaltar(a, "PK_LINHASFORNEC", "LINHASFORNEC", "CODFORNEC, CODLINHA");
    ChaveSeFaltar(a, "PK_CADLINHA", "CADLINHA", "CODLINHA");
    ChaveSeFaltar(a, "PK_DOCUPAGFATURA", "DOCUPAGFATURA", "CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC");
    IndiceSeFaltar(a, "DOCUPAG_IDX1", "DOCUPAG", "NUMEROAP");
    Campos(a, "PROPOSTA", "DESCPERC NUMERICO");
}

// The register of media types.
void PassoBanco1106a(TAtualizaBaseDados& a)
{
    Campos(a, "TIPOSMIDIA", "CODIGOMIDIA CHAR4 NN; DESCRICAOMIDIA VARCHAR50; ATIVO CHAR1");
    ChaveSeFaltar(a, "PK_TIPOSMIDIA", "TIPOSMIDIA", "CODIGOMIDIA");
}

// Price per branch, multi-level commissions, kit components of orders, sale
// terms per sale type, the delivery and transport control, a generated key
// for salesperson commissions and settings columns.
//
// The cost password is a salted hash (see PCriaSenhaCusto). Keys the base
// already holds on the same columns are kept as they are; the consumed
// freight key is skipped where the branch-of-write-off key of 13.08 is in
// place. The commission rows' index columns are added first where the table
// lacks them. The step ends by bringing PCONV_BAIXA_QUANT_PRECO_DESC to the
// base's form, unless the installation keeps its own (see
// PConvBaixaQuantPrecoDesc).
void PassoBanco1107a(TAtualizaBaseDados& a)
{
    Campos(a, "CLIENTE", "PRAZOPROTESTO INTEIRO");
    Campos(a, "PRELIQCHE", "CGCCPF VARCHAR20");
    Campos(a, "CARTCON", "CONTACXARETENCAO VARCHAR7");
    Campos(a, "PEDIDOC", "CODIGOMIDIA VARCHAR4; NUMCUPOM VARCHAR10; MAQUINA VARCHAR4; CODEMPRESAIMPORTADO VARCHAR2");
    Campos(a, "PLANOSFINANC", "TACLOJA NUMERICO =\"0\"");
    Campos(a, "PARAFAT",
           "CHECALIMITECLIENTECHEQUE VARCHAR1 =\"N\"; GERACONTASPAGARFINAL VARCHAR1 =\"N\"; "
           "SOLICITASENHAALTERANF VARCHAR1 =\"N\"; SOLICITASENHAIMPORTAITEMOC VARCHAR1 =\"N\"; "
           "BLOQUEIAALTERACAOQTITEMNF VARCHAR1 =\"N\"; CONTROLAPRODUTOFRACIONADO VARCHAR1 =\"N\"; "
           "PRECOPORFILIAL VARCHAR1 =\"N\"");
    Campos(a, "PRAZOSTIPOVENDA", "CODTVENDA VARCHAR4 NN; CODPRAZO VARCHAR3 NN");
    ChaveSeFaltar(a, "PK_PRAZOSTIPOVENDA", "PRAZOSTIPOVENDA", "CODTVENDA, CODPRAZO");
    Campos(a, "PARATLM",
           "CONTROLAREGISTROEMUSO VARCHAR1 =\"N\"; BLOQUEIAUSUANAOCOLABORADOR VARCHAR1 =\"N\"; "
           "LIQVALORVARIASFILIAIS VARCHAR1 =\"N\"; MENORDESCMATTPVENDA VARCHAR1 =\"N\"");
    Campos(a, "PARAPDV",
           "VALIDAITENSORCAMENTO VARCHAR1 =\"N\"; NETWORKMARKETING VARCHAR1 =\"N\"; PRECOKIT INTEIRO =\"0\"; "
           "VALIDARMULTIPLOS VARCHAR1; ALTERATAXARETENCAO VARCHAR1 =\"N\"");
    Campos(a, "PARACXA", "DIASANTERIORES INTEIRO =\"0\"; DIASPOSTERIORES INTEIRO =\"0\"");
    Campos(a, "CADUSUA", "TEMPOOCIOSO INTEIRO");
    Campos(a, "PRODUTO",
           "CONSIDERACOMISSAO VARCHAR1 =\"S\"; MULTIPLO NUMERICO; UNIDADEMULTIPLO VARCHAR4; "
           "SUBSTRIBSAIDAR4 VARCHAR1 =\"N\"; PERCBASESUBSTRIBSAIDAR4 NUMERICO; PERCICMSSUBSTRIBSAIDAR4 NUMERICO");
    Campos(a, "VENDEND", "CODFORNEC VARCHAR6");
    Campos(a, "COMISSAONIVEL", "CODVENDEDOR VARCHAR4 NN; NIVEL INTEIRO NN; COMISSAOVALOR NUMERICO; COMISSAOPERCENTUAL NUMERICO");
    ChaveSeFaltar(a, "PK_COMISSAONIVEL", "COMISSAONIVEL", "CODVENDEDOR, NIVEL");
    Campos(a, "PEDIDOIKIT",
           "CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODKIT CHAR6 NN; CODPROD CHAR6 NN; "
           "QUANTIDADE NUMERICO; PRECOUNIT NUMERICO");
    ChaveSeFaltar(a, "PK_PEDIDOIKIT", "PEDIDOIKIT", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD");
    Campos(a, "PARABAN",
           "GERASAIDACUSTODIA VARCHAR1 =\"N\"; CONTASAIDACUSTODIA VARCHAR7; CONTASAIDABAIXA VARCHAR7; "
           "CONTAENTRADABAIXA VARCHAR7; SOLICITASENHAALTERAEXCLUICHPRE VARCHAR1 =\"N\"");
    Campos(a, "LIQRECEBERCHEQUEPRECABEC", "OBSERVACAO VARCHAR60");
    Campos(a, "MOVIREC", "CODBANCOPGTO VARCHAR4");
    Campos(a, "PARACAD", "MOSTRAVALORIPI VARCHAR1 =\"S\"");
    PCriaSenhaCusto(a);
    Campos(a, "ENTREGAC",
           "IDENTREGAC INTEIRO NN; CODEMPRESA VARCHAR2 NN; DOCUMENTO VARCHAR8; TIPO VARCHAR2; CODCLIENTE VARCHAR8; "
           "ENDERECO VARCHAR60; BAIRRO VARCHAR30; CODCIDADE VARCHAR5; ESTADO VARCHAR2; CEP VARCHAR8; CODROTA VARCHAR5; "
           "FRETETOTAL NUMERICO; LIBERADOPARAENTREGA DATA");
    ChaveSeFaltar(a, "PK_ENTREGAC", "ENTREGAC", "CODEMPRESA, IDENTREGAC");
    Campos(a, "ENTREGAI",
           "IDENTREGAI INTEIRO NN; CODEMPRESA VARCHAR2 NN; IDENTREGAC INTEIRO; CODPROD VARCHAR6; TIPOENTREGA VARCHAR1; "
           "QUANTIDADE NUMERICO; DATAPENTREGA DATA; FILIALRETIRADA VARCHAR2; OBSERVACAO VARCHAR250; "
           "AUTORIZATIPOL VARCHAR1; STATUS VARCHAR2; DATAINICIOSTATUS DATA; HORAINICIOSTATUS VARCHAR5; "
           "DATAENTREGA DATA; HORAENTREGA VARCHAR5; RECEBIDOPOR VARCHAR50; USUARIO VARCHAR10; NROVIARELATORIO INTEIRO");
    ChaveSeFaltar(a, "PK_ENTREGAI", "ENTREGAI", "CODEMPRESA, IDENTREGAI");
    Campos(a, "TRANSPORTEC",
           "IDTRANSPORTEC INTEIRO NN; CODEMPRESA VARCHAR2 NN; PLACA VARCHAR7; CODMOTORISTA INTEIRO; DATAMONTAGEM DATA; "
           "HORAMONTAGEM VARCHAR5; MONTADOR VARCHAR10; DATASAIDA DATA; HORASAIDA VARCHAR5; DATARETORNO DATA; "
           "HORARETORNO VARCHAR5; PESOTOTAL NUMERICO; NROVIARELFRETE INTEIRO; CODMOTIVO VARCHAR3; "
           "DEFINICAOENTREGA INTEIRO; OBSERVACAORETORNO VARCHAR250; OBSERVACAOTRANSPORTE VARCHAR250");
    ChaveSeFaltar(a, "PK_TRANSPORTEC", "TRANSPORTEC", "CODEMPRESA, IDTRANSPORTEC");
    Campos(a, "TRANSPORTEI",
           "IDTRANSPORTEI INTEIRO NN; CODEMPRESA VARCHAR2 NN; IDTRANSPORTEC INTEIRO; ORDEMCARREGAMENTO INTEIRO; "
           "QUANTIDADE NUMERICO; QUANTIDADEENTREGUE NUMERICO; STATUS VARCHAR2; OBSERVACAO VARCHAR250; "
           "IDENTREGAI INTEIRO; IDSALDOENTREGAI INTEIRO");
    ChaveSeFaltar(a, "PK_TRANSPORTEI", "TRANSPORTEI", "CODEMPRESA, IDTRANSPORTEI");
    Campos(a, "TRANSPORTEADIC",
           "IDITEM INTEIRO NN; CODEMPRESA VARCHAR2 NN; IDTRANSPORTEC INTEIRO NN; DESCRICAO VARCHAR50; "
           "QUANTIDADE NUMERICO; QUANTIDADERETORNO NUMERICO; USUARIO VARCHAR10; CONFERENTE VARCHAR40; "
           "OBSERVACAO VARCHAR250");
    ChaveSeFaltar(a, "PK_TRANSPORTEADIC", "TRANSPORTEADIC", "CODEMPRESA, IDITEM, IDTRANSPORTEC");
    // The later form (keyed by the branch that wrote the freight off) keeps
    // the branch column nullable and its own key.
    const bool freteDaBaixa = a.fbExisteObjeto(QStringLiteral("CODEMPRESABAIXA"), QStringLiteral("FRETECONSUMIDO"), toCampo);
    Campos(a, "FRETECONSUMIDO",
           QStringLiteral("IDFRETECONSUMIDO INTEIRO NN; CODEMPRESA VARCHAR2") + (freteDaBaixa ? QString() : QStringLiteral(" NN"))
               + QStringLiteral("; IDTRANSPORTEC INTEIRO; IDENTREGAC INTEIRO; VALORFRETECONSUMIDO NUMERICO"));
    if (!freteDaBaixa)
        ChaveSeFaltar(a, "PK_FRETECONSUMIDO", "FRETECONSUMIDO", "CODEMPRESA, IDFRETECONSUMIDO");
    Campos(a, "STATUSCE",
           "CODSTATUSCE VARCHAR2 NN; DESCRICAO VARCHAR50; EVENTO VARCHAR2; DURACAOM INTEIRO; "
           "INTERVALOATUALIZACAO INTEIRO; ULTIMOALERTADATA DATA; ULTIMOALERTAHORA VARCHAR5; USUARIO VARCHAR10; "
           // the delivery-control grid paints each status in its own colour
           "CORGRID VARCHAR20");
    ChaveSeFaltar(a, "PK_STATUSCE", "STATUSCE", "CODSTATUSCE");
    Campos(a, "ALERTASCE",
           "CODSTATUSCE VARCHAR2 NN; CODEMPRESA VARCHAR2 NN; ULTIMOALERTADATA DATA; ULTIMOALERTAHORA VARCHAR5");
    ChaveSeFaltar(a, "PK_ALERTASCE", "ALERTASCE", "CODSTATUSCE, CODEMPRESA");
    Campos(a, "PARAMENTREGA",
           "ENTREGASOFATURADO VARCHAR1 =\"S\"; SOLICITASENHADESBLOQMOTORISTA VARCHAR1 =\"N\"; "
           "ALTERAITEMAPOSENTREGA INTEIRO =\"0\"; CONTROLAPESOVEICULO INTEIRO =\"0\"; HORARIOINICIOSEG_A_SEXTA VARCHAR5; "
           "HORARIOFINALSEG_A_SEXTA VARCHAR5; HORARIOINICIOSABADO VARCHAR5; HORARIOFINALSABADO VARCHAR5; "
           "HORARIOINICIODOMINGO VARCHAR5; HORARIOFINALDOMINGO VARCHAR5; SENHAALTERAITEMAPOSENTREGA VARCHAR8; "
           "SENHADESBLOQUEIOMOTORISTA VARCHAR8; SENHACONTROLEPESOVEICULO VARCHAR8; SENHAVALORFRETESUPERIOR VARCHAR8; "
           "SENHAREEMISSAOVALEFRETE VARCHAR8; SENHALIBERAENTREGALOJA VARCHAR8; SENHACANCELASAIDAVEICULO VARCHAR8; "
           "SENHATROCAVEICULO VARCHAR8; SENHACANCELAFECHAMENTO VARCHAR8; CONTACAIXAFRETE VARCHAR7; "
           "CENTROCUSTOFRETE VARCHAR7");
    Campos(a, "ORCCABE", "NUMCUPOM VARCHAR6; MAQUINA VARCHAR4");
    Campos(a, "PARAREC", "EMITEBOLETAAGRUPDOCS VARCHAR1 =\"N\"; ACRESCIMOBOLETAAGRUPDOCS NUMERICO =\"0\"");
    Campos(a, "PARANF", "CALCTRIBUTPISCOFINS VARCHAR1 =\"N\"");
    Campos(a, "FILIAIS", "GERAARQECF VARCHAR1 =\"N\"; CAMINHOTXTECF VARCHAR100");
    Campos(a, "PRECOFILIAL",
           "CODEMPRESA CHAR2 NN; CODPROD CHAR6 NN; PRECO NUMERICO; PRECO2 NUMERICO; PRECO3 NUMERICO; PRECO4 NUMERICO; "
           "DESCRICAOPRECO VARCHAR10; DESCRICAOPRECO2 VARCHAR10; DESCRICAOPRECO3 VARCHAR10; DESCRICAOPRECO4 VARCHAR10; "
           "LUCRO NUMERICO; LUCRO2 NUMERICO; LUCRO3 NUMERICO; LUCRO4 NUMERICO; DATAINIPROMO DATA; DATAFIMPROMO DATA; "
           "PRECOPROMO NUMERICO");
    ChaveSeFaltar(a, "PK_PRECOFILIAL", "PRECOFILIAL", "CODEMPRESA, CODPROD");
    SementeParaNf(a);
    Campos(a, "FINANCEIRA", "CONTACXFINANC VARCHAR7");
    Campos(a, "MOTIVONAOENTREGA", "CODMOTIVO VARCHAR3 NN; DESCRICAO VARCHAR100");
    ChaveSeFaltar(a, "PK_MOTIVONAOENTREGA", "MOTIVONAOENTREGA", "CODMOTIVO");
    Campos(a, "COMVEND", "ID INTEIRO NN; COMPLEMENTO VARCHAR50");
    a.fbAtualizaGenerator(QStringLiteral("G_COMVEND"), 0);
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("COMVEND"), QStringLiteral("COMVEND.ID = GEN_ID(G_COMVEND,1)"),
                      QStringLiteral("(COMVEND.ID IS NULL) OR (COMVEND.ID = 0)"));
    Trigger(a, "COMVEND", "COMVEND_BI0", AntesInclusao);
    Pk(a, "PK_COMVEND", "COMVEND", "ID");
    Campos(a, "COMVEND", "CODEMPRESA VARCHAR2; CODVENDEDOR VARCHAR4; DT_MOVIMENTO DATA; CODHISTCOM VARCHAR3");
    IndiceSeFaltar(a, "COMVEND_IDX1", "COMVEND", "CODEMPRESA, CODVENDEDOR, DT_MOVIMENTO, CODHISTCOM");
    Campos(a, "NFSAIDC", "ICMSDISPENSADO NUMERICO =\"0\"");
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PEDIDOC"), QStringLiteral("CodEmpresaImportado = CodEmpresa"),
                      QStringLiteral("CodPedidoImportado Is Not Null And CodEmpresaImportado Is Null"));
    IndiceSeFaltar(a, "PEDIDOC_IDX2", "PEDIDOC", "CODEMPRESAIMPORTADO, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO");
    IndiceSeFaltar(a, "DOCUPAG_IDX2", "DOCUPAG", "NUMORD");
    PConvBaixaQuantPrecoDesc(a);
}

// Settings, pairs of tax situation and CFOP, the scales' bar-code settings
// per branch and the database check that a receivable is settled once.
//
// The bank movements' index MOVIBAN_IDX1 keeps the base's columns where it
// exists.
void PassoBanco1108a(TAtualizaBaseDados& a)
{
    Campos(a, "PARABAN",
           "EXIGECONTABANCOCAIXA VARCHAR1 =\"N\"; CONTAENTRADACUSTODIA VARCHAR7; HABILITACONTACXMOVBAN VARCHAR1 =\"S\"");
    Campos(a, "PARATLM", "SOLICITAMETRAGEMM2 VARCHAR1 =\"S\"");
    Campos(a, "ORCITEM", "COMPRIMENTO NUMERICO; LARGURA NUMERICO");
    Campos(a, "PARAFAT", "REPLICAPRECOPORFILIAL VARCHAR1 =\"N\"");
    Campos(a, "MOVIBAN", "NUMORDTRANSF VARCHAR12");
    IndiceSeFaltar(a, "MOVIBAN_IDX1", "MOVIBAN", "NUMORD");
    Campos(a, "PRODUTO", "TIPOLISTA VARCHAR1");
    Campos(a, "ENCERRA", "OBSERVACAO VARCHAR60");
    Campos(a, "ENCEFAT", "OBSERVACAO VARCHAR250");
    Campos(a, "CST_CFOP", "CODTRIBUT CHAR4 NN; CFOP CHAR4 NN");
    ChaveSeFaltar(a, "PK_CST_CFOP", "CST_CFOP", "CODTRIBUT, CFOP");
    Campos(a, "PARAPDV", "CARNERAVE VARCHAR1 =\"N\"");
    Campos(a, "PARACXA", "ALTERACONTACXARECSIMPLES VARCHAR1 =\"S\"");
    Campos(a, "PARACMP", "GERARPAGAROCMAT VARCHAR1 =\"N\"");
    Campos(a, "PARAMPDV",
           "CODEMPRESA VARCHAR2 NN =\"00\"; IDENBALANCACODBARRA VARCHAR6; DIGSREFCODBARRA INTEIRO; TIPOCODBARRA VARCHAR1; "
           "DIGSVALORCODBARRA INTEIRO; DECIMAISCODBARRA INTEIRO; DIGSPRBALANCA INTEIRO; TAMCODENVIO INTEIRO");
    // An existing exception keeps its message.
    if (!a.fbExisteObjeto(QStringLiteral("EJALIQUIDOU"), QString(), toException))
        ExecutaSilencioso(a, {QStringLiteral("CREATE EXCEPTION EJALIQUIDOU 'Documento já liquidado. Favor verificar!'")});
    IniciaTransacaoDbx(a.Conexao());
    Trigger(a, "MOVIREC", "MOVIREC_BI0", AntesInclusao);
}
