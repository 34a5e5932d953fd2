#pragma once

#include <QString>

#include <functional>

class TConexao;
class TDataSet;

// What the payment-form register reads and writes besides its table: the
// accounts and kinds of entry it points at, and the reservation of a new
// code (a row without description, taken when the inclusion starts and
// given back when it is left).
class TConsultasCadForma
{
public:
    explicit TConsultasCadForma(TConexao* conexao) : m_conexao(conexao) {}

    // Forms other than the customer-credit one ("VC").
    static QString FiltroSemVC();

    // A cash account of the last level (seven characters).
    bool ContaCaixaValida(const QString& conta) const;
    // The lookup lists (CODIGO, MOSTRA) by description: the cash accounts of
    // the last level, their codes as typed ("99.99.999"), and the kinds of
    // bank entry of the type :P1.
    static QString SqlListaContasCaixa();
    static QString SqlListaTiposLancamento();
    // The kind of entry exists (of that type, when tipo is not empty).
    bool TipoLancamentoExiste(const QString& codigo, const QString& tipo = QString()) const;
    QString DescricaoTipoLancamento(const QString& codigo) const;
    // The code is taken by a saved form (a reservation does not count).
    bool CodigoUsado(const QString& codigo) const;
    // Reserves the code after the highest one (wrapping at 100) and answers it.
    QString ReservaProximoCodigo() const;
    // Gives back a reservation (only while it has no description).
    void LiberaReserva(const QString& codigo) const;
    // Drops the reservation and the typed code's reservation before the
    // inclusion is saved, in the caller's transaction.
    void DescartaReservas(const QString& reservado, const QString& digitado) const;

    // The listing's line of each form of the register's rows, column by
    // column, with the descriptions of its kinds of entry.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveListagem(TDataSet& tabela, const TColunaListagem& coluna) const;

private:
    TConexao* m_conexao;
};
