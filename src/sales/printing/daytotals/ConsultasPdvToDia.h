#pragma once

#include "core/ConsultasPreparadas.h"

// The reads of the day totals of the point of sale ("Lista Totais do PDV").
// The statements read once per sale are prepared once per object and kept
// from sale to sale.

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

class TConsultasPdvToDia
{
public:
    explicit TConsultasPdvToDia(TConexao* conexao);
    ~TConsultasPdvToDia();
    TConsultasPdvToDia(const TConsultasPdvToDia&) = delete;
    TConsultasPdvToDia& operator=(const TConsultasPdvToDia&) = delete;

    // A statement opened with its values bound in order.
    std::unique_ptr<TQueryBdeDbExpress> Abre(const QString& sql, const QVariantList& valores = {}) const;

    // ---- The filter
    // The salespeople (code and name, trimmed) by name.
    QList<QPair<QString, QString>> FVendedores() const;
    // Whether any financing plan exists (the credit columns are then optional).
    bool FHaPlanosFinanciamento() const;
    // The payment forms (code and description, trimmed) by description.
    QList<QPair<QString, QString>> FFormasPagamento() const;
    bool FVendedorCadastrado(const QString& codVendedor) const;
    bool FUsuarioCadastrado(const QString& usuario) const;
    // PARAMECF.IMPORTAPEDIDO of the branch is "S"; false when unreadable.
    bool FImportaPedidoECF(const QString& codEmpresa) const;

    // ---- The order numbers around the period (-1 when none)
    // The last point-of-sale order before the period.
    qint64 FPedidoAnterior(const QString& codEmpresa, const QDate& ini) const;
    // The first order of the day after the period; without one, the last of
    // the period (manual numbering), the number generator (automatic by
    // generator) or the next of NPDV.
    qint64 FPedidoSeguinte(const QString& codEmpresa, const QDate& ini, const QDate& fim) const;
    qint64 FUltimoGenPdv() const;
    // The order of a number missing from the list, with its customer and
    // salesperson names.
    std::unique_ptr<TQueryBdeDbExpress> PedidoAusente(const QString& codEmpresa, const QString& tipoPedido,
                                                      const QString& codigo) const;
    // The deleted orders of the period (FATURADO = 'X'), comma-separated, a
    // line break after the fifteenth.
    QString FPedidosExcluidos(const QString& codEmpresa, const QDate& ini, const QDate& fim) const;
    // Total of the sales of an operation (ready delivery); condicoes follow
    // the branch and operation (the first two values).
    double FTotalOperacao(const QString& condicoes, const QVariantList& valores) const;

    // ---- The sales list
    // The closed sales of the period that count in the sales map, by the
    // billing date (PEDIDOC first) or by the closing; condicoes follow the
    // branch (:PEMPRESA, the first value) and end before the order.
    std::unique_ptr<TQueryBdeDbExpress> Vendas(bool porDataFatura, const QString& condicoes,
                                               const QVariantList& valores) const;
    // Kept prepared, one call per sale.
    TQueryBdeDbExpress& Cliente(const QString& codCliente);
    TQueryBdeDbExpress& Vendedor(const QString& codVendedor);
    // Count and sum of the receivables of the sale paid on their issue day.
    TQueryBdeDbExpress& Recebidos(const QString& codEmpresa, const QString& codCliente, const QString& documento);
    // Credit used (M rows) and credit given (C rows) by the sale; 0 when none.
    double FCreditoAproveitado(const QString& codEmpresa, const QString& codCliente, const QString& tipo,
                               const QString& pedido);
    double FCreditoGerado(const QString& codEmpresa, const QString& tipo, const QString& pedido,
                          const QString& codCliente);
    // PARAFAT.NAOINSEREFRETE = 'S'.
    bool FNaoInsereFrete() const;
    // Financed net value and bank deposit of a sale: tables of other
    // subsystems, counted as none when unreadable.
    double FFinanciado(const QString& codEmpresa, const QString& tipo, const QString& pedido) const;
    double FDeposito(const QString& codEmpresa, const QString& documento, const QDate& data) const;
    // PARATLM.CODOPERPRONTAENTRE, trimmed.
    QString FOperProntaEntrega() const;

