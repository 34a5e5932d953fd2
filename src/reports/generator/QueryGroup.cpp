/*
 * Loads a grouping definition from the GREL_AGRUP tables, builds one database query per member
 * plus calculated fields, and fills an in-memory table from them. AbreDados positions the members
 * in load order, each re-parameterised and refiltered from the current rows of the members before
 * it, then walks every combination of rows like an odometer, last member fastest. FProximoGrupo
 * merges consecutive combinations whose key fields (operation 'V') keep the same text into one
 * group, skipping combinations where a required member has no rows. PPreencheLinhas turns each
 * group into a row and sorts the rows. Without PCarregaAgrupamento there are no members and
 * opening yields no rows.
 */
#include "reports/generator/QueryGroup.h"

#include "core/FuncoesTexto.h"
#include "core/FormataMascara.h"
#include "core/FuncoesNumero.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/entidades/RelatorioGerador.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// Day zero of the numeric date scale: a date-time is the count of days since this date plus the
// fraction of the day.
const QDate kDiaZeroQueryGroup(1899, 12, 30);

double DiasDeQueryGroup(const QDateTime& m)
{
    // Example: 1900-01-01 12:00 gives 2 + 43200000/86400000 = 2.5.
    return double(kDiaZeroQueryGroup.daysTo(m.date())) + m.time().msecsSinceStartOfDay() / 86400000.0;
}

// Inverse of DiasDeQueryGroup, rounded to the millisecond. Whole days come from truncating
// division and the time from the absolute remainder, so 2.5 gives 1900-01-01 12:00 and -1.25 gives
// day -1 (1899-12-29) with time 06:00.
QDateTime DataHoraDe(double dias)
{
    const qint64 ms = qint64(std::llround(dias * 86400000.0));
    qint64 resto = ms % 86400000;
    if (resto < 0)
        resto = -resto;
    return QDateTime(kDiaZeroQueryGroup.addDays(ms / 86400000), QTime::fromMSecsSinceStartOfDay(int(resto)));
}

// Linhas de uma consulta de definição.
QList<QVariantList> LeLinhasQueryGroup(TQueryBde& q, const QStringList& colunas)
{
    // Opens the query, copies the named columns of every row in the order given, and closes it
    // again, so callers index each row by the column's position in colunas.
    QList<QVariantList> r;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList l;
        for (const QString& c : colunas)
            l << q.FieldByName(c).Value();
        r << l;
    }
    q.Close();
    return r;
}

// Null becomes an empty string, so trimming and comparisons on database values need no null
// checks.
QString TQueryGroupLocal(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Null becomes 0.
int I(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
// First letter of the trimmed text, upper-cased; empty or null text gives padrao, e.g. ' n ' gives
// 'N'.
QChar LetraQueryGroup(const QVariant& v, QChar padrao)
{
    const QString t = TQueryGroupLocal(v).trimmed();
    return t.isEmpty() ? padrao : t.at(0).toUpper();
}

// Todos os parâmetros de mesmo nome (um nome usado duas vezes no texto).
std::vector<TParam*> Parametros(TParams& params, const QString& nome)
{
    // Matching is case-insensitive and collects every hit, so each occurrence of a repeated name
    // gets the same value; no match throws and aborts whatever called it.
    std::vector<TParam*> r;
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).Name().compare(nome, Qt::CaseInsensitive) == 0)
            r.push_back(&params.Items(i));
    if (r.empty())
        throw Exception(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
    return r;
}

} // namespace

// Null gives an empty string, integers plain digits, floats go through FTextoReal, dates become
// MM/dd/yyyy with any time dropped, times HH:mm, and other types their string value.
QString FTextoFiltro(const TField& campo)
{
    if (campo.IsNull())
        return {};
    switch (campo.DataType()) {
    case TFieldType::Integer:
    case TFieldType::LargeInt: return QString::number(campo.AsLargeInt());
    case TFieldType::Float: return FTextoReal(campo.AsFloat());
    case TFieldType::Date:
    case TFieldType::DateTime: return campo.AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    case TFieldType::Time: return campo.AsDateTime().time().toString(QStringLiteral("HH:mm"));
    default: return campo.AsString();
    }
}

// ---------------------------------------------------------------------------
// Campos calculados.

TCampoExpr::TCampoExpr(TQueryGroup* grupo, const QString& mascara, QChar operacao, const QString& expressao, int tipo,
                       const TMembros* membros)
    : m_grupo(grupo), m_membros(membros), m_tipo(tipo), m_operacao(operacao), m_expressao(expressao),
      m_mascara(mascara)
{
    // PZera sets the max/min sentinels, which the zero defaults in the class would not give.
    PZera();
}

// Resets the accumulators for a new group. The extreme sentinels make the first numeric value
// replace both maximum and minimum; the text extremes are instead seeded by the first text value
// through m_temTexto.
void TCampoExpr::PZera()
{
    m_contador = 0;
    m_soma = 0;
    m_maior = -9.9E100;
    m_menor = 9.9E100;
    m_temTexto = false;
    m_maiorTexto.clear();
    m_menorTexto.clear();
    m_ultimo.reset();
    m_temGuardado = false;
    m_guardado.clear();
}

