// F9 "Descontos / Frete": the discounts and freight keyed for a sale, the
// sale total that follows and the header that keeps them.
#include "PdvTeste.h"

#include "core/ui/Componentes.h"
#include "sales/pos/DescontoFretePdv.h"

#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

// Fixture for the F9 discount and freight dialog. It adds a sale type with a 5 % discount, a term
// with a 2 % price increase, and two products with stock.
class DescontoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // Sale type 0005 takes 5 % off, so a line of 100,00 leaves a sale total of 95,00 before
        // any F9 discount.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0005', 'CINCO', "
                               "1, 5)"));
        // AUMENTOPRECO1 of 2 on term 030 raises prices by 2 %. That is why 98,04 becomes 100,00 on
        // the line and why a freight of 10 adds 10,20.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, AUMENTOPRECO1) values ('030', '30 DIAS', 2)"));
        Produto(QStringLiteral("000333"), QStringLiteral("TRINTA E TRES"), 33.33);
        // 98,04 with the 2 % of the term is 100,00.
        Produto(QStringLiteral("000980"), QStringLiteral("NOVENTA E OITO"), 98.04);
        Estoque(QStringLiteral("000980"), 10);
        Estoque(QStringLiteral("000333"), 10);
    }
    // Types into a field of the dialog, replacing what it held.
    static void Preenche(QDialog* d, const char* nome, const QString& texto)
    {
        // Fields are found by object name. ASSERT_TRUE in this void helper only returns from the
        // helper when the field is missing.
        auto* e = d->findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_TRUE(e) << nome;
        e->setFocus();
        // Selecting all first makes the typed keys replace the field's text instead of being added
        // to it.
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    // Confirms the dialog through its BtOk button.
    static void Ok(QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton); }
    // F9 with the dialog acted on by acao.
    void F9(std::function<void(QDialog*)> acao)
    {
        // The action is installed as the recorder's hook for an opening dialog, so it runs while
        // the dialog is shown. The hook is cleared afterwards so later dialogs are not driven by
        // it.
        m_msgs.aoAbrirDialogo = [acao](QDialog* d) { acao(d); };
        t.Tecla(Qt::Key_F9);
        m_msgs.aoAbrirDialogo = {};
    }
    void Linha(const char* codigo, const char* qtde)
    {
        // Enters a grid line as the cashier would: the code first, then the quantity.
        Digita(QLatin1String(codigo));
        Digita(QLatin1String(qtde));
    }
};

TEST_F(DescontoPdv, TotalComDescontosFreteEAcrescimoDoPrazo)
{
    // Each test opens the sales screen before driving it.
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodTVenda", QStringLiteral("0005"));
    Campo("CodPrazo", QStringLiteral("030"));
    Grade();
    Linha("980", "1");
    // The product at 98,04 is priced 100,00 once term 030 adds its 2 %. The sale total 95,00
    // already carries the 5 % of sale type 0005.
    ASSERT_EQ(Cel(0, ColTotal), QStringLiteral("100,00"));
    ASSERT_EQ(Total(), QStringLiteral("95,00"));
    QStringList vistos;
    // Records the dialog's object name, title and discount field as the dialog opens, before 10 is
    // typed into it.
    F9([&vistos](QDialog* d) {
        vistos << d->objectName() << d->windowTitle() << d->findChild<QLineEdit*>(QStringLiteral("DescontoPerc"))->text();
        Preenche(d, "DescontoPerc", QStringLiteral("10"));
        Ok(d);
    });
    // The discount field opens at 0,00 even though the sale type already gives 5 %.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("FDescFretePDV"), QStringLiteral("Descontos / Frete"),
                                   QStringLiteral("0,00")}));
    // The 5 % of the sale type and the 10 % typed come to 15 % of 100, which leaves 85,00. The
    // header later stores the sum, 15.
    EXPECT_EQ(Total(), QStringLiteral("85,00"));
    F9([](QDialog* d) {
        Preenche(d, "Frete", QStringLiteral("10"));
        Ok(d);
    });
    // The freight carries the term's 2 %.
    EXPECT_EQ(Total(), QStringLiteral("95,20"));
    // Escape leaves everything as it was.
    F9([](QDialog* d) {
        Preenche(d, "DescontoPerc", QStringLiteral("50"));
        // Escape is pressed in the field after 50 was typed. The dialog closes without applying
        // it.
        QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("DescontoPerc")), Qt::Key_Escape);
    });
    EXPECT_EQ(Total(), QStringLiteral("95,20"));
    // The header keeps the discount and the freight.
    t.Tecla(Qt::Key_F11);
    // F11 writes the sale, and no message may be shown.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The values are stored times 100 as integers so the comparison does not depend on decimal
    // formatting. The freight is stored as typed, 10, without the 2 % of the term.
    EXPECT_EQ(Valor(QStringLiteral("select cast(DESCONTOPERC * 100 as integer) || ':' || cast(FRETE * 100 as integer) from "
                                   "PEDIDOC"))
                  .toString(),
              QStringLiteral("1500:1000"));
}

TEST_F(DescontoPdv, DescontoArredondadoNoTotal)
{
    Abre();
    Inclui();
    Linha("333", "1");
    F9([](QDialog* d) {
        Preenche(d, "DescontoPerc", QStringLiteral("10"));
        Ok(d);
    });
    // 33,33 less 10 % is 29,997, and the total shows it rounded to 30,00.
    EXPECT_EQ(Total(), QStringLiteral("30,00"));
}

