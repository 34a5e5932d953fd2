// A line of the exchange form checked without the form: what is taken, and
// why a line is refused and where the cursor goes.
#include "BaseTeste.h"

#include "sales/pos/RegrasTrocaPdv.h"

namespace {

using L = TLinhaTrocaChecadaPdv;

// Fixture that adds two products to the BaseTeste database: 000901, a plain one, and 000902, which
// has serial control.
class ChecagemLinhaTrocaPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // 000901 has no serial control, so its lines must carry a quantity; its code also matches
        // the earlier line handed to the rules below.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, GRADE, PRECO) values ('000901', 'PARAFUSO', "
                               "'S', 0, 10)"));
        // CONTROLESERIE 'S' makes 000902 the product whose line is checked without any quantity.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, GRADE, PRECO, CONTROLESERIE) values "
                               "('000902', 'FURADEIRA', 'S', 0, 300, 'S')"));
    }
};

// Each case is one line of cells, in the order code, grade, quantity, price, plus the action,
// field and message the rules give back for it.
TEST_F(ChecagemLinhaTrocaPdv, RecusasEOQueCadaUmaPede)
{
    struct Caso {
        const char* nome;
        TCelulasTrocaPdv celulas;
        bool fracionadoAceito;
        L::TAcao acao;
        L::TCampo campo;
        const char* mensagem;
    };
    const QString grade = QStringLiteral("0000 - GRADE PADRÃO");
    // The 000901 cases use grade 0001 to stay clear of the earlier line, except "grade repetida",
    // whose grade text starts with 0000 and so repeats it. "fração recusada" is the only case
    // whose callback refuses the fraction, and that refusal carries no message.
    const Caso casos[] = {
        {"código desconhecido", {"000999", grade, "1", "10", ""}, true, L::Recusa, L::Codigo, "Código não cadastrado !"},
        {"sem grade", {"000901", "", "1", "10", ""}, true, L::EscolheGrade, L::Grade, "Grade não pode ficar em branco!"},
        {"grade repetida", {"000901", grade, "1", "10", ""}, true, L::Descarta, L::Codigo,
         "Esta grade já foi digitada para este produto na relação de troca."},
        {"sem quantidade", {"000901", "0001", "", "10", ""}, true, L::Recusa, L::Qtde, "Informe a quantidade do produto."},
        // A product with serial numbers comes back one unit at a time: no quantity is asked.
        {"série sem preço", {"000902", grade, "", "", ""}, true, L::Recusa, L::Preco, "Informe o preço do produto."},
        {"fração recusada", {"000901", "0001", "1,5", "10", ""}, false, L::JaAvisada, L::Qtde, ""},
        {"quantidade zero", {"000901", "0001", "0", "10", ""}, true, L::Recusa, L::Qtde, "A quantidade não pode ser zero!"},
        {"quantidade não numérica", {"000901", "0001", "x1", "10", ""}, true, L::Recusa, L::Qtde,
         "\"x1\" não é um valor numérico!"},
        {"sem preço", {"000901", "0001", "2", " ", ""}, true, L::Recusa, L::Preco, "Informe o preço do produto."},
        {"preço não numérico", {"000901", "0001", "2", "dez", ""}, true, L::Recusa, L::Preco,
         "\"dez\" não é um valor numérico!"},
    };
    TRegrasTrocaPdv regras(RoDuduriv.get(), QStringLiteral("01"));
    // One earlier line, 000901 in grade 0000, which each new line is compared against for a
    // repeated grade.
    QVector<TLinhaTroca> anteriores(1);
    anteriores[0].CodProd = QStringLiteral("000901");
    anteriores[0].CodGrade = QStringLiteral("0000");
    for (const Caso& c : casos) {
        // The callback answers whether a fractional quantity is allowed; here it returns the
        // case's flag.
        const L r = regras.FChecaLinha(c.celulas, anteriores, QString(), false,
                                       [&c](const QString&, const QString&) { return c.fracionadoAceito; });
        EXPECT_EQ(r.Acao, c.acao) << c.nome;
        // An accepted line has no field or message to compare, and a wrong acceptance has already
        // failed the check above.
        if (r.Acao == L::Aceita)
            continue;
        EXPECT_EQ(r.Campo, c.campo) << c.nome;
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
    }
}

// The cells are read as typed: the code is trimmed, the grade keeps only the code before " - ",
// and numbers use a dot for thousands and a comma for decimals, so "1.234,5" gives 1234.5 and
// "10,25" gives 10.25.
TEST_F(ChecagemLinhaTrocaPdv, LinhaAceitaLidaDasCelulas)
{
    TRegrasTrocaPdv regras(RoDuduriv.get(), QStringLiteral("01"));
    const L r = regras.FChecaLinha({QStringLiteral(" 000901 "), QStringLiteral("0001 - AZUL"), QStringLiteral("1.234,5"),
                                    QStringLiteral("10,25"), QString()},
                                   {}, QString(), false, [](const QString&, const QString&) { return true; });
    ASSERT_EQ(r.Acao, L::Aceita);
    EXPECT_EQ(r.Linha.CodProd, QStringLiteral("000901"));
    EXPECT_EQ(r.Linha.CodGrade, QStringLiteral("0001"));
    EXPECT_DOUBLE_EQ(r.Linha.Quantidade, 1234.5);
    EXPECT_DOUBLE_EQ(r.Linha.PrecoUnit, 10.25);
    // 000901 has no serial control, so the line is not marked as a one-unit quantity.
    EXPECT_FALSE(r.QtdeUnitaria);
}

} // namespace
