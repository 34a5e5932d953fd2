// The services listing driven from its filter screen: the telephone format,
// the customer and grand totals, cancelled and other branches' coupons out.
#include "RelatorioPostoTeste.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FRelListaServicos.h"

// Worked cases: spaces are dropped, so "31 3333 4444" gives (31)3333-4444. Digits past the tenth
// are dropped. "313" gives the area code and a lone 3 before the dash. An empty number prints
// empty.
TEST(TelefoneServico, FormatoDoTelefone)
{
    const std::pair<const char*, const char*> casos[] = {
        {"31 3333 4444", "(31)3333-4444"}, {"3133334444999", "(31)3333-4444"}, {"313", "(31)3-"}, {"", ""}};
    for (const auto& [fone, impresso] : casos)
        EXPECT_EQ(FFormataTelefoneServico(QString::fromLatin1(fone)), QString::fromLatin1(impresso)) << fone;
}

class ListaServicos : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Branch 01 is the logged-in one, which coupon 000006 of branch 02 is checked against.
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FRelListaServicos"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE, CELULAR) values ('00000005', 'MARIA', "
                               "'31 3333 4444', '31999990000')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000010', 'LAVAGEM', 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000002', 'OLEO', 'P')"));
        // branch, coupon, coupon mark, item mark, product, value
        const QList<QVariantList> cupons{
            {"01", "000001", QVariant(), QVariant(), "000010", 35.0}, {"01", "000002", QVariant(), QVariant(), "000010", 15.0},
            {"01", "000003", "S", QVariant(), "000010", 99.0},       {"01", "000004", QVariant(), "S", "000010", 98.0},
            {"01", "000005", QVariant(), QVariant(), "000002", 97.0}, {"02", "000006", QVariant(), QVariant(), "000010", 96.0}};
        // Only coupons 000001 (35,00) and 000002 (15,00) qualify. 000003 is cancelled on the
        // coupon and 000004 on the item; 000005 sells OLEO, of type P; 000006 belongs to branch
        // 02.
        for (const QVariantList& c : cupons) {
            // c.mid(0, 3) feeds branch, coupon and coupon mark to :P1 to :P3.
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CANCELADO, PLACA, KM) values "
                                   "(:P1, '0001', :P2, '2026-03-10', :P3, 'XYZ9876', 1000)"),
                    c.mid(0, 3));
            // The item takes branch, PDV 0001, coupon, product, value and item mark as :P1 to :P6.
            // Every item is one unit for customer 00000005.
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                                   "CANCELADO, CODCLIENTE) values (:P1, :P2, :P3, 1, :P4, '0000', 1, :P5, :P6, '00000005')"),
                    {c[0], "0001", c[1], c[4], c[5], c[3]});
        }
    }
};

TEST_F(ListaServicos, TotalDoClienteETotalGeral)
{
    TTelaTeste<TFRelListaServicos> t;
    t.f = new TFRelListaServicos;
    t.f->show();
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // The customer's line carries the first coupon's data and value. The stored phone "31 3333
    // 4444" is printed formatted, and the mobile is printed as stored.
    EXPECT_TRUE(l.contains(QStringLiteral("00000005 MARIA                             10/03/2026   XYZ9876      1000,000   "
                                          "000010 LAVAGEM                      35,000   (31)3333-4444   31999990000")))
        << texto.toStdString();
    // 35,00 + 15,00 gives 50,000 for MARIA, and the grand total equals it because she is the only
    // customer.
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL CLIENTE: 50,000"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL GERAL..: 50,000"))) << texto.toStdString();
    // None of the excluded coupons' products or values appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("OLEO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("99,000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("98,000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("96,000")));
    t.f->close();
}

TEST_F(ListaServicos, ClienteNaoLocalizado)
{
    TTelaTeste<TFRelListaServicos> t;
    t.f = new TFRelListaServicos;
    t.f->show();
    t.Campo("CodCliente")->setFocus();
    // No customer has code 77: Enter raises the message and clears the field.
    t.Digita(QStringLiteral("77"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não localizado!!!")});
    EXPECT_EQ(t.Campo("CodCliente")->text(), QString());
    t.f->close();
}
