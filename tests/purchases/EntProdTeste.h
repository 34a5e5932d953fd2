#pragma once

// The purchase entry driven as the user includes items one after another:
// the Ok of a new item ends in the items consultation of the saved product
// with the focus on Inclusão, and Enter there starts the next item.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/Mensagens.h"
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
// The entry of a purchase on credit: operation 102 (writes payables, no
// fiscal books) of supplier 000012 of SP, the branch in SP, the term 003
// "30/60/90" and a cost formula; the screen opened by Abre.
class EntProdCompraAPrazo : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('102', 'COMPRA A PRAZO', '9', 'S', 'S', '2', '1102/')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('003', '30/60/90', 3)"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        QCoreApplication::processEvents();
        m_msgs.registros.clear();
    }
    TTelaTeste<TFEntProd> t;
    TGravadorMensagens m_msgs;
};
