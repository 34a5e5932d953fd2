/*
 * Provides the primitives a database update run uses to bring the schema to a wanted shape. Each
 * one reads the server's RDB$ system tables first and issues DDL only for what is missing or
 * differs: domains, tables, columns, indexes, constraints, generators, exceptions, triggers and
 * data rows. Existence checks go through fbExisteObjeto and Conta, which keeps prepared queries
 * per updater in a static map. DDL runs through ExecutaTransacao, which commits at once and
 * reopens the step's transaction. Failures go to fbRegistraErro, which rolls back and appends to
 * the error table. Data fills switch the table's triggers off and set PARATLM.INTEGGERAL around
 * their writes.
 */
#include "schema/UtilsAtualizaBD.h"

#include "core/FuncoesTexto.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/Mensagens.h"
#include "core/db/Parametros.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <map>
#include <memory>

namespace {

// Indexed by the evento argument of fbAtualizaTrigger: 0 gives BEFORE INSERT and 3 gives AFTER
// UPDATE.
const char* const PalavrasEvento[] = {"BEFORE INSERT", "AFTER INSERT", "BEFORE UPDATE",
                                      "AFTER UPDATE",  "BEFORE DELETE", "AFTER DELETE"};
// One past the last index of PalavrasEvento; fbAtualizaTrigger reads this value as a request to
// drop the trigger.
constexpr int EventoExcluir = 6;
// Line separator placed between the header of a trigger statement and its body.
const QString CR = QStringLiteral("\r");

// Only the text NOT NULL counts, in any case and with blanks around it. An empty text, "NULL" or
// "not  null" with two inner blanks all mean nullable.
bool NaoNulo(const QString& nulo)
{
    return nulo.trimmed().toUpper() == QLatin1String("NOT NULL");
}

// Column list as compared: upper case, no blanks.
QString NormalizaColunas(const QString& colunas)
{
    // Example: " codigo, Filial" becomes "CODIGO,FILIAL", the same shape as the index segments
    // joined by commas. The column order still has to match.
    QString s = colunas.toUpper();
    s.remove(QLatin1Char(' '));
    return s;
}

// The checks on the system tables, each prepared once per updater and run
// again with new values: a run makes some twenty-five thousand of them, and
// preparing each anew took a quarter of a new database's build.
using TChecagens = std::map<QString, std::unique_ptr<QSqlQuery>>;
// Keyed by the updater's address, and each entry maps SQL text to its prepared query. Entries are
// removed by the destructor and by LiberaComandoCompartilhado, so a later updater that gets the
// same address starts with none.
std::map<const void*, TChecagens>& Checagens()
{
    static std::map<const void*, TChecagens> checagens;
    return checagens;
}

} // namespace

// Builds the two fields that fbRegistraErro fills, Funcao and Descricao, each TamanhoCampoErro
// long, and opens the table. Call it before handing the table to an updater.
void PreparaTabErro(TMemTable& tabErro)
{
    tabErro.ClearFields();
    tabErro.AddField(QStringLiteral("Funcao"), TFieldType::String, TamanhoCampoErro);
    tabErro.AddField(QStringLiteral("Descricao"), TFieldType::String, TamanhoCampoErro);
    tabErro.Open();
}

// Only stores both pointers. With a null tabErro, fbRegistraErro still rolls back but records
// nothing.
TUtilsAtualizaBD::TUtilsAtualizaBD(TSQLConnection* conexao, TMemTable* tabErro)
    : m_conexao(conexao), m_tabErro(tabErro)
{
}

// Drops this updater's prepared checks from the static map.
TUtilsAtualizaBD::~TUtilsAtualizaBD()
{
    Checagens().erase(this);
}

QString TUtilsAtualizaBD::Aspas(const QString& texto)
{
    return QuotedStr(texto);
}

void TUtilsAtualizaBD::CriaComandoCompartilhado()
{
    // Created on first use by Executa and reused by every later Executa until
    // LiberaComandoCompartilhado.
    m_comando = std::make_unique<TQuery>();
    m_comando->ParamCheck = false;
    m_comando->SetConnection(m_conexao);
}

void TUtilsAtualizaBD::LiberaComandoCompartilhado()
{
    // Both the command and the prepared checks are rebuilt on next use, by Executa and Conta.
    m_comando.reset();
    Checagens().erase(this);
}

// Every call in this code uses panel 1. Nothing happens when no MostraStatus callback is set.
void TUtilsAtualizaBD::Status(int painel, const QString& texto)
{
    if (MostraStatus)
        MostraStatus(painel, texto);
}

// Runs in whatever transaction is open and commits nothing. Exceptions reach the caller.
void TUtilsAtualizaBD::Executa(const QString& comando)
{
    if (!m_comando)
        CriaComandoCompartilhado();
    m_comando->Close();
    // Set again on every call, so the shared command always follows m_conexao.
    m_comando->SetConnection(m_conexao);
    m_comando->SQL().Clear();
    m_comando->SQL().SetText(comando);
    // Logged before execution, so a command that fails is in m_comandos too.
    m_comandos.append(comando);
    m_comando->ExecSQL();
}

