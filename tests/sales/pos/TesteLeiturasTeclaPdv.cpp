// The reads of one Enter in the grid: one transaction for all of them, and
// what another terminal committed before the key is what the line shows.
#include "PdvTeste.h"

#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

class LeiturasTeclaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARATLM set PDVINCLUIPRODAUTO = 'S'"));
        Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S', BLVDPRCUS = 'S'"));
        Produto(QStringLiteral("000124"), QStringLiteral("PORCA"), 4);
        Estoque(QStringLiteral("000124"), 50);
    }
    // A statement of another terminal, committed at once.
    void OutroTerminal(const QString& sql)
    {
        TQueryBdeDbExpress q(ZeZidivudLocal.get());
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
};

// The Enter on a code looks up product, stock, prices and taxes and
// completes the line: all those reads start one transaction between them.
TEST_F(LeiturasTeclaPdv, EnterDoCodigoIniciaUmaTransacao)
{
    Abre();
    Inclui();
    for (const char* codigo : {"123", "124"}) {
        SCOPED_TRACE(codigo);
        for (QChar ch : QString::fromLatin1(codigo))
            QTest::keyClick(t.f->GridPDV, ch.toLatin1());
        const quint64 antes = FContagemFirebird().Transacoes;
        QTest::keyClick(t.f->GridPDV, Qt::Key_Return);
        EXPECT_LE(FContagemFirebird().Transacoes - antes, 1u);
    }
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(Cel(1, ColDescricao), QStringLiteral("PORCA"));
    EXPECT_EQ(Total(), QStringLiteral("14,00"));
    EXPECT_EQ(Linha(), 2);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// Price, description and stock changed on another terminal while the sale
// is open are what the next Enter sees.
TEST_F(LeiturasTeclaPdv, EnterVeOQueOutroTerminalConfirmouAntes)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    ASSERT_EQ(Total(), QStringLiteral("10,00"));
    OutroTerminal(QStringLiteral("update PRODUTO set PRECO = 33, DESCRICAO = 'PORCA SEXTAVADA' where CODPROD = '000124'"));
    Digita(QStringLiteral("124"));
    EXPECT_EQ(Cel(1, ColDescricao), QStringLiteral("PORCA SEXTAVADA"));
    EXPECT_EQ(Cel(1, ColPreco), QStringLiteral("33,00"));
    EXPECT_EQ(Total(), QStringLiteral("43,00"));

    OutroTerminal(QStringLiteral("update COMPPROD set ESTOQUE = 0 where CODPROD = '000123'"));
    Digita(QStringLiteral("123"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Estoque insuficiente.")});
    EXPECT_EQ(Total(), QStringLiteral("43,00"));
}
