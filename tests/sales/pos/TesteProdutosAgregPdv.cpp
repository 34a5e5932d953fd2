// "Produtos Agregados": the products usually sold with the one entered,
// shown beside the sale and picked into the next line.
#include "PdvTeste.h"

#include "core/PastaPrograma.h"

#include <QDir>
#include <QSettings>
#include <QTableWidget>

using namespace pdv;

class ProdutosAgregPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        DefinePastaPrograma(PastaTemporaria());
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        // 000789 has no stock row in the branch.
        Produto(QStringLiteral("000789"), QStringLiteral("ARRUELA"), 7);
        Executa(QStringLiteral("insert into SUGESTVENDAS (CODPROD1, CODPROD2) values ('000123', '000456')"));
        Executa(QStringLiteral("insert into SUGESTVENDAS (CODPROD1, CODPROD2) values ('000123', '000789')"));
    }
    void TearDown() override
    {
        PdvTeste::TearDown();
        DefinePastaPrograma(QString());
    }
    QDialog* Janela() { return t.f->findChild<QDialog*>(QStringLiteral("FProdutosAgreg")); }
    QTableWidget* Lista() { return Janela()->findChild<QTableWidget*>(QStringLiteral("grdProdutos")); }
    QString Linhas()
    {
        QStringList l;
        for (int r = 0; r < Lista()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < 4; ++k)
                c << Lista()->item(r, k)->text();
            c << (Lista()->item(r, 0)->foreground().color() == Qt::red ? QStringLiteral("vermelho") : QStringLiteral("preto"));
            l << c.join(QLatin1Char('|'));
        }
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(ProdutosAgregPdv, MostraEscolheEEsconde)
{
    Abre();
    ASSERT_TRUE(Janela());
    EXPECT_FALSE(Janela()->isVisible());
    Inclui();
    Digita(QStringLiteral("123"));
    ASSERT_TRUE(Janela()->isVisible());
    EXPECT_EQ(Janela()->windowTitle(), QStringLiteral("Produtos Agregados"));
    // A product without a stock row still shows its description and price.
    EXPECT_EQ(Linhas(), QStringLiteral("000456|PORCA|10,000|5,000|preto 000789|ARRUELA|0,000|7,000|vermelho"));
    // The line under the cursor is not finished: the choice waits.
    Lista()->setCurrentCell(0, 0);
    const QPoint ponto = Lista()->visualItemRect(Lista()->item(0, 1)).center();
    QTest::mouseClick(Lista()->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(Lista()->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Favor finalizar a inclusão do item no PDV.")});
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Coluna(), int(ColGrade));
    // Finished, Enter on the window puts the suggestion into the new line.
    Grade();
    t.f->GridPDV->setCurrentCell(0, ColQtde);
    m_msgs.registros.clear();
    Digita(QString());
    ASSERT_EQ(Linha(), 1);
    // The completion asks; Yes keeps the window.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja incluir produtos agregados?")});
    EXPECT_TRUE(Janela()->isVisible());
    Lista()->setFocus();
    Lista()->setCurrentCell(1, 0);
    QTest::keyClick(Lista(), Qt::Key_Return);
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000789"));
    EXPECT_EQ(Coluna(), int(ColCodigo));
    // Processed as typed; a product without suggestions hides the window.
    QTest::keyClick(t.f->GridPDV, Qt::Key_Return);
    EXPECT_EQ(Cel(1, ColDescricao), QStringLiteral("ARRUELA"));
    EXPECT_FALSE(Janela()->isVisible());
    // Escape hides it too.
    Digita(QString());
    Executa(QStringLiteral("insert into SUGESTVENDAS (CODPROD1, CODPROD2) values ('000456', '000123')"));
    Digita(QStringLiteral("456"));
    ASSERT_TRUE(Janela()->isVisible());
    QTest::keyClick(Lista(), Qt::Key_Escape);
    EXPECT_FALSE(Janela()->isVisible());
}

TEST_F(ProdutosAgregPdv, GeometriaGuardadaNoIni)
{
    Abre();
    Janela()->setGeometry(40, 200, 500, 130);
    t.f->close();
    t.f = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("RuzavID.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("FProdutosAgreg/Width")).toInt(), 500);
    EXPECT_EQ(ini.value(QStringLiteral("FProdutosAgreg/Left")).toInt(), 40);
    // The next screen opens it where it was left.
    Abre();
    EXPECT_EQ(Janela()->geometry().width(), 500);
}

TEST_F(ProdutosAgregPdv, NaoNaConclusaoDaLinhaEsconde)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    ASSERT_TRUE(Janela()->isVisible());
    m_msgs.respostas = {false};
    Digita(QString());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja incluir produtos agregados?")});
    EXPECT_FALSE(Janela()->isVisible());
    // Switched off, nothing is asked.
    Executa(QStringLiteral("update PARATLM set MSGITENSAGREGADOSORC = 'N'"));
    t.f->close();
    t.f = nullptr;
    m_msgs.registros.clear();
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QString());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Janela()->isVisible());
}
