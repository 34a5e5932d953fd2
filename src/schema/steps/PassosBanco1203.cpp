// Update steps of the 12.03 to 12.07 database layout: reservation blocks,
// batch keys and write-offs, Sintegra type-60 storage, pre-settlement
// reversals, workstation numbering and cash apportionment.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/Acessos.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

// An old key of the reservation items under another name is dropped. The
// items get no key of their own: a quote may hold one product on several
// lines and its reservation is restored line by line.
void ExcluiChaveAntigaReservasI(TAtualizaBaseDados& a)
{
    // Pending work is committed and a fresh transaction opened before the catalog is read, so the
    // key lookup and a possible drop run apart from the column changes made just before.
    ConfirmaTransacaoDbx(a.Conexao());
    IniciaTransacaoDbx(a.Conexao());
    TQuery q;
    q.SetConnection(a.Conexao());
    // Firebird keeps constraint names in fixed-width CHAR columns padded with blanks, so the name
    // read here is trimmed before it is compared.
    q.SQL().SetText(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                                   "'RESERVASI' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "));
    q.Open();
    // An empty result gives an empty name, and the drop below is then skipped.
    const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    // Only a key under another name is dropped: with 'PK_RESERVASI' nothing happens, while
    // 'INTEG_123' or any other name leads to the ALTER TABLE.
    if (!nome.isEmpty() && nome != QLatin1String("PK_RESERVASI"))
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE RESERVASI DROP CONSTRAINT ") + nome});
    // A transaction is opened again after the drop, so the trigger and generator steps that follow
    // run inside one.
    IniciaTransacaoDbx(a.Conexao());
}

// TEF numbering continues from the number the parameters kept.
void GeradorNumIdentTef(TAtualizaBaseDados& a)
{
    // The number is read as text, trimmed and parsed as a whole number; a blank or non-numeric
    // value, or an empty table, leaves the start at 0. For example, '  1520 ' gives 1520 and 'A1'
    // gives 0.
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral("Select NumIdentTef From ParaCad "));
    q.Open();
    qint64 inicio = 0;
    if (!q.IsEmpty()) {
        const QString texto = q.Fields(0).AsString().trimmed();
        bool ok = false;
        const qint64 v = texto.toLongLong(&ok);
        if (ok)
            inicio = v;
    }
    q.Close();
    // G_NUMIDENTTEF is set to the start value worked out above.
    a.fbAtualizaGenerator(QStringLiteral("G_NUMIDENTTEF"), inicio);
}

} // namespace

// The reservation items' triggers, in the form the later layout keeps.
void PTriggersReservasI(TAtualizaBaseDados& a)
{
    // Declared outside the anonymous namespace, so other steps can reapply the same three
    // after-triggers: insert, update and delete.
    Trigger(a, "RESERVASI", "RESERVASI_AI0", AposInclusao);
    Trigger(a, "RESERVASI", "RESERVASI_AU0", AposAlteracao);
    Trigger(a, "RESERVASI", "RESERVASI_AD0", AposExclusao);
}

