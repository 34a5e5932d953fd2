// The choice of the items page of the purchase entry: opened once the header
// is saved, read-only for a consulted invoice, refused (with the warning only
// while an option is under way) before the header is saved.
#include "purchases/entry/AbaItensEntProd.h"

#include <gtest/gtest.h>

namespace {

struct CasoAba {
    const char* nome;
    bool abaItens, trocandoAba, cabecalhoGravado, carregada, consulta, ociosa;
    bool mostraFicha, consultaItens, recusa, avisa;
};

const CasoAba kCasosAba[] = {
    {"cabecalho", false, false, false, false, false, false, false, false, false, false},
    {"inclusao com cabecalho gravado", true, false, true, false, false, false, true, false, false, false},
    {"inclusao sem cabecalho", true, false, false, false, false, false, false, false, true, true},
    {"ociosa sem cabecalho", true, false, false, false, false, true, false, false, true, false},
    {"consulta de nota carregada", true, false, false, true, true, false, true, true, false, false},
    {"alteracao de nota carregada", true, false, false, true, false, false, true, false, true, true},
    {"a tela trocando a pagina", true, true, false, true, true, false, true, false, false, false},
    {"a tela trocando sem cabecalho", true, true, false, false, false, false, false, false, false, false},
};

TEST(AbaItensEntProd, EscolhaDaPaginaDeItens)
{
    for (const CasoAba& c : kCasosAba) {
        SCOPED_TRACE(c.nome);
        const TEscolhaAbaItensEntProd e = FEscolhaAbaItensEntProd(c.abaItens, c.trocandoAba, c.cabecalhoGravado,
                                                                  c.carregada, c.consulta, c.ociosa);
        EXPECT_EQ(e.MostraFicha, c.mostraFicha);
        EXPECT_EQ(e.ConsultaItens, c.consultaItens);
        EXPECT_EQ(e.Recusa, c.recusa);
        EXPECT_EQ(e.Avisa, c.avisa);
    }
}

} // namespace
