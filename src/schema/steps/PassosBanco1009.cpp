// Update steps of the 10.09 and 10.11 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QSettings>

using namespace passos;

namespace {

// The contract columns of one installation, named in Dudorer.ini,
// [Atualizacao] EmpresaContratos, compared with the first 15 characters of
// the company name; none by default.
bool InstalacaoContratos()
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString empresa = ini.value(QStringLiteral("Atualizacao/EmpresaContratos")).toString();
    return !empresa.isEmpty() && LoginContext().NomeEmpresa.left(15) == empresa.left(15);
}

} // namespace

// Cash closing per user, grouped orders and bills, collection expenses, bank
// return tariffs per reason, message templates, the running balances of the
// bank movements and the blocked stock of reservations.
//
// The reservation triggers move the blocked quantity of the item's own grade
// and only by what the item blocks: nothing once it is written off, so that
// an edited or deleted written-off item releases nothing again; setting
// BAIXADO back to "N" (a cancelled sale) blocks it again. A reconciled bank
// movement refuses a change of value, side, day or account as it refuses
// being un-reconciled outside the reconciliation screen.
void PassoBanco1009a(TAtualizaBaseDados& a)
{
    // The volume code keeps the base's VARCHAR (the server does not turn a
    // VARCHAR into a CHAR).
    Campos(a, "VOLUMES", "CODVOLUME VARCHAR3 NN; VALOR NUMERICO");
    Campos(a, "PEDIDOSAGRUPADOS",
           "CODEMPRESA CHAR2 NN; TIPOPEDIDOGERADO CHAR2 NN; CODPEDIDOGERADO CHAR8 NN; TIPOPEDIDO CHAR2 NN; "
           "CODPEDIDO CHAR8 NN");
    Campos(a, "PRDNCAD", "REFERENCIANOVA VARCHAR20");
    Campos(a, "PRDNCADNF",
           "CODEMPRESA CHAR2 NN; NUMNF CHAR8 NN; SERIE CHAR2 NN; CODPROD CHAR8 NN; DESCRICAONOVA VARCHAR50; "
           "REFERENCIANOVA VARCHAR20; VOLUME NUMERICO; PESO NUMERICO");
    Campos(a, "MOTIVONAOVENDA", "CODMOTIVONAOVENDA CHAR2 NN; DESCRICAO VARCHAR50");
    Campos(a, "ORCCABE", "CODMOTIVONAOVENDA VARCHAR2; USUARIO VARCHAR10");
    Campos(a, "PARATLM",
           "PDVSNAOEXPORTADOS INTEIRO =\"60\"; PERCPERDADEVOL NUMERICO =\"0\"; MODELOIMP VARCHAR18; "
           "CODOPERNFSERVDENTROEST VARCHAR3; CODOPERNFSERVFORAEST VARCHAR3; IMPRIMEAPOSF10PDV VARCHAR1; "
           "GERACXATODASNFVARPED VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "CODVOLUME VARCHAR3; FRACIONADO VARCHAR1 =\"N\"");
    Campos(a, "FECHACXAC",
           "CODEMPRESA CHAR2 NN; DATAMOVIMENTO DATA NN; USUARIO CHAR10 NN; CAIXAINICIAL NUMERICO; FATURAMENTO NUMERICO; "
           "RECVENANTERIOR NUMERICO; OUTRASENTRADAS NUMERICO; SALDOCAIXA NUMERICO; FECHADO VARCHAR1");
    Campos(a, "FECHACXAI",
           "CODEMPRESA CHAR2 NN; DATAMOVIMENTO DATA NN; USUARIO CHAR10 NN; CODPRAZO CHAR3 NN; CODAGENTE CHAR4 NN; "
           "CODFORMA CHAR2 NN; VALORAVISTA NUMERICO; VALORAPRAZO NUMERICO");
    Campos(a, "PARAREC",
           "DIASCOMPRECLOCAL INTEIRO =\"0\"; CONTACXRETDEFAULT VARCHAR7 =\"0201061\"; "
           "CENTROCUSTORETDEFAULT VARCHAR7 =\"0000001\"; TPDOCDEFAULT VARCHAR100 =\"FI,DB,CR,CE\"");
    Campos(a, "DESPESASDECOBRANCA",
           "CODEMPRESA CHAR2 NN; CODDOCTO CHAR15 NN; TIPODOCTO CHAR2 NN; CODCLIENTE CHAR8 NN; DATA DATA NN; "
           "CODBANCO VARCHAR4; CODRETBAN VARCHAR2; CODMOTIVO VARCHAR2; CODTIPOLAN VARCHAR3; VALOR NUMERICO");
    Campos(a, "CONFRETBANCOMTARIFA",
           "CODBANCO CHAR4 NN; CODRETBAN CHAR2 NN; CODMOTIVO CHAR2 NN; DESCRICAO VARCHAR40; DESCMOTIVO VARCHAR40; "
           "CODTIPOLAN VARCHAR3");
    // The link codes as wide as the base keeps them (finance-company codes).
    Campos(a, "DOCUREC",
           "NUMDOCBCO VARCHAR10; TIPOVINCULO VARCHAR1; CODVINCULO VARCHAR6; CODPLANOVINCULO VARCHAR6; "
           "CODFORMAVINCULO VARCHAR2; TAXARETENCAO NUMERICO");
    Campos(a, "PARACXA",
           "CONTACXDEV VARCHAR7; CONTACXINI VARCHAR7; CONTASALDOCX VARCHAR7; CONTACXEXCESSO VARCHAR7; "
           "CONTACXFALTA VARCHAR7; VALORTOLERANCIA NUMERICO =\"0\"; USACXARECEBIMENTO VARCHAR1 =\"S\"");
    Campos(a, "PARAFAT", "DIASBLOQRECLOCAL INTEIRO; EMITENFCPFCNPJINVALIDO VARCHAR1 =\"N\"");
    Campos(a, "PARACMP", "PERCPRECOCOTACAO VARCHAR1 =\"N\"; REFDESCGRIDCOTACAO VARCHAR1 =\"N\"");
    Campos(a, "PROPOSTA", "PERCREAJUSTE NUMERICO =\"0\"");
    Campos(a, "FATURAPEDIDOAGRUP",
           "CODEMPRESA CHAR2 NN; NUMEROFATURA INTEIRO NN; CODDOCTO CHAR15 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN");
    Campos(a, "MODELOMENSAGEMFOR",
           "CODMENSAGEM INTEIRO NN; TIPO VARCHAR1; DESCRICAO VARCHAR30; MENSAGEM BLOB50; ATIVO VARCHAR1");
    Campos(a, "ORCITEM", "QUANTIDADEENTREGUE NUMERICO");
    Campos(a, "VENDEND", "CODSUPERVISOR VARCHAR4; HORAINI VARCHAR6; HORAFIM VARCHAR6");
    Campos(a, "OCCABEC", "OBSCIFFOB VARCHAR100; OBSCIFFOB2 VARCHAR100; TEMPREVPAG VARCHAR1");
    Campos(a, "PARAWEB", "PRODUTOSCHIP VARCHAR100 =\" \"");
    Campos(a, "PEDIDOI", "NUMSERIE VARCHAR20");
    Campos(a, "MOVIBAN", "TELACONCILIACAO VARCHAR1 =\"N\"; NUMORDCX VARCHAR12");
    Campos(a, "PARAPAG", "LIQCHGERACXUNICO VARCHAR1 =\"S\"");
    Campos(a, "NFSAIDC", "DT_CANCELAMENTO DATA");
    Campos(a, "CLIENTE", "OPTANTESIMPLES VARCHAR1; PROTESTARCLIENTE VARCHAR1 =\"S\"");
    Campos(a, "CONDPAG", "PERCAUTORIZADO NUMERICO; PERCPERDA NUMERICO; UTILIZADOEM VARCHAR1");
    Campos(a, "CDOPERC", "TIPOVINCULO VARCHAR1; OPCAOVINCULO VARCHAR1; CODVINCULO VARCHAR4");
    Campos(a, "OCCABECMAT", "TEMPREVPAG VARCHAR1");
    Campos(a, "TABULANF", "ASTERISCOSSENAOULTPAGINA VARCHAR1 =\"N\"");
    Campos(a, "NFSAIDI", "PAGINA INTEIRO =\"1\"");
    Campos(a, "FILIAIS", "INSCMUNICIPAL VARCHAR15; ORDEMLIVROENTSERV INTEIRO");
    Campos(a, "PARAREC", "DIASCOMPRECLOCAL INTEIRO");
    if (InstalacaoContratos())
        Campos(a, "CLIENTE",
               "TIPOCONTRATO INTEIRO; DIAVENCCONTRATO INTEIRO; DATABASECONTRATO DATA; QTDSALARIOMINIMO NUMERICO; "
               "VALORCONTRATO NUMERICO; CODEMPRESACLI VARCHAR2; DATACANCELACONTRATO DATA; "
               "MOTIVOCANCELACONTRATO BLOB50; EXIGENF INTEIRO");

    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("VENDEND"), QStringLiteral("TIPOVENDEDOR = 'V'"),
                      QStringLiteral("TIPOVENDEDOR IS NULL"));
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("COMPPROD"), QStringLiteral("QUANTBLOQUEADA = 0"),
                      QStringLiteral("QUANTBLOQUEADA IS NULL"));

    if (!a.fbExisteObjeto(QStringLiteral("ENAO_ALTERA_MOV_CONCILIADO"), QString(), toException))
        ExecutaSilencioso(a, {QStringLiteral("CREATE EXCEPTION ENAO_ALTERA_MOV_CONCILIADO "
                                             "'Não é possível alterar/excluir uma movimentação bancária já conciliada!'")});
    IniciaTransacaoDbx(a.Conexao());

    qint64 maior = 0;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("Select Max(OrdemLiqPagar) as Maior From MoviPag"));
        q.Open();
        if (!q.IsEmpty() && !q.Fields(0).IsNull())
            maior = q.Fields(0).AsLargeInt();
    }
    a.fbAtualizaGenerator(QStringLiteral("G_LIQPAGARCHPRE"), maior);
    a.fbAtualizaGenerator(QStringLiteral("G_FATURA"), 0);
    a.fbAtualizaGenerator(QStringLiteral("G_NUMDOCBCO"), 0);
    if (!Existe(a, QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'PGERA_FATURA'")))
        ExecutaSilencioso(a, {Sql(QStringLiteral("PGERA_FATURA"))});
    IniciaTransacaoDbx(a.Conexao());

    Pk(a, "PK_VOLUMES", "VOLUMES", "CODVOLUME");
    Pk(a, "PK_PEDIDOSAGRUPADOS", "PEDIDOSAGRUPADOS", "CODEMPRESA, TIPOPEDIDOGERADO, CODPEDIDOGERADO, TIPOPEDIDO, CODPEDIDO");
    Pk(a, "PK_PRDNCADNF", "PRDNCADNF", "CODEMPRESA, NUMNF, SERIE, CODPROD");
    Pk(a, "PK_MOTIVONAOVENDA", "MOTIVONAOVENDA", "CODMOTIVONAOVENDA");
    // The cash-closing keys are skipped where the later form (with the shift of
    // 14.12/15.04) is in place; so is the link between them, which 15.04 drops.
    const bool fechamentoPorTurno = a.fbMesmasColunasConstraint(
        QStringLiteral("PK_FECHACXAC"), QStringLiteral("CODEMPRESA, DATAMOVIMENTO, USUARIO, CODTURNO"));
    if (!fechamentoPorTurno)
        Pk(a, "PK_FECHACXAC", "FECHACXAC", "CODEMPRESA, DATAMOVIMENTO, USUARIO");
    if (!a.fbMesmasColunasConstraint(QStringLiteral("PK_FECHACXAI"),
                                     QStringLiteral("CODEMPRESA, DATAMOVIMENTO, USUARIO, CODFORMA, CODPRAZO, CODAGENTE, CODTURNO")))
        Pk(a, "PK_FECHACXAI", "FECHACXAI", "CODEMPRESA, DATAMOVIMENTO, USUARIO, CODFORMA, CODPRAZO, CODAGENTE");
    // Skipped where the later form (the ID key of 11.01a) is in place.
    if (!a.fbMesmasColunasConstraint(QStringLiteral("PK_DESPESASDECOBRANCA"), QStringLiteral("ID")))
        Pk(a, "PK_DESPESASDECOBRANCA", "DESPESASDECOBRANCA", "CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA");
    Pk(a, "PK_CONFRETBANCOMTARIFA", "CONFRETBANCOMTARIFA", "CODBANCO, CODRETBAN, CODMOTIVO");
    Pk(a, "PK_FATURAPEDIDOAGRUP", "FATURAPEDIDOAGRUP", "CODEMPRESA, NUMEROFATURA, CODDOCTO, TIPOPEDIDO, CODPEDIDO");
    Pk(a, "PK_MODELOMENSAGEMFOR", "MODELOMENSAGEMFOR", "CODMENSAGEM");
    if (!fechamentoPorTurno)
        Fk(a, "FK_FECHACXAI_FECHACXAC", "FECHACXAI", "CODEMPRESA, DATAMOVIMENTO, USUARIO", "FECHACXAC",
           "CODEMPRESA, DATAMOVIMENTO, USUARIO");
    Indice(a, "DOCUREC4", "DOCUREC", "CODEMPRESA, NUMDOCORIG, SITUACAO");
    Indice(a, "DOCUREC5", "DOCUREC", "CODEMPRESA, NUMDOCBCO");

    Trigger(a, "RESERVASI", "RESERVASI_AI0", AposInclusao);
    Trigger(a, "RESERVASI", "RESERVASI_AU0", AposAlteracao);
    Trigger(a, "RESERVASI", "RESERVASI_AD0", AposExclusao);
    Trigger(a, "COMPPROD", "COMPPROD_BI0", AntesInclusao);
    // The running balances are carried from a movement on, in day and
    // number order.
    Indice(a, "MOVIBAN_SALDO", "MOVIBAN", "CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD");
    Trigger(a, "MOVIBAN", "MOVIBAN_AU0", AposAlteracao);
    Trigger(a, "MOVIBAN", "MOVIBAN_BD0", AntesExclusao);
}

// Operators, service deliveries, stock transfers with confirmation,
// profitability settings and the key of the customer registration form.
//
// The exchange password is not copied from the release password: the
// updater never writes a password (both hold salted hashes set on their
// screens).
void PassoBanco1011(TAtualizaBaseDados& a)
{
    Campos(a, "PARACMP", "ITENSOCPRODUTOGRID VARCHAR1 =\"N\"");
    Campos(a, "OPERADOR",
           "CODOPERADOR INTEIRO NN =\"0\"; USUARIO VARCHAR10 NN; NOME VARCHAR50 NN; ATIVO VARCHAR1 NN =\"S\"");
    Campos(a, "VENDEND", "EMAIL VARCHAR60");
    Campos(a, "PARATLM",
           "MOSTRAGRADEPESQPROD VARCHAR1 =\"S\"; NUMFORMULARIO INTEIRO; CONTVIASTRANSFESTOQUE VARCHAR1 =\"N\"; "
           "DIASCONFIRMATRANSF INTEIRO =\"0\"; DIASRECEBETRANSF INTEIRO =\"0\"; CALCSUBSTCUSTO VARCHAR1 =\"N\"; "
           "GRUPOETQPRODPDV VARCHAR250; USARGENERATORNUMNF VARCHAR1 =\"N\"; PRODSPISCOFINSDADOSADICNF VARCHAR1 =\"N\"; "
           "PEDEVENDEDORABERTURAORC VARCHAR1 =\"S\"; ICMSFRETEESTADO VARCHAR1 =\"N\"; UMADUPLICATAPORNF VARCHAR1 =\"N\"; "
           "ESTOQUEEMTRANSITO VARCHAR1 =\"N\"");
    Campos(a, "NFSAIDI", "NUMFORMULARIO INTEIRO");
    Campos(a, "TRANSFESTOQUE",
           "VIAGERACAO INTEIRO =\"0\"; VIACONFIRMACAO INTEIRO =\"0\"; VIARECEBIMENTO INTEIRO =\"0\"; DATACONFIRMACAO DATA");
    Campos(a, "CONTROLEENTREGASERV",
           "CODEMPRESA CHAR2 NN; CODENTREGA CHAR8 NN; SEQUENCIA INTEIRO; CODMOTORISTA INTEIRO =\"0\"; DATAENTREGA DATA; "
           "DATARETORNO DATA; HORAENTREGA VARCHAR5; HORARETORNO VARCHAR5; DESCRICAOSERV VARCHAR250");
    Campos(a, "CONTROLEENTREGA",
           "CODMOTORISTA INTEIRO =\"0\"; DATAENTREGA DATA; DATARETORNO DATA; HORAENTREGA VARCHAR5; HORARETORNO VARCHAR5");
    Campos(a, "PRETERC", "TIPOSERVICOCDL VARCHAR2; PROTOCOLOCDL VARCHAR12");
    Campos(a, "NFENTRC", "VIAFRETE INTEIRO =\"0\"");
    Campos(a, "TABULANFEMP", "ASTERISCOSSENAOULTPAGINA VARCHAR1 =\"N\"");
    Campos(a, "TABULANFD", "ASTERISCOSSENAOULTPAGINA VARCHAR1 =\"N\"");
    Campos(a, "PARAREC", "INFORMAROPCXAENTREC VARCHAR1");
    Campos(a, "PARACXA",
           "TPDOCTOFORARELFECHACXA VARCHAR100; CONTADIFERENCACX VARCHAR7; CONTACXCREDITO VARCHAR7; "
           "VISUALIZAIMPCXAREC VARCHAR1 =\"S\"");
    Campos(a, "PRODUTO", "CODGENEROITEM VARCHAR2");
    Campos(a, "FICHACADASTRAL", "DTEXPDOCCLI DATA; DTEXPRGCON DATA; DTEXPDOCDEV DATA");
    // Holds a salted hash: the base's width.
    Campos(a, "PARACAD", "SENHAPARATROCA VARCHAR200");
    Campos(a, "PEDIDOC", "TIPOENCERRAMENTO INTEIRO =\"0\"");
    Campos(a, "CADUSUA", "AUTORIZALIMCLI VARCHAR1 =\"S\"");
    Campos(a, "TABPDV", "TABELA VARCHAR20; TABELACHAVE VARCHAR20");
    Campos(a, "PARACALL", "TIPOATENCONTATO VARCHAR3; USADISCAGEMCONTATO VARCHAR1");
    Campos(a, "FILIAIS", "OBSERVACAONF BLOB50; DADOSADICNF BLOB50; FILIALATIVA VARCHAR1 =\"S\"");
    Campos(a, "PARAFAT",
           "OBSERVACAONF BLOB50; DADOSADICNF BLOB50; USAIMPRESSAONFNOVA VARCHAR1 =\"N\"; IMPRIMECREDITOFAT VARCHAR1 =\"N\"");
    Campos(a, "PARARENTABILIDADE",
           "CUSTOOPERACIONAL NUMERICO =\"0\"; CUSTOSVENDA NUMERICO =\"0\"; CUSTOSFINANCEIROS NUMERICO =\"0\"; "
           "ATIVARENTABILIDADE VARCHAR1");
    Campos(a, "CONDPAG", "TAXARENTABILIDADE NUMERICO =\"0\"; TXEMISSAOBOLETO NUMERICO =\"0\"");
    Campos(a, "COMPRADOR", "EMAIL VARCHAR100");
    // The references keep the base's VARCHAR and its key on the former one;
    // the product register may store a former reference without a current one.
    Campos(a, "RELACIONAREFANT", "REFERENCIAATUAL VARCHAR20; REFERENCIAANTIGA VARCHAR20 NN; TIPOREFERENCIA VARCHAR1");
    Campos(a, "ORCCONVENIO", "SEQUENCIA INTEIRO");
    Campos(a, "NFEPEDI", "CODEMPRESAPEDIDO VARCHAR2");
    Campos(a, "PEDIDOSAGRUPADOS", "CODEMPRESAPEDIDO VARCHAR2");
    Campos(a, "CREDITOS", "USUARIOINC VARCHAR10; DATAHORAINC DATA");
    Campos(a, "CONFIGETIQUETA", "MODELO INTEIRO =\"0\"");
    if (InstalacaoContratos()) {
        Campos(a, "CLIENTE", "CODMOTIVOCANCCONTRATO VARCHAR3");
        Campos(a, "MOTIVOCANCCONTRATO", "CODMOTIVOCANCCONTRATO CHAR3 NN; DESCRICAO VARCHAR40");
        Pk(a, "PK_MOTIVOCANCCONTRATO", "MOTIVOCANCCONTRATO", "CODMOTIVOCANCCONTRATO");
    }
    a.fbAtualizaGenerator(QStringLiteral("G_NUMNF"), 0);
    a.fbAtualizaGenerator(QStringLiteral("G_CHEGADA"), 0);

    Pk(a, "PK_OPERADOR", "OPERADOR", "CODOPERADOR");
    Pk(a, "PK_CONTROLEENTREGASERV", "CONTROLEENTREGASERV", "CODEMPRESA, CODENTREGA");
    Pk(a, "PK_FICHACADASTRAL", "FICHACADASTRAL", "CODCLIENTE, CODFICHA");
    Indice(a, "OPERADOR_IDX1", "OPERADOR", "USUARIO", true);
    Indice(a, "FICHACADASTRAL_IDX1", "FICHACADASTRAL", "NOMECLI");
    Fk(a, "FK_OPERADOR_USUARIO", "OPERADOR", "USUARIO", "CADUSUA", "USUARIO");

    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("NFEPEDI"), QStringLiteral("CODEMPRESAPEDIDO = CODEMPRESA"),
                      QStringLiteral("CODEMPRESAPEDIDO IS NULL"));
}
