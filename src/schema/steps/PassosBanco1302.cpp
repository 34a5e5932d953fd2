// Update step of the 13.02 database layout: consignments, cross settlements,
// the electronic-invoice tables, transport data per invoice, SPED settings,
// service types, prescription control, per-branch quote generators and the
// check that a quote is imported into one order only.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/entidades/Filial.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

using namespace passos;

namespace {

// Dudorer.ini, [Atualizacao] ClientesRelVendaVendedorViaSP: the company names
// (separated by ';', compared exactly) whose sales-per-salesperson report
// reads its data through the procedure. None by default.
bool InstalacaoComRelVendaViaSP()
{
    // The file is looked up in the program folder. When the file or the key is missing, the value
    // is empty, the split gives no names and the function returns false.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QStringList nomes =
        ini.value(QStringLiteral("Atualizacao/ClientesRelVendaVendedorViaSP")).toString().split(QLatin1Char(';'),
                                                                                                Qt::SkipEmptyParts);
    // Names are neither trimmed nor case-folded. With the value "Alfa; Beta" the second entry is "
    // Beta", so a company named "Beta" does not match, while "Alfa" does.
    return nomes.contains(LoginContext().NomeEmpresa);
}

// Gives PARAORC a first settings row with PRECOKIT 0. It writes only when Existe reports no rows,
// so a repeated run adds no second row. It must run after the PRECOKIT column has been added.
void SementeParaOrc(TAtualizaBaseDados& a)
{
    if (!Existe(a, QStringLiteral("Select Count(*) As Total from ParaOrc")))
        a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("PARAORC"), QStringLiteral("PRECOKIT"), QStringLiteral("0"));
}

// Names are made only from two-digit branch codes: a name cannot be bound.
bool CodigoFilialValido(const QString& codigo)
{
    // Built once and anchored at both ends. "1", "001" and "0A" are all rejected, so the only
    // names that can be formed look like GenOrc07.
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
    return re.match(codigo).hasMatch();
}

// Reads the first column of the first row as a whole number. An empty result, a NULL, or text that
// is not a plain integer all give 0. For example, "  42 " becomes 42 after trimming, while "OS42"
// becomes 0.
qint64 ValorInteiro(TAtualizaBaseDados& a, const QString& sql)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(sql);
    q.Open();
    if (q.IsEmpty() || q.Fields(0).IsNull())
        return 0;
    bool ok = false;
    const qint64 v = q.Fields(0).AsString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

// Release numbers continue from the largest release code (codes of service
// orders, "OS...", do not count); each branch's quote numbers continue from
// the shared quote generator.
void PGeradoresOrcamento(TAtualizaBaseDados& a)
{
    // The Substr filter drops codes whose first two characters are 'OS'. With no remaining rows
    // Max is NULL, and the generator is set to 0.
    a.fbAtualizaGenerator(
        QStringLiteral("GenLiberaOrc"),
        ValorInteiro(a, QStringLiteral("Select Max(CodOrc) as Codigo From LiberaOrc Where Substr(CodOrc,1,2) <> 'OS'  ")));
    // A database without quotes has no numbering to carry on: the branch
    // register makes each branch's generator when the branch is saved.
    if (!Existe(a, QStringLiteral("select count(*) from ORCCABE")))
        return;
    // Branch codes are gathered first, and the reading query has gone out of scope before any
    // generator is changed. Codes are trimmed, so a blank-padded code still passes the two-digit
    // check.
    QStringList filiais;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(Entidades::Filial::SqlCodEmpresa());
        q.Open();
        for (; !q.Eof(); q.Next())
            filiais << q.Fields(0).AsString().trimmed();
    }
    // Every valid branch starts from the same value, the shared generator's current one. With
    // GenOrc at 500, GenOrc01 and GenOrc02 are both set to 500.
    for (const QString& filial : std::as_const(filiais)) {
        if (!CodigoFilialValido(filial)) {
            // A bad code is logged under the generator's name and skipped. The remaining branches
            // still get their generators.
            a.fbRegistraErro(QStringLiteral("fbAtualizaGenerator GEN: GenOrc"),
                             QStringLiteral("Código de filial inválido para o gerador de orçamentos: ") + filial);
            continue;
        }
        qint64 valor = 0;
        try {
            // Gen_Id with a step of 0 reads the generator without advancing it. If the read throws
            // a std::exception, 0 is used instead.
            valor = ValorInteiro(a, QStringLiteral("Select Gen_Id(GenOrc,0) as NumGenOrc From Rdb$Database"));
        } catch (const std::exception&) {
            valor = 0;
        }
        a.fbAtualizaGenerator(QStringLiteral("GenOrc") + filial, valor);
    }
}

