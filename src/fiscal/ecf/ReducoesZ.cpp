/*
 * Builds and runs the ECFGERAL look-up shared by the screen and the listing, and writes or deletes
 * one reduction inside a transaction. FSqlReducoesZ assembles the text and the parameter values in
 * order, and FAbreReducoesZ binds them by position and opens the query. The writers reopen through
 * it, apply the cached updates and only then confirm.
 */
#include "fiscal/ecf/ReducoesZ.h"

#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"

#include <QDate>
#include <QDateTime>

QString FFiltroEmpresaReducoesZ(const QString& alias)
{
    // For example, for branch 05 a row of company 00 for some printer and day is shown only when
    // branch 05 has no row with that same printer and day. Both parameters take the same code.
    return QStringLiteral("(%1.CODEMPRESA = :PEmpresaRedZ OR (%1.CODEMPRESA = '00' AND NOT EXISTS (SELECT 1 FROM "
                          "ECFGERAL B WHERE B.CODEMPRESA = :PEmpresaRedZ2 AND B.PDV = %1.PDV AND "
                          "B.DTULTRED = %1.DTULTRED)))")
        .arg(alias);
}

QString FSqlReducoesZ(const QString& codEmpresa, const QString& ecf, const QDate& data, QVariantList& valores)
{
    QString sql = QStringLiteral("SELECT * FROM ECFGERAL G WHERE ") + FFiltroEmpresaReducoesZ(QStringLiteral("G"));
    // The two branch codes come first, matching the order they appear in the filter; the printer
    // and date follow only when given.
    valores = {codEmpresa, codEmpresa};
    if (!ecf.isEmpty()) {
        sql += QStringLiteral(" AND G.PDV = :PMAQUINA");
        valores << ecf;
    }
    if (data.isValid()) {
        sql += QStringLiteral(" AND G.DTULTRED = :PDATA");
        // The date is bound as midnight of that day.
        valores << QDateTime(data, QTime(0, 0));
    }
    return sql + QStringLiteral(" ORDER BY G.PDV, G.DTULTRED");
}

// The same order as the screen's Valores() and TReducaoZ::Valores.
const char* const ColunasReducaoZ[8] = {"GRADTOTAL", "TOTVENDLIQ", "CANCELAMENTO", "DESCONTOS",
                                        "SANGRIA",   "SUPRIMENTO", "ACRESCIMOS",   "ACRESFINAN"};

bool FAbreReducoesZ(TQuery& consulta, const QString& codEmpresa, const QString& ecf, const QDate& data)
{
    consulta.Close();
    // An old row of company "00" is altered and deleted where it is (the key
    // fields include its company).
    QVariantList valores;
    consulta.SQL().SetText(FSqlReducoesZ(codEmpresa, ecf, data, valores));
    // Parameters are set by index, so their order in valores must follow their order in the text.
    for (int i = 0; i < valores.size(); ++i)
        consulta.Params().Items(i).SetValue(valores[i]);
    consulta.Open();
    return !consulta.IsEmpty();
}

void PGravaReducaoZ(TQuery& consulta, const QString& codEmpresa, const TReducaoZ& r, bool inclusao)
{
    try {
        TTransacao transacao(consulta.Connection());
        if (inclusao) {
            // A new row is appended to the query already open from the screen's look-up; the query
            // is opened first only when it is closed.
            if (!consulta.Active())
                FAbreReducoesZ(consulta, codEmpresa, r.Ecf, r.Data);
            consulta.Append();
            consulta.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(codEmpresa);
            consulta.FieldByName(QStringLiteral("PDV")).SetAsString(r.Ecf);
            consulta.FieldByName(QStringLiteral("DTULTRED")).SetValue(QDateTime(r.Data, QTime(0, 0)));
        } else {
            // Alteração reopens on that printer and day, so the row edited is the first one found
            // now.
            if (!FAbreReducoesZ(consulta, codEmpresa, r.Ecf, r.Data))
                throw Exception(QStringLiteral("Não foi Localizado Dados da Redução neste ECF e Data !"));
            consulta.Edit();
        }
        consulta.FieldByName(QStringLiteral("NUMULTRED")).SetAsString(r.Numero);
        for (int i = 0; i < 8; ++i)
            consulta.FieldByName(QLatin1String(ColunasReducaoZ[i])).SetAsFloat(r.Valores[i]);
        consulta.Post();
        // The cached change is sent inside the transaction before it is confirmed.
        consulta.ApplyUpdates();
        transacao.Confirma();
    } catch (const Exception&) {
        // Nothing half-written stays: the cached change is dropped and the
        // transaction rolled back.
        if (consulta.Active()) {
            // Cancel drops a row still being appended or edited, then CancelUpdates discards what
            // was posted.
            if (consulta.GetState() != TDataSet::State::Browse)
                consulta.Cancel();
            consulta.CancelUpdates();
        }
        throw;
    }
}

bool FExcluiReducaoZ(TQuery& consulta, const QString& codEmpresa, const QString& ecf, const QDate& data)
{
    try {
        TTransacao transacao(consulta.Connection());
        // When nothing is found, it returns false before Confirma.
        if (!FAbreReducoesZ(consulta, codEmpresa, ecf, data))
            return false;
        consulta.Delete();
        consulta.ApplyUpdates();
        transacao.Confirma();
        return true;
    } catch (const Exception&) {
        if (consulta.Active())
            consulta.CancelUpdates();
        throw;
    }
}
