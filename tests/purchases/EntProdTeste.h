#pragma once

// The purchase entry driven as the user includes items one after another:
// the Ok of a new item ends in the items consultation of the saved product
// with the focus on Inclusão, and Enter there starts the next item.
#include "TelaTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "purchases/entry/FEntProd.h"

#include <QPushButton>
#include <gtest/gtest.h>

// The item Ok; a new item saved, Enter on Inclusão for the next one.
inline void OkDoItemEIncluiOutro(TTelaTeste<TFEntProd>& t)
{
    const bool inclusao = t.f->OperacaoItens() == QLatin1String("I");
    t.Clica("BtOkItens");
    if (inclusao && t.f->OperacaoItens() == QLatin1String("C") && t.FocoNome() == QLatin1String("BtIncItens"))
        t.Enter();
}

// An earlier purchase of the product (invoice 900 of supplier 000099 on
// 01/02/2025): quantidade in stock at custo, in the ledger and as the
// product's cost and average.
inline void EntradaAnterior(TConexao* conexao, const QString& produto, double quantidade, double custo)
{
    TStoredProcBdeDbExpress sp(conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = QStringLiteral("01");
    mv.CodProd = produto;
    mv.Dt_Movimento = QStringLiteral("01/02/2025");
    mv.TipoAgente = QStringLiteral("F");
    mv.CodigoAgente = QStringLiteral("000099");
    mv.TipoMov = QStringLiteral("01");
    mv.Documento = QStringLiteral("900");
    mv.Quantidade = quantidade;
    mv.PrecoCusto = custo;
    {
        TTransacao t(conexao);
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
        t.Confirma();
    }
    FExecutaComando(conexao,
                    QStringLiteral("update COMPPROD set PRECOCUSTO = :CUSTO, PRECOMEDIO = :CUSTO where CODPROD = :PRODUTO"),
                    {{QStringLiteral("CUSTO"), custo}, {QStringLiteral("PRODUTO"), produto}});
}
