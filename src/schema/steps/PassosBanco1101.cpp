// Update steps of the 11.01 to 11.04 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

// The first column of the first row as a whole number: 0 when there is no
// row or the value is empty; false when it is not a whole number.
bool NumeroInteiro(TAtualizaBaseDados& a, const QString& sql, qint64& valor)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(sql);
    q.Open();
    valor = 0;
    if (q.IsEmpty() || q.Fields(0).IsNull())
        return true;
    const QString texto = q.Fields(0).AsString().trimmed();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    valor = texto.toLongLong(&ok);
    if (!ok) {
        // A numeric column reads as "875" or "875.0000".
        const double d = texto.toDouble(&ok);
        if (!ok || d != static_cast<double>(static_cast<qint64>(d)))
            return false;
        valor = static_cast<qint64>(d);
    }
    return true;
}

// Raises a generator to the number given; never lowers it. Nothing is logged.
void ElevaGenerator(TAtualizaBaseDados& a, const QString& gerador, qint64 numero)
{
    qint64 atual = 0;
    try {
        if (!NumeroInteiro(a, QStringLiteral("Select Gen_Id(%1,0) From RDB$DataBase").arg(gerador), atual))
            return;
    } catch (const std::exception&) {
        return;
    }
    if (atual < numero)
        ExecutaSilencioso(a, {QStringLiteral("SET GENERATOR %1 TO %2").arg(gerador).arg(numero)});
}

// The bank-collection number generator reaches the highest number in use in
// the remittance settings and in the receivables settings.
void PAjustaGeneratorNossoNumero(TAtualizaBaseDados& a)
{
    // A table or column missing counts as no number in use there; a value
    // that is no whole number leaves the generator alone.
    qint64 numero = 0;
    qint64 parametro = 0;
    try {
        if (!NumeroInteiro(a, QStringLiteral("Select Max(NossoNumero) As NossoNumero From ParamRem"), numero))
            return;
    } catch (const std::exception&) {
        numero = 0;
    }
    try {
        if (!NumeroInteiro(a, QStringLiteral("Select First 1 NossoNum From ParaRec"), parametro))
            return;
    } catch (const std::exception&) {
        parametro = 0;
    }
    ElevaGenerator(a, QStringLiteral("G_NOSSONUMERO"), qMax(numero, parametro));
    IniciaTransacaoDbx(a.Conexao());
}

// The accounting-entry generator reaches the highest number of the old
// numbering table.
void PAjustaGeneratorNLancCTB(TAtualizaBaseDados& a)
{
    qint64 numero = 0;
    try {
        if (!NumeroInteiro(a, QStringLiteral("Select Max(NLancCTB) As NLancCTB From NLancCTB"), numero))
            return;
    } catch (const std::exception&) {
        return; // the numbering table is gone already
    }
    ElevaGenerator(a, QStringLiteral("G_NLANCCTB"), numero);
    IniciaTransacaoDbx(a.Conexao());
}

// The point-of-sale settings get their first row only when they have none.
void PIncluiRegistroParaPdv(TAtualizaBaseDados& a)
{
    if (!Existe(a, QStringLiteral("Select Count(*) As Total from ParaPdv")))
        a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARAPDV"), QStringLiteral("TXJUROSCH"), QStringLiteral("0"));
}

} // namespace

// Skipped calls of the 11.01a to 11.04a steps, each replaced by a later form
// that the list installs:
// - the external strlen of the server's function library: the base declares
//   STRLEN and SUBSTR in PSQL;
// - the early form of PREPROCESSA_MVGERALMAT: the materials steps install
//   the ledger's form, which 11.09A keeps;
// - PK_CLIENTEOFTMO (CODCLIENTE) where the prescription key of 13.11
//   (CODCLIENTE, DATACONS, PACIENTE) is in place.