TExpressao TCampoExpr::FAvalia()
{
    // The interpreter is called on the expression text at each call, so the result follows the
    // current rows of the member queries. The function dataset is null while closed; identifiers
    // go to FResolveCampo.
    return FInterpretaExpressao(m_expressao, m_grupo ? m_grupo->Funcoes() : nullptr,
                                [this](const QString& id, TListaParametros& l) { return FResolveCampo(id, l); });
}

// Turns 'ABREV.CAMPO' into a literal holding that field of the member's current row. Returns null
// when there is no dot, no member list, no member with that abbreviation, the member is closed or
// it has no such field.
TExpressao TCampoExpr::FResolveCampo(const QString& identificador, TListaParametros& lista)
{
    const int ponto = identificador.indexOf(QLatin1Char('.'));
    if (ponto < 0 || !m_membros)
        return nullptr;
    const QString abrev = identificador.left(ponto);
    TQueryBde* membro = nullptr;
    // No break: with duplicate abbreviations (compared case-insensitively) the last one listed is
    // used.
    for (const auto& [nome, consulta] : *m_membros)
        if (nome.compare(abrev, Qt::CaseInsensitive) == 0)
            membro = consulta;
    if (!membro)
        return nullptr;
    TField* campo = membro->Active() ? membro->FindField(identificador.mid(ponto + 1)) : nullptr;
    if (!campo)
        return nullptr;
    lista.reset(); // argumentos escritos depois da referência não contam
    // A member at Eof, such as an empty non-required one, reads as null, and null yields the zero
    // value of the field's type rather than an empty literal.
    const bool nulo = membro->Eof() || campo->IsNull();
    switch (campo->DataType()) {
    case TFieldType::Integer:
    // Integer fields are narrowed to 32 bits.
    case TFieldType::LargeInt: return std::make_unique<TIntegerLiteral>(nulo ? 0 : int32_t(campo->AsLargeInt()));
    case TFieldType::Boolean: return std::make_unique<TBooleanLiteral>(nulo ? false : campo->AsBoolean());
    case TFieldType::Float: return std::make_unique<TFloatLiteral>(nulo ? 0 : campo->AsFloat());
    case TFieldType::Date:
    case TFieldType::Time:
    // Dates enter expressions as day numbers on the kDiaZeroQueryGroup scale.
    case TFieldType::DateTime: return std::make_unique<TDateTimeLiteral>(nulo ? 0 : DiasDeQueryGroup(campo->AsDateTime()));
    default: return std::make_unique<TStringLiteral>(nulo ? QString() : campo->AsString());
    }
}

void TCampoExpr::PAcumula()
{
    // Adds the current combination to the accumulators. Date, real and integer results feed sum,
    // max and min; any other result type feeds only the text extremes, compared as strings. The
    // count grows on every call and the result is kept as the last value.
    TExpressao valor = FAvalia();
    const int t = valor->FTipoValor();
    if (t == tvDataHora || t == tvReal || t == tvInteiro) {
        const double r = valor->FValorReal();
        m_soma += r;
        m_maior = std::max(m_maior, r);
        m_menor = std::min(m_menor, r);
    } else {
        const QString s = valor->FValorTexto();
        if (!m_temTexto) {
            m_maiorTexto = m_menorTexto = s;
            m_temTexto = true;
        } else {
            if (s > m_maiorTexto)
                m_maiorTexto = s;
            if (s < m_menorTexto)
                m_menorTexto = s;
        }
    }
    ++m_contador;
    m_ultimo = std::move(valor);
}

bool TCampoExpr::FMudou()
{
    // True when the key's value differs, as text, from the one stored by PGuardaValor, or when
    // none is stored yet.
    const QString v = FAvalia()->FValorTexto();
    return !m_temGuardado || v != m_guardado;
}

void TCampoExpr::PGuardaValor()
{
    m_guardado = FAvalia()->FValorTexto();
    m_temGuardado = true;
}

QString TCampoExpr::FData(double valor) const
{
    // Without a mask the default date-time text is used; with one, the day number is first
    // converted back through DataHoraDe.
    return m_mascara.isEmpty() ? FTextoDataHora(valor) : FFormataDataPicture(m_mascara, DataHoraDe(valor));
}

QString TCampoExpr::FNumero(double valor) const
{
    // The picture mask is applied only when the field type is real; otherwise FTextoReal is used.
    return (!m_mascara.isEmpty() && m_tipo == tvReal) ? FFormataNumeroPicture(m_mascara, valor) : FTextoReal(valor);
}

QString TCampoExpr::FTexto() const
{
    // Operation letters: A and S give the sum, C the count, M the average (empty with no rows), N
    // the minimum, X the maximum; text fields take N and X from the string extremes. Any other
    // letter, the key letter V included, shows the last value. Example: a real field with M over
    // 4, 6 and 11 gives FNumero(21/3 = 7).
    auto porTipo = [&](double n) { return m_tipo == tvDataHora ? FData(n) : FNumero(n); };
    switch (m_operacao.unicode()) {
    case 'A':
    case 'S': return porTipo(m_soma);
    case 'C': return porTipo(m_contador);
    case 'M': return m_contador == 0 ? QString() : porTipo(m_soma / m_contador);
    case 'N': return m_tipo == tvTexto ? m_menorTexto : porTipo(m_menor);
    case 'X': return m_tipo == tvTexto ? m_maiorTexto : porTipo(m_maior);
    default:
        // No result yet, or an empty one, gives empty text, which PPreencheLinhas turns into a
        // null cell.
        if (!m_ultimo || m_ultimo->FVazio())
            return {};
        if (m_tipo == tvDataHora)
            return FData(m_ultimo->FValorDataHora());
        if (m_tipo == tvReal)
            return FNumero(m_ultimo->FValorReal());
        return m_ultimo->FValorTexto();
    }
}

