// Update steps of the 11.09 to 12.01 database layout: projects, workstation
// integration, municipality codes, checkout closings, the daily management
// cost, delivery-control profiles, events and log, and the differentiated
// PIS/COFINS rates.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

using namespace passos;

namespace {

// A procedure kept as a whole CREATE OR ALTER (or ALTER) resource, sent only
// when the stored body differs from it; a refusal keeps the procedure as it
// was and is not logged.
void ProcedimentoSilencioso(TAtualizaBaseDados& a, const QString& texto, const QString& procedimento)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    const QStringList fonte = Coluna(
        a, QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'").arg(procedimento));
    if (!fonte.isEmpty() && !fonte.first().isEmpty()
        && texto.simplified().endsWith(QString(fonte.first()).replace(brancos, QStringLiteral(" "))))
        return;
    ExecutaSilencioso(a, {texto});
    IniciaTransacaoDbx(a.Conexao());
}

// The installation that keeps its own unit conversion: Dudorer.ini,
// [Atualizacao] ClienteConversaoUnidades, compared exactly with the trimmed
// company name; none by default.
bool InstalacaoConversaoPropria()
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString cliente = ini.value(QStringLiteral("Atualizacao/ClienteConversaoUnidades")).toString();
    return !cliente.isEmpty() && LoginContext().NomeEmpresa.trimmed() == cliente;
}