// ABC curve per grade, integrated settlements, supplier contacts, settings
// columns, collection expenses keyed by a generated number and the report
// settings keyed by system, menu option and local configuration.
void PassoBanco1101a(TAtualizaBaseDados& a)
{
    PAjustaGeneratorNossoNumero(a);
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR80"), QStringLiteral("VARCHAR(80)"), QString());
    Campos(a, "CURVAABCGRADE",
           "CODPROD CHAR6 NN; CODGRADE GRADE NN; DESCRICAO VARCHAR50; UNIDADESAIDA VARCHAR6; QUANTIDADE NUMERICO; "
           "TOTCUSTO NUMERICO; TOTVENDA NUMERICO; TOTLUCRO NUMERICO; TOTPESO NUMERICO; DESCGRADE VARCHAR40");
    Campos(a, "PRETERC", "NUMAUTORIZACAO VARCHAR12; DT_ESTORNO DATA");
    Campos(a, "PARARENTABILIDADE", "PERCRENTDESEJADO NUMERICO =\"0\"");
    Campos(a, "PRODUTO", "CUSTOOPERC NUMERICO =\"0\"; PERC_IVA NUMERICO; VALORIPI NUMERICO =\"0\"");
    Campos(a, "PARATLM",
           "GERARECDTENTREGA VARCHAR1 =\"N\"; CONTRCONFRECTRANSF VARCHAR1 =\"N\"; OBRIGARTVORC VARCHAR1 =\"N\"; "
           "IMPVENCTONFSEMCR VARCHAR1 =\"S\"; IMPORTAORCAMENTOFAT VARCHAR1 =\"N\"; FINALIZAORCNF VARCHAR1 =\"S\"; "
           "ALTERAPRAZONFVARPED VARCHAR1 =\"S\"; NUMERARORCAUTO VARCHAR1; IMPORTAPDVNF INTEIRO =\"0\"; "
           "VALIDARESTOQUEFATLOTE VARCHAR1 =\"N\"");
    Campos(a, "ENCERRA", "CANCELADO VARCHAR1");
    Campos(a, "VENDPDV", "CANCELADO VARCHAR1");
    Campos(a, "DESPESASDECOBRANCA", "ID INTEIRO NN =\"0\"");
    Campos(a, "PARACXA", "TPDOCTODESPDIVERSAS VARCHAR2; BAIXAESTCM VARCHAR1 =\"S\"; IMPTELEVENDAS VARCHAR1 =\"S\"");
    Campos(a, "PARAFAT",
           "ACEITACUSTOZERO VARCHAR1 =\"S\"; TIPOMENSAGEMBOLETA INTEIRO =\"2\"; GERALANTROCO VARCHAR1 =\"N\"; "
           "CONTACXTROCO VARCHAR7");
    Campos(a, "LIQINTEGRADA",
           "CODLIQINTEGRADA INTEIRO NN; TIPOINTEG VARCHAR1 NN; NUMORD VARCHAR12 NN; CODEMPRESA VARCHAR2 NN; "
           "CODCLIENTE VARCHAR8 NN; DATAPAGAMENTO DATA NN; VALORPAGO NUMERICO NN; CODFORMA VARCHAR2");
    Campos(a, "MOVIREC", "CODLIQINTEGRADA INTEIRO");
    Campos(a, "PARAREC", "SOMATARIFA VARCHAR1 =\"N\"; MENSAGEMFIXABOLETA VARCHAR100; OBSFATURADOCTOS VARCHAR1 =\"N\"");
    Campos(a, "PRELIQCAB", "CODBANCO VARCHAR4; CODAGEN VARCHAR5; CONTA VARCHAR15; VLRBANCOS NUMERICO");
    Campos(a, "FORNECCONTATOS",
           "CODFORNEC VARCHAR6 NN; CONTATO VARCHAR40 NN; DEPARTAMENTO VARCHAR30; TELEFONE VARCHAR20; EMAIL VARCHAR30; "
           "FAX VARCHAR20");
    Campos(a, "MATERIAIS", "CODMATCONTROLAEST VARCHAR6; FRETEKG NUMERICO; EMBALAGEM VARCHAR50; PRECODOLAR NUMERICO");
    Campos(a, "TABINTE", "TABELA VARCHAR100");
    Campos(a, "PARAPAG", "LIQLOTEUMDOCTOBANCO INTEIRO =\"0\"");
    Campos(a, "PARAPDV", "TXJUROSCH NUMERICO =\"0\"");
    PIncluiRegistroParaPdv(a);
    Campos(a, "PARAPDV",
           "AVISALIMCREDF10 VARCHAR1 =\"N\"; PERMITEIMPF12 VARCHAR1 =\"S\"; DIASSEGURANCABLOQCHEQUE INTEIRO =\"0\"; "
           "BLOQUEIAPRODUTOSAVULSOS VARCHAR1 =\"N\"; BLOQUEIAITENSSEMCUSTO VARCHAR1 =\"N\"; "
           "MOSTRAULTIMOPRECO VARCHAR1 =\"N\"; TOTAISPDVCONTSER VARCHAR1 =\"N\"");
    Campos(a, "CLIENTE", "INSCMUNICIPAL VARCHAR15");
    Campos(a, "FORNECE", "INSCMUNICIPAL VARCHAR15");
    Campos(a, "TRANSPT", "INSCMUNICIPAL VARCHAR15");
    Campos(a, "CIDADES", "CODMUNICIPIO VARCHAR7");
    Campos(a, "FICHACADASTRAL",
           "NOMEPAICLI VARCHAR60; OBSERVACAO BLOB50; REFCOMERCIAL1 VARCHAR80; REFCOMERCIAL2 VARCHAR80; "
           "REFCOMERCIAL3 VARCHAR80");
    Campos(a, "CADUSUA", "PERCMAXDESCLIQ NUMERICO =\"0\"");
    Campos(a, "DOCURECFATURA", "CODBANCO VARCHAR4; CODCART VARCHAR3");
    Campos(a, "CDOPERC", "SOMENTEIMPORTACAO VARCHAR1 =\"N\"");
    Campos(a, "FILIAIS",
           "NIRE VARCHAR50; SOCIOPRINCIPAL VARCHAR60; CPFPRINCIPAL VARCHAR18; NOMECONTADORPRINCIPAL VARCHAR50; "
           "CRCPRINCIPAL VARCHAR10");
    Campos(a, "PARACMP", "CAMINHOOCRAVE VARCHAR100");
    Campos(a, "VENDEND", "CODEMPRESA VARCHAR2");

    a.fbAtualizaGenerator(QStringLiteral("G_DESPESASDECOBRANCA"), 0);
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("DESPESASDECOBRANCA"),
                      QStringLiteral("ID = (SELECT GEN_ID(G_DESPESASDECOBRANCA, 1) FROM RDB$DATABASE)"),
                      QStringLiteral("ID = 0"));
    Trigger(a, "DESPESASDECOBRANCA", "DESPESASDECOBRANCA_BI0", AntesInclusao);
    ChaveSeFaltar(a, "PK_CURVAABCGRADE", "CURVAABCGRADE", "CODPROD, CODGRADE");
    Pk(a, "PK_DESPESASDECOBRANCA", "DESPESASDECOBRANCA", "ID");
    ChaveSeFaltar(a, "PK_LIQINTEGRADA", "LIQINTEGRADA", "CODLIQINTEGRADA, TIPOINTEG, NUMORD");
    for (const char* coluna : {"SISTEMA", "OPCAOMENU", "CONFIGLOCAL"})
        a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("RELATORP"), QLatin1String(coluna) + QStringLiteral(" = ' '"),
                          QLatin1String(coluna) + QStringLiteral(" IS NULL"));
    Pk(a, "PK_RELATORP", "RELATORP", "SISTEMA, OPCAOMENU, CONFIGLOCAL");
    // The contacts' key and link are the base's where it has them.
    ChaveSeFaltar(a, "PK_FORNECCONTATO", "FORNECCONTATOS", "CODFORNEC, CONTATO");
    if (!Existe(a, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = 'FORNECCONTATOS' "
                                  "and RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")))
        Fk(a, "FK_FORNECCONTATO", "FORNECCONTATOS", "CODFORNEC", "FORNECE", "CODFORNEC");
    IndiceSeFaltar(a, "CONTROLEENTREGA_IDX1", "CONTROLEENTREGA", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO");
    a.fbAtualizaGenerator(QStringLiteral("G_CODLIQINTEGRADA"), 0);
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("CDOPERC"), QStringLiteral("OPCAOVINCULO = '1'"),
                      QStringLiteral("OPCAOVINCULO IS NULL"));
    for (int i = 1; i <= 5; ++i)
        a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("RELATORP"), QStringLiteral("OPCAOMENU = 'FLO%1'").arg(i),
                          QStringLiteral("OPCAOMENU = 'FLogistica%1'").arg(i));
}

