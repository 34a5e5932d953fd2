/*
 * Lays down the tables of optical prescriptions: doctors, product families, order and prescription
 * statuses with their seed rows, the prescription lines and their header. It also adds the related
 * columns and references in PRODUTO, PARACAD, PEDIDOC and PRODGRADE, and rekeys
 * CLIENTEOFTALMOLOGICO. Each table routine runs its structure calls inside Protegido, so a
 * std::exception is logged under that routine's label and the next routine still runs.
 * PCriaTabelasReceitas fixes the order: the status tables and their seeds exist before the
 * references that point at them. The header and line routines first check whether later steps have
 * already keyed the tables by branch, and leave those keys alone.
 */
#include "schema/steps/TabelasReceitas.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "schema/AtualizaBaseDados.h"

#include <functional>

namespace {

// One column of a table routine, handed to fbAtualizaEstruturaCampo.
struct TColuna {
    const char* nome;
    // The type name in the updater's own vocabulary, e.g. "VARCHAR8", "DATA", "INTEIRO".
    const char* tipo;
    // When true the column is sent with "NOT NULL"; when false an empty constraint text is sent.
    bool naoNulo;
    // The default passed as text, e.g. "0"; most columns pass "".
    const char* padrao;
};

// Runs a routine's calls; what escapes them is logged under its label.
void Protegido(TAtualizaBaseDados& atu, const QString& rotulo, const std::function<void()>& corpo)
{
    // Only std::exception is caught. Any other exception type leaves this function and goes on to
    // the caller.
    try {
        corpo();
    } catch (const std::exception& e) {
        atu.fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}

// Columns are sent one at a time, in list order, each with its own call.
void Colunas(TAtualizaBaseDados& atu, const char* tabela, std::initializer_list<TColuna> colunas)
{
    for (const TColuna& c : colunas)
        atu.fbAtualizaEstruturaCampo(QLatin1String(tabela), QLatin1String(c.nome), QLatin1String(c.tipo),
                                     c.naoNulo ? QStringLiteral("NOT NULL") : QString(), QString::fromUtf8(c.padrao));
}

// True when the table already has its key over (CODIGO, CODEMPRESA), the
// layout the later steps give it.
bool TemChaveDeDuasColunas(TAtualizaBaseDados& atu, const QString& nome, const QString& tabela)
{
    // Short-circuits: the column list is compared only when the constraint exists. It must be
    // exactly "CODIGO,CODEMPRESA"; a key over CODIGO alone gives false.
    return atu.fbExisteObjeto(nome, tabela, toConstraint) && atu.fbMesmasColunasConstraint(nome, QStringLiteral("CODIGO,CODEMPRESA"));
}

// Inserts a seed row unless its code is there.
void InsereSemente(TAtualizaBaseDados& atu, const QString& tabela, const QString& rotulo, const char* codigo,
                   const char* descricao)
{
    // Running the routine again is harmless: a code that is already present is left as it is and
    // nothing new is inserted.
    Protegido(atu, rotulo, [&] {
        auto* conexao = atu.Conexao();
        TTransacao transacao(conexao);
        TQueryBdeDbExpress existe(conexao);
        // The table name goes into the SQL with arg() because a table name cannot be a bound
        // parameter. The code is bound.
        existe.SQL().SetText(QStringLiteral("select count(*) as N from %1 where CODIGO = :PCodigo").arg(tabela));
        existe.ParamByName(QStringLiteral("PCodigo")).SetAsString(QString::fromUtf8(codigo));
        existe.Open();
        // Inserts only on a count of zero, so running the seed twice with "01" adds one row, not
        // two.
        if (existe.FieldByName(QStringLiteral("N")).AsInteger() == 0) {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("insert into %1 (CODIGO, DESCRICAO) values (:PCodigo, :PDescricao)").arg(tabela));
            q.ParamByName(QStringLiteral("PCodigo")).SetAsString(QString::fromUtf8(codigo));
            q.ParamByName(QStringLiteral("PDescricao")).SetAsString(QString::fromUtf8(descricao));
            q.ExecSQL();
        }
        // Commits in both cases, whether a row was inserted or not.
        transacao.Confirma();
    });
}

// Nine suffixes. Each of the four eye prefixes in PCriaTabelaReceitaOftalmologica is joined to all
// of them, which gives 36 columns.
const char* const ColunasOlho[] = {"CODPROD", "CODGRADE", "LENTEEQUILIBRIO", "ESFERICO", "CILINDRICO",
                                   "EIXO",    "DP",       "AP",              "PRISMA"};

} // namespace

