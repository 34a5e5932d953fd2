/*
 * Builds and runs the SQL of register tables. Small helpers turn filter columns into a where
 * clause with :F0, :F1... parameters and bind them in the same order, and free functions read
 * codes and single values. TGravadorRegistro writes, changes and deletes rows, each under a
 * TTransacao that is confirmed only after both the row and its integration row succeed. The
 * integration row is written before a delete and after an insert or change.
 */
#include "core/GravadorRegistro.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Comando.h"
#include "core/db/DataSet.h"
#include "core/db/ErrosBanco.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Parametros.h"

namespace {
// " where A = :F0 and B = :F1" for the filter columns (names come from code).
QString Onde(const TFiltroColunas& filtro, const QString& condicao = QString())
{
    // Column i is compared with :Fi, and the extra condition goes last in parentheses so its own
    // "or" cannot loosen the filter. Example: " where CODEMPRESA = :F0 and (X > 0)". Liga must
    // bind with the same indices.
    QStringList partes;
    for (int i = 0; i < filtro.size(); ++i)
        partes << filtro.at(i).first + QStringLiteral(" = :F%1").arg(i);
    if (!condicao.isEmpty())
        partes << QLatin1Char('(') + condicao + QLatin1Char(')');
    return partes.isEmpty() ? QString() : QStringLiteral(" where ") + partes.join(QStringLiteral(" and "));
}

void Liga(TQueryBdeDbExpress& q, const TFiltroColunas& filtro)
{
    for (int i = 0; i < filtro.size(); ++i)
        q.ParamByName(QStringLiteral("F%1").arg(i)).SetValue(filtro.at(i).second);
}

TFiltroColunas Filtro(const QVariantMap& valores)
{
    TFiltroColunas f;
    // A QVariantMap iterates its keys in sorted order, so the columns come alphabetically; Onde
    // and Liga both index this one list, which keeps names and values paired.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        f.append({it.key(), it.value()});
    return f;
}
}

QString FMaiorCodigo(TConexao* conexao, const QString& tabela, const QString& coluna, const TFiltroColunas& filtro,
                     const QString& condicao, const QVariantMap& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select max(") + coluna + QStringLiteral(") as MAIOR from ") + tabela
                    + Onde(filtro, condicao));
    Liga(q, filtro);
    // The extra parameters are bound by name after the filter ones, so a condition must not use
    // the names F0, F1...
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MAIOR")).AsString().trimmed();
}

QString FProximoCodigo(TConexao* conexao, const QString& tabela, const QString& coluna, int largura,
                       const TFiltroColunas& filtro, bool* numerico)
{
    // Only the numeric codes count: one lettered code ("F00001") would
    // otherwise be the highest as text and send the numbering back to a code
    // in use.
    const QString digitos = QStringLiteral("trim(") + coluna + QStringLiteral(") similar to '[0-9]{1,18}'");
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select max(cast(trim(") + coluna + QStringLiteral(") as bigint)) as MAIOR from ")
                    + tabela + Onde(filtro, digitos));
    Liga(q, filtro);
    q.Open();
    // Text that toLongLong cannot read counts as 0, giving "1". Example: codes "000041" and
    // "F00001" give 41, and width 6 gives "000042".
    const qint64 valor = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("MAIOR")).AsString().toLongLong();
    // The second query has no digit condition. In the example above, the highest stored code is
    // "F00001", which does not read as a number, so *numerico is false; with no row it stays true.
    if (numerico) {
        bool ok = true;
        const QString maior = FMaiorCodigo(conexao, tabela, coluna, filtro);
        if (!maior.isEmpty())
            maior.toLongLong(&ok);
        *numerico = ok;
    }
    const QString texto = QString::number(valor + 1);
    return largura > 0 ? ZeroEsquerda(texto, largura) : texto;
}