// The customers' optical consultations, invoice and order-item volumes and
// the accounting-entry generator raised to the old numbering table.
void PassoBanco1102a(TAtualizaBaseDados& a)
{
    // Where the prescription form of the table is in place its key columns
    // stay not null.
    const bool formaReceitas = a.fbExisteObjeto(QStringLiteral("PACIENTE"), QStringLiteral("CLIENTEOFTALMOLOGICO"), toCampo);
    Campos(a, "CLIENTEOFTALMOLOGICO",
           QStringLiteral("CODCLIENTE CHAR8 NN; ")
               + (formaReceitas ? QStringLiteral("DATACONS DATA NN; ") : QString())
               + QStringLiteral(
                   "LONGEODESF NUMERICO =\"0\"; LONGEODCIL NUMERICO =\"0\"; LONGEODEIXO NUMERICO =\"0\"; "
                   "LONGEODDNP NUMERICO =\"0\"; LONGEODALTCO NUMERICO =\"0\"; LONGEOEESF NUMERICO =\"0\"; "
                   "LONGEOECIL NUMERICO =\"0\"; LONGEOEEIXO NUMERICO =\"0\"; LONGEOEDNP NUMERICO =\"0\"; "
                   "LONGEOEALTCO NUMERICO =\"0\"; LONGELENTES VARCHAR100; LONGELENTESCOR VARCHAR50; "
                   "LONGELENTESFABRIC VARCHAR5; PERTOODESF NUMERICO =\"0\"; PERTOODCIL NUMERICO =\"0\"; "
                   "PERTOODEIXO NUMERICO =\"0\"; PERTOODDNP NUMERICO =\"0\"; PERTOODALTCO NUMERICO =\"0\"; "
                   "PERTOOEESF NUMERICO =\"0\"; PERTOOECIL NUMERICO =\"0\"; PERTOOEEIXO NUMERICO =\"0\"; "
                   "PERTOOEDNP NUMERICO =\"0\"; PERTOOEALTCO NUMERICO =\"0\"; PERTOLENTES VARCHAR100; "
                   "PERTOLENTESCOR VARCHAR50; PERTOLENTESFABRIC VARCHAR5; PERTODE VARCHAR50; PERTOPARA VARCHAR50; "
                   "PERTOENTRA VARCHAR50; PERTOSAI VARCHAR50; PRISMA NUMERICO =\"0\"; TIPOPRISMA INTEIRO; ")
               + (formaReceitas ? QString() : QStringLiteral("DATACONS DATA; "))
               + QStringLiteral("MEDICO VARCHAR60; VALOR NUMERICO =\"0\"; ARMACAO VARCHAR100; OBSERVACAO VARCHAR250"));
    if (!formaReceitas)
        Pk(a, "PK_CLIENTEOFTMO", "CLIENTEOFTALMOLOGICO", "CODCLIENTE");
    Campos(a, "NFENTRC", "TOTALISS NUMERICO");
    Campos(a, "NFENTRCMAT", "TOTALISS NUMERICO");
    Campos(a, "PARAPDV", "VALIDACOMPONENTESKIT VARCHAR1 =\"N\"");
    Campos(a, "PARATLM",
           "CONFIRMACANCORC VARCHAR1 =\"N\"; TROCAUSARMAIORDESC VARCHAR1 =\"S\"; "
           "EXIBEFICHACADASTRALCLIENTE VARCHAR1 =\"N\"");
    Campos(a, "NFSAIDI", "VOLUME NUMERICO; PESO NUMERICO");
    Campos(a, "CDOPERC", "MAPACOMPRAS VARCHAR1 =\"N\"");
    a.fbAtualizaGenerator(QStringLiteral("G_NLANCCTB"), 0);
    PAjustaGeneratorNLancCTB(a);
}

