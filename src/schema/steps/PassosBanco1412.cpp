// Step "ATUALIZANDO BANCO 14.12": professionals on orders, PIS/COFINS per
// product, the Simples Nacional codes, shifts in the cash-closing keys, the
// NF-e import settings and the 2.00 layout versions, the end of PARANFE's
// IDNFE key and the branch order generators. It starts no transaction of its
// own (every call commits its own statements) and logs an exception that no
// call handles as "Script 14.12".
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"
#include "schema/steps/SementesNFeVersoes.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QRegularExpression>

using namespace passos;

namespace {

// Start of every log label in this file; each label appends the function name and the table, so a
// logged error names the statement that failed.
const QString RotinaPassosBanco1412 = QStringLiteral("pAtualizaScript1412");

// The Simples Nacional codes. Only the codes still missing are inserted,
// so a code already there (the base seeds them) is neither refused nor
// logged.
void PIncluiCSOSN(TAtualizaBaseDados& a)
{
    // Code and description pairs for the CSOSN table. The description also goes into the log
    // label, so a failed insert names its row.
    static const char* const linhas[][2] = {
        {"0101", "TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSAO DE CREDITO"},
        {"0102", "TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSAO DE CREDITO"},
        {"0103", "ISENCAO DO ICMS NO SIMPLES NACIONAL PARA FAIXA DE RECEITA BRUTA"},
        {"0201", "TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSAO DE CREDITO E COBRANCA ICMS POR ST"},
        {"0202", "TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSAO DE CREDITO E COBRANCA ICMS POR ST"},
        {"0203", "ISENCAO ICMS NO SIMPLES PARA FAIXA DE RECEITA BRUTA E COBRANCA ICMS POR ST"},
        {"0300", "IMUNE"},
        {"0400", "NAO TRIBUTADA PELO SIMPLES NACIONAL"},
        {"0500", "ICMS COBRADO ANTERIORMENTE POR ST (SUBSTITUIDO) OU POR ANTECIPACAO"},
        {"0900", "OUTROS"},
    };
    for (const auto& l : linhas) {
        const QString codigo = QString::fromLatin1(l[0]);
        // A code for which Existe answers true is skipped. Running the step again therefore
        // inserts nothing new and logs nothing.
        if (Existe(a, QStringLiteral("select count(*) from CSOSN where CODCSOSN = :P0"), {codigo}))
            continue;
        const QString descricao = QString::fromLatin1(l[1]);
        PGravaSementeNFe(a, QStringLiteral("insert into CSOSN (CODCSOSN, DESCRICAO) values (:P0, :P1)"), {codigo, descricao},
                         RotinaPassosBanco1412 + QStringLiteral("/PIncluiCSOSN TAB: CSOSN DESC: ") + descricao);
    }
}

// The billing switch of the reduced ICMS base moves to every operation type.
void PAtualizaIcmsBaseReduzida(TAtualizaBaseDados& a)
{
    // Coluna returns a list of strings, and value(0) is empty when the list is empty. An empty
    // PARAFAT or a null switch therefore counts as "not S", and CDOPERC keeps its "N" default.
    if (Coluna(a, QStringLiteral("Select IcmsBaseReduzida From ParaFat")).value(0) != QLatin1String("S"))
        return;
    // Has no WHERE clause, so every operation type gets "S". The column was created with default
    // "N" just before this call in the step body.
    a.PExecutaSQL(QStringLiteral("update CDOPERC set ICMSBASEREDUZIDA = 'S'"),
                  RotinaPassosBanco1412 + QStringLiteral("/PAtualizaIcmsBaseReduzida TAB: CdOperc "));
}

// PARAORC.GERARESERVA becomes an integer code: "0", "1" and "2" keep their
// number, "S" is 2, "N" and anything else 3. A column that already is an
// integer is left as it is.
void PDrop_Cria_GeraReserva(TAtualizaBaseDados& a)
{
    // One label serves both the drop and the update, so either failure logs under the same field.
    const QString rotulo = RotinaPassosBanco1412 + QStringLiteral("/PDrop_Cria_GeraReserva TAB: PARAORC CAMP:GERARESERVA ");
    // Where the column does not exist yet, there is nothing to convert. It is simply made as
    // INTEGER with "3" as the last argument, the same code an unknown letter would give.
    if (!a.fbExisteObjeto(QStringLiteral("GERARESERVA"), QStringLiteral("PARAORC"), toCampo)) {
        a.fbAtualizaEstruturaCampo(QStringLiteral("PARAORC"), QStringLiteral("GERARESERVA"), QStringLiteral("INTEIRO"),
                                   QString(), QStringLiteral("3"));
        return;
    }
    // Compares the domain name with "INTEIRO". This makes the conversion run at most once: after
    // the recreation below, the next run stops here.
    if (a.FDominioCampo(QStringLiteral("PARAORC"), QStringLiteral("GERARESERVA")).trimmed().toUpper()
        == QLatin1String("INTEIRO"))
        return;
    // Reads the first character of the first row, with '3' for a null. An empty table returns an
    // empty list, so the code stays 3. Examples: "S" gives 2, "N" gives 3, "1" gives 1.
    const QString valor = Coluna(a, QStringLiteral("select coalesce(substring(GERARESERVA from 1 for 1), '3') from PARAORC"))
                              .value(0)
                              .left(1);
    int codigo = 3;
    if (valor == QLatin1String("0") || valor == QLatin1String("1") || valor == QLatin1String("2"))
        codigo = valor.toInt();
    else if (valor == QLatin1String("S"))
        codigo = 2;
    // The old value was read before this drop on purpose: dropping the column loses the data, and
    // recreating it under the same name restores only the type.
    a.PExecutaSQL(QStringLiteral("ALTER TABLE PARAORC DROP GERARESERVA"), rotulo);
    a.fbAtualizaEstruturaCampo(QStringLiteral("PARAORC"), QStringLiteral("GERARESERVA"), QStringLiteral("INTEIRO"), QString(),
                               QStringLiteral("3"));
    // Writes the code read from the first row into every row of PARAORC.
    a.PExecutaSQL(QStringLiteral("update PARAORC set GERARESERVA = %1").arg(codigo), rotulo);
}

// PARANFE is keyed by the branch alone; the old IDNFE column goes.
void PRetirarCampoIDNFE(TAtualizaBaseDados& a)
{
    // Only where IDNFE still exists, so a later run of the step does nothing here.
    if (!a.fbExisteObjeto(QStringLiteral("IDNFE"), QStringLiteral("PARANFE"), toCampo))
        return;
    // CODEMPRESA is made NOT NULL before it becomes the only key column.
    Campos(a, QStringLiteral("PARANFE"), QStringLiteral("CODEMPRESA CHAR2 NN"));
    const QString rotulo = RotinaPassosBanco1412 + QStringLiteral("/PRetirarCampoIDNFE TAB: PARANFE CAMP: PK_PARANFE ");
    // The old key goes before the column drop. The new key then reuses the name PK_PARANFE on
    // CODEMPRESA alone.
    a.fbExcluiConstraint(QStringLiteral("PK_PARANFE"), QStringLiteral("PARANFE"));
    a.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE DROP IDNFE"), rotulo);
    Pk(a, QStringLiteral("PK_PARANFE"), QStringLiteral("PARANFE"), QStringLiteral("CODEMPRESA"));
}

// The order of calls matters. Each table and its columns come before any key that uses them. CSOSN
// gets its key before it is seeded. CDOPERC.ICMSBASEREDUZIDA exists before the PARAFAT switch is
// copied into it.
void CorpoPassosBanco1412(TAtualizaBaseDados& a)
{
    Campos(a, "COMPPEDIDOC", "CODPROF VARCHAR5; COMISSAOPROF NUMERICO");
    Campos(a, "PARAPDV", "MOSTRAPROFISSIONAL VARCHAR1 =\"N\"");
    Campos(a, "TIPOPROFISSIONAL", "CODTIPOPROF VARCHAR3 NN; CODEMPRESA VARCHAR2 NN; DESCTIPOPROF VARCHAR30 NN");
    Pk(a, "PK_TIPOPROFISSIONAL", "TIPOPROFISSIONAL", "CODTIPOPROF");
    Campos(a, "PROFISSIONAL",
           "CODPROF VARCHAR5 NN; CODTIPOPROF VARCHAR3; CODEMPRESA VARCHAR2 NN; ATIVO VARCHAR1 =\"S\"; COMISSAO NUMERICO; "
           "NOME VARCHAR40 NN; ENDERECO VARCHAR60; BAIRRO VARCHAR30; CODCIDADE VARCHAR5; ESTADO VARCHAR2; CEP VARCHAR8; "
           "TELEFONE VARCHAR15; CELULAR VARCHAR15; FAX VARCHAR15; EMAIL VARCHAR60; DT_NASCIMENTO DATA; PESSOA_FJ VARCHAR1 NN; "
           "CGCCPF VARCHAR18 NN; INSCEST VARCHAR15; RG VARCHAR15");
    Pk(a, "PK_PROFISSIONAL", "PROFISSIONAL", "CODPROF");
    Campos(a, "PRODUTODETALHE",
           "ALIQPIS NUMERICO; PIS_CST VARCHAR2; PIS_ST INTEIRO =\"0\"; ALIQCOFINS NUMERICO; COFINS_CST VARCHAR2; "
           "COFINS_ST INTEIRO =\"0\"; CODCSOSN VARCHAR4; PRECOMAXVENDA NUMERICO");
    Campos(a, "PARANFE", "ORDENARITENSPOR VARCHAR1 =\"0\"");
    Campos(a, "PARARENTABILIDADE", "TIPOCOMISSAO INTEIRO =\"0\"");
    Campos(a, "PARAVEN2", "IMPRIMEGARANTIANF VARCHAR1 =\"S\"");
    // The descriptions are longer than this layout's 80 characters.
    Campos(a, "CSOSN", "CODCSOSN VARCHAR4 NN; DESCRICAO VARCHAR200");
    // The key comes first, so a code can exist only once when the seeds are inserted.
    Pk(a, "PK_CSOSN", "CSOSN", "CODCSOSN");
    PIncluiCSOSN(a);
    Campos(a, "NFSAIDI", "CODCSOSN VARCHAR4");
    Campos(a, "PEDIDOI", "CODCSOSN VARCHAR4");
    Campos(a, "NFENTRC", "SERIE VARCHAR3; HORAENTR VARCHAR5; NFEIMP INTEIRO =\"0\"; VERSAOIMP VARCHAR6");
    Campos(a, "FILIAIS", "SIGLA VARCHAR5; FAX VARCHAR12");
    Campos(a, "CDOPERC", "ICMSBASEREDUZIDA VARCHAR1 =\"N\"");
    PAtualizaIcmsBaseReduzida(a);
    Campos(a, "COMPLNF",
           "NUMERONFE VARCHAR5; COMPLEMENTONFE VARCHAR60; CODPAIS VARCHAR4; PESSOA_FJ VARCHAR1; EMAIL VARCHAR60; "
           "INSCMUNICIPAL VARCHAR15");
    Campos(a, "PARAORC", "RUD_APENASVENDEDOR INTEIRO =\"0\"; RUD_APENASVENDEDOR12 INTEIRO =\"0\"");
    // The voiding series already holds three digits where it exists.
    Campos(a, "INUTILIZACAONFE", "SERIE CHAR2 ANTERIOR; DATA DATA");
    // PARAORC.GERARESERVA is converted here, after the earlier PARAORC columns have been added.
    PDrop_Cria_GeraReserva(a);
    Campos(a, "CADPREVPAGCC",
           "CENTROCUSTO CHAR7 NN; CONTACXA CHAR7 NN; DATAINI DATA NN; DATAFIM DATA NN; VALORPREV NUMERICO");
    Pk(a, "PK_CADPREVPAGCC", "CADPREVPAGCC", "CENTROCUSTO, CONTACXA, DATAINI, DATAFIM");
    Campos(a, "SANGRIA", "ID_ROTINA_ORIGEM INTEIRO; TIPO_VALOR INTEIRO =\"0\"; CODTURNO VARCHAR2");
    Campos(a, "COMPLNFE", "TIPOAMBIENTE VARCHAR1");
    Campos(a, "LOTENFSE", "TIPOAMBIENTE VARCHAR1");
    Campos(a, "CONTSER", "ULTIMOMOV INTEIRO");
    Campos(a, "NFENTRI", "CONSVALORITEM INTEIRO =\"1\"; FATORCONVERSAO NUMERICO; FATCONV_OPERACAO VARCHAR1");
    Campos(a, "PARANFEIMP", "CODIGO INTEIRO NN; CODEMPRESA CHAR2 NN; VERSAOLAYOUT VARCHAR10; DIRETORIOXSD VARCHAR100");
    Campos(a, "PARANFEIMPXSD",
           "CODIGO INTEIRO NN; CODEMPRESA CHAR2 NN; CODPARANFEIMP INTEIRO NN; ORDEM INTEIRO; NOMEARQUIVO VARCHAR50");
    Pk(a, "PK_PARANFEIMP", "PARANFEIMP", "CODIGO, CODEMPRESA");
    Pk(a, "PK_PARANFEIMPXSD", "PARANFEIMPXSD", "CODIGO, CODEMPRESA, CODPARANFEIMP");
    ExecutaRecurso(a, QStringLiteral("PRATEIA_DESC_NFSAIDI"));
    Campos(a, "PARANFSE", "CERTIFICADOA3 CHAR1 NN =\"N\"");
    Campos(a, "PARAREC", "ESTORNOAGRUPDOCGERENTE VARCHAR1 NN =\"N\"");
    Campos(a, "CADUSUA", "IMPRIMEVENDAAPRAZO VARCHAR1 NN =\"S\"");
    Campos(a, "CREDITOS", "FORMORIGEMREGISTRO VARCHAR50");
    Campos(a, "PRETERC", "NUMORDMOVIREC VARCHAR12");
    Campos(a, "PARACXA", "ABERTCXA_TURNO INTEIRO =\"0\"");
    Campos(a, "TURNO", "CODIGO VARCHAR2 NN; DESCRICAO VARCHAR50 NN; HORAINICIAL VARCHAR5; HORAFINAL VARCHAR5");
    Campos(a, "ABERTURACAIXA", "CODTURNO VARCHAR2");
    // The movements' shift code is already wider where it exists.
    Campos(a, "MOVIMEN", "CODTURNO VARCHAR2 ANTERIOR");
    // The TURNO key is made after its CODIGO column is set NOT NULL above.
    Pk(a, "PK_TURNO", "TURNO", "CODIGO");
    // The cash-closing tables come from an earlier step; without them there
    // is no key to extend.
    if (a.fbExisteObjeto(QStringLiteral("FECHACXAC"), QString(), toTabela)
        && a.fbExisteObjeto(QStringLiteral("FECHACXAI"), QString(), toTabela)) {
        // CODTURNO is added as NOT NULL before the closing keys are widened to include it.
        Campos(a, "FECHACXAC", "CODTURNO VARCHAR2 NN");
        Pk(a, "PK_FECHACXAC", "FECHACXAC", "CODEMPRESA, DATAMOVIMENTO, USUARIO, CODTURNO");
        Campos(a, "FECHACXAI", "CODTURNO VARCHAR2 NN; DIFERENCA NUMERICO; QTDEPEDIDOS INTEIRO; TIPOAGENTE INTEIRO =\"0\"");
        Pk(a, "PK_FECHACXAI", "FECHACXAI", "CODEMPRESA, DATAMOVIMENTO, USUARIO, CODFORMA, CODPRAZO, CODAGENTE, CODTURNO");
    }
    Campos(a, "PARANF", "ALTERARUNIDENTR INTEIRO =\"0\"");
    Campos(a, "PARANFEXSD", "VERSAOXML VARCHAR5");
    Campos(a, "PARANFEWS", "VERSAOXML VARCHAR5");
    // These three calls bring the web-service and schema rows to the 2.00 layout and record their
    // XML versions. The VERSAOXML columns they use were added just above.
    PAlteraParaNfeWSv200(a);
    PAlteraParaNFeXSDv200(a);
    PAtualizaNFeVersaoXML(a);
    // The 1.10 to 2.00 change runs only where FTemVersoesNFe finds layout versions. Step 14.07
    // makes the same call.
    if (FTemVersoesNFe(a))
        PAlterarParaNFEv110_200(a);
    // Runs after the NF-e seeds above.
    PRetirarCampoIDNFE(a);
    // The label passed in is used for every error this routine logs.
    PAtualizaGenPDVPorEmpresa(a, RotinaPassosBanco1412 + QStringLiteral("/PAtualizaGenPDVPorEmpresa"));
    // The VARCHAR11 domain must exist before FILIAIS.CPFCONTADOR is declared with it.
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR11"), QStringLiteral("VARCHAR(11)"), QString());
    Campos(a, "FILIAIS",
           "CPFCONTADOR VARCHAR11; CNPJCONTADOR VARCHAR14; CEPCONTADOR VARCHAR9; ENDERECOCONTADOR VARCHAR60; "
           "NUMENDCONTADOR VARCHAR10; COMPLENDCONTADOR VARCHAR50; BAIRROCONTADOR VARCHAR60; FONECONTADOR VARCHAR10; "
           "FAXCONTADOR VARCHAR10; EMAILCONTADOR VARCHAR30; CODCIDADECONTADOR VARCHAR5");
    Campos(a, "PARAMSPED",
           "PERIODOAPURACAOIPI INTEIRO; USUARIOCONTRIBUINTEIPI VARCHAR1 =\"N\"; PERFILARQUIVOFISCAL VARCHAR1 =\"A\"");
    Campos(a, "CDOPERC", "IPINFNAODESTACA VARCHAR1; STNFNAODESTACA VARCHAR1 NN =\"N\"");
    // The check of PRODMAT comes with the table: a column added to an
    // existing table is made without it.
    if (!a.fbExisteObjeto(QStringLiteral("NFENTRCCOMPL"), QString(), toTabela))
        a.fbAtualizaEstruturaTabela(QStringLiteral("NFENTRCCOMPL"), QStringLiteral("CODEMPRESA"), QStringLiteral("CHAR2"),
                                    QStringLiteral("NOT NULL"));
    // ANTERIOR, as elsewhere in these steps, leaves an existing NUMERONF as it is.
    Campos(a, "NFENTRCCOMPL", "CODFORNEC CHAR6 NN; NUMERONF CHAR7 NN ANTERIOR");
    // PRODMAT gets its NOT NULL and P/M check only when it is added here. It must exist before the
    // key below includes it.
    if (!a.fbExisteObjeto(QStringLiteral("PRODMAT"), QStringLiteral("NFENTRCCOMPL"), toCampo))
        a.fbAtualizaEstruturaCampo(QStringLiteral("NFENTRCCOMPL"), QStringLiteral("PRODMAT"), QStringLiteral("CHAR1"),
                                   QStringLiteral("NOT NULL CHECK (ProdMat in ('P', 'M'))"), QString());
    Campos(a, "NFENTRCCOMPL",
           "ALIQICMS NUMERICO; CLASSECONSUMO VARCHAR2; TIPOLIGACAO INTEIRONULL; GRUPOTENSAO VARCHAR2; TIPOASSINANTE INTEIRONULL");
    Pk(a, "PK_NFENTRCCOMPL", "NFENTRCCOMPL", "CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT");
    Campos(a, "PDVFISC", "NUMEROMAQUINA VARCHAR4");
    Campos(a, "PRODUTO", "TIPOLISTA VARCHAR1");
}

} // namespace

