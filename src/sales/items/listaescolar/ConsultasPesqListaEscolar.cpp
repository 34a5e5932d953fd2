/*
 * Runs the searches of the school registers and of the stored sales lists, and turns each result
 * row into a list of trimmed texts in the grid's column order. FRegistros builds its SQL from a
 * TConfigPesqEscolar and binds only the search text. FNomeRegistro looks up one name by key, and
 * FListas filters the lists by school, class and type. Each call opens its own query on the
 * connection given at construction.
 */
#include "sales/items/listaescolar/ConsultasPesqListaEscolar.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
// Reads from the query's current row up to the end, taking each field named in campos as trimmed
// text. One list is built per row.
QList<QStringList> Linhas(TQueryBdeDbExpress& q, const QStringList& campos)
{
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList linha;
        for (const QString& c : campos)
            linha << q.FieldByName(c).AsString().trimmed();
        linhas << linha;
    }
    return linhas;
}
} // namespace

QList<QStringList> TConsultasPesqListaEscolar::FRegistros(const TConfigPesqEscolar& config, const QString& coluna,
                                                          const QString& texto) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Table and columns come from the searches' fixed settings; the text is bound.
    q.SQL().SetText(QStringLiteral("select %1 from %2 %3 where upper(%4) containing :PTexto")
                        .arg(config.select, config.tabela, config.juncao, coluna));
    q.ParamByName(QStringLiteral("PTexto")).SetAsString(texto);
    q.Open();
    QStringList campos;
    // The field name of each selected item is its last word after its last dot. So "E.RazaoSocial
    // as Nome" reads Nome, and "T.IdTurma" reads IdTurma.
    for (const QString& c : config.select.split(QLatin1Char(',')))
        campos << c.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), -1).trimmed();
    return Linhas(q, campos);
}

std::optional<QString> TConsultasPesqListaEscolar::FNomeRegistro(TRegistroEscolar registro, int id) const
{
    // The order of these queries must follow TRegistroEscolar's values, because the enum value
    // picks the query by index. All three queries return the name as NOME.
    static const char* const consultas[] = {"select RazaoSocial as NOME from ESCOLA where IdEscola = :PId",
                                            "select NomeTurma as NOME from TURMA where IdTurma = :PId",
                                            "select TipoLista as NOME from TIPOLISTAESC where IdTipoLista = :PId"};
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QLatin1String(consultas[static_cast<int>(registro)]));
    q.ParamByName(QStringLiteral("PId")).SetAsInteger(id);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
}

QList<QStringList> TConsultasPesqListaEscolar::FListas(int escola, int turma, int tipo) const
{
    QString sql = QStringLiteral("select C.IdLista, E.RazaoSocial, T.NomeTurma, L.TipoLista from LISTAESCOLARC C "
                                 "inner join ESCOLA E on E.IdEscola = C.IdEscola inner join TURMA T on T.IdTurma = C.IdTurma "
                                 "inner join TIPOLISTAESC L on L.IdTipoLista = C.IdTipoLista where 1 = 1");
    if (escola > 0)
        sql += QStringLiteral(" and C.IdEscola = :PEscola");
    if (turma > 0)
        sql += QStringLiteral(" and C.IdTurma = :PTurma");
    if (tipo > 0)
        sql += QStringLiteral(" and C.IdTipoLista = :PTipo");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql + QStringLiteral(" order by C.IdLista"));
    // Parameters are set under the same conditions that added them to the text. Setting a
    // parameter the text lacks, or missing one it has, would make the query fail. Because of the
    // inner joins, a list whose school, class or type row is missing is never returned.
    if (escola > 0)
        q.ParamByName(QStringLiteral("PEscola")).SetAsInteger(escola);
    if (turma > 0)
        q.ParamByName(QStringLiteral("PTurma")).SetAsInteger(turma);
    if (tipo > 0)
        q.ParamByName(QStringLiteral("PTipo")).SetAsInteger(tipo);
    q.Open();
    return Linhas(q, {QStringLiteral("IDLISTA"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("NOMETURMA"),
                      QStringLiteral("TIPOLISTA")});
}