void PCriaTabelaMedicos(TAtualizaBaseDados& atu)
{
    // The columns and the PK_CODIGO key both go to table MEDICO.
    Protegido(atu, QStringLiteral("PCriaTabelaMedicos TAB: MEDICOS CAMP:"), [&] {
        Colunas(atu, "MEDICO",
                {{"CODIGO", "VARCHAR8", true, ""},
                 {"CRM", "VARCHAR5", true, ""},
                 {"NOME", "VARCHAR60", true, ""},
                 {"CLINICA", "VARCHAR30", false, ""},
                 {"TELEFONE", "VARCHAR15", false, ""},
                 {"ENDERECO", "VARCHAR60", true, ""},
                 {"CEP", "VARCHAR15", true, ""},
                 {"BAIRRO", "VARCHAR30", true, ""},
                 {"CODCIDADE", "VARCHAR5", true, ""},
                 {"CODESTADO", "VARCHAR2", true, ""}});
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODIGO"), QStringLiteral("CODIGO"),
                                          QStringLiteral("MEDICO"), QString(), QString());
    });
}

void PCriaTabelaFamilia(TAtualizaBaseDados& atu)
{
    Protegido(atu, QStringLiteral("PCriaTabelaFamilia TAB: FAMILIA CAMP:"), [&] {
        Colunas(atu, "FAMILIA",
                {{"CODIGO", "VARCHAR2", true, ""},
                 {"DESCRICAO", "VARCHAR30", true, ""},
                 {"RECEITASOBRIGATORIAS", "NUMERICO", false, "0"}});
        // Keyed by CODIGO alone. PRODUTO.CODFAMILIA later references this key.
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODFAMILIA"), QStringLiteral("CODIGO"),
                                          QStringLiteral("FAMILIA"), QString(), QString());
    });
}

void PCriaTabelaStatusPedido(TAtualizaBaseDados& atu)
{
    // This label is what a failure here is logged under.
    Protegido(atu, QStringLiteral("fbAtualizaEstruturaIndex TAB: STATUSPEDIDO  CAMP:"), [&] {
        Colunas(atu, "STATUSPEDIDO", {{"CODIGO", "VARCHAR2", true, ""}, {"DESCRICAO", "VARCHAR15", true, ""}});
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODSTATUSPEDIDO"), QStringLiteral("CODIGO"),
                                          QStringLiteral("STATUSPEDIDO"), QString(), QString());
    });
}

void PInsereStatusPedido(TAtualizaBaseDados& atu, const char* codigo, const char* descricao)
{
    // Logged under the same label as the status table's creation.
    InsereSemente(atu, QStringLiteral("STATUSPEDIDO"), QStringLiteral("fbAtualizaEstruturaIndex TAB: STATUSPEDIDO  CAMP:"),
                  codigo, descricao);
}

void PCriaTabelaStatusReceita(TAtualizaBaseDados& atu)
{
    Protegido(atu, QStringLiteral("PCriaTabelaStatusReceita TAB: STATUSRECEITA  CAMP:"), [&] {
        Colunas(atu, "STATUSRECEITA", {{"CODIGO", "VARCHAR2", true, ""}, {"DESCRICAO", "VARCHAR15", true, ""}});
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODSTATUSRECEITA"),
                                          QStringLiteral("CODIGO"), QStringLiteral("STATUSRECEITA"), QString(), QString());
    });
}

void PInsereStatusReceita(TAtualizaBaseDados& atu, const char* codigo, const char* descricao)
{
    InsereSemente(atu, QStringLiteral("STATUSRECEITA"), QStringLiteral("PInsereStatusReceita TAB: STATUSRECEITA  CAMP:"),
                  codigo, descricao);
}

