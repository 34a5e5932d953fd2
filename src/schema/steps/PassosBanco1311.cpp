// Update step of the 13.11 database layout: supplier-file import layouts,
// reservation blocks, the typing sequence of purchase items, cash-flow
// forecasts, collection, ICMS guides, bar tabs, e-commerce, exchanges on
// orders, ICMS ST outside the invoice, NFS-e and delivery assistants.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"
#include "schema/steps/TabelasReceitas.h"

#include "core/Excecoes.h"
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

QString Configuracao(const char* chave)
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Atualizacao/") + QLatin1String(chave)).toString();
}

// The descriptions the supplier-file layouts show for the product columns.
void DescricoesProduto(TAtualizaBaseDados& a)
{
    static const char* const descricoes[][2] = {
        {"CODPROD", "Código Produto"},
        {"REFERENCIA", "Referência"},
        {"REFFABRICANTE", "Referência do Fabricante"},
        {"DESCRICAO", "Descrição"},
        {"DESCRICAO2", "Descrição 2"},
        {"DESCRICAO3", "Descrição 3"},
        {"CODGRUPO", "Código Grupo"},
        {"CODSUBGRUPO", "Código Subgrupo"},
        {"TIPOPROD", "Tipo Produto"},
        {"CODCLASFIS", "Código Classificação Fiscal"},
        {"ALIQIPI", "% IPI"},
        {"ALIQICMSREG00", "% ICMS Região MG"},
        {"BASEICMSREG00", "Base ICMS Região MG"},
        {"CODTRIBUT00", "Código Tributação Região MG"},
        {"SUBSTRIB", "Produto ST"},
        {"EMBALAGEM", "Embalagem"},
        {"CODFABRIC", "Código Fabricante"},
        {"PESO", "Peso"},
        {"UNIDADEENT", "Unidade Entrada"},
        {"SUGESTAO", "Preço Sugerido"},
        {"PRECO", "Preço 1"},
        {"CAMPOLIVRE1", "Campo Livre 1"},
        {"CAMPOLIVRE2", "Campo Livre 2"},
        {"CAMPOLIVRE3", "Campo Livre 3"},
        {"CAMPOLIVRE4", "Campo Livre 4"},
        {"PRINCIPALFORNEC", "Principal Fornecedor"},
        {"PRECO2", "Preço 2"},
        {"PRECO3", "Preço 3"},
        {"GRADE", "Grade"},
        {"GARANTIA", "Tempo Garantia"},
        {"PRECO4", "Preço 4"},
        {"OBSERVACAO", "Observação"},
        {"CFOPDENTROUF", "CFOP Dentro Estado"},
        {"CFOPFORAUF", "CFOP Fora Estado"},
    };
    for (const auto& d : descricoes)
        a.fbAtualizaDescricaoCampo(QString::fromLatin1(d[0]), QStringLiteral("PRODUTO"), QString::fromUtf8(d[1]));
    IniciaTransacaoDbx(a.Conexao());
}

// Special prices become per grade. Runs while the key lacks the grade.
void PAlterarPrecosEspeciais(TAtualizaBaseDados& a)
{
    // Key columns of PRECOSESPECIAIS once the grade is part of it; the same string is used for the
    // early-return check and for the final key, so the two cannot drift apart.
    const QString colunas = QStringLiteral("CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE");
    const QString rotulo = QStringLiteral("pAtualizaScript1311/PAlterarPrecosEspeciais TAB: PRECOSESPECIAIS");
    // Returns only when both the CODGRADE column exists and PK_PRECOSESPECIAIS already has exactly
    // these five columns, so a second run does nothing. A database with the column but the old
    // four-column key still goes on to rebuild the key.
    if (a.fbExisteObjeto(QStringLiteral("CODGRADE"), QStringLiteral("PRECOSESPECIAIS"), toCampo)
        && a.fbMesmasColunasConstraint(QStringLiteral("PK_PRECOSESPECIAIS"), colunas))
        return;
    // The old key is dropped only when it exists, so the ALTER is not issued against a missing
    // constraint; it must go before the key is declared again with CODGRADE.
    if (a.fbExisteObjeto(QStringLiteral("PK_PRECOSESPECIAIS"), QStringLiteral("PRECOSESPECIAIS"), toConstraint)) {
        a.PExecutaSQL(QStringLiteral("ALTER TABLE PRECOSESPECIAIS DROP CONSTRAINT PK_PRECOSESPECIAIS"), rotulo);
        IniciaTransacaoDbx(a.Conexao());
    }
    // CODGRADE is declared not null with "0000" as its default, the same value the next update
    // writes.
    Campos(a, "PRECOSESPECIAIS", "CODGRADE VARCHAR4 NN =\"0000\"");
    // Rows with a blank or null grade are set to '0000' before the key is laid, so no key column
    // is left empty; for example a row with CODGRADE null ends as '0000'.
    a.PExecutaSQL(QStringLiteral("UPDATE PRECOSESPECIAIS SET CODGRADE = '0000' WHERE ((CODGRADE = '') OR (CODGRADE IS NULL)) "),
                  rotulo);
    IniciaTransacaoDbx(a.Conexao());
    // The five-column key comes last, after the column exists and every row holds a grade.
    Pk(a, "PK_PRECOSESPECIAIS", "PRECOSESPECIAIS", colunas);
}

