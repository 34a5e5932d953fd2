// Update step of the 13.08 database layout: NF-e settings per branch, the
// branch that took consumed freight and delivery items off, the fiscal
// printer's price journal, branch e-mail addresses, fingerprints, commission
// balances and the overdue-receivables procedure.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "schema/CarregaBase.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

using namespace passos;

namespace {

bool TemTabela(TAtualizaBaseDados& a, const char* tabela)
{
    return a.fbExisteObjeto(QString(), QString::fromLatin1(tabela), toTabela);
}

bool TemCampo(TAtualizaBaseDados& a, const char* campo, const char* tabela)
{
    return a.fbExisteObjeto(QString::fromLatin1(campo), QString::fromLatin1(tabela), toCampo);
}

void SqlRotulado(TAtualizaBaseDados& a, const QString& comando, const QString& rotulo)
{
    a.PExecutaSQL(comando, rotulo);
    IniciaTransacaoDbx(a.Conexao());
}

// The NF-e settings of a database still keyed by IDNFE become one row per
// branch: the column is renamed and widened, and the single row '1' becomes
// branch "00".
void PAlterarParaNFE(TAtualizaBaseDados& a)
{
    if (!TemTabela(a, "PARANFE") || TemCampo(a, "CODEMPRESA", "PARANFE"))
        return;
    const QString rotulo = QStringLiteral("pAtualizaScript1308/PAlterarParaNFE TAB: PARANFE");
    if (a.fbExisteObjeto(QStringLiteral("PK_PARANFE"), QStringLiteral("PARANFE"), toConstraint))
        SqlRotulado(a, QStringLiteral("ALTER TABLE PARANFE DROP CONSTRAINT PK_PARANFE"), rotulo);
    SqlRotulado(a, QStringLiteral("ALTER TABLE paranfe ALTER COLUMN IDNFE TO CODEMPRESA"), rotulo);
    // The server refuses writes to its system tables: the domain goes by DDL.
    SqlRotulado(a, QStringLiteral("ALTER TABLE PARANFE ALTER CODEMPRESA TYPE CHAR2"), rotulo);
    a.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PARANFE"), QStringLiteral("CODEMPRESA = '00'"),
                      QStringLiteral("CODEMPRESA = '1'"));
    Campos(a, "PARANFE", "CODEMPRESA CHAR2 NN");
    Pk(a, "PK_PARANFE", "PARANFE", "CODEMPRESA");
}

// Consumed freight learns the branch that took it off (a copy of its own
// branch for the rows already there) and is keyed by it.
void PAlterarFreteConsumido(TAtualizaBaseDados& a)
{
    Campos(a, "PARAMENTREGA", "ENTREGAITENSOUTRAFILIAL VARCHAR1 =\"N\"; TRANSFERESTOQENTREGOUTREMPRESA VARCHAR1 =\"N\"");
    Campos(a, "ENTREGAI", "CODEMPRESABAIXA VARCHAR2");
    if (!TemTabela(a, "FRETECONSUMIDO"))
        return;
    if (!TemCampo(a, "CODEMPRESABAIXA", "FRETECONSUMIDO")) {
        const QString rotulo = QStringLiteral("pAtualizaScript1308/PAlterarFreteConsumido TAB:FRETECONSUMIDO");
        if (a.fbExisteObjeto(QStringLiteral("PK_FRETECONSUMIDO"), QStringLiteral("FRETECONSUMIDO"), toConstraint))
            SqlRotulado(a, QStringLiteral("ALTER TABLE FRETECONSUMIDO DROP CONSTRAINT PK_FRETECONSUMIDO"), rotulo);
        Campos(a, "FRETECONSUMIDO", "CODEMPRESABAIXA VARCHAR2");
        SqlRotulado(a, QStringLiteral("update FreteConsumido Set CodEmpresaBaixa = CodEmpresa "), rotulo);
        Campos(a, "FRETECONSUMIDO", "CODEMPRESABAIXA CHAR2 NN");
        if (a.fbExisteObjeto(QStringLiteral("CODEMPRESA"), QStringLiteral("FRETECONSUMIDO"), toCampoNaoNulo))
            SqlRotulado(a, QStringLiteral("ALTER TABLE FRETECONSUMIDO ALTER CODEMPRESA DROP NOT NULL"), rotulo);
    }
    Pk(a, "PK_FRETECONSUMIDO", "FRETECONSUMIDO", "IDFRETECONSUMIDO, CODEMPRESABAIXA");
}

// The transport items take their branch once, when the column is new.
void PCodEmpresaItemTransporte(TAtualizaBaseDados& a)
{
    if (!TemTabela(a, "TRANSPORTEI") || TemCampo(a, "CODEMPRESAITEM", "TRANSPORTEI"))
        return;
    Campos(a, "TRANSPORTEI", "CODEMPRESAITEM VARCHAR2");
    SqlRotulado(a, QStringLiteral("UPDATE TRANSPORTEI SET CODEMPRESAITEM = CODEMPRESA "),
        QStringLiteral("pAtualizaScript1308 TAB: TRANSPORTEI"));
}

} // namespace