void PCriaTabelaReceitaOftalmologica(TAtualizaBaseDados& atu)
{
    Protegido(atu, QStringLiteral("PCriaTabelaReceitaOftalmologica TAB: RECEITAOFTALMOLOGICA  CAMP:"), [&] {
        const QString tabela = QStringLiteral("RECEITAOFTALMOLOGICA");
        Colunas(atu, "RECEITAOFTALMOLOGICA", {{"CODIGO", "VARCHAR8", true, ""}, {"CODCABRECEITAOFT", "VARCHAR8", true, ""}});
        // Names are built as prefix, underscore and suffix, e.g. "LOD" and "CODPROD" give
        // LOD_CODPROD.
        for (const char* olho : {"LOD", "LOE", "POD", "POE"})
            for (const char* c : ColunasOlho) {
                const QString coluna = QLatin1String(olho) + QLatin1Char('_') + QLatin1String(c);
                // The type is picked by suffix: CODPROD becomes VARCHAR6, CODGRADE VARCHAR4, and
                // LENTEEQUILIBRIO (ending in EQUILIBRIO) INTEIRO; ESFERICO through PRISMA fall to
                // NUMERICO.
                const QString tipo = coluna.endsWith(QLatin1String("CODPROD"))     ? QStringLiteral("VARCHAR6")
                                     : coluna.endsWith(QLatin1String("CODGRADE"))  ? QStringLiteral("VARCHAR4")
                                     : coluna.endsWith(QLatin1String("EQUILIBRIO")) ? QStringLiteral("INTEIRO")
                                                                                    : QStringLiteral("NUMERICO");
                // No eye column is NOT NULL. Only the INTEIRO columns get the default "0", e.g.
                // LOE_LENTEEQUILIBRIO.
                atu.fbAtualizaEstruturaCampo(tabela, coluna, tipo, QString(),
                                             tipo == QLatin1String("INTEIRO") ? QStringLiteral("0") : QString());
            }
        // Keyed by code alone only while the later steps have not keyed it by branch.
        if (!TemChaveDeDuasColunas(atu, QStringLiteral("PK_CODRECEITAOFT"), tabela))
            atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODRECEITAOFT"), QStringLiteral("CODIGO"),
                                              tabela, QString(), QString());
        // The reference to the header needs a header keyed by code alone, and
        // its name must still be free (the header's status key may hold it).
        const QString cab = QStringLiteral("CAB_RECEITAOFTALMOLOGICA");
        const QString fk = QStringLiteral("FK_CABRECECEITA_STATUSRECEITA");
        // Every condition must hold: the header table exists, the name is unused on it, and the
        // header's PK_CODCABRECEITAOFT covers CODIGO only. PCriaTabelasReceitas calls this routine
        // before the header's, so a run on a database with no header table creates the reference
        // only on a later run.
        if (atu.fbExisteObjeto(cab, cab, toTabela) && !atu.fbExisteObjeto(fk, cab, toConstraint)
            && atu.fbExisteObjeto(QStringLiteral("PK_CODCABRECEITAOFT"), cab, toConstraint)
            && atu.fbMesmasColunasConstraint(QStringLiteral("PK_CODCABRECEITAOFT"), QStringLiteral("CODIGO")))
            atu.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), QStringLiteral("FK_CABRECECEITA_STATUSRECEITA"),
                                              QStringLiteral("CODCABRECEITAOFT"), tabela, QStringLiteral("CODIGO"), cab);
    });
}

