/*
 * Shared helpers of the update steps: they parse the steps' column notation into new-column lists,
 * wrap the constraint and index primitives, read PSQL text from Qt resources, and resend
 * procedures, functions and triggers only when their stored source differs. Several helpers query
 * the server's RDB$ system tables through a TQuery on the updater's connection. After DDL sent
 * with PExecutaSQL, most helpers call IniciaTransacaoDbx so the calling step goes on in an open
 * transaction. ExecutaSilencioso commits pending work, runs its commands in a new transaction and
 * rolls back on an exception, returning false.
 */
#include "schema/steps/Passos.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace passos {

void Campos(TAtualizaBaseDados& a, const QString& tabela, const QString& definicoes)
{
    // Groups: 1 name, 2 type word, 3 NN, 4 the whole default clause and 5 its quoted text, 6
    // ANTERIOR. For example, ROTULO VARCHAR60 =" " gives name ROTULO, type VARCHAR60, no NOT NULL
    // and default " ".
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\S+)\\s+(\\S+)(\\s+NN)?(\\s*=\"([^\"]*)\")?(\\s+ANTERIOR)?\\s*$"));
    QList<TUtilsAtualizaBD::TCampoNovo> campos;
    // SkipEmptyParts drops the empty pieces of ";;" or a trailing ';'; pieces holding only blanks
    // are skipped below.
    for (const QString& def : definicoes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (def.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = re.match(def);
        // Throws before fbAtualizaEstruturaCampos is reached, so one bad entry leaves every column
        // of the call unmade.
        if (!m.hasMatch())
            throw Exception(QStringLiteral("Definição de campo inválida: ") + def);
        // An ANTERIOR column that already exists is left out, so a later, wider form of it is not
        // taken back.
        if (!m.captured(6).isEmpty() && a.fbExisteObjeto(m.captured(1), tabela, toCampo))
            continue;
        // The default text is passed only when the =\"...\" clause is present; otherwise a null
        // QString goes.
        campos.append({m.captured(1), m.captured(2), m.captured(3).isEmpty() ? QString() : QStringLiteral("NOT NULL"),
                       m.captured(4).isEmpty() ? QString() : m.captured(5)});
    }
    // Every column is sent in one call, in the order written; the list may be empty when all
    // entries were skipped.
    a.fbAtualizaEstruturaCampos(tabela, campos);
}

void Pk(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas)
{
    a.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), nome, colunas, tabela, QString(), QString());
}

void Unica(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas)
{
    a.fbAtualizaEstruturaConstraint(QStringLiteral("UNQ"), nome, colunas, tabela, QString(), QString());
}

void Fk(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas,
        const QString& tabelaRef, const QString& colunasRef)
{
    // The primitive takes the referenced columns before the referenced table, the reverse of this
    // function's parameters.
    a.fbAtualizaEstruturaConstraint(QStringLiteral("FK"), nome, colunas, tabela, colunasRef, tabelaRef);
}

void Indice(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas, bool unico)
{
    a.fbAtualizaEstruturaIndex(nome, tabela, colunas, unico);
}

QString Sql(const QString& nome)
{
    QFile f(QStringLiteral(":/schema/passos/") + nome + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Texto SQL não encontrado: ") + nome);
    // Resources are read as UTF-8 and trimmed at both ends.
    return QString::fromUtf8(f.readAll()).trimmed();
}

void PadraoBranco(TAtualizaBaseDados& a, const QString& tabela, const QString& coluna)
{
    // Nothing is done when the column is missing or already has a stored default source; Existe
    // binds tabela to P0 and coluna to P1.
    if (!a.fbExisteObjeto(coluna, tabela, toCampo)
        || Existe(a, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P0 "
                                    "and RDB$FIELD_NAME = :P1 and RDB$DEFAULT_SOURCE is not null"),
                  {tabela, coluna}))
        return;
    a.PExecutaSQL(QStringLiteral("ALTER TABLE %1 ALTER %2 SET DEFAULT ' '").arg(tabela, coluna),
                  QStringLiteral("PadraoBranco ") + tabela + QLatin1Char('.') + coluna);
    // Opens a transaction again after the DDL, so the step's later calls run inside one.
    IniciaTransacaoDbx(a.Conexao());
}

