// "&Rentabilidade" on the consultation of a saved sale: only a manager (or
// the manager's release) sees the profitability grid of its lines.
#include "PdvTeste.h"

#include "sales/printing/profitability/GridRen.h"

#include <QDialog>
#include <QPushButton>

// Fixture with profitability on at 20% desired, and one unbilled sale 00000001 with freight 15 and
// one line of 2 × 10 of 000123.
class RentabilidadePdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // Clearing the table first leaves exactly one parameter row.
        Executa(QStringLiteral("delete from PARARENTABILIDADE"));
        Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, PERCRENTDESEJADO) values ('S', 20)"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO, "
                               "FRETE) values ('01', '55', '00000001', '00000000', current_date, 'N', 15)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000001', 1, '00000000', '000123', '0000', 2, "
                               "10)"));
    }
    // The button is hidden on the empty screen and appears once sale 1 is consulted through F5.
    void Consulta()
    {
        Abre();
        EXPECT_FALSE(t.f->btRent->isVisible());
        t.Tecla(Qt::Key_F5);
        t.Digita(QStringLiteral("1"));
        t.Enter();
        ASSERT_TRUE(t.f->btRent->isVisible());
    }
    // The grid's first column, row by row (title row left out).
    QStringList m_linhas;
    QString m_titulo;
    // The hook records the grid's title and, from row 1, columns 0 and 3 joined by '|', then
    // closes the grid. A password release dialog is cancelled instead, so no release is given.
    void OlhaGrade()
    {
        m_msgs.aoAbrirDialogo = [this](QDialog* d) {
            if (auto* g = qobject_cast<TFGridRen*>(d)) {
                m_titulo = g->windowTitle();
                for (int r = 1; r < g->Grid->rowCount(); ++r)
                    if (g->Grid->item(r, 0))
                        m_linhas << g->Grid->item(r, 0)->text() + QLatin1Char('|') +
                                        (g->Grid->item(r, 3) ? g->Grid->item(r, 3)->text() : QString());
                d->reject();
            } else if (d->objectName() == QLatin1String("FSenhaLiberacao")) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
            }
        };
    }
};

TEST_F(RentabilidadePdv, GerenteVeAGradeComOFrete)
{
    Executa(QStringLiteral("update CADUSUA set GERENTE = 'S' where USUARIO = 'ADMIN'"));
    Consulta();
    OlhaGrade();
    QTest::mouseClick(t.f->btRent, Qt::LeftButton);
    // The hook is cleared so later dialogs open untouched.
    m_msgs.aoAbrirDialogo = {};
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_titulo, QStringLiteral("Rentabilidade da Venda"));
    ASSERT_EQ(m_linhas.size(), 2);
    // The first row starts with the product's code and description.
    EXPECT_EQ(m_linhas[0].section(QLatin1Char('|'), 0, 0), QStringLiteral("000123 - PARAFUSO SEXTAVADO"));
    // The freight row has no operating cost.
    EXPECT_EQ(m_linhas[1], QStringLiteral("Frete|0,00"));
}

TEST_F(RentabilidadePdv, SemGerenteNemLiberacaoRecusa)
{
    // The updater makes ADMIN a manager: this user is not one.
    Executa(QStringLiteral("update CADUSUA set GERENTE = 'N' where USUARIO = 'ADMIN'"));
    Consulta();
    OlhaGrade();
    QTest::mouseClick(t.f->btRent, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = {};
    // The message starts with a space and is compared exactly.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral(" Não é possível calcular a Rentabilidade. O usuário não é GERENTE!")});
    // The grid was never opened, so no title was recorded.
    EXPECT_TRUE(m_titulo.isEmpty());
}
