// Numbering of new sales through the writer: the counter row, the shared
// generator and the typed number.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/GravaVendaPdv.h"

class NumeracaoPdv : public BaseTeste
{
protected:
    TVendaPdvGravacao Venda(bool automatica, const QString& digitado = QString())
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.NumeracaoAutomatica = automatica;
        v.CodPedido = digitado;
        v.DataPedido = QDate(2024, 3, 15);
        TItemVendaPdv i;
        i.CodProd = QStringLiteral("000123");
        i.Quantidade = 1;
        i.PrecoUnit = 10;
        v.Itens << i;
        return v;
    }
    void Usado(const char* numero)
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', :P1, "
                               "'00000000')"),
                {QLatin1String(numero)});
    }
};

TEST_F(NumeracaoPdv, FontesDoNumero)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravaVendaPdv g(RoDuduriv.get());
    // The counter row skips numbers already used and keeps the last one.
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 41)"));
    Usado("00000042");
    Usado("00000043");
    EXPECT_EQ(g.Grava(Venda(true)), QStringLiteral("00000044"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 44);
    // The shared generator: 100 and 101 used give 102, and it stands there.
    Executa(QStringLiteral("update PARACAD set USARGENPDV = 'S'"));
    Valor(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, 99) from RDB$DATABASE"));
    Usado("00000100");
    Usado("00000101");
    EXPECT_EQ(g.Grava(Venda(true)), QStringLiteral("00000102"));
    EXPECT_EQ(Valor(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, 0) from RDB$DATABASE")).toInt(), 102);
    // A generator value of 0 is never used.
    Valor(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, -103) from RDB$DATABASE"));
    EXPECT_EQ(g.Grava(Venda(true)), QStringLiteral("00000001"));
    // A typed number: zero-filled, nine digits keep the rightmost 8.
    EXPECT_EQ(g.Grava(Venda(false, QStringLiteral("123"))), QStringLiteral("00000123"));
    EXPECT_EQ(g.Grava(Venda(false, QStringLiteral("123456789"))), QStringLiteral("23456789"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where CODPEDIDO in ('00000044', '00000102', '00000001', "
                                   "'00000123', '23456789')"))
                  .toInt(),
              5);
}

// The counter row held by a terminal that stopped in the middle of a save:
// after the whole lock wait the save is refused with the text the lock of
// that row alone gives, and leaves nothing written.
TEST_F(NumeracaoPdv, ContadorPresoAlemDaEspera)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 7)"));
    const int pedidos = Valor(QStringLiteral("select count(*) from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt();
    ZeZidivudLocal->StartTransaction();
    {
        TQueryBdeDbExpress outro(ZeZidivudLocal.get());
        outro.SQL().SetText(QStringLiteral("update NPDV set NUMEROPDV = NUMEROPDV where CODEMPRESA = '01'"));
        outro.ExecSQL();
    }
    const int espera = DefineEsperaTrava(kEsperaTravaPadrao);
    QString erro;
    try {
        TGravaVendaPdv(RoDuduriv.get()).Grava(Venda(true));
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    QString soATrava;
    RoDuduriv->StartTransaction();
    try {
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("update NPDV set NUMEROPDV = NUMEROPDV where CODEMPRESA = :E"));
        q.Params().Items(0).SetValue(QStringLiteral("01"));
        q.ExecSQL();
    } catch (const std::exception& e) {
        soATrava = QString::fromUtf8(e.what());
    }
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    ZeZidivudLocal->Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(erro.toStdString(), soATrava.toStdString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt(),
              pedidos);
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 7);
}
