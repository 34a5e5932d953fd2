// Update steps of the 10.03 to 10.07 database layout.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/Conexao.h"

using namespace passos;

// Custody data of post-dated cheques, cost centres of agreements and
// financing companies, the apportionment of a cheque to cost centres, and the
// finished-goods entries taking their batch quantities from the technical
// sheet.
void PassoBanco1005d(TAtualizaBaseDados& a)
{
    Campos(a, "NFENTRI", "QUANTIDADEOC NUMERICO");
    Campos(a, "PRETERC",
           "CODBANCOCUSTODIA VARCHAR4; CODCARTCUSTODIA VARCHAR3; NUMCUSTODIA INTEIRO; DATACUSTODIA DATA; "
           "CODBANCOCUSTODIAANT VARCHAR4; CODCARTCUSTODIAANT VARCHAR3; NUMCUSTODIAANT INTEIRO; DATACUSTODIAANT DATA");
    Campos(a, "CARTCON", "CENTROCUSTO VARCHAR7; DIASCOMPENSACAO INTEIRO");
    Campos(a, "FINANCEIRA", "CENTROCUSTO VARCHAR7");
    Campos(a, "PARABAN", "HABILITACAMPOSCHPREEMITIDO VARCHAR1");
    Campos(a, "PREDATA", "CONTACX VARCHAR7");
    Campos(a, "PARAREC", "TIPOLANRETENCAO VARCHAR3");
    Campos(a, "PARACMP", "PAGARESTOQUEPELAOC VARCHAR1; TIPODOCUMENTO2 VARCHAR2");
    Campos(a, "PARATLM",
           "IMPRIMEAUTORIZENTPROD VARCHAR1 =\"N\"; TIPOBAIXAESTDIGEMNF INTEIRO =\"0\"; DTMVGERALDTENTREGA VARCHAR1 =\"S\"; "
           "MOSTRAINFCLIENTE INTEIRO =\"1\"; USAVENDEDOR2 VARCHAR1 =\"N\"; DESPACESSORIACLIENTE VARCHAR1; "
           "CAMINHOORCRAVE VARCHAR100");
    Campos(a, "NFENTRC",
           "VEZESEMITIDAAUTORIZ INTEIRO =\"0\"; ICMSSTREPASSAR NUMERICO =\"0\"; ICMSSTCOMPLEMENTAR NUMERICO =\"0\"");
    Campos(a, "RATEIOCUSTOCH",
           "CODEMPRESA CHAR2 NN; CODBANCO CHAR4 NN; CODAGEN CHAR5 NN; CONTA CHAR15 NN; NUMCHEQUE CHAR10 NN; "
           "CENTROCUSTO CHAR7 NN; VALORRATEADO NUMERICO");
    Campos(a, "ORCCONVENIO",
           "CODEMPRESA CHAR2 NN; CODORC CHAR8 NN; CODPRAZO CHAR3 NN; CODCONVENIO CHAR4 NN; VALOR NUMERICO");
    Campos(a, "PARAMAT", "QUANTENTACABEMTRACO VARCHAR1 =\"N\"; ALTERAUNIDENTACAB VARCHAR1 =\"N\"");
    Campos(a, "ENTRADAACABADOS", "QTDETRACO NUMERICO; NUMUNIDADETRACO NUMERICO");
    Campos(a, "DOCUREC", "NOSSONUMERO VARCHAR20");
    // The entry/exit screen keeps its date fixed unless the installation opens
    // it in its settings: "N", the base's default, rather than "S".
    Campos(a, "PARAFAT", "MUDADATAES VARCHAR1 =\"N\"; ACERTOGERALLIMITADO VARCHAR1 =\"N\"");
    Campos(a, "GRADE", "CODGRUPO VARCHAR3 =\" \"; CODSUBGRUPO VARCHAR3 =\" \"");
    Campos(a, "FICHATECI", "TIPOITEM VARCHAR1 NN =\"0\"");
    Campos(a, "CONFIGETIQUETA", "USAROTULO VARCHAR1 =\"N\"; ROTULO VARCHAR60 =\" \"");
    PadraoBranco(a, QStringLiteral("CONFIGETIQUETA"), QStringLiteral("ROTULO"));
    Campos(a, "CLIENTE", "OUTRASDESPESASNF NUMERICO");

    Trigger(a, "ENTRADAACABADOS", "ENTRADAACABADOS_BI0", AntesInclusao);
    a.fbAtualizaGenerator(QStringLiteral("G_NUMCUSTODIA"), 0);
    a.fbAtualizaGenerator(QStringLiteral("G_NOSSONUMERO"), 0);

    Pk(a, "PK_RATEIOCUSTOCH", "RATEIOCUSTOCH", "CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CENTROCUSTO");
    Pk(a, "PK_ORCCONVENIO", "ORCCONVENIO", "CODEMPRESA, CODORC, CODPRAZO, CODCONVENIO");
    // Replaces the materials step's four-column key where it is in place.
    Pk(a, "PK_FICHATECI", "FICHATECI", "CODITEM, CODPROD, TIPOITEM");
    Fk(a, "FK_ORCCONVENIO_CARTCON", "ORCCONVENIO", "CODCONVENIO", "CARTCON", "CODIGO");
    Fk(a, "FK_ORCCONVENIO_ORCCABE", "ORCCONVENIO", "CODEMPRESA, CODORC", "ORCCABE", "CODEMPRESA, CODORC");

    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("ENTRADAACABADOS"),
                      QStringLiteral("QTDETRACO = (SELECT F.QTDETRACO FROM FICHATECC F WHERE F.CODPROD = "
                                     "ENTRADAACABADOS.CODPROD AND F.CODGRADE = ENTRADAACABADOS.CODGRADE)"),
                      QStringLiteral("COALESCE(QTDETRACO, 0) = 0 AND EXISTS (SELECT 1 FROM FICHATECC F WHERE F.CODPROD = "
                                     "ENTRADAACABADOS.CODPROD AND F.CODGRADE = ENTRADAACABADOS.CODGRADE "
                                     "AND F.QTDETRACO IS NOT NULL)"));
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("ENTRADAACABADOS"),
                      QStringLiteral("NUMUNIDADETRACO = (SELECT F.NUMUNIDADETRACO FROM FICHATECC F WHERE F.CODPROD = "
                                     "ENTRADAACABADOS.CODPROD AND F.CODGRADE = ENTRADAACABADOS.CODGRADE)"),
                      QStringLiteral("COALESCE(NUMUNIDADETRACO, 0) = 0 AND EXISTS (SELECT 1 FROM FICHATECC F WHERE F.CODPROD = "
                                     "ENTRADAACABADOS.CODPROD AND F.CODGRADE = ENTRADAACABADOS.CODGRADE "
                                     "AND F.NUMUNIDADETRACO IS NOT NULL)"));
    a.fbAtualizaEstruturaDominio(QStringLiteral("CHAR30"), QStringLiteral("CHAR(30)"), QStringLiteral("NOT NULL"));
    a.fbAtualizaEstruturaDominio(QStringLiteral("CHAR80"), QStringLiteral("CHAR(80)"), QStringLiteral("NOT NULL"));
}

