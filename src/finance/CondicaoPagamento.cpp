/*
 * Bounds-checked access and appending for the owning instalment list; Nova creates an empty
 * instalment and hands it to Add.
 */
#include "finance/CondicaoPagamento.h"

#include "core/Excecoes.h"

TParcelas* TColParcelas::Items(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return m_itens[size_t(indice)].get();
}

int TColParcelas::Add(TParcelas* parcela)
{
    m_itens.emplace_back(parcela);
    return Count() - 1;
}

TParcelas* TColParcelas::Nova()
{
    auto* p = new TParcelas;
    Add(p);
    return p;
}