void PassoBanco1302a(TAtualizaBaseDados& a)
{
    Campos(a, "CONSIGNACAO",
           "IDCONSIGNACAO INTEIRO NN; CODEMPRESA VARCHAR2; TIPOAGENTE VARCHAR1; CODIGOAGENTE VARCHAR8; DOCUMENTO VARCHAR10; "
           "CODPROD VARCHAR6; CODGRADE VARCHAR4; QUANTIDADE NUMERICO; SITUACAO VARCHAR1");
    // Each Pk follows the Campos call that makes its columns, with the key columns declared NN.
    // Each new table's id generator is given 0.
    Pk(a, "PK_CONSIGNACAO", "CONSIGNACAO", "IDCONSIGNACAO");
    a.fbAtualizaGenerator(QStringLiteral("Gen_IDConsignacao"), 0);
    Campos(a, "CONSIGNACAOLOTE", "IDCONSIGNACAOLOTE INTEIRO NN; IDCONSIGNACAO INTEIRO; CODLOTE VARCHAR20; QUANTIDADE NUMERICO");
    Pk(a, "PK_CONSIGNACAOLOTE", "CONSIGNACAOLOTE", "IDCONSIGNACAOLOTE");
    a.fbAtualizaGenerator(QStringLiteral("Gen_IDConsignacaoLote"), 0);
    Campos(a, "MVCONSIGNACAO",
           "IDMVCONSIGNACAO INTEIRO NN; IDCONSIGNACAO INTEIRO; TIPOMOV VARCHAR2; DATAMOVIMENTO DATA; DOCUMENTO VARCHAR10; "
           "TIPOAGENTE VARCHAR1; CODIGOAGENTE VARCHAR8; QUANTIDADE NUMERICO");
    Pk(a, "PK_MVCONSIGNACAO", "MVCONSIGNACAO", "IDMVCONSIGNACAO");
    a.fbAtualizaGenerator(QStringLiteral("Gen_IDMvConsignacao"), 0);
    Campos(a, "PARAREC", "PREDATGERARCAIXADINHEIRO VARCHAR1 =\"N\"");
    Campos(a, "MVCONSIGNACAOLOTE",
           "IDMVCONSIGNACAOLOTE INTEIRO NN; IDMVCONSIGNACAO INTEIRO; CODLOTE VARCHAR20; QUANTIDADE NUMERICO");
    Pk(a, "PK_MVCONSIGNACAOLOTE", "MVCONSIGNACAOLOTE", "IDMVCONSIGNACAOLOTE");
    a.fbAtualizaGenerator(QStringLiteral("Gen_IDMvConsignacaoLote"), 0);
    // The write-offs keep their update trigger: a changed write-off gives
    // back its old quantity and takes the new one.
    PTriggersLoteMovBaixa(a);
    Campos(a, "GREL_QUERY_CAMPOS", "TOTALIZA VARCHAR1 =\"N\"");
    Campos(a, "PARANF", "ALTERACOMPONENTESKIT VARCHAR1 =\"S\"; IMPORTCOMPITENS VARCHAR1 =\"N\"");
    // The column has to exist before the seed row below writes to it.
    Campos(a, "PARAORC", "PRECOKIT INTEIRO =\"0\"");
    SementeParaOrc(a);
    Campos(a, "PARAMENTREGA",
           "QTDVIASTIPO_R INTEIRO =\"0\"; QTDVIASTIPO_L INTEIRO =\"0\"; QTDVIASTIPO_C INTEIRO =\"0\"; "
           "QTDVIASTIPO_E INTEIRO =\"0\"; QTDVIASTIPO_S INTEIRO =\"0\"; QTDVIASTIPO_D INTEIRO =\"0\"; "
           "QTDVIASOBSCOMPRA INTEIRO =\"0\"; IMPRIMESALDOESTOQUE VARCHAR1; INCLUIITEMDETROCA VARCHAR1 =\"N\"; "
           "IMPRIMEFABRICANTE VARCHAR1 =\"N\"");
    Campos(a, "CRUZCONTA",
           "CODCRUZCONTA INTEIRO NN; PAGREC VARCHAR1 NN; DATAMOV DATA; ORIGEMDESTINO VARCHAR1 NN; CODEMPRESA VARCHAR2 NN; "
           "TIPODOCTO VARCHAR2 NN; CODDOCTO VARCHAR15 NN; CODAGENTE VARCHAR8 NN; NUMORD VARCHAR12 NN");
    // Six columns form the key, so one document may be crossed against several agents, branches,
    // kinds and origins. The two indexes lead with the branch and with the date respectively.
    Pk(a, "PK_CRUZCONTA", "CRUZCONTA", "CODCRUZCONTA, ORIGEMDESTINO, TIPODOCTO, CODDOCTO, CODAGENTE, CODEMPRESA");
    Indice(a, "CRUZCONTA_IDX1", "CRUZCONTA", "CODEMPRESA, PAGREC, TIPODOCTO, CODAGENTE, CODDOCTO, NUMORD");
    Indice(a, "CRUZCONTA_IDX2", "CRUZCONTA", "DATAMOV, CODAGENTE, CODDOCTO");
    // The customer's NF-e address parts keep the widths the customer register
    // checks (street 40, complement 15).
    Campos(a, "COMPCLIE", "ENDERECONFE VARCHAR40; NUMERONFE VARCHAR5; COMPLEMENTONFE VARCHAR15");
    Campos(a, "FILIAIS", "NUMERO VARCHAR5; COMPLEMENTO VARCHAR60; CODCNAE VARCHAR7");
    Campos(a, "PARAFAT",
           "PESOPORNOTA INTEIRO =\"0\"; SENHACLIENTEATRASOFINAL VARCHAR1 =\"N\"; CONTROLERECEITUARIO VARCHAR1 =\"N\"");
    Campos(a, "CLASTIPOSERVICO", "CODTIPOSERVICO VARCHAR6 NN; DESCRICAO VARCHAR60");
    Pk(a, "PK_CLASTIPOSERVICO", "CLASTIPOSERVICO", "CODTIPOSERVICO");
    Campos(a, "TIPOSERVICOPRODUTO", "CODPROD VARCHAR6 NN; CODTIPOSERVICO VARCHAR6 NN");
    Pk(a, "PK_TIPOSERVICOPRODUTO", "TIPOSERVICOPRODUTO", "CODPROD, CODTIPOSERVICO");
    Campos(a, "NFSAIDI",
           "PERCRATEIOITEM NUMERICO; TOTDESCITEM NUMERICO; VLRBASEICMS NUMERICO; VLRBASEICMSST NUMERICO; VLRICMS NUMERICO; "
           "VLRICMSST NUMERICO; TOTALRATEADO NUMERICO");
    // Like COMPLNFE further down, transport data is keyed by branch, invoice number and series, so
    // each invoice has at most one row.
    Campos(a, "TRANSPNF",
           "CODEMPRESA VARCHAR2 NN; NUMNF VARCHAR8 NN; SERIE VARCHAR2 NN; CODTRANSP VARCHAR4; QTDVOLUMES NUMERICO; "
           "PESOBRUTO NUMERICO; PESOLIQ NUMERICO; ESPECIE VARCHAR20; MARCAVOLUME VARCHAR40; NUMERACAOVOLUME VARCHAR40; "
           "NUMEROLACRE VARCHAR40; PLACA VARCHAR8");
    // The plate keeps the base's width (plates of eight characters).
    Pk(a, "PK_TRANSPNF", "TRANSPNF", "CODEMPRESA, NUMNF, SERIE");
    Campos(a, "VEICULOS", "RNTC VARCHAR20");
    Campos(a, "TRANSPT", "TRANSPORTEPROPRIO VARCHAR1 =\"N\"");
    Campos(a, "PARAMSPED",
           "CODEMPRESA VARCHAR2 NN; MODELOARQ VARCHAR1; GRAVABASE VARCHAR1; PRODSEMMOV VARCHAR1; INCECF VARCHAR1; "
           "ITEMPORT VARCHAR1; DESCPISCOFINS VARCHAR1; ENVBASEICMRET VARCHAR1; VERIFICATIPOCLI VARCHAR1; "
           "ENVDADOSTRANSP VARCHAR1; ENVLIVFISC VARCHAR1; GERAC050 VARCHAR1; REGINVENTARIO VARCHAR1; GERAREGE020 VARCHAR1; "
           "GERAPISCOFINSENTRADA VARCHAR1; REDUCAOZ VARCHAR1; PERCCSLL NUMERICO; PERCIRRF NUMERICO; PERCCOFINS NUMERICO; "
           "PERCPIS NUMERICO; PERCCOFINSENT NUMERICO; PERCPISENT NUMERICO; DATAINVENTARIO VARCHAR1; "
           "BASEPISCOFINSITENSCOMALIQUOTA VARCHAR1; CAMINHO VARCHAR100");
    Campos(a, "PARACONTENT",
           "ASSINATURA01 VARCHAR20; ASSINATURA02 VARCHAR20; ASSINATURA03 VARCHAR20; ASSINATURA04 VARCHAR20; "
           "IMPRIMIR80COL VARCHAR1 =\"N\"; QUEBRAPAGINAROTA VARCHAR1 =\"S\"; INCLUIRCAMPOSASSINAT VARCHAR1 =\"N\"; "
           "ASSINATURAPORROTA VARCHAR1 =\"N\"");
    // The address trigger of the later layout (no blank after an address
    // without complement) stands from here on.
    PTriggersCompClie(a);
    // The NF-e settings keyed by branch (the later layout) are not taken back
    // to the single-row key.
    if (!a.fbExisteObjeto(QStringLiteral("CODEMPRESA"), QStringLiteral("PARANFE"), toCampo)) {
        // IDNFE is the single-row key. The per-branch step later renames it to CODEMPRESA, widens
        // it and turns its row '1' into branch "00".
        Campos(a, "PARANFE", "IDNFE CHAR1 NN");
        Pk(a, "PK_PARANFE", "PARANFE", "IDNFE");
    }
    // Runs in both layouts: the NF-e columns are added whether the table is keyed by IDNFE or by
    // CODEMPRESA.
    Campos(a, "PARANFE",
           "VERSAOLAYOUT VARCHAR10; VERSAOAPL VARCHAR10; DIRETORIOXSD VARCHAR100; DIRETORIOXML VARCHAR100; "
           "PORTALFISCAL VARCHAR50; TIPOAMBIENTE VARCHAR1; UFWS VARCHAR2; VERSAOCABECXML VARCHAR10; "
           "VERSAODADOSCABECXML VARCHAR10; VERSAOCANCXML VARCHAR10; ARQUIVOLOGOTIPO VARCHAR100; VERSAOENVILOTEXML VARCHAR10; "
           "VERSAOPROCLOTEXML VARCHAR10; VERSAOCONSSITXML VARCHAR10; VERSAOINUTXML VARCHAR10");
    Campos(a, "COMPLNFE",
           "CODEMPRESA CHAR2 NN; NUMNF CHAR8 NN; SERIE CHAR2 NN; STATUS VARCHAR1; CHAVEACESSO VARCHAR50; "
           "NFEASSINADAXML BLOB50; RECEBIMENTOXML BLOB50; RETORNOENVIOXML BLOB50; CANCELXML BLOB50; STATUSPROC VARCHAR10; "
           "PROTOCOLO VARCHAR20; MOTIVOCANC VARCHAR100 ANTERIOR; ENVIOEMAIL VARCHAR1; SITSERVXML BLOB50; IMPDANFE VARCHAR1");
    Pk(a, "PK_COMPLNFE", "COMPLNFE", "CODEMPRESA, NUMNF, SERIE");
    Campos(a, "PARANFEWS", "UFWS CHAR2 NN; TIPOWS CHAR1 NN; TIPOAMB CHAR1 NN; URLWS VARCHAR100");
    Pk(a, "PK_PARANFEWS", "PARANFEWS", "UFWS, TIPOWS, TIPOAMB");
    Campos(a, "PARANFEXSD", "IDNFEXSD INTEIRO NN; TIPOARQUIVO VARCHAR3; ORDEM INTEIRO; NOMEARQUIVO VARCHAR50");
    Pk(a, "PK_PARANFEXSD", "PARANFEXSD", "IDNFEXSD");
    a.fbAtualizaGenerator(QStringLiteral("G_IDLOTENFE"), 100);
    a.fbAtualizaGenerator(QStringLiteral("G_IDINUTILIZACAONFE"), 0);
    // The older key (series and first number) gives way to the voiding's own
    // number before its columns become nullable.
    if (a.fbExisteObjeto(QStringLiteral("PK_INUTILIZACAONFE"), QStringLiteral("INUTILIZACAONFE"), toConstraint)
        && !a.fbMesmasColunasConstraint(QStringLiteral("PK_INUTILIZACAONFE"), QStringLiteral("IDINUTILIZACAONFE"))) {
        // Reached only when the old key exists and has columns other than IDINUTILIZACAONFE, so a
        // database already on the new key runs no DDL here.
        ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE INUTILIZACAONFE DROP CONSTRAINT PK_INUTILIZACAONFE")});
        // Once SERIE may be null, rows written without it are the ones the later voiding step
        // selects (SERIE and DATA null, STATUS 'A') and fills from the reply XML.
        if (a.fbExisteObjeto(QStringLiteral("SERIE"), QStringLiteral("INUTILIZACAONFE"), toCampoNaoNulo))
            ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE INUTILIZACAONFE ALTER SERIE DROP NOT NULL")});
        IniciaTransacaoDbx(a.Conexao());
    }
    Campos(a, "INUTILIZACAONFE",
           "IDINUTILIZACAONFE INTEIRO NN; LIMITEINICIAL INTEIRO; LIMITEFINAL INTEIRO; XMLENVIO BLOB50; XMLRETORNO BLOB50; "
           "STATUS VARCHAR1; MOTIVO VARCHAR100");
    // With any older key dropped above, this keys the table on the voiding id alone.
    Pk(a, "PK_INUTILIZACAONFE", "INUTILIZACAONFE", "IDINUTILIZACAONFE");
    Trigger(a, "INUTILIZACAONFE", "INUTILIZACAONFE_BI0", AntesInclusao);
    Campos(a, "PARAVEN2",
           "IMPPEDBUSCARRAV VARCHAR1 =\"N\"; CAMINHOPEDBUSCARRAV VARCHAR250; RELVENDAVENDVIASP VARCHAR1 =\"N\"");
    // Only installations listed in the ini get 'S'. Others keep what the column holds, which is
    // 'N' for a column just added.
    if (InstalacaoComRelVendaViaSP())
        a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARAVEN2"), QStringLiteral("RELVENDAVENDVIASP = 'S'"),
                          QString());
    // An existing exception keeps its message.
    if (!a.fbExisteObjeto(QString(), QStringLiteral("IMPORTACAOORCAMENTO"), toException))
        ExecutaSilencioso(a, {QStringLiteral("CREATE EXCEPTION IMPORTACAOORCAMENTO 'Este orçamento não pode ser "
                                             "importado, pois já foi finalizado por outro Pdv.'")});
    // A new transaction is opened after the exception's DDL, before the PEDIDOC insert trigger is
    // installed.
    IniciaTransacaoDbx(a.Conexao());
    Trigger(a, "PEDIDOC", "IMPORTAORCAMENTO_BI0", AntesInclusao);
    Campos(a, "PARABAN", "TIPOSENHAESTORNO VARCHAR1 =\"A\"");
    Campos(a, "PARATLM", "UTILIZADAV VARCHAR1 =\"N\"");
    Campos(a, "ORCCABE", "NUMLIBERACAO VARCHAR8");
    // Runs after NUMLIBERACAO exists. It reads ORCCABE only to learn whether any quote is there,
    // and returns early when none is.
    PGeradoresOrcamento(a);
    Campos(a, "NFSAIDC", "NUMORDCTB VARCHAR12");
    Campos(a, "CLIENTECONTATOS", "EMAIL VARCHAR60");
    // The same four zero-default columns go to each of the three settings tables.
    for (const char* t : {"PARACORAL", "PARALAZZUMIX", "PARABRASIMIX"})
        Campos(a, QString::fromLatin1(t),
               "ADCUS450 NUMERICO =\"0\"; ADVEN450 NUMERICO =\"0\"; ADCUS900 NUMERICO =\"0\"; ADVEN900 NUMERICO =\"0\"");
    // This per-product flag sits beside the PARAFAT setting CONTROLERECEITUARIO added earlier. The
    // order-item table below holds one prescription number per branch, order type, order, product
    // and grade.
    Campos(a, "PRODUTODETALHE", "CODPROD CHAR6 NN; CONTROLERECEITUARIO VARCHAR1 =\"N\"");
    Pk(a, "PK_PRODUTODETALHE", "PRODUTODETALHE", "CODPROD");
    Campos(a, "PEDIDOIRECEITUARIO",
           "CODEMPRESA CHAR2 NN; TIPOPEDIDO CHAR2 NN; CODPEDIDO CHAR8 NN; CODPROD CHAR6 NN; CODGRADE CHAR4 NN; "
           "NUMRECEITUARIO VARCHAR10 NN");
    Pk(a, "PK_PEDIDOIRECEITUARIO", "PEDIDOIRECEITUARIO", "CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE");
    // A second Campos call on ORCCABE adds further columns to the table already extended with
    // NUMLIBERACAO.
    Campos(a, "ORCCABE", "ORCENVIADO VARCHAR1 =\"N\"; NOMEMAQUINA VARCHAR40");
}
