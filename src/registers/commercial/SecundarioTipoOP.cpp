/*
 * Chooses the secondary connection for operation types and copies or deletes one CDOPERC row there
 * by CODOPER. Both connections go to the shared row copier or deleter, with the message each
 * raises when the row is missing.
 */
#include "registers/commercial/SecundarioTipoOP.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/ConexaoFiscal.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QStringList>
#include <QVariantMap>

TConexao* FConexaoSecundariaTipoOP()
{
    TConexao* zeZidivud = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    TConexao* roDuduriv = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!zeZidivud)
        return nullptr;
    // An unreachable secondary database counts as none.
    TConexao* sec = FAbreConexaoFiscal();
    // Databases are compared by identity rather than by connection, so a fiscal connection open on
    // ZeZidivud's own database does not count as secondary.
    if (sec && sec->Connected() && FIdentidadeBanco(sec->Banco()) != FIdentidadeBanco(zeZidivud->Banco()))
        return sec;
    // This fallback needs RoDuduriv; without it, or on the same database, there is no secondary.
    if (roDuduriv && FIdentidadeBanco(roDuduriv->Banco()) != FIdentidadeBanco(zeZidivud->Banco()))
        return zeZidivud;
    return nullptr;
}

void PCopiaCdOperc(TConexao* principal, TConexao* secundaria, const QString& codigo)
{
    // The check trims first, so a code of only spaces is refused too, before either database is
    // touched.
    if (codigo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código da operação não pode ficar em branco!"));
    PCopiaLinhaParaBanco(principal, secundaria, QStringLiteral("CDOPERC"), QStringLiteral("CODOPER"), codigo,
                         QStringLiteral("Código de operação não encontrado!"));
}

void PApagaCdOpercRemoto(TConexao* principal, TConexao* secundaria, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código da operação não pode ficar em branco!"));
    PApagaLinhaNoBanco(principal, secundaria, QStringLiteral("CDOPERC"), QStringLiteral("CODOPER"), codigo,
                       QStringLiteral("Código de operação original não foi apagado!"));
}
