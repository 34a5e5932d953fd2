// From the sales screen to the closed sale: F12 on the sales screen opens
// "Finalizar Venda", the cashier types the cash and presses F12 again.
#include "PdvTeste.h"

#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"
#include "sales/pos/FPDVEnc.h"

class EncerramentoTelaPdv : public PdvTeste
{
};

TEST_F(EncerramentoTelaPdv, F12AbreOFechamentoQueGravaAVenda)
{
    Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S'"));
    QString total, pago, troco;
    int abertos = 0;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        ++abertos;
        total = f->TotalVenda->text();
        f->Entrada->setFocus();
        QTest::keyClicks(f->Entrada, QStringLiteral("250"));
        QTest::keyClick(f->Entrada, Qt::Key_Return);
        pago = f->ValorPago->text();
        troco = f->Troco->text();
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
    };
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("20"));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(total, QStringLiteral("200,00"));
    EXPECT_EQ(pago, QStringLiteral("250,00"));
    EXPECT_EQ(troco, QStringLiteral("50,00"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO || TIPOENCERRAMENTO from PEDIDOC where CODPEDIDO = '00000001'")).toString(),
              QStringLiteral("S2"));
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select VLRDINHEIRO from ENCEFAT where CODPEDIDO = '00000001'")).toDouble() * 100),
              25000);
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select VLRTROCO from ENCEFAT")).toDouble() * 100), 5000);
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from MVGERAL where TIPOMOV = '55'")).toInt(), 20);
    EXPECT_FALSE(RoDuduriv->InTransaction());
    // The screen is ready for the next sale.
    EXPECT_EQ(t.f->Opcao(), QStringLiteral("I"));
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}
