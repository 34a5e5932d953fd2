#pragma once

// The graphical carnê of an instalment sale: a header page (the invoice of
// the sale with its instalments) followed by one receipt per receivable,
// drawn on the canvas report layer. A report-project path in
// PARAPDV.CaminhoCarneRave cannot be run here: the same data is then drawn
// by this layout too.

#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>

class TCanvasRelatorio;
class TConexao;

class TFImprimirCarne
{
public:
    // Loads the receivables' interest settings (PARAREC).
    explicit TFImprimirCarne(TConexao* conexao);
    ~TFImprimirCarne();

    void PImprimeCarne(const QString& empresa, const QString& tipoPedido, const QString& pedido);

    // The data of the carnê; PPrepara fills it (false without receivables).
    bool PPrepara(const QString& empresa, const QString& tipoPedido, const QString& pedido);
    TQuery DocuRec, PedidoC, Cliente, Filiais;
    TMemTable Temp, KbmDocuRec;
    double TaxaJuros = 0;

    // The header page and the receipts.
    void PDesenha(TCanvasRelatorio& canvas);
    // "Após o Vencimento multa de R$ 0,10" for a receipt of that value.
    QString FTextoMulta(double valorDocto) const;

private:
    void PPreencheKbmDocuRec();
    TConexao* m_conexao;
};

// When set, the carnê is written to this PDF file instead of being
// previewed or printed (unattended runs, tests).
QString& ArquivoPdfCarne();
