// The comparison of a stored closing with the coupons, read without its
// screen: the rows of either side and the cash per payment form.
#include "CadastroTeste.h"

#include "core/db/Conexao.h"
#include "fuel/shifts/ComparacaoEncerrante.h"

class ComparacaoEncerrante : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values "
                               "('000010', 'GASOLINA', '001', 'L')"));
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '01/01', 'TANQUE A', 5, '000010')"));
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, VIRABOMBA) values "
                               "('01', '01/01', '01/01', 'BICO 1', 5, 100000)"));
    }
    // A closing of the day with the fuel of tank 01/01 and an oil.
    static TDadosEncerrante Fechamento(const QString& empresa)
    {
        TDadosEncerrante d;
        d.CodEmpresa = empresa;
        d.DtEncerra = QDate(2026, 3, 10);
        d.CodTurno = QStringLiteral("01");
        TLinhaBico b;
        b.CodBico = QStringLiteral("01/01");
        b.Inicial = 1000;
        b.Final = 1040;
        b.Saida = 40;
        d.Bicos.push_back(b);
        TProdutoEncerrante oleo;
        oleo.CodProd = QStringLiteral("000020");
        oleo.CodGrade = QStringLiteral("0000");
        oleo.Descricao = QStringLiteral("OLEO");
        oleo.Quantidade = 2;
        oleo.VlrUnit = 30;
        oleo.TotalItem = 60;
        TProdutoEncerrante gasolina;
        gasolina.CodProd = QStringLiteral("000010");
        gasolina.CodGrade = QStringLiteral("0101");
        gasolina.Descricao = QStringLiteral("GASOLINA");
        gasolina.Flag = QStringLiteral("*");
        gasolina.Quantidade = 40;
        gasolina.VlrUnit = 5;
        gasolina.TotalItem = 200;
        d.Produtos = {oleo, gasolina};
        return d;
    }
};

// Without coupons the sales side lists the nozzle from the closing's
// initial reading and the closing's fuel with zeros; a branch without
// nozzles is told so and keeps only the closing's products.
TEST_F(ComparacaoEncerrante, LinhasDosDoisLadosSemCupons)
{
    struct Caso {
        const char* empresa;
        const char* aviso;
        QList<QStringList> vendaBicos, encBicos, vendaProdutos;
    };
    const QStringList bico{QStringLiteral("01/01"), QStringLiteral("GASOLINA - TANQUE A"), QStringLiteral("1000,000"),
                           QStringLiteral("1000,000"), QStringLiteral("0,000"), QStringLiteral("0,000")};
    const QStringList bicoEnc{QStringLiteral("01/01"), QStringLiteral("GASOLINA - TANQUE A"), QStringLiteral("1000,000"),
                              QStringLiteral("1040,000"), QStringLiteral("0,000"), QStringLiteral("40,000")};
    const QStringList gasolinaZerada{QStringLiteral("000010"), QStringLiteral("GASOLINA"), QStringLiteral("0,000"),
                                     QStringLiteral("5,000"), QStringLiteral("0,000"), QStringLiteral("0,00"),
                                     QStringLiteral("01/01")};
    const Caso casos[] = {
        {"01", "", {bico}, {bicoEnc}, {gasolinaZerada}},
        {"02", "Não há bombas cadastradas!", {}, {}, {}},
    };
    for (const Caso& c : casos) {
        const TDadosEncerrante d = Fechamento(QString::fromLatin1(c.empresa));
        int passos = 0;
        TPassosComparacao progresso{{}, [&](int) { ++passos; }};
        const TComparacaoEncerrante r = TComparaEncerrante(FLocalizaConexao(QStringLiteral("ZeZidivud")), d).Compara(progresso);
        EXPECT_EQ(r.Aviso, QString::fromUtf8(c.aviso)) << c.empresa;
        EXPECT_EQ(r.VendaBicos, c.vendaBicos) << c.empresa;
        EXPECT_EQ(r.EncBicos, c.encBicos) << c.empresa;
        EXPECT_EQ(r.VendaProdutos, c.vendaProdutos) << c.empresa;
        // The closing's products in grade order, the oil on tank "00/00".
        ASSERT_EQ(r.EncProdutos.size(), 2) << c.empresa;
        EXPECT_EQ(r.EncProdutos.at(0).at(0), QStringLiteral("000020"));
        EXPECT_EQ(r.EncProdutos.at(0).at(6), QStringLiteral("00/00"));
        EXPECT_EQ(r.EncProdutos.at(1).at(1), c.vendaBicos.isEmpty() ? QStringLiteral("GASOLINA - ")
                                                                    : QStringLiteral("GASOLINA - TANQUE A"));
        // Every payment form on both sides, the closing header missing: zeros.
        ASSERT_EQ(r.Caixa.size(), 8);
        EXPECT_EQ(r.Caixa.last().CampoDif, QStringLiteral("DifMovimento"));
        EXPECT_EQ(r.Caixa.last().Enc, QStringLiteral("0,00"));
        EXPECT_GT(passos, 0) << c.empresa;
    }
}