void ExecutaRecurso(TAtualizaBaseDados& a, const QString& nome)
{
    a.PExecutaSQL(Sql(nome), nome);
}

void Procedimento(TAtualizaBaseDados& a, const QString& nome, const QString& rotulo)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    const QString texto = Sql(nome);
    QString fonte;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :P0"));
        // The system table is queried with the name in upper case.
        q.ParamByName(QStringLiteral("P0")).SetAsString(nome.toUpper());
        q.Open();
        if (!q.IsEmpty())
            fonte = q.Fields(0).AsString().trimmed().replace(brancos, QStringLiteral(" "));
    }
    // The stored source is the text from the body on.
    if (!fonte.isEmpty() && texto.trimmed().replace(brancos, QStringLiteral(" ")).endsWith(fonte))
        return;
    a.PExecutaSQL(texto, rotulo);
    // Reached only when the procedure is missing or its body differs; the comparison above is
    // case-sensitive, unlike ObjetoDaBase's.
    IniciaTransacaoDbx(a.Conexao());
}

QString TextoDaBase(const QString& arquivo)
{
    QFile f(QStringLiteral(":/schema/base/") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo da base não encontrado: ") + arquivo);
    return QString::fromUtf8(f.readAll()).trimmed();
}

void ObjetoDaBase(TAtualizaBaseDados& a, const QString& arquivo)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    const QString texto = TextoDaBase(arquivo);
    // For "PROC_CALC_TOTAL.sql", tipo is "PROC" and nome is "CALC_TOTAL": everything after the
    // first '_' up to the first '.', upper-cased.
    const QString tipo = arquivo.section(QLatin1Char('_'), 0, 0);
    const QString nome = arquivo.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0).toUpper();
    QString consulta;
    if (tipo == QLatin1String("FUNC"))
        consulta = QStringLiteral("select RDB$FUNCTION_SOURCE from RDB$FUNCTIONS where RDB$FUNCTION_NAME = :P0");
    else if (tipo == QLatin1String("PROC"))
        consulta = QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :P0");
    else if (tipo == QLatin1String("TRIG"))
        consulta = QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = :P0");
    else
        throw Exception(QStringLiteral("Arquivo da base sem corpo: ") + arquivo);
    QString fonte;
    {
        TQuery q;
        q.SetConnection(a.Conexao());
        q.SQL().SetText(consulta);
        q.ParamByName(QStringLiteral("P0")).SetAsString(nome);
        q.Open();
        if (!q.IsEmpty())
            fonte = q.Fields(0).AsString().trimmed().replace(brancos, QStringLiteral(" "));
    }
    // The stored source is the text from the body on (a trigger's from AS).
    if (!fonte.isEmpty() && QString(texto).replace(brancos, QStringLiteral(" ")).endsWith(fonte, Qt::CaseInsensitive))
        return;
    a.PExecutaSQL(texto, arquivo);
    IniciaTransacaoDbx(a.Conexao());
}

void Trigger(TAtualizaBaseDados& a, const QString& tabela, const QString& nome, int evento)
{
    // The trigger's body comes from the resource with the trigger's own name.
    a.fbAtualizaTrigger(tabela, nome, evento, Sql(nome));
}

QStringList Coluna(TAtualizaBaseDados& a, const QString& sql)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.Fields(0).AsString().trimmed();
    return r;
}

bool ExecutaSilencioso(TAtualizaBaseDados& a, const QStringList& comandos)
{
    TQuery q;
    // Parameter parsing is off, so colons in PSQL bodies are not read as parameters.
    q.ParamCheck = false;
    q.SetConnection(a.Conexao());
    try {
        // Commits the caller's pending work first, so that a failure here rolls back only these
        // commands.
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        for (const QString& c : comandos) {
            q.Close();
            q.SQL().SetText(c);
            q.ExecSQL();
        }
        ConfirmaTransacaoDbx(a.Conexao());
        return true;
    } catch (const std::exception&) {
        CancelaTransacaoDbx(a.Conexao());
        return false;
    }
}

