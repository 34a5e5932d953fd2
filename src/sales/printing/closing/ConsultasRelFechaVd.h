#pragma once

#include "core/ConsultasPreparadas.h"

// The reads of the sales closing report: the check that the filter has
// orders, what each order reads (customer, closing, items, serial numbers,
// agreements, financing), the period's purchases and the unbilled orders.
// The statements read once per order are prepared once per object and kept
// from order to order.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

class TConsultasRelFechaVd
{
public:
    explicit TConsultasRelFechaVd(TConexao* conexao);
    ~TConsultasRelFechaVd();
    TConsultasRelFechaVd(const TConsultasRelFechaVd&) = delete;
    TConsultasRelFechaVd& operator=(const TConsultasRelFechaVd&) = delete;

    // A statement opened with its values bound in order.
    std::unique_ptr<TQueryBdeDbExpress> Abre(const QString& sql, const QVariantList& valores = {}) const;

    // The branches (code and name, trimmed) by code.
    QList<QPair<QString, QString>> FFiliais() const;
    bool FFilialCadastrada(const QString& codEmpresa) const;
    // Whether any order of the branches, period and (when given) user exists.
    bool FHaPedidos(const QString& empresaIni, const QString& empresaFim, const QDate& ini, const QDate& fim,
                    const QString& usuario) const;
    bool FExisteTabela(const QString& nome) const;

    // ---- Read once per order (kept prepared)
    TQueryBdeDbExpress& Cliente(const QString& codCliente);
    TQueryBdeDbExpress& Encefat(const QString& empresa, const QString& tipo, const QString& pedido);
    TQueryBdeDbExpress& Itens(const QString& empresa, const QString& tipo, const QString& pedido, const QString& cliente);
    TQueryBdeDbExpress& Series(const QString& empresa, const QString& produto, const QString& tipoMov,
                               const QString& documento);
    TQueryBdeDbExpress& ConveniosEncefat(const QString& empresa, const QString& tipo, const QString& pedido);
    TQueryBdeDbExpress& Convenio(const QString& codigo);
    // The order's financing with its plan's instalments and the financer's name.
    std::unique_ptr<TQueryBdeDbExpress> Financiamento(const QString& empresa, const QString& pedido,
                                                      const QString& tipo) const;

    // ---- The period
    // Sum of the purchases (quantity times unit value); 0 when none.
    double FCompras(const QString& empresaIni, const QString& empresaFim, const QDate& ini, const QDate& fim) const;
    // Orders still unbilled and not exchanges tied to a sale.
    std::unique_ptr<TQueryBdeDbExpress> NaoFaturados(const QString& empresaIni, const QString& empresaFim,
                                                     const QDate& ini, const QDate& fim) const;

private:
    TQueryBdeDbExpress& Preparada(int chave, const QString& sql, const QVariantList& valores);

    TConexao* m_conexao;
    TConsultasPreparadas m_preparadas;
};