// The order of calls matters: columns are declared before any key, index or trigger that names
// them, and each NOT NULL key column is declared before its Pk call.
void PassoBanco1203(TAtualizaBaseDados& a)
{
    // On an older layout the grade first moves to its domain; the column
    // primitive looks at the nullability only when the domain is already the
    // declared one, so a second pass makes it required.
    Campos(a, "RESERVASI", "CODGRADE GRADE NN =\"0000\"");
    // The second call is identical on purpose; it sets the NOT NULL flag that the first pass could
    // not reach while it was changing the domain.
    Campos(a, "RESERVASI", "CODGRADE GRADE NN =\"0000\"");
    // The old key is dropped only after CODGRADE is in its final form, and the triggers are
    // rebuilt afterwards.
    ExcluiChaveAntigaReservasI(a);
    PTriggersReservasI(a);
    // The point of sale draws its reservation codes from a generator, so that
    // two stations never take the same code.
    a.fbAtualizaGenerator(QStringLiteral("G_CODRESERVA"), 0);
    Campos(a, "PARAPDV",
           "NUMERODIASEXIBICAOKARDEX INTEIRO; GERAPEDIDOFECHAMENTOCXASIMPLES VARCHAR1 =\"N\"; PRECOTROCAATUAL VARCHAR1 =\"N\"; "
           "TIPOVENDAPADRAO VARCHAR4; AVISARESTOQUEONLINE VARCHAR1 =\"N\"; ORDEMKARDEXALFABETICA VARCHAR1 =\"N\"");
    Campos(a, "PARANF",
           "PRODUTO3DESCRICOES VARCHAR1 =\"N\"; FRETEORCAMENTODESPACESSORIAS VARCHAR1 =\"N\"; SOLICITAMARGEMST VARCHAR1 =\"N\"; "
           "CONTASDEBCREDENTPROD VARCHAR1 =\"N\"");
    Campos(a, "PISCOFINSDIFERENCIADO", "ALIQUOTACSLL NUMERICO =\"0\"; ALIQUOTAIRRF NUMERICO =\"0\"");
    Campos(a, "PARACAD",
           "SOLICITASENHAALCADAPARAMETROS VARCHAR1 =\"N\"; ACESSACADUSUARIOSOMENTESERVIDOR VARCHAR1 =\"N\"");
    Campos(a, "PARACXA",
           "BLOQUEIACLIENTETROCATURNO VARCHAR1 =\"N\"; CONTAINCLUIABERTURA VARCHAR7; CONTAEXCLUIABERTURA VARCHAR7; "
           "CONTAINCLUISANGRIA VARCHAR7; CONTAEXCLUISANGRIA VARCHAR7; PERMITEREABRIRCAIXA VARCHAR1 =\"N\"");
    Campos(a, "PARAREC", "CONTACXADIFLIQUIDACAO VARCHAR7 =\" \"");
    Campos(a, "PARAMENTREGA",
           "DESABMARCADESMARCA VARCHAR1 =\"S\"; REMONTADEFINEENTREGA VARCHAR1 =\"S\"; SOLICITAIMPRESSAO VARCHAR1; "
           "UTILIZACHECKLIST VARCHAR1; INTERVALOIMPRESSOESPENDENTES INTEIRO =\"0\"");
    // The delivery control reads the product-type switch (an earlier step of
    // the list declares it the same way).
    Campos(a, "PARAMENTREGA", "UTILIZATIPOPRODUTO VARCHAR1 =\"N\"");
    Campos(a, "CARTEIR", "COBRANCATERCEIRIZADA VARCHAR1 =\"N\"");
    Campos(a, "PARAFAT", "TPOPTROCA VARCHAR3");
    Campos(a, "ORCCABE", "DATAHORAFATURAMENTO VARCHAR20");
    Campos(a, "CARTCON", "CARTAODEBITO VARCHAR1 =\"N\"");
    // NUMDOCORIG is declared required with a blank default before PK_LOTES names it, because
    // Firebird only accepts NOT NULL columns in a primary key.
    Campos(a, "LOTES", "NUMDOCORIG CHAR12 NN =\" \"");
    Pk(a, "PK_LOTES", "LOTES", "CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG");
    Campos(a, "NFENTRCMAT", "ESPECIENF VARCHAR5");
    // The pre-settlement header gets its date with a later layout.
    if (a.fbExisteObjeto(QStringLiteral("DT_PAGAMENTO"), QStringLiteral("PRELIQCAB"), toCampo))
        Indice(a, "PRELIQCAB_IDX1", "PRELIQCAB", "DT_PAGAMENTO");
    Campos(a, "CADUSUA", "TPVENDAAUTORIZADOS BLOB50");
    Campos(a, "NFENTRI", "LUCROSUBSTRIB NUMERICO =\"0\"; VALORSUBSTRIB NUMERICO =\"0\"");
    // Every column of the coming key is declared NN here, so that PK_LIQRECEBERCHEQUEPREESTORNO
    // can be built on them.
    Campos(a, "LIQRECEBERCHEQUEPREESTORNO",
           "ORDEMLIQRECEBER INTEIRO NN; CODBANCO CHAR4 NN; AGENCIA CHAR5 NN; CONTA CHAR15 NN; NUMCHEQUE CHAR10 NN; "
           "DATAESTORNO DATA; DT_EMISSAO DATA; DT_ENTRADA DATA; VLRCHEQUE NUMERICO; SACADO VARCHAR50; CGCCPF VARCHAR20; "
           "BANDAMAGNETICA VARCHAR30");
    // The key pairs the settlement order with the cheque's bank, agency, account and number, so a
    // given cheque appears at most once per settlement order.
    Pk(a, "PK_LIQRECEBERCHEQUEPREESTORNO", "LIQRECEBERCHEQUEPREESTORNO",
       "ORDEMLIQRECEBER, CODBANCO, AGENCIA, CONTA, NUMCHEQUE");
    // The cheques of the payables side follow the same pattern, with VARCHAR key columns and
    // CODAGEN in place of AGENCIA.
    Campos(a, "LIQPAGARCHPREESTORNO",
           "ORDEMLIQPAGAR INTEIRO NN; CODBANCO VARCHAR4 NN; CODAGEN VARCHAR5 NN; CONTA VARCHAR15 NN; NUMCHEQUE VARCHAR10 NN; "
           "DATAESTORNO DATA");
    Pk(a, "PK_LIQPAGARCHPREESTORNO", "LIQPAGARCHPREESTORNO", "ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE");
    // Each type-60 table is keyed by company and NUMSERIE plus its own date column; the more
    // detailed tables add product and rate, and 60I also adds receipt and item.
    Campos(a, "SINTEGRA60A",
           "CODEMPRESA CHAR2 NN; NUMSERIE CHAR20 NN; DATAEMISSAO DATA NN; ALIQICM CHAR4 NN; VALORTOTAL NUMERICO");
    Pk(a, "PK_SINTEGRA60A", "SINTEGRA60A", "CODEMPRESA, NUMSERIE, DATAEMISSAO, ALIQICM");
    Campos(a, "SINTEGRA60D",
           "CODEMPRESA CHAR2 NN; NUMSERIE CHAR20 NN; DATAEMISSAO DATA NN; CODPROD CHAR6 NN; ALIQICM CHAR4 NN; "
           "VALORTOTAL NUMERICO; BASECALC NUMERICO; VALORICM NUMERICO");
    Pk(a, "PK_SINTEGRA60D", "SINTEGRA60D", "CODEMPRESA, NUMSERIE, DATAEMISSAO, CODPROD, ALIQICM");
    Campos(a, "SINTEGRA60I",
           "CODEMPRESA CHAR2 NN; NUMSERIE CHAR20 NN; DATAEMISSAO DATA NN; CODPROD CHAR6 NN; ALIQICM CHAR4 NN; "
           "CUPOM CHAR6 NN; ITEM CHAR3 NN; MODELO VARCHAR2; QUANTIDADE NUMERICO; VALORTOTAL NUMERICO; BASECALC NUMERICO; "
           "VALORICM NUMERICO");
    Pk(a, "PK_SINTEGRA60I", "SINTEGRA60I", "CODEMPRESA, NUMSERIE, DATAEMISSAO, CODPROD, ALIQICM, CUPOM, ITEM");
    Campos(a, "SINTEGRA60M",
           "CODEMPRESA CHAR2 NN; NUMSERIE CHAR20 NN; DATAEMISSAO DATA NN; CUPOMINICIAL VARCHAR6; CUPOMFINAL VARCHAR6; "
           "REDUCAOZ VARCHAR6; REINICIOOPERACAO VARCHAR3; VENDABRUTA NUMERICO; TOTALIZADORGERAL NUMERICO");
    Pk(a, "PK_SINTEGRA60M", "SINTEGRA60M", "CODEMPRESA, NUMSERIE, DATAEMISSAO");
    // 60R is the one table keyed by the six-character MES_ANO instead of by an emission date.
    Campos(a, "SINTEGRA60R",
           "CODEMPRESA CHAR2 NN; NUMSERIE CHAR20 NN; MES_ANO CHAR6 NN; CODPROD CHAR6 NN; ALIQICM CHAR4 NN; "
           "QUANTIDADE NUMERICO; VALORPROD NUMERICO; BASECALC NUMERICO");
    Pk(a, "PK_SINTEGRA60R", "SINTEGRA60R", "CODEMPRESA, NUMSERIE, MES_ANO, CODPROD, ALIQICM");
    // The TEF generator is set after the parameters table has its columns, because its start value
    // is read from ParaCad.
    GeradorNumIdentTef(a);
    Trigger(a, "LOTES", "LOTES_BI0", AntesInclusao);
    // LIQLOTERECEBER keeps at most one row per company and receivables settlement order, with the
    // bank and cash order numbers stored beside it.
    Campos(a, "LIQLOTERECEBER", "CODEMPRESA CHAR2 NN; ORDEMLIQRECEBER INTEIRO NN; NUMORDBAN VARCHAR12; NUMORDCXA VARCHAR12");
    Pk(a, "PK_LIQLOTERECEBER", "LIQLOTERECEBER", "CODEMPRESA, ORDEMLIQRECEBER");
    Campos(a, "PARAWEB", "VENDERSERIALANTIGO INTEIRO =\"0\"");
    Campos(a, "OPERADOR", "CODCLIENTE VARCHAR8");
    Campos(a, "ABERTURACAIXA", "CHAVERECEBER VARCHAR30");
    Campos(a, "TRANSPORTEC", "CHECKLISTMONTAGEM VARCHAR1; CHECKLISTLIBERACAO VARCHAR1");
    // Both ENTREGAC indexes start with CODEMPRESA, one followed by the document and one by the
    // client.
    Indice(a, "EMP_DOCUMENTO_IDX", "ENTREGAC", "CODEMPRESA, DOCUMENTO");
    Indice(a, "EMP_CLIENTE_IDX", "ENTREGAC", "CODEMPRESA, CODCLIENTE");
    Campos(a, "ENTREGAC", "DISTRIBUICAOIMPRESSA VARCHAR1");
    Campos(a, "ENTREGAI", "SEQUENCIA INTEIRO");
    // The sequence column ENTREGAI.SEQUENCIA is added together with G_SEQ_ENTREGAI, which starts
    // at 0.
    a.fbAtualizaGenerator(QStringLiteral("G_SEQ_ENTREGAI"), 0);
    Campos(a, "PARAPAG", "PREDATGERARCAIXA2FORMA VARCHAR1 =\"N\"");
}

