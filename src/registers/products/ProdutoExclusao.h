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
    // documentos (the deletion's test), is named by an order, quote or
    // invoice item, a serial number or a lot.
    bool Movimentado(const QString& codProd, bool documentos) const;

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

// The fiscal database: the connection "roZizavivAvedod" (FAbreConexaoFiscal)
// when it names another database than the main connection; null otherwise
// (no copy is made).
TConexao* FConexaoFiscalProduto(TConexao* principal);
// Copies the product's PRODUTO row to the fiscal database, the columns both
// tables have (nulls included), in that database's own transaction. Raises
// Exception.
void PCopiaParaRemoto(TConexao* principal, TConexao* remota, const QString& codProd);
// Deletes the product from the fiscal database once it is gone from the main
// one. Raises Exception.
void PApagaRemoto(TConexao* principal, TConexao* remota, const QString& codProd);
// Copies the product to the fiscal database (or deletes it there) when
// there is one; answers the warning of a failure (empty: done or nothing
// to do).
QString FReplicaProdutoRemoto(TConexao* principal, const QString& codProd, bool apaga);
