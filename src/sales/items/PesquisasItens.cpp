/*
 * Opens a search dialog whose choice lands in a shared result slot, cleared first so an earlier
 * choice cannot leak in.
 */
#include "sales/items/PesquisasItens.h"

#include "core/Mensagens.h"

namespace {
template <class T>
TResultadoPesquisa Escolhe(QWidget* pai, TResultadoPesquisa& resultado)
{
    resultado.Limpa();
    auto* pesquisa = new T(pai);
    pesquisa->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(pesquisa);
    // The choice is copied out and the slot emptied again.
    const TResultadoPesquisa escolhido = resultado;
    resultado.Limpa();
    return escolhido;
}
} // namespace

TResultadoPesquisa FEscolheCliente(QWidget* pai) { return Escolhe<TFPesqCliente>(pai, ResultadoPesqCliente()); }

TResultadoPesquisa FEscolheProduto(QWidget* pai) { return Escolhe<TFPesqProduto>(pai, ResultadoPesqProduto()); }
