/*
 * Runs the two reads behind the manager's authority password on the connection given at
 * construction, each through a query object of its own. Nothing here catches the query's
 * exceptions, so they reach the caller.
 */
#include "sales/items/configpdv/ConsultasSenhaLParam.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

bool TConsultasSenhaLParam::FSolicitaSenha() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ParaCad::SqlSolicitaSenhaAlcadaParametros());
    q.Open();
    // An empty result counts as off, as does any value other than exactly "S", so a lowercase "s"
    // is off.
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("SolicitaSenhaAlcadaParametros")).AsString() == QLatin1String("S");
}

bool TConsultasSenhaLParam::FUsuario(const QString& usuario, QString& senha, QString& gerente) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" select cadusua.usuario, cadusua.senha, cadusua.gerente from cadusua "
                                   "where cadusua.usuario = :Pusuario "));
    q.ParamByName(QStringLiteral("Pusuario")).SetAsString(usuario);
    q.Open();
    // On false, senha and gerente are left as the caller passed them.
    if (q.IsEmpty())
        return false;
    senha = q.FieldByName(QStringLiteral("senha")).AsString();
    gerente = q.FieldByName(QStringLiteral("gerente")).AsString();
    return true;
}
