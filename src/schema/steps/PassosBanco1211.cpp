// Update step of the 12.11 database layout: operation types per user,
// pre-settlement headers, school lists, quote kits, the first date of each
// bank movement, tinting price settings and one scale setting per branch.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

// The columns the three tinting settings tables share, in order.
const char* const ColunasTintas =
    "ADCUS450900 NUMERICO =\"0\"; ADVEN450900 NUMERICO =\"0\"; ADCUS3600 NUMERICO =\"0\"; ADVEN3600 NUMERICO =\"0\"; "
    "PERCAUM2 NUMERICO =\"0\"; PERCAUM3 NUMERICO =\"0\"; CODGRUPO VARCHAR3; CODFORNEC VARCHAR6; UNIDSAI VARCHAR6; "
    "UNIDENT VARCHAR6; TIPOPROD VARCHAR1; CODTRIBUT VARCHAR3; SUBSTRIB VARCHAR1; LUCROSUBSTRIB NUMERICO =\"0\"; ";

// The 'FT' row is inserted only when Existe finds no such row in the count query, so running the
// step again adds no duplicate.
void SementeTipoDocFatura(TAtualizaBaseDados& a)
{
    if (!Existe(a, QStringLiteral("Select Count(*) As Total From TipoDoc Where TipoDocto = 'FT'")))
        a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("TIPODOC"), QStringLiteral("TIPODOCTO, DESCTIPO"),
                          QStringLiteral("'FT', 'FATURA'"));
}

// One scale setting row per branch: of a branch with several rows the one
// found first stays and the others go.
void UmaLinhaPorFilialParamPdv(TAtualizaBaseDados& a)
{
    // Rows without a company are first given '00', so the deletion below treats them as rows of
    // branch '00'.
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAMPDV"), QStringLiteral("CODEMPRESA = '00'"),
                      QStringLiteral("CODEMPRESA IS NULL"));
    // A row is deleted whenever another row of the same branch has a lower RDB$DB_KEY. For
    // example, three rows of branch '01' are reduced to the one with the lowest key.
    a.fbAtualizaDados(QStringLiteral("E"), QStringLiteral("PARAMPDV"), QString(),
                      QStringLiteral("exists (select 1 from PARAMPDV p2 where p2.CODEMPRESA = PARAMPDV.CODEMPRESA "
                                     "and p2.RDB$DB_KEY < PARAMPDV.RDB$DB_KEY)"));
}

} // namespace

