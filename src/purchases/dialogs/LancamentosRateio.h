#pragma once

#include "purchases/dialogs/RateioCentroCusto.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class TMemTable;

// The split being typed in the cost-centre window, for all its documents:
// each line a document's cost centre and cash account with its value, kept
// in the working set the writer (TRateioCentroCusto::PGravaRateio) reads.
// A document is known by branch, code, type and agent.
class TLancamentosRateio
{
public:
    struct TLinha {
        QString CentroCusto, ContaCx;
        double Valor = 0;
    };

    TLancamentosRateio();
    ~TLancamentosRateio();

    void Limpa();
    void Inclui(const TDocumentoRateio& documento, const QString& centro, const QString& conta, double valor);
    // The line of a centre and account changed to another centre, account
    // and value; false when the document has no such line.
    bool Altera(const TDocumentoRateio& documento, const QString& centroAntes, const QString& contaAntes,
                const QString& centro, const QString& conta, double valor);
    void Exclui(const TDocumentoRateio& documento, const QString& centro, const QString& conta);
    // The value of a line (none when the document has no such line).
    std::optional<double> Valor(const TDocumentoRateio& documento, const QString& centro, const QString& conta) const;
    QList<TLinha> Linhas(const TDocumentoRateio& documento) const;
    double Total(const TDocumentoRateio& documento) const;
    // The split of a document adds up to its value, compared in cents
    // (200,00 + 133,33 makes a whole 333,33).
    static bool Fecha(double valorDocumento, double rateado);
    TMemTable& Tabela() { return *m_tabela; }

private:
    bool Localiza(const TDocumentoRateio& documento, const QString& centro, const QString& conta) const;
    void Grava(const TDocumentoRateio& documento, const QString& centro, const QString& conta, double valor);
    std::unique_ptr<TMemTable> m_tabela;
};
