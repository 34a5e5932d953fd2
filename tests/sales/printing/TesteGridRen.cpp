// The profitability window as the sales screen fills and shows it: rows and
// totals coloured against the target, the hidden document column, the
// freight row, and Escape closing it for good.
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "sales/printing/profitability/GridRen.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The line of the hand-worked sale: 4 × 50,00 at a cost of 30,00.
TRentabilidadeLinha Linha(double rentOper)
{
    TRentabilidadeLinha l;
    l.CodProd = QStringLiteral("000123");
    l.Descricao = QStringLiteral("PARAFUSO");
    l.Quantidade = 4;
    l.ValorLiquido = 200;
    l.CustoUnitario = 30;
    l.CustoOperUnitario = 2.5;
    l.CustoAquisicao = 130;
    l.Comissao = 4;
    l.CustosVenda = 6;
    l.DescFinanceiro = 5.83;
    l.EmissaoDoc = 1;
    l.OutrosCustos = 2;
    l.CustoFinal = 147.83;
    l.MargemBruta = 70;
    l.MargemOperacional = 52.17;
    l.PercRentBruta = 35;
    l.PercRentOperacional = rentOper;
    return l;
}

TRentabilidadeTotais Totais(double rentOper)
{
    return {200, 147.83, 130, 70, 52.17, 35, rentOper};
}

// Fills and shows the window modally; olha acts on it, then Escape.
void Mostra(const QVector<TRentabilidadeLinha>& linhas, const TRentabilidadeTotais& totais, double alvo,
            const std::function<void(TFGridRen&)>& olha)
{
    TGravadorMensagens mensagens;
    TFGridRen* f = TFGridRen::Instancia();
    f->PPreenche(linhas, totais);
    f->PercRentDesejado = alvo;
    mensagens.aoAbrirDialogo = [&olha](QDialog* d) {
        auto* g = qobject_cast<TFGridRen*>(d);
        ASSERT_TRUE(g);
        g->show();
        QApplication::setActiveWindow(g);
        olha(*g);
        QTest::keyClick(g->Grid, Qt::Key_Escape);
    };
    f->ExecutaModal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QColor Fundo(TFGridRen& f, int linha) { return f.Grid->item(linha, 0)->background().color(); }
QColor FundoTotal(TEditNumerico* e) { return e->palette().color(QPalette::Base); }

} // namespace

TEST(GridRen, CoresContraARentabilidadeDesejada)
{
    struct Caso {
        double alvo;
        double linha;
        QColor fundo, texto;
    } casos[] = {
        {30, 26.09, Qt::yellow, Qt::black},
        {26.09, 26.09, Qt::green, Qt::white},
        {30, 0, Qt::green, Qt::white},
        {30, -1.5, Qt::red, Qt::white},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        Mostra({Linha(c.linha)}, Totais(c.linha), c.alvo, [&](TFGridRen& f) {
            ASSERT_EQ(f.Grid->rowCount(), 2);
            EXPECT_EQ(Fundo(f, 1), c.fundo);
            EXPECT_EQ(f.Grid->item(1, 14)->background().color(), c.fundo);
            EXPECT_EQ(f.Grid->item(1, 3)->foreground().color(), c.texto);
            for (TEditNumerico* e : {f.edMargemBrt, f.edMargemOp, f.edPercentBruto, f.edPercentOp}) {
                EXPECT_EQ(FundoTotal(e), c.fundo) << e->objectName().toStdString();
                EXPECT_EQ(e->palette().color(QPalette::Text), c.texto);
            }
            EXPECT_EQ(FundoTotal(f.edTotVenda), QColor(Qt::blue));
            EXPECT_EQ(FundoTotal(f.edTotCusto), QColor(Qt::red));
            EXPECT_EQ(FundoTotal(f.edCustoAquisicao), QColor(Qt::white));
        });
    }
}

TEST(GridRen, ColunasTotaisEFrete)
{
    TRentabilidadeLinha frete;
    frete.Frete = true;
    frete.Quantidade = 1;
    frete.ValorLiquido = 10;
    frete.CustoOperUnitario = 3;
    QPointer<TFGridRen> primeira;
    Mostra({Linha(26.09), frete}, Totais(26.09), 30, [&](TFGridRen& f) {
        primeira = &f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Rentabilidade do Orçamento"));
        EXPECT_EQ(f.Grid->item(0, 2)->text(), QStringLiteral("Custo Compra (R$)"));
        EXPECT_EQ(f.Grid->item(1, 0)->text(), QStringLiteral("000123 - PARAFUSO"));
        EXPECT_EQ(f.Grid->item(1, 2)->text(), QStringLiteral("120,00"));
        EXPECT_EQ(f.Grid->item(1, 3)->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f.Grid->item(1, 10)->text(), QStringLiteral("147,83"));
        // The document cost is filled but not shown.
        EXPECT_EQ(f.Grid->item(1, TFGridRen::ColEmissaoDoc)->text(), QStringLiteral("1,00"));
        EXPECT_TRUE(f.Grid->isColumnHidden(TFGridRen::ColEmissaoDoc));
        // The freight row has no operating cost.
        ASSERT_EQ(f.Grid->rowCount(), 3);
        EXPECT_EQ(f.Grid->item(2, 0)->text(), QStringLiteral("Frete"));
        EXPECT_EQ(f.Grid->item(2, 3)->text(), QStringLiteral("0,00"));
        // Cost shares of the sale: 130/200 and 17,83/200.
        EXPECT_EQ(f.edCustoAquisicao->text(), QStringLiteral("65,00"));
        EXPECT_EQ(f.edCustoVenda->text(), QStringLiteral("8,92"));
        EXPECT_DOUBLE_EQ(f.edPercentOp->Valor(), 26.09);
    });
    // Escape closed it for good: the next use gets a new window.
    EXPECT_FALSE(primeira);
    EXPECT_EQ(TFGridRen::Existente(), nullptr);
    // A sale without value gives no cost share.
    Mostra({}, TRentabilidadeTotais{}, 30, [](TFGridRen& f) {
        EXPECT_EQ(f.Grid->rowCount(), 1);
        EXPECT_EQ(f.edCustoAquisicao->text(), QStringLiteral("0,00"));
    });
}
