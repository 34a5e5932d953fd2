#pragma once

class TConexao;

// A transaction held for one block of work. It starts a transaction on the
// connection unless one is already active; only a transaction it started is
// ever ended by it: Confirma commits it, and leaving the scope without
// Confirma rolls it back. Inside a caller's transaction both are no-ops, so
// the caller keeps the decision (and a failure still reaches it as the
// exception that left this block).
class TTransacao
{
public:
    explicit TTransacao(TConexao* conexao);
    ~TTransacao();
    TTransacao(const TTransacao&) = delete;
    TTransacao& operator=(const TTransacao&) = delete;

    // Commits the transaction this object started (driver errors pass
    // through). Raises EDatabaseError when that transaction was rolled back
    // under it (its connection closed half-way): nothing was saved.
    void Confirma();
    // Rolls back now the transaction this object started.
    void Cancela();

    // True when this object started the transaction and has not ended it.
    bool Propria() const { return m_propria; }
    TConexao* Conexao() const { return m_conexao; }

private:
    void Encerra();

    TConexao* m_conexao;
    bool m_propria = false;
    int m_fim = 0; // set by the connection when the transaction ends
};
