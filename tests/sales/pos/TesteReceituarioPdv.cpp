// Prescription numbers of controlled products on the sales screen: asked for
// before the sale is saved, refused when missing on F11, written beside the
// items and brought back when the sale is altered.
#include "PdvTeste.h"

#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/VendaPdv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

// SetUp turns on prescription-number control and marks product 000123 as controlled, while 000456
// is an ordinary product with stock 10.
class ReceituarioPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set CONTROLERECEITUARIO = 'S'"));
        Executa(QStringLiteral("insert into PRODUTODETALHE (CODPROD, CONTROLERECEITUARIO) values ('000123', 'S')"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
    }
    void Venda(bool controlado = true)
    {
        // A controlled line, product 123 with 2 units, then product 456; with controlado false,
        // only 456.
        Abre();
        Inclui();
        if (controlado) {
            Digita(QStringLiteral("123"));
            Digita(QStringLiteral("2"));
        }
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
    }
    // F11 with passos acting in the prescription-number dialog; answers how
    // often it opened and, in numero, the number the first row showed.
    int Grava(const std::function<void(TFControleReceituario&)>& passos, QString* numero = nullptr, int tecla = Qt::Key_F11)
    {
        int aberturas = 0;
        // Counts every opening of the number dialog; the first row's number is read before passos,
        // so it shows what the dialog loaded, not what was typed.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFControleReceituario*>(d);
            if (!f)
                return;
            ++aberturas;
            f->show();
            QApplication::setActiveWindow(f);
            if (numero)
                *numero = f->Numero(0)->text().trimmed();
            passos(*f);
        };
        // F11 saves the sale; the F12 case checks that the same refusal applies when the sale is
        // invoiced.
        t.Tecla(tecla);
        m_msgs.aoAbrirDialogo = nullptr;
        return aberturas;
    }
    static void Numero(TFControleReceituario& f, const QString& texto)
    {
        // Types into the first row's field and presses Return, as a user would, instead of setting
        // the text directly.
        QLineEdit* e = f.Numero(0);
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString Receituarios()
    {
        // Every saved number in one string: branch, trimmed type and sale, product, grid and
        // number, joined by list.
        return Valor(QStringLiteral("select list(CODEMPRESA || '|' || trim(TIPOPEDIDO) || '|' || trim(CODPEDIDO) || '|' || CODPROD || "
                                    "'|' || CODGRADE || '|' || NUMRECEITUARIO) from PEDIDOIRECEITUARIO"))
            .toString();
    }
    int Pedidos() { return Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(); }
};

TEST_F(ReceituarioPdv, F11PedeONumeroDosProdutosControlados)
{
    const QString aviso = QStringLiteral("Existem produtos que requerem receituário e o mesmo não foi informado.\rO pedido não "
                                         "poderá ser faturado.");
    struct Caso {
        const char* nome;
        bool controlado;
        int tecla;
        std::function<void(TFControleReceituario&)> passos;
        int aberturas;
        QStringList mensagens;
        int pedidos;
        QString receituarios;
    } casos[] = {
        {"numero informado", true, Qt::Key_F11,
         [](TFControleReceituario& f) {
             Numero(f, QStringLiteral("1234567890"));
             QTest::mouseClick(f.BtOK, Qt::LeftButton);
         },
         1, {}, 1, QStringLiteral("01|55|00000001|000123|0000|1234567890")},
        {"sem numero", true, Qt::Key_F11, [](TFControleReceituario& f) { QTest::mouseClick(f.BtOK, Qt::LeftButton); }, 1, {aviso}, 0,
         QString()},
        {"sair", true, Qt::Key_F11, [](TFControleReceituario& f) { QTest::mouseClick(f.BtSair, Qt::LeftButton); }, 1,
         {aviso}, 0, QString()},
        {"sair no faturamento", true, Qt::Key_F12,
         [](TFControleReceituario& f) { QTest::mouseClick(f.BtSair, Qt::LeftButton); }, 1, {aviso}, 0, QString()},
        {"sem produto controlado", false, Qt::Key_F11, [](TFControleReceituario& f) { QTest::mouseClick(f.BtSair, Qt::LeftButton); }, 0,
         {}, 1, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // NPDV goes with the sale tables so no case's numbering depends on the cases before it.
        Executa(QStringLiteral("delete from PEDIDOIRECEITUARIO"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("delete from NPDV"));
        Venda(c.controlado);
        m_msgs.registros.clear();
        // The expected count is 0 for a sale without a controlled product: the dialog never
        // appears.
        EXPECT_EQ(Grava(c.passos, nullptr, c.tecla), c.aberturas);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Pedidos(), c.pedidos);
        EXPECT_EQ(Receituarios(), c.receituarios);
        // The warning on OK with no number, or on Sair with F11 or F12, refuses the save and
        // writes neither the sale nor a number.
        m_msgs.respostas << true; // abandons the sale left on screen
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ReceituarioPdv, AlteracaoTrazONumeroGravado)
{
    Venda();
    Grava([](TFControleReceituario& f) {
        Numero(f, QStringLiteral("1234567890"));
        QTest::mouseClick(f.BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(Pedidos(), 1);
    m_msgs.respostas << true;
    // The queued yes answers the abort question, returning the screen to no operation.
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    // F3 with "1" loads sale 00000001 for alteration.
    t.Tecla(Qt::Key_F3);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    ASSERT_EQ(t.f->Opcao(), TOpcao::Alteracao);
    m_msgs.registros.clear();
    QString mostrado;
    // OK without typing anything: the number shown must come from the saved row, and saving again
    // leaves that one row unchanged.
    EXPECT_EQ(Grava([](TFControleReceituario& f) { QTest::mouseClick(f.BtOK, Qt::LeftButton); }, &mostrado), 1);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mostrado, QStringLiteral("1234567890"));
    EXPECT_EQ(Receituarios(), QStringLiteral("01|55|00000001|000123|0000|1234567890"));
}
