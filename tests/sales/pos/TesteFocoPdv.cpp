// Where a new sale starts and where Tab goes from there, by the branch's
// PARATLM.FocoPdv; and the order itself, field by field.
#include "PdvTeste.h"

#include "sales/pos/FocoTelaPdv.h"

#include <QApplication>
#include <QSet>

namespace {

class FocoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO) values ('0001', 'BALCAO')"));
        Executa(QStringLiteral("update PARAFAT set NUMERARPDVAUTO = 'N', PEDIRSEGNUMPDV = 'S', INFVEND = 'S', "
                               "PEDEVENDINICIOPDV = 'N'"));
    }
    // Returns an empty name when no widget has focus, so a wrong focus fails the comparison
    // instead of dereferencing null.
    QString Foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

TEST_F(FocoPdv, NovaVendaComecaNoCampoDoParametroETabSegueAOrdem)
{
    struct Caso {
        const char* foco;
        const char* primeiro;
        const char* depoisDoTab;
    };
    // Each case pairs a FOCOPDV value with the field focused after F2 and the one a single Tab
    // reaches; for "3" the sale starts on CodTVenda and Tab then goes to CodPedido.
    const Caso casos[] = {
        {"0", "CodPedido", "PedidoCliente"},
        {"1", "PedidoCliente", "CodVendedor"},
        {"2", "CodVendedor", "GridPDV"},
        {"3", "CodTVenda", "CodPedido"},
        {"4", "CodCliente2", "CodPrazo"},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("update PARATLM set FOCOPDV = :P1"), {QString::fromLatin1(c.foco)});
        // The screen is closed and its deferred deletion run before reopening, so the new screen
        // picks up the FOCOPDV just written; the first pass has no screen to close.
        if (t.f) {
            t.f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            t.f = nullptr;
        }
        Abre();
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(Foco(), QString::fromLatin1(c.primeiro)) << c.foco;
        // Tab goes to the widget that holds focus, so the next field comes from the screen's own
        // tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Foco(), QString::fromLatin1(c.depoisDoTab)) << c.foco;
    }
}

TEST(OrdemFocoPdv, CamposLevadosAoInicioOuAoFim)
{
    // An empty value gives the default order, CodPedido through GridPDV, and an unknown value such
    // as "9" yields that same list.
    const QStringList padrao = FOrdemFocoPdv(QString());
    EXPECT_EQ(padrao.first(), QStringLiteral("CodPedido"));
    EXPECT_EQ(padrao.last(), QStringLiteral("GridPDV"));
    EXPECT_EQ(FOrdemFocoPdv(QStringLiteral("9")), padrao);
    for (const char* foco : {"1", "2", "3", "4"}) {
        const QStringList ordem = FOrdemFocoPdv(QString::fromLatin1(foco));
        // The same fields, each once, the grid still last.
        EXPECT_EQ(ordem.size(), padrao.size()) << foco;
        EXPECT_EQ(QSet<QString>(ordem.begin(), ordem.end()), QSet<QString>(padrao.begin(), padrao.end())) << foco;
        EXPECT_EQ(ordem.last(), QStringLiteral("GridPDV")) << foco;
    }
    const QStringList quatro = FOrdemFocoPdv(QStringLiteral("4"));
    // For "4" the second customer's fields lead; mid(size - 4, 3) checks the three fields just
    // before the final GridPDV.
    EXPECT_EQ(quatro.mid(0, 2), (QStringList{QStringLiteral("CodCliente2"), QStringLiteral("MostraCliente2")}));
    EXPECT_EQ(quatro.mid(quatro.size() - 4, 3),
              (QStringList{QStringLiteral("MostraVendedor"), QStringLiteral("Comissao"), QStringLiteral("DataPedido")}));
    const QStringList um = FOrdemFocoPdv(QStringLiteral("1"));
    // For "1", PedidoCliente is followed by CodVendedor before the grid, which is the Tab step the
    // screen test expects.
    EXPECT_EQ(um.mid(um.size() - 4, 3),
              (QStringList{QStringLiteral("PedidoCliente"), QStringLiteral("CodVendedor"), QStringLiteral("MostraVendedor")}));
}

} // namespace