void PCriaTabelaCab_ReceitaOftalmologica(TAtualizaBaseDados& atu)
{
    Protegido(atu, QStringLiteral("PCriaTabelaCab_ReceitaOftalmologica TAB: CAB_RECEITAOFTALMOLOGICA  CAMP:"), [&] {
        const QString tabela = QStringLiteral("CAB_RECEITAOFTALMOLOGICA");
        // In the branch-keyed layout the dates and the doctor are optional
        // and the status is no longer a reference.
        const bool porFilial = TemChaveDeDuasColunas(atu, QStringLiteral("PK_CABRECEITAOFT"), tabela);
        Colunas(atu, "CAB_RECEITAOFTALMOLOGICA",
                {{"CODIGO", "VARCHAR8", true, ""},
                 {"CODPEDIDO", "CHAR8", true, ""},
                 {"CODEMPRESA", "CHAR2", true, ""},
                 {"TIPOPEDIDO", "CHAR8", true, ""},
                 {"DATAPROGLABORATORIO", "DATA", !porFilial, ""},
                 {"DATASAIDALABORATORIO", "DATA", false, ""},
                 {"CODSTATUSRECEITA", "VARCHAR2", true, "1"},
                 {"DATAENTREGARECEITA", "DATA", false, ""},
                 {"DATARECEITA", "DATA", !porFilial, ""},
                 {"CODCLIENTE", "VARCHAR8", true, ""},
                 {"CODMEDICO", "VARCHAR8", !porFilial, ""},
                 {"TRATAMENTO", "VARCHAR60", false, ""},
                 {"COR", "VARCHAR30", false, ""},
                 {"OBSERVACAO", "VARCHAR100", false, ""},
                 {"AGUARDANDORECEITA", "INTEIRO", false, "0"}});
        // A branch-keyed header keeps the key and references the later steps gave it; none of the
        // three calls below runs.
        if (porFilial)
            return;
        // Keyed by CODIGO alone. This is the key the line table's reference requires.
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CODCABRECEITAOFT"), QStringLiteral("CODIGO"),
                                          tabela, QString(), QString());
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), QStringLiteral("FK_CABRECECEITA_STATUSRECEITA"),
                                          QStringLiteral("CODSTATUSRECEITA"), tabela, QStringLiteral("CODIGO"),
                                          QStringLiteral("STATUSRECEITA"));
        atu.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), QStringLiteral("FK_CABRECECEITA_MEDICO"),
                                          QStringLiteral("CODMEDICO"), tabela, QStringLiteral("CODIGO"), QStringLiteral("MEDICO"));
    });
}

void PCriaTabelasReceitas(TAtualizaBaseDados& atu)
{
    // The status tables are created and seeded before the header routine adds its reference to
    // STATUSRECEITA. STATUSPEDIDO exists before FK_PEDIDOSTATUS below.
    PCriaTabelaMedicos(atu);
    PCriaTabelaFamilia(atu);
    PCriaTabelaStatusPedido(atu);
    // The seeds use two-digit codes, which fit the VARCHAR2 CODIGO columns.
    PInsereStatusPedido(atu, "01", "NÃO ENTREGUE");
    PInsereStatusPedido(atu, "02", "ENTREGUE");
    PInsereStatusPedido(atu, "03", "CANCELADO");
    PCriaTabelaStatusReceita(atu);
    PInsereStatusReceita(atu, "01", "STAND BY");
    PInsereStatusReceita(atu, "02", "NO LABORATORIO");
    PInsereStatusReceita(atu, "03", "SERVIÇO PRONTO");
    PInsereStatusReceita(atu, "04", "ENTREGUE");
    PInsereStatusReceita(atu, "05", "CANCELADO");
    PCriaTabelaReceitaOftalmologica(atu);
    PCriaTabelaCab_ReceitaOftalmologica(atu);
    // These calls are outside Protegido, so an exception here goes straight to the caller and the
    // remaining calls are skipped.
    atu.fbAtualizaEstruturaCampo(QStringLiteral("PRODUTO"), QStringLiteral("CODFAMILIA"), QStringLiteral("VARCHAR2"),
                                 QString(), QString());
    atu.fbAtualizaEstruturaCampo(QStringLiteral("PARACAD"), QStringLiteral("GRAVARRECEITAS"), QStringLiteral("VARCHAR1"),
                                 QString(), QStringLiteral("C"));
    atu.fbAtualizaEstruturaCampo(QStringLiteral("PARACAD"), QStringLiteral("CODMEDICOEMP"), QStringLiteral("NUMERICO"),
                                 QString(), QStringLiteral("0"));
    // CODSTATUSPEDIDO is VARCHAR2 to match STATUSPEDIDO.CODIGO; the two dates are DATA. None is
    // NOT NULL.
    for (const char* c : {"CODSTATUSPEDIDO", "DATAPREVISTAENTREGA", "DATAENTREGARECEITA"})
        atu.fbAtualizaEstruturaCampo(QStringLiteral("PEDIDOC"), QLatin1String(c),
                                     QLatin1String(c) == QLatin1String("CODSTATUSPEDIDO") ? QStringLiteral("VARCHAR2")
                                                                                         : QStringLiteral("DATA"),
                                     QString(), QString());
    atu.fbAtualizaEstruturaCampo(QStringLiteral("PRODGRADE"), QStringLiteral("CODGRADEBAIXAR"), QStringLiteral("VARCHAR4"),
                                 QString(), QString());
    // Added after the PEDIDOC column it uses, and after STATUSPEDIDO exists.
    atu.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), QStringLiteral("FK_PEDIDOSTATUS"), QStringLiteral("CODSTATUSPEDIDO"),
                                      QStringLiteral("PEDIDOC"), QStringLiteral("CODIGO"), QStringLiteral("STATUSPEDIDO"));
    // Needs PRODUTO.CODFAMILIA, added just above, and FAMILIA's CODIGO key.
    atu.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), QStringLiteral("FK_PRODUTOFAMILIA"), QStringLiteral("CODFAMILIA"),
                                      QStringLiteral("PRODUTO"), QStringLiteral("CODIGO"), QStringLiteral("FAMILIA"));
}

