#pragma once

#include <QDate>
#include <QString>

class TConexao;

// The reads of the invoicing-cancellation screen, and the delivery log it
// writes after a cancellation, for one branch. Values are always bound.
class TConsultasCancFat
{
public:
    TConsultasCancFat(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_codEmpresa(codEmpresa) {}

    QString SerieFilial() const;
    QString TiposPedidoCancela(const QString& usuario) const;
    bool UsaConferenciaCega() const;

    // The order was invoiced from a service order's closing.
    bool FaturamentoOS(const QString& tipoPedido, const QString& codPedido) const;
    // TPOPERACAO of the order's first invoice that is not cancelled, or of the invoice.
    QString TipoOperacaoDoPedido(const QString& tipoPedido, const QString& codPedido) const;
    QString TipoOperacaoDaNota(const QString& numNf, const QString& serie) const;
    // The order's first invoice that is not cancelled; false when it has none.
    bool NotaDoPedido(const QString& tipoPedido, const QString& codPedido, QString& numNf, QString& serie) const;
    bool ExisteNFe(const QString& serie, const QString& numNf) const;
    bool NotaDeVariosPedidos(const QString& numNf, const QString& serie) const;
    bool PedidoImportadoNoECF(const QString& tipoPedido, const QString& codPedido) const;
    bool PedidoComDevolucao(const QString& tipoPedido, const QString& codPedido, const QString& codCliente) const;

    struct TAutorizacaoNFe
    {
        bool Existe = false;
        QString ChaveAcesso, Protocolo, Status;
    };
    TAutorizacaoNFe AutorizacaoNFe(const QString& serie, const QString& numNf) const;
    // Why an NF-e cannot be cancelled (no access key, no protocol, rejected);
    // empty when it can.
    static QString FMotivoNFeNaoCancelavel(const TAutorizacaoNFe& nfe);

    // The entry invoice a purchase return came from (empty when the order is none).
    QString EntradaDevolvida(const QString& tipoPedido, const QString& codPedido) const;
    // That entry generated payables and had a discount outside the invoice.
    bool EntradaComDescontoForaDaNota(const QString& numeroNf, const QString& codCliente) const;

    struct TClienteDocumento
    {
        bool Existe = false;
        QString Nome, CodCliente;
        QDate Data;
    };
    TClienteDocumento ClienteDoPedido(const QString& tipoPedido, const QString& codPedido) const;
    TClienteDocumento ClienteDaNota(const QString& serie, const QString& numNf) const;

    // The "55" order a "51" was imported from (empty when none).
    QString PedidoImportadoDo51(const QString& codPedido) const;

    // After a cancellation: the delivery log row and the order's delivery
    // fields cleared, for the "55" order behind a "51" when there is one.
    void GravaLogEntrega(const QString& tipoPedido, const QString& codPedido, const QString& usuario) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