// The updater's commit points. The run list holds the connection's
// transaction across a step (PExecutaPasso starts it, PFinalizaScript ends
// it), and each DDL command is committed here at once, together with what
// the step wrote before it, so that the next command sees the new object.
// That is why these do not use TTransacao, which would leave the run list's
// transaction open.
void TUtilsAtualizaBD::ExecutaTransacao(const QString& comando)
{
    // Read before the start, because only a transaction that was already open is reopened after
    // the commit.
    const bool continua = m_conexao->InTransaction();
    IniciaTransacaoDbx(m_conexao);
    // If this throws, the commit is skipped and the exception reaches the caller with the
    // transaction still open. The callers' fbRegistraErro rolls it back.
    Executa(comando);
    ConfirmaTransacaoDbx(m_conexao);
    // A step's transaction goes on after the commit: the checks that follow
    // read in it instead of each in a transaction of its own (some
    // twenty-eight thousand of them in the build of a new database).
    if (continua)
        IniciaTransacaoDbx(m_conexao);
}

// Returns the first column of the first row as an integer, or 0 when there is no row. Parameters
// are bound by position to :P0, :P1 and so on. Example: fbExisteObjeto for a column passes {n, t},
// which gives P0=n and P1=t.
int TUtilsAtualizaBD::Conta(const QString& sql, const QVariantList& parametros)
{
    // Only texts that query the system tables are kept prepared; their text is fixed and only the
    // values change between calls.
    if (sql.contains(QLatin1String("RDB$")) && m_conexao->Connected()) {
        TChecagens& checagens = Checagens()[this];
        // A reference into the map, so storing the new query below keeps it for the next call with
        // the same text.
        std::unique_ptr<QSqlQuery>& preparada = checagens[sql];
        QStringList nomes;
        // Converted on every call, even when already prepared, because the parameter names are
        // needed for binding.
        const QString posicional = FConverteParametros(sql, nomes);
        if (!preparada) {
            auto nova = std::make_unique<QSqlQuery>(m_conexao->Db());
            nova->setForwardOnly(true);
            // A failed prepare leaves the slot empty; the fallback then runs and the empty entry
            // is erased.
            if (nova->prepare(posicional))
                preparada = std::move(nova);
        }
        if (preparada) {
            // The values by the names :P0, :P1 ... in the order they appear.
            for (int i = 0; i < nomes.size(); ++i)
                preparada->bindValue(i, parametros.value(nomes.at(i).mid(1).toInt()));
            if (preparada->exec()) {
                // With no row the count is 0. finish() releases the result so the same query can
                // run again.
                const int n = preparada->next() ? preparada->value(0).toInt() : 0;
                preparada->finish();
                return n;
            }
        }
        // Not prepared or failed (a connection opened again): the plain way.
        checagens.erase(sql);
    }
    // The fallback uses a new TQuery each time and binds parameters by the names P0, P1 and so on
    // in list order.
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(parametros[i]);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// The message is always shown. Without a window it is also recorded under the label, or "Aviso"
// when none is given, and recording rolls back the open transaction.
void TUtilsAtualizaBD::MostraAviso(const QString& texto, const QString& rotulo)
{
    MsgAviso(texto);
    if (SemJanela)
        fbRegistraErro(rotulo.isEmpty() ? QStringLiteral("Aviso") : rotulo, texto);
}

// Rolls back first, so whatever the step wrote since its last commit is undone. Texts are cut to
// the field width. It always returns true; callers return their own false after calling it.
bool TUtilsAtualizaBD::fbRegistraErro(const QString& rotulo, const QString& texto)
{
    CancelaTransacaoDbx(m_conexao);
    if (m_tabErro) {
        m_tabErro->Append();
        m_tabErro->FieldByName(QStringLiteral("Funcao")).SetAsString(rotulo.left(TamanhoCampoErro));
        m_tabErro->FieldByName(QStringLiteral("Descricao")).SetAsString(texto.left(TamanhoCampoErro));
        m_tabErro->Post();
    }
    return true;
}

bool TUtilsAtualizaBD::fbExisteObjeto(const QString& nome, const QString& tabela, int tipo)
{
    // Both names are compared trimmed and in upper case.
    const QString n = nome.trimmed().toUpper();
    const QString t = tabela.trimmed().toUpper();
    switch (tipo) {
    case toDominio:
        // The domain name comes from nome, and tabela is ignored.
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :P0"), {n}) > 0;
    case toTabela:
        // Uses t: callers pass the table's name as tabela, and a table counts as existing only if
        // it has at least one column row.
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :P0"), {t}) > 0;
    case toCampo:
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS "
                                    "WHERE RDB$FIELD_NAME = :P0 AND RDB$RELATION_NAME = :P1"), {n, t}) > 0;
    case toIndice:
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$INDICES "
                                    "WHERE RDB$INDEX_NAME = :P0 AND RDB$RELATION_NAME = :P1"), {n, t}) > 0;
    case toConstraint:
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS "
                                    "WHERE RDB$CONSTRAINT_NAME = :P0 AND RDB$RELATION_NAME = :P1"), {n, t}) > 0;
    case toTrigger:
        // Counts only triggers whose RDB$FLAGS is 1, the same filter that PAtivaTriggers and
        // PreencheNulos use.
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :P0 "
                                    "AND RDB$RELATION_NAME = :P1 AND RDB$FLAGS = 1"), {n, t}) > 0;
    case toGenerator:
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :P0"), {n}) > 0;
    case toCampoNaoNulo:
        // A null flag or a flag of 0 both count as nullable.
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :P0 "
                                    "AND RDB$RELATION_NAME = :P1 AND RDB$NULL_FLAG IS NOT NULL AND RDB$NULL_FLAG <> 0"),
                     {n, t}) > 0;
    case toException:
        // The name comes from tabela when it is given, and from nome otherwise.
        return Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :P0"),
                     {t.isEmpty() ? n : t}) > 0;
    default:
        // Any other tipo reports the object as missing.
        return false;
    }
}

