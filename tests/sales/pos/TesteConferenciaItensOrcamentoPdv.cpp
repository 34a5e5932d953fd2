// The stock rule of the conference of a quote's items, case by case: a kit
// counts by its components, a product lowered through another by that one
// after the conversion, services and "P"/"S" codes never lack stock.
#include "CadastroTeste.h"

#include "sales/pos/ConferenciaItensOrcamentoPdv.h"

namespace {

class ConferenciaItensOrcamentoPdv : public CadastroTeste
{
protected:
    void Produto(const QString& cod, double estoque, double bloqueada = 0, const QString& tipo = QStringLiteral("P"))
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                               "values (:P1, :P2, 'UN', 'S', 0, :P3, 10)"),
                {cod, QStringLiteral("PRODUTO ") + cod, tipo});
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, QUANTBLOQUEADA) "
                               "values ('01', :P1, '0000', :P2, 1, :P3)"),
                {cod, estoque, bloqueada});
    }
};

TEST_F(ConferenciaItensOrcamentoPdv, EstoqueDeCadaTipoDeProduto)
{
    Executa(QStringLiteral("update PARATLM set ESTOQUEEMTRANSITO = 'N'"));
    Produto(QStringLiteral("000010"), 5);
    Produto(QStringLiteral("000011"), 5, 3);
    Produto(QStringLiteral("000100"), 0); // kit of two 000101 each
    Produto(QStringLiteral("000101"), 4);
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, CODGRADE, QUANTIDADE) values ('000100', '000101', "
                           "'0000', 2)"));
    Produto(QStringLiteral("000200"), 0); // lowered through 000201, a dozen each
    Produto(QStringLiteral("000201"), 20);
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 12, MULTDIVBAIXA = 'M' where "
                           "CODPROD = '000200'"));
    Produto(QStringLiteral("000300"), 0); // lowered through 000201 without a factor: its own stock counts
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 0, MULTDIVBAIXA = 'M' where "
                           "CODPROD = '000300'"));
    Produto(QStringLiteral("000400"), 0, 0, QStringLiteral("S")); // a service
    Produto(QStringLiteral("P00001"), 0);

    const TConferenciaItensOrcamentoPdv regras(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000001"));
    const struct {
        const char* produto;
        double quantidade;
        bool basta, semFator;
    } casos[] = {
        {"000010", 5, true, false},  {"000010", 6, false, false}, // plain stock
        {"000011", 2, true, false},  {"000011", 3, false, false}, // less the blocked quantity
        {"000100", 2, true, false},  {"000100", 3, false, false}, // 4 components make 2 kits
        {"000200", 1, true, false},  {"000200", 2, false, false}, // 12 and 24 of 000201's 20
        {"000300", 1, false, true},                               // no factor: told, own stock
        {"000400", 9, true, false},                               // services move no stock
        {"P00001", 9, true, false},                               // nor "P" codes
    };
    for (const auto& c : casos) {
        const TEstoqueConferenciaPdv r =
            regras.FChecaEstoque(QString::fromLatin1(c.produto), QStringLiteral("0000"), c.quantidade);
        EXPECT_EQ(r.Basta, c.basta) << c.produto << " " << c.quantidade;
        EXPECT_EQ(r.SemFator, c.semFator) << c.produto << " " << c.quantidade;
    }
}

} // namespace
