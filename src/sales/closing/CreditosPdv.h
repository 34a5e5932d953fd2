#pragma once

// The customer's credits with the store (CREDITOS) at the closing: the offer
// of what a credit can pay, the write-off of the credits used, and the
// credit created from change that is not paid out.

#include <QDate>
#include <QString>
#include <QVector>

class TConexao;

// One "C" row: key (with its settling columns as stored, which the
// finance register may fill) and balance.
struct TCreditoCliente {
    QString CodEmpresa, TipoDocumento, Documento, TipoDocumentoBaixa, DocumentoBaixa;
    double ValorMovimento = 0, ValorAproveitado = 0;
    double Saldo() const { return ValorMovimento - ValorAproveitado; }
};

class TCreditosPdv
{
public:
    // integra: every CREDITOS row written here also gets its integration row
    // (MVINTEG: "A" for a credit used, "I" for a new row); the caller decides
    // it (integration on and PARAINT.ImpPdvNaoFiscal "S").
    explicit TCreditosPdv(TConexao* conexao, bool integra = false) : m_conexao(conexao), m_integra(integra) {}

    // The "C" rows of the customer, in the branch (every branch but "ZZ"
    // with todasFiliais), in key order.
    QVector<TCreditoCliente> FLocalizaCreditos(const QString& empresa, const QString& cliente, bool todasFiliais);

    // What the credits can pay of the amount due, and the customer's total balance.
    static double FValorAplicado(const QVector<TCreditoCliente>& creditos, double devido);
    static double FSaldoTotal(const QVector<TCreditoCliente>& creditos);
    // The part of each credit used to pay the amount due (0 for a row skipped).
    static QVector<double> FValoresUsados(const QVector<TCreditoCliente>& creditos, double devido);

    // Inside the caller's transaction: the credits used rise by what the sale
    // took, one "M" row per credit used, PEDIDOC.DescCredito and the order
    // re-totalled. `aplicado` is what the offer took off the sale (negative:
    // not checked); less balance than that now, or a credit whose balance
    // no longer covers its part when written, raises. Errors come back as
    // "Ocorreu um erro durante a gravação dos créditos:".
    void PGravaCredito(const QString& empresa, const QString& cliente, bool todasFiliais, double devido,
                       const QString& pedido, const QDate& movimento, double aplicado = -1);
    // A new credit of the change not paid out.
    void PGeraCreditoDoDesconto(const QString& empresa, const QString& cliente, const QString& pedido, double valor,
                                const QDate& movimento);

private:
    // The integration row of one CREDITOS row, read back by its key.
    void PIntegraCredito(const QString& acao, const QString& empresa, const QString& tipoDoc, const QString& documento,
                         const QString& cliente, const QString& tipoRegistro, const QString& tipoBaixa,
                         const QString& documentoBaixa);
    TConexao* m_conexao;
    bool m_integra = false;
};