QVariant FPrimeiroValor(TConexao* conexao, const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    // Parameters are bound by name, so the text must name them :P1, :P2... in list order;
    // FAbreConsulta instead binds by position.
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

std::unique_ptr<TQueryBdeDbExpress> FAbreConsulta(TConexao* conexao, const QString& sql, const QVariantList& valores)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

QString FPrimeiroTexto(TConexao* conexao, const QString& sql, const QVariantList& parametros)
{
    return FValorParaTexto(FPrimeiroValor(conexao, sql, parametros));
}

int FExecutaComando(TConexao* conexao, const QString& sql, const QVariantMap& valores)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        q.ParamByName(i.key()).SetValue(i.value());
    q.ExecSQL();
    return q.RowsAffected();
}

bool FExisteLinha(TConexao* conexao, const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
    return !q.IsEmpty();
}

QString FParametroFat(TConexao* conexao, const QString& coluna)
{
    try {
        // The column name is placed into the SQL text; any Exception, whatever its cause, gives an
        // empty text instead of reaching the caller.
        return FPrimeiroValor(conexao, Entidades::ParaFat::SqlPrimeiroCampo().arg(coluna)).toString().trimmed();
    } catch (const Exception&) {
        return QString();
    }
}

// ---------------------------------------------------------------- rows

TGravadorRegistro::TGravadorRegistro(TConexao* conexao, const QString& tabela, const QStringList& chaves)
    : m_conexao(conexao), m_tabela(tabela), m_chaves(chaves)
{
}

TGravadorRegistro::~TGravadorRegistro() = default;

QString TGravadorRegistro::ProximoCodigo(int largura, const TFiltroColunas& filtro) const
{
    return FProximoCodigo(m_conexao, m_tabela, m_chaves.value(0), largura, filtro);
}

QString TGravadorRegistro::ChaveIntegracao(const QVariantMap& linha) const
{
    // Example: keys CODEMPRESA and CODIGO with "01" and "0005" give "01;0005;"; a single key
    // CODIGO gives "0005" with no separator.
    if (m_chaves.size() == 1)
        return FValorParaTexto(linha.value(m_chaves.first()));
    QString r;
    for (const QString& c : m_chaves)
        r += FValorParaTexto(linha.value(c)) + QLatin1Char(';');
    return r;
}

void TGravadorRegistro::Integra(const QString& acao, TQuery& origem, const QString& chave)
{
    // Nothing is written, and no component is made, while the login's integration switch is off or
    // no integration name is set.
    if (!LoginContext().UsarInteg || NomeIntegracao.isEmpty())
        return;
    if (!m_mvinteg) {
        // The component is made once and kept in m_mvinteg for this writer's later integration
        // rows.
        m_mvinteg = std::make_unique<TTable>();
        m_mvinteg->setObjectName(QStringLiteral("MvInteg"));
        m_mvinteg->SetConnection(m_conexao);
        m_mvinteg->TableName = QStringLiteral("MVINTEG");
        m_mvinteg->SetWhere(QStringLiteral("1 = 0")); // only appended to
    }
    PGravaMvIntegTabela(NomeIntegracao, chave, acao, origem, *m_mvinteg);
}

void TGravadorRegistro::IntegraPorChave(const QString& acao, const QVariantMap& chave)
{
    if (!LoginContext().UsarInteg || NomeIntegracao.isEmpty())
        return;
    // The row is read back by its key so the integration row carries the stored values; the result
    // set gets the table's name before it is handed on.
    TQueryBdeDbExpress q(m_conexao);
    const TFiltroColunas filtro = Filtro(chave);
    q.SQL().SetText(QStringLiteral("select * from ") + m_tabela + Onde(filtro));
    Liga(q, filtro);
    q.Open();
    q.DataSet()->setObjectName(m_tabela);
    Integra(acao, *q.DataSet(), ChaveIntegracao(chave));
}

QString TGravadorRegistro::ChaveDe(TQuery& origem) const
{
    QVariantMap r;
    for (const QString& c : m_chaves)
        r.insert(c, origem.FieldByName(c).Value());
    return ChaveIntegracao(r);
}

void TGravadorRegistro::Integra(const QString& acao, TQuery& origem) { Integra(acao, origem, ChaveDe(origem)); }

