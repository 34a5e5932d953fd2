#pragma once

// What the lookups share: conditions that add themselves only for a
// non-empty value, each value bound as a parameter.
#include "core/FuncoesData.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Left-fills a code with zeros to the width (longer codes are kept).
QString FZeros(const QString& codigo, int largura);

namespace CondicoesConsulta {

struct TCondicoes {
    QStringList textos;
    QList<QPair<QString, QVariant>> valores;
    void Igual(const QString& coluna, const QString& parametro, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        textos << QStringLiteral("(%1 = :%2)").arg(coluna, parametro);
        valores.append({parametro, valor});
    }
    // Equality on a date column (TIMESTAMP): the whole day; only when the
    // text is a valid date.
    void Data(const QString& coluna, const QString& parametro, const QString& texto)
    {
        Data(coluna, parametro, FTextoParaData(texto.trimmed()));
    }
    void Data(const QString& coluna, const QString& parametro, const QDate& data)
    {
        if (!data.isValid())
            return;
        textos << QStringLiteral("(%1 >= :%2Ini and %1 < :%2Fim)").arg(coluna, parametro);
        valores.append({parametro + QStringLiteral("Ini"), QDateTime(data, QTime(0, 0))});
        valores.append({parametro + QStringLiteral("Fim"), QDateTime(data.addDays(1), QTime(0, 0))});
    }
    // The column begins with the value.
    void Prefixo(const QString& coluna, const QString& parametro, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        textos << QStringLiteral("(%1 starting with :%2)").arg(coluna, parametro);
        valores.append({parametro, valor.trimmed()});
    }
    QString Where() const
    {
        return textos.isEmpty() ? QString() : QStringLiteral(" where ") + textos.join(QStringLiteral(" and "));
    }
    void Aplica(TQueryBdeDbExpress& q) const
    {
        for (const auto& [nome, valor] : valores)
            q.ParamByName(nome).SetValue(valor);
    }
};

// Reopens the query with the statement and the conditions.
inline bool AbreComCondicoes(TQueryBdeDbExpress& q, const QString& select, const TCondicoes& c,
                             const QString& ordem = QString())
{
    q.Close();
    q.SQL().SetText(select + c.Where() + ordem);
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

// The branch zero-filled to 2; empty stays empty (no condition).
inline QString EmpresaZeros(const QString& CodEmpresa)
{
    return CodEmpresa.trimmed().isEmpty() ? QString() : FZeros(CodEmpresa, 2);
}

// On the BDE layer a procedure's parameters are handed over by the caller;
// on dbExpress they come from the server. Either way they exist afterwards.
inline void GaranteParametros(TStoredProcBdeDbExpress& sp, const QStringList& entradas)
{
    if (sp.Params().FindParam(entradas.first()))
        return;
    for (const QString& nome : entradas)
        sp.AdicionaParametro(new TParam(nome));
}

} // namespace CondicoesConsulta