// Each field refuses its own value out of range when Enter is pressed. Ten units of product 123
// make a sale of 100,00, so a value discount of 100,01 is above the total.
TEST_F(DescontoPdv, RecusasDoDialogo)
{
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"DescontoPerc", "101", "O percentual de desconto não pode ser maior que 100%. Verifique!"},
        {"DescontoValor", "100,01", "O valor do desconto não pode ser maior que o total do pedido. Verifique!"},
        {"Frete", "-1", "O valor do frete não pode ser negativo. Verifique!"},
    };
    Abre();
    Inclui();
    Linha("123", "10");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The recorder is emptied for each case so only that case's message is compared.
        m_msgs.registros.clear();
        QString depois;
        bool aberto = false;
        F9([&](QDialog* d) {
            Preenche(d, c.campo, QLatin1String(c.valor));
            auto* e = d->findChild<QLineEdit*>(QLatin1String(c.campo));
            // Enter validates the field while the dialog stays open, so the field's state can be
            // read right after.
            QTest::keyClick(e, Qt::Key_Return);
            // The field is cleared and keeps the focus.
            depois = e->text();
            // The dialog must still be showing, with the focus back on the refused field.
            aberto = d->isVisible() && e->hasFocus();
        });
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(depois, QString());
        EXPECT_TRUE(aberto);
    }
    // Both discounts together above the total: the dialog stays open.
    m_msgs.registros.clear();
    bool aberto = false;
    // Neither discount alone exceeds the total. Together, 50 % of 100 plus 60 is 110, and OK
    // refuses it.
    F9([&aberto](QDialog* d) {
        Preenche(d, "DescontoPerc", QStringLiteral("50"));
        Preenche(d, "DescontoValor", QStringLiteral("60"));
        Ok(d);
        aberto = d->isVisible();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O total dos descontos é superior ao total do pedido. Verifique!")});
    EXPECT_TRUE(aberto);
    // The refused dialog leaves the total at the 100,00 of the lines.
    EXPECT_EQ(Total(), QStringLiteral("100,00"));
}

// The customer's city and district name match a BAIRROS row with a freight of 7,5, which the
// dialog proposes.
TEST_F(DescontoPdv, FreteDoBairroDoCliente)
{
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'CURITIBA', 'PR')"));
    Executa(QStringLiteral("insert into BAIRROS (CODBAIRRO, CODCIDADE, NOMEBAIRRO, FRETE) values ('00001', '00001', "
                           "'CENTRO', 7.5)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODCIDADE, BAIRRO) values ('00000012', 'MARIA', '00001', "
                           "'CENTRO')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    // The customer is chosen in the F2 header, and that choice brings the district freight into
    // the dialog.
    Campo("CodCliente2", QStringLiteral("00000012"));
    Grade();
    Linha("123", "10");
    QString frete;
    F9([&frete](QDialog* d) {
        frete = d->findChild<QLineEdit*>(QStringLiteral("Frete"))->text();
        Ok(d);
    });
    EXPECT_EQ(frete, QStringLiteral("7,50"));
    // 100,00 of lines plus 7,50 of freight.
    EXPECT_EQ(Total(), QStringLiteral("107,50"));
}

// With USATABELAFRETE set, F9 opens a different dialog, FDescFretePdvTabela. There the freight is
// the table value of a locality times a quantity.
TEST_F(DescontoPdv, FretePelaTabela)
{
    Executa(QStringLiteral("update PARAPDV set USATABELAFRETE = 'S'"));
    Executa(QStringLiteral("insert into TBFRETE (CODLOCAL, DESCRICAO, FRETE) values ('001', 'CENTRO', 2.5)"));
    Abre();
    Inclui();
    Linha("123", "10");
    QStringList vistos;
    F9([&vistos](QDialog* d) {
        vistos << d->objectName();
        // The locality code field and the quantity field, by object name.
        auto* codigo = d->findChild<QLineEdit*>(QStringLiteral("edCodigo"));
        auto* qtde = d->findChild<QLineEdit*>(QStringLiteral("Quantidade"));
        vistos << (qtde->isEnabled() ? QStringLiteral("habilitada") : QStringLiteral("desabilitada"));
        // An unknown locality is refused and the quantity stays closed.
        codigo->setFocus();
        // Locality 9 is not in TBFRETE. The message is shown and the quantity field stays
        // disabled.
        QTest::keyClicks(codigo, QStringLiteral("9"));
        QTest::keyClick(codigo, Qt::Key_Return);
        vistos << (qtde->isEnabled() ? QStringLiteral("habilitada") : QStringLiteral("desabilitada"));
        // Typing 1 gives 001, so the code is padded to three digits. Once the locality is found,
        // the focus moves to the quantity.
        QTest::keyClicks(codigo, QStringLiteral("1"));
        QTest::keyClick(codigo, Qt::Key_Return);
        vistos << codigo->text() << (qtde->hasFocus() ? QStringLiteral("foco") : QStringLiteral("sem foco"));
        // 4 units of a freight of 2,50 make 10,00.
        QTest::keyClicks(qtde, QStringLiteral("4"));
        vistos << d->findChild<QLineEdit*>(QStringLiteral("Frete"))->text();
        Ok(d);
    });
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("FDescFretePdvTabela"), QStringLiteral("desabilitada"),
                                   QStringLiteral("desabilitada"), QStringLiteral("001"), QStringLiteral("foco"),
                                   QStringLiteral("10,00")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Frete não cadastrado!")});
    // 100,00 of lines plus 10,00 of freight.
    EXPECT_EQ(Total(), QStringLiteral("110,00"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The header keeps the locality, the quantity and the freight times 100.
    EXPECT_EQ(Valor(QStringLiteral("select CODLOCAL || ':' || cast(QTDFRETE as integer) || ':' || cast(FRETE * 100 as "
                                   "integer) from PEDIDOC"))
                  .toString(),
              QStringLiteral("001:4:1000"));
}