// ---------------------------------------------------------------- tables, columns

bool TUtilsAtualizaBD::fbAtualizaEstruturaTabela(const QString& tabela, const QString& campo, const QString& tipo,
                                                 const QString& nulo, const QString& padrao)
{
    try {
        // Creates the table with its first column only; the default, when given, is passed through
        // Aspas. Further columns come from later calls.
        ExecutaTransacao(padrao.trimmed().isEmpty()
                             ? QStringLiteral("CREATE TABLE %1(%2 %3 %4)").arg(tabela, campo, tipo, nulo)
                             : QStringLiteral("CREATE TABLE %1(%2 %3 DEFAULT %4 %5)")
                                   .arg(tabela, campo, tipo, Aspas(padrao), nulo));
        return true;
    } catch (const Exception& e) {
        // Rolls back. An "already exists" message returns false without a record; any other error
        // is recorded.
        CancelaTransacaoDbx(m_conexao);
        if (e.Message().contains(QLatin1String("already exists"), Qt::CaseInsensitive))
            return false;
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaTabela TAB:") + tabela + QStringLiteral(" CAMP:") + campo,
                       e.Message());
        return false;
    }
}

// Returns the column's domain trimmed and in upper case, or an empty text when the column is
// absent. Example: a column on DVALOR matches a tipo of "dvalor ".
QString TUtilsAtualizaBD::FDominioCampo(const QString& tabela, const QString& campo)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().Add(QStringLiteral("SELECT RDB$FIELD_SOURCE TIPO "));
    q.SQL().Add(QStringLiteral("FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA "));
    q.SQL().Add(QStringLiteral("AND RDB$FIELD_NAME = :VERIFICACAMPO"));
    q.ParamByName(QStringLiteral("VERIFICATABELA")).SetAsString(tabela.trimmed().toUpper());
    q.ParamByName(QStringLiteral("VERIFICACAMPO")).SetAsString(campo.trimmed().toUpper());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed().toUpper();
}

bool TUtilsAtualizaBD::fbAtualizaNuloCampo(const QString& tabela, const QString& campo, const QString& nulo)
{
    // The flag lives in RDB$RELATION_FIELDS, which the server only lets DDL change.
    try {
        // Any nulo other than NOT NULL drops the flag. Failures are recorded under the
        // fbAtualizaEstruturaCampo label.
        ExecutaTransacao(QStringLiteral("ALTER TABLE %1 ALTER %2 %3")
                             .arg(tabela, campo, NaoNulo(nulo) ? QStringLiteral("SET NOT NULL")
                                                              : QStringLiteral("DROP NOT NULL")));
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaCampo TAB:") + tabela + QStringLiteral(" CAMP:") + campo,
                       QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

// Checks in order: missing table (create it), missing domain (refuse), missing column (add it),
// other domain (switch it), other nullability (set or drop NOT NULL). Only the first case that
// holds is acted on. After that, a non-empty default fills rows that are still null.
bool TUtilsAtualizaBD::fbAtualizaEstruturaCampo(const QString& tabela, const QString& campo, const QString& tipo,
                                                const QString& nulo, const QString& padrao)
{
    const QString rotulo = QStringLiteral("fbAtualizaEstruturaCampo TAB:") + tabela + QStringLiteral(" CAMP:") + campo;
    const QString preenchimento = campo + QStringLiteral("= ") + Aspas(padrao);
    const QString soNulos = campo + QStringLiteral(" IS NULL");
    Status(1, QStringLiteral("Alterando Campo ") + campo + QStringLiteral(" da tabela ") + tabela);

    // The table is created with this column. The create's result is not checked, and the call
    // returns true after the fill.
    if (!fbExisteObjeto(tabela, tabela, toTabela)) {
        fbAtualizaEstruturaTabela(tabela, campo, tipo, nulo, padrao);
        PreencheNulos(tabela, preenchimento, soNulos);
        return true;
    }
    // A missing domain stops the call before any DDL, with both a message and a record.
    if (!fbExisteObjeto(tipo, QString(), toDominio)) {
        MsgErro(QStringLiteral("Dominio Não Existe \"") + tipo + QStringLiteral("\". Atualizações serão canceladas"));
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaCampo"), QStringLiteral("Exceção: Dominio não existe ") + tipo);
        return false;
    }
    // Set when the NOT NULL branch has already filled, so the fill at the end does not run a
    // second time.
    bool preenchido = false;
    if (!fbExisteObjeto(campo, tabela, toCampo)) {
        const QString texto = padrao.trimmed().isEmpty()
            ? QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4").arg(tabela, campo, tipo, nulo)
            : QStringLiteral("ALTER TABLE %1 ADD %2 %3 DEFAULT %4 %5").arg(tabela, campo, tipo, Aspas(padrao), nulo);
        try {
            ExecutaTransacao(texto);
        } catch (const Exception& e) {
            fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + e.Message());
            return false;
        }
    } else if (FDominioCampo(tabela, campo) != tipo.trimmed().toUpper()) {
        // The server refuses writes to RDB$RELATION_FIELDS: the domain is
        // switched by DDL. The nullability is not looked at in this case.
        try {
            ExecutaTransacao(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(tabela, campo, tipo.trimmed()));
        } catch (const Exception& e) {
            fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + e.Message());
            return false;
        }
    } else if (NaoNulo(nulo) != fbExisteObjeto(campo, tabela, toCampoNaoNulo)) {
        // The server checks existing rows when a column becomes NOT NULL, so
        // the null rows receive the default before the flag is set.
        if (NaoNulo(nulo) && !padrao.isEmpty()) {
            PreencheNulos(tabela, preenchimento, soNulos);
            preenchido = true;
        }
        if (!fbAtualizaNuloCampo(tabela, campo, nulo))
            return false;
    }
    // Also runs after an added column or a switched domain, so rows left null receive the default.
    if (!padrao.isEmpty() && !preenchido)
        PreencheNulos(tabela, preenchimento, soNulos);
    return true;
}