void TGravadorRegistro::Grava(TTable& tabela, bool inclusao, const std::function<void()>& preenche)
{
    TTransacao transacao(m_conexao);
    try {
        if (inclusao)
            tabela.Append();
        else
            tabela.Edit();
        // preenche runs between Append or Edit and Post, while the row is still pending.
        preenche();
        tabela.Post();
        Integra(inclusao ? QStringLiteral("I") : QStringLiteral("A"), tabela);
    } catch (...) {
        // Cancel runs only on a row still pending; a failure after Post, in the integration, finds
        // nothing to cancel, and rethrowing skips Confirma.
        if (tabela.Active() && tabela.GetState() != TDataSet::State::Browse)
            tabela.Cancel();
        throw;
    }
    transacao.Confirma();
}

void TGravadorRegistro::Exclui(TTable& tabela)
{
    TTransacao transacao(m_conexao);
    try {
        // The integration row is written first, while the current row still exists to be read.
        Integra(QStringLiteral("E"), tabela);
        tabela.Delete();
        transacao.Confirma();
    } catch (...) {
        // Cancela comes before Open, so the table is read again after the delete has been undone.
        transacao.Cancela();
        tabela.Open();
        throw;
    }
}

void TGravadorRegistro::Inclui(const QVariantMap& linha)
{
    TTransacao transacao(m_conexao);
    // The statement takes the values in the order of its columns, by
    // position: within the transaction the connection keeps it prepared for
    // the next row with the same columns (a document's items).
    QString sql = QStringLiteral("insert into ") + m_tabela + QStringLiteral(" (");
    QString marcas;
    // Example: {CODIGO, NOME} gives "insert into T (CODIGO, NOME) values (?, ?)"; values() returns
    // the map's values in the same key order, so each ? meets its column.
    for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
        if (it != linha.cbegin()) {
            sql += QStringLiteral(", ");
            marcas += QStringLiteral(", ");
        }
        sql += it.key();
        marcas += QLatin1Char('?');
    }
    sql += QStringLiteral(") values (") + marcas + QLatin1Char(')');
    const QVariantList valores = linha.values();
    try {
        std::optional<QSqlQuery> avulso;
        // A database error is rethrown as what FErroComColuna builds from it with the table, the
        // column names and their values.
        FExecutaNaConexao(m_conexao, sql, valores, avulso, !valores.isEmpty());
    } catch (const EDatabaseError& e) {
        throw FErroComColuna(e, m_conexao, m_tabela, linha.keys(), valores);
    }
    QVariantMap chave;
    for (const QString& c : m_chaves)
        chave.insert(c, linha.value(c));
    IntegraPorChave(QStringLiteral("I"), chave);
    transacao.Confirma();
}

void TGravadorRegistro::Altera(const QVariantMap& chave, const QVariantMap& valores)
{
    TTransacao transacao(m_conexao);
    QStringList sets;
    int i = 0;
    // Column i of valores is set from :Vi; the binding loop below walks the same map in the same
    // order, so each Vi gets its column's value.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i)
        sets << it.key() + QStringLiteral(" = :V%1").arg(i);
    const TFiltroColunas filtro = Filtro(chave);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update ") + m_tabela + QStringLiteral(" set ") + sets.join(QStringLiteral(", "))
                    + Onde(filtro));
    i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i)
        q.ParamByName(QStringLiteral("V%1").arg(i)).SetValue(it.value());
    Liga(q, filtro);
    try {
        q.ExecSQL();
    } catch (const EDatabaseError& e) {
        throw FErroComColuna(e, m_conexao, m_tabela, valores.keys(), valores.values());
    }
    IntegraPorChave(QStringLiteral("A"), chave);
    transacao.Confirma();
}

void TGravadorRegistro::Exclui(const QVariantMap& chave)
{
    TTransacao transacao(m_conexao);
    // The integration comes before the delete, because IntegraPorChave reads the row by its key
    // and would find nothing afterwards.
    IntegraPorChave(QStringLiteral("E"), chave);
    const TFiltroColunas filtro = Filtro(chave);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from ") + m_tabela + Onde(filtro));
    Liga(q, filtro);
    q.ExecSQL();
    transacao.Confirma();
}
