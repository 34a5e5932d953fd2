// Weighed products in a sale: the counter scale (through the simulated
// driver) and the labels of the label-printing scales, keyed in the grid.
#include "PdvTeste.h"

#include "sales/items/balanca/Balanca.h"
#include "sales/items/balanca/EtiquetaBalanca.h"

using namespace pdv;

// Each case reads one code with a layout of prefix "2", 7 reference digits and 5 value digits. In
// "2123456012349" the reference is "2123456", the value digits are "01234" and the last digit is
// left over, so 3 decimals give 1.234 kg.
TEST(EtiquetaBalanca, LeituraDaEtiqueta)
{
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* tipo;
        int decimais;
        double preco;
        const char* unidade;
        bool lida;
        double quantidade;
        double valor;
    };
    // In the value label "02468" with 2 decimals is 24.68, and the quantity is that value over the
    // price: 24.68 / 20 = 1.234. With price 0 the quantity falls back to 1. Under UNID the digits
    // "00012" count 12 units, not 0.012. A code cut right after the reference still reads, as 0,
    // while a letter among the value digits leaves the line unread with quantity 1.
    const Caso casos[] = {
        {"peso", "2123456012349", "P", 3, 20, "KG", true, 1.234, 0},
        {"valor", "2123456024689", "V", 2, 20, "KG", true, 1.234, 24.68},
        {"valor sem preço", "2123456024689", "V", 2, 0, "KG", true, 1, 24.68},
        {"contagem em UNID", "2123456000129", "P", 3, 20, "UNID", true, 12, 0},
        {"peso em branco", "2123456", "P", 3, 20, "KG", true, 0, 0},
        {"número ilegível", "21234560A2349", "P", 3, 20, "KG", false, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The layout fields follow the PARAMPDV columns set by the fixture's Etiqueta: prefix,
        // reference digits, value digits, decimals and label type.
        TLayoutEtiquetaBalanca l{QStringLiteral("2"), 7, 5, c.decimais, QLatin1String(c.tipo)};
        ASSERT_TRUE(FEhEtiquetaBalanca(QLatin1String(c.codigo), l));
        // The reference is the code's first 7 characters with "%" appended, for either label type.
        EXPECT_EQ(FReferenciaEtiquetaBalanca(QLatin1String(c.codigo), l), QStringLiteral("2123456%"));
        const TLinhaEtiquetaBalanca r = FCalculaEtiquetaBalanca(QLatin1String(c.codigo), l, c.preco, QLatin1String(c.unidade));
        EXPECT_EQ(r.Lida, c.lida);
        EXPECT_NEAR(r.Quantidade, c.quantidade, 1e-9);
        EXPECT_NEAR(r.Valor, c.valor, 1e-9);
    }
    // Not a label: no layout, another prefix, or no reference digits.
    EXPECT_FALSE(FEhEtiquetaBalanca(QStringLiteral("2123456012349"), TLayoutEtiquetaBalanca{}));
    EXPECT_FALSE(FEhEtiquetaBalanca(QStringLiteral("7891234567895"), TLayoutEtiquetaBalanca{QStringLiteral("2"), 7, 5, 3, QStringLiteral("P")}));
    EXPECT_FALSE(FEhEtiquetaBalanca(QStringLiteral("2123456012349"), TLayoutEtiquetaBalanca{QStringLiteral("2"), 0, 5, 3, QStringLiteral("P")}));
    // A code shorter than the reference width is padded with spaces to that width before the "%",
    // so "212" with 5 digits gives "212  %".
    EXPECT_EQ(FReferenciaEtiquetaBalanca(QStringLiteral("212"), TLayoutEtiquetaBalanca{QStringLiteral("2"), 5, 5, 3, QStringLiteral("P")}),
              QStringLiteral("212  %"));
}

// Each test here runs against the simulated scale installed in SetUp, which weighs 1234 g. The
// product is 000700, sold in KG at 20, and its reference "2123456" is the one the labels carry.
class BalancaVendaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        DefineBibliotecaBalanca(b);
        Executa(QStringLiteral("update PARAFAT set MODELOBALANCAPDV = 1"));
        Executa(QStringLiteral("update PARATLM set TIPOBALANCA = 0"));
        b->Nome = QStringLiteral("SIMULADA   BP");
        // 1234 g reads as 1,234 kg, which at 20 per kg totals 24,68.
        b->PesoGramas = 1234;
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO) values ('000700', 'QUEIJO PRATO', 'KG', '2123456', 'S', 0, 'P', 20)"));
        Estoque(QStringLiteral("000700"), 100);
    }
    void TearDown() override
    {
        // Removing the driver keeps this fixture's simulated scale from reaching tests of other
        // fixtures.
        DefineBibliotecaBalanca(nullptr);
        PdvTeste::TearDown();
    }
    void Unidade(const char* u)
    {
        // The exit unit decides whether the counter scale is used, so the tests vary it through
        // this update.
        Executa(QStringLiteral("update PRODUTO set UNIDADESAIDA = :P1 where CODPROD = '000700'"), {QLatin1String(u)});
    }
    void Etiqueta(const char* tipo, int decimais)
    {
        // Writes into PARAMPDV the same layout the first test builds by hand, with only the
        // decimals and the label type varying.
        Executa(QStringLiteral("update PARAMPDV set IDENBALANCACODBARRA = '2', DIGSREFCODBARRA = 7, DIGSVALORCODBARRA = 5, "
                               "DECIMAISCODBARRA = :P1, TIPOCODBARRA = :P2"),
                {decimais, QLatin1String(tipo)});
    }
    // Each test gets its own simulated scale. Chamadas records the driver calls made, while Inicia
    // and Status set what the driver answers.
    std::shared_ptr<TBalancaSimulada> b = std::make_shared<TBalancaSimulada>();
};

