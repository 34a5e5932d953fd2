// Another terminal holds a product's stock row in an open save: the manual
// stock movement screen waits once, briefly, then says which product is held
// and writes nothing; once the other terminal lets go, the same save goes in.
#include "CadastroTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "stock/FMovEnSai.h"

#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

class EsperaTravaEstoque : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000001', 'OLEO', 'P', 'UN', 'UN')"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    void DigitaGrade(const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        t.Enter();
    }
    // An entry of `quantidade` units in document `documento`, typed and saved.
    void GravaEntrada(const QString& documento, const QString& quantidade)
    {
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("E"));
        t.Preenche(documento);
        DigitaGrade(QStringLiteral("1"));
        DigitaGrade(quantidade);
        t.Clica("BtOK");
    }
    double Estoque()
    {
        return Valor(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = '000001'")).toDouble();
    }
    TTelaTeste<TFMovEnSai> t;
};

TEST_F(EsperaTravaEstoque, ProdutoPresoPorOutroTerminalEsperaUmaVezEAvisa)
{
    t.f = new TFMovEnSai;
    t.f->show();
    t.f->activateWindow();
    {
        TGravadorMensagens semAvisos;
        GravaEntrada(QStringLiteral("NF1"), QStringLiteral("5"));
        ASSERT_EQ(Estoque(), 5);
        t.Clica("BtCancelar");
    }
    // The other terminal: its save has changed the product's stock row and
    // not committed yet.
    TSQLConnection outro(QStringLiteral("OutroTerminal"));
    outro.Configura(Banco(), UsuarioBanco(), SenhaBanco());
    outro.Open();
    outro.StartTransaction();
    {
        TQueryBdeDbExpress q(&outro);
        q.SQL().SetText(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODPROD = '000001'"));
        q.ExecSQL();
    }
    int repeticoes = 0;
    const auto avisoAnterior = DefineAntesDeRepetirEstoque([&](int) { ++repeticoes; });
    TGravadorMensagens msgs;
    QElapsedTimer relogio;
    relogio.start();
    GravaEntrada(QStringLiteral("NF2"), QStringLiteral("3"));
    const qint64 esperou = relogio.elapsed();
    DefineAntesDeRepetirEstoque(avisoAnterior);
    std::printf("tela esperou %lld ms pelo estoque preso (espera de trava %d s)\n", (long long)esperou,
                kEsperaTravaPadrao);
    RecordProperty("espera_ms", int(esperou));

    // One wait, not one per attempt: the rows are still held after it.
    EXPECT_EQ(repeticoes, 0);
    const QString aviso =
        QStringLiteral("O estoque do produto 000001 - OLEO está sendo gravado por outro terminal. Tente novamente.");
    EXPECT_TRUE(msgs.Textos().join(QLatin1Char('|')).contains(aviso)) << msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Nothing of the refused document.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF2'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = 'NF2'")).toInt(), 0);

    // The other terminal commits; the user saves the same document again.
    outro.Commit();
    outro.Close();
    TGravadorMensagens depois;
    t.Clica("BtOK");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI where DOCUMENTO = 'NF2'")).toInt(), 1)
        << depois.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Estoque(), 8);
}