void PassoBanco1211a(TAtualizaBaseDados& a)
{
    // CLIENTEATRASOORC is added before the update that copies EXIBEINFCADCLIENTE into it.
    Campos(a, "PARAFAT", "CLIENTEATRASOORC VARCHAR1");
    Campos(a, "CDOPERC_CADUSUA", "CODOPER VARCHAR3 NN; USUARIO VARCHAR10 NN");
    // The key on user and operation code allows each operation type to be granted to a given user
    // only once.
    Pk(a, "PK_CDOPERC_CADUSUA", "CDOPERC_CADUSUA", "USUARIO, CODOPER");
    // Only rows where the new column is still NULL are filled, so values set after a first run are
    // not overwritten.
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAFAT"), QStringLiteral("CLIENTEATRASOORC = EXIBEINFCADCLIENTE"),
                      QStringLiteral("CLIENTEATRASOORC IS NULL"));
    SementeTipoDocFatura(a);
    Indice(a, "DOCURECFATURA_IDX1", "DOCURECFATURA", "FATURA");
    Indice(a, "DOCUREC_IDX1", "DOCUREC", "CODCLIENTE, SITUACAO, DT_VENCIMENTO");
    Campos(a, "PARAPESQ", "MOSTRAPRECOULTVENDA VARCHAR1 =\"N\"; NUMMESESULTVENDA INTEIRO =\"0\"");
    Campos(a, "PARAPDV",
           "FILTRARVENDEDOREMP VARCHAR1 =\"S\"; PERMITIRVENDACLIBLOQ VARCHAR1 =\"N\"; BLOQTPVENDACLIENTE VARCHAR1 =\"N\"; "
           "VERIFICAATRASOTODASFILIAIS VARCHAR1 =\"N\"; NUMEROMAXIMOITENS INTEIRO =\"0\"; IMPORTAENTREGAORC VARCHAR1 =\"N\"; "
           "ALTERACOMPONENTESKIT VARCHAR1 =\"N\"; VALIDAESTPORGRUPO VARCHAR1 =\"N\"");
    // The cleanup has to come before CODEMPRESA becomes NN and before PK_PARAMPDV; null or
    // repeated companies would block both changes.
    UmaLinhaPorFilialParamPdv(a);
    Campos(a, "PARAMPDV", "CODEMPRESA VARCHAR2 NN");
    Pk(a, "PK_PARAMPDV", "PARAMPDV", "CODEMPRESA");
    Campos(a, "PARANF", "IMPORTACFOPORCPDV VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "CFOPDENTROUF VARCHAR4; CFOPFORAUF VARCHAR4");
    Campos(a, "PARALIV", "PERMITEALTERARCFOPNFSAIDA VARCHAR1 =\"N\"; IPISEMPREOUTRAS VARCHAR1 =\"S\"");
    Campos(a, "PARAVEN2", "IMPRIMIRPEDRAVE VARCHAR1 =\"N\"; CAMINHOPEDRAVE VARCHAR250; UTILIZASISTEMALITE VARCHAR1 =\"N\"");
    Campos(a, "TABULASERVICO", "ASTERISCOSSENAOULTPAGINA VARCHAR1 =\"N\"");
    Campos(a, "PREDATA", "NUMLIQLOTEPAGAR INTEIRO");
    Campos(a, "PARAMENTREGA", "IMPRIMEITENSBAIXADOS VARCHAR1 =\"N\"; IMPRIMEENTREGAFINALPDV VARCHAR1 =\"0\"");
    Campos(a, "NFENTRC", "FINALIZADO VARCHAR1");
    // NUMPRELIQ is declared NN here because PK_PRELIQCAB uses it as its only key column.
    Campos(a, "PRELIQCAB",
           "NUMPRELIQ CHAR8 NN; CODOPER VARCHAR3; CODCLIENTE VARCHAR8; DOCUMENTO VARCHAR15; DT_PAGAMENTO DATA; "
           "CONTACX VARCHAR7; INTCAIXA VARCHAR1; NUMLIQUIDACAO VARCHAR8; CODBANCO VARCHAR4; CODAGEN VARCHAR5; "
           "CONTA VARCHAR15; CONVENIO VARCHAR4; MATRICULA VARCHAR20; CONVENIADO VARCHAR50; VLRDINHEIRO NUMERICO =\"0\"; "
           "VLRCARTAO NUMERICO =\"0\"; VLRRESTANTE NUMERICO =\"0\"; VLRCHEQUES NUMERICO =\"0\"; "
           "VLRTOTALSELEC NUMERICO =\"0\"; VLRCREDITO NUMERICO =\"0\"; VLRBANCOS NUMERICO =\"0\"");
    Pk(a, "PK_PRELIQCAB", "PRELIQCAB", "NUMPRELIQ");
    // Here the index is created without a check, because the column list above has just declared
    // DT_PAGAMENTO.
    Indice(a, "PRELIQCAB_IDX1", "PRELIQCAB", "DT_PAGAMENTO");
    Indice(a, "PRELIQCAB_IDX2", "PRELIQCAB", "NUMLIQUIDACAO");
    Indice(a, "GRUPROD2", "GRUPROD", "DESCRICAO");
    Campos(a, "NFSAIDC", "NOP2 VARCHAR9");
    Campos(a, "CDOPERC", "ATIVO VARCHAR1 =\"S\"");
    Campos(a, "PARACAD", "ALTERAPRECOCUSTOINVENT VARCHAR1 =\"S\"; NOMERELCOMIS VARCHAR25");
    Campos(a, "CLASFISC", "CODNBM VARCHAR20");
    // ColunasTintas ends with '; ', so each table's own columns can be appended straight after it.
    Campos(a, "PARALAZZUMIX", QString::fromLatin1(ColunasTintas) + QStringLiteral("USAPCOLITRO VARCHAR1; ITEMDISTINTO VARCHAR1"));
    Campos(a, "PARACORAL",
           QString::fromLatin1(ColunasTintas)
               + QStringLiteral("USAPCOLITRO VARCHAR1; SUBGRUPOPOL VARCHAR3; SUBGRUPOCRI VARCHAR3; SUBGRUPOSIN VARCHAR3; "
                                "SUBGRUPOLAC VARCHAR3; SUBGRUPOPU VARCHAR3; SUBGRUPOSMS VARCHAR3; SUBGRUPO420 VARCHAR3; "
                                "SUBGRUPO422 VARCHAR3"));
    Campos(a, "PARABRASIMIX", QString::fromLatin1(ColunasTintas) + QStringLiteral("PERCAUM NUMERICO =\"0\""));
    // DATAORIGINAL is added before the two triggers that refer to it, one on insert and one on
    // update.
    Campos(a, "MOVIBAN", "ESTORNADO VARCHAR1 =\"N\"; DATAORIGINAL DATA");
    // The flag is created as required, with 'N' as its default.
    Campos(a, "PARABAN", "RECRIAREGCONCILIACAO CHAR1 NN =\"N\"");
    Trigger(a, "MOVIBAN", "SETADATAORIGINAL_BI0", AntesInclusao);
    Trigger(a, "MOVIBAN", "SETADATAORIGINAL_BU0", AntesAlteracao);
    Campos(a, "PARAMECF",
           "RELGERENPORITENS VARCHAR1 =\"N\"; TIPORELGERENCIAL INTEIRO =\"0\"; IMPORTAPEDVLRLIQUIDO VARCHAR1 =\"N\"");
    Campos(a, "CONFIMP", "CAMINHOBCOPED VARCHAR250; USUARIOBCOPED VARCHAR20; SENHABCOPED VARCHAR60");
    Campos(a, "PARATLM", "ALTERACOMPONENTESKIT VARCHAR1 =\"N\"; USAVENDEDOR2ORC VARCHAR1 =\"N\"");
    // The quote's kit components keep the base's text codes and no key: a
    // quote may hold one kit on several lines. The components carry their
    // grade, and the quote reads them by kit.
    Campos(a, "ORCITENSKIT",
           "CODEMPRESA VARCHAR2 NN; CODORC VARCHAR8 NN; CODKIT VARCHAR6 NN; CODPROD VARCHAR6 NN; QUANTIDADE NUMERICO; "
           "PRECOUNIT NUMERICO; CODGRADE VARCHAR4 =\"0000\"");
    Indice(a, "ORCITENSKIT_ORC", "ORCITENSKIT", "CODEMPRESA, CODORC, CODKIT");
    Campos(a, "CADUSUA", "ALTERAPRECOLAUDOASSIS VARCHAR1 =\"N\"");
    // Each school-list table is keyed by its integer id, and each key has its own generator
    // starting at 0.
    Campos(a, "ESCOLA",
           "IDESCOLA INTEIRO NN; RAZAOSOCIAL VARCHAR60; NOMEFANTASIA VARCHAR60; ENDERECO VARCHAR60; BAIRRO VARCHAR30; "
           "CODCIDADE VARCHAR5; ESTADO VARCHAR2; CEP VARCHAR8; FONE VARCHAR15; FAX VARCHAR15; OBSERVACAO BLOB50; "
           "HOMEPAGE VARCHAR30; EMAIL VARCHAR100");
    Pk(a, "PK_ESCOLA", "ESCOLA", "IDESCOLA");
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDESCOLA"), 0);
    Campos(a, "TURMA", "IDTURMA INTEIRO NN; NOMETURMA VARCHAR50");
    Pk(a, "PK_TURMA", "TURMA", "IDTURMA");
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDTURMA"), 0);
    Campos(a, "TIPOLISTAESC", "IDTIPOLISTA INTEIRO NN; TIPOLISTA VARCHAR50");
    Pk(a, "PK_TIPOLISTAESC", "TIPOLISTAESC", "IDTIPOLISTA");
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDTIPOLISTAESC"), 0);
    Campos(a, "LISTAESCOLARC", "IDLISTA INTEIRO NN; IDESCOLA INTEIRO NN; IDTURMA INTEIRO NN; IDTIPOLISTA INTEIRO NN");
    Pk(a, "PK_LISTAESCOLARC", "LISTAESCOLARC", "IDLISTA");
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDLISTAESCOLAR"), 0);
    // The list items keep the base's key by item number and the product
    // code of the product register.
    Campos(a, "LISTAESCOLARI",
           "IDLISTA INTEIRO NN; IDITEM INTEIRO NN; CODPRODUTO VARCHAR6; CODGRADE VARCHAR4; QUANTIDADE NUMERICO");
    // The item key pairs the list id with the item number, so item numbers can repeat across
    // lists.
    Pk(a, "PK_LISTAESCOLARI", "LISTAESCOLARI", "IDLISTA, IDITEM");
    Campos(a, "GRUPOSNAOVALIDAEST", "CODGRUPO VARCHAR3 NN; CODSUBGRUPO VARCHAR3 NN");
    Pk(a, "PK_GRUPOSNAOVALIDAEST", "GRUPOSNAOVALIDAEST", "CODGRUPO, CODSUBGRUPO");
    Campos(a, "ORCCABE", "CODVENDEDOR2 VARCHAR4");
    Campos(a, "CONFIGETIQUETACAMPOS", "CODIFICACAO VARCHAR12");
    // A misspelt column some databases carry; the real CODDOCTO stays.
    if (a.fbExisteObjeto(QStringLiteral("CODDDOCTO"), QStringLiteral("DESPESASDECOBRANCA"), toCampo))
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE DESPESASDECOBRANCA DROP CODDDOCTO")});
    // A transaction is opened again after the silent drop, before the label columns are declared.
    IniciaTransacaoDbx(a.Conexao());
    Campos(a, "CONFIGETIQUETACAMPOS", "NEGRITO VARCHAR1 =\"N\"; ITALICO VARCHAR1 =\"N\"");
    Campos(a, "CONFIGETIQUETA", "NEGRITOCODBARRA VARCHAR1 =\"N\"; ITALICOCODBARRA VARCHAR1 =\"N\"");
    Campos(a, "PARACMP", "MARGEMPRODCRITICO NUMERICO =\"0\"");
}
