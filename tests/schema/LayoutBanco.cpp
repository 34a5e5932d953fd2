/*
 * Reads a Firebird database's user schema from its system tables into a layout keyed by kind and
 * name, such as "TABELA X" or "COLUNA X.Y", each holding one normalized text. Every query goes
 * through Percorre, and each text passes through Limpo, so whitespace and layout differences never
 * count. DiferencasLayout then compares two such layouts key by key.
 */
#include "LayoutBanco.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QRegularExpression>

namespace {

// Trims, then collapses each run of whitespace to one space: "  a\n\tb " becomes "a b".
QString Limpo(const QString& s)
{
    // Static, so the expression is compiled once for all calls.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return s.trimmed().replace(brancos, QStringLiteral(" "));
}

template <typename F>
void Percorre(TConexao* c, const QString& sql, F&& f)
{
    // Opens the query on the given connection and calls f once per row, in the order the query
    // answers. f reads the current row.
    TQuery q;
    q.SetConnection(c);
    q.SQL().SetText(sql);
    q.Open();
    for (; !q.Eof(); q.Next())
        f(q);
}

QString Texto(TQuery& q, const char* campo)
{
    return Limpo(q.FieldByName(QLatin1String(campo)).AsString());
}

// The keyword that opens a trigger's source, whatever its case.
QString CorpoTrigger(TQuery& q)
{
    QString c = Texto(q, "CORPO");
    // Only the first two characters change, so "as begin ... end" becomes "AS begin ... end". A
    // body that does not start with "as " is left as it is.
    if (c.startsWith(QLatin1String("as "), Qt::CaseInsensitive))
        c.replace(0, 2, QStringLiteral("AS"));
    return c;
}

// A numeric default reads the same quoted or not ("DEFAULT '0'", "DEFAULT 0").
QString Padrao(TQuery& q)
{
    // "DEFAULT '12.5'" becomes "DEFAULT 12.5" only when the row's NUMERICO is 1. A quoted number
    // on a character column keeps its quotes. Only the column query has NUMERICO, so domains read
    // their default with Texto instead.
    static const QRegularExpression numero(QStringLiteral("^DEFAULT '(-?[0-9]+(\\.[0-9]+)?)'$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString p = Texto(q, "PADRAO");
    const QRegularExpressionMatch m = numero.match(p);
    if (m.hasMatch() && q.FieldByName(QStringLiteral("NUMERICO")).AsInteger() == 1)
        p = QStringLiteral("DEFAULT ") + m.captured(1);
    return p;
}

} // namespace

TLayoutBanco LeLayoutBanco(TConexao* c)
{
    TLayoutBanco l;
    // Type text of the form type:subtype:length:scale:precision, with nulls read as 0 and the
    // character length preferred over the byte length.
    const QString tipoCampo = QStringLiteral(
        "f.RDB$FIELD_TYPE || ':' || coalesce(f.RDB$FIELD_SUB_TYPE, 0) || ':' || coalesce(f.RDB$CHARACTER_LENGTH, "
        "f.RDB$FIELD_LENGTH) || ':' || coalesce(f.RDB$FIELD_SCALE, 0) || ':' || coalesce(f.RDB$FIELD_PRECISION, 0)");
    // User domains only: names with system prefixes and rows with a system flag are skipped. The
    // value is the type text, "nulo=" with the flag, then the default.
    Percorre(c, QStringLiteral("select trim(RDB$FIELD_NAME) NOME, ") + tipoCampo
                    + QStringLiteral(" TIPO, coalesce(f.RDB$NULL_FLAG, 0) NULO, f.RDB$DEFAULT_SOURCE PADRAO "
                                     "from RDB$FIELDS f where f.RDB$FIELD_NAME not starting 'RDB$' "
                                     "and f.RDB$FIELD_NAME not starting 'SEC$' and f.RDB$FIELD_NAME not starting 'MON$' "
                                     "and coalesce(f.RDB$SYSTEM_FLAG, 0) = 0"),
             [&](TQuery& q) {
                 l[QStringLiteral("DOMINIO ") + Texto(q, "NOME")] =
                     Texto(q, "TIPO") + QStringLiteral(" nulo=") + Texto(q, "NULO") + QStringLiteral(" ") + Texto(q, "PADRAO");
             });
    // VIEW_BLR null keeps views out, so only tables are listed.
    Percorre(c, QStringLiteral("select trim(RDB$RELATION_NAME) NOME from RDB$RELATIONS "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"),
             [&](TQuery& q) { l[QStringLiteral("TABELA ") + Texto(q, "NOME")] = QStringLiteral("tabela"); });
    // DOMINIO is empty when the field source is an implicit RDB$ domain, so only named domains
    // show. NULO adds the column flag to twice the domain flag. The default is the column's own,
    // else its domain's. NUMERICO flags the listed field types for Padrao.
    Percorre(c, QStringLiteral("select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) NOME, "
                               "case when rf.RDB$FIELD_SOURCE starting 'RDB$' then '' else trim(rf.RDB$FIELD_SOURCE) end "
                               "DOMINIO, ")
                    + tipoCampo + QStringLiteral(" TIPO, coalesce(rf.RDB$NULL_FLAG, 0) + 2 * coalesce(f.RDB$NULL_FLAG, 0) NULO, "
                                                 "coalesce(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) PADRAO, "
                                                 "case when f.RDB$FIELD_TYPE in (7, 8, 10, 16, 27) then 1 else 0 end NUMERICO "
                                                 "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                                 "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                                                 "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null"),
             [&](TQuery& q) {
                 // NULO ranges 0 to 3, and any nonzero value prints " not null". For example, a
                 // nullable column on a not-null domain gives 2.
                 const int nulo = q.FieldByName(QStringLiteral("NULO")).AsInteger();
                 l[QStringLiteral("COLUNA ") + Texto(q, "NOME")] =
                     Texto(q, "DOMINIO") + QStringLiteral(" ") + Texto(q, "TIPO")
                     + (nulo ? QStringLiteral(" not null") : QString()) + QStringLiteral(" ") + Padrao(q);
             });
    // Keys with their columns in order; a foreign key with what it references.
    Percorre(c, QStringLiteral(
                    "select trim(rc.RDB$CONSTRAINT_NAME) NOME, trim(rc.RDB$CONSTRAINT_TYPE) TIPO, trim(rc.RDB$RELATION_NAME) TABELA, "
                    "(select list(trim(s.RDB$FIELD_NAME), ',') from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS "
                    "  where RDB$INDEX_NAME = rc.RDB$INDEX_NAME order by RDB$FIELD_POSITION) s) COLUNAS, "
                    "(select trim(i2.RDB$RELATION_NAME) || '(' || (select list(trim(s.RDB$FIELD_NAME), ',') from "
                    "  (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = i2.RDB$INDEX_NAME "
                    "   order by RDB$FIELD_POSITION) s) || ')' from RDB$INDICES i1 join RDB$INDICES i2 "
                    "  on i2.RDB$INDEX_NAME = i1.RDB$FOREIGN_KEY where i1.RDB$INDEX_NAME = rc.RDB$INDEX_NAME) REFERENCIA "
                    "from RDB$RELATION_CONSTRAINTS rc "
                    "where rc.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
                    "and rc.RDB$RELATION_NAME not starting 'RDB$' and rc.RDB$RELATION_NAME not starting 'MON$' "
                    "and rc.RDB$RELATION_NAME not starting 'SEC$'"),
             [&](TQuery& q) {
                 // Columns are listed in segment order. REFERENCIA holds the referenced table and
                 // its columns for a foreign key.
                 l[QStringLiteral("CHAVE ") + Texto(q, "NOME")] = Texto(q, "TIPO") + QStringLiteral(" ") + Texto(q, "TABELA")
                     + QStringLiteral("(") + Texto(q, "COLUNAS") + QStringLiteral(") ") + Texto(q, "REFERENCIA");
             });
    // Indexes that carry no key.
    Percorre(c, QStringLiteral(
                    "select trim(i.RDB$INDEX_NAME) NOME, trim(i.RDB$RELATION_NAME) TABELA, coalesce(i.RDB$UNIQUE_FLAG, 0) UNICO, "
                    "coalesce(i.RDB$INDEX_TYPE, 0) DESCENDENTE, coalesce(i.RDB$INDEX_INACTIVE, 0) INATIVO, "
                    "(select list(trim(s.RDB$FIELD_NAME), ',') from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS "
                    "  where RDB$INDEX_NAME = i.RDB$INDEX_NAME order by RDB$FIELD_POSITION) s) COLUNAS "
                    "from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and not exists (select 1 from "
                    "RDB$RELATION_CONSTRAINTS rc where rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"),
             [&](TQuery& q) {
                 // Excludes indexes backing a constraint, since those are already under CHAVE.
                 // Uniqueness, direction and inactivity are part of the compared text.
                 l[QStringLiteral("INDICE ") + Texto(q, "NOME")] = Texto(q, "TABELA") + QStringLiteral("(") + Texto(q, "COLUNAS")
                     + QStringLiteral(") unico=") + Texto(q, "UNICO") + QStringLiteral(" desc=") + Texto(q, "DESCENDENTE")
                     + QStringLiteral(" inativo=") + Texto(q, "INATIVO");
             });
    Percorre(c, QStringLiteral("select trim(RDB$TRIGGER_NAME) NOME, trim(RDB$RELATION_NAME) TABELA, RDB$TRIGGER_TYPE TIPO, "
                               "RDB$TRIGGER_SEQUENCE POSICAO, coalesce(RDB$TRIGGER_INACTIVE, 0) INATIVO, RDB$TRIGGER_SOURCE CORPO "
                               "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
             [&](TQuery& q) {
                 // Trigger type, position and inactivity are compared along with the normalized
                 // body.
                 l[QStringLiteral("TRIGGER ") + Texto(q, "NOME")] = Texto(q, "TABELA") + QStringLiteral(" tipo=")
                     + Texto(q, "TIPO") + QStringLiteral(" pos=") + Texto(q, "POSICAO") + QStringLiteral(" inativo=")
                     + Texto(q, "INATIVO") + QStringLiteral(" ") + CorpoTrigger(q);
             });
    Percorre(c, QStringLiteral("select trim(p.RDB$PROCEDURE_NAME) NOME, p.RDB$PROCEDURE_SOURCE CORPO, "
                               "(select list(x.PARAMETRO, ',') from (select pp.RDB$PARAMETER_TYPE || ':' || "
                               "  trim(pp.RDB$PARAMETER_NAME) || ':' || case when pp.RDB$FIELD_SOURCE starting 'RDB$' then "
                               "  (select f.RDB$FIELD_TYPE || ':' || coalesce(f.RDB$FIELD_SUB_TYPE, 0) || ':' || "
                               "  coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) || ':' || coalesce(f.RDB$FIELD_SCALE, 0) "
                               "  from RDB$FIELDS f where f.RDB$FIELD_NAME = pp.RDB$FIELD_SOURCE) "
                               "  else trim(pp.RDB$FIELD_SOURCE) end PARAMETRO "
                               "  from RDB$PROCEDURE_PARAMETERS pp where pp.RDB$PROCEDURE_NAME = p.RDB$PROCEDURE_NAME "
                               "  order by pp.RDB$PARAMETER_TYPE, pp.RDB$PARAMETER_NUMBER) x) PARAMETROS "
                               "from RDB$PROCEDURES p where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0"),
             [&](TQuery& q) {
                 // Parameters are ordered by parameter type, then number. A parameter on an
                 // implicit domain shows its inline type; one on a named domain shows that name.
                 l[QStringLiteral("PROCEDURE ") + Texto(q, "NOME")] =
                     Texto(q, "PARAMETROS") + QStringLiteral(" ") + Texto(q, "CORPO");
             });
    Percorre(c, QStringLiteral("select trim(RDB$GENERATOR_NAME) NOME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
             [&](TQuery& q) { l[QStringLiteral("GENERATOR ") + Texto(q, "NOME")] = QStringLiteral("generator"); });
    Percorre(c, QStringLiteral("select trim(RDB$EXCEPTION_NAME) NOME, RDB$MESSAGE MENSAGEM from RDB$EXCEPTIONS "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
             [&](TQuery& q) { l[QStringLiteral("EXCECAO ") + Texto(q, "NOME")] = Texto(q, "MENSAGEM"); });
    return l;
}

// Walks only the keys of antigo, so objects present only in novo produce no line. A missing key
// gives "KEY: ausente", and a changed text gives "KEY: old => new".
QStringList DiferencasLayout(const TLayoutBanco& antigo, const TLayoutBanco& novo)
{
    QStringList r;
    for (auto it = antigo.cbegin(); it != antigo.cend(); ++it) {
        const auto n = novo.constFind(it.key());
        if (n == novo.cend())
            r << it.key() + QStringLiteral(": ausente");
        else if (n.value() != it.value())
            r << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" => ") + n.value();
    }
    return r;
}
