#pragma once

// The purchase-invoice writer's own helpers, shared by its parts (the header
// and items, the payables, the deletion): the stored rows of an invoice,
// zero-filled keys, dates as the columns take them, statements run with
// their values in order, and the text variables of the cost formulas.

#include "core/Formula.h"
#include "core/FuncoesNumero.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

struct TLinhaItemEntProd {
    QString codProd, codGrade;
    double qtd = 0;
};

// Stored rows of the invoice (key: branch, supplier, number), all of them or
// those of one product.
inline QList<TLinhaItemEntProd> LinhasDoItemGravaEntProd(TConexao* conexao, const QVariantList& chave,
                                                         const QString& codProd)
{
    QString sql = QStringLiteral("select CODPROD, CODGRADE, QTDUNIDSAIDA from NFENTRI where CODEMPRESA = :P1 and "
                                 "CODFORNEC = :P2 and NUMERONF = :P3");
    QVariantList p = chave;
    if (!codProd.isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P4");
        p << codProd;
    }
    std::optional<QSqlQuery> qi;
    QSqlQuery& i = FExecutaNaConexao(conexao, sql + QStringLiteral(" order by CODPROD, CODGRADE"), p, qi);
    QList<TLinhaItemEntProd> r;
    while (i.next())
        r.append({i.value(0).toString().trimmed(), i.value(1).toString().trimmed(), i.value(2).toDouble()});
    return r;
}

inline QString ZerosGravaEntProd(const QString& texto, int largura)
{
    return texto.trimmed().rightJustified(largura, QLatin1Char('0'));
}

inline QDateTime DiaGravaEntProd(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

inline QVariant DataGravaEntProd(const QDate& d)
{
    return d.isValid() ? QVariant(DiaGravaEntProd(d)) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Runs a statement whose parameter marks take the values in order (a mark
// without a value is null), as a dataset would, without building one: inside
// the transaction the connection keeps the statement prepared, and the item
// loop runs several a row.
inline void ExecutaGravaEntProd(TConexao* c, const QString& sql, const QVariantList& p)
{
    QStringList nomes;
    const QString posicional = FConverteParametros(sql, nomes);
    QVariantList valores = p;
    while (valores.size() < nomes.size())
        valores << QVariant();
    std::optional<QSqlQuery> avulso;
    FExecutaNaConexao(c, posicional, valores, avulso, !nomes.isEmpty());
}

inline double Arred2GravaEntProd(double v) { return ArredondaCasas(2, v); }

// The text variables of the cost and price formulas.
inline TTextoIdentificador TextosFormulaGravaEntProd(const QString& tipoFisc, const QString& substrib,
                                                     const QString& cifFob)
{
    return [=](const QString& nome, QString& valor) {
        const QString n = nome.toUpper();
        if (n == QLatin1String("MF_TIPOFISC"))
            valor = tipoFisc;
        else if (n == QLatin1String("MF_PRODUTOSTENTRADA"))
            valor = substrib;
        else if (n == QLatin1String("MF_TIPOFRETECONHEC"))
            valor = cifFob;
        else
            return false;
        return true;
    };
}

