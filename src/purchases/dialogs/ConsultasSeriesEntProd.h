#pragma once

#include <QString>

class TConexao;

// Where a serial number of a product stands: its current movement in the
// branch and another branch that holds it in stock (both empty when none).
struct TSituacaoSerieEntProd {
    QString TipoMov, Filial;
};

// Reads of the serial-number dialogs of the purchase entry.
class TConsultasSeriesEntProd
{
public:
    explicit TConsultasSeriesEntProd(TConexao* conexao) : m_conexao(conexao) {}

    // PARAFAT.TAMANHOSERIAL (0 when not set).
    int TamanhoSerial() const;
    // The current movement type of the serial in the branch, trimmed.
    QString TipoMovAtual(const QString& codEmpresa, const QString& codProd, const QString& serie) const;
    // The serial's current movement in the branch (its own entry by this
    // invoice not counted) and a branch that has it in stock.
    TSituacaoSerieEntProd Situacao(const QString& serie, const QString& codProd, const QString& codEmpresa,
                                   const QString& numeroNf, const QString& codFornec) const;

private:
    TConexao* m_conexao;
};
