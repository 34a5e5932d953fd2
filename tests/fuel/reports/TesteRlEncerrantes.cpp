// The cash-closing report of one shift with fuel rows only: the shares of
// the litres, the unit values and the sales totals.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/reports/RlEncerrantes.h"
#include "printing/RegistroPrinting.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

using TelaFech = TTelaTeste<TFRlEncerrantes>;

class FechamentoDeCaixa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        registerFuelReportsForms(registro);
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        ListagemEmArquivo(QStringLiteral("FRlEncer"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        for (const char* p : {"000010|GASOLINA", "000020|DIESEL"}) {
            const QStringList c = QString::fromLatin1(p).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values (:P1, :P2, '001')"), {c[0], c[1]});
        }
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '01/01', 'T1', 2, '000010')"));
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '02/02', 'T2', 2, '000020')"));
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', '01/01', '01/01', 'B')"));
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', '01/02', '02/02', 'B')"));
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, DINHEIRO, TOTCAIXA, "
                               "TOTMOVIMENTO) values ('01', '2026-03-10', '01', '0000000001', '0000000001', 46613.2, 46613.2, 46613.2)"));
        Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                               "PRECOBOMBA, VLRDESC) values ('01', '2026-03-10', '01', '01/01', 1000, 6880, 0, 5880, 5.89, 0)"));
        Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                               "PRECOBOMBA, VLRDESC) values ('01', '2026-03-10', '01', '01/02', 500, 2500, 0, 2000, 5.99, 20)"));
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "VLRDESC, TOTALITEM, FLAG) values ('01', '2026-03-10', '01', '000010', '0101', 5880, 5.89, 0, 34633.2, '*')"));
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "VLRDESC, TOTALITEM, FLAG) values ('01', '2026-03-10', '01', '000020', '0202', 2000, 5.99, 20, 11980, '*')"));
    }
};

TEST_F(FechamentoDeCaixa, TurnoSoComCombustivel)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QByteArray saida = Listagem();
    auto contem = [&](const QByteArray& trecho) { EXPECT_TRUE(saida.contains(trecho)) << trecho.toStdString() << "\n" << saida.toStdString(); };
    contem("ENCERRANTES - TURNO: 01  MANHA");
    contem(QByteArray("GASOLINA").leftJustified(45) + "      5.880,000" + "    " + "         74,619 %" + "        " + "          5,890");
    contem(QByteArray("DIESEL").leftJustified(45) + "      2.000,000" + "    " + "         25,381 %" + "        " + "          5,990");
    contem(QByteArray("TOTALIZACAO:").leftJustified(45) + "      7.880,000");
    contem("DESCONTOS..........R$:           20,00");
    contem("VENDAS.PRODUTOS....R$:            0,00");
    contem("VENDAS.COMBUSTIVEL.R$:       46.633,20");
    contem("VENDAS.GERAL.......R$:       46.613,20");
    EXPECT_FALSE(saida.contains("TURNO: 02")) << "a shift without closings prints nothing";
    t.f->close();
}

// The summary by group: "Sintético" prints one total per group.
TEST_F(FechamentoDeCaixa, ResumoSinteticoPorGrupo)
{
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    EXPECT_FALSE(t.f->findChild<QWidget*>(QStringLiteral("Agrupar"))->isEnabled());
    t.f->CkGrupos->click();
    EXPECT_TRUE(t.f->findChild<QWidget*>(QStringLiteral("Agrupar"))->isEnabled());
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("RESUMO POR GRUPO")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("GRUPO ") + QByteArray("COMBUSTIVEIS").leftJustified(35) + "  " + "     46.613,20"))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("GRUPO ") + QByteArray("LUBRIFICANTES").leftJustified(35) + "  " + "          0,00"));
    t.f->close();
}

// The ticket detail takes the coupons of this branch's openings only, and
// the forecourt sales list the other products of the shift's coupon orders.
TEST_F(FechamentoDeCaixa, TicketsDaFilialEAcrescimos)
{
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, STATUS) "
                           "values ('01', '2026-03-10', '06:00:00', '01', '0001', '1', '000000000000001', 'S')"));
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, STATUS) "
                           "values ('02', '2026-03-10', '06:00:00', '01', '0009', '2', '000000000000002', 'S')"));
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRTICKET) values ('01', '001', '123', '000000000000001', 40)"));
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRTICKET) values ('02', '001', '777', '000000000000002', 99)"));
    // A card coupon and the receivable made for it.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRCARTAO) values ('01', '0001', '000124', "
                           "'000000000000001', 100)"));
    Executa(QStringLiteral("insert into PARAMECF (CODEMPRESA, TPDOCCARTAO) values ('01', 'CA')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'REDE CARTOES', 'S')"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO) values "
                           "('01', 'CA', 'CA0001', '00000042', '5601000124', 100)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000050', 'OLEO', '002')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, TURNO, DATAPEDIDO) values ('01', '56', '00100123', '01', "
                           "'2026-03-10')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODPROD, QUANTIDADE, TOTALRATEADO) values "
                           "('01', '56', '00100123', 1, '000050', 2, 60)"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    t.f->CkDetalharFormasPagto->click();
    t.f->CkAcrescimos->click();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("RECEBIMENTOS EM TICKET")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("000124").leftJustified(12) + QByteArray("00000042 - REDE CARTOES").leftJustified(70) + "       "
                               + QByteArray("CA0001").leftJustified(40) + "      " + QByteArray("100,000").rightJustified(15)))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("000123")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("000777")) << "another branch's coupon";
    EXPECT_TRUE(saida.contains(QByteArray("TOTAL...............................................:") + QByteArray("40,000").rightJustified(15)))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("000050 OLEO").leftJustified(101) + "   " + QByteArray("2,000").rightJustified(15) + QByteArray(16, ' ')
                               + QByteArray("60,000").rightJustified(15)))
        << saida.toStdString();
    t.f->close();
}

// Credit sales of the shift: the coupon orders paid on account, fuel first;
// a walk-in customer prints as "CLIENTE AVULSO".
TEST_F(FechamentoDeCaixa, VendasAPrazoDoTurno)
{
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TURNO, DATAPEDIDO) values "
                           "('01', '56', '01000125', '99999999', '01', '2026-03-10')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODPROD, QUANTIDADE, PRECOUNIT, TOTALRATEADO) "
                           "values ('01', '56', '01000125', 1, '000010', 10, 5.89, 58.9)"));
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, VLRRECEBER, PLACA, KM) values ('01', '0001', '000125', 58.9, "
                           "'ABC1234', 1500)"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    t.f->ChkVendaPrazos->click();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains(QByteArray("01000125 ") + QByteArray("99999999 CLIENTE AVULSO").leftJustified(39) + "  "
                               + QByteArray("000010 GASOLINA").leftJustified(27)))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("TOTAL GERAL  ........................................:  ") + QByteArray("58,900").rightJustified(15)))
        << saida.toStdString();
    t.f->close();
}
