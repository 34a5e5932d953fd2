#pragma once

// Shared set-up of the lookup tests: a signed-on user and branch, rows
// written with bound values, and small readers of the results.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>
#include <QStringList>

class ConsultasBase : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        m_anterior = LoginContext();
        LoginContext().Usuario = QStringLiteral("JOANA");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().DataMovimento = QStringLiteral("15/01/2026");
    }
    void TearDown() override
    {
        LoginContext() = m_anterior;
        BaseTeste::TearDown();
    }
    void Executa(const QString& sql, const QVariantList& parametros = {})
    {
        // "?" marks become named parameters, filled in order.
        QString texto;
        int n = 0;
        for (const QChar c : sql)
            texto += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(c);
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(texto);
        for (int i = 0; i < parametros.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(parametros[i]);
        q.ExecSQL();
    }
    // Every value of one column of the open query, trimmed.
    static QStringList Coluna(TQueryBdeDbExpress& q, const QString& campo)
    {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(campo).AsString().trimmed();
        return r;
    }
    static QDateTime Dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

    TLoginContext m_anterior;
};

// A value with a quote, cut to the column's width (a longer bound value is
// refused by the server before any row is compared).
inline QString Aspas(int largura) { return QStringLiteral("0' or '1'='1").left(largura); }
