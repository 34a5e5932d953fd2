#pragma once

#include <QString>

class TConexao;

// Deletion and deactivation of a product. Each runs in one transaction (the
// caller's when one is open) and rolls back whole.
class TExclusaoProduto
{
public:
    explicit TExclusaoProduto(TConexao* conexao);

    // True when the product has stock-ledger rows in any branch or, with
    // pedidos, is held by an order item.
    bool Movimentado(const QString& codProd, bool pedidos) const;

    // Deactivates: ATIVO "N", integration row "A", audit row "Desativou".
    void Desativa(const QString& codProd);

    // Deletes an unmoved product with every row that hangs on it: sale units,
    // service type, prices of every branch, ICMS per branch, applications,
    // kit components, detail, stock rows, grades and suppliers; integration
    // row "E" and audit row "Exclusão".
    void Exclui(const QString& codProd);

private:
    TConexao* m_conexao;
};