bool Existe(TAtualizaBaseDados& a, const QString& sql, const QVariantList& parametros)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(parametros[i]);
    q.Open();
    // An empty result counts as false, as does a count of 0.
    return !q.IsEmpty() && q.Fields(0).AsInteger() > 0;
}

namespace {

// For example, " codprod, CodItem" gives ["CODITEM", "CODPROD"], so keys can be compared
// regardless of order, case and blanks.
QStringList Ordenadas(const QString& colunas)
{
    QStringList r;
    for (const QString& c : colunas.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << c.trimmed().toUpper();
    r.sort();
    return r;
}

// The column lists of the table's indexes, "A,B" in index order, by index name.
QHash<QString, QString> IndicesDaTabela(TAtualizaBaseDados& a, const QString& tabela, const QString& soChavePrimaria)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    // soChavePrimaria is pasted as raw SQL into the where clause; an empty string leaves every
    // index of the table.
    q.SQL().SetText(QStringLiteral("select trim(i.RDB$INDEX_NAME), trim(s.RDB$FIELD_NAME) from RDB$INDICES i "
                                   "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                                   "where i.RDB$RELATION_NAME = :P0 ")
                    + soChavePrimaria + QStringLiteral(" order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("P0")).SetAsString(tabela.trimmed().toUpper());
    q.Open();
    QHash<QString, QString> r;
    for (; !q.Eof(); q.Next()) {
        // Segments come in field-position order and are appended to their index's entry, building
        // "A,B" per index name.
        QString& lista = r[q.Fields(0).AsString()];
        lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + q.Fields(1).AsString();
    }
    return r;
}

} // namespace

void ChaveSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas)
{
    const auto chaves = IndicesDaTabela(
        a, tabela,
        QStringLiteral("and exists (select 1 from RDB$RELATION_CONSTRAINTS rc where rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                       "and rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')"));
    // A primary key on the same set of columns, under any name or column order, counts as present.
    for (const QString& lista : chaves)
        if (Ordenadas(lista) == Ordenadas(colunas))
            return;
    Pk(a, nome, tabela, colunas);
}

void IndiceSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas)
{
    const auto indices = IndicesDaTabela(a, tabela, QString());
    if (indices.contains(nome.toUpper()))
        return;
    // Unlike the key check, the order matters here: "CODEMPRESA, DOCUMENTO" becomes
    // "CODEMPRESA,DOCUMENTO" and matches only an index with that exact column sequence.
    const QString pedidas = colunas.toUpper().remove(QLatin1Char(' '));
    for (const QString& lista : indices)
        if (lista == pedidas)
            return;
    Indice(a, nome, tabela, colunas);
}

void IndiceDescendenteSeFaltar(TAtualizaBaseDados& a, const QString& nome, const QString& tabela, const QString& colunas,
                               const QString& rotulo)
{
    if (a.fbExisteObjeto(nome, tabela, toIndice))
        return;
    // Records whether a transaction was open before the DDL; one is restarted only in that case.
    const bool continua = a.Conexao()->InTransaction();
    a.PExecutaSQL(QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 (%3)").arg(nome, tabela, colunas), rotulo);
    if (continua)
        IniciaTransacaoDbx(a.Conexao());
}

// A member number column takes the VARCHAR20 domain, by DDL, where it exists
// with another one.
void MatriculaVarchar20(TAtualizaBaseDados& a, const QString& tabela)
{
    // Nothing is done when MATRICULA is missing or already uses the VARCHAR20 domain.
    if (!a.fbExisteObjeto(QStringLiteral("MATRICULA"), tabela, toCampo)
        || a.FDominioCampo(tabela, QStringLiteral("MATRICULA")) == QLatin1String("VARCHAR20"))
        return;
    // A failed type change is neither logged nor thrown; the column keeps its domain.
    ExecutaSilencioso(a, {QStringLiteral("ALTER TABLE %1 ALTER MATRICULA TYPE VARCHAR20").arg(tabela)});
    IniciaTransacaoDbx(a.Conexao());
}

} // namespace passos