// Day data of the fiscal printers by branch, bank return codes that carry a
// tariff, and settings.
void PassoBanco1007a(TAtualizaBaseDados& a)
{
    Campos(a, "ECFGERAL", "CODEMPRESA CHAR2 NN =\"00\"; TOTALFINANCIAMENTO NUMERICO =\"0\"");
    Campos(a, "PARAMAT", "BAIXAESTOQUEMATERIAIS VARCHAR1 =\"S\"");
    Campos(a, "PRELIQCAB", "VLRCREDITO NUMERICO =\"0\"");
    Campos(a, "PRELIQCHE", "BANDAMAGNETICA VARCHAR30");
    // DESCRICAO and the key have a later form (10.09a: VARCHAR40, the key with
    // the reason code): where it is in place these calls are skipped.
    Campos(a, "CONFRETBANCOMTARIFA",
           "CODBANCO CHAR4 NN; CODRETBAN CHAR2 NN; DESCRICAO VARCHAR30 ANTERIOR; CODTIPOLAN VARCHAR3");
    Campos(a, "PARABAN", "TIPOLANTARIFA VARCHAR3");
    Campos(a, "PARACMP", "TIPOPRECOENTRADA INTEIRO =\"0\"; INTERVALOALERTAOC INTEIRO =\"0\"");
    Campos(a, "ORCITEMPROMOCAO", "CODPRODORIG VARCHAR6");
    Campos(a, "FICHACADASTRAL",
           "NOBENEFICIO VARCHAR20; NOCARTAO VARCHAR20; BANCOBENEFICIO VARCHAR20; NATURALIDADE VARCHAR30");
    Campos(a, "ORCCABE", "CANCELADO VARCHAR1");
    Campos(a, "PARAFAT", "DIASBLOQRECLOCAL INTEIRO =\"0\"");
    Pk(a, "PK_ECFGERAL", "ECFGERAL", "CODEMPRESA, PDV, DTULTRED");
    if (!a.fbMesmasColunasConstraint(QStringLiteral("PK_CONFRETBANCOMTARIFA"),
                                     QStringLiteral("CODBANCO, CODRETBAN, CODMOTIVO")))
        Pk(a, "PK_CONFRETBANCOMTARIFA", "CONFRETBANCOMTARIFA", "CODBANCO, CODRETBAN");
}