void PassoBanco1204(TAtualizaBaseDados& a)
{
    // Existing users stay active.
    Campos(a, "CADUSUA", "ATIVO VARCHAR1 =\"S\"");
    Campos(a, "PARACXA",
           "ALTERAEXCLUILANCINTEGRADO VARCHAR1 =\"N\"; CONTAINCLUIBAIXACREDITO VARCHAR7; CONTAEXCLUIBAIXACREDITO VARCHAR7");
    Campos(a, "PARABAN", "ALTERAEXCLUILANCINTEGRADO VARCHAR1 =\"N\"; EXIGEBANCOMOVIMENTOESTORNO VARCHAR1 =\"N\"");
    Campos(a, "PARAMENTREGA", "MONTACARGAVEICTEMP VARCHAR1");
    Campos(a, "TRANSPORTEC", "CHECKLISTPRANCHETEIRO VARCHAR1");
    Campos(a, "PARAREC", "DECIMAISVALORESRELATORIOS INTEIRO =\"2\"");
    Campos(a, "PCONTAS", "FIXOVARIAVEL VARCHAR1 =\"V\"");
    Campos(a, "SINTEGRA60D", "QUANTIDADE NUMERICO");
    Campos(a, "PARATLM", "OBSCLIENTEOBSORC VARCHAR1 =\"S\"");
    Campos(a, "PARAPDV",
           "IMPRIMIRPARCELAFORMAPGTO VARCHAR1 =\"N\"; CAMINHOCARNERAVE VARCHAR100; NUMERARPDVPORMAQUINA VARCHAR1 =\"N\"");
    // Both cash tables get a required company column in the same step.
    Campos(a, "ABERTURACAIXA", "CODEMPRESA VARCHAR2 NN");
    Campos(a, "SANGRIA", "CODEMPRESA CHAR2 NN");
    Campos(a, "REQPECASI", "FATURAR CHAR1 =\"S\"");
    // PDVPORMAQUINA holds one LETRA per machine name within a company; the key on CODEMPRESA and
    // NOMEMAQUINA rules out a second row for the same machine.
    Campos(a, "PDVPORMAQUINA", "CODEMPRESA CHAR2 NN; NOMEMAQUINA VARCHAR30 NN; LETRA VARCHAR2 NN");
    Pk(a, "PK_PDVPORMAQUINA", "PDVPORMAQUINA", "CODEMPRESA, NOMEMAQUINA");
    Campos(a, "PISCOFINSDIFERENCIADO", "ALIQUOTAPISENT NUMERICO; ALIQUOTACOFINSENT NUMERICO");
    // The new PARANF switch defaults to 'N', while the matching column on each CFOP defaults to
    // 'S'.
    Campos(a, "PARANF", "GERARECEBERBASECFOP VARCHAR1 =\"N\"");
    Campos(a, "CFOP", "GERARECEBERCFOP VARCHAR1 =\"S\"");
    Campos(a, "PEDIDOI", "QTAUXRECPORCFOP NUMERICO =\"0\"");
}

