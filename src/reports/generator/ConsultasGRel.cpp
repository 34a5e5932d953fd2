/*
 * Reads the report generator's tables. The functions query is returned unopened to the caller. The
 * layouts and a layout's parameters are read at once into plain lists, and their queries end with
 * the call.
 */
#include "reports/generator/ConsultasGRel.h"

#include "core/db/Query.h"
#include "core/entidades/RelatorioGerador.h"

namespace ConsultasGRel {

std::unique_ptr<TQueryBde> Funcoes()
{
    // The caller owns the query and opens it.
    auto q = std::make_unique<TQueryBde>();
    q->DatabaseName = QStringLiteral("RoDuduriv");
    q->SQL().SetText(Entidades::RelatorioGerador::SqlNomeFuncaoTipoParamFormula());
    return q;
}

QList<QPair<int, QString>> Layouts(const QString& usuario)
{
    TQueryBde q;
    q.DatabaseName = QStringLiteral("RoDuduriv");
    // With a user, the layouts with no user or a blank user come along with that user's own.
    // Without one, every layout is read.
    QString sql = QStringLiteral("select CODLAYOUT, DESCRICAO from GREL_LAYOUTS");
    if (!usuario.isEmpty())
        sql += QStringLiteral(" where USUARIO is null or USUARIO = '' or USUARIO = :Usuario");
    q.SQL().SetText(sql + QStringLiteral(" order by DESCRICAO"));
    // The parameter appears in the SQL only when there is a user, so it is bound only then.
    if (!usuario.isEmpty())
        q.ParamByName(QStringLiteral("Usuario")).SetAsString(usuario);
    q.Open();
    QList<QPair<int, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODLAYOUT")).AsInteger(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

std::vector<TDefParametro> Parametros(int codLayout)
{
    TQueryBde q;
    q.DatabaseName = QStringLiteral("RoDuduriv");
    q.SQL().SetText(QStringLiteral("select PARAMETRO, TIPOPARAM, TAMANHO, DESCRICAO, TABELALOOKUP, CHAVELOOKUP, "
                                   "CAMPOLISTAGEM from GREL_LAYOUTS_PARAM where CODLAYOUT = :CodLayout order by SEQUENCIA"));
    q.ParamByName(QStringLiteral("CodLayout")).SetAsInteger(codLayout);
    q.Open();
    std::vector<TDefParametro> grade;
    for (q.First(); !q.Eof(); q.Next()) {
        TDefParametro d;
        // Only the parameter's name is trimmed; the other columns are kept as read.
        d.parametro = q.FieldByName(QStringLiteral("PARAMETRO")).AsString().trimmed();
        d.tipo = q.FieldByName(QStringLiteral("TIPOPARAM")).AsString();
        d.tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsString();
        d.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        d.tabelaLookup = q.FieldByName(QStringLiteral("TABELALOOKUP")).AsString();
        d.chaveLookup = q.FieldByName(QStringLiteral("CHAVELOOKUP")).AsString();
        d.campoListagem = q.FieldByName(QStringLiteral("CAMPOLISTAGEM")).AsString();
        grade.push_back(d);
    }
    return grade;
}

} // namespace ConsultasGRel
