#pragma once

// The stock ledger of one branch as text, for tests that compare two ways
// of writing the same movements: each row in ledger order with every figure
// the database keeps (doubles to the last bit), then the branch's COMPPROD
// balances.
#include "core/EstoqueMvGeral.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QStringList>
#include <gtest/gtest.h>

inline QStringList LivroDaFilial(TConexao* c, const QString& filial)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral(
        "select CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA, TIPOAGENTE, DOCUMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, "
        "ESTOQANT, PRECMEDANT, PRECOMEDIO from MVGERAL where CODEMPRESA = :F "
        "order by CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
    q.ParamByName(QStringLiteral("F")).SetAsString(filial);
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (const char* col : {"CODPROD", "CODGRADE", "DT_MOVIMENTO", "SEQUENCIA", "TIPOAGENTE", "DOCUMENTO", "TIPOMOV"})
            l << q.FieldByName(QString::fromLatin1(col)).AsString();
        for (const char* col : {"QUANTIDADE", "PRECOCUSTO", "ESTOQANT", "PRECMEDANT", "PRECOMEDIO"})
            l << QString::number(q.FieldByName(QString::fromLatin1(col)).AsFloat(), 'g', 17);
        linhas << l.join(QLatin1Char('|'));
    }
    q.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, ESTOQUE, PRECOMEDIO from COMPPROD where CODEMPRESA = :F "
                                   "order by CODPROD, CODGRADE"));
    q.ParamByName(QStringLiteral("F")).SetAsString(filial);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("saldo %1 %2 %3 %4")
                      .arg(q.FieldByName(QStringLiteral("CODPROD")).AsString(),
                           q.FieldByName(QStringLiteral("CODGRADE")).AsString(),
                           QString::number(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), 'g', 17),
                           QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17));
    return linhas;
}

// Line by line, so that a difference names its row.
inline void ConfereLivros(const QStringList& esperado, const QStringList& achado)
{
    ASSERT_EQ(achado.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(achado[i].toStdString(), esperado[i].toStdString()) << "linha " << i;
}

// One movement of branch 01 written by the ledger's own procedure (cost 4),
// committed: the stock a test then sells, cancels or reads.
inline void GravaMovimentoTeste(TConexao* c, const QString& prod, const QString& tipoAgente, const QString& agente,
                                const QString& tipoMov, const QString& doc, double qtd, const QString& data)
{
    TStoredProcBdeDbExpress sp(c);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = QStringLiteral("01");
    mv.CodProd = prod;
    mv.Dt_Movimento = data;
    mv.TipoAgente = tipoAgente;
    mv.CodigoAgente = agente;
    mv.TipoMov = tipoMov;
    mv.Documento = doc;
    mv.Quantidade = qtd;
    mv.PrecoCusto = 4;
    TTransacao t(c);
    ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
    t.Confirma();
}