    // ---- Liquidations of receivables; condicoes follow "where" (the
    // movements M, MOVIREC) with their values in valores.
    bool FUsaFiliaisLiq() const;
    bool FExisteTabela(const QString& nome) const;
    std::unique_ptr<TQueryBdeDbExpress> MovimentosLiquidacao(const QString& condicoes, const QVariantList& valores) const;
    // Sums by payment form (condicoes end with their grouping).
    std::unique_ptr<TQueryBdeDbExpress> LiquidacoesPorForma(const QString& condicoes, const QVariantList& valores) const;
    std::unique_ptr<TQueryBdeDbExpress> LiquidacoesPorCliente(const QString& condicoes, const QVariantList& valores) const;
    double FTotalLiquidacoes(const QString& condicoes, const QVariantList& valores) const;
    // The grouped liquidation orders of the movements, and the sums of their headers.
    QVariantList FOrdensAgrupadas(const QString& condicoes, const QVariantList& valores) const;
    std::unique_ptr<TQueryBdeDbExpress> CabecalhosAgrupados(const QString& codEmpresa, const QVariantList& ordens) const;
    // The same sums over the headers of the branch dated in the period; with
    // formas, only headers with a movement of the branch in one of them.
    std::unique_ptr<TQueryBdeDbExpress> CabecalhosAgrupadosDoPeriodo(const QString& codEmpresa, const QDate& ini,
                                                                     const QDate& fim, const QStringList& formas) const;
    // Receivables of the point-of-sale sales (documents like "55%" or the
    // second type) paid on their issue day, in the period; formas and
    // usuario restrict when given.
    double FLiquidadoNoDiaDaVenda(const QString& codEmpresa, const QString& segundoTipo, const QDate& ini, const QDate& fim,
                                  const QStringList& formas, const QString& usuario) const;
    // The closings' sums of the sales of the two order types (the first two
    // values, then the branch): condicoes follow the branch.
    std::unique_ptr<TQueryBdeDbExpress> TotaisFechamentos(const QString& condicoes, const QVariantList& valores) const;
    // Credit used and given per sale of the two types in the period.
    std::unique_ptr<TQueryBdeDbExpress> CreditosVendas(const QString& condicoes, const QVariantList& valores) const;

    // ---- Sections after the sales list; condicoes follow the fixed
    // conditions and end with the order or grouping.
    // Returns (order type 51, operation DEVVENDA) of sales of a type.
    std::unique_ptr<TQueryBdeDbExpress> Devolucoes(const QString& condicoes, const QVariantList& valores) const;
    // Fiscal-coupon sales (type 56) with their coupon; the customer by the
    // order (billing-date filter) or by the closing.
    std::unique_ptr<TQueryBdeDbExpress> VendasECF(bool porDataFatura, const QString& condicoes,
                                                  const QVariantList& valores) const;
    // Agreement sums of the closings and of their agreement lists.
    std::unique_ptr<TQueryBdeDbExpress> Convenios(const QString& condicoes, const QVariantList& valores) const;
    // Sales by payment term.
    std::unique_ptr<TQueryBdeDbExpress> Prazos(const QString& condicoes, const QVariantList& valores) const;

    // Third-party cheques issued in the period, of the sales of the order
    // types when tipos holds them.
    std::unique_ptr<TQueryBdeDbExpress> ChequesTerceiros(const QString& codEmpresa, const QDate& ini, const QDate& fim,
                                                         const QVariantList& tipos) const;
    // Sales with their discount and the user who released the quote (when
    // the releases table exists).
    std::unique_ptr<TQueryBdeDbExpress> DescontosAutorizados(bool porDataFatura, const QString& condicoes,
                                                             const QVariantList& valores) const;
    std::unique_ptr<TQueryBdeDbExpress> PedidosPorUsuario(const QString& condicoes, const QVariantList& valores) const;

private:
    // First column of the first row; invalid when none or null.
    QVariant Primeiro(const QString& sql, const QVariantList& valores = {}) const;
    TQueryBdeDbExpress& Preparada(int chave, const QString& sql, const QVariantList& valores);
    double ValorPreparada(int chave, const QString& sql, const QVariantList& valores);

    TConexao* m_conexao;
    TConsultasPreparadas m_preparadas;
};
