/*
 * Prefixes a printer-setting key with the current branch code when PARACAD enables per-branch
 * printer settings. For example, branch "3" and key "NF" give "03NF"; a longer branch code is kept
 * whole.
 */
#include "core/RelatorioConfig.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

QString FOpcaoMenuFilial(TConexao* conexao, const QString& chave)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select ConfigImpressoraPorFilial From ParaCad"));
    q.Open();
    // An empty PARACAD, or a value other than "S", leaves the key unprefixed.
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("CONFIGIMPRESSORAPORFILIAL")).AsString().trimmed() == QLatin1String("S"))
        return LoginContext().CodEmpresa.trimmed().rightJustified(2, QLatin1Char('0')) + chave;
    return chave;
}