double TCampoExpr::FValor() const
{
    // Same letters as FTexto; text fields under N and X still return the numeric extremes, and a
    // text last value is parsed by FTextoParaValor. Without a last result the default case returns
    // 0.
    switch (m_operacao.unicode()) {
    case 'A':
    case 'S': return m_soma;
    case 'C': return m_contador;
    case 'M': return m_contador == 0 ? 0 : m_soma / m_contador;
    case 'N': return m_menor;
    case 'X': return m_maior;
    default:
        if (!m_ultimo || m_ultimo->FVazio())
            return 0;
        if (m_tipo == tvDataHora)
            return m_ultimo->FValorDataHora();
        if (m_tipo == tvReal)
            return m_ultimo->FValorReal();
        return FTextoParaValor(m_ultimo->FValorTexto());
    }
}

// ---------------------------------------------------------------------------
// Agrupamento.

TQueryGroup::TQueryGroup(QObject* dono) : TMemTable(dono)
{
    // Holds the user functions for expressions; it is opened only in AbreDados, and Funcoes hides
    // it until then.
    m_funcoes = std::make_unique<TQueryBde>();
    m_funcoes->SQL().SetText(Entidades::RelatorioGerador::SqlNomeFuncaoTipoParamFormula());
}

TQueryGroup::~TQueryGroup()
{
    if (Active())
        Close();
    PLimpaDefinicao();
}

void TQueryGroup::PDefineBanco(const QString& banco)
{
    // The function query and members added afterwards use this database; members already added
    // keep theirs.
    m_banco = banco;
    m_funcoes->DatabaseName = banco;
}

// Null while the function query is closed; FAvalia passes this on to the interpreter.
TDataSet* TQueryGroup::Funcoes() const { return m_funcoes->Active() ? m_funcoes.get() : nullptr; }

QString TQueryGroup::FiltroMembro(const QString& abreviacao) const
{
    // Case-insensitive; the first match wins, and an unknown abbreviation gives an empty string.
    for (const TMembro& m : m_membros)
        if (m.abreviacao.compare(abreviacao, Qt::CaseInsensitive) == 0)
            return m.filtro;
    return {};
}

TParam& TQueryGroup::FParametro(const QString& nome)
{
    return m_parametros.ParamByName(nome);
}

void TQueryGroup::PLimpaDefinicao()
{
    // Fields hold a pointer to m_listaMembros and m_chaves points into m_campos, so these are
    // cleared together; -1 marks that no code is loaded.
    m_membros.clear();
    m_listaMembros.clear();
    ClearFields();
    m_parametros.Clear();
    m_tiposParametros.clear();
    m_campos.clear();
    m_chaves.clear();
    m_codigo = -1;
}

// Reads the definition in a fixed order: principal query, other members, fields, group parameters.
// Members are positioned and advanced in this order, so the principal, added as required and with
// no relation, drives the outer loop. Missing or null columns fall back to query code 0, operation
// 'V', type 'T' and parameter type 'T'.
void TQueryGroup::PCarregaAgrupamento(int codigo)
{
    // Stored first because FMontaFiltros reads m_codigo to select each member's filter rows.
    m_codigo = codigo;
    auto consulta = [](const QString& sql) {
        auto q = std::make_unique<TQueryBde>();
        q->DatabaseName = QStringLiteral("roDuduriv");
        q->SQL().SetText(sql);
        return q;
    };
    auto agrup = consulta(QStringLiteral("select QUERYPRINCIPAL from GREL_AGRUP where CODAGRUP = :CodAgrup"));
    agrup->ParamByName(QStringLiteral("CodAgrup")).SetAsInteger(codigo);
    const QList<QVariantList> principal = LeLinhasQueryGroup(*agrup, {QStringLiteral("QUERYPRINCIPAL")});
    PAdicionaQuery(principal.isEmpty() ? 0 : I(principal.first().at(0)), QStringLiteral("PRINCIPAL"), QString(),
                   FMontaFiltros(QStringLiteral("PRINCIPAL")), true);

    auto membros = consulta(QStringLiteral("select CODQUERY, ABREVQUERY, RELACAO, OBRIGATORIO from GREL_AGRUP_QUERIES "
                                           "where CODAGRUP = :CodAgrup"));
    membros->ParamByName(QStringLiteral("CodAgrup")).SetAsInteger(codigo);
    for (const QVariantList& l : LeLinhasQueryGroup(*membros, {QStringLiteral("CODQUERY"), QStringLiteral("ABREVQUERY"),
                                                     QStringLiteral("RELACAO"), QStringLiteral("OBRIGATORIO")})) {
        const QString abrev = TQueryGroupLocal(l.at(1)).trimmed();
        // Only the exact text 'S' marks a member required.
        PAdicionaQuery(I(l.at(0)), abrev, TQueryGroupLocal(l.at(2)), FMontaFiltros(abrev), TQueryGroupLocal(l.at(3)).trimmed() == QLatin1String("S"));
    }

    auto campos = consulta(QStringLiteral("select ABREVQUERY, CAMPO, NOMECAMPO, OPERACAO, TIPO, TAMANHO, MASCARA "
                                          "from GREL_AGRUP_CAMPOS where CODAGRUP = :CodAgrup"));
    campos->ParamByName(QStringLiteral("CodAgrup")).SetAsInteger(codigo);
    for (const QVariantList& l :
         LeLinhasQueryGroup(*campos, {QStringLiteral("ABREVQUERY"), QStringLiteral("CAMPO"), QStringLiteral("NOMECAMPO"),
                            QStringLiteral("OPERACAO"), QStringLiteral("TIPO"), QStringLiteral("TAMANHO"),
                            QStringLiteral("MASCARA")}))
        PAdicionaCampo(TQueryGroupLocal(l.at(0)).trimmed(), TQueryGroupLocal(l.at(1)), TQueryGroupLocal(l.at(2)).trimmed(), LetraQueryGroup(l.at(3), QLatin1Char('V')),
                       LetraQueryGroup(l.at(4), QLatin1Char('T')), I(l.at(5)), TQueryGroupLocal(l.at(6)).trimmed());

    auto params = consulta(QStringLiteral("select PARAMETRO, TIPOPARAM from GREL_AGRUP_PARAM where CODAGRUP = :CodAgrup"));
    params->ParamByName(QStringLiteral("CodAgrup")).SetAsInteger(codigo);
    for (const QVariantList& l : LeLinhasQueryGroup(*params, {QStringLiteral("PARAMETRO"), QStringLiteral("TIPOPARAM")})) {
        const QString nome = TQueryGroupLocal(l.at(0)).trimmed();
        // Values are set later through FParametro; 'Qy' filter rows and '[[name]]' operands read
        // them by name.
        m_parametros.Add(std::make_unique<TParam>(nome));
        m_tiposParametros.push_back({nome, LetraQueryGroup(l.at(1), QLatin1Char('T'))});
    }
}

