// The choice of the items page of the purchase entry: opened once the header
// is saved, read-only for a consulted invoice, refused (with the warning only
// while an option is under way) before the header is saved.
#include "purchases/entry/AbaItensEntProd.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the eight inputs in the order FEscolhaAbaItensEntProd takes them, then the
// three expected flags, then the expected message (empty when there is no warning).
struct CasoAba {
    const char* nome;
    bool abaItens, trocandoAba, cabecalhoGravado, carregada, consulta, ociosa, inclusao, semNumero;
    bool mostraFicha, consultaItens, recusa;
    const char* mensagem;
};

// Expected warning texts, with \r separating their lines.
const char* kAberto = "Atenção!\rPara iniciar a inclusão dos itens desta nota fiscal\ré necessário finalizar o "
                      "cabeçalho.\rFavor verificar os dados do cabeçalho para finalizá-lo.";
const char* kSemNumero = "Informar primeiro os dados do cabeçalho.";
const char* kAlteracao = "Existem movimentações não finalizadas na aba \"Cabeçalho\", favor finalizá-las antes de "
                         "acessar a aba \"Itens\".";

// Trace: "inclusao sem numero" sets abaItens, inclusao and semNumero and is refused with kAberto,
// just as without a number, so in inclusion a missing number doesn't change the text. The "ociosa"
// rows refuse with no message. The two "trocando" rows refuse nothing and warn nothing.
const CasoAba kCasosAba[] = {
    {"cabecalho", false, false, false, false, false, false, false, false, false, false, false, ""},
    {"inclusao com cabecalho gravado", true, false, true, false, false, false, true, false, true, false, false, ""},
    {"inclusao sem cabecalho", true, false, false, false, false, false, true, false, false, false, true, kAberto},
    {"inclusao sem numero", true, false, false, false, false, false, true, true, false, false, true, kAberto},
    {"ociosa sem numero", true, false, false, false, false, true, false, true, false, false, true, ""},
    {"consulta sem numero", true, false, false, false, true, false, false, true, false, false, true, kSemNumero},
    {"ociosa com numero", true, false, false, false, false, true, false, false, false, false, true, ""},
    {"consulta de nota carregada", true, false, false, true, true, false, false, false, true, true, false, ""},
    {"alteracao de nota carregada", true, false, false, true, false, false, false, false, true, false, true,
     kAlteracao},
    {"alteracao sem numero", true, false, false, false, false, false, false, true, false, false, true, kSemNumero},
    {"a tela trocando a pagina", true, true, false, true, true, false, false, false, true, false, false, ""},
    {"a tela trocando sem cabecalho", true, true, false, false, false, false, true, true, false, false, false, ""},
};

TEST(AbaItensEntProd, EscolhaDaPaginaDeItens)
{
    for (const CasoAba& c : kCasosAba) {
        // Names the failing row in the gtest output.
        SCOPED_TRACE(c.nome);
        const TEscolhaAbaItensEntProd e = FEscolhaAbaItensEntProd(c.abaItens, c.trocandoAba, c.cabecalhoGravado,
                                                                  c.carregada, c.consulta, c.ociosa, c.inclusao,
                                                                  c.semNumero);
        EXPECT_EQ(e.MostraFicha, c.mostraFicha);
        EXPECT_EQ(e.ConsultaItens, c.consultaItens);
        EXPECT_EQ(e.Recusa, c.recusa);
        EXPECT_EQ(e.Mensagem, QString::fromUtf8(c.mensagem));
        // Avisa must be true exactly when the expected text is non-empty, so an empty message in
        // the table also asserts that no warning is given.
        EXPECT_EQ(e.Avisa, *c.mensagem != 0);
    }
}

} // namespace
