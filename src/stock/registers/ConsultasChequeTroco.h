#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class TConexao;

// One blank cheque given out as change (CHEQUETROCO), as the search list
// and the listing show it.
struct TChequeTrocoLinha {
    QString CodEmpresa, CodBanco, CodAgencia, Conta, NumCheque, Emitido;
    QDate DtCadastro;
};

// Reads and writes of the change-cheque register. A cheque's key is the list
// {branch, bank, agency, account, number}.
class TConsultasChequeTroco
{
public:
    TConsultasChequeTroco(TConexao* conexao, QString codEmpresa);

    // The branch's accounts of an agency, as the account list loads them
    // (:P1 bank, :P2 agency, :P3 branch).
    static QString SqlContas();

    bool BancoExiste(const QString& codBanco) const;
    bool AgenciaExiste(const QString& codBanco, const QString& codAgencia) const;
    // An account of the login branch.
    bool ContaExiste(const QString& codBanco, const QString& codAgencia, const QString& conta) const;
    // The bank (nivel 0), the agency (1) or the account (2) `codigo`, under
    // the bank and the agency given.
    bool CodigoExiste(int nivel, const QString& codBanco, const QString& codAgencia, const QString& codigo) const;
    // A post-dated cheque already registered with that key.
    bool PreDatadoExiste(const QVariantList& chave) const;

    // The cheque of that key; false when there is none.
    bool Le(const QVariantList& chave, TChequeTrocoLinha& cheque) const;
    // The number typed, for an inclusion (inclusao) or for the other options:
    // the refusal (empty: accepted; a new cheque must be unknown, also as a
    // post-dated one; the others must exist), with the cheque read.
    QString FRecusaNumero(const QVariantList& chave, bool inclusao, TChequeTrocoLinha& cheque) const;
    bool Emitido(const QVariantList& chave) const;
    QDate DtCadastro(const QVariantList& chave) const;

    // Saves the cheque (altered when it exists, new otherwise: not emitted,
    // without shift control) in one transaction.
    void Grava(const QVariantList& chave, const QDate& dtCadastro) const;
    void Exclui(const QVariantList& chave) const;

    // Every cheque, by key (the search list) or by number (the listing).
    QList<TChequeTrocoLinha> Todos(bool porNumero = false) const;
    // The lines of "Relatorio de Cheques Troco", column by column: every
    // cheque by number, with its bank, agency, account, date and whether it
    // was issued.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveListagem(const TColunaListagem& coluna) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
