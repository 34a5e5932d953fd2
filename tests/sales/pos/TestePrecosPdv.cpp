// Prices of a line as the salesman keys it: term surcharge, sale type,
// grade price, special price and the price selector.
#include "PdvTeste.h"

#include "sales/pos/VendaPdv.h"

#include <QComboBox>

using namespace pdv;

// Adds term 030 with a 5% price increase, sale type 0001 with a 10% surcharge, and customer
// 00000012, on top of the data PdvTeste already provides for product 000123.
class PrecosPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, AUMENTOPRECO1) values ('030', '30 DIAS', 5)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, ACRESCIMOPERC) values "
                               "('0001', 'ATACADO', 1, 10)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
    }
};

TEST_F(PrecosPdv, PrecoDaLinhaPeloCabecalho)
{
    struct Caso {
        const char* nome;
        const char* prazo;
        const char* tipoVenda;
        const char* cliente;
        bool precoGrade;
        bool especial;
        const char* preco;
        const char* rotulo;
        const char* tipoPreco;
    };
    // The base price of 000123 is 10,00. With the term it becomes 10 × 1.05 = 10,50, and the sale
    // type then gives 10,50 × 1.10 = 11,55. A grade price of 12 appears as 12,00 even with the
    // term, while the special price of 8 with the term appears as 8,40 and switches the price type
    // to 5.
    const Caso casos[] = {
        {"sem prazo", "", "", "", false, false, "10,00", "* Preço 1 *", "1"},
        {"prazo 5%", "030", "", "", false, false, "10,50", "* Preço 1 *", "1"},
        {"prazo e tipo de venda", "030", "0001", "", false, false, "11,55", "* Preço 1 *", "1"},
        {"preço da grade", "030", "", "", true, false, "12,00", "* Preço 1 *", "1"},
        {"preço especial do cliente", "030", "", "00000012", false, true, "8,40", "* Preço Promocional *", "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied at the start of each case so that a grade or special price
        // inserted by an earlier case does not change the result of the next one.
        Executa(QStringLiteral("delete from PRODGRADE"));
        Executa(QStringLiteral("delete from PRECOSESPECIAIS"));
        if (c.precoGrade)
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, PRECOGRADE) values ('000123', '0000', 12)"));
        if (c.especial)
            Executa(QStringLiteral("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE, "
                                   "PRECO) values ('000123', '00000012', current_date - 1, current_date + 1, '0000', 8)"));
        // Each case opens a new screen, presses F2, fills the header fields, moves into the grid
        // and types product code 123 into the first line.
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodPrazo", QString::fromLatin1(c.prazo));
        Campo("CodTVenda", QString::fromLatin1(c.tipoVenda));
        Campo("CodCliente2", QString::fromLatin1(c.cliente));
        Grade();
        Digita(QStringLiteral("123"));
        EXPECT_EQ(Cel(0, ColPreco), QString::fromLatin1(c.preco));
        EXPECT_EQ(t.f->LabelPreco->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(t.f->Venda().Linhas[0].TipoPreco, QString::fromLatin1(c.tipoPreco));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // The form is closed and its deferred deletion is processed so it is gone before the next
        // case calls Abre again.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// The special price of the line: the customer's own row before everybody's,
// only rows of the line's grade and in force on the sale's date count.
TEST_F(PrecosPdv, PrecoEspecialPelaOrdemDasChaves)
{
    struct Caso {
        const char* nome;
        const char* cliente;
        const char* linhas; // rows of PRECOSESPECIAIS for 000123: key, grade, days from today, days to today, price
        const char* preco;
    };
    // ZZZZZZZZ is the row that applies to every customer. A customer row that ended two days ago
    // or that belongs to grade 0001 is skipped, and when the only row starts in two days the base
    // price of 10,00 remains. There is no term, so no surcharge applies.
    const Caso casos[] = {
        {"o do cliente antes do de todos", "00000012", "00000012,0000,-1,1,8;ZZZZZZZZ,0000,-1,1,6", "8,00"},
        {"o de todos sem cliente", "", "00000012,0000,-1,1,8;ZZZZZZZZ,0000,-1,1,6", "6,00"},
        {"o do cliente vencido", "00000012", "00000012,0000,-9,-2,8;ZZZZZZZZ,0000,-1,1,6", "6,00"},
        {"o do cliente de outra grade", "00000012", "00000012,0001,-1,1,8;ZZZZZZZZ,0000,-1,1,6", "6,00"},
        {"nenhum em vigor", "00000012", "00000012,0000,2,9,8", "10,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PRECOSESPECIAIS"));
        for (const QString& linha : QString::fromLatin1(c.linhas).split(QLatin1Char(';'))) {
            const QStringList v = linha.split(QLatin1Char(','));
            // The arguments v[0] to v[4] fill %1 to %5, so the grade v[1] goes into CODGRADE
            // through %2 and the two day offsets move the validity dates around today.
            Executa(QStringLiteral("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE, "
                                   "PRECO) values ('000123', '%1', current_date + %3, current_date + %4, '%2', %5)")
                        .arg(v[0], v[1], v[2], v[3], v[4]));
        }
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QString::fromLatin1(c.cliente));
        Grade();
        Digita(QStringLiteral("123"));
        EXPECT_EQ(Cel(0, ColPreco), QString::fromLatin1(c.preco));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(PrecosPdv, QuantidadeTresComPrazoFechaALinha)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodPrazo", QStringLiteral("030"));
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("3"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("3,000"));
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("31,50"));
    EXPECT_EQ(Total(), QStringLiteral("31,50"));
    EXPECT_EQ(Linha(), 1);
}

// With PEDIRTIPOPRECOPDV set to 'S' the PrecoPadrao selector is shown. Choosing "2 - Preço 2"
// reprices the line already entered: 9,00 × 1.05 = 9,45, and with quantity 2 this gives 18,90,
// while the quantity itself stays the same.
TEST_F(PrecosPdv, TipoDePrecoEscolhidoReprecificaAsLinhas)
{
    Executa(QStringLiteral("update PARAFAT set PEDIRTIPOPRECOPDV = 'S'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodPrazo", QStringLiteral("030"));
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("10,50"));
    QComboBox* tipo = t.f->PrecoPadrao;
    ASSERT_TRUE(tipo->isVisible());
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_Down);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("2 - Preço 2"));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("9,45"));
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("18,90"));
    EXPECT_EQ(Total(), QStringLiteral("18,90"));
    EXPECT_EQ(t.f->LabelPreco->text(), QStringLiteral("* Preço 2 *"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("2,000"));
}

// With ALTERAPRECOPDV set to 'M' the cursor stops in the price column. Pressing Down four times
// goes through types 2, 3 and 4 at 9,00, 7,00 and 6,00, then back to type 1 at 10,00, and the line
// stays at 0.
TEST_F(PrecosPdv, SetaParaBaixoNoPrecoCiclaOsQuatroPrecos)
{
    Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = 'M', USUARIOALTPRECO = 'ADMIN/'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    ASSERT_EQ(Coluna(), ColPreco);
    QStringList vistos;
    for (int i = 0; i < 4; ++i) {
        TeclaGrade(Qt::Key_Down);
        vistos << t.f->Venda().Linhas[0].TipoPreco + QLatin1Char('=') + Cel(0, ColPreco);
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("2=9,00"), QStringLiteral("3=7,00"), QStringLiteral("4=6,00"),
                                   QStringLiteral("1=10,00")}));
    EXPECT_EQ(t.f->LabelPreco->text(), QStringLiteral("* Preço 1 *"));
    EXPECT_EQ(Linha(), 0);
    // With "M" the price is only chosen, never typed.
    Digita(QStringLiteral("5"), false);
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("10,00"));
}