TEST_F(BalancaVendaPdv, PesaNoBalcaoSoAUnidadeKG)
{
    struct Caso {
        const char* unidade;
        const char* qtde;
        bool leu;
    };
    // Only the exact unit "KG" weighs at the counter. Lower case or a trailing space keeps the
    // default quantity 1,000 and never starts a reading.
    for (const Caso& c : {Caso{"KG", "1,234", true}, Caso{"kg", "1,000", false}, Caso{"KG ", "1,000", false}}) {
        SCOPED_TRACE(c.unidade);
        Unidade(c.unidade);
        // Calls are cleared per case so the InicializaLeitura check sees only this case's reading.
        b->Chamadas.clear();
        Abre();
        Inclui();
        Digita(QStringLiteral("700"));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Cel(0, ColQtde), QLatin1String(c.qtde));
        EXPECT_EQ(b->Chamadas.contains(QStringLiteral("InicializaLeitura")), c.leu);
        EXPECT_EQ(Coluna(), int(ColQtde));
        // The empty entry confirms the quantity. The total is then 1,234 × 20 = 24,68 when
        // weighed, or 1 × 20 = 20,00 when not.
        Digita(QString());
        EXPECT_EQ(Cel(0, ColTotal), c.leu ? QStringLiteral("24,68") : QStringLiteral("20,00"));
        // Closing and dropping the form lets the next case's Abre open a fresh one that sees the
        // unit just changed.
        t.f->close();
        t.f = nullptr;
    }
}

TEST_F(BalancaVendaPdv, BalancaMudaAvisaENaoCompletaSozinha)
{
    // Automatic inclusion is on, so the checks below also prove that a failed reading does not
    // complete the line by itself.
    Executa(QStringLiteral("update PARATLM set PDVINCLUIPRODAUTO = 'S'"));
    struct Caso {
        const char* razao;
        bool inicia;
        double status;
        const char* motivo;
    };
    for (const Caso& c : {Caso{"não pronta", false, 1, "A balança não está pronta para a leitura."},
                          Caso{"sem peso estável", true, 3, "A balança não informou um peso estável."}}) {
        SCOPED_TRACE(c.razao);
        // A driver that does not start gives the "not ready" reason. One that starts but reports
        // status 3 gives the "no stable weight" reason.
        b->Inicia = c.inicia;
        b->Status = c.status;
        m_msgs.registros.clear();
        Abre();
        Inclui();
        Digita(QStringLiteral("700"));
        // The refusal is a single message: a fixed first line, a carriage return, then the reason.
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Balança não se encontra configurada corretamente.\r") +
                                               QString::fromUtf8(c.motivo)});
        // The line waits in Qtde: no second line was opened.
        EXPECT_EQ(Coluna(), int(ColQtde));
        EXPECT_EQ(Linha(), 0);
        EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
        EXPECT_EQ(Total(), QStringLiteral("0,00"));
        t.f->close();
        t.f = nullptr;
    }
}

TEST_F(BalancaVendaPdv, EtiquetaDePesoOuDeValor)
{
    struct Caso {
        const char* tipo;
        int decimais;
        const char* codigo;
    };
    // A weight label and a value label for the same 1,234 kg at 20 must give the same line.
    // Product 000700 is found through reference 2123456, with quantity 1,234 and price 20,00.
    for (const Caso& c : {Caso{"P", 3, "2123456012349"}, Caso{"V", 2, "2123456024689"}}) {
        SCOPED_TRACE(c.tipo);
        Etiqueta(c.tipo, c.decimais);
        b->Chamadas.clear();
        Abre();
        Inclui();
        Digita(QLatin1String(c.codigo));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000700"));
        EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("1,234"));
        EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("20,00"));
        // A label is never weighed again at the counter.
        EXPECT_TRUE(b->Chamadas.isEmpty()) << b->Chamadas.join(QLatin1Char(',')).toStdString();
        Digita(QString());
        EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("24,68"));
        EXPECT_EQ(Total(), QStringLiteral("24,68"));
        t.f->close();
        t.f = nullptr;
    }
}

// With the smart reference search on, the code is not taken as a label, so neither the product nor
// the weight comes from it.
TEST_F(BalancaVendaPdv, BuscaInteligenteNaoReconheceEtiquetas)
{
    Etiqueta("P", 3);
    Executa(QStringLiteral("update PARATLM set BUSCAINTELIGREF = 'S'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("2123456012349"));
    EXPECT_NE(Cel(0, ColQtde), QStringLiteral("1,234"));
    EXPECT_NE(Cel(0, ColCodigo), QStringLiteral("000700"));
}
