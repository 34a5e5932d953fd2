#include "fiscal/ecf/ReducoesZ.h"
#include <QDate>
#include <QDateTime>

QString FFiltroEmpresaReducoesZ(const QString& alias)
{
    return QStringLiteral("(%1.CODEMPRESA = :PEmpresaRedZ OR (%1.CODEMPRESA = '00' AND NOT EXISTS (SELECT 1 FROM "
                          "ECFGERAL B WHERE B.CODEMPRESA = :PEmpresaRedZ2 AND B.PDV = %1.PDV AND "
                          "B.DTULTRED = %1.DTULTRED)))")
        .arg(alias);
}

QString FSqlReducoesZ(const QString& codEmpresa, const QString& ecf, const QDate& data, QVariantList& valores)
{
    QString sql = QStringLiteral("SELECT * FROM ECFGERAL G WHERE ") + FFiltroEmpresaReducoesZ(QStringLiteral("G"));
    valores = {codEmpresa, codEmpresa};
    if (!ecf.isEmpty()) {
        sql += QStringLiteral(" AND G.PDV = :PMAQUINA");
        valores << ecf;
    }
    if (data.isValid()) {
        sql += QStringLiteral(" AND G.DTULTRED = :PDATA");
        valores << QDateTime(data, QTime(0, 0));
    }
    return sql + QStringLiteral(" ORDER BY G.PDV, G.DTULTRED");
}