// Loads the stored SQL of query codigo into a new member query on the current database; an unknown
// code leaves the SQL empty. The same lookup query is then reused to read that query's parameter
// types, default 'T'.
void TQueryGroup::PAdicionaQuery(int codigo, const QString& abreviacao, const QString& relacao, const QString& filtro,
                                 bool obrigatorio)
{
    auto def = std::make_unique<TQueryBde>();
    def->DatabaseName = m_banco;
    def->SQL().SetText(Entidades::RelatorioGerador::SqlQueryPorCodQuery());
    def->ParamByName(QStringLiteral("CodQuery")).SetAsInteger(codigo);
    const QList<QVariantList> sql = LeLinhasQueryGroup(*def, {QStringLiteral("QUERY")});
    TMembro m;
    m.abreviacao = abreviacao;
    m.consulta = std::make_unique<TQueryBde>();
    m.consulta->DatabaseName = m_banco;
    m.consulta->SQL().SetText(sql.isEmpty() ? QString() : TQueryGroupLocal(sql.first().at(0)));
    def->SQL().SetText(QStringLiteral("select PARAMETRO, TIPOPARAM from GREL_QUERY_PARAM where CODQUERY = :CodQuery"));
    def->ParamByName(QStringLiteral("CodQuery")).SetAsInteger(codigo);
    for (const QVariantList& l : LeLinhasQueryGroup(*def, {QStringLiteral("PARAMETRO"), QStringLiteral("TIPOPARAM")}))
        m.tiposParametros.push_back({TQueryGroupLocal(l.at(0)).trimmed(), LetraQueryGroup(l.at(1), QLatin1Char('T'))});
    m.relacao = relacao;
    m.filtro = filtro;
    m.obrigatorio = obrigatorio;
    // The raw pointer stays valid when m_membros grows, because the query lives on the heap behind
    // the member's unique_ptr.
    m_listaMembros.push_back({abreviacao, m.consulta.get()});
    m_membros.push_back(std::move(m));
}

void TQueryGroup::PAdicionaCampo(const QString& abreviacao, const QString& campo, const QString& nome, QChar operacao,
                                 QChar tipo, int tamanho, const QString& mascara)
{
    QString expressao;
    // '*FORMULA' uses the text as an expression, '*TEXTO' quotes it as a constant, anything else
    // refers to a member column as 'ABREV.CAMPO'.
    if (abreviacao.compare(QLatin1String("*FORMULA"), Qt::CaseInsensitive) == 0)
        expressao = campo;
    else if (abreviacao.compare(QLatin1String("*TEXTO"), Qt::CaseInsensitive) == 0)
        expressao = QuotedStr(campo);
    else
        expressao = abreviacao + QLatin1Char('.') + campo.trimmed();
    // Type 'D' adds a date-time column, 'N' a float column, anything else a string column of
    // length tamanho.
    int genero = tvTexto;
    if (tipo == QLatin1Char('D')) {
        AddField(nome, TFieldType::DateTime);
        genero = tvDataHora;
    } else if (tipo == QLatin1Char('N')) {
        AddField(nome, TFieldType::Float);
        genero = tvReal;
    } else {
        AddField(nome, TFieldType::String, tamanho);
    }
    auto c = std::make_unique<TCampoExpr>(this, mascara, operacao, expressao, genero, &m_listaMembros);
    if (operacao == QLatin1Char('V'))
        m_chaves.push_back(c.get());
    // m_campos keeps the AddField order, which PPreencheLinhas relies on to put each value in its
    // column.
    m_campos.push_back({nome, std::move(c)});
}