namespace {

// Seven report columns of the stock reports. The first two go through the
// report-column primitive; the others are inserted only where missing, so
// that a row the report generator already seeded is not offered twice.
void ColunasRelatorio1003d(TAtualizaBaseDados& a)
{
    a.fbIncluiVarCoRel(QStringLiteral("PRODUTO"), QStringLiteral("CODEMPRESA"), QStringLiteral("FRLESTPR"),
                       QStringLiteral("Filial"), 2, QString(), false, QString(), false);
    a.fbIncluiVarCoRel(QStringLiteral("RelPrFo"), QStringLiteral("CodFornec"), QStringLiteral("FRLESTPR"),
                       QStringLiteral("Forn. Secund."), 20, QString(), false, QString(), false);
    struct Linha {
        const char* campo;
        const char* descricao;
        const char* mascara; // nullptr: NULL
    };
    const Linha linhas[] = {
        {"Excesso", "Excesso", "###,##0.00"},     {"VlrExcesso", "Vlr. Excesso", "###,##0.00"},
        {"Pr_Ult_Ent1", "Custo", "###,##0.00"},   {"CodEmpresa", "Filial", nullptr},
        {"Estoque", "Estoque", "###,##0.00"},
    };
    for (const Linha& l : linhas) {
        const QString campo = QString::fromLatin1(l.campo);
        const int tamanho = campo == QLatin1String("CodEmpresa") ? 2 : 10;
        a.fbAtualizaDados(
            QStringLiteral("I"), QStringLiteral("VARCOREL"),
            QStringLiteral("ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO, MASCARA"),
            QStringLiteral("SELECT 999, 'Produto', %1, 'FRLESTMA', %2, 999, 'N', 'N', %3, %4 FROM RDB$DATABASE "
                           "WHERE NOT EXISTS (SELECT 1 FROM VARCOREL WHERE ORDPAD = 999 AND TABELA = 'Produto' "
                           "AND CAMPO = %1 AND NOMEFORM = 'FRLESTMA')")
                .arg(a.Aspas(campo), a.Aspas(QString::fromUtf8(l.descricao)))
                .arg(tamanho)
                .arg(l.mascara ? a.Aspas(QString::fromLatin1(l.mascara)) : QStringLiteral("NULL")));
    }
}

} // namespace

