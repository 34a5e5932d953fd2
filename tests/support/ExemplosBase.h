#pragma once

// A new database brings examples: the at-sight payment term (CONDPAG 000), a
// sale, a purchase and an NF-of-coupon operation type (CDOPERC 001, 002 and
// 003) and their CFOPs (5102, 6102, 1102, 2102, 5929, 6929). A test that writes its own rows under those keys,
// or needs those tables empty, removes them first from the tables named (all
// three when none is).
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QStringList>

inline void RetiraExemplos(TConexao* conexao, const QStringList& tabelas = {})
{
    const auto executa = [conexao](const QString& sql) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        q.ExecSQL();
    };
    const auto retira = [&tabelas](const char* tabela) { return tabelas.isEmpty() || tabelas.contains(QLatin1String(tabela)); };
    if (retira("CONDPAG"))
        executa(QStringLiteral("delete from CONDPAG where CODPRAZO = '000'"));
    if (retira("CDOPERC"))
        executa(QStringLiteral("delete from CDOPERC where CODOPER in ('001', '002', '003')"));
    if (retira("CFOP"))
        executa(QStringLiteral("delete from CFOP where CFOP in ('5102', '6102', '1102', '2102', '5929', '6929')"));
}
