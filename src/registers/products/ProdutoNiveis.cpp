// Product register: the buttons each access level opens.
#include "registers/products/ProdutoNiveis.h"

// Level "3" opens every option including deletion, and "2" opens all but deletion; both focus
// inclusion. Level "1" opens only consultation and search, focused on consultation. Any other
// level, blank included, gets no buttons and no focus.
TBotoesNivelProduto FBotoesOpcaoPorNivel(const QString& nivel)
{
    if (nivel == QLatin1String("3"))
        return {{QStringLiteral("BtInc"), QStringLiteral("BtAlt"), QStringLiteral("BtExc"), QStringLiteral("BtCons"),
                 QStringLiteral("BtPesq"), QStringLiteral("BtLista")},
                QStringLiteral("BtInc")};
    if (nivel == QLatin1String("2"))
        return {{QStringLiteral("BtInc"), QStringLiteral("BtAlt"), QStringLiteral("BtCons"), QStringLiteral("BtPesq"),
                 QStringLiteral("BtLista")},
                QStringLiteral("BtInc")};
    if (nivel == QLatin1String("1"))
        return {{QStringLiteral("BtCons"), QStringLiteral("BtPesq")}, QStringLiteral("BtCons")};
    return {};
}

// Over a product shown, alteration is opened for levels 2 and 3, and deletion only for level 3.
// Level 1 and any other value get none.
QStringList FBotoesProdutoMostrado(const QString& nivel)
{
    if (nivel == QLatin1String("3"))
        return {QStringLiteral("BtAlt"), QStringLiteral("BtExc")};
    if (nivel == QLatin1String("2"))
        return {QStringLiteral("BtAlt")};
    return {};
}

TInicioOpcaoProduto FInicioOpcaoProduto(TOpcao opcao, bool produtoSelecionado)
{
    const QString localiza = QStringLiteral("Tecle Tab para Localizar Pela Referência");
    switch (opcao) {
    // Values follow the aggregate order status, dica, acao, permiteEditar, reabreProduto,
    // esqueceSelecionado. Inclusion leaves the hint as it is. Deletion leaves editing as it is and
    // clears the choice. Consultation starts read-only.
    case TOpcao::Inclusao: return {QStringLiteral("Inclusão"), QString(), TInicioOpcaoProduto::Inclui, 1};
    case TOpcao::Alteracao:
        return {QStringLiteral("Alteração"), localiza,
                produtoSelecionado ? TInicioOpcaoProduto::MostraSelecionado : TInicioOpcaoProduto::ProcuraCodigo, 1,
                true};
    case TOpcao::Exclusao:
        return {QStringLiteral("Exclusão"), QStringLiteral("Para procurar pelo CGC/CPF aperte F7"),
                produtoSelecionado ? TInicioOpcaoProduto::ExcluiSelecionado : TInicioOpcaoProduto::ProcuraCodigo, -1,
                false, true};
    case TOpcao::Consulta: return {QStringLiteral("Consulta"), localiza, TInicioOpcaoProduto::ProcuraCodigo, 0};
    default: return {};
    }
}
