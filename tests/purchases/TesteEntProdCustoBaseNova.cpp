// The first purchase of a new database, typed through the entry screen with
// the cost formula the database was created with: the product's cost and
// average move, the ledger row carries the cost; and the warning of an
// empty cost formula when the station clears it.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "EntProdTeste.h"
#include "TelaTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"

namespace {

class EntProdCustoBaseNova : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000303', 'ADITIVO 500ML', 'P', 'UN', 'UN')"));
        // 21 in stock at 18,40 from an earlier entry.
        EntradaAnterior(ZeZidivud.get(), QStringLiteral("000303"), 21, 18.40);
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        QCoreApplication::processEvents();
    }
    double Num(const QString& sql) { return Valor(sql).toDouble(); }
    TTelaTeste<TFEntProd> t;
    TGravadorMensagens m_msgs;
};

// Invoice 4715: 10 at 45,00, no IPI, no ICMS, no freight. The cost is the
// price paid and the average weighs the 21 in stock at 18,40 with the 10
// bought: (21 x 18,40 + 10 x 45,00) / 31.
TEST_F(EntProdCustoBaseNova, PrimeiraCompraMoveCustoMedioELedger)
{
    Abre();
    // The formula is there: no warning about it when the screen opens.
    for (const QString& texto : m_msgs.Textos())
        EXPECT_FALSE(texto.contains(QStringLiteral("fórmula do preço de custo"))) << texto.toStdString();
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("4715"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    t.Preenche(QStringLiteral("03/03/2025"));
    t.f->TotalNf->setFocus();
    for (const char* v : {"450,00", "0", "0", "0"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.f->CodProd->setFocus();
    t.Preenche(QStringLiteral("303"));
    for (const char* v : {"10", "45,00", "0", "0", "0", "0", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000303' and DOCUMENTO = '4715'")), 45.00,
                1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select ESTOQUE from COMPPROD where CODEMPRESA = '01' and CODPROD = '000303'")), 31, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from COMPPROD where CODEMPRESA = '01' and CODPROD = '000303'")), 45.00,
                1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECOMEDIO from COMPPROD where CODEMPRESA = '01' and CODPROD = '000303'")),
                (21 * 18.40 + 10 * 45.00) / 31, 1e-4);
}

// The warning when the screen opens: none with the formula of a new
// database; cleared (no text, or only blanks), the user is told that no cost
// can be worked out and where the formula is set.
TEST_F(EntProdCustoBaseNova, AvisoDaFormulaDeCustoApagada)
{
    struct Caso {
        const char* nome;
        QVariant formula; // invalid: as the database was created
        bool aviso;
    };
    const Caso casos[] = {
        {"formula da base nova", QVariant(), false},
        {"apagada", QStringLiteral(""), true},
        {"so espacos", QStringLiteral("   "), true},
        {"nula", QVariant(QMetaType(QMetaType::QString)), true},
    };
    const QString aviso = QStringLiteral(
        "Atenção: a fórmula do preço de custo esta vazia!\rNesta situação o sistema não terá como calcular o preço de "
        "custo,\ro preço médio e o preço de venda (se for o caso).\rPara incluir a fórmula favor utilizar a opção:\r"
        "Cadastros -> Parâmetros -> Locais, e qualquer dúvida contactar a Kiv.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        m_msgs.registros.clear();
        if (c.formula.isValid())
            Executa(QStringLiteral("update PARAFAT set FORMULAPC = :P1"), {c.formula});
        Abre();
        EXPECT_EQ(m_msgs.Textos().contains(aviso), c.aviso) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
}

// The formula of a new database on one item of 10 at 100,00: the IPI adds
// to the cost, the ICMS is credited unless the item is under substitution,
// whose ST adds to it, and the item takes its share of the invoice freight.
TEST_F(EntProdCustoBaseNova, FormulaDaBaseNovaNosCasosFiscais)
{
    struct Caso {
        const char* nome;
        double ipi, icm, st, frete;
        const char* substrib;
        double custo;
    };
    const Caso casos[] = {
        {"sem impostos", 0, 0, 0, 0, "N", 100.00},
        {"credito de ICMS", 0, 18, 0, 0, "N", 82.00},
        {"substituicao sem credito e com ST", 0, 18, 120, 0, "S", 112.00},
        {"IPI e frete da nota", 10, 0, 0, 50, "N", 115.00},
    };
    TGravaEntProd g(ZeZidivud.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCabecalhoEntProd cab;
        cab.CodEmpresa = QStringLiteral("01");
        cab.CodFornec = QStringLiteral("000012");
        cab.NumeroNf = QStringLiteral("4716");
        cab.CodOper = QStringLiteral("101");
        cab.FreteNf = c.frete;
        cab.IcmSubstit = c.st;
        cab.TotalIpi = 1000 * c.ipi / 100;
        cab.TotalNf = 1000 + cab.TotalIpi + c.frete + c.st;
        TItemEntProd item;
        item.CodProd = QStringLiteral("000303");
        item.Quantidade = 10;
        item.PrecoNf = 100;
        item.AliqIpi = c.ipi;
        item.AliqIcm = c.icm;
        item.BaseIcm = c.icm > 0 ? 100 : 0;
        item.TipoFisc = QStringLiteral("2");
        item.Substrib = QString::fromLatin1(c.substrib);
        item.ValorSubstrib = c.st;
        EXPECT_NEAR(g.FCalculaCustoItem(cab, item, g.PConverteUnidadeEstoque(item)), c.custo, 1e-9);
    }
}

} // namespace