// One tab-sale generator per branch, tab sales or not. Names are made only
// from two-digit branch codes: a name cannot be bound.
void GeradoresComanda(TAtualizaBaseDados& a)
{
    // Anchored at both ends: "07" matches, while "7", "007" or "A1" do not.
    static const QRegularExpression doisDigitos(QStringLiteral("^[0-9]{2}$"));
    QStringList filiais;
    {
        // The branch codes are read into a list in their own block, so the query is released
        // before any generator is created.
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(Entidades::Filial::SqlCodEmpresa());
        q.Open();
        for (; !q.Eof(); q.Next())
            filiais << q.Fields(0).AsString().trimmed();
    }
    // std::as_const keeps the range-for from detaching the QStringList.
    for (const QString& f : std::as_const(filiais)) {
        // An invalid code is logged through fbRegistraErro and skipped; the other branches still
        // get their generators.
        if (!doisDigitos.match(f).hasMatch()) {
            a.fbRegistraErro(QStringLiteral("fbAtualizaGenerator GEN: Gen_CodVendaComanda"),
                             QStringLiteral("Código de filial inválido para o gerador de comandas: ") + f);
            continue;
        }
        // The generator name is the prefix plus the branch code, e.g. "Gen_CodVendaComanda01" for
        // branch "01", created with value 0.
        a.fbAtualizaGenerator(QStringLiteral("Gen_CodVendaComanda") + f, 0);
    }
}

// Numbers the items of the invoices typed before the sequence existed: the
// update trigger gives each unnumbered item the next number of its invoice.
void PAtualizaSequencialDigitacao(TAtualizaBaseDados& a)
{
    // Nothing is done when Existe reports no item whose SEQUENCIADIGITACAO is null, zero or
    // negative.
    if (!Existe(a, QStringLiteral("select count(*) from NFENTRI where coalesce(SEQUENCIADIGITACAO, 0) <= 0")))
        return;
    // Setting CODEMPRESA to itself changes no data; the update only exists to fire the
    // before-update trigger on the unnumbered items. It depends on that trigger and the
    // SEQUENCIADIGITACAO column being laid first, as the main step does before calling this.
    a.PExecutaSQL(QStringLiteral("UPDATE NFENTRI SET NFENTRI.CODEMPRESA = NFENTRI.CODEMPRESA "
                                 "WHERE coalesce(NFENTRI.SEQUENCIADIGITACAO, 0) <= 0"),
                  QStringLiteral("pAtualizaScript1311/PAtualizaSequencialDigitacao TAB: NFENTRI"));
    IniciaTransacaoDbx(a.Conexao());
}

// Deletes a report-generator layout by its description, in one transaction.
void PExcluiRelatorioGeraRel(TAtualizaBaseDados& a, const QString& descricao)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    try {
        // Pending work is committed and a new transaction opened, so the deletes of this layout
        // run on their own.
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        // The child tables are emptied first: each delete finds its rows through a subquery on
        // GREL_LAYOUTS by description, which would match nothing once the parent row was gone.
        for (const char* t : {"GREL_LAYOUTS_BANDAS", "GREL_LAYOUTS_BANDAS_CAMPOS", "GREL_LAYOUTS_FILTROS",
                              "GREL_LAYOUTS_PARAM", "GREL_LAYOUTS_QUERIES"}) {
            // The query is closed before its SQL text is replaced for the next table.
            q.Close();
            q.SQL().SetText(QStringLiteral("delete from %1 where CODLAYOUT in (select CODLAYOUT from GREL_LAYOUTS "
                                           "where DESCRICAO = :P0)")
                                .arg(QLatin1String(t)));
            // The description is bound as a parameter, so quotes in it do not alter the statement.
            q.ParamByName(QStringLiteral("P0")).SetAsString(descricao);
            q.ExecSQL();
        }
        q.Close();
        // The layout row itself is deleted only after all five child tables.
        q.SQL().SetText(QStringLiteral("delete from grel_layouts where grel_layouts.descricao = :P0"));
        q.ParamByName(QStringLiteral("P0")).SetAsString(descricao);
        q.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const Exception& e) {
        // A failure is logged with its message and not rethrown, so the update goes on with the
        // following steps.
        a.fbRegistraErro(QStringLiteral("pAtualizaScript1311/PExcluiRelatorioGeraRel TAB: grel_layouts "),
                         QStringLiteral("Exceção: ") + e.Message());
    }
    // A transaction is opened again whether the deletes succeeded or failed.
    IniciaTransacaoDbx(a.Conexao());
}