// Creates one generator, GENPDV plus the branch code, for each branch whose PARAMECF row has
// IMPORTAPEDIDO = 'S'. Each new generator is set to the highest numeric code of orders of type 55.
// Failures are logged and never thrown, so the caller goes on.
void PAtualizaGenPDVPorEmpresa(TAtualizaBaseDados& a, const QString& rotulo)
{
    const QString prefixo = QStringLiteral("Erro ao gerar generator: ");
    try {
        // Without the IMPORTAPEDIDO column no branch can import orders, so no generator is needed.
        if (!a.fbExisteObjeto(QStringLiteral("IMPORTAPEDIDO"), QStringLiteral("PARAMECF"), toCampo))
            return;
        const QStringList filiais =
            Coluna(a, QStringLiteral("select CODEMPRESA from PARAMECF where IMPORTAPEDIDO = 'S'"));
        if (filiais.isEmpty())
            return;
        bool ok = false;
        // Codes containing "P" are left out. If the maximum is null or not a number, ok stays
        // false and new generators keep 0. Example: a maximum of "00001234" gives 1234.
        const qint64 maior = Coluna(a, QStringLiteral("select max(CODPEDIDO) from PEDIDOC where TIPOPEDIDO = '55' and "
                                                      "not (CODPEDIDO like '%P%')"))
                                 .value(0)
                                 .toLongLong(&ok);
        // One or two ASCII letters or digits. Example: "01" gives GENPDV01, while "0 1" or an
        // empty code is refused and logged.
        static const QRegularExpression codigoValido(QStringLiteral("^[A-Za-z0-9]{1,2}$"));
        for (const QString& filial : filiais) {
            const QString nome = QStringLiteral("GENPDV") + filial;
            // The branch code becomes part of a name: only letters and digits.
            if (!codigoValido.match(filial).hasMatch()) {
                a.fbRegistraErro(rotulo, prefixo + QStringLiteral("código de filial inválido \"%1\"").arg(filial));
                continue;
            }
            try {
                // An existing generator is never touched, so running the step again does not reset
                // its count.
                if (a.fbExisteObjeto(nome, QString(), toGenerator))
                    continue;
                // The value is set only when the generator was just created and the maximum is a
                // positive number.
                if (a.fbAtualizaGenerator(nome, 0) && ok && maior > 0)
                    a.fbAtualizaValorGenerator(nome, maior);
            } catch (const std::exception& e) {
                // Catches failures per branch, so one branch's error does not stop the others.
                a.fbRegistraErro(rotulo, prefixo + QString::fromUtf8(e.what()));
            }
        }
    } catch (const std::exception& e) {
        // Covers failures of the two queries before the loop.
        a.fbRegistraErro(rotulo, prefixo + QString::fromUtf8(e.what()));
    }
}

void PassoBanco1412(TAtualizaBaseDados& a)
{
    // Ends the step at the first exception that no call handles. The logged message carries the
    // exception's text.
    try {
        CorpoPassosBanco1412(a);
    } catch (const std::exception& e) {
        a.fbRegistraErro(QStringLiteral("Script 14.12"), QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}
