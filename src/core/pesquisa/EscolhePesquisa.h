#pragma once

#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"

#include <QLineEdit>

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

// The row picked in a search dialog of kind T (none when one is already
// open) fills a code field and its name field; false when none was picked.
template <class T>
bool FPreenchePesquisa(QWidget* pai, const QPointer<T>& aberta, TResultadoPesquisa& resultado, QLineEdit* codigo,
                       QLineEdit* nome)
{
    if (aberta)
        return false;
    const TResultadoPesquisa escolhido = FEscolhePesquisa<T>(pai, resultado);
    if (escolhido.Codigo.isEmpty())
        return false;
    codigo->setText(escolhido.Codigo);
    nome->setText(escolhido.Descricao);
    return true;
}
inline bool FPreencheClientePesquisa(QWidget* pai, QLineEdit* codigo, QLineEdit* nome)
{
    return FPreenchePesquisa(pai, FPesqCliente, ResultadoPesqCliente(), codigo, nome);
}
inline bool FPreencheProdutoPesquisa(QWidget* pai, QLineEdit* codigo, QLineEdit* nome)
{
    return FPreenchePesquisa(pai, FPesqProduto, ResultadoPesqProduto(), codigo, nome);
}
