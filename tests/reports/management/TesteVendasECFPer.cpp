// Fiscal-printer sales by period driven from the filter screen: the cut item
// total, the hour window, and summaries that total as the detail does.
#include "RelatorioPostoTeste.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FRlVendasECFPer.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

// Each test sees three coupons on 10/03/2026 at PDV 0001: OLEO 3 × 1,119 in shift 01 at 08:30,
// FLANELA 2 × 5 in shift 02 at 13:00, and a cancelled OLEO 9 × 9 in shift 01 at 09:00.
class VendasECFPer : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        ListagemDe(QStringLiteral("FRlVendasECFPer"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        // Only OLEO has a group; FLANELA falls under sales of products without group.
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000002', 'OLEO', '002')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000003', 'FLANELA')"));
        // coupon, shift, cancelled mark, product, quantity, price, time
        const QList<QVariantList> cupons{
            {"000001", "01", QVariant(), "000002", 3.0, 1.119, "08:30:00"},
            {"000002", "02", QVariant(), "000003", 2.0, 5.0, "13:00:00"},
            {"000003", "01", "S", "000002", 9.0, 9.0, "09:00:00"},
        };
        // c.mid(0, 3) binds coupon, shift and cancelled mark to ENCERRA; the item row takes
        // coupon, product, quantity, price and time.
        for (const QVariantList& c : cupons) {
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODTURNO, CANCELADO) values "
                                   "('01', '0001', :P1, '2026-03-10', :P2, :P3)"),
                    c.mid(0, 3));
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, "
                                   "VLRUNIT, VLRDESC, HORAMOV) values ('01', '0001', :P1, 1, :P2, '0000', :P3, :P4, 0, :P5)"),
                    {c[0], c[3], c[4], c[5], c[6]});
        }
    }
};

TEST_F(VendasECFPer, DetalheCortadoEResumosComOMesmoTotal)
{
    TTelaTeste<TFRlVendasECFPer> t;
    t.f = new TFRlVendasECFPer;
    t.f->show();
    // The summary-only box starts disabled.
    EXPECT_FALSE(t.f->CkApenasResumo->isEnabled());
    t.f->CkGrupos->click();
    t.f->CkProdutos->click();
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("TODOS OS TURNOS"))) << texto.toStdString();
    // 3 × 1,119 = 3,357 is cut to 3,35, not rounded to 3,36.
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026   0001  000001  000002 OLEO                       GRADE PADRAO          "
                                              "      3,000        1,119         0,00         3,35")))
        << texto.toStdString();
    // Grand total 3,35 + 10,00 = 13,35 and quantity 3 + 2 = 5; the cancelled coupon adds nothing.
    EXPECT_TRUE(texto.contains(QString(27, QLatin1Char(' ')) +
                               QStringLiteral("TOTAL GERAL...........................................:       5,000     "
                                              "                 0,00        13,35")))
        << texto.toStdString();
    // Cancelled coupon 000003 has no detail line.
    EXPECT_FALSE(texto.contains(QStringLiteral("000003  000002")));
    // Group summary: 10,00 without group and 3,35 for group 002, together the detail's 13,35.
    EXPECT_TRUE(l.contains(QStringLiteral("  VENDAS DE PRODUTOS SEM GRUPO                  10,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("002  LUBRIFICANTES                               3,35"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("                             TOTAL GERAL:       13,35"))) << texto.toStdString();
    // The product summary ends with the same 13,35 in its own column.
    EXPECT_TRUE(l.contains(QString(59, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL:       13,35")))
        << texto.toStdString();
    t.f->close();
}

TEST_F(VendasECFPer, JanelaDeHorasValeParaDetalheEResumos)
{
    TTelaTeste<TFRlVendasECFPer> t;
    t.f = new TFRlVendasECFPer;
    t.f->show();
    // A shift typed before switching to hours filters nothing.
    t.Preenche("CodTurno", QStringLiteral("02"));
    // Otherwise shift 02 would keep FLANELA and drop OLEO.
    t.Escolhe("RGOpcaoFiltro1");
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("10032026"));
    // 08:00 to 12:00 keeps only the 08:30 coupon; FLANELA at 13:00 falls outside.
    t.Preenche("HoraIni", QStringLiteral("080000"));
    t.Preenche("HoraFim", QStringLiteral("120000"));
    t.f->CkProdutos->click();
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // The heading is checked in two pieces around the accented letter of the word for hours.
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026  HOR")) && texto.contains(QStringLiteral("RIO: 08:00:00 A 12:00:00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("FLANELA"))) << texto.toStdString();
    // Only OLEO's 3,000 remains in the detail.
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL...........................................:       3,000")))
        << texto.toStdString();
    // The product summary also totals only what the detail kept, 3,35.
    EXPECT_TRUE(l.contains(QString(59, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL:        3,35")))
        << texto.toStdString();

    // A final hour before the initial one on the same day is refused.
    m_msgs.registros.clear();
    t.Escolhe("RGOpcaoFiltro1");
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("10032026"));
    // Same day, 12:00 to 08:00.
    t.Preenche("HoraIni", QStringLiteral("120000"));
    t.Preenche("HoraFim", QStringLiteral("080000"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A hora final não pode ser menor que a hora inicial!")});
    t.f->close();
}

// The shift is looked up as typed: "1" is not the register's "01".
TEST_F(VendasECFPer, TurnoProcuradoComoDigitado)
{
    TTelaTeste<TFRlVendasECFPer> t;
    t.f = new TFRlVendasECFPer;
    t.f->show();
    // "1" instead of "01".
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Turno não cadastrado !")});
    // Nothing is printed.
    EXPECT_TRUE(Listagem().isEmpty());
    // The unknown shift is cleared.
    EXPECT_EQ(t.Campo("CodTurno")->text(), QString());
    t.f->close();
}

// Opened from the menu as it is (no click inside it yet), Escape closes it:
// a control has the focus and the form hears the key.
TEST_F(VendasECFPer, EscapeAoAbrirFechaAJanela)
{
    // The form is opened as an MDI subwindow, the way the menu shows it.
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    auto* f = new TFRlVendasECFPer;
    // Closing deletes the form, and the QPointer turns null once it is destroyed.
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TFRlVendasECFPer> tela(f);
    QMdiSubWindow* sub = area.addSubWindow(f);
    sub->show();
    area.setActiveSubWindow(sub);
    // Lets activation settle so that focus lands inside the form.
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // Focus must sit on one of the form's controls, not on the area or the subwindow frame.
    EXPECT_TRUE(f->isAncestorOf(foco)) << foco->objectName().toStdString();
    // Escape goes to the focused control, not to the form itself.
    QTest::keyClick(foco, Qt::Key_Escape);
    // Runs any pending deleteLater so that a closed form is already destroyed when checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either deleted or at least hidden counts as closed.
    EXPECT_TRUE(tela.isNull() || !tela->isVisible());
}
