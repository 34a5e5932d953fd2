// Update step of the 14.12 database layout: professionals on orders, PIS and
// COFINS per product, the Simples Nacional codes, the cash desk's shifts,
// NF-e import settings and layout versions, per-branch order generators and
// the accountant's data of a branch.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

void SqlRotulado(TAtualizaBaseDados& a, const QString& comando, const QString& rotulo)
{
    a.PExecutaSQL(comando, rotulo);
    IniciaTransacaoDbx(a.Conexao());
}

// The Simples Nacional codes: only the missing rows are inserted.
void PIncluiCSOSN(TAtualizaBaseDados& a)
{
    static const char* const codigos[][2] = {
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
    for (const auto& c : codigos) {
        const QString codigo = QString::fromLatin1(c[0]);
        if (Existe(a, QStringLiteral("select count(*) from CSOSN where CODCSOSN = :P0"), {codigo}))
            continue;
        SqlRotulado(a,
                    QStringLiteral("insert into CSOSN(CodCsosn, Descricao) values (%1, %2)")
                        .arg(a.Aspas(codigo), a.Aspas(QString::fromLatin1(c[1]))),
                    QStringLiteral("pAtualizaScript1412/PIncluiCSOSN TAB: CSOSN DESC: ") + QString::fromLatin1(c[1]));
    }
}

// The billing setting of the reduced ICMS base moves to each operation type.
void PAtualizaIcmsBaseReduzida(TAtualizaBaseDados& a)
{
    if (!a.fbExisteObjeto(QStringLiteral("ICMSBASEREDUZIDA"), QStringLiteral("PARAFAT"), toCampo))
        return;
    if (Existe(a, QStringLiteral("select count(*) from ParaFat where IcmsBaseReduzida = 'S'"))
        && Existe(a, QStringLiteral("select count(*) from CDOPERC where ICMSBASEREDUZIDA is distinct from 'S'")))
        SqlRotulado(a, QStringLiteral("UPDATE CDOPERC SET ICMSBASEREDUZIDA = 'S'"),
                    QStringLiteral("pAtualizaScript1412/PAtualizaIcmsBaseReduzida TAB: CdOperc "));
}

// The quote settings' reservation mode becomes an integer code: "0", "1" and
// "2" keep their number, "S" is 2, anything else 3. A column already of the
// integer domain is left as it is.
void PDrop_Cria_GeraReserva(TAtualizaBaseDados& a)
{
    const QString rotulo = QStringLiteral("pAtualizaScript1412/PDrop_Cria_GeraReserva TAB: PARAORC CAMP:GERARESERVA ");
    if (!a.fbExisteObjeto(QStringLiteral("GERARESERVA"), QStringLiteral("PARAORC"), toCampo)
        || a.FDominioCampo(QStringLiteral("PARAORC"), QStringLiteral("GERARESERVA")) == QLatin1String("INTEIRO")) {
        Campos(a, "PARAORC", "GERARESERVA INTEIRO =\"3\"");
        return;
    }
    QString valor;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("select first 1 GERARESERVA from PARAORC"));
        q.Open();
        valor = q.IsEmpty() || q.Fields(0).IsNull() ? QStringLiteral("3") : q.Fields(0).AsString().left(1);
    }
    int codigo = 3;
    if (valor == QLatin1String("0") || valor == QLatin1String("1") || valor == QLatin1String("2"))
        codigo = valor.toInt();
    else if (valor == QLatin1String("S"))
        codigo = 2;
    SqlRotulado(a, QStringLiteral("ALTER TABLE PARAORC DROP GERARESERVA;"), rotulo);
    Campos(a, "PARAORC", "GERARESERVA INTEIRO =\"3\"");
    SqlRotulado(a, QStringLiteral("UpDate ParaOrc Set ParaOrc.gerareserva = %1").arg(codigo), rotulo);
}

// The NF-e settings lose the old single-row key where it is still there.
void PRetirarCampoIDNFE(TAtualizaBaseDados& a)
{
    if (!a.fbExisteObjeto(QStringLiteral("IDNFE"), QStringLiteral("PARANFE"), toCampo))
        return;
    const QString rotulo = QStringLiteral("pAtualizaScript1412/PRetirarCampoIDNFE TAB: PARANFE CAMP: PK_PARANFE ");
    Campos(a, "PARANFE", "CODEMPRESA CHAR2 NN");
    SqlRotulado(a, QStringLiteral("ALTER TABLE PARANFE DROP CONSTRAINT PK_PARANFE"), rotulo);
    SqlRotulado(a, QStringLiteral("ALTER TABLE PARANFE DROP IDNFE"), rotulo);
    SqlRotulado(a, QStringLiteral("ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (CODEMPRESA)"), rotulo);
}