void PassoBanco1205(TAtualizaBaseDados& a)
{
    Campos(a, "PARAPAG", "USAFILIAISLIQCHEQUE VARCHAR1 =\"N\"");
    Campos(a, "PARANF", "PERMITIRDTENTDIFERENTEDTMOV VARCHAR1 =\"S\"");
    Campos(a, "PEDIDOI", "TABELA VARCHAR5; CODPROMO INTEIRO");
}

namespace {

// The batch write-offs: taken from the oldest receipts, given back from the
// newest, and a changed write-off gives back its old quantity and takes the
// new one. The old origin-document column comes back nullable.
void BaixaDeLotes(TAtualizaBaseDados& a)
{
    // The old DOCTOORIG trigger is removed first, with an empty body, so it cannot fire beside the
    // triggers rebuilt on the next line.
    a.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("LOTEMOVBAIXA_BI_DOCTOORIG"), ExcluiTrigger,
                        QString());
    PTriggersLoteMovBaixa(a);
    // The key leaves DOCTOORIG out, which is what allows that column to become nullable further
    // down.
    Pk(a, "PK_LOTEMOVBAIXA", "LOTEMOVBAIXA", "CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE");
    Campos(a, "LOTEMOVBAIXA", "DOCTOORIG VARCHAR10");
    // The column may have been created NOT NULL by an older layout.
    if (a.fbExisteObjeto(QStringLiteral("DOCTOORIG"), QStringLiteral("LOTEMOVBAIXA"), toCampoNaoNulo))
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE LOTEMOVBAIXA ALTER DOCTOORIG DROP NOT NULL")});
    // A transaction is opened again after the silent statement, so the steps after this one run
    // inside one.
    IniciaTransacaoDbx(a.Conexao());
}

