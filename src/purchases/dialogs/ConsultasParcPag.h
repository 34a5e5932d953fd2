#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// Reads of the payable instalments dialog of the purchase entry.
class TConsultasParcPag
{
public:
    explicit TConsultasParcPag(TConexao* conexao) : m_conexao(conexao) {}

    // PARAPAG.PERMITEPARCELASPAGARDATASIGUAIS is "S".
    bool PermiteDatasIguais() const;
    // A payable of the supplier with that document, other than the invoice's own.
    bool DocumentoUsado(const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                        const QString& codFornec, const QString& numOrd) const;
    // The instalments of a payment order: due date and value, by due date.
    QList<QPair<QDate, double>> ParcelasDaOrdem(const QString& codFornec, const QString& numOrd) const;

private:
    TConexao* m_conexao;
};
