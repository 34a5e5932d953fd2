// The first sales of a new station, on the database the creation routine
// made and nothing else: a salesman and the user's link to him, a shop
// product taxed in full (CST 000, 18 % on a base of 100 %, as the product
// register writes it), the shift opened for the salesman by the shift
// opening's writer, and the sales screen's default operation set on its
// configuration dialog to the example sale operation the new database
// brings. Two sales keyed on the screen and closed in cash (F12) carry the
// product's ICMS and the user's salesman.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "fuel/shifts/GravaAbreTurno.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/closing/RegistroSalesClosing.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/RegistroSalesPos.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class VendaBancoNovoPdv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        m_registro = std::make_unique<FormRegistry>();
        registerSalesPosForms(*m_registro);
        registerSalesClosingForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
    }
    void TearDown() override
    {
        if (m_tela)
            m_tela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }
    // The registers: the salesman (salesman register), the signed-on user
    // linked to him (users register) and the product (product register).
    void Cadastros()
    {
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, COMISSAO) values ('0002', 'MARIA', 'S', 3)"));
        Executa(QStringLiteral("update CADUSUA set CODVENDEDOR = '0002' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADEENT, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, "
                               "TIPOPROD, PRECO, SUBSTRIB, ALIQICMSREG00, BASEICMSREG00, CODTRIBUT00) values ('000001', "
                               "'FILTRO DE OLEO', 'UN', 'UN', '000001', 'S', 0, 'T', 100, 'N', 18, 100, '000')"));
        TFrentistaTurno turno;
        turno.CodEmpresa = QStringLiteral("01");
        turno.CodTurno = QStringLiteral("01");
        turno.DataIni = turno.DataFim = QDate::currentDate();
        turno.HoraIni = QStringLiteral("00:00:00");
        turno.HoraFim = QStringLiteral("23:59:59");
        TGravaAbreTurno(ZeZidivud.get()).GravaAbertura(turno, {QStringLiteral("0002")}, QString());
    }
    void Abre()
    {
        m_tela = qobject_cast<TFPDVNFisc*>(AbreTela(QStringLiteral("TFPDVNFisc")));
        ASSERT_TRUE(m_tela) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        m_tela->activateWindow();
        (void)QTest::qWaitFor([this] {
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
                m_tela->activateWindow();
            return m_tela->isActiveWindow();
        });
        QCoreApplication::processEvents();
    }
    // The manager's configuration: the example sale operation as the
    // default, the shop's stock not checked yet, and the sales numbered by
    // the station.
    void Configura()
    {
        Abre();
        m_msgs.registros.clear();
        int configuracoes = 0;
        m_msgs.aoAbrirDialogo = [&configuracoes](QDialog* d) {
            if (d->objectName() != QLatin1String("FCoPDVNF"))
                return;
            ++configuracoes;
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("TpOpPad"));
            ASSERT_TRUE(e);
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("1"));
            QTest::keyClick(e, Qt::Key_Return);
            auto* naoValida = d->findChild<QRadioButton*>(QStringLiteral("RgValidEstPDV1"));
            ASSERT_TRUE(naoValida);
            Pagina(naoValida);
            QTest::mouseClick(naoValida, Qt::LeftButton, {}, QPoint(5, naoValida->height() / 2));
            auto* numera = d->findChild<QCheckBox*>(QStringLiteral("GRNumerarPdv"));
            ASSERT_TRUE(numera);
            Pagina(numera);
            QTest::mouseClick(numera, Qt::LeftButton, {}, QPoint(5, numera->height() / 2));
            ASSERT_TRUE(numera->isChecked());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        QTest::mouseClick(m_tela->findChild<QPushButton*>(QStringLiteral("BtConfig")), Qt::LeftButton);
        m_msgs.aoAbrirDialogo = nullptr;
        ASSERT_EQ(configuracoes, 1);
        ASSERT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
        m_tela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_tela = nullptr;
        m_msgs.registros.clear();
    }
    // Clicks the tab of the page that holds the control.
    static void Pagina(QWidget* controle)
    {
        for (QWidget* w = controle; w; w = w->parentWidget()) {
            auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            if (paginas && paginas->indexOf(w) >= 0) {
                QTabBar* barra = paginas->tabBar();
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(paginas->indexOf(w)).center());
                return;
            }
        }
    }
    // One sale keyed on the grid: the code, Enter, the quantity, Enter; then
    // F12 and, on "Finalizar Venda", the cash and F12.
    void Vende(const QString& quantidade, const QString& dinheiro)
    {
        int fechamentos = 0;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFPDVEnc*>(d);
            if (!f)
                return;
            ++fechamentos;
            f->Entrada->setFocus();
            QTest::keyClicks(f->Entrada, dinheiro);
            QTest::keyClick(f->Entrada, Qt::Key_Return);
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
        };
        QTableWidget* g = m_tela->GridPDV;
        g->setFocus();
        const int r = g->rowCount() - 1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 1)).center());
        QTest::keyClicks(g, QStringLiteral("1"));
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(g, quantidade);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(m_tela, Qt::Key_F12);
        m_msgs.aoAbrirDialogo = nullptr;
        EXPECT_EQ(fechamentos, 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }

    TFPDVNFisc* m_tela = nullptr;
    TGravadorMensagens m_msgs;
    std::unique_ptr<FormRegistry> m_registro;
};

} // namespace

TEST_F(VendaBancoNovoPdv, VendasLevamIcmsDoProdutoEVendedorDoUsuario)
{
    Cadastros();
    Configura();
    Abre();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QTest::keyClick(m_tela, Qt::Key_F2);
    // The user's salesman is on the sale from its start.
    EXPECT_EQ(m_tela->CodVendedor->text(), QStringLiteral("0002"));
    Vende(QStringLiteral("2"), QStringLiteral("200"));
    // The closing starts the next sale: the same salesman.
    EXPECT_EQ(m_tela->CodVendedor->text(), QStringLiteral("0002"));
    Vende(QStringLiteral("1"), QStringLiteral("100"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPEDIDO || ':' || coalesce(CODVENDEDOR, '-') || ':' || "
                                   "cast(coalesce(COMISSAO, -1) as integer) || ':' || FATURADO || ':' || CODOPER, ' ') "
                                   "from (select * from PEDIDOC order by CODPEDIDO)")).toString(),
              QStringLiteral("00000001:0002:3:S:001 00000002:0002:3:S:001"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPEDIDO || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "cast(ALIQICM * 100 as integer) || ':' || cast(BASEICM * 100 as integer) || ':' || "
                                   "coalesce(CODTRIBUT, '-'), ' ') from (select * from PEDIDOI order by CODPEDIDO)"))
                  .toString(),
              QStringLiteral("00000001:2:1800:10000:000 00000002:1:1800:10000:000"));
}
