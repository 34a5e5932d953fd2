// "Refaturar" on the consultation of a sale the fiscal program took: when
// the reservation button is hidden it sits where that button would be.
#include "PdvTeste.h"

#include "core/Acessos.h"

#include <QLayout>
#include <QPushButton>

namespace {

class RefaturarPosicaoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'MARIA')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO, NUMCUPOM) values ('01', '55', '00000001', current_date, '00000001', 25, 'S', "
                               "'000123')"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', 1, '00000001', "
                               "'000123', '0000', 1, 2, 12.5, 0)"));
        Executa(QStringLiteral("update CADUSUA set ALFA = :P1, PODEMEXERDATA = 'S' where USUARIO = 'ADMIN'"),
                {FCodigoAcessoTotal()});
    }
    // A fresh screen, F5 and the sale's number.
    void Consulta(const char* usaReserva, const char* refaturar)
    {
        Executa(QStringLiteral("update PARAFAT set USARESERVA = :P1"), {QString::fromLatin1(usaReserva)});
        Executa(QStringLiteral("update PARAPDV set REFATURAR = :P1"), {QString::fromLatin1(refaturar)});
        if (t.f) {
            t.f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            t.f = nullptr;
        }
        Abre();
        t.Tecla(Qt::Key_F5);
        t.Digita(QStringLiteral("1"));
        t.Enter();
        ASSERT_EQ(t.f->Opcao(), TOpcao::Consulta);
        t.f->layout()->activate();
        QCoreApplication::processEvents();
    }
    QRect Posicao(QWidget* w) { return QRect(w->mapTo(t.f, QPoint()), w->size()); }
};

TEST_F(RefaturarPosicaoPdv, OcupaOLugarDaReservaQuandoEstaOculta)
{
    // Where the reservation button sits on a sale that cannot be re-invoiced.
    Consulta("S", "0");
    ASSERT_TRUE(t.f->BtImpRes->isVisible());
    ASSERT_FALSE(t.f->BtRefaturar->isVisible());
    const QPoint lugarReserva = Posicao(t.f->BtImpRes).topLeft();
    // Reservations off: "Refaturar" takes that place, enabled.
    Consulta("N", "1");
    ASSERT_FALSE(t.f->BtImpRes->isVisible());
    ASSERT_TRUE(t.f->BtRefaturar->isVisible());
    EXPECT_TRUE(t.f->BtRefaturar->isEnabled());
    EXPECT_EQ(Posicao(t.f->BtRefaturar).topLeft(), lugarReserva);
    // With both shown neither covers the other.
    Consulta("S", "1");
    ASSERT_TRUE(t.f->BtImpRes->isVisible());
    ASSERT_TRUE(t.f->BtRefaturar->isVisible());
    EXPECT_FALSE(Posicao(t.f->BtRefaturar).intersects(Posicao(t.f->BtImpRes)));
}

} // namespace
