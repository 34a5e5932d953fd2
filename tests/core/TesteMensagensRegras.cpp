// The message service of the rules with no screen at all (test_regras): the
// plain handlers take the default answer and cancel every prompt, and a
// recorder scripts messages and prompts but has no way to run a dialog.
#include "ImpressaoTeste.h"

#include "core/Mensagens.h"

#include <gtest/gtest.h>

TEST(MensagensRegras, SemTelaPerguntaFicaComOPadraoEPedidosSaoCancelados)
{
    EXPECT_TRUE(MsgPergunta(QStringLiteral("Confirma?")));
    EXPECT_FALSE(MsgPerguntaNao(QStringLiteral("Exclui?")));
    QString valor = QStringLiteral("10");
    EXPECT_FALSE(PerguntaValor(QStringLiteral("Quantidade"), QStringLiteral("Qtde:"), valor));
    EXPECT_EQ(valor, QStringLiteral("10"));
    EXPECT_TRUE(EscolheArquivoAbrir(QStringLiteral("Arquivo")).isEmpty());
    EXPECT_EQ(ExecutaDialogo(nullptr), 0);
}

TEST(MensagensRegras, GravadorSemTelaRoteirizaMensagensERecusaDialogos)
{
    TGravadorMensagens g;
    g.respostas << false;
    g.respostasTexto << QStringLiteral("7");
    MsgAviso(QStringLiteral("Estoque negativo"));
    EXPECT_FALSE(MsgPergunta(QStringLiteral("Continua?")));
    QString valor;
    EXPECT_TRUE(PerguntaValor(QStringLiteral("Quantidade"), QStringLiteral("Qtde:"), valor));
    EXPECT_EQ(valor, QStringLiteral("7"));
    EXPECT_EQ(ExecutaDialogo(nullptr), 0);
    EXPECT_TRUE(g.dialogos.isEmpty());
    EXPECT_EQ(g.Textos(), (QStringList{QStringLiteral("Estoque negativo"), QStringLiteral("Continua?")}));
    ASSERT_EQ(g.registros.size(), 2);
    EXPECT_EQ(g.registros[0].titulo, QStringLiteral("Aviso"));
    ASSERT_EQ(g.pedidos.size(), 1);
    EXPECT_EQ(g.pedidos[0].tipo, TTipoPedido::Valor);
}
