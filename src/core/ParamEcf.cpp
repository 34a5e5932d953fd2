/*
 * Covers the fuel-group side of PARAMECF. It ensures a branch's parameter row and reads one fuel
 * product group across all branches. AtualizaGrupoCombustivel stores that group in the login
 * context. It also words the message a screen limited to that group shows.
 */
#include "core/ParamEcf.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

void GaranteParamEcfFilial(TConexao* conexao, const QString& codEmpresa)
{
    if (FExisteLinha(conexao, QStringLiteral("select 1 from PARAMECF where CODEMPRESA = :P1"), {codEmpresa}))
        return;
    TQueryBdeDbExpress q(conexao);
    // A new row starts with the three flags at 'N'; the insert writes no other column.
    q.SQL().SetText(QStringLiteral("insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO, USAPREVENDA, IMPORTAORCAMENTO) "
                                   "values (:CODEMPRESA, 'N', 'N', 'N')"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(codEmpresa);
    q.ExecSQL();
}

QString FLeGrupoCombustivel(TConexao* conexao)
{
    // A missing table gives empty text, the same as no group configured.
    if (!FTabelaExiste(conexao, QStringLiteral("PARAMECF")))
        return QString();
    // A branch whose row has no group yet does not hide the group another
    // branch's row has.
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 GRUPOCOMBUSTIVEL from PARAMECF "
                                                  "where coalesce(trim(GRUPOCOMBUSTIVEL), '') <> '' order by CODEMPRESA"))
        .trimmed();
}

void AtualizaGrupoCombustivel(TConexao* conexao)
{
    LoginContext().GrupoCombustivel = FLeGrupoCombustivel(conexao);
}

QString MsgSoGrupoCombustivel(const QString& grupo)
{
    // A blank or whitespace-only group gets the configuration hint instead of the restriction.
    if (grupo.trimmed().isEmpty())
        return QStringLiteral("O grupo de produtos dos combustíveis não está configurado. Informe-o em "
                              "Utilitários > Parâmetros do Emissor Fiscal (Grupo Combustível).");
    return QStringLiteral("Nesta operação só serão aceitos produtos do grupo ") + grupo + QStringLiteral(" !");
}
