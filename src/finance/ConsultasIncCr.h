#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TConexao;

// What the customer-credit screen reads and writes besides the CREDITOS row
// itself (written through TGravadorRegistro): the checks of the typed key,
// the sum of a credit's write-offs, the branch's cash period and the cash
// entry of a write-off. Every call runs on the given connection, inside its
// transaction when one is open.
class TConsultasIncCr
{
public:
    explicit TConsultasIncCr(TConexao* conexao) : m_conexao(conexao) {}

    // PARACXA's cash accounts of the write-off and of its removal (empty
    // when not set).
    QPair<QString, QString> ContasBaixaCredito() const;

    bool PedidoExiste(const QString& empresa, const QString& tipo, const QString& documento,
                      const QString& cliente) const;
    bool LiquidacaoExiste(const QString& empresa, const QString& ordem) const;
    bool ClienteExiste(const QString& cliente) const;
    QString NomeCliente(const QString& cliente) const;

    // The credit ("C" row) of that key exists.
    bool CreditoExiste(const QString& empresa, const QString& tipo, const QString& documento,
                       const QString& cliente) const;
    // A write-off ("M" row) of that credit against that document exists.
    bool BaixaExiste(const QString& empresa, const QString& tipo, const QString& documento, const QString& cliente,
                     const QString& tipoBaixa, const QString& documentoBaixa) const;
    // Why a new row of that key cannot be included: a write-off (baixa)
    // needs its credit and must not exist yet, a credit must not exist yet.
    // Empty when it can.
    QString FRecusaInclusao(const QString& empresa, const QString& tipo, const QString& documento,
                            const QString& cliente, bool baixa, const QString& tipoBaixa,
                            const QString& documentoBaixa) const;
    // The value of the credit ("C" row); 0 without one.
    double ValorCredito(const QString& empresa, const QString& tipo, const QString& documento,
                        const QString& cliente) const;
    // Sum of the write-offs of a credit.
    double TotalBaixas(const QString& empresa, const QString& tipo, const QString& cliente,
                       const QString& documento) const;
    // The credit's used value set to the sum of its write-offs.
    void AtualizaAproveitado(const QString& empresa, const QString& tipo, const QString& cliente,
                             const QString& documento) const;
    // The date lies in the branch's cash posting period (PERICXA).
    bool PeriodoCaixaValido(const QString& empresa, const QDate& data) const;
    // The cash entry a write-off made (MOVIMEN by its order and reference).
    bool MovimentoCaixaExiste(const QString& empresa, const QString& numOrd, const QString& referencia) const;
    // PARAFAT.IMPRIMECREDITOFAT is "S".
    bool ImprimeCreditoNaInclusao() const;

    // The rows of the search: the customer's, filtered by each key field
    // that is not empty, of the given kind of row, by branch.
    QList<QVariantMap> PesquisaCreditos(const QString& cliente, const QString& tipo, const QString& documento,
                                        const QString& tipoBaixa, const QString& documentoBaixa,
                                        const QString& registro) const;

    // The receipt of an included credit.
    struct TRecibo {
        bool Achou = false;
        QString Cliente, Usuario, Documento;
        QDate Data;
        double Valor = 0;
        QDateTime DataHora;
    };
    TRecibo Recibo(const QString& empresa, const QString& cliente, const QString& documento,
                   const QString& tipo) const;

    // The cash entry of a write-off or of its removal, in the caller's
    // transaction.
    void GravaMovimentoCaixa(const QString& empresa, const QDate& data, const QString& conta,
                             const QString& historico, const QString& numOrd, const QString& debitoCredito,
                             const QString& referencia, double valor) const;

private:
    TConexao* m_conexao;
};
