// Sales by price charged: the fuel items of one branch in a period (one
// shift when given) in product order, with the totals, printed from the grid.
#include "RelatorioPostoTeste.h"
#include "ExemplosBase.h"

#include "core/ui/Componentes.h"
#include "reports/management/station/ConsVendaPreco.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

// Fixture shared by the three tests below: it seeds branch, shift, operations, products, orders
// and items, then opens the screen, so each test starts with the form shown and no filter filled.
class ConsVendaPreco : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Branch 01 and fuel group 001 go into the login context; only products with CODGRUPO
        // '001' (GASOLINA, DIESEL) are expected in the grid, so OLEO in group 002 is left out.
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        ListagemDe(QStringLiteral("FConsVendaPreco"));
        // The branch name inserted here is what the printed heading must show as "EMPRESA: 01 -
        // POSTO CENTRAL".
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO CENTRAL') "
                               "matching (CODEMPRESA)"));
        // Shift 02 is the only one inserted here; the last test types "2" and expects it shown as
        // "02", and types "9" and expects it refused.
        Executa(QStringLiteral("update or insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE') matching (CODTURNO)"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // MAPAVENDA decides which operation counts: 001 ('S') is listed, while order 3 under 002
        // ('N') must not appear.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, MAPAVENDA) values ('001', 'VENDA', 'S')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, MAPAVENDA) values ('002', 'REMESSA', 'N')"));
        // Codes are inserted with 000002 before 000001 so the grid's product order is really
        // checked and not just insertion order.
        for (const char* p : {"('000002', 'GASOLINA', '001')", "('000001', 'DIESEL', '001')", "('000009', 'OLEO', '002')"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ") + QString::fromLatin1(p));
        // Order, branch, date, operation, shift.
        const QList<QVariantList> pedidos{{"00000001", "01", "2026-03-10", "001", "01"},
                                          {"00000002", "01", "2026-03-11", "001", "02"},
                                          {"00000003", "01", "2026-03-11", "002", "02"},
                                          {"00000004", "02", "2026-03-11", "001", "02"},
                                          {"00000005", "01", "2026-04-01", "001", "02"}};
        // Of these orders only 1 and 2 can appear: 3 has the non-sales operation, 4 is branch 02
        // and 5 falls in April, outside the March filter.
        for (const QVariantList& p : pedidos)
            Executa(QStringLiteral("insert into PEDIDOC (CODPEDIDO, CODEMPRESA, TIPOPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                   "TURNO) values (:P1, :P2, '55', '00000000', :P3, :P4, :P5)"),
                    p);
        // Order, branch, item, product, quantity, price.
        const QList<QVariantList> itens{{"00000001", "01", 1, "000002", 10.0, 5.899}, {"00000001", "01", 2, "000001", 20.0, 4.5},
                                        {"00000001", "01", 3, "000009", 1.0, 30.0},   {"00000002", "01", 1, "000002", 1000.0, 5.999},
                                        {"00000003", "01", 1, "000002", 7.0, 5.0},    {"00000004", "02", 1, "000002", 8.0, 5.0},
                                        {"00000005", "01", 1, "000002", 9.0, 5.0}};
        // Taken by value so the appended total goes on a copy and the list stays as written.
        for (QVariantList i : itens) {
            // TOTALITEM is quantity times price, e.g. 1000 × 5.999 = 5999.00 and 10 × 5.899 =
            // 58.99, the values the grid must show.
            i << i[4].toDouble() * i[5].toDouble();
            Executa(QStringLiteral("insert into PEDIDOI (CODPEDIDO, CODEMPRESA, TIPOPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                   "CODGRADE, QUANTIDADE, PRECOUNIT, TOTALITEM) values (:P1, :P2, '55', :P3, '00000000', :P4, "
                                   "'0000', :P5, :P6, :P7)"),
                    i);
        }
        // The form is shown and made the active window before any test fills a field or presses
        // Enter.
        t.f = new TFConsVendaPreco;
        t.f->show();
        QApplication::setActiveWindow(t.f);
    }
    // Dates are typed as ddmmyyyy digits for March 2026; the shift is typed only when given, and
    // an earlier one is not cleared by this helper.
    void Filtros(const QString& empresa, const QString& turno = QString())
    {
        t.Preenche("CodEmpresa", empresa);
        t.Preenche("DataIni", QStringLiteral("01032026"));
        t.Preenche("DataFim", QStringLiteral("31032026"));
        if (!turno.isEmpty())
            t.Preenche("CodTurno", turno);
    }
    // Reads the first four columns of every row joined by '|'; a missing cell reads as empty, so a
    // blank row comes out as "|||".
    QStringList Grade() const
    {
        QStringList r;
        for (int i = 0; i < t.f->GridPesquisa->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < 4; ++j)
                c << (t.f->GridPesquisa->item(i, j) ? t.f->GridPesquisa->item(i, j)->text() : QString());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    TTelaTeste<TFConsVendaPreco> t;
};

TEST_F(ConsVendaPreco, ConsultaImprimeENovaConsulta)
{
    // Branch typed as "1" is still matched to 01, and no shift is given, so orders 1 and 2 of both
    // shifts are listed.
    Filtros(QStringLiteral("1"));
    t.Clica("BtConsultar");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Fuel only, of operations of the sales map, this branch and period, in product order.
    EXPECT_EQ(Grade(), (QStringList{QStringLiteral("000001 - DIESEL|20,000|4,500|90,00"),
                                    QStringLiteral("000002 - GASOLINA|10,000|5,899|58,99"),
                                    QStringLiteral("000002 - GASOLINA|1.000,000|5,999|5.999,00"), QStringLiteral("|||")}));
    // Totals add the rows: 20 + 10 + 1000 = 1030 litres and 90 + 58.99 + 5999 = 6147.99.
    EXPECT_EQ(t.f->NeQuantidadeTotal->text(), QStringLiteral("1.030,000"));
    EXPECT_EQ(t.f->NeValorTotal->text(), QStringLiteral("6.147,99"));
    // While results are shown the consult button and branch field are locked.
    EXPECT_FALSE(t.f->BtConsultar->isEnabled());
    EXPECT_FALSE(t.f->CodEmpresa->isEnabled());
    t.Clica("BtImprimir");
    const QStringList l = Linhas();
    // The column heading anchors the check; the six lines after it are compared below.
    const int i = int(l.indexOf(QStringLiteral("PRODUTO                               QUANTIDADE   PRECO UNITARIO    VALOR "
                                               "TOTAL")));
    // Stops the test when the heading is missing, printing the whole listing to see why.
    ASSERT_GE(i, 0) << Texto().toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("EMPRESA: 01 - POSTO CENTRAL")) || Texto().contains(QStringLiteral("EMPRESA: 01 - POSTO CENTRAL")))
        << Texto().toStdString();
    // Builds one printed row: 30 + 2 + 15 + 2 + 15 + 2 + 14 = 80 columns.
    const auto item = [](const char* produto, const char* qtde, const char* preco, const char* valor) {
        return QString::fromUtf8(produto).leftJustified(30) + QStringLiteral("  ") + QString::fromUtf8(qtde).rightJustified(15) +
               QStringLiteral("  ") + QString::fromUtf8(preco).rightJustified(15) + QStringLiteral("  ") +
               QString::fromUtf8(valor).rightJustified(14);
    };
    // Expected after the heading: an 80-character rule, the three rows, another rule and the total
    // line, whose widths 33 + 15 + 18 + 14 also add to 80.
    EXPECT_EQ(l.mid(i + 1, 6),
              (QStringList{QString(80, QLatin1Char('=')), item("000001 - DIESEL", "20,000", "4,500", "90,00"),
                           item("000002 - GASOLINA", "10,000", "5,899", "58,99"),
                           item("000002 - GASOLINA", "1.000,000", "5,999", "5.999,00"), QString(80, QLatin1Char('=')),
                           QString(33, QLatin1Char(' ')) + QStringLiteral("      1.030,000") + QString(18, QLatin1Char(' ')) +
                               QStringLiteral("      6.147,99")}));
    // Back to filtering; the totals stay until the next consultation.
    EXPECT_TRUE(t.f->BtConsultar->isEnabled());
    // Printing clears the branch field and reopens the consult button.
    EXPECT_TRUE(t.f->CodEmpresa->text().isEmpty());
    EXPECT_EQ(t.f->NeValorTotal->text(), QStringLiteral("6.147,99"));
}

TEST_F(ConsVendaPreco, TurnoFiltrosEVazio)
{
    // Shift 2 in branch 01 leaves only order 2, as order 1 was sold in shift 01.
    Filtros(QStringLiteral("01"), QStringLiteral("2"));
    t.Clica("BtConsultar");
    EXPECT_EQ(Grade(), (QStringList{QStringLiteral("000002 - GASOLINA|1.000,000|5,999|5.999,00"), QStringLiteral("|||")}));
    // Returns to filtering; the messages list is emptied so only the three below are compared.
    t.Clica("BtNovaConsulta");
    m_msgs.registros.clear();
    // No branch, an unknown branch, a period with nothing sold.
    t.Clica("BtConsultar");
    Filtros(QStringLiteral("7"));
    t.Clica("BtConsultar");
    Filtros(QStringLiteral("01"));
    t.Preenche("DataIni", QStringLiteral("01052026"));
    t.Preenche("DataFim", QStringLiteral("31052026"));
    t.Clica("BtConsultar");
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("O código da Empresa não pode ficar vazio."),
                                            QStringLiteral("A Empresa digitada não está cadastrada."),
                                            QStringLiteral("Não existem registros para os filtros informados.")}));
    // A refused consult leaves the button enabled for another try.
    EXPECT_TRUE(t.f->BtConsultar->isEnabled());
}

TEST_F(ConsVendaPreco, TurnoDesconhecidoRecusadoAoSairDoCampo)
{
    // An unknown shift is refused as soon as Enter leaves the field: one message, the field
    // emptied and focus kept on it.
    t.Preenche("CodTurno", QStringLiteral("9"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Turno digitado não está cadastrado.")});
    EXPECT_EQ(t.f->CodTurno->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodTurno"));
    m_msgs.registros.clear();
    // A known shift given as "2" is accepted silently and shown as "02".
    t.Preenche("CodTurno", QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(t.f->CodTurno->text(), QStringLiteral("02"));
}