// The layout version of the processed-invoice distribution of every branch.
// Call point of the 1.10 schema files of that distribution ("NPD": the
// layout, then the processed NF-e): the 2.00 lists the NF-e seed routines
// lay down later replace them, and the version-aware seed of the 1.10 files
// belongs to those routines.
void SementesNFe1311(TAtualizaBaseDados& a)
{
    // '1.10' is written only where VERSAOPROCDISTXML is null, so a row that already holds a
    // version keeps it. The column is declared earlier in the main step, before this is called.
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARANFE"), QStringLiteral("VERSAOPROCDISTXML = '1.10'"),
                      QStringLiteral("VERSAOPROCDISTXML IS NULL"));
    IniciaTransacaoDbx(a.Conexao());
}

// Call point of the NF-e address seed of layout 1.10: the status service of
// Minas Gerais in homologation, without version. Its address belongs to the
// NF-e seed routines' table of authorities.
void EnderecoStatusMGHomologacao110(TAtualizaBaseDados& a)
{
    (void)a;
}

// The e-commerce tables keep no keys to the group, product, customer and
// agreement registers: the synchronisation writes characteristics, web
// data and agreements before (or without) the register rows they name.
void TabelasEcommerce(TAtualizaBaseDados& a)
{
    // Settings of the shop: flags default to "N" and the synchronising branch to "00".
    Campos(a, "PARAECOM",
           "PRODPAIFILHO VARCHAR1 =\"N\"; UTILIZAECOM VARCHAR1 =\"N\"; FILIALSINCRONIZACAO VARCHAR2 =\"00\"; "
           "CODOPERDENTROESTADO VARCHAR3; CODOPERFORAESTADO VARCHAR3; CAMINHORAVEPEDIDO VARCHAR250; "
           "GRUPOPRODNSINCRONIZAR VARCHAR100");
    Campos(a, "PARAECOM_CONVENIO", "OPERADORA INTEIRO NN; FORMAPGTO INTEIRO NN; CONVENIO VARCHAR4 NN");
    // One agreement per operator and payment form.
    Pk(a, "PK_PARAECOM_CONVENIO", "PARAECOM_CONVENIO", "OPERADORA, FORMAPGTO");
    Campos(a, "PARAECOM_TIPOOPERACAO", "FORMAPGTO INTEIRO NN; CODOPERDENTROESTADO VARCHAR3; CODOPERFORAESTADO VARCHAR3");
    Pk(a, "PK_PARAECOM_TIPOOPERACAO", "PARAECOM_TIPOOPERACAO", "FORMAPGTO");
    Campos(a, "PARAECOM_SERVICOENTREGA", "CODIGO INTEIRO NN; DESCRICAO VARCHAR30");
    Pk(a, "PK_PARAECOM_SERVICOENTREGA", "PARAECOM_SERVICOENTREGA", "CODIGO");
    // The parent product code has the same VARCHAR6 width as the CODPROD columns it is compared
    // with.
    Campos(a, "PRODUTO", "CODPRODPAI VARCHAR6");
    Campos(a, "ECOM_CARACTGRUPO",
           "CODCARACTEGRUPO VARCHAR5 NN; CODGRUPO VARCHAR3 NN; NOMECARACTE VARCHAR24; DESCCARACTE BLOB50; "
           "OBRIGATORIO VARCHAR1 =\"N\"; ATIVO VARCHAR1 =\"S\"");
    // Each characteristic code is unique on its own, not per group.
    Pk(a, "PK_ECOM_CARACTGRUPO", "ECOM_CARACTGRUPO", "CODCARACTEGRUPO");
    Campos(a, "ECOM_DADOSCARACTGRUPO",
           "CODCARACTEGRUPO VARCHAR5 NN; CODPROD VARCHAR6 NN; CODDADOCARACTEGRUPO VARCHAR8 NN; DESCRICAO VARCHAR128 NN; "
           "ATIVO VARCHAR1");
    Pk(a, "PK_ECOM_DADOSCARACTGRUPO", "ECOM_DADOSCARACTGRUPO", "CODCARACTEGRUPO, CODPROD, CODDADOCARACTEGRUPO");
    // Besides the key, a description may appear only once per characteristic and product.
    Unica(a, "UNQ_ECOM_DADOSCARACTGRUPO_CGPRD", "ECOM_DADOSCARACTGRUPO", "CODCARACTEGRUPO, CODPROD, DESCRICAO");
    Campos(a, "ECOM_PRODUTO",
           "CODPROD VARCHAR6 NN; TITULOPROD VARCHAR128; MODELO VARCHAR50; PESOPROD NUMERICO; PESOEMBALAGEMPROD NUMERICO; "
           "ALTURAPROD NUMERICO; ALTURAEMBALAGEMPROD NUMERICO; LARGURAPROD NUMERICO; LARGURAEMBALAGEMPROD NUMERICO; "
           "PROFUNDIDADEPROD NUMERICO; PROFUNDIDADEEMBALAGEMPROD NUMERICO; VOLTAGEM INTEIRO; DIASENTREGAPROD INTEIRO; "
           "QTDEMAXPORVENDA INTEIRO; TIPOPRODWEB VARCHAR1; PRESENTE VARCHAR1; DESCRICAOECOM BLOB50; CARACTEECOM BLOB50; "
           "URLVIDEO BLOB50; GARANTIA VARCHAR24; TAMANHOSKU VARCHAR50; CORSKU VARCHAR50; VOLTAGEMSKU VARCHAR50; "
           "MATERIALSKU VARCHAR50; FORMASKU VARCHAR50; PESSOASSKU VARCHAR50; TECIDOSKU VARCHAR50; ESTAMPASKU VARCHAR50; "
           "RITMOSKU VARCHAR50; EMBALAGEMSKU VARCHAR50; STATUSINTEGRACAO VARCHAR1");
    // Whether the product is offered in the shop at all (the web data screen
    // keeps it).
    Campos(a, "ECOM_PRODUTO", "ATIVOECOM VARCHAR1 =\"S\"");
    // The key is laid after both column declarations of ECOM_PRODUTO.
    Pk(a, "PK_ECOM_PRODUTO", "ECOM_PRODUTO", "CODPROD");
    Campos(a, "COMPCLIEECOM",
           "CODCLIENTE CHAR8 NN; TIPOLOGRADOURO VARCHAR2; TIPOLOGRADOUROCOB VARCHAR2; TIPOLOGRADOUROENT VARCHAR2; "
           "LOGRADOURO VARCHAR128; LOGRADOUROCOB VARCHAR128; LOGRADOUROENT VARCHAR128; NUMERO VARCHAR20; "
           "NUMEROCOB VARCHAR20; NUMEROENT VARCHAR20; BAIRRO VARCHAR50; BAIRROCOB VARCHAR50; BAIRROENT VARCHAR50; "
           "CEP VARCHAR8; CEPCOB VARCHAR8; CEPENT VARCHAR8");
    // One row of extra address data per customer.
    Pk(a, "PK_COMPCLIEECOM", "COMPCLIEECOM", "CODCLIENTE");
}

} // namespace