// Gives the result of calling fbAtualizaEstruturaCampo for each column in order, but new columns
// of an existing table are added in batches by one ALTER TABLE.
void TUtilsAtualizaBD::fbAtualizaEstruturaCampos(const QString& tabela, const QList<TCampoNovo>& campos)
{
    // The engine takes a few hundred clauses in one statement; a longer list
    // goes in parts.
    constexpr int kMaximoPorComando = 100;
    // Points into campos, which outlives the call.
    QList<const TCampoNovo*> pendentes;
    // Catches a column named twice in campos while its first definition is still queued.
    QSet<QString> nomesPendentes;
    // The fills of the defaults, gathered and run together before any
    // single-column change and at the end.
    QList<QPair<QString, QString>> preenchimentos;
    auto preenche = [&](const TCampoNovo& c) {
        preenchimentos.append({c.campo + QStringLiteral("= ") + Aspas(c.padrao), c.campo + QStringLiteral(" IS NULL")});
    };
    auto preencheJuntos = [&] {
        if (!preenchimentos.isEmpty())
            PreencheNulos(tabela, preenchimentos);
        preenchimentos.clear();
    };
    // Runs the queued columns and then empties the queue.
    auto descarrega = [&] {
        if (pendentes.isEmpty())
            return;
        bool feito = false;
        // A single queued column skips the batch and goes to the one-column primitive below.
        if (pendentes.size() > 1) {
            QStringList clausulas;
            for (const TCampoNovo* c : std::as_const(pendentes))
                clausulas << (c->padrao.trimmed().isEmpty()
                                  ? QStringLiteral("ADD %1 %2 %3").arg(c->campo, c->tipo, c->nulo)
                                  : QStringLiteral("ADD %1 %2 DEFAULT %3 %4").arg(c->campo, c->tipo, Aspas(c->padrao), c->nulo));
            try {
                ExecutaTransacao(QStringLiteral("ALTER TABLE %1 %2").arg(tabela, clausulas.join(QStringLiteral(", "))));
                feito = true;
            } catch (const Exception&) {
                // The statement's own changes are undone by the engine; the
                // step's transaction goes on and the columns go one by one.
            }
        }
        // After a successful batch, only the defaults are queued for filling. After a failure, or
        // with a single column, each column goes through the primitive.
        for (const TCampoNovo* c : std::as_const(pendentes)) {
            if (!feito)
                fbAtualizaEstruturaCampo(tabela, c->campo, c->tipo, c->nulo, c->padrao);
            else if (!c->padrao.isEmpty())
                preenche(*c);
        }
        pendentes.clear();
        nomesPendentes.clear();
    };
    // The table's columns as they are (name, domain, NOT NULL), read in one
    // look-up and read again after any change; a table without columns does
    // not exist.
    struct TColuna {
        QString dominio;
        bool naoNula = false;
    };
    QHash<QString, TColuna> colunas;
    bool lidas = false;
    // Re-reads all of the table's columns at once. Names and domains come trimmed by the query,
    // and a null flag becomes false.
    auto le = [&] {
        colunas.clear();
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME), TRIM(RDB$FIELD_SOURCE), COALESCE(RDB$NULL_FLAG, 0) "
                                       "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :P0"));
        q.ParamByName(QStringLiteral("P0")).SetAsString(tabela.trimmed().toUpper());
        q.Open();
        for (; !q.Eof(); q.Next())
            colunas.insert(q.Fields(0).AsString(), {q.Fields(1).AsString().toUpper(), q.Fields(2).AsInteger() != 0});
        lidas = true;
    };
    QSet<QString> dominios;
    // Only domains that were found are cached; a missing one sends its column to umaSo, which
    // reports it.
    auto dominioExiste = [&](const QString& tipo) {
        if (dominios.contains(tipo))
            return true;
        if (!fbExisteObjeto(tipo, QString(), toDominio))
            return false;
        dominios.insert(tipo);
        return true;
    };
    // One column by the one-column primitive, as it always was.
    auto umaSo = [&](const TCampoNovo& c) {
        if (!pendentes.isEmpty()) {
            descarrega();
            lidas = false;
        }
        preencheJuntos();
        fbAtualizaEstruturaCampo(tabela, c.campo, c.tipo, c.nulo, c.padrao);
        lidas = false;
    };
    // Example: A and B are new and C exists on another domain. A and B are queued. C goes to
    // umaSo, which runs "ALTER TABLE ... ADD A ..., ADD B ...", the queued fills, and then C's
    // domain switch.
    for (const TCampoNovo& c : campos) {
        if (!lidas)
            le();
        const QString nome = c.campo.trimmed().toUpper();
        const auto existente = colunas.constFind(nome);
        // No columns means the table does not exist, so the primitive creates it.
        if (colunas.isEmpty() || nomesPendentes.contains(nome)) {
            umaSo(c);
        } else if (existente == colunas.constEnd()) {
            // When 100 columns are already queued, the next new column goes to umaSo, which runs
            // the full batch first.
            if (pendentes.size() < kMaximoPorComando && dominioExiste(c.tipo)) {
                Status(1, QStringLiteral("Alterando Campo ") + c.campo + QStringLiteral(" da tabela ") + tabela);
                pendentes << &c;
                nomesPendentes.insert(nome);
            } else {
                umaSo(c);
            }
        } else if (existente->dominio == c.tipo.trimmed().toUpper() && existente->naoNula == NaoNulo(c.nulo)) {
            // In place as asked (its domain exists, since the column uses
            // it): only the rows still null get the default.
            Status(1, QStringLiteral("Alterando Campo ") + c.campo + QStringLiteral(" da tabela ") + tabela);
            if (!c.padrao.isEmpty())
                preenche(c);
        } else {
            umaSo(c);
        }
    }
    // The last batch runs first and the fills after it, so the filled columns exist.
    descarrega();
    preencheJuntos();
}