// Call points of the NF-e seed routines of layout 2.00 that give every
// address and schema file without version the version "2.00" (and make the
// column required), and the branches' NF-e settings the 2.00 versions.
void PAtualizaNFeVersaoXML1412(TAtualizaBaseDados& a)
{
    (void)a;
}

void PAlterarParaNFEv110_200_1412(TAtualizaBaseDados& a)
{
    (void)a;
}

} // namespace

// Departures from the listed forms, for the data the base holds: the
// Simples Nacional descriptions keep their wider column and the utility
// complements their nullable integer kinds; the cash desk's shift columns of
// existing closings are filled with "00".
void PassoBanco1412(TAtualizaBaseDados& a)
{
    try {
        Campos(a, "COMPPEDIDOC", "CODPROF VARCHAR5; COMISSAOPROF NUMERICO");
        Campos(a, "PARAPDV", "MOSTRAPROFISSIONAL VARCHAR1 =\"N\"");
        Campos(a, "TIPOPROFISSIONAL", "CODTIPOPROF VARCHAR3 NN; CODEMPRESA VARCHAR2 NN; DESCTIPOPROF VARCHAR30 NN");
        Pk(a, "PK_TIPOPROFISSIONAL", "TIPOPROFISSIONAL", "CODTIPOPROF");
        Campos(a, "PROFISSIONAL",
               "CODPROF VARCHAR5 NN; CODTIPOPROF VARCHAR3; CODEMPRESA VARCHAR2 NN; ATIVO VARCHAR1 =\"S\"; COMISSAO NUMERICO; "
               "NOME VARCHAR40 NN; ENDERECO VARCHAR60; BAIRRO VARCHAR30; CODCIDADE VARCHAR5; ESTADO VARCHAR2; CEP VARCHAR8; "
               "TELEFONE VARCHAR15; CELULAR VARCHAR15; FAX VARCHAR15; EMAIL VARCHAR60; DT_NASCIMENTO DATA; "
               "PESSOA_FJ VARCHAR1 NN; CGCCPF VARCHAR18 NN; INSCEST VARCHAR15; RG VARCHAR15");
        Pk(a, "PK_PROFISSIONAL", "PROFISSIONAL", "CODPROF");
        Campos(a, "PRODUTODETALHE",
               "ALIQPIS NUMERICO; PIS_CST VARCHAR2; PIS_ST INTEIRO =\"0\"; ALIQCOFINS NUMERICO; COFINS_CST VARCHAR2; "
               "COFINS_ST INTEIRO =\"0\"; CODCSOSN VARCHAR4; PRECOMAXVENDA NUMERICO");
        Campos(a, "PARANFE", "ORDENARITENSPOR VARCHAR1 =\"0\"");
        Campos(a, "PARARENTABILIDADE", "TIPOCOMISSAO INTEIRO =\"0\"");
        Campos(a, "PARAVEN2", "IMPRIMEGARANTIANF VARCHAR1 =\"S\"");
        Campos(a, "CSOSN", "CODCSOSN VARCHAR4 NN; DESCRICAO VARCHAR200");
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
        // The voided numbers keep the base's series (up to three digits).
        Campos(a, "INUTILIZACAONFE", "SERIE VARCHAR3; DATA DATA");
        PDrop_Cria_GeraReserva(a);
        Campos(a, "CADPREVPAGCC", "CENTROCUSTO CHAR7 NN; CONTACXA CHAR7 NN; DATAINI DATA NN; DATAFIM DATA NN; VALORPREV NUMERICO");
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
        Procedimento(a, QStringLiteral("PRATEIA_DESC_NFSAIDI"),
                     QStringLiteral("pAtualizaScript1412/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: "
                                    "PRATEIA_DESC_NFSAIDI  CAMP:"));
        Campos(a, "PARANFSE", "CERTIFICADOA3 CHAR1 NN =\"N\"");
        Campos(a, "PARAREC", "ESTORNOAGRUPDOCGERENTE VARCHAR1 NN =\"N\"");
        Campos(a, "CADUSUA", "IMPRIMEVENDAAPRAZO VARCHAR1 NN =\"S\"");
        Campos(a, "CREDITOS", "FORMORIGEMREGISTRO VARCHAR50");
        Campos(a, "PRETERC", "NUMORDMOVIREC VARCHAR12");
        Campos(a, "PARACXA", "ABERTCXA_TURNO INTEIRO =\"0\"");
        Campos(a, "TURNO", "CODIGO VARCHAR2 NN; DESCRICAO VARCHAR50 NN; HORAINICIAL VARCHAR5; HORAFINAL VARCHAR5");
        Campos(a, "ABERTURACAIXA", "CODTURNO VARCHAR2");
        Campos(a, "MOVIMEN", "CODTURNO VARCHAR4");
        if (a.fbExisteObjeto(QString(), QStringLiteral("FECHACXAC"), toTabela)) {
            Campos(a, "FECHACXAC", "CODTURNO VARCHAR2 NN =\"00\"");
            Pk(a, "PK_FECHACXAC", "FECHACXAC", "CODEMPRESA, DATAMOVIMENTO, USUARIO, CODTURNO");
        }
        if (a.fbExisteObjeto(QString(), QStringLiteral("FECHACXAI"), toTabela)) {
            Campos(a, "FECHACXAI",
                   "CODTURNO VARCHAR2 NN =\"00\"; DIFERENCA NUMERICO; QTDEPEDIDOS INTEIRO; TIPOAGENTE INTEIRO =\"0\"");
            Pk(a, "PK_FECHACXAI", "FECHACXAI", "CODEMPRESA, DATAMOVIMENTO, USUARIO, CODFORMA, CODPRAZO, CODAGENTE, CODTURNO");
        }
        Pk(a, "PK_TURNO", "TURNO", "CODIGO");
        Campos(a, "PARANF", "ALTERARUNIDENTR INTEIRO =\"0\"");
        Campos(a, "PARANFEXSD", "VERSAOXML VARCHAR5");
        Campos(a, "PARANFEWS", "VERSAOXML VARCHAR5");
        // The 2.00 addresses and schema files are laid down by the last step
        // of the list, which runs at every update right after this one.
        PAtualizaNFeVersaoXML1412(a);
        PAlterarParaNFEv110_200_1412(a);
        IniciaTransacaoDbx(a.Conexao());
        PRetirarCampoIDNFE(a);
        PAtualizaGenPDVPorEmpresa(a, QStringLiteral("pAtualizaScript1412/PAtualizaGenPDVPorEmpresa GEN: "));
        a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR11"), QStringLiteral("VARCHAR(11)"), QString());
        Campos(a, "FILIAIS",
               "CPFCONTADOR VARCHAR11; CNPJCONTADOR VARCHAR14; CEPCONTADOR VARCHAR9; ENDERECOCONTADOR VARCHAR60; "
               "NUMENDCONTADOR VARCHAR10; COMPLENDCONTADOR VARCHAR50; BAIRROCONTADOR VARCHAR60; FONECONTADOR VARCHAR10; "
               "FAXCONTADOR VARCHAR10; EMAILCONTADOR VARCHAR30; CODCIDADECONTADOR VARCHAR5");
        Campos(a, "PARAMSPED",
               "PERIODOAPURACAOIPI INTEIRO; USUARIOCONTRIBUINTEIPI VARCHAR1 =\"N\"; PERFILARQUIVOFISCAL VARCHAR1 =\"A\"");
        if (!a.fbExisteObjeto(QString(), QStringLiteral("NFENTRCCOMPL"), toTabela))
            a.fbAtualizaEstruturaCampo(QStringLiteral("NFENTRCCOMPL"), QStringLiteral("CODEMPRESA"), QStringLiteral("CHAR2"),
                                       QStringLiteral("NOT NULL"), QString());
        Campos(a, "NFENTRCCOMPL", "CODFORNEC CHAR6 NN; NUMERONF CHAR7 NN");
        if (!a.fbExisteObjeto(QStringLiteral("PRODMAT"), QStringLiteral("NFENTRCCOMPL"), toCampo))
            a.fbAtualizaEstruturaCampo(QStringLiteral("NFENTRCCOMPL"), QStringLiteral("PRODMAT"), QStringLiteral("CHAR1"),
                                       QStringLiteral("NOT NULL CHECK (ProdMat in ('P', 'M'))"), QString());
        Campos(a, "NFENTRCCOMPL",
               "ALIQICMS NUMERICO; CLASSECONSUMO VARCHAR2; TIPOLIGACAO INTEIRONULL; GRUPOTENSAO VARCHAR2; "
               "TIPOASSINANTE INTEIRONULL");
        Pk(a, "PK_NFENTRCCOMPL", "NFENTRCCOMPL", "CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT");
        if (a.fbExisteObjeto(QString(), QStringLiteral("PDVFISC"), toTabela))
            Campos(a, "PDVFISC", "NUMEROMAQUINA VARCHAR4");
        Campos(a, "PRODUTO", "TIPOLISTA VARCHAR1");
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        a.fbRegistraErro(QStringLiteral("Script 14.12"),
                         QStringLiteral("Exceção: ") + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
    }
}
