// The checks of the e-commerce data typed for a product, value by value.
#include "registers/products/ecommerce/VerificacoesProdutoECom.h"

#include <gtest/gtest.h>

namespace V = VerificacoesProdutoECom;

TEST(VerificacoesProdutoECom, CadaValorAceitoOuRecusado)
{
    const QString aceito;
    // Each case keeps the message its check returned. The pairs show that 0.0005 counts as a zero
    // full price while 0.01 does not, and that a sale price equal to the full price passes. The
    // upper bound is not applied when the full price is 0, and the product type runs from 1 to the
    // count given. Of gift types 0, 1 and 3, only 1 passes.
    struct Caso {
        const char* nome;
        QString falha;
        const char* esperado; // empty: accepted
    } casos[] = {
        {"preço cheio zero", V::PrecoCheio(0.0005), "\"Preço Cheio\" não pode ser zero."},
        {"preço cheio", V::PrecoCheio(0.01), ""},
        {"preço por zero", V::PrecoPor(0, 10), "\"Preço Por\" não pode ser zero."},
        {"preço por acima do cheio", V::PrecoPor(10.01, 10), "\"Preço Por\" não pode ser superior ao \"Preço Cheio\"."},
        {"preço por igual ao cheio", V::PrecoPor(10, 10), ""},
        {"preço por sem preço cheio", V::PrecoPor(10, 0), ""},
        {"tipo zero", V::TipoProduto(0, 4), "Tipo de produto inválido."},
        {"tipo além dos tipos", V::TipoProduto(5, 4), "Tipo de produto inválido."},
        {"último tipo", V::TipoProduto(4, 4), ""},
        {"presente 3", V::Presente(3), "Tipo de presente inválido."},
        {"presente 0", V::Presente(0), "Tipo de presente inválido."},
        {"presente 1", V::Presente(1), ""},
        {"peso zero", V::Peso(0), "Peso não pode ser zero."},
        {"peso", V::Peso(0.3), ""},
        {"medida negativa", V::NaoNegativo(-0.01, QStringLiteral("Altura do produto")),
         "Altura do produto não pode ser inferior a zero."},
        {"medida zero", V::NaoNegativo(0, QStringLiteral("Altura do produto")), ""},
    };
    // The case name is streamed into the failure output. fromUtf8 is used because the expected
    // texts hold accented characters.
    for (const Caso& c : casos)
        EXPECT_EQ(c.falha, QString::fromUtf8(c.esperado)) << c.nome;
}
