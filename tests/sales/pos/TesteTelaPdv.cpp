// The sales screen driven from the keyboard: opening rules, modes, the item
// grid, prices and the line checks.
#include "PdvTeste.h"

#include "sales/pos/VendaPdv.h"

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
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Usuário não autorizado a realizar vendas!")});
}

TEST_F(TelaPdv, SemTurnoAbertoNaoAbre)
{
    Executa(QStringLiteral("update MVTURNO set STATUS = 'S'"));
    EXPECT_EQ(AbreTela(QStringLiteral("TFPDVNFisc")), nullptr);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há turno aberto para este usuário!")});
}