// The stock ledger keeps its own update trigger (it already leaves a row
// alone when TURNO becomes '%'); the check tells when it is not active. The
// ledger's routines and triggers are the base's: a database that holds an
// older form of them (the walk, the removal that closes the day's order)
// takes the current one here, in dependency order; one already in its
// current form is left as it is. Run by this step and again at every update
// run (the last step), so that a database that recorded this step before a
// routine changed still takes its new form.
void PRotinasRazaoEstoque(TAtualizaBaseDados& a)
{
    // The walks a transaction puts off to the end of its writes.
    if (!TemTabela(a, "MVGERAL_PENDENTE"))
        for (const QString& comando : TCarregaBase::Comandos(QStringLiteral("TABLE_MVGERAL_PENDENTE.sql"),
                                                             TextoDaBase(QStringLiteral("TABLE_MVGERAL_PENDENTE.sql"))))
            SqlRotulado(a, comando, QStringLiteral("pAtualizaScript1308 TAB: MVGERAL_PENDENTE"));
    // The routines' look-ups name the product's two indexes in their plans
    // (the walk forwards, the balance before a place backwards): a ledger
    // made before they were both there gets them first.
    if (!a.fbExisteObjeto(QStringLiteral("MVGERAL_IDX1"), QStringLiteral("MVGERAL"), toIndice))
        Indice(a, QStringLiteral("MVGERAL_IDX1"), QStringLiteral("MVGERAL"),
               QStringLiteral("CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
    IndiceDescendenteSeFaltar(a, QStringLiteral("MVGERAL_IDX3"), QStringLiteral("MVGERAL"),
                              QStringLiteral("CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"),
                              QStringLiteral("pAtualizaScript1308 IDX: MVGERAL_IDX3"));
    for (const char* arquivo :
         {"FUNC_FMEDIO_MVGERAL.sql", "PROC_PACUMULA_COMPPROD.sql", "PROC_PREPROCESSA_MVGERAL.sql",
          "PROC_PREPROCESSA_MVGERAL_ADIA.sql", "PROC_PREPROCESSA_MVGERAL_PENDENTES.sql",
          "PROC_PGRAVA_MVGERAL.sql", "TRIG_MVGERAL_BI0.sql", "TRIG_MVGERAL_AI0.sql", "TRIG_MVGERAL_AU0.sql",
          "TRIG_MVGERAL_AD0.sql"})
        ObjetoDaBase(a, QString::fromLatin1(arquivo));
    if (!Existe(a, QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'MVGERAL_AU0' "
                                  "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0")))
        a.fbRegistraErro(QStringLiteral("fbAtualizaTrigger TAB:MVGERAL TRIGGER:MVGERAL_AU0"),
                         QStringLiteral("Exceção: o trigger do razão de estoque não está ativo."));
}

void PassoBanco1308(TAtualizaBaseDados& a)
{
    Campos(a, "PARANF",
           "SOMARFRETECIFTOTALNF CHAR1 =\"N\"; CALCBASEICMSIMPORTACAO INTEIRO =\"0\"; "
           "GERARFINANCEIROEMOUTRAFILIAL VARCHAR1 =\"N\"; TRATACLIENTEATRASONFAVISTA VARCHAR1 =\"N\"; "
           "PERMITEVENCTOFRETEEMBRANCO VARCHAR1 =\"N\"");
    Campos(a, "TIPOVENDA", "ACRESCIMOPERC NUMERICO =\"0\"");
    Campos(a, "PARATLM",
           "TIPODAV INTEIRO =\"0\"; COMISSAOPADRAO NUMERICO =\"0\"; PERCENTUALPERDA_DESC NUMERICO =\"0\"; "
           "PERCENTUALPERDA_EXCE NUMERICO =\"0\"; PRAZOMAXIMO NUMERICO =\"0\"; PRAZOMAXCOB NUMERICO =\"0\"");
    Campos(a, "PARAVEN2", "ALTERAPRECOESPECIAL VARCHAR1 =\"N\"; CONTACXAENTREC VARCHAR7");
    PAlterarParaNFE(a);
    PAlterarFreteConsumido(a);
    Campos(a, "COMPLNFE", "NUMNFORIGCOMPL VARCHAR8; MOTIVOCANC VARCHAR250");
    Campos(a, "OCCABEC", "PRAZO6 NUMERICO =\"0\"; PRAZO7 NUMERICO =\"0\"");
    a.fbAtualizaGenerator(QStringLiteral("G_RELATUALIZPRECOECF"), 0);
    Campos(a, "ATUALIZPRECOECF", "CODPROD CHAR6; DTULTATUALIZ DATA; ULTPRECO NUMERICO =\"0\"");
    Pk(a, "PK_ATUALIZPRECOECF", "ATUALIZPRECOECF", "CODPROD");
    Campos(a, "RELATUALIZPRECOECF", "IDREL INTEIRO NN; DATAATUALIZ DATA");
    Pk(a, "PK_RELATUALIZPRECOECF", "RELATUALIZPRECOECF", "IDREL");
    Campos(a, "PRODATUALIZPRECOECF", "IDREL INTEIRO NN; CODPROD CHAR6");
    Pk(a, "PK_PRODATUALIZPRECOECF", "PRODATUALIZPRECOECF", "IDREL, CODPROD");
    Campos(a, "PARACAD",
           "CAMPOLIVRENF5 VARCHAR12; CAMPOLIVRENF6 VARCHAR12; CAMPOLIVRENF7 VARCHAR12; CAMPOLIVRENF8 VARCHAR12; "
           "CAMPOLIVRENF9 VARCHAR12; USARDESCMAXPROD VARCHAR1 =\"N\"; CODEMPRESAPROD VARCHAR1 =\"N\"");
    Campos(a, "NFSAIDC",
           "CAMPOLIVRE5 NUMERICO =\"0\"; CAMPOLIVRE6 NUMERICO =\"0\"; CAMPOLIVRE7 NUMERICO =\"0\"; "
           "CAMPOLIVRE8 NUMERICO =\"0\"; CAMPOLIVRE9 DATA");
    Campos(a, "PARAFAT", "USARTROCA VARCHAR1 =\"N\"");
    Campos(a, "PARAMSPED", "ARREDONDARECF VARCHAR1 =\"N\"");
    Campos(a, "CADUSUA", "DIGITAL1 BLOBBINARIO; DIGITAL2 BLOBBINARIO; DIGITAL3 BLOBBINARIO");
    if (TemTabela(a, "REDUCAOZ_C")) {
        Campos(a, "REDUCAOZ_C", "MAPARESUMO INTEIRO");
        Indice(a, "IDX_MAPARESUMO", "REDUCAOZ_C", "MAPARESUMO");
    }
    Campos(a, "PARAREC", "PERMITELIQDATAINFEMISSAO VARCHAR1 =\"N\"");
    Campos(a, "PARAPAG", "PERMITELIQDATAINFEMISSAO VARCHAR1 =\"N\"");
    Campos(a, "NFENTRC", "DESCONTOABATEICMS VARCHAR1 =\"S\"");
    PCodEmpresaItemTransporte(a);
    Campos(a, "NFENTRCMAT", "DESCONTOABATEICMS VARCHAR1 =\"S\"");
    Campos(a, "PARANFE",
           "IMPDANFEDIRETO VARCHAR1 =\"N\"; ENVIOPDF VARCHAR1 =\"N\"; IMPHORASAIDA VARCHAR1 =\"S\"; DESCPADRAOESPECIE VARCHAR30; "
           "DESCPADRAOMARCA VARCHAR30; IMPDESCPRODGRADECOMPL VARCHAR1 =\"N\"");
    Campos(a, "FILIAISEMAIL", "CODEMPRESA CHAR2 NN; CODEMAIL INTEIRO NN; EMAIL VARCHAR50");
    Pk(a, "PK_FILIAISEMAIL", "FILIAISEMAIL", "CODEMPRESA, CODEMAIL");
    Campos(a, "CLIENTECONTATOS", "ENVIAREMAILNFE VARCHAR1 =\"N\"");
    Campos(a, "LOGCE", "CODEMPRESA VARCHAR2; CODEMPRESADOC VARCHAR2");
    Campos(a, "MATERIAIS", "CODPROD VARCHAR6");
    Campos(a, "PARAMENTREGA", "UNIDADECAMINHAO VARCHAR6 =\"CM\"");
    Procedimento(a, QStringLiteral("POSSUI_TITULO_ATRASO"),
                 QStringLiteral("pAtualizaScript1308 PROCEDURE: POSSUI_TITULO_ATRASO"));
    Campos(a, "PARALIV",
           "GRUEQECF VARCHAR3; SGRUEQECF VARCHAR3; TPINFEQECF VARCHAR1 =\"2\"; IDARQEQECF VARCHAR1 =\"1\"; "
           "CMPLIVREQECF VARCHAR1 =\"1\"");
    PRotinasRazaoEstoque(a);
    Campos(a, "PARAMECF", "CREDITOTROCOCHEQUE CHAR1 =\"T\"; TIPOOPERPEDORIGINAL VARCHAR3");
    Campos(a, "SALDOCOMISSAO", "CODVENDEDOR CHAR4; DATAVENDA DATA NN; VLRVENDA NUMERICO; SALDODEBCRED NUMERICO");
    Pk(a, "PK_SALDOCOMISSAO", "SALDOCOMISSAO", "CODVENDEDOR, DATAVENDA");
    Campos(a, "GRADE", "DESCGRADECOMPLETA VARCHAR50");
    Campos(a, "SUBGRADE", "DESCSUBGRADECOMPLETA VARCHAR50");
}
