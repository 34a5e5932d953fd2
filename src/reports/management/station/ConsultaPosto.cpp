#include "reports/management/station/ConsultaPosto.h"

#include "core/db/Conexao.h"
#include "core/db/Parametros.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>

std::unique_ptr<TQueryBdeDbExpress> FAbreConsultaPosto(const QString& sql, const QVariantList& valores)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(FLocalizaConexao(QStringLiteral("RoDuduriv")));
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

QVariant FDataParam(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

QString FDataTexto(const QDateTime& data)
{
    return data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
