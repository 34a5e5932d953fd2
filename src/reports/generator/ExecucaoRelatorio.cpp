/*
 * Runs a stored report layout: it reads the layout's queries, filters and band tree from the
 * layout tables, opens each data source, then walks the records and lays the bands out as
 * fixed-width text lines. PExecutaRelatorio sets the order: PCriaFontes builds and filters the
 * sources, PMontaBandas loads the band tree and its work lists, and PImprimeRelatorio prints. Band
 * fields evaluate through m_contexto, whose resolver maps 'source.field' to the current record and
 * ':name' to the values in m_valores. Printed lines are gathered in m_linhasImpressas and handed
 * to PImprimeColuna only once the whole report is built.
 */
#include "reports/generator/ExecucaoRelatorio.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/entidades/RelatorioGerador.h"
#include "core/ui/FrmBasico.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "reports/generator/QueryGroup.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QRegularExpression>

namespace {

// Day counts used by expressions and filters are doubles measured from this day: the whole part is
// days and the fraction is the part of a day.
const QDate kDiaZero(1899, 12, 30);

double DiasDe(const QDateTime& momento)
{
    // Example: a moment two days after kDiaZero at 18:00 gives 2 + 64800000 / 86400000 = 2.75.
    return double(kDiaZero.daysTo(momento.date())) + momento.time().msecsSinceStartOfDay() / 86400000.0;
}

// Linhas de uma consulta do layout, com as colunas na ordem da consulta.
QList<QVariantList> LeLinhas(TQueryBde& q)
{
    QList<QVariantList> r;
    // Every row is copied into plain variants and the query is closed, so the result outlives the
    // query and callers can reuse it for the next lookup.
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList linha;
        for (int i = 0; i < q.FieldCount(); ++i)
            linha << q.Fields(i).Value();
        r << linha;
    }
    q.Close();
    return r;
}

// Null reads as empty text or as 0, so missing columns in the layout tables fall back to defaults.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
int Inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
QChar Letra(const QVariant& v)
{
    const QString t = Texto(v);
    // Empty or null gives a blank; otherwise the first character is upper-cased, so 'd' and 'D'
    // compare the same.
    return t.isEmpty() ? QLatin1Char(' ') : t.at(0).toUpper();
}