// That installation's form of the unit conversion, which also looks up the
// general units and substitutes products on exits.
void ConversaoDaInstalacao(TAtualizaBaseDados& a)
{
    if (!InstalacaoConversaoPropria())
        return;
    if (!a.fbExisteObjeto(QStringLiteral("ENAO_ACHOU_CODPROD"), QString(), toException))
        a.fbAtualizaException(QStringLiteral("ENAO_ACHOU_CODPROD"), QStringLiteral("Produto não encontrado!"));
    ProcedimentoSilencioso(a, Sql(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC_1109")),
                           QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"));
}

// The label-layout fields are keyed by label and field name; an older key
// over other columns goes first, silently.
void ChaveCamposEtiqueta(TAtualizaBaseDados& a)
{
    if (a.fbExisteObjeto(QStringLiteral("PK_CONFIGETIQUETACAMPOS"), QStringLiteral("CONFIGETIQUETACAMPOS"), toConstraint)
        && !a.fbMesmasColunasConstraint(QStringLiteral("PK_CONFIGETIQUETACAMPOS"), QStringLiteral("CODETIQ, CAMPO")))
        ExecutaSilencioso(a, {QStringLiteral("Alter Table CONFIGETIQUETACAMPOS Drop Constraint PK_CONFIGETIQUETACAMPOS")});
    IniciaTransacaoDbx(a.Conexao());
    Campos(a, "CONFIGETIQUETACAMPOS", "CAMPO CHAR50 NN");
    Pk(a, "PK_CONFIGETIQUETACAMPOS", "CONFIGETIQUETACAMPOS", "CODETIQ, CAMPO");
}

// The open quantity of purchase-order items is kept on order in COMPPROD:
// an item's insert adds it, its change moves it, its delete takes it off.
void TriggersItensOrdemCompra(TAtualizaBaseDados& a)
{
    Trigger(a, "OCITENS", "OCITENS_AI0", AposInclusao);
    Trigger(a, "OCITENS", "OCITENS_AU0", AposAlteracao);
    Trigger(a, "OCITENS", "OCITENS_AD0", AposExclusao);
}

// The materials structure is re-created in its current form. Its key of the
// technical-sheet items is the earlier one: where step 11.11 already gave
// the items their grade column, the key of that step stays.
void EstruturaMateriais(TAtualizaBaseDados& a)
{
    a.PCriaEstruturaMateriais();
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace

// The updater never writes a password: users' passwords are salted hashes,
// and the old factory password that this layout replaced cannot match one.
void PassoBanco1109A(TAtualizaBaseDados& a)
{
    a.fbAtualizaEstruturaDominio(QStringLiteral("CHAR50"), QStringLiteral("CHAR(50)"), QStringLiteral("NOT NULL"));
    Campos(a, "PARANF", "PERMITEALTERARCLIENTE VARCHAR1 =\"N\"; DESTACAISSSOMENTERETIDO VARCHAR1 =\"N\"");
    Campos(a, "PARAPDV",
           "RETENCAOLIMITEALEMMAXIMO VARCHAR1 =\"N\"; CONTROLEENTREGAPDV VARCHAR1 =\"N\"; "
           "PODECANCELARPEDIMPORTADO VARCHAR1 =\"N\"");
    Campos(a, "PLANOSFINANC", "RETENCAOLIMITEALEMMAXIMO NUMERICO =\"0\"");
    Campos(a, "CLIENTE", "RETEMISS VARCHAR1");
    Campos(a, "NFSAIDC", "VALORISSRETIDO NUMERICO =\"0\"");
    Campos(a, "PARATLM", "CODOPERPRONTAENTRE VARCHAR3; CONTROLEENTREGAORC VARCHAR1 =\"N\"");
    Campos(a, "FORNECE", "TIPOFORNECE VARCHAR1");
    // The complements are keyed by their series where it exists.
    Campos(a, "COMPLNF", "SERIE VARCHAR2 ANTERIOR");
    ChaveCamposEtiqueta(a);
    Campos(a, "PARABAN", "CONTACXTARIFA VARCHAR7");
    Campos(a, "DOCUPAG", "CODPROJ INTEIRO");
    Campos(a, "DOCUREC", "CODPROJ INTEIRO");
    Campos(a, "PARAFAT", "USACONTROLEPROJETOS VARCHAR1 =\"N\"");
    Campos(a, "PARALIV", "EMITEMAPARESUMO VARCHAR1 =\"S\"");
    Campos(a, "PROJETOC",
           "CODEMPRESA VARCHAR2 NN; CODPROJ INTEIRO NN =\"0\"; NOME VARCHAR20; DESCRICAOPROJ VARCHAR100; "
           "CODCLIENTE VARCHAR8; DATAINICIO DATA; DATAFIM DATA; VLRTOTAL NUMERICO; CODVENDEDOR VARCHAR4; "
           "COMISSAOPERC NUMERICO; DATACONCLUSAO DATA; OBSERVACAO BLOB50");
    Pk(a, "PK_PROJETOC", "PROJETOC", "CODEMPRESA, CODPROJ");
    Campos(a, "PROJETOI",
           "CODPROJ INTEIRO NN =\"0\"; SEQUENCIAL INTEIRO NN =\"0\"; DATAOCORRENCIA DATA; DESCRICAOITEM VARCHAR60; "
           "VALOR NUMERICO; TIPOOCORRENCIA VARCHAR1; TIPOOPERACAO VARCHAR1; DOCUMENTO VARCHAR10");
    Indice(a, "PROJETOI_IDX1", "PROJETOI", "CODPROJ, SEQUENCIAL", true);
    Campos(a, "PEDIDOC", "CODPROJ INTEIRO");
    Campos(a, "NFENTRC", "CODPROJ INTEIRO");
    a.fbAtualizaGenerator(QStringLiteral("G_PROJETOC"), 0);
    a.fbAtualizaGenerator(QStringLiteral("G_PROJETOI"), 0);
    Campos(a, "PRODUTO", "CODPRODPRODUCAO VARCHAR6");
    Campos(a, "PEDIDOI", "COMISSAOPERC NUMERICO =\"0\"");
    EstruturaMateriais(a);
    ConversaoDaInstalacao(a);
    TriggersItensOrdemCompra(a);
    Campos(a, "PARAREC", "FINANCCLIENTETODASFILIAIS VARCHAR1 =\"N\"");
    ProcedimentoSilencioso(a, TextoDaBase(QStringLiteral("PROC_PCREDITODISPONIVEL.sql")), QStringLiteral("PCREDITODISPONIVEL"));
    Campos(a, "FINANCIAMENTO",
           "NUMPRESTACOES INTEIRO; VALORRETENCAO NUMERICO; VALORRECEBER NUMERICO; TAC NUMERICO; TACLOJA NUMERICO");
}

void PassoBanco1110(TAtualizaBaseDados& a)
{
    a.fbAtualizaEstruturaDominio(QStringLiteral("CHAR40"), QStringLiteral("CHAR(40)"), QStringLiteral("NOT NULL"));
    Campos(a, "IGFMAQUINA", "MAQUINA CHAR40 NN");
    Pk(a, "PK_IGFMAQUINA", "IGFMAQUINA", "MAQUINA");
    Campos(a, "INTEGMAQUINA",
           "ORDEM INTEIRO NN; MAQUINA CHAR40 NN; ATUALIZOU VARCHAR1; DATAATUAL DATA; HORAATUAL VARCHAR5");
    Pk(a, "PK_INTEGMAQUINA", "INTEGMAQUINA", "ORDEM, MAQUINA");
    Campos(a, "MOVIREC", "NOSSONUMERO VARCHAR20; AGENCIAAT VARCHAR5; CONTAAT VARCHAR15");
    Campos(a, "PARAMREM", "MENSAGEM VARCHAR50");
    Campos(a, "PARATLM", "FILIALTRANSFLOGADA VARCHAR1 =\"N\"; DESCPADRAOTPVENDA VARCHAR1 =\"N\"");
    Campos(a, "PARAREC", "AGRUPFATURATODASFILIAIS VARCHAR1 =\"N\"");
    Campos(a, "PARAPESQ", "PRECOMEDIO VARCHAR1 =\"N\"");
    Campos(a, "INVENTASERIE", "USASERIE VARCHAR1");
    Campos(a, "PARAPDV", "SENHACANCELAENCERRAMENTO VARCHAR1 =\"N\"; IMPORTAORCPRECOATUAL VARCHAR1 =\"N\"");
    Campos(a, "CONFIGETIQUETACAMPOS", "ESPSUPERIOR NUMERICO =\"0\"");
    // The table starts empty; the municipality import fills it, also with
    // codes whose state the spreadsheet leaves blank, so the name and state
    // stay nullable.
    Campos(a, "MUNICIPIOS", "CODMUNICIPIO CHAR7 NN; CIDADE VARCHAR30; ESTADO VARCHAR2");
    Pk(a, "PK_MUNICIPIOS", "MUNICIPIOS", "CODMUNICIPIO");
    Indice(a, "DESPESASDECOBRANCA_IDX1", "DESPESASDECOBRANCA", "CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA");
}

namespace {

// The first management costs: today's cost of every product, grade and
// branch, only while the table is still empty.
void PrimeiroCustoGerencial(TAtualizaBaseDados& a)
{
    if (Existe(a, QStringLiteral(" Select Count(*) From CustoGerencial ")))
        return;
    TQuery q;
    q.ParamCheck = false;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("INSERT INTO CustoGerencial (CodEmpresa, CodProd, CodGrade, Data, PrecoCusto) "
                                   "SELECT CodEmpresa, CodProd, CodGrade, CAST('TODAY' AS TIMESTAMP), PrecoCusto "
                                   "FROM CompProd"));
    q.ExecSQL();
}

} // namespace

void PassoBanco1111(TAtualizaBaseDados& a)
{
    Campos(a, "CADSEGM", "RETEMPISCOFINS VARCHAR1 =\"N\"");
    Campos(a, "PARAPDV",
           "FINANCEIROSEMCAIXACHECKOUT VARCHAR1 =\"N\"; IMPORTAORCPRECOATUAL VARCHAR1 =\"N\"; "
           "SENHACANCELAENCERRAMENTO VARCHAR1 =\"N\"; USACLIENTEAVULSONOPDV VARCHAR1 =\"N\"; "
           "USAPRECODOVENDEDOR VARCHAR1 =\"N\"; USADESCITEMPDV VARCHAR1 =\"N\"; USADESCGERALPDV VARCHAR1 =\"N\"; "
           "USAFECHAMENTOCAIXANOPDV VARCHAR1 =\"N\"; ATIVAFORMADINHEIRO VARCHAR1 =\"N\"; ATIVAFORMACHEQUE VARCHAR1 =\"N\"; "
           "ATIVAFORMARECEBER VARCHAR1 =\"N\"; ATIVAFORMACREDITO VARCHAR1 =\"N\"; ATIVAFORMACONVENIO VARCHAR1 =\"N\"; "
           "ATIVAFORMAFINANCEIRA VARCHAR1 =\"N\"; TITULOPESQPRODPRECO VARCHAR10; TITULOPESQPRODPRECO2 VARCHAR10; "
           "TITULOPESQPRODPRECO3 VARCHAR10; TITULOPESQPRODPRECO4 VARCHAR10");
    Campos(a, "FECHAMENTOCHECKOUT", "CODEMPRESA CHAR2 NN; DATAFECHAMENTO DATA NN; USUARIO VARCHAR10");
    Pk(a, "PK_FECHAMENTOCHECKOUT", "FECHAMENTOCHECKOUT", "CODEMPRESA, DATAFECHAMENTO");
    Campos(a, "PRDNCAD", "PRECOCUSTO NUMERICO");
    // The technical sheet's items gain the item's grade in their key.
    Campos(a, "FICHATECI", "CODGRADEITEM GRADE NN =\"0000\"");
    Pk(a, "PK_FICHATECI", "FICHATECI", "CODPROD, CODGRADE, CODITEM, TIPOITEM, CODGRADEITEM");
    Campos(a, "CLIENTE", "CODTVENDA VARCHAR4");
    Campos(a, "NFENTRC", "ALIQICMSENCARGOS NUMERICO");
    Campos(a, "PARABAN", "MODELOCOPIACH VARCHAR1 =\"1\"");
    Campos(a, "PARAMREM", "CARTEIRABAIXADESCONTO VARCHAR3");
    Campos(a, "PARAFAT", "CUSTOPELAOC VARCHAR1 =\"N\"");
    Campos(a, "PARARENTABILIDADE", "TIPOCUSTO INTEIRO =\"1\"");
    // The new cost of the rows that have none: the order item's price less
    // the product's profit.
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PRDNCAD"),
                      QStringLiteral("PRECOCUSTO = (SELECT PEDIDOI.PRECOUNIT / (1 + PRODUTO.LUCRO / 100) FROM PEDIDOI "
                                     "JOIN PRODUTO ON PRODUTO.CODPROD = PEDIDOI.CODPROD "
                                     "WHERE PEDIDOI.CODEMPRESA = PRDNCAD.CODEMPRESA AND PEDIDOI.TIPOPEDIDO = PRDNCAD.TIPOPEDIDO "
                                     "AND PEDIDOI.CODPEDIDO = PRDNCAD.CODPEDIDO AND PEDIDOI.CODPROD = PRDNCAD.CODPROD)"),
                      QStringLiteral("PRECOCUSTO IS NULL"));
    a.fbAtualizaGenerator(QStringLiteral("Gen_MovProducao_NumReg"), 0);
    Campos(a, "PROJETOI", "CODFORNEC VARCHAR6");
    Campos(a, "CUSTOGERENCIAL", "CODEMPRESA CHAR2 NN; CODPROD CHAR6 NN; CODGRADE CHAR4 NN; DATA DATA NN; PRECOCUSTO NUMERICO");
    Pk(a, "PK_CUSTOGERENCIAL", "CUSTOGERENCIAL", "CODEMPRESA, CODPROD, CODGRADE, DATA");
    PrimeiroCustoGerencial(a);
}

namespace {

// The management cost of the day is written by every cost change of COMPPROD.
void CustoGerencial(TAtualizaBaseDados& a)
{
    ProcedimentoSilencioso(a, TextoDaBase(QStringLiteral("PROC_PGRAVACUSTOGERENCIAL.sql")),
                           QStringLiteral("PGRAVACUSTOGERENCIAL"));
    Trigger(a, "COMPPROD", "ATUALIZAPRECOCUSTO_AU0", AposAlteracao);
    Trigger(a, "COMPPROD", "ATUALIZAPRECOCUSTO_AI0", AposInclusao);
}


// The agreements of a closed sale are keyed by sale, agreement and member.
// Every statement fails silently (duplicate rows keep the table unkeyed).
void ChaveConveniosEncerramento(TAtualizaBaseDados& a)
{
    static const QString colunas = QStringLiteral("CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA");
    if (!a.fbExisteObjeto(QStringLiteral("CONVENCEFAT"), QStringLiteral("CONVENCEFAT"), toTabela))
        return;
    const bool temChave = a.fbExisteObjeto(QStringLiteral("PK_CONVENCEFAT"), QStringLiteral("CONVENCEFAT"), toConstraint);
    if (temChave && a.fbMesmasColunasConstraint(QStringLiteral("PK_CONVENCEFAT"), colunas)) {
        MatriculaVarchar20(a, QStringLiteral("ENCERRA"));
        MatriculaVarchar20(a, QStringLiteral("ENCEFAT"));
        return;
    }
    if (temChave)
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE CONVENCEFAT DROP CONSTRAINT PK_CONVENCEFAT")});
    MatriculaVarchar20(a, QStringLiteral("CONVENCEFAT"));
    for (const QString& c : colunas.split(QStringLiteral(", ")))
        if (a.fbExisteObjeto(c, QStringLiteral("CONVENCEFAT"), toCampo)
            && !a.fbExisteObjeto(c, QStringLiteral("CONVENCEFAT"), toCampoNaoNulo))
            ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE CONVENCEFAT ALTER %1 SET NOT NULL").arg(c)});
    ExecutaSilencioso(a, {QStringLiteral("Alter Table CONVENCEFAT Add Constraint PK_CONVENCEFAT Primary Key (%1)").arg(colunas)});
    MatriculaVarchar20(a, QStringLiteral("ENCERRA"));
    MatriculaVarchar20(a, QStringLiteral("ENCEFAT"));
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace

void PassoBanco1112(TAtualizaBaseDados& a)
{
    Campos(a, "PARAFAT",
           "GERARORCAMENTOPALM VARCHAR1 =\"N\"; BLOQUEIAENTQUANTMAIOROC VARCHAR1 =\"N\"; PERCREAJUSTEPRECO2 NUMERICO =\"0\"; "
           "PERCREAJUSTEPRECO3 NUMERICO =\"0\"; PERCREAJUSTEPRECO4 NUMERICO =\"0\"");
    Campos(a, "PARAMREM", "MODELO INTEIRO =\"1\"; CONTACXBAIXADESCONTO VARCHAR7");
    Campos(a, "ORCCABE",
           "TIPOPEDIDOIMPORTADO VARCHAR2; CODPEDIDOIMPORTADO VARCHAR8; DATAHORAPEDIDOPALM VARCHAR20; "
           "DATAHORAIMPORTACAOPEDIDOPALM VARCHAR20");
    Indice(a, "ORCCABE_IDX2", "ORCCABE", "CODEMPRESA, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO");
    Campos(a, "PARANF",
           "INFORMAIMPOSTOSDEVOLUCAO VARCHAR1 =\"N\"; CONTACXAFRETEENTRADA VARCHAR7; GERARPAGARDTENTRADA VARCHAR1 =\"N\"");
    Campos(a, "CONSUMOENTRADAACABADOS", "CODGRADEITEM GRADE NN =\"0000\"");
    Pk(a, "PK_CONSUMOENTRADAACABADOS", "CONSUMOENTRADAACABADOS",
       "DOCUMENTO, CODPROD, CODGRADE, FORMULA, CODITEM, TIPOITEM, CODGRADEITEM");
    Campos(a, "ECFGERAL", "TOTALTROCO NUMERICO =\"0\"");
    Campos(a, "PARAPDV",
           "TROCAVENDEDORPDV VARCHAR1 =\"N\"; INCLUICOMISSAORENTABILIDADE VARCHAR1 =\"S\"; "
           "BLOQUEIAPRECOABAIXOPADRAO VARCHAR1 =\"N\"");
    Campos(a, "NFENTRC", "NOP2 VARCHAR9");
    Campos(a, "CDOPERC", "NOP2 VARCHAR9");
    Campos(a, "PARATLM", "DESCTPVENDANOITEM VARCHAR1 =\"N\"");
    Campos(a, "VENDEND", "PRECOVENDEDOR INTEIRO =\"0\"");
    Campos(a, "PEDIDOC", "TRANSITO VARCHAR1 =\"N\"");
    Campos(a, "PARAREC",
           "GERATRANSFERENCIAEMISSAOBOLETA VARCHAR1 =\"N\"; GERACAIXADELIQUIDACOES VARCHAR1 =\"N\"; "
           "GERABANCOCONCILIADO VARCHAR1 =\"N\"");
    Campos(a, "CARTCON", "DESATIVADO VARCHAR1 =\"N\"");
    Campos(a, "PARABAN", "GERARECEBERCHQDEVOLVIDO VARCHAR1 =\"N\"; TIPODOCTOCHQDEVOLVIDO VARCHAR2");
    Campos(a, "PRETERC", "NUMORDRECEBER VARCHAR12");
    Campos(a, "PARAVEN2", "ESTOQUENEGATIVONAPRODUCAO VARCHAR1 =\"N\"");
    CustoGerencial(a);
    ChaveConveniosEncerramento(a);
}

void PassoBanco1201(TAtualizaBaseDados& a)
{
    // The column belongs to the base layout; every existing row warns.
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAFAT"), QStringLiteral("AVISARNOPERRO = 'S'"), QString());
    Campos(a, "PARAPDV", "USATABELAFRETE VARCHAR1 =\"N\"");
    // The stock location keeps the width of the location codes the sales
    // screen writes (the server does not narrow a column).
    Campos(a, "PEDIDOC", "QTDFRETE NUMERICO; CODLOCAL VARCHAR8");
    Campos(a, "CONFIGETIQUETA", "TABELA VARCHAR1 =\"P\"");
    Campos(a, "CONFIGETIQUETACAMPOS", "NAOQUEBRALINHA VARCHAR1 =\"N\"");
    Campos(a, "PARATLM", "NUMEROLINHASOBS INTEIRO =\"0\"");
    Campos(a, "CADUSUA", "PRECOSAALTERAR VARCHAR10 =\"1/2/3/4/C/\"; CODPERFILCE VARCHAR4");
    Campos(a, "EVENTOSCE", "CODEVENTO INTEIRO NN; DESCRICAO VARCHAR50; PEDESENHA VARCHAR1; FUNCAO VARCHAR30");
    Pk(a, "PK_EVENTOSCE", "EVENTOSCE", "CODEVENTO");
    Campos(a, "PERFILCE", "CODPERFIL VARCHAR4; DESCRICAO VARCHAR100; EVENTOS VARCHAR250");
    Campos(a, "PARAMENTREGA",
           "BLOQUEIAITEMAPOSENTREGA VARCHAR1; BLOQUEIAPESOACIMA VARCHAR1; NAOIMPRIMEFRETEENTREGAPARCIAL VARCHAR1; "
           "DIASFILTROREEMISSAOVALEFRETE INTEIRO; DESABBOTOESEXPEDICAO VARCHAR1 =\"N\"; UTILIZATIPOPRODUTO VARCHAR1 =\"N\"; "
           "CDOPERDENTROUF VARCHAR3; CDOPERFORAUF VARCHAR3; NUMVIASVALEFRETE INTEIRO =\"2\"");
    // Older layouts already hold the purchase notes as a text blob of their
    // own; the column is made only where it is missing.
    Campos(a, "ENTREGAC", "OBSCOMPRA BLOB50 ANTERIOR");
    Campos(a, "ENTREGAI",
           "USUARIOEXPEDIDOR VARCHAR10; DATAEXPEDIDOR DATA; HORAEXPEDIDOR VARCHAR5; USUARIOSEPARADOR VARCHAR10; "
           "DATASEPARADOR DATA; HORASEPARADOR VARCHAR5; NUMNF VARCHAR8; IDTRANSPORTEISALDO INTEIRO");
    Campos(a, "TRANSPORTEC",
           "USUARIOPRANCHETEIRO VARCHAR10; DATAPRANCHETEIRO DATA; HORAPRANCHETEIRO VARCHAR5; USUARIOMONTADOR VARCHAR10; "
           "DATAMONTADOR DATA; HORAMONTADOR VARCHAR5; USUARIOLIBERA VARCHAR10; DATALIBERA DATA; HORALIBERA VARCHAR5; "
           "USUARIOFINALIZA VARCHAR10; DATAFINALIZA DATA; HORAFINALIZA VARCHAR5");
    Campos(a, "LOGCE",
           "DATA DATA; HORA VARCHAR5; USUARIO VARCHAR10; ROTINA VARCHAR50; DOCUMENTO VARCHAR8; PRODUTO VARCHAR6; "
           "HISTORICO VARCHAR250; EVENTO VARCHAR2; IDTRANSPORTEC INTEIRO");
    Campos(a, "ORCCABE", "OBSDTENTREGA VARCHAR30");
    Campos(a, "PARARENTABILIDADE", "EXCLUIRCLIENTES VARCHAR100; EXCLUIRVENDEDORES VARCHAR100");
    Campos(a, "PARAFAT", "BAIXARLOTENAVENDA VARCHAR1 =\"S\"");
    Campos(a, "STATUSCE", "CORGRID VARCHAR20");
    Campos(a, "PISCOFINSDIFERENCIADO",
           "CODCLASFIS VARCHAR3 NN; ALIQUOTAPIS NUMERICO =\"0\"; ALIQUOTACOFINS NUMERICO =\"0\"");
    Pk(a, "PK_PISCOFINSDIFER", "PISCOFINSDIFERENCIADO", "CODCLASFIS");
}
