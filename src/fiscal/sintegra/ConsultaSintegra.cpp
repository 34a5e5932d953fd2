#include "fiscal/sintegra/ConsultaSintegra.h"

#include "core/db/Query.h"

#include <QDateTime>

namespace Sintegra {

std::unique_ptr<TQuery> Abre(TConexao* conexao, const QString& sql, const QVariantList& valores, bool unidirecional)
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->Unidirecional = unidirecional;
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

QVariant DataParam(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

QDate Data(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace Sintegra