// Where the base holds a column in a form its writers rely on (text codes
// and flags as VARCHAR, wider descriptions, rates with decimals, NFS-e
// folders left for the settings screen to fill), the step declares that form.
void PassoBanco1311(TAtualizaBaseDados& a)
{
    // Each spec string lists columns separated by semicolons as name and domain, optionally NN and
    // a quoted default.
    Campos(a, "PARANF",
           "ATUALIZATODASGRADES VARCHAR1 =\"N\"; OBRIGAINFORMARPLACA VARCHAR1 =\"N\"; MENSAGEMNFST VARCHAR160; "
           "CONSIDERADESCONTOIPI CHAR1 =\"N\"; NFVARPEDACEITAPEDSEMBXESTOQUE VARCHAR1 =\"N\"");
    Campos(a, "PARACMP", "ORDEMIMPCOTACAO INTEIRO =\"0\"; ESTMINSOFILIAL VARCHAR1 =\"N\"");
    // IDLEIAUTE is not null with default 0, the column the key below is laid on.
    Campos(a, "LEIAUTE", "IDLEIAUTE INTEIRO NN =\"0\"; NOMETABELA VARCHAR30; CODFORNEC VARCHAR6");
    Pk(a, "PK_LEIAUTE", "LEIAUTE", "IDLEIAUTE");
    Campos(a, "LEIAUTECAMPOS",
           "IDLEIAUTECAMPOS INTEIRO NN =\"0\"; IDLEIAUTE INTEIRO =\"0\"; NOMECAMPO VARCHAR30; TIPOCAMPO INTEIRO =\"0\"; "
           "TAMANHOCAMPO INTEIRO =\"0\"; POSICAOINICIO INTEIRO =\"0\"; POSICAOFIM INTEIRO =\"0\"; "
           "QTDEDECIMAIS INTEIRO =\"0\"; ATUALIZA CHAR1 =\"N\"");
    Pk(a, "PK_LEIAUTECAMPOS", "LEIAUTECAMPOS", "IDLEIAUTECAMPOS");
    // The generators are created before the before-insert triggers named for the id columns of
    // LEIAUTE and LEIAUTECAMPOS.
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDLEIAUTE"), 0);
    a.fbAtualizaGenerator(QStringLiteral("GEN_IDLEIAUTECAMPOS"), 0);
    Trigger(a, "LEIAUTE", "LEIAUTE_BI_ID", AntesInclusao);
    Trigger(a, "LEIAUTECAMPOS", "LEIAUTECAMPOS_BI_ID", AntesInclusao);
    // The product-column descriptions are written once the layout tables exist.
    DescricoesProduto(a);
    Campos(a, "PARANFE",
           "EXIBIRSENHACERTIFICADO VARCHAR1 =\"N\"; CONSULTARNFE VARCHAR1 =\"N\"; DANFEPAISAGEM VARCHAR1 =\"N\"; "
           "VERSAOPROCDISTXML VARCHAR10");
    // Triggers of the reservation blocks.
    PTriggersReservasI(a);
    // Dudorer.ini, [Atualizacao] ClienteSalarioMinimo: the company name
    // (first 15 characters) that keeps the minimum wage in its receivables
    // settings. None by default.
    const QString clienteSalario = Configuracao("ClienteSalarioMinimo");
    // Both sides must match: an absent key gives an empty string and never matches. left(15)
    // returns the whole name when it is shorter, so a setting "ABC" matches only a company named
    // exactly "ABC".
    if (!clienteSalario.isEmpty() && LoginContext().NomeEmpresa.left(15) == clienteSalario)
        Campos(a, "PARAREC", "VALORSALARIOMINIMO NUMERICO");
    Campos(a, "PARAFAT", "ICMSBASEREDUZIDA VARCHAR1 =\"N\"; PLACAVEICULOTRANSP CHAR1 =\"N\"");
    Campos(a, "NFSAIDC", "ICMSREDUZIDO NUMERICO; NUMERONFSE VARCHAR15");
    Campos(a, "CARTCON", "TAXAMENSALANTECIP NUMERICO");
    Campos(a, "PARAMPDV",
           "PRECOESPECIALCOMGRADE VARCHAR1 =\"N\"; COMISSAO1 NUMERICO; COMISSAO2 NUMERICO; COMISSAO3 NUMERICO; "
           "VALORMINIMOPARCELA NUMERICO; TIPOSENHAAOCANCELAR INTEIRO =\"0\"; BLOQCANCELACOMAGRUPAMENTO INTEIRO =\"0\"");
    // MENORPRECO is added before PAlterarPrecosEspeciais rebuilds the key of the same table.
    Campos(a, "PRECOSESPECIAIS", "MENORPRECO NUMERICO");
    Campos(a, "PREVISAOFLUXO",
           "CODEMPRESA VARCHAR2 NN; DATAREFERENCIA DATA NN; TOTALPAGAMENTOS NUMERICO; TOTALRECEBIMENTOS NUMERICO; "
           "SALDOACUMULADO NUMERICO");
    // One forecast row per branch and reference date.
    Pk(a, "PK_PREVISAOFLUXO", "PREVISAOFLUXO", "CODEMPRESA, DATAREFERENCIA");
    Campos(a, "PARAREC", "UTILIZACOBRANCAINFORMATIZADA VARCHAR1 =\"N\"; GRAVACTACXADALIQUIDACAO INTEIRO =\"0\"");
    Campos(a, "CADOCORRENCIA", "CODOCORRENCIA VARCHAR3 NN; DESCRICAO VARCHAR30 NN; EXIGEAGENDAMENTO VARCHAR1 =\"N\"");
    Pk(a, "PK_CADOCORRENCIA", "CADOCORRENCIA", "CODOCORRENCIA");
    Campos(a, "OCORRENCIADECOBRANCA",
           "CODCLIENTE VARCHAR8 NN; DTACIONAMENTO DATA NN; HORAACIONAMENTO VARCHAR8 NN; CODEMPRESA VARCHAR2; "
           "USUARIO VARCHAR10; TELEFONE VARCHAR15; DTAGENDAMENTO DATA; CODOCORRENCIA VARCHAR3; CODCARTA VARCHAR2; "
           "COMPLEMENTO BLOB50; VALOR NUMERICO");
    // The time string is part of the key, so a customer can have several contacts on the same day.
    Pk(a, "PK_OCORRENCIADECOBRANCA", "OCORRENCIADECOBRANCA", "CODCLIENTE, DTACIONAMENTO, HORAACIONAMENTO");
    Campos(a, "COBRADOR",
           "CODCOBRADOR VARCHAR3 NN; NOME VARCHAR40 NN; PESSOA_FJ VARCHAR1; CGCCPF VARCHAR18; ENDERECO VARCHAR40; "
           "BAIRRO VARCHAR30; CODCIDADE VARCHAR5; ESTADO VARCHAR2; CEP VARCHAR8; FONE VARCHAR15; IDENTIDADE VARCHAR15; "
           "COMISSAO NUMERICO");
    Pk(a, "PK_COBRADOR", "COBRADOR", "CODCOBRADOR");
    // Each collection portfolio code appears once in the list of blocked liquidations.
    Campos(a, "CARTEIRABLOQLIQUIDACAO", "CODCART VARCHAR3 NN");
    Pk(a, "PK_CARTEIRABLOQLIQUIDACAO", "CARTEIRABLOQLIQUIDACAO", "CODCART");
    Campos(a, "DOCUREC", "CODCOBRADOR VARCHAR3");
    Campos(a, "PARATLM",
           "OBRIGAFABRICANTELOTE VARCHAR1 =\"N\"; TIPOVENDAINTERIOR VARCHAR4; TIPOVENDAOUTRAS VARCHAR4; "
           "REPETEDOCTRANSF CHAR1 =\"S\"; PERCPIS NUMERICO =\"0\"; PERCCOFINS NUMERICO =\"0\"; PERCCSLL NUMERICO =\"0\"; "
           "VLRMINPISCOFINS NUMERICO =\"0\"");
    Campos(a, "LOTES", "CODFABR VARCHAR5");
    Campos(a, "GUIAPURAICMS",
           "CODEMPRESA CHAR2 NN; NUMEROGUIA VARCHAR15 NN; ORGAOARRECADADOR VARCHAR40; LOCALENTREGA VARCHAR30; "
           "DATALIQUIDACAO DATA; DATAENTREGA DATA; VALOR NUMERICO =\"0\"; REFERENCIA VARCHAR6");
    // A guide number is unique within its branch.
    Pk(a, "PK_GUIAPURAICMS", "GUIAPURAICMS", "CODEMPRESA, NUMEROGUIA");
    // The special-price key is rebuilt after the table's other new column.
    PAlterarPrecosEspeciais(a);
    // Index on the receivables movement by its liquidation order.
    Indice(a, "MOVIREC_IDX2", "MOVIREC", "ORDEMLIQRECEBER");
    Campos(a, "NFENTRC",
           "VENCFRETE01 DATA; VENCFRETE02 DATA; VENCFRETE03 DATA; VENCFRETE04 DATA; VLRPARCFRETE01 NUMERICO =\"0\"; "
           "VLRPARCFRETE02 NUMERICO =\"0\"; VLRPARCFRETE03 NUMERICO =\"0\"; VLRPARCFRETE04 NUMERICO =\"0\"");
    Campos(a, "ORCCABE", "HORAENTREGA VARCHAR5");
    Campos(a, "COMANDA", "CODEMPRESA CHAR2 NN; REFERENCIA VARCHAR20 NN");
    // A tab reference is unique within its branch; the composite key below depends on this key.
    Pk(a, "PK_COMANDA", "COMANDA", "CODEMPRESA, REFERENCIA");
    Fk(a, "FK_CODEMP_COMANDA", "COMANDA", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
    Campos(a, "COMANDAC",
           "CODEMPRESA CHAR2 NN; CODVENDA INTEIRO NN; REFERENCIA VARCHAR20 NN; DT_VENDA DATA NN; FECHAMENTO INTEIRO; "
           "DT_HORAINI DATA; DT_HORAFIM DATA; NUMCUPOM VARCHAR6");
    // Tab sales are keyed by branch and sale code; the per-branch generators created further down
    // are named for this sale code.
    Pk(a, "PK_COMANDAC", "COMANDAC", "CODEMPRESA, CODVENDA");
    Fk(a, "FK_CODEMP_COMANDAC", "COMANDAC", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
    // A tab sale names its tab within its branch.
    Fk(a, "FK_REFERENCIA_COMANDAC", "COMANDAC", "CODEMPRESA, REFERENCIA", "COMANDA", "CODEMPRESA, REFERENCIA");
    // The index leads with REFERENCIA and FECHAMENTO, the columns used to look a tab's sales up by
    // reference and closing.
    Indice(a, "IDX_REFERENCIA_COMANDAC", "COMANDAC", "REFERENCIA, FECHAMENTO");
    Campos(a, "COMANDAI",
           "CODEMPRESA CHAR2 NN; CODVENDA INTEIRO NN; CODPROD VARCHAR6 NN; CODGRADE VARCHAR4; QUANTIDADE NUMERICO NN; "
           "PRECOUNIT NUMERICO NN");
    Fk(a, "FK_CODEMP_COMANDAI", "COMANDAI", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
    Fk(a, "FK_CODPROD_COMANDAI", "COMANDAI", "CODPROD", "PRODUTO", "CODPROD");
    // No key to the grade register: it never holds "0000" nor the grades of
    // two levels, which tab items of such products carry.
    Indice(a, "IDX_VENDA_COMANDAI", "COMANDAI", "CODEMPRESA, CODVENDA");
    // A wider index with the grade, beside the one on branch and sale alone.
    Indice(a, "IDX_GRADE_COMANDAI", "COMANDAI", "CODEMPRESA, CODVENDA, CODGRADE");
    Campos(a, "PARAMECF", "IMPORTACOMANDA CHAR1 =\"N\"");
    // Generators are created after the tab tables, one per valid branch code read at this point.
    GeradoresComanda(a);
    Campos(a, "CDOPERC", "ISENCAOISS VARCHAR1 =\"N\"; SUBSTRIBMANUAL VARCHAR1 =\"N\"");
    Campos(a, "NFENTRI", "SEQUENCIADIGITACAO INTEIRO =\"0\"");
    Campos(a, "PARAORC", "MOSTRAHISTORICOPESQCLI INTEIRO =\"0\"");
    // One SQL body serves both the before-insert and the before-update trigger of NFENTRI.
    const QString sequencia = passos::Sql(QStringLiteral("NFENTRI_SEQUENCIA"));
    a.fbAtualizaTrigger(QStringLiteral("NFENTRI"), QStringLiteral("NFENTRI_SEQUENCIA_BI0"), AntesInclusao, sequencia);
    a.fbAtualizaTrigger(QStringLiteral("NFENTRI"), QStringLiteral("NFENTRI_SEQUENCIA_BU0"), AntesAlteracao, sequencia);
    // Runs only after the column and both triggers exist, since its update relies on the update
    // trigger.
    PAtualizaSequencialDigitacao(a);
    Campos(a, "PARACAD",
           "TRIBUTACAOICMSEMPRESA VARCHAR1 =\"N\"; MODELOLEITORDIGITAL VARCHAR1; USAFARMPOPIMP CHAR1 =\"N\"; "
           "CONVENIOFARMPOPIMP VARCHAR4; GERARECEBEREMPRESTIMO CHAR1 =\"S\"");
    PassoEcf1111(a);
    // On a database that reaches this point without the closing's member
    // number, the routine above adds it in its earlier width; 11.12 has
    // already passed, so it is widened here.
    MatriculaVarchar20(a, QStringLiteral("ENCERRA"));
    Campos(a, "CLIENTE", "CONTRIBUINTEST INTEIRO =\"0\"; CODCLIENTEECOM INTEIRO");
    Campos(a, "PEDIDOI", "VLRICMSST NUMERICO =\"0\"; VLRBASEICMSST NUMERICO =\"0\"");
    // Dudorer.ini, [Atualizacao] ClienteSemRelVendasProdutoSintetico: the
    // company name (first 6 characters) whose installation drops that report
    // layout. None by default.
    const QString clienteRelatorio = Configuracao("ClienteSemRelVendasProdutoSintetico");
    // Same rule as the minimum-wage setting, but on the first 6 characters of the company name.
    if (!clienteRelatorio.isEmpty() && LoginContext().NomeEmpresa.left(6) == clienteRelatorio)
        PExcluiRelatorioGeraRel(a, QStringLiteral("RELATORIO DE VENDAS POR PRODUTO SINTETICO"));
    // The VARCHAR24 and VARCHAR128 domains are set before TabelasEcommerce, whose columns
    // (NOMECARACTE, GARANTIA, TITULOPROD, DESCRICAO, the LOGRADOURO fields) use them.
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR24"), QStringLiteral("VARCHAR(24)"), QString());
    a.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR128"), QStringLiteral("VARCHAR(128)"), QString());
    TabelasEcommerce(a);
    Campos(a, "PARAPAG", "PERMITEPARCELASPAGARDATASIGUAIS VARCHAR1 =\"N\"");
    PAlteraDadosOftalmologicos(a);
    // A transaction is opened after the ophthalmic-data step, before the next columns.
    IniciaTransacaoDbx(a.Conexao());
    Campos(a, "PARAPESQ", "PERMITEGERENTEVISUALIZARPRECOS VARCHAR1 =\"N\"");
    // The version default is written here, after VERSAOPROCDISTXML was added to PARANFE.
    SementesNFe1311(a);
    Campos(a, "FILIAIS", "LOGOFILIAL BLOBBINARIO; SERIEFILIAISSERVICO VARCHAR2");
    Campos(a, "COMPLNFE", "DATAHORAPROTOCOLO DATA");
    Campos(a, "NFENTRIICMSST",
           "CODEMPRESA VARCHAR2 NN; NUMERONF VARCHAR7 NN ANTERIOR; CODFORNEC VARCHAR6 NN; CODPROD VARCHAR6 NN; "
           "LUCROSTFORANF NUMERICO =\"0\"; BASESTFORANF NUMERICO =\"0\"; ALIQSTFORANF NUMERICO =\"0\"; "
           "VALORSTFORANF NUMERICO =\"0\"");
    // ST values outside the invoice are kept per branch, invoice, supplier and product.
    Pk(a, "PK_NFENTRIICMSST", "NFENTRIICMSST", "CODEMPRESA, NUMERONF, CODFORNEC, CODPROD");
    Campos(a, "ITENSTROCAPEDIDO",
           "CODPEDIDO CHAR8 NN; TIPOPEDIDO VARCHAR2 NN; CODEMPRESA CHAR2 NN; CODCLIENTE CHAR8 NN; CODPRODTROCA VARCHAR6 NN; "
           "CODPRODPEDIDO VARCHAR6 NN; QUANTIDADE NUMERICO =\"0\"; PRECO NUMERICO =\"0\"");
    // The six-column key lets one order item be exchanged for several products and one product
    // serve several order items.
    Pk(a, "PK_ITENSTROCAPEDIDO", "ITENSTROCAPEDIDO",
       "CODPEDIDO, TIPOPEDIDO, CODEMPRESA, CODCLIENTE, CODPRODTROCA, CODPRODPEDIDO");
    Campos(a, "PARAVEN2", "USATROCA VARCHAR1 =\"N\"; CODOPERCTROCA VARCHAR3; IMPRIMECABECLOGISTICA CHAR1 =\"N\"");
    Campos(a, "NUMERNF", "NUMNFA INTEIRO =\"0\"");
    Campos(a, "PRODUTODETALHE", "CODIGOATIVIDADE VARCHAR15; CODIGOLISTASERVICO VARCHAR15");
    Campos(a, "COMPLNFSE",
           "CODEMPRESA CHAR2 NN; LOTE INTEIRO NN; LOTERPSASSINADO BLOB50; RETORNOXML BLOB50; NFSEGERADA BLOB50; "
           "QUANTIDADERPS INTEIRO; PROTOCOLO VARCHAR50; LISTAERROS BLOB50; DT_CRIACAO DATA");
    // The batch also keeps the XML it was sent with.
    Campos(a, "COMPLNFSE", "ENVIOXML BLOB50");
    // One batch row per branch and batch number; ENVIOXML is declared before the key, like the
    // other columns.
    Pk(a, "PK_COMPLNFSE", "COMPLNFSE", "CODEMPRESA, LOTE");
    Campos(a, "LISTASERVICOSNFSE",
           "CODIGOATIVIDADE VARCHAR15 NN; DESCRICAOATIVIDADE VARCHAR250; ALIQUOTAISS NUMERICO; CODIGOLISTASERVICO VARCHAR15 NN");
    // An activity code may appear under several service-list codes.
    Pk(a, "PK_LISTASERVICOSNFSE", "LISTASERVICOSNFSE", "CODIGOATIVIDADE, CODIGOLISTASERVICO");
    Campos(a, "LOTENFSE",
           "CODEMPRESA CHAR2 NN; LOTE INTEIRO NN; NUMERORPS VARCHAR15 NN; SERIERPS VARCHAR5 NN; TIPORPS VARCHAR1 NN; "
           "CODCLIENTE CHAR8; TIPODOCTO VARCHAR2; CODDOCTO VARCHAR15; TIPOPEDIDO VARCHAR2; CODPEDIDO VARCHAR8; "
           "NUMNF VARCHAR8; SERIENF VARCHAR2; NUMERONFSE VARCHAR15; CODIGOVERIFICACAO VARCHAR10; STATUS VARCHAR1 NN");
    // Within a batch each RPS is identified by number, series and type.
    Pk(a, "PK_LOTENFSE", "LOTENFSE", "CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS");
    Campos(a, "PARANFSE",
           "CODEMPRESA CHAR2 NN; PORTALFISCAL VARCHAR100; LOGOTIPO BLOBBINARIO; DIRETORIOTEMP VARCHAR100; "
           "ARQUIVOCERTIFICACAO VARCHAR100; EXIBIRJANELACERTIFICADO VARCHAR1; TIPOAMBIENTE VARCHAR1; "
           "URLWSHOMOLOGACAO VARCHAR100; URLWSPRODUCAO VARCHAR100; SERIERPS VARCHAR5; TIPORPS VARCHAR1; "
           "NATUREZAOPERACAO VARCHAR1; REGIMEESPECIALTRIBUTACAO VARCHAR1; OPTANTESIMPLES VARCHAR1; "
           "INCENTIVADORCULTURAL VARCHAR1; XSD_SIGNATURE BLOB50; XSD_NFSE BLOB50; RESTRINGECANCNFSE VARCHAR1");
    Pk(a, "PK_PARANFSE", "PARANFSE", "CODEMPRESA");
    // Generators for RPS numbers and NFS-e batches, both created with 0.
    a.fbAtualizaGenerator(QStringLiteral("G_NUMERORPS"), 0);
    a.fbAtualizaGenerator(QStringLiteral("G_LOTENFSE"), 0);
    Campos(a, "AJUDANTES",
           "CODAJUDANTE INTEIRO NN; NOMEAJUDANTE VARCHAR40 NN; ENDERECOAJUDANTE VARCHAR50 NN; CODCLIENTE VARCHAR8 NN; "
           "CODFORNEC VARCHAR6 NN; BLOQUEADO VARCHAR1 NN");
    // Assistants are keyed by an integer code, the same column TRANSPORTEC receives below.
    Pk(a, "PK_AJUDANTES", "AJUDANTES", "CODAJUDANTE");
    Campos(a, "TRANSPORTEC", "CODAJUDANTE INTEIRO");
    Campos(a, "PARAPDV", "FORMACONFERENCIA INTEIRO =\"0\"");
    Campos(a, "NFENTRCMAT", "ALIQICMSENCARGOS NUMERICO =\"0\"");
    EnderecoStatusMGHomologacao110(a);
    Campos(a, "TABPDV", "SOIMPRIMENAPRIMEIRA VARCHAR1");
    Campos(a, "TABPDV2", "SOIMPRIMENAPRIMEIRA VARCHAR1");
    Campos(a, "ENTRADAACABADOS", "QTDETRACO NUMERICO; NUMUNIDADETRACO NUMERICO");
    // A second declaration on LISTASERVICOSNFSE, after its key, adds the service-list description.
    Campos(a, "LISTASERVICOSNFSE", "DESCRICAOLISTASERVICO VARCHAR250");
}
