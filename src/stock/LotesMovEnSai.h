#pragma once

#include "core/db/MemTable.h"
#include "stock/GravaMovEnSai.h"

#include <QDate>
#include <QString>
#include <optional>

class TConexao;

// One lot handed back by the lot dialog.
class TLote
{
public:
    TLote() = default;
    TLote(const QString& lote, const QString& codProd, const QDate& dtFabricacao, const QDate& dtValidade,
          double quantidadeBaixada, const QString& fabricante)
        : m_lote(lote), m_codProd(codProd), m_dtFabricacao(dtFabricacao), m_dtValidade(dtValidade),
          m_quantidadeBaixada(quantidadeBaixada), m_fabricante(fabricante)
    {
    }
    const QString& Lote() const { return m_lote; }
    const QDate& DtFabricacao() const { return m_dtFabricacao; }
    const QDate& DtValidade() const { return m_dtValidade; }
    double QuantidadeBaixada() const { return m_quantidadeBaixada; }
    const QString& Fabricante() const { return m_fabricante; }

private:
    friend class TLotesMovEnSai;
    QString m_lote, m_codProd;
    QDate m_dtFabricacao, m_dtValidade;
    double m_quantidadeBaixada = 0;
    QString m_fabricante;
};

// Lots of the manual stock movement on screen (cdsLotes, one row per
// product) and the lot queries the screen and the dialog share.
class TLotesMovEnSai
{
public:
    explicit TLotesMovEnSai(TConexao* conexao);

    TMemTable cdsLotes; // codProd, lote, dtFabricacao, dtValidade, quantidadeBaixada, Fabricante

    void Limpa() { cdsLotes.EmptyTable(); }
    // The product's row, created or replaced.
    void Guarda(const QString& codProd, const TLote& lote);
    std::optional<TLoteItem> Lote(const QString& codProd);
    void Remove(const QString& codProd);
    QList<TLoteItem> Todos();
    // FQtdeBaixadaLote: consumed quantity of the product's lot (0 without one).
    double FQtdeBaixadaLote(const QString& codProd);
    // PCarregaLoteItem: the lot of a stored item ("E"/"C" from LOTES, "S"
    // from LOTEMOVBAIXA with the lot's dates and manufacturer).
    void Carrega(const QString& codEmpresa, const QString& tipo, const QString& documento, const QDate& data,
                 const QString& codProd);

    // Both lot switches are on for the product (PARAFAT and PRODUTO).
    bool ControlaLote(const QString& codProd);

private:
    TConexao* m_conexao;
};

// Quantity an exit of this document may take from the lot: what the lot's
// receipts still hold plus what this document already took from it.
double FSaldoLote(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& lote,
                  const QString& documento);
// The first LOTES row of the document for the product has consumption.
bool FLoteComBaixa(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& documento,
                   const QString& tipoMov);
// Both lot switches are on for the product (PARAFAT and PRODUTO).
bool FControlaLote(TConexao* conexao, const QString& codProd);
// Lot type code of a kind letter ("05", "54", "13").
QString FTipoLoteEnSai(const QString& tipo);
