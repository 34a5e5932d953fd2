/*
 * Wraps one TQuery or one stored-procedure call over whichever database layer the given connection
 * object belongs to. ConexaoValida decides the layer, and the query constructor then builds a
 * TSQLQuery or a TQueryBde bound to that connection. Every query method below forwards to that
 * inner dataset. The stored-procedure class keeps its own parameter list, builds an "execute
 * procedure" call from the input parameters and copies the first result row back into the
 * parameters by name.
 */
#include "core/db/QueryBdeDbExpress.h"

#include "core/Excecoes.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace {

// Accepts only a TSQLConnection (dbExpress set to true) or a TDatabase (false); null or any other
// object raises Exception, leaving dbExpress untouched.
TConexao* ConexaoValida(QObject* conexao, bool& dbExpress)
{
    if (!conexao)
        throw Exception(QStringLiteral("Objeto de conexão não informado"));
    if (auto* c = dynamic_cast<TSQLConnection*>(conexao)) {
        dbExpress = true;
        return c;
    }
    if (auto* c = dynamic_cast<TDatabase*>(conexao)) {
        dbExpress = false;
        return c;
    }
    throw Exception(QStringLiteral("Objeto de conexão inválido"));
}

} // namespace

TQueryBdeDbExpress::TQueryBdeDbExpress(QObject* conexao)
{
    bool dbExpress = false;
    TConexao* c = ConexaoValida(conexao, dbExpress);
    if (dbExpress) {
        // The dbExpress query needs only the connection pointer.
        auto q = std::make_unique<TSQLQuery>();
        q->SetConnection(c);
        m_query = std::move(q);
    } else {
        // The BDE query also gets the database's name copied into DatabaseName, besides the
        // connection itself.
        auto q = std::make_unique<TQueryBde>();
        q->DatabaseName = static_cast<TDatabase*>(c)->DatabaseName();
        q->SetConnection(c);
        m_query = std::move(q);
    }
    m_query->Unidirecional = true;
}

TQueryBdeDbExpress::~TQueryBdeDbExpress() = default;

// The wrapper only ever reads forward (Open, Eof, Next, First): it keeps
// just the current row instead of the whole result.

TStrings& TQueryBdeDbExpress::SQL()
{
    // Accepts only the two dataset kinds the constructor builds before handing out the statement
    // text.
    if (!dynamic_cast<TSQLQuery*>(m_query.get()) && !dynamic_cast<TQueryBde*>(m_query.get()))
        throw Exception(QStringLiteral("Tipo de dataset desconhecido."));
    return m_query->SQL();
}

TParam& TQueryBdeDbExpress::ParamByName(const QString& nome) { return m_query->ParamByName(nome); }
TParams& TQueryBdeDbExpress::Params() { return m_query->Params(); }

// Closing first makes Open run the statement again even when the dataset is already open, so new
// parameter values take effect.
void TQueryBdeDbExpress::Open()
{
    m_query->Close();
    m_query->Open();
}

void TQueryBdeDbExpress::ExecSQL() { m_query->ExecSQL(); }
void TQueryBdeDbExpress::Close() { m_query->Close(); }
bool TQueryBdeDbExpress::IsEmpty() const { return m_query->IsEmpty(); }
bool TQueryBdeDbExpress::Eof() const { return m_query->Eof(); }
void TQueryBdeDbExpress::First() { m_query->First(); }
void TQueryBdeDbExpress::Next() { m_query->Next(); }
TField& TQueryBdeDbExpress::FieldByName(const QString& nome) { return m_query->FieldByName(nome); }
int TQueryBdeDbExpress::RowsAffected() const { return m_query->RowsAffected(); }
TConexao* TQueryBdeDbExpress::Connection() const { return m_query->Connection(); }

// ---------------------------------------------------------------- stored procedures

TStoredProcBdeDbExpress::TStoredProcBdeDbExpress(QObject* conexao)
{
    m_conexao = ConexaoValida(conexao, m_dbExpress);
}

TStoredProcBdeDbExpress::~TStoredProcBdeDbExpress() = default;

void TStoredProcBdeDbExpress::SetStoredProcName(const QString& nome)
{
    // Trimmed and upper-cased so that it matches the procedure name as the catalogue query
    // compares it. The old parameters are dropped; only dbExpress refills them from the server
    // right away, while BDE waits for AdicionaParametro.
    m_nome = nome.trimmed().toUpper();
    m_params.Clear();
    if (m_dbExpress)
        CarregaParametrosDoServidor();
}

// Reads the procedure's parameters from the rdb$ catalogue, inputs (type 0) before outputs, each
// in declared order. The names are trimmed because the catalogue returns them padded.
void TStoredProcBdeDbExpress::CarregaParametrosDoServidor()
{
    std::optional<QSqlQuery> consulta;
    QSqlQuery& q = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select trim(rdb$parameter_name), rdb$parameter_type from rdb$procedure_parameters "
                       "where rdb$procedure_name = ? order by rdb$parameter_type, rdb$parameter_number"),
        {m_nome}, consulta);
    while (q.next())
        m_params.Add(std::make_unique<TParam>(q.value(0).toString(),
                                              q.value(1).toInt() == 0 ? TParam::Direcao::Entrada : TParam::Direcao::Saida));
}

void TStoredProcBdeDbExpress::AdicionaParametro(TParam* parametro)
{
    // Ownership is taken at once, so the pointer is freed on every path; a null pointer adds
    // nothing.
    std::unique_ptr<TParam> p(parametro);
    if (!m_dbExpress && p)
        m_params.Add(std::move(p));
    // dbExpress: the parameter is freed here; the list comes from the server.
}

TParam& TStoredProcBdeDbExpress::ParamByName(const QString& nome) { return m_params.ParamByName(nome); }

void TStoredProcBdeDbExpress::ExecProc()
{
    if (m_nome.isEmpty())
        throw Exception(QStringLiteral("Nome do procedimento não informado"));
    // With no parameters yet (BDE with none added, or a name never set through SetStoredProcName),
    // they are read from the server.
    if (m_params.Count() == 0)
        CarregaParametrosDoServidor();
    if (!m_conexao->Connected())
        m_conexao->AbreSeFechada();
    QStringList marcas;
    QVariantList valores;
    // Only input parameters become "?" markers, in list order. Example: IN A, IN B, OUT C give
    // "execute procedure P(?, ?)" with values [A, B]. A procedure with no inputs gets no
    // parentheses.
    for (int i = 0; i < m_params.Count(); ++i) {
        TParam& p = m_params.Items(i);
        if (p.ParamType() == TParam::Direcao::Entrada) {
            marcas << QStringLiteral("?");
            valores << p.Value();
        }
    }
    QString texto = QStringLiteral("execute procedure ") + m_nome;
    if (!marcas.isEmpty())
        texto += QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    // Inside a transaction the connection keeps the call prepared: a writer
    // that calls the procedure for each item of a document prepares it once.
    std::optional<QSqlQuery> comando;
    QSqlQuery& q = FExecutaNaConexao(m_conexao, texto, valores, comando, true);
    // Each column of the first returned row is stored in the parameter of the same name. A column
    // with no matching parameter is added as a new output parameter first, so ParamByName finds it
    // afterwards.
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            TParam* p = m_params.FindParam(rec.fieldName(i));
            if (!p) {
                m_params.Add(std::make_unique<TParam>(rec.fieldName(i), TParam::Direcao::Saida));
                p = m_params.FindParam(rec.fieldName(i));
            }
            p->SetValue(q.value(i));
        }
    }
    // Ends the result set on the statement, which may be kept prepared by the connection.
    q.finish();
}
