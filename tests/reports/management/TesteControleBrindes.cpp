// The gift-control report driven from its filter screen: blocks per run of
// a customer's rows, the net unit price (also of an item without quantity),
// the totals per price, cancelled coupons and other branches left out.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "reports/management/station/FRelControleBrindes.h"

#include <QApplication>

// Fixture seeding two customers, one product and coupons whose items carry vouchers, with a
// cancelled coupon and one of branch 02 that must both be left out.
class ControleBrindes : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Branch 01 is the logged-in branch; coupon 000005 of branch 02 (70 litres, 7 vouchers)
        // must not count.
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FRelControleBrindes"));
        for (const char* c : {"('00000005', 'TRANSPORTES SILVA')", "('00000006', 'ANA SOUZA')"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ") + QString::fromLatin1(c));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000001', 'GASOLINA COMUM')"));
        // Branch, coupon, date, customer, cancelled.
        const QList<QVariantList> cupons{{"01", "000001", "2026-03-10", "00000005", "N"},
                                         {"01", "000002", "2026-03-10", "00000006", "N"},
                                         {"01", "000003", "2026-03-11", "00000005", "N"},
                                         {"01", "000004", "2026-03-11", "00000005", "S"},
                                         {"02", "000005", "2026-03-11", "00000005", "N"}};
        // Coupon 000004 is cancelled, so its 50 litres and 5 vouchers must not appear in any
        // total.
        for (const QVariantList& c : cupons)
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODCLIENTE, CANCELADO) "
                                   "values (:P1, '0001', :P2, :P3, :P4, :P5)"),
                    c);
        // Branch, coupon, item, quantity, discount, vouchers.
        const QList<QVariantList> itens{{"01", "000001", "001", 20.0, 0.0, 2}, {"01", "000001", "002", 10.0, 5.0, 1},
                                        {"01", "000001", "003", 40.0, 0.0, 0}, {"01", "000002", "001", 30.0, 0.0, 3},
                                        {"01", "000003", "001", 0.0, 0.0, 1},  {"01", "000004", "001", 50.0, 0.0, 5},
                                        {"02", "000005", "001", 70.0, 0.0, 7}};
        // Every item has unit price 5; the net price is (5 × 10 − 5) / 10 = 4.50 for the
        // discounted item, an item with quantity 0 keeps 5.00, and the 40-litre item without
        // vouchers is not expected in the listing.
        for (const QVariantList& i : itens)
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, "
                                   "VLRUNIT, VLRDESC, QTDEVALEBRINDE) values (:P1, '0001', :P2, :P3, '000001', '0000', "
                                   ":P4, 5, :P5, :P6)"),
                    i);
    }
    // One item line: 9 + 24 + 14 + 17 + 13 + 3 = 80 columns.
    static QString Item(const char* litros, const char* preco, int vales)
    {
        return QStringLiteral("  000001 ") + QStringLiteral("GASOLINA COMUM").leftJustified(24) +
               QString::fromLatin1(litros).rightJustified(14) + QString::fromLatin1(preco).rightJustified(17) +
               QString(13, QLatin1Char(' ')) + QString::number(vales).rightJustified(3);
    }
    // Subtotal line: 22 + 10 + 15 + 27 + 6 = 80 columns.
    static QString Sub(const char* litros, int vales)
    {
        return QString(22, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAIS") + QString::fromLatin1(litros).rightJustified(15) +
               QString(27, QLatin1Char(' ')) + QString::number(vales).rightJustified(6);
    }
};

TEST_F(ControleBrindes, BlocosPorClientePrecoLiquidoETotaisPorPreco)
{
    TTelaTeste<TFRelControleBrindes> t;
    t.f = new TFRelControleBrindes;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // ANA SOUZA's block comes first; the check starts one line earlier at its rule, hence the
    // assertion that ini is at least 1.
    const int ini = int(l.indexOf(QStringLiteral("10/03/2026 00000006 ANA SOUZA")));
    ASSERT_GE(ini, 1) << texto.toStdString();
    const QString traco = QStringLiteral("  ") + QString(78, QLatin1Char('-'));
    const QString titulo = QStringLiteral("  PRODUTO                           QTDE.LITROS       PRECO UNIT    VALES-BRINDE");
    // TRANSPORTES SILVA's rows from coupons 000001 and 000003 form one block headed by 10/03/2026,
    // subtotal 20 + 10 + 0 = 30 litres and 2 + 1 + 1 = 4 vouchers.
    const QStringList esperado{
        QString(80, QLatin1Char('=')),
        QStringLiteral("10/03/2026 00000006 ANA SOUZA"), traco, titulo, traco,
        Item("30,000", "5,00", 3),
        Sub("30,000", 3),
        QString(80, QLatin1Char('=')),
        QStringLiteral("10/03/2026 00000005 TRANSPORTES SILVA"), traco, titulo, traco,
        Item("20,000", "5,00", 2),
        Item("10,000", "4,50", 1),
        // No quantity: the unit price stands.
        Item("0,000", "5,00", 1),
        Sub("30,000", 4),
        QString(80, QLatin1Char('=')),
        QString(), QString(),
        QStringLiteral("TOTALIZADORES POR PRECO:"),
        QString(10, QLatin1Char(' ')) + QStringLiteral("PRECO UNIT.         QTDE.LITROS     VALE-BRINDE"),
        QString(10, QLatin1Char(' ')) + QStringLiteral("4,50").rightJustified(11) + QStringLiteral("10,000").rightJustified(20) +
            QStringLiteral("1").rightJustified(16),
        QString(10, QLatin1Char(' ')) + QStringLiteral("5,00").rightJustified(11) + QStringLiteral("50,000").rightJustified(20) +
            QStringLiteral("6").rightJustified(16),
        QString(),
        QString(10, QLatin1Char(' ')) + QStringLiteral("TOTAIS") + QString(5, QLatin1Char(' ')) +
            QStringLiteral("60,000").rightJustified(20) + QStringLiteral("7").rightJustified(16)};
    EXPECT_EQ(l.mid(ini - 1, esperado.size()), esperado) << texto.toStdString();
    EXPECT_TRUE(l.contains(QString(20, QLatin1Char(' ')) + QStringLiteral("RELATORIO DE CONTROLE DE BRINDES")))
        << texto.toStdString();
    t.f->close();
}

TEST_F(ControleBrindes, SemBrindesECodigosRecusados)
{
    TTelaTeste<TFRelControleBrindes> t;
    t.f = new TFRelControleBrindes;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    const struct {
        const char* campo;
        const char* codigo;
        const char* mensagem;
    } casos[] = {{"CodCliente", "77", "Cliente não Cadastrado !"}, {"CodProduto", "9", "Produto não cadastrado !"}};
    // Each code is refused when Enter leaves its field: one message and the field emptied, so
    // neither filters the print below.
    for (const auto& c : casos) {
        m_msgs.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.codigo));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo;
        EXPECT_EQ(t.Campo(c.campo)->text(), QString()) << c.campo;
    }
    m_msgs.registros.clear();
    // January 2025 has no coupons, so printing shows the message and lists nothing.
    t.Preenche("DataIni", QStringLiteral("01012025"));
    t.Preenche("DataFim", QStringLiteral("31012025"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Brindes não localizados!")});
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}
