// The sales screen driven from the keyboard: opening rules, modes, the item
// grid, prices and the line checks.
#include "PdvTeste.h"

#include "sales/pos/VendaPdv.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>

using namespace pdv;

class TelaPdv : public PdvTeste
{
};

TEST_F(TelaPdv, VendedorComTurnoAbreEIncluiUmItem)
{
    Abre();
    EXPECT_TRUE(t.f->windowTitle().startsWith(QStringLiteral("Ponto de Venda - ( TURNO: 01")))
        << t.f->windowTitle().toStdString();
    EXPECT_EQ(LoginContext().NumOrdTurno, QStringLiteral("000000000012"));
    EXPECT_EQ(LoginContext().ListaControlesTurno, QStringLiteral("\"1\""));
    // The branch's sale counter is seeded with the highest sale (none yet).
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 0);
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Inclusão"));
    Grade();
    Digita(QStringLiteral("123"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(Cel(0, ColUnd), QStringLiteral("UN"));
    EXPECT_EQ(Cel(0, ColGrade), QStringLiteral("0000 | GRADE PADRÃO"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("1,000"));
    EXPECT_EQ(Coluna(), ColQtde);
    Digita(QStringLiteral(""));
    EXPECT_EQ(t.f->GridPDV->rowCount(), 2);
    EXPECT_EQ(Linha(), 1);
    EXPECT_EQ(Coluna(), ColCodigo);
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("10,00"));
    EXPECT_EQ(Total(), QStringLiteral("10,00"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Keying writes nothing but the seeds.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
}

TEST_F(TelaPdv, UsuarioSemVendedorNaoAbre)
{
    Executa(QStringLiteral("update CADUSUA set CODVENDEDOR = null"));
    EXPECT_EQ(AbreTela(QStringLiteral("TFPDVNFisc")), nullptr);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Usuário não autorizado a realizar vendas!\r"
                                                          "O vendedor do usuário é informado em Utilitários > "
                                                          "Usuários e Acessos.")});
}

TEST_F(TelaPdv, SemTurnoAbertoNaoAbre)
{
    Executa(QStringLiteral("update MVTURNO set STATUS = 'S'"));
    EXPECT_EQ(AbreTela(QStringLiteral("TFPDVNFisc")), nullptr);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há turno aberto para este usuário!")});
}

// A shift is open, but the user's salesperson is not one of its attendants:
// the warning says that, not that there is no shift.
TEST_F(TelaPdv, TurnoAbertoSemOVendedorDoUsuarioNaoAbre)
{
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0008', 'MARIA')"));
    Executa(QStringLiteral("update MVTURNO set CODVENDEDOR = '0008'"));
    EXPECT_EQ(AbreTela(QStringLiteral("TFPDVNFisc")), nullptr);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Há turno aberto (01 - MANHA), mas o vendedor 0007 deste usuário não é um dos "
                                         "frentistas dele!\rInclua o vendedor no turno em Movimentos > Abertura de Turnos.")});
}

// Space in the code cell opens the product search, as the hint under the
// grid says; the product picked there fills the line.
TEST_F(TelaPdv, EspacoNoCodigoAbreAPesquisaDeProdutos)
{
    int pesquisas = 0;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() != QStringLiteral("FPesqProduto"))
            return;
        ++pesquisas;
        auto* busca = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        ASSERT_TRUE(busca);
        QTest::keyClicks(busca, QStringLiteral("PARAF"));
        QTest::keyClick(busca, Qt::Key_Return);
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->Painel(1), QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Pesquisar Produto."));
    Grade();
    TeclaGrade(Qt::Key_Space);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Escape in the search leaves the code cell as it was.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() != QStringLiteral("FPesqProduto"))
            return;
        ++pesquisas;
        QTest::keyClick(d, Qt::Key_Escape);
    };
    Digita(QStringLiteral("2"));
    Digita(QStringLiteral(""));
    ASSERT_EQ(Linha(), 1);
    ASSERT_EQ(Coluna(), ColCodigo);
    pesquisas = 0;
    TeclaGrade(Qt::Key_Space);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_TRUE(Cel(1, ColCodigo).isEmpty());
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
}

// The grid's columns are wide enough for their titles and for what they
// show: "Código" and a six-digit code are never cut.
TEST_F(TelaPdv, ColunasDaGradeCabemTituloEConteudo)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("1000"));
    QTableWidget* g = t.f->GridPDV;
    QHeaderView* h = g->horizontalHeader();
    const QFontMetrics fm(g->font());
    // The text margins of a cell, both sides.
    const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString titulo = g->horizontalHeaderItem(c)->text();
        EXPECT_GE(g->columnWidth(c), h->sectionSizeHint(c)) << titulo.toStdString();
        const QString texto = Cel(0, c);
        EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(texto) + margem) << titulo.toStdString() << ": " << texto.toStdString();
    }
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_GE(g->columnWidth(ColCodigo), fm.horizontalAdvance(QStringLiteral("000000")) + margem);
}