// Builds one member's filter text from its filter rows. Rows whose TIPORELACAO is 'Qy' become
// 'CAMPOTABELA=PARAMETRO1' entries, each ended by two backslashes, at the front of the text, where
// PAplicaFiltro reads them as parameter bindings. The other rows form a tree: RAMO 0 marks a root,
// otherwise it holds the parent's CODFILTRO. Roots are joined with ' and '.
QString TQueryGroup::FMontaFiltros(const QString& abreviacao)
{
    TQueryBde q;
    q.DatabaseName = QStringLiteral("roDuduriv");
    q.SQL().SetText(QStringLiteral("select CODFILTRO, RAMO, PREDEF, TIPORELACAO, CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, "
                                   "PARAMETRO1, TIPOPARAM2, PARAMETRO2 from GREL_AGRUP_FILTROS "
                                   "where CODAGRUP = :CodAgrup and ABREVQUERY = :AbrevQuery"));
    q.ParamByName(QStringLiteral("CodAgrup")).SetAsInteger(m_codigo);
    q.ParamByName(QStringLiteral("AbrevQuery")).SetAsString(abreviacao);
    const QList<QVariantList> linhas = LeLinhasQueryGroup(
        q, {QStringLiteral("CODFILTRO"), QStringLiteral("RAMO"), QStringLiteral("PREDEF"), QStringLiteral("TIPORELACAO"),
            QStringLiteral("CAMPOTABELA"), QStringLiteral("TIPOFILTRO"), QStringLiteral("TIPOPARAM1"),
            QStringLiteral("PARAMETRO1"), QStringLiteral("TIPOPARAM2"), QStringLiteral("PARAMETRO2")});
    QString texto;
    for (const QVariantList& l : linhas)
        if (TQueryGroupLocal(l.at(3)).trimmed() == QLatin1String("Qy"))
            texto += TQueryGroupLocal(l.at(4)).trimmed() + QLatin1Char('=') + TQueryGroupLocal(l.at(7)).trimmed() + QStringLiteral("\\\\");

    // Operand kinds: 0 raw, 1 quoted, 2 a '[[name]]' placeholder for a group parameter resolved in
    // PAplicaFiltro; any other kind gives empty, which drops comparisons that use it.
    auto operando = [](int tipo, const QString& p) -> QString {
        switch (tipo) {
        case 0: return p;
        case 1: return QuotedStr(p);
        case 2: return QStringLiteral("[[") + p.trimmed() + QStringLiteral("]]");
        }
        return {};
    };
    auto condicao = [&](const QVariantList& l) -> QString {
        // Indices follow the select list: 4 CAMPOTABELA, 5 TIPOFILTRO, 6 and 7 the first operand
        // kind and text, 8 and 9 the second. Comparisons are wrapped in '{{ }}' so placeholders
        // can be resolved block by block.
        const QString c = TQueryGroupLocal(l.at(4)).trimmed();
        const QString p1 = TQueryGroupLocal(l.at(7)), p2 = TQueryGroupLocal(l.at(9));
        const QString a = p1.isEmpty() ? QString() : operando(I(l.at(6)), p1);
        const QString b = p2.isEmpty() ? QString() : operando(I(l.at(8)), p2);
        static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
        const int tipo = I(l.at(5));
        switch (tipo) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            return a.isEmpty() ? QString() : QStringLiteral("{{") + c + QString::fromLatin1(ops[tipo]) + a + QStringLiteral("}}");
        // Patterns: '%' and '_' both become '*', so 'AB%_' turns into 'AB**', compared with = for
        // type 6 or <> for type 7.
        case 6:
        case 7: {
            if (p1.isEmpty())
                return {};
            QString p = p1;
            p.replace(QLatin1Char('%'), QLatin1Char('*')).replace(QLatin1Char('_'), QLatin1Char('*'));
            return c + (tipo == 6 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + QuotedStr(p);
        }
        // Inclusive range with optional bounds, e.g. VALOR with 10 and [[Fim]] gives '{{VALOR >=
        // 10}} and {{VALOR <= [[Fim]]}}'.
        case 8:
            if (!a.isEmpty() && !b.isEmpty())
                return QStringLiteral("{{%1 >= %2}} and {{%3 <= %4}}").arg(c, a, c, b);
            if (!a.isEmpty())
                return QStringLiteral("{{%1 >= %2}}").arg(c, a);
            if (!b.isEmpty())
                return QStringLiteral("{{%1 <= %2}}").arg(c, b);
            return {};
        // Outside the range; either bound may be missing.
        case 9:
            if (!a.isEmpty() && !b.isEmpty())
                return QStringLiteral("{{%1 < %2}} or {{%3 > %4}}").arg(c, a, c, b);
            if (!a.isEmpty())
                return QStringLiteral("{{%1 < %2}}").arg(c, a);
            if (!b.isEmpty())
                return QStringLiteral("{{%1 > %2}}").arg(c, b);
            return {};
        case 10: return c + QStringLiteral(" is Null");
        case 11: return c + QStringLiteral(" is not Null");
        }
        // An unknown filter type yields the bare column name.
        return c;
    };
    // Cada nó com seus filhos numa só unidade entre parênteses.
    std::function<QString(const QVariantList&, int)> unidade = [&](const QVariantList& no, int profundidade) {
        QStringList partes;
        // A node whose PREDEF is 'Qy' contributes only its children.
        const QString cond = TQueryGroupLocal(no.at(2)).trimmed() == QLatin1String("Qy") ? QString() : condicao(no).trimmed();
        if (!cond.isEmpty())
            partes << QLatin1Char('(') + cond + QLatin1Char(')');
        // Children are not visited below depth 64, which ends cycles in RAMO links; the &f == &no
        // test keeps a row from being its own child.
        if (profundidade <= 64)
            for (const QVariantList& f : linhas) {
                if (I(f.at(1)) != I(no.at(0)) || TQueryGroupLocal(f.at(3)).trimmed() == QLatin1String("Qy") || &f == &no)
                    continue;
                const QString u = unidade(f, profundidade + 1);
                if (!u.isEmpty())
                    partes << u;
            }
        // A single part is returned without extra parentheses; several are joined by ' or ' when
        // the node's TIPORELACAO is 'Ou', otherwise by ' and '.
        if (partes.size() <= 1)
            return partes.isEmpty() ? QString() : partes.first();
        const QString conector =
            TQueryGroupLocal(no.at(3)).trimmed() == QLatin1String("Ou") ? QStringLiteral(" or ") : QStringLiteral(" and ");
        return QLatin1Char('(') + partes.join(conector) + QLatin1Char(')');
    };
    QStringList topo;
    for (const QVariantList& l : linhas) {
        if (I(l.at(1)) != 0 || TQueryGroupLocal(l.at(3)).trimmed() == QLatin1String("Qy"))
            continue;
        const QString u = unidade(l, 0);
        if (!u.isEmpty())
            topo << u;
    }
    // Example: one 'Qy' row with COD and Cli plus one root 'VALOR = 5' give 'COD=Cli', two
    // backslashes, then '({{VALOR = 5}})'.
    return texto + topo.join(QStringLiteral(" and "));
}

