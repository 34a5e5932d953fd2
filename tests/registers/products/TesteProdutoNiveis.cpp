// The buttons each access level opens on the product register.
#include "registers/products/ProdutoNiveis.h"

#include <gtest/gtest.h>

// Level 3 enables all six buttons, level 2 drops BtExc, level 1 keeps only BtCons and BtPesq, and
// "0" or an empty level keeps none. The focus goes to BtInc when it is enabled, then to BtCons,
// and is otherwise empty. FBotoesProdutoMostrado gives the buttons shown with a product on screen:
// BtAlt and BtExc at level 3, BtAlt at level 2, and none below that.
TEST(ProdutoNiveis, BotoesPorNivel)
{
    struct Caso {
        const char* nivel;
        QStringList opcoes;
        const char* foco;
        QStringList mostrado;
    } casos[] = {
        {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}, "BtInc", {"BtAlt", "BtExc"}},
        {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, "BtInc", {"BtAlt"}},
        {"1", {"BtCons", "BtPesq"}, "BtCons", {}},
        {"0", {}, "", {}},
        {"", {}, "", {}},
    };
    for (const Caso& c : casos) {
        const TBotoesNivelProduto b = FBotoesOpcaoPorNivel(QString::fromLatin1(c.nivel));
        EXPECT_EQ(b.habilitados, c.opcoes) << c.nivel;
        EXPECT_EQ(b.foco, QString::fromLatin1(c.foco)) << c.nivel;
        EXPECT_EQ(FBotoesProdutoMostrado(QString::fromLatin1(c.nivel)), c.mostrado) << c.nivel;
    }
}

// How each option starts, with and without a product chosen.
TEST(ProdutoNiveis, InicioDeCadaOpcao)
{
    using A = TInicioOpcaoProduto;
    // permiteEditar is an int with three values here: 1 for inclusion and change, 0 for
    // consulting, -1 for deletion and for no option.
    struct Caso {
        TOpcao opcao;
        bool selecionado;
        const char* status;
        const char* dica; // null: panel 1 left as it is
        A::TAcao acao;
        int permiteEditar;
        bool reabre, esquece;
    } casos[] = {
        {TOpcao::Inclusao, false, "Inclusão", nullptr, A::Inclui, 1, false, false},
        {TOpcao::Inclusao, true, "Inclusão", nullptr, A::Inclui, 1, false, false},
        {TOpcao::Alteracao, true, "Alteração", "Tecle Tab para Localizar Pela Referência", A::MostraSelecionado, 1, true, false},
        {TOpcao::Alteracao, false, "Alteração", "Tecle Tab para Localizar Pela Referência", A::ProcuraCodigo, 1, true, false},
        {TOpcao::Exclusao, true, "Exclusão", "Para procurar pelo CGC/CPF aperte F7", A::ExcluiSelecionado, -1, false, true},
        {TOpcao::Exclusao, false, "Exclusão", "Para procurar pelo CGC/CPF aperte F7", A::ProcuraCodigo, -1, false, true},
        {TOpcao::Consulta, true, "Consulta", "Tecle Tab para Localizar Pela Referência", A::ProcuraCodigo, 0, false, false},
        {TOpcao::Nenhuma, false, "", nullptr, A::Nenhuma, -1, false, false},
    };
    for (const Caso& c : casos) {
        // The trace labels each failure with the status and whether a product was chosen.
        SCOPED_TRACE(std::string(c.status) + (c.selecionado ? " com produto" : ""));
        const TInicioOpcaoProduto i = FInicioOpcaoProduto(c.opcao, c.selecionado);
        EXPECT_EQ(i.status, QString::fromUtf8(c.status));
        // A null hint, meaning the panel is left alone, is told apart from a text, so isNull is
        // checked before the text is compared.
        EXPECT_EQ(i.dica.isNull(), c.dica == nullptr);
        if (c.dica)
            EXPECT_EQ(i.dica, QString::fromUtf8(c.dica));
        EXPECT_EQ(i.acao, c.acao);
        EXPECT_EQ(i.permiteEditar, c.permiteEditar);
        EXPECT_EQ(i.reabreProduto, c.reabre);
        EXPECT_EQ(i.esqueceSelecionado, c.esquece);
    }
}