void PAlteraDadosOftalmologicos(TAtualizaBaseDados& atu)
{
    const QString tabela = QStringLiteral("CLIENTEOFTALMOLOGICO");
    // PACIENTE is added below, so once it exists every later run returns here and the rekeying is
    // not repeated.
    if (atu.fbExisteObjeto(QStringLiteral("PACIENTE"), tabela, toCampo))
        return;
    const QString rotulo = QStringLiteral("pAtualizaScript1311/PAlteraDadosOftalmologicos TAB: CLIENTEOFTALMOLOGICO ");
    // Added NOT NULL with the default ".", then filled from CLIENTE.
    atu.fbAtualizaEstruturaCampo(tabela, QStringLiteral("PACIENTE"), QStringLiteral("VARCHAR60"), QStringLiteral("NOT NULL"),
                                 QStringLiteral("."));
    // Each row takes the NOME of the client with the same CODCLIENTE; e.g. a row of client 10 gets
    // client 10's name.
    atu.PExecutaSQL(QStringLiteral("UPDATE CLIENTEOFTALMOLOGICO SET PACIENTE = (SELECT CLIENTE.NOME FROM CLIENTE "
                                   "WHERE CLIENTE.CODCLIENTE = CLIENTEOFTALMOLOGICO.CODCLIENTE)"),
                    rotulo);
    // Empty consultation dates get the current timestamp, so no NULL remains when DATACONS is made
    // NOT NULL.
    atu.PExecutaSQL(QStringLiteral("UPDATE CLIENTEOFTALMOLOGICO SET DATACONS = CURRENT_TIMESTAMP WHERE DATACONS IS NULL"), rotulo);
    atu.fbAtualizaEstruturaCampo(tabela, QStringLiteral("DATACONS"), QStringLiteral("DATA"), QStringLiteral("NOT NULL"), QString());
    QString chave;
    {
        // The block ends the query's lifetime before the DROP runs.
        TQueryBdeDbExpress q(atu.Conexao());
        // Looks the primary key up by name in Firebird's system tables, so the key is dropped
        // whatever it was called.
        q.SQL().SetText(QStringLiteral("select RDB$CONSTRAINT_NAME as NOME from RDB$RELATION_CONSTRAINTS "
                                       "where RDB$RELATION_NAME = :PTabela and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
        q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
        q.Open();
        // No row means there is no primary key, and nothing is dropped.
        if (!q.IsEmpty())
            chave = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    }
    // Firebird 3 shows committed metadata to the same attachment: no reconnection.
    if (!chave.isEmpty())
        atu.PExecutaSQL(QStringLiteral("Alter Table ClienteOftalmologico Drop Constraint ") + chave, rotulo);
    // The new key covers client, consultation date and patient, so one client may have several
    // consultations.
    atu.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_CLIENTEOFTALMOLOGICO"),
                                      QStringLiteral("CODCLIENTE,DATACONS,PACIENTE"), tabela, QString(), QString());
}