TQueryBde* TQueryGroup::FMembro(const QString& abreviacao) const
{
    // Throws for an unknown abbreviation, so a relation naming a missing member aborts
    // positioning.
    for (const auto& [nome, consulta] : m_listaMembros)
        if (nome.compare(abreviacao, Qt::CaseInsensitive) == 0)
            return consulta;
    throw Exception(QStringLiteral("Consulta '%1' não pertence ao agrupamento").arg(abreviacao));
}

void TQueryGroup::PAtribuiPorTipo(TParam& parametro, QChar tipo, const QVariant& valor)
{
    if (valor.isNull()) {
        parametro.Clear();
        return;
    }
    if (tipo == QLatin1Char('D'))
        parametro.SetAsDateTime(ValoresDb::VariantParaDataHora(valor));
    else if (tipo == QLatin1Char('N'))
        parametro.SetAsFloat(ValoresDb::VariantParaFloat(valor));
    else if (tipo == QLatin1Char('I'))
        parametro.SetAsInteger(int(ValoresDb::VariantParaInteiro(valor)));
    else
        parametro.SetAsString(valor.metaType().id() == QMetaType::Double ? FTextoReal(valor.toDouble()) : FValorParaTexto(valor));
}

namespace {

// One 'left = right' pair of a relation, each side split at its first dot into abbreviation and
// column.
struct TItemRelacao {
    QString abrevEsq, colunaEsq, abrevDir, colunaDir;
};

// Splits a relation at '&'; items without '=' are dropped and a side without a dot has an empty
// abbreviation. Example: '*CodCli = PRINCIPAL.CODCLI' gives left column '*CodCli' and right
// PRINCIPAL with CODCLI.
std::vector<TItemRelacao> ItensRelacao(const QString& relacao)
{
    std::vector<TItemRelacao> r;
    for (const QString& bruto : relacao.split(QLatin1Char('&'))) {
        const QString item = bruto.trimmed();
        const int igual = item.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString esq = item.left(igual).trimmed(), dir = item.mid(igual + 1).trimmed();
        TItemRelacao i;
        const int pe = esq.indexOf(QLatin1Char('.')), pd = dir.indexOf(QLatin1Char('.'));
        i.abrevEsq = pe < 0 ? QString() : esq.left(pe).trimmed();
        i.colunaEsq = pe < 0 ? esq : esq.mid(pe + 1).trimmed();
        i.abrevDir = pd < 0 ? QString() : dir.left(pd).trimmed();
        i.colunaDir = pd < 0 ? dir : dir.mid(pd + 1).trimmed();
        r.push_back(i);
    }
    return r;
}

} // namespace