bool TUtilsAtualizaBD::fbAtualizaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao)
{
    // Commits the step's writes and opens a new transaction before checking the column.
    Status(1, QStringLiteral("Alterando Campo ") + campo + QStringLiteral(" da tabela ") + tabela);
    ConfirmaTransacaoDbx(m_conexao);
    IniciaTransacaoDbx(m_conexao);
    // A missing column is not an error, and nothing is written.
    if (!fbExisteObjeto(campo, tabela, toCampo))
        return true;
    try {
        // Descriptions are written by COMMENT ON: the server refuses direct writes.
        Executa(QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(tabela, campo, Aspas(descricao)));
        // No new transaction is opened after this commit.
        ConfirmaTransacaoDbx(m_conexao);
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaDescricaoCampo TAB:") + tabela + QStringLiteral(" CAMP:") + campo,
                       QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaDominio(const QString& nome, const QString& tipoSql, const QString& extra)
{
    // An existing domain is kept as it is, even when its type differs from tipoSql.
    if (fbExisteObjeto(nome, QString(), toDominio))
        return true;
    try {
        ExecutaTransacao(QStringLiteral("CREATE DOMAIN %1 AS %2 %3").arg(nome, tipoSql, extra));
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaDominio DOM:") + nome, QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

bool TUtilsAtualizaBD::fbAtualizaGenerator(const QString& nome, qint64 valor)
{
    // Commits the step's writes before any DDL.
    ConfirmaTransacaoDbx(m_conexao);
    Status(1, QStringLiteral("Criando Generator ") + nome);
    if (!fbExisteObjeto(nome, QString(), toGenerator)) {
        try {
            ExecutaTransacao(QStringLiteral("Create Generator ") + nome);
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaGenerator GEN:") + nome, QStringLiteral("Exceção: ") + e.Message());
            return false;
        }
    }
    // Zero only makes sure the generator exists.
    if (valor == 0)
        return true;
    return fbAtualizaValorGenerator(nome, valor);
}

// Raises the generator only, never lowers it. Example: at 50, a valor of 10 changes nothing, and a
// valor of 100 runs SET GENERATOR ... TO 100.
bool TUtilsAtualizaBD::fbAtualizaValorGenerator(const QString& nome, qint64 valor)
{
    TQuery q;
    q.SetConnection(m_conexao);
    // Gen_Id with increment 0 reads the current value without moving it.
    q.SQL().SetText(QStringLiteral("Select Gen_Id(") + nome + QStringLiteral(",0) As Valor From Rdb$DataBase"));
    q.Open();
    if (q.FieldByName(QStringLiteral("VALOR")).AsLargeInt() >= valor)
        return true;
    try {
        ExecutaTransacao(QStringLiteral("SET GENERATOR %1 TO %2").arg(nome).arg(valor));
        return true;
    } catch (const Exception& e) {
        CancelaTransacaoDbx(m_conexao);
        fbRegistraErro(QStringLiteral("FbAtualizaGenerator GEN:") + nome, QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

bool TUtilsAtualizaBD::fbAtualizaException(const QString& nome, const QString& mensagem)
{
    // Creates the exception when missing and rewrites its message when present.
    const QString verbo = fbExisteObjeto(nome, QString(), toException) ? QStringLiteral("ALTER EXCEPTION ")
                                                                        : QStringLiteral("CREATE EXCEPTION ");
    try {
        ExecutaTransacao(verbo + nome + Aspas(mensagem));
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaException EXCEPTION:") + nome, QStringLiteral(" Exceção: ") + e.Message());
        return false;
    }
}

// Uses its own query instead of the shared command, and its own start and commit. Errors are
// recorded and not rethrown. The text is logged before it runs.
void TUtilsAtualizaBD::PExecutaSQL(const QString& comando, const QString& rotulo)
{
    TQuery q;
    q.ParamCheck = false;
    q.SetConnection(m_conexao);
    q.SQL().SetText(comando);
    try {
        IniciaTransacaoDbx(m_conexao);
        m_comandos.append(comando);
        q.ExecSQL();
        ConfirmaTransacaoDbx(m_conexao);
    } catch (const Exception& e) {
        fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + e.Message());
    }
}

// ---------------------------------------------------------------- keys, indexes

QStringList TUtilsAtualizaBD::ColunasDoIndice(const QString& sqlIndice, const QString& nome)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ")
                    + sqlIndice + QStringLiteral(" ORDER BY RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("P0")).SetAsString(nome.trimmed().toUpper());
    q.Open();
    QStringList colunas;
    for (q.First(); !q.Eof(); q.Next())
        colunas << q.Fields(0).AsString().trimmed();
    return colunas;
}

bool TUtilsAtualizaBD::fbMesmasColunasIndice(const QString& indice, const QString& colunas)
{
    // Example: segments CODIGO then FILIAL give "CODIGO,FILIAL", which matches "codigo, filial"
    // but not "filial,codigo".
    return ColunasDoIndice(QStringLiteral(":P0"), indice).join(QLatin1Char(',')) == NormalizaColunas(colunas);
}

bool TUtilsAtualizaBD::fbMesmasColunasConstraint(const QString& nome, const QString& colunas)
{
    // The index that carries the constraint.
    return ColunasDoIndice(QStringLiteral("(SELECT RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS "
                                          "WHERE RDB$CONSTRAINT_NAME = :P0)"),
                           nome)
               .join(QLatin1Char(','))
        == NormalizaColunas(colunas);
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaIndex(const QString& indice, const QString& tabela, const QString& colunas,
                                                bool unico)
{
    const QString sufixo = QStringLiteral(" TAB:") + tabela + QStringLiteral(" CAMP:") + colunas;
    Status(1, QStringLiteral("Alterando Indice ") + indice + QStringLiteral(" da tabela ") + tabela);
    // Only the column list is compared; unico does not take part.
    if (fbExisteObjeto(indice, tabela, toIndice)) {
        if (fbMesmasColunasIndice(indice, colunas))
            return true;
        try {
            // The index is made inactive and then dropped. A failure in either step is recorded,
            // and the create below is still tried.
            ExecutaTransacao(QStringLiteral("ALTER INDEX ") + indice + QStringLiteral(" INACTIVE"));
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaEstruturaIndex/ALTER INDEX") + sufixo, QStringLiteral("Exceção: ") + e.Message());
        }
        try {
            ExecutaTransacao(QStringLiteral("DROP INDEX ") + indice);
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaEstruturaIndex/DROP INDEX") + sufixo, QStringLiteral("Exceção: ") + e.Message());
        }
    }
    try {
        // unico adds UNIQUE in front of INDEX.
        ExecutaTransacao(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                             .arg(unico ? QStringLiteral("UNIQUE ") : QString(), indice, tabela, colunas));
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaIndex") + sufixo, QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaConstraint(const QString& tipo, const QString& nome, const QString& colunas,
                                                     const QString& tabela, const QString& colunasRef,
                                                     const QString& tabelaRef)
{
    Status(1, QStringLiteral("Alterando Indice ") + nome + QStringLiteral(" da tabela ") + tabela);
    // Commits the step's writes and opens a new transaction before the check.
    ConfirmaTransacaoDbx(m_conexao);
    IniciaTransacaoDbx(m_conexao);
    const bool existe = fbExisteObjeto(nome, tabela, toConstraint);
    QString texto;
    QString rotulo;
    if (tipo == QLatin1String("PK")) {
        rotulo = QStringLiteral("fbAtualizaEstruturaConstraint TAB:") + tabela + QStringLiteral(" CAMP:") + nome;
        if (existe) {
            if (fbMesmasColunasConstraint(nome, colunas))
                return true;
            try {
                Executa(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP CONSTRAINT ") + nome);
                ConfirmaTransacaoDbx(m_conexao);
            } catch (const Exception& e) {
                fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + e.Message());
                return false;
            }
            // Drops the key, commits, and calls again; the second call finds no key and creates it
            // with the new columns.
            return fbAtualizaEstruturaConstraint(tipo, nome, colunas, tabela, colunasRef, tabelaRef);
        }
        // Each key column is made NOT NULL first when it is not already. The results of those
        // calls are not checked.
        for (const QString& parte : colunas.split(QLatin1Char(','))) {
            const QString coluna = parte.trimmed();
            if (!coluna.isEmpty() && !fbExisteObjeto(coluna, tabela, toCampoNaoNulo))
                fbAtualizaNuloCampo(tabela, coluna, QStringLiteral("NOT NULL"));
        }
        ConfirmaTransacaoDbx(m_conexao);
        texto = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(tabela, nome, colunas);
    } else {
        rotulo = QStringLiteral("fbAtualizaEstruturaConstraint TAB:") + tabela + QStringLiteral(" CONST:") + nome;
        // An existing UNQ or foreign key is kept without comparing its columns.
        if (existe)
            return true;
        // Any tipo other than PK or UNQ builds a foreign key from colunasRef and tabelaRef.
        if (tipo == QLatin1String("UNQ"))
            texto = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE (%3)").arg(tabela, nome, colunas);
        else
            texto = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                        .arg(tabela, nome, colunas, tabelaRef, colunasRef);
    }
    try {
        ExecutaTransacao(texto);
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

bool TUtilsAtualizaBD::fbExcluiConstraint(const QString& nome, const QString& tabela)
{
    Status(1, QStringLiteral("Alterando Indice ") + nome + QStringLiteral(" da tabela ") + tabela);
    // A missing constraint counts as done.
    if (!fbExisteObjeto(nome, tabela, toConstraint))
        return true;
    try {
        ExecutaTransacao(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" DROP CONSTRAINT ") + nome);
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaEstruturaConstraint TAB:") + tabela + QStringLiteral(" CAMP:") + nome,
                       QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

// ---------------------------------------------------------------- triggers, data

bool TUtilsAtualizaBD::fbAtualizaTrigger(const QString& tabela, const QString& nome, int evento, const QString& corpo)
{
    // An evento from 0 to 5 creates the trigger or replaces its body, 6 drops it, and anything
    // else returns false. Example: evento 1 on a missing trigger gives CREATE TRIGGER ... FOR
    // tabela ACTIVE AFTER INSERT POSITION 0 AS, followed by the body.
    const bool existe = fbExisteObjeto(nome, tabela, toTrigger);
    QString texto;
    if (evento == EventoExcluir) {
        if (!existe)
            return true;
        texto = QStringLiteral("DROP TRIGGER ") + nome;
    } else if (evento >= 0 && evento < EventoExcluir) {
        const QString palavra = QLatin1String(PalavrasEvento[evento]);
        // ALTER keeps the trigger on its table, sets it active at position 0, and replaces its
        // body.
        texto = existe ? QStringLiteral("ALTER TRIGGER ") + nome + CR + QStringLiteral("ACTIVE ") + palavra
                             + QStringLiteral(" POSITION 0 ") + CR + QStringLiteral("as ") + CR + corpo
                       : QStringLiteral("CREATE TRIGGER ") + nome + QStringLiteral(" FOR ") + tabela + CR
                             + QStringLiteral("ACTIVE ") + palavra + QStringLiteral(" POSITION 0 ") + CR
                             + QStringLiteral("AS ") + CR + corpo;
    } else {
        return false;
    }
    try {
        ExecutaTransacao(texto);
        return true;
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("fbAtualizaTrigger TAB:") + tabela + QStringLiteral(" TRIGGER:") + nome,
                       QStringLiteral("Exceção: ") + e.Message());
        return false;
    }
}

void TUtilsAtualizaBD::PTrataIntegracao(int valor)
{
    // Does nothing on databases without PARATLM.INTEGGERAL. Otherwise it sets the value on every
    // row of PARATLM.
    if (!fbExisteObjeto(QStringLiteral("INTEGGERAL"), QStringLiteral("PARATLM"), toCampo))
        return;
    // Inside a step the flag goes with the step's own writes, in its
    // transaction: the triggers read it there, and a rollback takes it back
    // with them.
    try {
        if (m_conexao->InTransaction())
            Executa(QStringLiteral("UPDATE PARATLM SET INTEGGERAL = %1").arg(valor));
        else
            ExecutaTransacao(QStringLiteral("UPDATE PARATLM SET INTEGGERAL = %1").arg(valor));
    } catch (const Exception& e) {
        fbRegistraErro(QStringLiteral("PTrataIntegracao TAB: ParaTlm"), QStringLiteral("Exceção: ") + e.Message());
    }
}

// The table comes from m_tabelaDados, which fbAtualizaDados sets. Each trigger is switched and
// committed on its own, and a failure is recorded before the next one is tried.
void TUtilsAtualizaBD::PAtivaTriggers(bool ativo)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS "
                                   "WHERE RDB$RELATION_NAME = :P0 AND RDB$FLAGS = 1"));
    q.ParamByName(QStringLiteral("P0")).SetAsString(m_tabelaDados.trimmed().toUpper());
    q.Open();
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next())
        nomes << q.Fields(0).AsString().trimmed();
    q.Close();
    for (const QString& nome : std::as_const(nomes)) {
        try {
            ExecutaTransacao(QStringLiteral(" Alter Trigger ") + nome
                             + (ativo ? QStringLiteral(" Active ") : QStringLiteral(" Inactive ")));
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("PAtivaTriggers TAB:") + nome, QStringLiteral("Exceção: ") + e.Message());
        }
    }
}

// The column primitive's fill: only when a row still has the column null.
// The triggers of the table that are active are switched off around the
// update and exactly those come back; the integration flag keeps its value.
bool TUtilsAtualizaBD::PreencheNulos(const QString& tabela, const QString& preenchimento, const QString& soNulos)
{
    return PreencheNulos(tabela, {{preenchimento, soNulos}});
}

// Several columns of one table: the columns with null rows are filled one
// update each, within a single switch of the triggers and of the flag.
bool TUtilsAtualizaBD::PreencheNulos(const QString& tabela, const QList<QPair<QString, QString>>& preenchimentos)
{
    // Counts first, so a table with no null rows is left alone: no trigger switch and no change to
    // the flag.
    QList<QPair<QString, QString>> pendentes;
    for (const auto& p : preenchimentos)
        if (Conta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + p.second, {}) > 0)
            pendentes << p;
    if (pendentes.isEmpty())
        return true;
    Status(1, QStringLiteral("Atualizando Dados na Tabela ") + tabela);
    TQuery q;
    q.SetConnection(m_conexao);
    // Only active triggers are listed, so triggers that were already inactive stay so.
    q.SQL().SetText(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :P0 "
                                   "AND RDB$FLAGS = 1 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    q.ParamByName(QStringLiteral("P0")).SetAsString(tabela.trimmed().toUpper());
    q.Open();
    QStringList ativos;
    for (q.First(); !q.Eof(); q.Next())
        ativos << q.Fields(0).AsString().trimmed();
    q.Close();
    const bool temIntegracao = fbExisteObjeto(QStringLiteral("INTEGGERAL"), QStringLiteral("PARATLM"), toCampo);
    QVariant integracao;
    if (temIntegracao) {
        TQuery v;
        v.SetConnection(m_conexao);
        v.SQL().SetText(QStringLiteral("SELECT FIRST 1 INTEGGERAL FROM PARATLM"));
        v.Open();
        // A null flag is kept as an invalid QVariant and written back as NULL. PARATLM with no row
        // gives the same, and that update then changes nothing.
        if (!v.IsEmpty())
            integracao = v.Fields(0).IsNull() ? QVariant() : QVariant(v.Fields(0).AsInteger());
        PTrataIntegracao(1);
    }
    auto alterna = [&](bool ativo) {
        for (const QString& nome : std::as_const(ativos)) {
            try {
                ExecutaTransacao(QStringLiteral("ALTER TRIGGER ") + nome + (ativo ? QStringLiteral(" ACTIVE") : QStringLiteral(" INACTIVE")));
            } catch (const Exception& e) {
                fbRegistraErro(QStringLiteral("PAtivaTriggers TAB:") + nome, QStringLiteral("Exceção: ") + e.Message());
            }
        }
    };
    // The triggers come back even when an update failed; the result reports the failure.
    alterna(false);
    bool ok = true;
    for (const auto& [preenchimento, soNulos] : std::as_const(pendentes)) {
        try {
            ExecutaTransacao(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + preenchimento
                             + QStringLiteral(" WHERE ") + soNulos);
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaDados/UPDATE TAB:") + tabela, QStringLiteral("Exceção: ") + e.Message());
            ok = false;
        }
    }
    alterna(true);
    if (temIntegracao) {
        try {
            ExecutaTransacao(integracao.isValid() ? QStringLiteral("UPDATE PARATLM SET INTEGGERAL = %1").arg(integracao.toInt())
                                                  : QStringLiteral("UPDATE PARATLM SET INTEGGERAL = NULL"));
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("PTrataIntegracao TAB: ParaTlm"), QStringLiteral("Exceção: ") + e.Message());
        }
    }
    return ok;
}

// modo "A" updates with the table's triggers off, "I" inserts, and any other value deletes. An
// empty segundo means no WHERE clause, so "A" and the delete mode affect every row. Everything
// runs through Executa, inside the open transaction and without a commit.
bool TUtilsAtualizaBD::fbAtualizaDados(const QString& modo, const QString& tabela, const QString& primeiro,
                                       const QString& segundo)
{
    Status(1, QStringLiteral("Atualizando Dados na Tabela ") + tabela);
    m_tabelaDados = tabela;
    // The flag is 1 during the write and set to 0 afterwards, whatever it held before.
    PTrataIntegracao(1);
    bool ok = true;
    const bool semCondicao = segundo.trimmed().isEmpty();
    if (modo == QLatin1String("A")) {
        PAtivaTriggers(false);
        try {
            Executa(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + primeiro
                    + (semCondicao ? QString() : QStringLiteral(" WHERE ") + segundo));
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaDados/UPDATE TAB:") + tabela, QStringLiteral("Exceção: ") + e.Message());
            ok = false;
        }
        PAtivaTriggers(true);
    } else if (modo == QLatin1String("I")) {
        // Only the exact upper-case text "SELECT" in the first six characters chooses INSERT ...
        // SELECT. Example: "select ..." goes to VALUES.
        const QString texto = (!semCondicao && segundo.left(6) == QLatin1String("SELECT"))
            ? QStringLiteral("INSERT INTO %1(%2) %3").arg(tabela, primeiro, segundo)
            : QStringLiteral("INSERT INTO %1(%2) VALUES (%3)").arg(tabela, primeiro, segundo);
        try {
            Executa(texto);
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaDados/INSERT TAB:") + tabela, QStringLiteral("Exceção: ") + e.Message());
            ok = false;
        }
    } else {
        try {
            Executa(QStringLiteral("DELETE FROM ") + tabela + (semCondicao ? QString() : QStringLiteral(" WHERE ") + segundo));
        } catch (const Exception& e) {
            fbRegistraErro(QStringLiteral("fbAtualizaDados/DELETE TAB:") + tabela, QStringLiteral("Exceção: ") + e.Message());
            ok = false;
        }
    }
    PTrataIntegracao(0);
    return ok;
}

bool TUtilsAtualizaBD::fbIncluiVarCoRel(const QString& tabela, const QString& campo, const QString& nomeForm,
                                        const QString& descricao, int tamanho, const QString& mascara, bool calculado,
                                        const QString& formula, bool total)
{
    // Returns false both when the row already exists and when the insert fails.
    if (Conta(QStringLiteral("SELECT COUNT(*) EXISTE FROM VARCOREL WHERE TABELA = :P0 AND CAMPO = :P1 AND NOMEFORM = :P2"),
              {tabela, campo, nomeForm.toUpper()})
        > 0)
        return false;
    // Indexed by a bool: false gives 'N' and true gives 'S'.
    const QString sn[] = {QStringLiteral("'N'"), QStringLiteral("'S'")};
    // Follows the column list below: OrdPad and Ordem are 999, and Padrao and Selecionado are 'N'.
    const QStringList valores = {QStringLiteral("999"), Aspas(tabela), Aspas(campo), Aspas(nomeForm.toUpper()),
                                 Aspas(descricao), QStringLiteral("999"), sn[0], sn[0], QString::number(tamanho),
                                 Aspas(mascara), sn[calculado ? 1 : 0], Aspas(formula), sn[total ? 1 : 0]};
    return fbAtualizaDados(QStringLiteral("I"), QStringLiteral("VarCoRel"),
                           QStringLiteral("OrdPad, Tabela, Campo, NomeForm, Descricao, Ordem, Padrao, Selecionado, "
                                          "Tamanho, Mascara, Calculado, Formula, TotalCol"),
                           valores.join(QStringLiteral(", ")));
}

// Returns -1 when there is no connection or the query fails.
int FEstacoesConectadas(TConexao* conexao)
{
    try {
        if (!conexao || !conexao->Connected())
            return -1;
        TQuery q;
        q.SetConnection(conexao);
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(DISTINCT COALESCE(MON$REMOTE_ADDRESS, '')) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
        q.Open();
        return q.Fields(0).AsInteger();
    } catch (const Exception&) {
        return -1;
    }
}
