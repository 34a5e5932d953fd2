// The contract customers' closing driven from its filter screen: day and
// grand totals of the agreement values, coupons without one and another
// branch's coupons left out, the customer check.
#include "RelatorioPostoTeste.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FRlMvContrato.h"

class MvContrato : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // The login branch is 01, which is why the branch 02 coupon never reaches the report.
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FRlMvContrato"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000005', 'TRANSPORTES SILVA')"));
        const QList<QVariantList> cupons{
            {"01", "000001", "2026-03-10", 100.0}, {"01", "000002", "2026-03-10", 50.0},
            {"01", "000003", "2026-03-11", 30.0},  {"01", "000004", "2026-03-11", 0.0},
            {"02", "000005", "2026-03-11", 70.0}};
        for (const QVariantList& c : cupons)
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODCLIENTE, PLACA, KM, "
                                   "AUTORIZACAO, VLRCONVENIO) values (:P1, '0001', :P2, :P3, '00000005', 'ABC1234', "
                                   "152300, 'AUT-9', :P4)"),
                    c);
    }
};

TEST_F(MvContrato, TotaisPorDiaETotalGeral)
{
    TTelaTeste<TFRlMvContrato> t;
    t.f = new TFRlMvContrato;
    t.f->show();
    // With no filter filled in, the print covers every customer and date.
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE MOVIMENTO DE CLIENTE POR CONTRATO"))) << texto.toStdString();
    // Day totals and the grand total put their colon at the same column: 12 spaces, 13 letters and
    // 91 dots make 116, as do 11 letters and 105 dots, and both values end 15 characters further
    // on.
    const QString dia = QString(12, QLatin1Char(' ')) + QStringLiteral("TOTAL DA DATA") + QString(91, QLatin1Char('.')) +
                        QStringLiteral(":   ");
    EXPECT_TRUE(l.contains(QStringLiteral("10/03/2026  00000005 TRANSPORTES SILVA                0001  000001   ABC1234  "
                                          "           152300  AUT-9                       100,00")))
        << texto.toStdString();
    // 10/03 adds 100 and 50; 11/03 keeps only 30, since the zero-value coupon 000004 is left out.
    EXPECT_TRUE(l.contains(dia + QStringLiteral("     150,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(dia + QStringLiteral("      30,00"))) << texto.toStdString();
    // 180,00 is 150 + 30; the 70 of branch 02 is not counted.
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL GERAL") + QString(105, QLatin1Char('.')) +
                           QStringLiteral(":        180,00")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("000004")));
    EXPECT_FALSE(texto.contains(QStringLiteral("0001  000005")));
    t.f->close();
}

TEST_F(MvContrato, ClienteDesconhecidoParaAntesDoDestino)
{
    TTelaTeste<TFRlMvContrato> t;
    t.f = new TFRlMvContrato;
    t.f->show();
    t.Preenche("CodCliente", QStringLiteral("77"));
    t.Clica("BtImprimir");
    // The unknown code is refused before any listing is written.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não cadastrado")});
    EXPECT_TRUE(Listagem().isEmpty());
    // A known customer is completed and shown.
    m_msgs.registros.clear();
    // A short code is padded with zeros to the register's eight digits, and the customer's name is
    // filled in.
    t.Preenche("CodCliente", QStringLiteral("5"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000005"));
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
    t.f->close();
}