void TQueryGroup::PAtribuiParametrosRelacao(TMembro& membro)
{
    // Relation items whose left column starts with '*' set the SQL parameter named after the '*'
    // from the right member's current row, or null at its Eof. Every parameter is cleared first,
    // so ones not named in the relation stay null.
    TParams& params = membro.consulta->Params();
    for (int i = 0; i < params.Count(); ++i)
        params.Items(i).Clear();
    for (const TItemRelacao& item : ItensRelacao(membro.relacao)) {
        if (!item.colunaEsq.startsWith(QLatin1Char('*')))
            continue;
        TQueryBde* outro = FMembro(item.abrevDir);
        const QVariant valor = outro->Eof() ? QVariant() : outro->FieldByName(item.colunaDir).Value();
        const QString nome = item.colunaEsq.mid(1);
        QChar tipo = QLatin1Char('T');
        for (const auto& [n, t] : membro.tiposParametros)
            if (n.compare(nome, Qt::CaseInsensitive) == 0)
                tipo = t;
        // An integer value turns the default text type into integer, so an unlisted parameter is
        // not bound as text.
        if (valor.metaType().id() == QMetaType::Int || valor.metaType().id() == QMetaType::LongLong)
            tipo = tipo == QLatin1Char('T') ? QLatin1Char('I') : tipo;
        for (TParam* p : Parametros(params, nome))
            PAtribuiPorTipo(*p, tipo, valor);
    }
}