// Consultas de layout: só selects, que leem e nada gravam.
void VerificaSomenteLeitura(const QString& sql)
{
    // Block comments (non-greedy, across lines) and line comments are removed first, so a leading
    // comment cannot hide the first keyword.
    static const QRegularExpression comentarios(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QString t = sql;
    t.remove(comentarios);
    t = t.trimmed();
    // Only the first keyword is checked, ignoring case; text that does not start with select or
    // with throws before any dataset is created.
    if (!t.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
        !t.startsWith(QLatin1String("with"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("A consulta do relatório só pode ler dados (select)."));
}

} // namespace

// ---------------------------------------------------------------------------
// Filtro.

namespace {

// Turns a filter parameter into condition text by its type: 0 keeps the text as written, 1 quotes
// it, 2 looks it up as a report value through valor. An empty result means the operand is absent,
// and the caller drops or narrows the condition.
QString Operando(int tipo, const QString& texto, const std::function<TExpression*(const QString&)>& valor)
{
    switch (tipo) {
    case 0: return texto;
    case 1: return QuotedStr(texto);
    case 2: {
        TExpression* v = valor ? valor(texto.trimmed()) : nullptr;
        // A missing lookup function, an unknown name or a value whose text is blank all give an
        // empty operand.
        if (!v || v->FValorTexto().trimmed().isEmpty())
            return {};
        if (v->FTipoValor() == tvDataHora) {
            const qint64 dias = qint64(std::floor(v->FValorDataHora()));
            // Date values keep only whole days and print as month/day/year; e.g. 3.9 floors to 3,
            // the date three days after kDiaZero.
            return kDiaZero.addDays(dias).toString(QStringLiteral("MM/dd/yyyy"));
        }
        return QuotedStr(v->FValorTexto());
    }
    }
    return {};
}

// Builds one condition on campoTabela from tipoFiltro: 0 to 5 are the comparisons in ops order, 6
// and 7 equal or not equal to a pattern, 8 a range, 9 outside a range, 10 and 11 null tests. Any
// other type gives an empty string, which callers skip.
QString Condicao(const TLinhaFiltro& l, const std::function<TExpression*(const QString&)>& valor)
{
    const QString c = l.campoTabela;
    const QString a = Operando(l.tipoParam1, l.parametro1, valor);
    const QString b = Operando(l.tipoParam2, l.parametro2, valor);
    // The index is tipoFiltro itself; e.g. type 4 on PRECO with a quoted operand 10 gives "PRECO
    // <= '10'".
    static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
    switch (l.tipoFiltro) {
    case 0: case 1: case 2: case 3: case 4: case 5:
        return a.isEmpty() ? QString() : c + QString::fromLatin1(ops[l.tipoFiltro]) + a;
    case 6:
    case 7: {
        if (l.parametro1.isEmpty())
            return {};
        // Patterns use parametro1 as written, not the typed operand; both % and _ become *, so AB%
        // turns into "= 'AB*'".
        QString p = l.parametro1;
        p.replace(QLatin1Char('%'), QLatin1Char('*')).replace(QLatin1Char('_'), QLatin1Char('*'));
        return c + (l.tipoFiltro == 6 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + QuotedStr(p);
    }
    case 8:
        // With both bounds the range is inclusive; with one bound only that side is tested; with
        // none the condition disappears.
        if (!a.isEmpty() && !b.isEmpty())
            return QStringLiteral("%1 >= %2 and %3 <= %4").arg(c, a, c, b);
        if (!a.isEmpty())
            return QStringLiteral("%1 >= %2").arg(c, a);
        if (!b.isEmpty())
            return QStringLiteral("%1 <= %2").arg(c, b);
        return {};
    case 9:
        // The complement of case 8: values below the first bound or above the second.
        if (!a.isEmpty() && !b.isEmpty())
            return QStringLiteral("%1 < %2 or %3 > %4").arg(c, a, c, b);
        if (!a.isEmpty())
            return QStringLiteral("%1 < %2").arg(c, a);
        if (!b.isEmpty())
            return QStringLiteral("%1 > %2").arg(c, b);
        return {};
    case 10: return c + QStringLiteral(" is Null");
    case 11: return c + QStringLiteral(" is not Null");
    }
    return {};
}

// Um nó com seus descendentes, como uma unidade entre parênteses.
QString Unidade(const std::vector<TLinhaFiltro>& linhas, const TLinhaFiltro& no,
                const std::function<TExpression*(const QString&)>& valor, int profundidade)
{
    // The node's own condition comes first, then each child's unit; a child is any line whose ramo
    // equals this node's codFiltro, except 'Qy' lines, which set query parameters instead, and the
    // node itself.
    QStringList partes;
    const QString cond = Condicao(no, valor);
    if (!cond.trimmed().isEmpty())
        partes << QLatin1Char('(') + cond + QLatin1Char(')');
    // Ramos em ciclo não se repetem sem fim.
    if (profundidade <= 64)
        for (const TLinhaFiltro& f : linhas) {
            if (f.ramo != no.codFiltro || f.tipoRelacao == QLatin1String("Qy") || &f == &no)
                continue;
            // Past depth 64 a node keeps only its own condition.
            const QString filho = Unidade(linhas, f, valor, profundidade + 1);
            if (!filho.isEmpty())
                partes << filho;
        }
    // A single part is returned without extra parentheses; no parts means the whole subtree adds
    // nothing.
    if (partes.size() <= 1)
        return partes.isEmpty() ? QString() : partes.first();
    // Sem "E" nem "Ou" os filhos somam-se com "and", como os nós do topo.
    const QString conector = no.tipoRelacao == QLatin1String("Ou") ? QStringLiteral(" or ") : QStringLiteral(" and ");
    // The node's own condition shares the connector with its children; e.g. an "Ou" node with
    // condition a and children x and y gives "((a) or (x) or (y))".
    return QLatin1Char('(') + partes.join(conector) + QLatin1Char(')');
}

} // namespace

// Top-level lines are those with ramo 0 that are not 'Qy'; each becomes a unit with its
// descendants, and the units are joined with and. Lines whose ramo names no existing node are
// never reached, and no usable condition gives an empty string.
QString FMontaTextoFiltro(const std::vector<TLinhaFiltro>& linhas,
                     const std::function<TExpression*(const QString&)>& valorParametro)
{
    QStringList partes;
    for (const TLinhaFiltro& l : linhas) {
        if (l.ramo != 0 || l.tipoRelacao == QLatin1String("Qy"))
            continue;
        const QString no = Unidade(linhas, l, valorParametro, 0);
        if (!no.isEmpty())
            partes << no;
    }
    return partes.join(QStringLiteral(" and "));
}

// Copies an expression's value into a query parameter with the matching setter; any type other
// than text, date, real or integer is set as the logical value.
void PAtribuiParametro(TParam& parametro, TExpression& valor)
{
    switch (valor.FTipoValor()) {
    case tvTexto: parametro.SetAsString(valor.FValorTexto()); break;
    case tvDataHora: {
        const double d = valor.FValorDataHora();
        // The day count is rounded to whole milliseconds and split into days and time of day; e.g.
        // 1.25 gives 108000000 ms, one day after kDiaZero at 06:00.
        const qint64 ms = qint64(std::llround(d * 86400000.0));
        parametro.SetAsDateTime(QDateTime(kDiaZero.addDays(ms / 86400000), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000))));
        break;
    }
    case tvReal: parametro.SetAsFloat(valor.FValorReal()); break;
    case tvInteiro: parametro.SetAsInteger(valor.FValorInteiro()); break;
    default: parametro.SetValue(valor.FValorLogico()); break;
    }
}

// ---------------------------------------------------------------------------

TExecucaoRelatorio::TExecucaoRelatorio(int codLayout, TDataSet* funcoes, TPrintFast& impressora)
    : m_codLayout(codLayout), m_funcoes(funcoes), m_pf(impressora)
{
    m_contexto.funcoes = funcoes;
    // The resolver ignores the parameter list and answers from the identifier alone, through
    // FResolveIdentificador.
    m_contexto.resolve = [this](const QString& id, TListaParametros&) { return FResolveIdentificador(id); };
}

TExecucaoRelatorio::~TExecucaoRelatorio()
{
    // Bands are released before sources, the same order as the cleanup guard in PExecutaRelatorio.
    PLiberaBandas();
    PLiberaFontes();
}

TDataSet* TExecucaoRelatorio::FFonte(const QString& nome) const
{
    // Names match ignoring case; with duplicate names the first wins, and an unknown name gives
    // null.
    for (const TFonte& f : m_fontes)
        if (f.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return f.dados.get();
    return nullptr;
}

TExpression* TExecucaoRelatorio::FValorParametro(const QString& nome) const
{
    // Also case-insensitive and first match wins; the value stays owned by m_valores.
    for (const auto& [n, v] : m_valores)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v.get();
    return nullptr;
}

void TExecucaoRelatorio::PExecutaRelatorio(TValoresParametros valores)
{
    // The values are kept for the whole run, since filters and ':name' identifiers read them
    // through FValorParametro.
    m_valores = std::move(valores);
    // A execução só lê: suas consultas correm numa transação própria que
    // termina desfeita, e nada que um texto de consulta faça fica gravado.
    TConexao* banco = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // A transaction is opened only on a connected connection with none already open; an outer
    // transaction is left untouched and is not rolled back here.
    const bool transacaoPropria = banco && banco->Connected() && !banco->InTransaction();
    if (transacaoPropria)
        banco->StartTransaction();
    // The destructor runs on normal return and during exceptions, so bands, sources and parameter
    // values are freed either way; a rollback error is swallowed so it cannot escape a destructor
    // while unwinding.
    struct Limpeza {
        TExecucaoRelatorio* e;
        TConexao* banco;
        bool transacaoPropria;
        ~Limpeza()
        {
            e->PLiberaBandas();
            e->PLiberaFontes();
            e->m_valores.clear();
            try {
                if (transacaoPropria && banco->InTransaction())
                    banco->Rollback();
            } catch (...) {
            }
        }
    } limpeza{this, banco, transacaoPropria};
    // Sources must exist and be open before bands are built, and bands must be complete before
    // printing reads records through the resolver.
    PCriaFontes();
    for (TFonte& f : m_fontes)
        f.dados->Open();
    PMontaBandas();
    PImprimeRelatorio();
}

void TExecucaoRelatorio::PCriaFontes()
{
    TQueryBde q;
    q.DatabaseName = QStringLiteral("RoDuduriv");
    q.SQL().SetText(QStringLiteral("select ABREVQUERY, CODQUERY from GREL_LAYOUTS_QUERIES where CODLAYOUT = :CodLayout"));
    q.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    for (const QVariantList& linha : LeLinhas(q)) {
        const QString nome = Texto(linha.at(0)).trimmed();
        const int codigo = int(linha.at(1).isNull() ? 0 : linha.at(1).toDouble());
        // Codes above 4999 are loaded as query groups; lower codes fetch stored SQL text through
        // SqlQueryPorCodQuery. A null code reads as 0 and takes the SQL path.
        if (codigo > 4999) {
            auto grupo = std::make_unique<TQueryGroup>();
            grupo->PDefineBanco(QStringLiteral("RoDuduriv"));
            grupo->PCarregaAgrupamento(codigo);
            // The reference is taken before the unique_ptr moves into m_fontes; the object itself
            // does not move, so the reference stays valid for PAplicaFiltros.
            TDataSet& fonte = *grupo;
            m_fontes.push_back({nome, std::move(grupo)});
            PAplicaFiltros(fonte, nome);
            continue;
        }
        TQueryBde consulta;
        consulta.DatabaseName = QStringLiteral("RoDuduriv");
        consulta.SQL().SetText(Entidades::RelatorioGerador::SqlQueryPorCodQuery());
        consulta.ParamByName(QStringLiteral("CodQuery")).SetAsInteger(codigo);
        const QList<QVariantList> sql = LeLinhas(consulta);
        // A code with no stored SQL stops the run with an exception; the guard in
        // PExecutaRelatorio still cleans up.
        if (sql.isEmpty())
            throw Exception(QStringLiteral("Consulta %1 não encontrada!").arg(codigo));
        // Only the first returned row is used, and its text is checked before it becomes a query.
        VerificaSomenteLeitura(Texto(sql.at(0).at(0)));
        auto dados = std::make_unique<TQueryBde>();
        dados->DatabaseName = QStringLiteral("RoDuduriv");
        dados->SQL().SetText(Texto(sql.at(0).at(0)));
        TDataSet& fonte = *dados;
        m_fontes.push_back({nome, std::move(dados)});
        PAplicaFiltros(fonte, nome);
    }
}

// Reads every filter line of this source and uses them twice: 'Qy' lines set query parameters from
// report values, and all other lines become the filter expression placed on the dataset.
void TExecucaoRelatorio::PAplicaFiltros(TDataSet& fonte, const QString& nome)
{
    TQueryBde q;
    q.DatabaseName = QStringLiteral("RoDuduriv");
    q.SQL().SetText(QStringLiteral(
        "select CODFILTRO, RAMO, TIPORELACAO, CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1, TIPOPARAM2, PARAMETRO2 "
        "from GREL_LAYOUTS_FILTROS where CODLAYOUT = :CodLayout and ABREVQUERY = :AbrevQuery"));
    q.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    q.ParamByName(QStringLiteral("AbrevQuery")).SetAsString(nome);
    std::vector<TLinhaFiltro> linhas;
    for (const QVariantList& l : LeLinhas(q)) {
        TLinhaFiltro f;
        f.codFiltro = Inteiro(l.at(0));
        f.ramo = Inteiro(l.at(1));
        f.tipoRelacao = Texto(l.at(2)).trimmed();
        f.campoTabela = Texto(l.at(3)).trimmed();
        f.tipoFiltro = Inteiro(l.at(4));
        f.tipoParam1 = Inteiro(l.at(5));
        f.parametro1 = Texto(l.at(6));
        f.tipoParam2 = Inteiro(l.at(7));
        f.parametro2 = Texto(l.at(8));
        linhas.push_back(f);
    }
    // A query group takes priority over a plain query; a dataset of any other kind receives no
    // parameters.
    auto* consulta = dynamic_cast<TQuery*>(&fonte);
    auto* grupo = dynamic_cast<TQueryGroup*>(&fonte);
    for (const TLinhaFiltro& f : linhas) {
        if (f.tipoRelacao != QLatin1String("Qy"))
            continue;
        // On a 'Qy' line parametro1 names the report value and campoTabela the query parameter; a
        // value that was not supplied leaves the parameter as it was.
        TExpression* valor = FValorParametro(f.parametro1.trimmed());
        if (!valor)
            continue;
        if (grupo) {
            PAtribuiParametro(grupo->FParametro(f.campoTabela), *valor);
        } else if (consulta) {
            // Um nome usado duas vezes no texto tem duas entradas: todas recebem o valor.
            bool achou = false;
            for (int i = 0; i < consulta->Params().Count(); ++i)
                if (consulta->Params().Items(i).Name().compare(f.campoTabela, Qt::CaseInsensitive) == 0) {
                    PAtribuiParametro(consulta->Params().Items(i), *valor);
                    achou = true;
                }
            if (!achou)
                consulta->ParamByName(f.campoTabela);
        }
    }
    const QString filtro = FMontaTextoFiltro(linhas, [this](const QString& n) { return FValorParametro(n); });
    m_filtrosAplicados.push_back({nome, filtro});
    // O filtro age sobre as linhas em memória, nunca vira SQL.
    fonte.SetFilter(filtro);
    fonte.SetFiltered(true);
}

void TExecucaoRelatorio::PLiberaFontes()
{
    // Only active datasets are closed; clearing the list then destroys every source.
    for (TFonte& f : m_fontes)
        if (f.dados && f.dados->Active())
            f.dados->Close();
    m_fontes.clear();
}

TExpressao TExecucaoRelatorio::FResolveIdentificador(const QString& identificador)
{
    // The first dot splits the name; e.g. VENDAS.TOTAL looks up source VENDAS and its field TOTAL.
    const int ponto = identificador.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        TDataSet* fonte = FFonte(identificador.left(ponto));
        // An unknown or closed source, or an unknown field, resolves to null.
        if (!fonte || !fonte->Active())
            return nullptr;
        TField* campo = fonte->FindField(identificador.mid(ponto + 1));
        if (!campo)
            return nullptr;
        TExpressao r;
        // Past the last record or on a null field a typed empty value is used: 0, false, 0.0, day
        // 0 or empty text.
        const bool nulo = fonte->Eof() || campo->IsNull();
        switch (campo->DataType()) {
        case TFieldType::Integer:
        case TFieldType::LargeInt: r = std::make_unique<TIntegerLiteral>(nulo ? 0 : int32_t(campo->AsLargeInt())); break;
        case TFieldType::Boolean: r = std::make_unique<TBooleanLiteral>(nulo ? false : campo->AsBoolean()); break;
        case TFieldType::Float: r = std::make_unique<TFloatLiteral>(nulo ? 0 : campo->AsFloat()); break;
        case TFieldType::Date:
        case TFieldType::Time:
        case TFieldType::DateTime:
            r = std::make_unique<TDateTimeLiteral>(nulo ? 0 : DiasDe(campo->AsDateTime()));
            break;
        default: r = std::make_unique<TStringLiteral>(nulo ? QString() : campo->AsString());
        }
        return r;
    }
    // A leading colon reads a report value; e.g. :INICIO looks up INICIO and returns a new literal
    // of the same type on each call.
    if (identificador.startsWith(QLatin1Char(':'))) {
        TExpression* v = FValorParametro(identificador.mid(1));
        if (!v)
            return nullptr;
        switch (v->FTipoValor()) {
        case tvDataHora: return std::make_unique<TDateTimeLiteral>(v->FValorDataHora());
        case tvReal: return std::make_unique<TFloatLiteral>(v->FValorReal());
        case tvInteiro: return std::make_unique<TIntegerLiteral>(v->FValorInteiro());
        case tvLogico: return std::make_unique<TBooleanLiteral>(v->FValorLogico());
        default: return std::make_unique<TStringLiteral>(v->FValorTexto());
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Bandas.

void TExecucaoRelatorio::PMontaBandas()
{
    // Existing bands are dropped first, so a second build does not stack on the first.
    PLiberaBandas();
    TQueryBde q;
    q.DatabaseName = QStringLiteral("RoDuduriv");
    q.SQL().SetText(QStringLiteral("select CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, ALTURABANDA, BORDASUP, BORDAINF "
                                   "from GREL_LAYOUTS_BANDAS where CODLAYOUT = :CodLayout"));
    q.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    // All band rows are read once and handed down, so children are found in memory rather than by
    // more queries.
    const QList<QVariantList> linhas = LeLinhas(q);
    // Cabeçalho e rodapé do relatório primeiro: os totais de um rodapé não
    // dependem da ordem em que o banco devolve as linhas.
    for (int passo = 0; passo < 2; ++passo) {
        for (const QVariantList& l : linhas) {
            // Only rows with CODBANDAPAI 0 are roots; their children are loaded by FCarregaBanda
            // from the same list.
            if (Inteiro(l.at(1)) != 0)
                continue;
            const int tipo = Inteiro(l.at(2));
            // Main bands have tipo 1000 to 1999, as integer division by 1000 gives 1; e.g. 1500 /
            // 1000 = 1.
            const bool principal = tipo / 1000 == 1;
            // With several root rows of type 0 or 1, the last one read replaces the earlier ones.
            if (passo == 0 && tipo == 0)
                m_cabecalho = FCarregaBanda(nullptr, l, linhas);
            else if (passo == 0 && tipo == 1)
                m_rodape = FCarregaBanda(nullptr, l, linhas);
            else if (passo == 1 && principal)
                m_principais.push_back(FCarregaBanda(nullptr, l, linhas));
        }
    }
    // Work lists are built only after every root exists, since each main band also takes the
    // report header and footer fields.
    for (auto& p : m_principais)
        PListasDeTrabalho(*p, m_cabecalho.get(), m_rodape.get());
}

std::unique_ptr<TBanda> TExecucaoRelatorio::FCarregaBanda(TBanda* pai, const QVariantList& l,
                                                           const QList<QVariantList>& linhas)
{
    // Builds one band from its row, then its fields and grouping formulas, then its children
    // recursively.
    auto banda = std::make_unique<TBanda>(pai);
    const int codBanda = Inteiro(l.at(0));
    banda->tipo = Inteiro(l.at(2));
    // Only 'S' prints the band; any other value, null included, hides it, though its fields are
    // still reset after each visit.
    banda->impressa = Texto(l.at(3)) == QLatin1String("S");
    banda->altura = Inteiro(l.at(4));
    banda->bordaSup = Inteiro(l.at(5));
    banda->bordaInf = Inteiro(l.at(6));

    TQueryBde campos;
    campos.DatabaseName = QStringLiteral("RoDuduriv");
    campos.SQL().SetText(QStringLiteral("select ABREVQUERY, CAMPO, OPERACAO, TIPO, MASCARA, LINHA, COLUNA, ALTURA, "
                                        "LARGURA, ALINHAMENTO from GREL_LAYOUTS_BANDAS_CAMPOS "
                                        "where CODLAYOUT = :CodLayout and CODBANDA = :CodBanda"));
    campos.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    campos.ParamByName(QStringLiteral("CodBanda")).SetAsInteger(codBanda);
    for (const QVariantList& c : LeLinhas(campos)) {
        auto campo = std::make_unique<TCampoBanda>(banda.get(), &m_contexto);
        const QChar tipo = Letra(c.at(3));
        // 'D' gives type 1, 'N' gives 2, anything else 0.
        campo->tipo = tipo == QLatin1Char('D') ? 1 : tipo == QLatin1Char('N') ? 2 : 0;
        campo->operacao = Letra(c.at(2));
        const QString abrev = Texto(c.at(0)).trimmed();
        const QString texto = Texto(c.at(1));
        // ABREVQUERY decides what CAMPO means: *FORMULA keeps it as an expression, *TEXTO wraps it
        // as a text literal, and any other value builds a reference such as VENDAS.TOTAL, resolved
        // later by FResolveIdentificador.
        if (abrev.compare(QLatin1String("*FORMULA"), Qt::CaseInsensitive) == 0)
            campo->expressao = texto;
        else if (abrev.compare(QLatin1String("*TEXTO"), Qt::CaseInsensitive) == 0)
            campo->expressao = FLiteralTexto(texto);
        else
            campo->expressao = abrev + QLatin1Char('.') + texto.trimmed();
        campo->mascara = Texto(c.at(4)).trimmed();
        campo->linha = Inteiro(c.at(5));
        campo->coluna = Inteiro(c.at(6));
        campo->altura = Inteiro(c.at(7));
        campo->largura = Inteiro(c.at(8));
        campo->alinhamento = Letra(c.at(9));
        banda->campos.push_back(std::move(campo));
    }
    TQueryBde agrup;
    agrup.DatabaseName = QStringLiteral("RoDuduriv");
    agrup.SQL().SetText(QStringLiteral("select FORMULA from GREL_LAYOUTS_BANDAS_AGRUP "
                                       "where CODLAYOUT = :CodLayout and CODBANDA = :CodBanda"));
    agrup.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    agrup.ParamByName(QStringLiteral("CodBanda")).SetAsInteger(codBanda);
    for (const QVariantList& a : LeLinhas(agrup)) {
        auto formula = std::make_unique<TCampoBanda>(banda.get(), &m_contexto);
        // Grouping formulas are marked 'V'; FQuebraNivel compares them to decide where a group
        // breaks.
        formula->operacao = QLatin1Char('V');
        formula->expressao = Texto(a.at(0));
        banda->formulas.push_back(std::move(formula));
    }
    // A band with code 0 loads no children, since 0 is the parent value that root rows carry.
    if (codBanda != 0) {
        int profundidade = 0;
        for (TBanda* b = pai; b; b = b->pai)
            ++profundidade;
        // Depth counts ancestors; more than 32 means the CODBANDAPAI links loop, and loading stops
        // with an exception.
        if (profundidade > 32)
            throw Exception(QStringLiteral("As bandas do layout formam um ciclo."));
        for (const QVariantList& filho : linhas) {
            if (Inteiro(filho.at(1)) != codBanda)
                continue;
            std::unique_ptr<TBanda>* vaga = nullptr;
            // Child tipo chooses the slot: 0 cabecalhoGrupo, 1 rodapeGrupo, 2 cabecalhoPagina, 3
            // rodapePagina, 4 proximoNivel; other types are ignored, and a second child of one
            // type replaces the first.
            switch (Inteiro(filho.at(2))) {
            case 0: vaga = &banda->cabecalhoGrupo; break;
            case 1: vaga = &banda->rodapeGrupo; break;
            case 2: vaga = &banda->cabecalhoPagina; break;
            case 3: vaga = &banda->rodapePagina; break;
            case 4: vaga = &banda->proximoNivel; break;
            default: continue;
            }
            *vaga = FCarregaBanda(banda.get(), filho, linhas);
        }
    }
    return banda;
}

namespace {

// Depth first in FFilhos order; a null band adds nothing.
void CamposDaArvore(TBanda* banda, std::vector<TCampoBanda*>& lista)
{
    if (!banda)
        return;
    for (auto& c : banda->campos)
        lista.push_back(c.get());
    for (TBanda* f : banda->FFilhos())
        CamposDaArvore(f, lista);
}

// Collects 'V' fields through the same tree; a band's own formulas are added after everything
// found under its children.
void Observados(TBanda* banda, std::vector<TCampoBanda*>& lista)
{
    for (auto& c : banda->campos)
        if (c->operacao == QLatin1Char('V'))
            lista.push_back(c.get());
    for (TBanda* f : banda->FFilhos())
        Observados(f, lista);
    for (auto& g : banda->formulas)
        lista.push_back(g.get());
}

} // namespace

// acumular gets report header fields, then the main tree, then report footer fields, so all of
// them accumulate on each record; niveis follows proximoNivel down from the main band.
void TExecucaoRelatorio::PListasDeTrabalho(TBanda& principal, TBanda* cabecalho, TBanda* rodape)
{
    CamposDaArvore(cabecalho, principal.acumular);
    CamposDaArvore(&principal, principal.acumular);
    CamposDaArvore(rodape, principal.acumular);
    for (TBanda* b = &principal; b; b = b->proximoNivel.get())
        principal.niveis.push_back(b);
    Observados(&principal, principal.observados);
}

void TExecucaoRelatorio::PLiberaBandas()
{
    m_principais.clear();
    m_cabecalho.reset();
    m_rodape.reset();
    // m_principal points into the released bands, so it is cleared with them.
    m_principal = nullptr;
}

// ---------------------------------------------------------------------------
// Impressão.

bool TExecucaoRelatorio::FFimDosDados() const
{
    // Data ends only when every source is at Eof; with no sources at all the end is reported at
    // once.
    for (const TFonte& f : m_fontes)
        if (!f.dados->Eof())
            return false;
    return true;
}

void TExecucaoRelatorio::PAvancaRegistros()
{
    // m_fimDosDados turns true only on the call after the sources run out, so the last gathered
    // record still prints once.
    if (FFimDosDados()) {
        m_fimDosDados = true;
        return;
    }
    // Each pass stores watched values, accumulates, then advances each source not yet at Eof; it
    // repeats until FMudou reports a change on some watched field, so consecutive rows with equal
    // watched values are gathered into one record.
    bool completa = false;
    do {
        for (TCampoBanda* c : m_principal->observados)
            c->PGuardaValor();
        for (TCampoBanda* c : m_principal->acumular)
            c->PAcumula();
        for (TFonte& f : m_fontes)
            if (!f.dados->Eof())
                f.dados->Next();
        // With nothing watched, a call advances every source by exactly one row.
        completa = m_principal->observados.empty();
        if (!completa && !FFimDosDados())
            for (TCampoBanda* c : m_principal->observados)
                if (c->FMudou()) {
                    completa = true;
                    break;
                }
    } while (!completa && !FFimDosDados());
}

void TExecucaoRelatorio::PPrimeiroRegistro()
{
    // Every main band starts again from the first record.
    for (TFonte& f : m_fontes)
        f.dados->First();
    m_fimDosDados = false;
    PAvancaRegistros();
}

bool TExecucaoRelatorio::FQuebraNivel(TBanda& nivel)
{
    // A level with no grouping formulas never breaks by itself.
    for (auto& g : nivel.formulas)
        if (g->FMudou())
            return true;
    return false;
}

void TExecucaoRelatorio::PImprimeNiveis(const std::vector<TBanda*>& niveis)
{
    const int n = int(niveis.size());
    int k = 0;
    while (!m_fimDosDados) {
        // k is the first level that broke, so headers and detail bands print from there down and
        // outer group headers are not repeated within one group.
        for (int i = k; i < n; ++i) {
            PImprimeBanda(niveis[i]->cabecalhoGrupo.get(), true);
            PImprimeBanda(niveis[i], true);
        }
        // At the end of data every group closes and k returns to 0; otherwise k is the first level
        // whose formulas changed, or the innermost level when none did.
        if (FFimDosDados()) {
            k = 0;
        } else {
            k = n - 1;
            for (int i = 0; i < n; ++i)
                if (FQuebraNivel(*niveis[i])) {
                    k = i;
                    break;
                }
        }
        // Footers close from the innermost level up to k; e.g. with three levels and a break at
        // level 1, footers of levels 2 and 1 print and level 0 stays open.
        for (int i = n - 1; i >= k; --i)
            PImprimeBanda(niveis[i]->rodapeGrupo.get(), true);
        // The broken levels store their formulas' new values, so the next FQuebraNivel compares
        // against this group.
        for (int i = k; i < n; ++i)
            for (auto& g : niveis[i]->formulas)
                g->PGuardaValor();
        PAvancaRegistros();
    }
}

void TExecucaoRelatorio::PImprimeLinha(const QString& texto)
{
    // As linhas só vão à impressora quando o relatório inteiro foi montado:
    // um erro no meio não deixa saída pela metade.
    m_linhasImpressas << texto;
}

// Renders a band into altura lines of page width between optional border lines; afterwards every
// field whose operation is not 'A' is reset, even when the band is hidden.
void TExecucaoRelatorio::PImprimeBanda(TBanda* banda, bool verificaEspaco)
{
    if (!banda)
        return;
    if (banda->impressa) {
        // Page header and footer calls pass false, so printing them never starts another page.
        if (verificaEspaco && banda->FAltura() + m_linha > m_limite)
            PIniciaPagina();
        const int largura = m_pf.PageWidth;
        // Page header and footer bands under a parent recompute their fields at print time.
        if (banda->pai && (banda->tipo == 2 || banda->tipo == 3))
            for (auto& c : banda->campos)
                c->PReavalia();
        // A negative height gives an empty block.
        std::vector<QString> area(size_t(std::max(banda->altura, 0)), QString(largura, QLatin1Char(' ')));
        for (auto& c : banda->campos)
            PColocaTexto(c->linha, c->coluna, c->altura, c->alinhamento == QLatin1Char('D'), c->FTexto(), c->largura, area);
        // Border code 0 draws a line of '-', 1 a line of '='; any other code draws nothing.
        auto borda = [&](int codigo) {
            if (codigo == 0)
                PImprimeLinha(QString(largura, QLatin1Char('-')));
            else if (codigo == 1)
                PImprimeLinha(QString(largura, QLatin1Char('=')));
        };
        borda(banda->bordaSup);
        for (QString l : area) {
            // Trailing blanks are cut, so each line ends at its last visible character.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            PImprimeLinha(l);
        }
        borda(banda->bordaInf);
        m_linha += banda->FAltura();
    }
    for (auto& c : banda->campos)
        if (c->operacao != QLatin1Char('A'))
            c->PZera();
}

void TExecucaoRelatorio::PColocaTexto(int linha, int coluna, int altura, bool direita, const QString& texto,
                                      int largura, std::vector<QString>& linhas)
{
    // Line and column are 1-based; a field starting outside the block or with no width writes
    // nothing.
    if (linha < 1 || linha > int(linhas.size()) || largura <= 0)
        return;
    // Uma coluna antes da primeira é cortada na primeira.
    int inicio = coluna;
    int pular = 0;
    if (inicio < 1) {
        // Example: column -2 gives pular 3, so each piece loses its first three characters and the
        // rest starts at column 1.
        pular = 1 - inicio;
        inicio = 1;
    }
    const QStringList pedacos = FQuebraTexto(texto, largura);
    // At most altura pieces are written, and pieces beyond the block's last line are dropped.
    for (int i = 0; i < pedacos.size() && i < altura && linha + i <= int(linhas.size()); ++i) {
        QString p = pedacos.at(i);
        if (direita) {
            // Right alignment pads on the left and keeps the last largura characters; e.g. ab in
            // width 5 becomes three blanks then ab.
            p = QString(largura, QLatin1Char(' ')) + p;
            p = p.right(largura);
        }
        p = p.left(largura).mid(pular);
        QString& destino = linhas[size_t(linha + i - 1)];
        for (int k = 0; k < p.size(); ++k) {
            const int pos = inicio - 1 + k;
            // Characters past the end of the line are dropped.
            if (pos >= destino.size())
                break;
            destino[pos] = p.at(k);
        }
    }
}

// Line breaks of any style start new lines; longer lines break at the last blank, hyphen or tab
// outside quotes within the width, and a width of 0 or less keeps each line whole.
QStringList FQuebraTexto(const QString& texto, int largura)
{
    QStringList r;
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& parte : normal.split(QLatin1Char('\n'))) {
        if (largura <= 0 || parte.size() <= largura) {
            r << parte;
            continue;
        }
        QString resto = parte;
        while (resto.size() > largura) {
            // O último ponto de quebra (branco, hífen ou tab) fora de aspas que cabe na largura.
            int quebra = -1;
            QChar aspa;
            for (int i = 0; i < resto.size() && i < largura; ++i) {
                const QChar c = resto.at(i);
                // Inside a quote, break points are ignored until the same quote character closes
                // it.
                if (!aspa.isNull()) {
                    if (c == aspa)
                        aspa = QChar();
                    continue;
                }
                if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                    aspa = c;
                else if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t'))
                    quebra = i;
            }
            if (quebra < 0) {
                // Uma palavra mais larga que o campo segue inteira até o próximo ponto de quebra.
                int fim = largura;
                while (fim < resto.size() && resto.at(fim) != QLatin1Char(' ') && resto.at(fim) != QLatin1Char('-') &&
                       resto.at(fim) != QLatin1Char('\t'))
                    ++fim;
                // With no break point in the window, the word runs on to the next break character;
                // e.g. "abcdefgh xy" in width 4 gives abcdefgh, then xy.
                quebra = fim < resto.size() ? fim : int(resto.size()) - 1;
            }
            // A hyphen stays at the end of the piece, while a blank or tab is dropped, and the run
            // of break characters after it is skipped; e.g. ab-cd in width 3 gives ab- and cd.
            const bool hifen = resto.at(quebra) == QLatin1Char('-');
            r << resto.left(hifen ? quebra + 1 : quebra);
            int i = quebra + 1;
            while (i < resto.size() && (resto.at(i) == QLatin1Char(' ') || resto.at(i) == QLatin1Char('-') ||
                                        resto.at(i) == QLatin1Char('\t')))
                ++i;
            resto = resto.mid(i);
        }
        if (!resto.isEmpty())
            r << resto;
    }
    return r;
}

void TExecucaoRelatorio::PIniciaPagina()
{
    // Closing a page pads it with empty lines to m_limite, then prints the page footer and the
    // footer margin lines; the first page has nothing to close.
    if (!m_primeiraPagina) {
        // A page with nothing printed on it, at m_linha 1, is not padded.
        if (m_linha > 1)
            while (m_linha < m_limite) {
                PImprimeLinha(QString());
                ++m_linha;
            }
        PImprimeBanda(m_principal->rodapePagina.get(), false);
        for (int i = 0; i < m_pf.LinesFooter; ++i)
            PImprimeLinha(QString());
    }
    for (int i = 0; i < m_pf.LinesHeader; ++i)
        PImprimeLinha(QString());
    m_linha = 1;
    // The page number advances before the page header prints, so its fields show the new number.
    PDefinePaginaRelatorio(FPaginaRelatorio() + 1);
    PImprimeBanda(m_principal->cabecalhoPagina.get(), false);
    m_primeiraPagina = false;
}

void TExecucaoRelatorio::PImprimeRelatorio()
{
    // If every source is at Eof after opening, or there are none, a warning replaces the report.
    if (FFimDosDados()) {
        MsgAviso(QStringLiteral("Não existem dados para impressão!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every exit, the early returns and exceptions included.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    TQueryBde layout;
    layout.DatabaseName = QStringLiteral("RoDuduriv");
    layout.SQL().SetText(QStringLiteral("select LINHASPAGINA, COLUNASPAGINA from GREL_LAYOUTS where CODLAYOUT = :CodLayout"));
    layout.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(m_codLayout);
    const QList<QVariantList> dados = LeLinhas(layout);
    // Without a layout row, m_linhasPagina and m_colunasPagina keep the values they held before.
    if (!dados.isEmpty()) {
        m_linhasPagina = Inteiro(dados.at(0).at(0));
        m_colunasPagina = Inteiro(dados.at(0).at(1));
    }
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, TFrmBasico::ConexaoPrincipal());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, TFrmBasico::ConexaoPrincipal());
    m_pf.PageHeader = false;
    // A false return ends the run before any line is built.
    if (!ConfiguraPrintFast(m_pf, QStringLiteral("FGRelRelatorio"), relatorP, rlPadrao))
        return;
    // Sem contagem de linhas nos ajustes salvos (a impressora assume 60), vale
    // a do layout menos as margens.
    int linhasSalvas = 0;
    for (TDataSet* ajustes : {static_cast<TDataSet*>(&relatorP), static_cast<TDataSet*>(&rlPadrao)})
        if (ajustes->Active() && !ajustes->IsEmpty()) {
            // The first active, non-empty settings dataset is used, relatorP before rlPadrao; e.g.
            // form size 66 with 3 header and 3 footer lines gives 60.
            linhasSalvas = ajustes->FieldByName(QStringLiteral("TAMANHOFORM")).AsInteger() -
                           ajustes->FieldByName(QStringLiteral("LINHASCABECALHO")).AsInteger() -
                           ajustes->FieldByName(QStringLiteral("LINHASRODAPE")).AsInteger();
            break;
        }
    if (linhasSalvas <= 0)
        m_pf.QtLines = m_linhasPagina - m_pf.LinesHeader - m_pf.LinesFooter;
    m_pf.PageWidth = m_colunasPagina;
    m_linha = 1;
    m_primeiraPagina = true;
    PDefinePaginaRelatorio(0);
    for (size_t i = 0; i < m_principais.size(); ++i) {
        m_principal = m_principais[i].get();
        m_limite = m_pf.QtLines - (m_principal->rodapePagina ? m_principal->rodapePagina->FAltura() : 0) + 1;
        // Each main band reruns the data on a new page; the report header prints only before the
        // first, the report footer only after the last.
        PPrimeiroRegistro();
        PIniciaPagina();
        if (i == 0)
            PImprimeBanda(m_cabecalho.get(), false);
        PImprimeNiveis(m_principal->niveis);
        if (i + 1 == m_principais.size())
            PImprimeBanda(m_rodape.get(), false);
    }
    // The last page is padded and closed the same way as in PIniciaPagina.
    if (m_linha > 1 && m_principal) {
        while (m_linha < m_limite) {
            PImprimeLinha(QString());
            ++m_linha;
        }
        PImprimeBanda(m_principal->rodapePagina.get(), false);
        for (int i = 0; i < m_pf.LinesFooter; ++i)
            PImprimeLinha(QString());
    }
    // Buffered lines reach the printer here only, one call per line; the buffer is then emptied
    // and the job finished.
    for (const QString& l : std::as_const(m_linhasImpressas))
        m_pf.PImprimeColuna(QString(), l, 0, true);
    m_linhasImpressas.clear();
    m_pf.PFinalizaRelatorio();
}