// Users with full access (the station's full-access code, the one the
// sign-on checks) may see the totals; the others may not. The code is bound,
// never written into the statement; without a code nobody has full access.
void AcessoASomatoria(TAtualizaBaseDados& a)
{
    // Rows whose ACESSASOMATORIA is already set, or whose ALFA is null, are left as they are, so a
    // second run keeps earlier choices. For example, with the code 'X9', ALFA ' X9 ' gets 'S' and
    // ALFA 'Y' gets 'N'.
    const QString codigo = FCodigoAcessoTotal();
    try {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("UPDATE CADUSUA SET ACESSASOMATORIA = CASE WHEN TRIM(ALFA) = :P0 THEN 'S' ELSE 'N' "
                                       "END WHERE ACESSASOMATORIA IS NULL AND ALFA IS NOT NULL"));
        // An empty code is bound as SQL NULL; TRIM(ALFA) = NULL is never true, so the CASE falls
        // through to 'N' for every row.
        q.ParamByName(QStringLiteral("P0")).SetValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
        q.ExecSQL();
    } catch (const std::exception& e) {
        a.fbRegistraErro(QStringLiteral("fbAtualizaDados/UPDATE TAB:CADUSUA"),
                         QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

// BaixaDeLotes calls this after dropping the old trigger; it is kept public so that it can be
// reapplied.
void PTriggersLoteMovBaixa(TAtualizaBaseDados& a)
{
    Trigger(a, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AI0", AposInclusao);
    Trigger(a, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AU0", AposAlteracao);
    Trigger(a, "LOTEMOVBAIXA", "LOTEMOVBAIXA_AD0", AposExclusao);
}

void PassoBanco1207b(TAtualizaBaseDados& a)
{
    Campos(a, "PARATLM",
           "SERVORCLASERSEPARADO VARCHAR1 =\"S\"; VALIDAMULTIPLOSORC VARCHAR1 =\"N\"; IMPRIMEPCOCUSTOMODELO1 VARCHAR1 =\"S\"; "
           "IMPORTAORCFECHADO VARCHAR1 =\"N\"");
    Campos(a, "MOTORISTAS", "CODCLIENTE VARCHAR8; CODFORNEC VARCHAR6; BLOQUEADO VARCHAR1");
    Campos(a, "LIQRECEBERCHEQUEPRECABEC", "VALORTROCO NUMERICO =\"0\"; MATRICULA VARCHAR20; CONVENIADO VARCHAR50");
    Campos(a, "PARAWEB", "UFOPERADORA VARCHAR2; GERARECFINANCPDV VARCHAR1 =\"N\"");
    Campos(a, "PARAFAT", "BAIXAENTRADAPRODBAIXA VARCHAR1 =\"N\"; USAANVISA VARCHAR1 =\"N\"");
    // The column must exist before AcessoASomatoria fills it on the next line.
    Campos(a, "CADUSUA", "ACESSASOMATORIA VARCHAR1");
    AcessoASomatoria(a);
    Campos(a, "NFSAIDC", "DATASAIDA DATA; HORASAIDA VARCHAR5");
    Campos(a, "PARANF",
           "PERMITEORCNFPDV VARCHAR1 =\"N\"; USARATEIOCXACENTROCUSTO VARCHAR1 =\"N\"; CONTACXRATEIOCXACCUSTO VARCHAR7");
    Campos(a, "NFENTRI", "BASEST NUMERICO =\"100\"");
    // Every column except VALOR is part of the key, so a document from a given origin carries one
    // amount for each pair of cost centre and cash account.
    Campos(a, "RATEIOCXACENTROCUSTO",
           "CODEMPRESA VARCHAR2 NN; DOCUMENTO VARCHAR15 NN; TIPODOCTO VARCHAR2 NN; CODAGENTE VARCHAR10 NN; "
           "TIPOORIGEM VARCHAR1 NN; CENTROCUSTO VARCHAR7 NN; CONTACX VARCHAR7 NN; VALOR NUMERICO");
    Pk(a, "PK_RATEIOCXACENTROCUSTO", "RATEIOCXACENTROCUSTO",
       "CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, CONTACX");
    Campos(a, "PARACAD", "CONTROLAFARMACIAPOPULAR VARCHAR1 =\"N\"");
    Campos(a, "PRODUTO", "FARMACIAPOPULAR VARCHAR1 =\"N\"");
    // The two report variables share the length 10 and the mask ###,##0.00, and differ only in
    // name and caption.
    a.fbIncluiVarCoRel(QStringLiteral("NfSaidI"), QStringLiteral("TOTALBRUTOPRODUTO"), QStringLiteral("FRLNFSAI"),
                       QStringLiteral("TOTAL BRUTO PROD"), 10, QStringLiteral("###,##0.00"), false, QString(), true);
    a.fbIncluiVarCoRel(QStringLiteral("NfSaidI"), QStringLiteral("TOTALLIQUIDOPRODUTO"), QStringLiteral("FRLNFSAI"),
                       QStringLiteral("TOTAL LIQ PROD"), 10, QStringLiteral("###,##0.00"), false, QString(), true);
    Campos(a, "FINANCEIRA", "CARTAOPROPRIO VARCHAR1 =\"N\"");
    Campos(a, "SANGRIA", "ABERTURACAIXA VARCHAR1");
    Campos(a, "MOVIBAN", "NUMDOC VARCHAR15");
    // The batch write-off changes come last and leave an open transaction behind them.
    BaixaDeLotes(a);
}
