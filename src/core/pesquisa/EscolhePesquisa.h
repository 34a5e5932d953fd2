#pragma once

#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"

// The row chosen in a search dialog of kind T, opened over `pai`, read from
// the dialog's shared result (empty when none is chosen); the shared result
// is left empty.
template <class T>
TResultadoPesquisa FEscolhePesquisa(QWidget* pai, TResultadoPesquisa& resultado)
{
    resultado.Limpa();
    auto* pesquisa = new T(pai);
    pesquisa->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(pesquisa);
    const TResultadoPesquisa escolhido = resultado;
    resultado.Limpa();
    return escolhido;
}

// The product chosen in "Pesquisa de Produtos", the customer in the
// customers' search.
inline TResultadoPesquisa FEscolheProdutoPesquisa(QWidget* pai)
{
    return FEscolhePesquisa<TFPesqProduto>(pai, ResultadoPesqProduto());
}
inline TResultadoPesquisa FEscolheClientePesquisa(QWidget* pai)
{
    return FEscolhePesquisa<TFPesqCliente>(pai, ResultadoPesqCliente());
}
