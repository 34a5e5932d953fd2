#pragma once

// What the closing's bank deposit page reads: the deposit's posting type,
// the banks, their agencies and the store's accounts (the branch's own and
// the shared "ZZ" ones). Plain code on the sale's connection; the page only
// shows it.

#include "sales/closing/DadosFechamentoPdv.h"

#include <QString>
#include <QVariant>

class TConexao;

// The deposit account chosen: its branch ("ZZ" when shared) and reduced accounting code.
struct TContaDeposito {
    bool Encontrada = false;
    QString CodEmpresa;
    QVariant ContaRedu; // null when the account has none
};

class TDadosFechamentoDeposito
{
public:
    explicit TDadosFechamentoDeposito(TConexao* conexao) : m_conexao(conexao) {}

    bool FTipoLancamentoExiste(const QString& tipoLan) const;
    bool FBancoExiste(const QString& banco) const;
    bool FAgenciaExiste(const QString& agencia, const QString& banco) const;
    // Every bank, by name.
    TOpcoesLista FBancos() const;
    // The bank's agencies, by name.
    TOpcoesLista FAgencias(const QString& banco) const;
    // The accounts of the agency the branch may use, each shown with its branch.
    TOpcoesLista FContas(const QString& empresa, const QString& banco, const QString& agencia) const;
    TContaDeposito FConta(const QString& empresa, const QString& banco, const QString& agencia,
                          const QString& conta) const;

private:
    TOpcoesLista Lista(const QString& sql, const QVariantList& p) const;
    TConexao* m_conexao;
};
