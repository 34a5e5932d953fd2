#pragma once

// The data of the laser print of a sale order ("Modelo 1 - Orçamento" and
// "Modelo 2 - Contrato"): the header, the item lines (net of the exchange
// order), the receivables, one row of totals and texts, and the named
// parameters the two layouts print.

#include "core/db/DataSet.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QPagedPaintDevice;
class TConexao;

class TFPDVLaser
{
public:
    explicit TFPDVLaser(TConexao* conexao);
    ~TFPDVLaser();

    // Fills every dataset and parameter for the order; database errors pass through.
    void PPreparaRelatorio(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido,
                           const QString& CodCliente);

    // Draws the prepared order: modelo 1 the quote, 2 the contract.
    void PDesenha(QPagedPaintDevice& pagina, int modelo);

    TQuery PedidoC;
    TMemTable PedidoAux, PedidoAux1, DocuRecAux, Temp, kbmTotais, kbmFormaPgto, kbmDados;
    QMap<QString, QString> Parametros;

    // "Janeiro" ... "Dezembro", from the month number as text.
    static QString FNomeMes(const QString& mes);

private:
    // The steps of PPreparaRelatorio, in order.
    struct TSomasLaser {
        double SubTotal = 0, Peso = 0, Produtos = 0, Servicos = 0;
        int Linhas = 0;
    };
    struct TReceberLaser {
        bool SemDocumentos = true;
        QStringList Venc, Valores, Numeros;
        int Parcelas = 0;
        double TotalNp = 0;
        QDate VencNp;
    };
    class TConsultasPdvLaser Consultas() const;
    void PAbrePedido(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& CodCliente);
    // The item lines (and the exchanged ones) into PedidoAux; itens stays open.
    TSomasLaser PPreparaItens(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, TQuery& itens);
    // The receivables into DocuRecAux, and their lists for the parameters.
    TReceberLaser PPreparaReceber(const QString& CodEmpresa, const QString& CodPedido, const QString& cliente);
    void PPreparaTextos(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& cliente,
                        const TReceberLaser& r, int quantidadeItens);
    // The Temp row and the totals.
    void PPreparaTotais(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& cliente,
                        const TSomasLaser& somas, const QString& extenso);

    TConexao* m_conexao;
};

// When set, the laser print writes this PDF file instead of using the
// default printer (unattended runs, tests).
QString& ArquivoPdfLaser();