// Trade-in and payment-term settings, the product's price history, quote item
// keys, production orders, finished-goods consumption and the order totals
// kept by the order items' triggers.
//
// Where the base holds a column in another form that its writers rely on
// (the quote items' and bill documents' text codes, the hashed transfer
// password, the carrier plate), the step declares the base's form. A quote
// may hold one product on several lines (the point of sale joins them), so
// the quote items get no key on (branch, quote, product, grade). The bill
// documents keep no key on (branch, customer, type, document): the invoicing
// writes them by original document, with type and document left empty.
void PassoBanco1003d(TAtualizaBaseDados& a)
{
    Campos(a, "LIBERAORC", "POSSUITROCA VARCHAR1");
    Campos(a, "CADUSUA", "LIBERATROCA VARCHAR1 =\"N\"");
    Campos(a, "CONDPAG",
           "MUDAPRAZOMEDIO VARCHAR1 =\"N\"; TIPOINTEGRACAO INTEIRO; DIASCOMPENSACAO INTEIRO; GERALANCCH VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "DATA_ULT_REAJUSTE DATA; PRECO_ANTERIOR NUMERICO; OBSERVACAO BLOB50");
    Campos(a, "PRETERC", "BANDAMAGNETICA VARCHAR30; DESTINO VARCHAR40");
    Campos(a, "PARAMAT", "ALTERAFICHAENTRADAACABADOS VARCHAR1 =\"N\"");
    Campos(a, "PARACAD", "NUMIDENTTEF VARCHAR10; HABILITACAMPOSINTEGCONDPAG VARCHAR1 =\"N\"");
    Campos(a, "PRODUNID", "MULTDIVIDE VARCHAR1; FATORCONVERSAO NUMERICO");
    Campos(a, "OCCABEC", "ICMSUBSTIT NUMERICO");
    Campos(a, "DOCURECFATURA",
           "CODEMPRESA VARCHAR2 NN; CODCLIENTE VARCHAR8 NN; TIPODOCTO VARCHAR2; CODDOCTO VARCHAR16; FATURA VARCHAR8 NN; "
           "DT_VENDA DATA; DT_EMISSAO DATA; DT_VENCIMENTO DATA; CODMOEDA VARCHAR2; VALORVENDA NUMERICO; "
           "VALORDOCTO NUMERICO; VALORDESC NUMERICO; VALORPAGO NUMERICO; VALORDEVOL NUMERICO; NOSSONUMERO VARCHAR14; "
           "NUMORD VARCHAR12; NUMDOCORIG VARCHAR12 NN; CODBANCO VARCHAR4; COMISSAO NUMERICO; CONTACXA VARCHAR7; "
           "EMITIUBOLETA VARCHAR1; SIST_MANU VARCHAR1; SITUACAO VARCHAR1; OBSERVACAO VARCHAR50; CODOPER VARCHAR3; "
           "ORDEM VARCHAR1; QUANTITENS NUMERICO; TXANTECIP NUMERICO; DESPADIC NUMERICO; ANOTACOES BLOB50; "
           "DATAFATURA DATA; DATAHORA VARCHAR12; USUARIO VARCHAR10; CODEMPRESAMOV VARCHAR2");
    Campos(a, "TRANSPT", "PLACA VARCHAR10");
    Campos(a, "COMPPROD", "QUANTIDADECOMPRADA NUMERICO =\"0\"");
    Campos(a, "PRODGRADE", "PRECOGRADE NUMERICO =\"0\"");
    Campos(a, "PLANOSFINANC", "TAXARETENCAO NUMERICO =\"0\"");
    Campos(a, "PARATLM",
           "FRETE INTEIRO; DECIMAISQUANTIDADE INTEIRO; DECIMAISVALOR INTEIRO; EXIBETIPOVENDA VARCHAR1; "
           "CONTROLEENTREGAFUTURA VARCHAR1 =\"N\"; ESTOQUEFABRICA VARCHAR2 =\"01\"; "
           "DATANASCIMENTOOBRIGATORIO VARCHAR1 =\"N\"; VALIDADECADASTRO NUMERICO; MSGCONFIRMAITEMORC VARCHAR1; "
           "MSGITENSAGREGADOSORC VARCHAR1; BXESTTRANSONLINE VARCHAR1 =\"S\"");
    Campos(a, "ORCITEM",
           "CODEMPRESA VARCHAR2 NN; CODORC VARCHAR8 NN; CODPROD VARCHAR6 NN; CODGRADE GRADE NN =\"0000\"; "
           "PENDENTE VARCHAR1; ENTREGUE VARCHAR1; SEPARADO VARCHAR1");
    Campos(a, "ORCCABE", "CODCLIENTE2 VARCHAR8; NOMECLIENTE2 VARCHAR50; DESCPROMOCAO NUMERICO =\"0\"");
    Campos(a, "PEDIDOI", "VOLUME NUMERICO; PESO NUMERICO");
    Campos(a, "PRDNCAD", "VOLUME NUMERICO; PESO NUMERICO");
    Campos(a, "TIPOVENDA", "BRINDE VARCHAR1 =\"N\"");
    Campos(a, "FICHATECC", "CODGRADE GRADE NN =\"0000\"");
    Campos(a, "PRODUCAO",
           "CODPRODUCAO CHAR8 NN; CODPROD CHAR6 NN; CODGRADE VARCHAR4; QUANTIDADE NUMERICO; DTTERMINO DATA; "
           "USUARIO VARCHAR10; DATAMOV VARCHAR12; FECHADA VARCHAR1; DOCUMENTO VARCHAR8");
    Campos(a, "ITENSPRODUCAO",
           "CODPRODUCAO VARCHAR8 NN; CODITEM VARCHAR6 NN; CONSUMO NUMERICO; QTDETRACO NUMERICO; "
           "NUMUNIDADETRACO NUMERICO; TIPOITEM VARCHAR1; TIPOQTDE VARCHAR1");
    Campos(a, "CONFIGURAORDEMPRODUCAO",
           "REQUISITANTE VARCHAR5; DATA DATA; CONTACAIXA VARCHAR7; CENTROCUSTO VARCHAR7; APLICACAO VARCHAR5; "
           "PATRIMONIO VARCHAR12");
    Campos(a, "FINANCEIRA", "CODPRAZO VARCHAR3");
    Campos(a, "TRANSFESTOQUE",
           "COLABORADORORIGEM VARCHAR4; COLABORADORDESTINO VARCHAR4; DATAENTRADA DATA; RECIBO VARCHAR1; "
           "OBSERVACAO VARCHAR100; CODMOTIVO VARCHAR3; SAIDACONFIRMADA VARCHAR1; COLABORADORINICIAL VARCHAR4; "
           "EMPRESALOGADA VARCHAR2");
    // Holds the password hash: the base's width.
    Campos(a, "VENDEND", "SENHATRANSF VARCHAR200");
    Campos(a, "MOTIVOTRANSF", "CODMOTIVO VARCHAR3; DESCRICAO VARCHAR30");
    Campos(a, "PARAOS", "SEPARAITENSOSNAOTAB VARCHAR1 =\"N\"");
    Campos(a, "DESCPRAZOS", "DESCMAXLIB NUMERICO =\"0\"; PRAZOMAXLIB NUMERICO =\"0\"");
    Campos(a, "FICHACADASTRAL", "CLIBLOQUEADO VARCHAR1 =\"N\"");
    // QUANTIDADE becomes nullable; the default fills the empty rows.
    Campos(a, "BONUS", "QUANTIDADE NUMERICO =\"0\"; VALOR NUMERICO =\"0\"");
    Campos(a, "PROMOCAO", "QUANTIDADE NUMERICO =\"0\"; VALOR NUMERICO =\"0\"");
    Campos(a, "PARAREC", "AUTENTICARDOCLIQIND VARCHAR1 =\"N\"");
    Trigger(a, "PROMOCAO", "ADICVLRPRODPROMOCAO", AposInclusao);
    Trigger(a, "BONUS", "ADICVLRPRODBONUS", AposInclusao);

    // The bonus items' key to their promotion is re-created where it exists;
    // a database without it gets none.
    if (a.fbExisteObjeto(QStringLiteral("FK_BONUS_PROMOCAO"), QStringLiteral("BONUS"), toConstraint)
        && ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE BONUS DROP CONSTRAINT FK_BONUS_PROMOCAO")}))
        Fk(a, "FK_BONUS_PROMOCAO", "BONUS", "CODPROMOCAO", "PROMOCAO", "CODPROMOCAO");
    IniciaTransacaoDbx(a.Conexao());

    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PLANOSFINANC"), QStringLiteral("TAC = 0"),
                      QStringLiteral("TAC IS NULL"));

    // The materials step made the product and formula codes VARCHAR; the
    // server does not turn a VARCHAR into a CHAR, so they keep that form.
    Campos(a, "ENTRADAACABADOS",
           "DOCUMENTO CHAR8 NN; DATAMOV DATA NN; CODPROD VARCHAR6 NN; FORMULA VARCHAR15 NN; CODGRADE GRADE NN =\"0000\"; "
           "QUANTIDADE NUMERICO; ORDEM VARCHAR2");
    Campos(a, "CONSUMOENTRADAACABADOS",
           "DOCUMENTO CHAR8 NN; CODPROD CHAR6 NN; CODGRADE GRADE NN; FORMULA CHAR15 NN; CODITEM CHAR6 NN; "
           "CONSUMO NUMERICO; TIPOITEM VARCHAR1 ANTERIOR; TIPOQTDE VARCHAR1");
    Campos(a, "PARATLM", "UTILIZACODFEEDNFS VARCHAR1");

    const QString grade = Sql(QStringLiteral("FICHATEC_BI0"));
    a.fbAtualizaTrigger(QStringLiteral("ORCITEM"), QStringLiteral("ORCITEM_BI0"), AntesInclusao, grade);
    a.fbAtualizaTrigger(QStringLiteral("ENTRADAACABADOS"), QStringLiteral("ENTRADAACABADOS_BI0"), AntesInclusao, grade);
    a.fbAtualizaTrigger(QStringLiteral("FICHATECC"), QStringLiteral("FICHATECC_BI0"), AntesInclusao, grade);
    if (a.fbExisteObjeto(QStringLiteral("ORCITEM_BI1"), QStringLiteral("ORCITEM"), toTrigger))
        a.fbAtualizaTrigger(QStringLiteral("ORCITEM"), QStringLiteral("ORCITEM_BI1"), ExcluiTrigger, QString());
    Trigger(a, "PRODUTO", "PRODUTO_BI0", AntesInclusao);
    Trigger(a, "PRODUTO", "PRODUTO_BU1", AntesAlteracao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AI0", AposInclusao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AU0", AposAlteracao);
    Trigger(a, "PEDIDOI", "PEDIDOI_AD0", AposExclusao);

    Indice(a, "MVGERAL_IDX2", "MVGERAL", "CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, TIPOMOV");
    Indice(a, "NFENTRC_IDX1", "NFENTRC", "CODEMPRESA, NUMNFSAIDA, DT_ENTRADA");

    Pk(a, "PK_ITENSPRODUCAO", "ITENSPRODUCAO", "CODPRODUCAO, CODITEM");
    Pk(a, "PK_PRODUCAO", "PRODUCAO", "CODPRODUCAO, CODPROD");
    Pk(a, "PK_ENTRADAACABADOS", "ENTRADAACABADOS", "DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE");
    Pk(a, "PK_CONSUMOENTRADAACABADOS", "CONSUMOENTRADAACABADOS", "DOCUMENTO, CODPROD, FORMULA, CODGRADE, CODITEM");
    Pk(a, "PK_FICHATECC", "FICHATECC", "CODPROD, CODGRADE");
    Pk(a, "PK_DESCPRAZOS", "DESCPRAZOS", "CODPRAZO");
    Pk(a, "PK_STATUSENTREGA", "STATUSENTREGA", "CODSTATUS");
    Pk(a, "PK_PROMOCAO", "PROMOCAO", "CODPROMOCAO");
    Pk(a, "PK_BONUS", "BONUS", "CODPROMOCAO, CODITEM");
    Pk(a, "PK_VARTEMPO", "VARTEMPO", "CODVARTEMPO, TIPO");
    Pk(a, "PK_VARTIPO", "VARTIPO", "CODVARTIPO, TIPO");
    Pk(a, "PK_TABEQUIVPONTOS", "TABEQUIVPONTOS", "CODTABEQUIVPONTOS");
    Pk(a, "PK_MOTORISTAS", "MOTORISTAS", "CODMOTORISTA");
    Pk(a, "PK_VEICULOS", "VEICULOS", "PLACA, CHASSI");
    Pk(a, "PK_CONTROLEENTREGAROTA", "CONTROLEENTREGAROTA", "CODEMPRESA, CODCONTENTREGA, CODROTA");
    // The remittance settings carry only the columns the steps add; the key
    // waits for the table that holds its columns.
    if (a.fbExisteObjeto(QStringLiteral("CONTA"), QStringLiteral("PARAMREM"), toCampo))
        Pk(a, "PK_PARAMREM", "PARAMREM", "CODEMPRESA, CODBANCO, AGENCIA, CONTA");

    ColunasRelatorio1003d(a);
}

namespace {

// A foreign key made only where no row would break it: an installation
// whose rows point to a missing account keeps working without the key.
void FkSemOrfaos(TAtualizaBaseDados& a, const char* nome, const char* tabela, const char* colunas,
                 const char* tabelaRef, const char* colunasRef, const char* orfaos)
{
    if (!Existe(a, QString::fromLatin1(orfaos)))
        Fk(a, nome, tabela, colunas, tabelaRef, colunasRef);
}

} // namespace

// Bank and cash accounts of the payment terms, financing-company settlements,
// book order numbers and accountant per branch, agreements of a quote and the
// label layouts.
//
// Departures, each for the data the system writes today:
// - the image's product code keeps the base's VARCHAR (the server does not
//   turn a VARCHAR into a CHAR), and so does the kind of a consumed item;
// - the formula items keep their nullable kind and two-column key: the
//   formula register saves components without a kind;
// - customers, suppliers and carriers get no key to the city register: their
//   registers accept a city code that the city register does not hold.
void PassoBanco1004d(TAtualizaBaseDados& a)
{
    Campos(a, "CONDPAG",
           "CODBANCO VARCHAR4; CODAGEN VARCHAR5; CONTA VARCHAR15; CONTACX VARCHAR7; UTILIZACONVENIO VARCHAR1 =\"N\"");
    Campos(a, "PRODIMG", "CODPROD VARCHAR6 NN");
    Campos(a, "FINANCEIRA", "DIASCOMPENSACAO INTEIRO =\"0\"; CONTACX VARCHAR7");
    Campos(a, "PARACAD", "AVISARPRODSEMESTOQUE INTEIRO =\"0\"");
    Campos(a, "CONFPESQUISA", "SOMENTEFILIALATIVA VARCHAR1 =\"N\"");
    Campos(a, "FILIAIS",
           "REGISTROJUNTA VARCHAR20; ORDEMLIVROENT INTEIRO =\"0\"; ORDEMLIVROSAIDA INTEIRO =\"0\"; "
           "ORDEMLIVROREGICMS INTEIRO =\"0\"; ORDEMDIARIO INTEIRO =\"0\"; ORDEMRAZAO INTEIRO =\"0\"; CONTADOR VARCHAR50; "
           "CRC VARCHAR15");
    Campos(a, "CDOPERC", "FRETEINCIDEICMS VARCHAR1 =\"S\"");
    Campos(a, "PARAREC", "PROCRETCHAVECOMPOSTA VARCHAR1 =\"N\"");
    Campos(a, "ORCCONVENIO", "CODEMPRESA CHAR2 NN; CODORC CHAR8 NN; CODPRAZO CHAR3 NN; CODCONVENIO CHAR4 NN");
    Campos(a, "RESERVASC", "CODORC VARCHAR8");
    Campos(a, "CONFIGETIQUETA",
           "CODETIQ CHAR3; NOME VARCHAR15; COMANDO BLOB50; MARGEMLATERAL NUMERICO =\"0\"; MARGEMSUPERIOR NUMERICO =\"0\"; "
           "LARGURA NUMERICO =\"0\"; ALTURA NUMERICO =\"0\"; LINHA NUMERICO =\"0\"; COLUNA NUMERICO =\"0\"; "
           "MASCARA VARCHAR15; FONTE NUMERICO =\"0\"; TAMANHOTEXTO NUMERICO =\"0\"; LARGURACODBARRA NUMERICO =\"0\"; "
           "ALTURACODBARRA NUMERICO =\"0\"; USACODBARRA VARCHAR1; CAMPOUSACODBARRA INTEIRO =\"0\"");
    Campos(a, "CONSUMOENTRADAACABADOS", "TIPOITEM VARCHAR1 NN =\"0\"");

    Pk(a, "PK_PRODIMG", "PRODIMG", "CODPROD");
    Pk(a, "PK_CONSUMOENTRADAACABADOS", "CONSUMOENTRADAACABADOS", "DOCUMENTO, CODPROD, FORMULA, CODGRADE, CODITEM, TIPOITEM");
    Pk(a, "PK_ORCCONVENIO", "ORCCONVENIO", "CODEMPRESA, CODORC, CODPRAZO, CODCONVENIO");
    Pk(a, "PK_CONFIGETIQUETA", "CONFIGETIQUETA", "CODETIQ");
    FkSemOrfaos(a, "FK_CONDPAG_CONTAS", "CONDPAG", "CODBANCO, CODAGEN, CONTA", "CONTAS", "CODBANCO, CODAGEN, CONTA",
                "select count(*) from CONDPAG p where p.CODBANCO is not null and p.CODAGEN is not null "
                "and p.CONTA is not null and not exists (select 1 from CONTAS c where c.CODBANCO = p.CODBANCO "
                "and c.CODAGEN = p.CODAGEN and c.CONTA = p.CONTA)");
    FkSemOrfaos(a, "FK_CONDPAG_PCONTAS", "CONDPAG", "CONTACX", "PCONTAS", "CONTACX",
                "select count(*) from CONDPAG p where p.CONTACX is not null "
                "and not exists (select 1 from PCONTAS c where c.CONTACX = p.CONTACX)");
    Fk(a, "FK_ORCCONVENIO_CARTCON", "ORCCONVENIO", "CODCONVENIO", "CARTCON", "CODIGO");
    Fk(a, "FK_ORCCONVENIO_ORCCABE", "ORCCONVENIO", "CODEMPRESA, CODORC", "ORCCABE", "CODEMPRESA, CODORC");

    if (a.fbExisteObjeto(QString(), QStringLiteral("PDVFISC"), toTabela))
        a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PDVFISC"), QStringLiteral("CODEMPRESA = '00'"),
                          QStringLiteral("CODEMPRESA IS NULL"));
}