// The carnê print layout, label layout fields, loans' due dates, delivery
// settings, the accounting-entry numbering table given up for its generator,
// and the grade description procedure.
//
// The label field name keeps the base's width (CHAR50), which the label
// editor writes. The grade description is the base's own form: the halves of
// a two-level code are read in their division of SUBGRADE, with the server's
// SUBSTRING.
void PassoBanco1104a(TAtualizaBaseDados& a)
{
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR160"), QStringLiteral("VARCHAR(160)"), QString());
    Campos(a, "TABCARNE",
           "POSICAO INTEIRO NN =\"0\"; NOME VARCHAR20; ROTULO VARCHAR160; TAMANHO INTEIRO; LINHA INTEIRO; COLUNA INTEIRO; "
           "SELECIONADO_IMPRESSO VARCHAR1; DECIMAIS INTEIRO; TIPO VARCHAR1; TABELA VARCHAR20; CAMPO VARCHAR20; "
           "FIXO VARCHAR1; DADOPRODUTO VARCHAR1; TABELACHAVE VARCHAR20; CAMPOCHAVE VARCHAR20; "
           "SELECIONADO_IMPRESSAO VARCHAR1; DADOULTIMAPAGINA VARCHAR1; EXPANDIDO VARCHAR1");
    Campos(a, "EMPRESTIMOC", "DT_VENCIMENTO DATA");
    Campos(a, "PARACAD", "AVISASERIE VARCHAR1; INTEGRAWEBRETAGUARDA VARCHAR1 =\"N\"");
    Campos(a, "CONFIGETIQUETACAMPOS",
           "CODETIQ CHAR3 NN; CAMPO CHAR50 NN; MASCARA VARCHAR20; ALINHAMENTO VARCHAR1; TAMANHOFONTE INTEIRO; "
           "ROTULO VARCHAR20");
    Campos(a, "PARAFAT",
           "PROMISSORIAVLRTOTAL VARCHAR1 =\"N\"; CUSTOACUMULATIVO VARCHAR1 =\"N\"; UTILIZACONTROLEENTREGA VARCHAR1; "
           "FATURAPDVNAENTREGA VARCHAR1 =\"N\"");
    Campos(a, "COMPPROD", "OUTRASDESPESASPERC NUMERICO");
    Campos(a, "PARAPDV", "AVISAESTOQUEMINIMO VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "TIPOENTREGA VARCHAR1; LIMINILOTEENTREGA NUMERICO; LIMFIMLOTEENTREGA NUMERICO");
    Campos(a, "VEICULOS", "INDISPONIVEL VARCHAR1; PESOMAXIMO NUMERICO");
    Campos(a, "VEICULOSOS", "RENAVAM VARCHAR15");

    Pk(a, "PK_CONFIGETIQUETACAMPOS", "CONFIGETIQUETACAMPOS", "CODETIQ, CAMPO");
    Pk(a, "PK_TABCARNE", "TABCARNE", "POSICAO");
    Indice(a, "TABCARNE_IDX1", "TABCARNE", "POSICAO");
    Indice(a, "TABCARNE_IDX2", "TABCARNE", "NOME");

    if (a.fbExisteObjeto(QStringLiteral("LANCCTB_AI0"), QStringLiteral("LANCCTB"), toTrigger))
        a.fbAtualizaTrigger(QStringLiteral("LANCCTB"), QStringLiteral("LANCCTB_AI0"), ExcluiTrigger, QString());
    // The entries take their numbers from G_NLANCCTB: the old numbering
    // table goes where it is still present.
    if (a.fbExisteObjeto(QString(), QStringLiteral("NLANCCTB"), toTabela))
        ExecutaSilencioso(a, {QStringLiteral("DROP TABLE NLANCCTB")});
    ExecutaSilencioso(a, {Sql(QStringLiteral("PDESCRICAOGRADE"))});
    IniciaTransacaoDbx(a.Conexao());
}