void TQueryGroup::PAplicaFiltro(TMembro& membro)
{
    // Relation items without '*' become "column='value'" links to other members' current rows,
    // quoted even for numbers and empty at Eof. Then the leading 'Qy' entries bind SQL parameters,
    // and each '{{ }}' block has its first '[[name]]' replaced by the formatted group parameter.
    QStringList ligacoes;
    for (const TItemRelacao& item : ItensRelacao(membro.relacao)) {
        if (item.colunaEsq.isEmpty() || item.colunaEsq.startsWith(QLatin1Char('*')))
            continue;
        TQueryBde* outro = FMembro(item.abrevDir);
        const QString valor = outro->Eof() ? QString() : FTextoFiltro(outro->FieldByName(item.colunaDir));
        ligacoes << item.colunaEsq + QLatin1Char('=') + QuotedStr(valor);
    }
    QString resto = membro.filtro;
    const QString separador = QStringLiteral("\\\\");
    int corte;
    // Consumes each entry that ends with the separator; what follows the last separator is the
    // condition text.
    while ((corte = resto.indexOf(separador)) >= 0) {
        const QString item = resto.left(corte);
        resto = resto.mid(corte + separador.size());
        const int igual = item.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString nomeSql = item.left(igual).trimmed(), nomeGrupo = item.mid(igual + 1).trimmed();
        // The SQL parameter takes the group parameter's value, typed by the member's own parameter
        // list.
        TParam& origem = FParametro(nomeGrupo);
        QChar tipo = QLatin1Char('T');
        for (const auto& [n, t] : membro.tiposParametros)
            if (n.compare(nomeSql, Qt::CaseInsensitive) == 0)
                tipo = t;
        for (TParam* p : Parametros(membro.consulta->Params(), nomeSql))
            PAtribuiPorTipo(*p, tipo, origem.Value());
    }
    // Os operandos "[[parâmetro]]" dentro dos blocos "{{ }}".
    int abre;
    // Each pass strips the braces of one block, so the next search moves on; an unclosed block
    // ends the loop and stays in the text.
    while ((abre = resto.indexOf(QStringLiteral("{{"))) >= 0) {
        const int fecha = resto.indexOf(QStringLiteral("}}"), abre);
        if (fecha < 0)
            break;
        const QString bloco = resto.mid(abre, fecha + 2 - abre);
        QString resolvido = bloco;
        const int a = resolvido.indexOf(QStringLiteral("[[")), b = resolvido.indexOf(QStringLiteral("]]"));
        if (a >= 0 && b > a) {
            const QString nome = resolvido.mid(a + 2, b - a - 2);
            TParam& p = FParametro(nome.trimmed());
            QChar tipo = QLatin1Char('T');
            for (const auto& [n, t] : m_tiposParametros)
                if (n.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
                    tipo = t;
            QString valor;
            const QVariant v = p.Value();
            // Integers as digits, numbers through FTextoReal with every '.' removed, dates as
            // MM/dd/yyyy, anything else quoted. The type letter comes from the group parameter
            // list, but the value's own type is checked first.
            if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
                valor = QString::number(v.toLongLong());
            else if (tipo == QLatin1Char('N') || v.metaType().id() == QMetaType::Double)
                valor = v.isNull() ? QString() : FTextoReal(ValoresDb::VariantParaFloat(v)).remove(QLatin1Char('.'));
            else if (tipo == QLatin1Char('D') || v.metaType().id() == QMetaType::QDateTime)
                valor = v.isNull() ? QString() : ValoresDb::VariantParaDataHora(v).date().toString(QStringLiteral("MM/dd/yyyy"));
            else
                valor = QuotedStr(FValorParaTexto(v));
            resolvido.replace(a, b + 2 - a, valor);
        }
        resolvido.remove(QStringLiteral("{{")).remove(QStringLiteral("}}"));
        // Every identical block is replaced at once.
        resto.replace(bloco, resolvido);
    }
    resto = resto.trimmed();
    QString filtro;
    // Example: link "CODCLI='7'" and rest 'VALOR = 5' give "(CODCLI='7') and (VALOR = 5)".
    if (!ligacoes.isEmpty() && !resto.isEmpty())
        filtro = QLatin1Char('(') + ligacoes.join(QStringLiteral(" and ")) + QStringLiteral(") and (") + resto + QLatin1Char(')');
    else if (!ligacoes.isEmpty())
        filtro = ligacoes.join(QStringLiteral(" and "));
    else
        filtro = resto;
    membro.consulta->SetFilter(filtro);
    membro.consulta->SetFiltered(true);
}

void TQueryGroup::PPosicionaQueries(int inicio)
{
    // Members from index inicio on are redone in order, because each one's parameters and filter
    // read the current rows of members before it. Members with SQL parameters are closed, get new
    // parameter values and filter, and reopen; the others are only refiltered. Each ends on its
    // first row, or at Eof if nothing passes.
    for (size_t i = size_t(inicio); i < m_membros.size(); ++i) {
        TMembro& m = m_membros[i];
        if (m.consulta->Params().Count() > 0) {
            m.consulta->Close();
            PAtribuiParametrosRelacao(m);
            PAplicaFiltro(m);
            m.consulta->Open();
        } else {
            PAplicaFiltro(m);
        }
        if (!m.consulta->Active())
            m.consulta->Open();
        m.consulta->First();
    }
}

void TQueryGroup::PAvanca()
{
    // Steps to the next combination like an odometer: the last member moves first; when it reaches
    // Eof the one before it moves, and every member after one that found a row is repositioned.
    // Example with P, A, B: B hits Eof, A finds a row, so B is redone for A's new row. When the
    // principal reaches Eof the walk is over.
    for (int j = int(m_membros.size()) - 1; j >= 0; --j) {
        TQueryBde& q = *m_membros[size_t(j)].consulta;
        q.Next();
        if (!q.Eof()) {
            PPosicionaQueries(j + 1);
            return;
        }
        if (j == 0)
            return;
    }
}

bool TQueryGroup::FObrigatoriaVazia() const
{
    // True when any required member currently has no rows.
    for (const TMembro& m : m_membros)
        if (m.obrigatorio && m.consulta->IsEmpty())
            return true;
    return false;
}

void TQueryGroup::PPulaObrigatorias()
{
    // Skips combinations until every required member has rows or the principal is exhausted; the
    // principal is itself required. m_membros must not be empty here.
    while (!m_membros.front().consulta->Eof() && FObrigatoriaVazia())
        PAvanca();
}

bool TQueryGroup::FProximoGrupo()
{
    // Builds the next group and returns false once the principal is exhausted. The combination
    // that changes a key is left in place and starts the next call's group. Example: keys A, A, B,
    // A give groups of 2, 1 and 1 combinations, because only consecutive equal keys merge.
    TQueryBde& principal = *m_membros.front().consulta;
    PPulaObrigatorias();
    if (principal.Eof())
        return false;
    for (auto& [nome, c] : m_campos)
        c->PZera();
    // Keys are stored from the group's first combination, so its first loop pass never sees a
    // change.
    for (TCampoExpr* k : m_chaves)
        k->PGuardaValor();
    for (;;) {
        // Combinações sem linhas num membro obrigatório nunca entram, no
        // início ou no meio de um grupo.
        PPulaObrigatorias();
        if (principal.Eof())
            break;
        bool mudou = false;
        for (TCampoExpr* k : m_chaves)
            if (k->FMudou()) {
                mudou = true;
                break;
            }
        if (mudou)
            break;
        for (auto& [nome, c] : m_campos)
            c->PAcumula();
        for (TCampoExpr* k : m_chaves)
            k->PGuardaValor();
        // Advances only after accumulating, so the next pass judges the following combination.
        PAvanca();
    }
    return true;
}

void TQueryGroup::PPreencheLinhas(QList<QVector<QVariant>>& linhas)
{
    // One row per group, columns in m_campos order. A field with empty text becomes null; dates
    // are converted back from day numbers, reals stay doubles, others are stored as text. Rows are
    // then stable-sorted column by column, and rows equal in every compared column keep their walk
    // order.
    while (FProximoGrupo()) {
        QVector<QVariant> linha;
        for (auto& [nome, c] : m_campos) {
            if (c->FTexto().isEmpty()) {
                linha << QVariant();
                continue;
            }
            switch (c->Tipo()) {
            case tvDataHora: linha << QVariant(DataHoraDe(c->FValor())); break;
            case tvReal: linha << QVariant(c->FValor()); break;
            default: linha << QVariant(c->FTexto());
            }
        }
        linhas << linha;
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        for (int i = 0; i < a.size() && i < b.size(); ++i) {
            const int c = ValoresDb::ComparaValores(a[i], b[i]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

void TQueryGroup::AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas)
{
    // The base call runs first, then its rows are discarded and replaced by the groups; with no
    // members the table opens empty.
    TMemTable::AbreDados(campos, linhas);
    linhas.clear();
    if (m_membros.empty())
        return;
    // The function query is opened before positioning so expressions can use user functions; an
    // unset database falls back to a fixed name.
    m_funcoes->DatabaseName = m_banco.isEmpty() ? QStringLiteral("roDuduriv") : m_banco;
    m_funcoes->Open();
    PPosicionaQueries(0);
    PPreencheLinhas(linhas);
}

void TQueryGroup::FechaDados()
{
    // Closes open member queries and the function query before the base table.
    for (TMembro& m : m_membros)
        if (m.consulta->Active())
            m.consulta->Close();
    if (m_funcoes->Active())
        m_funcoes->Close();
    TMemTable::FechaDados();
}
