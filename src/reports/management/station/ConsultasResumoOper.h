#pragma once

// The reads of the operations summary report ("Resumo de Operações"): the
// closings' receipts by payment form, the sales and purchases of the fuel
// products and of the other groups, and the shifts' receipts; the gathering
// of the summary's product rows.

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class TQueryBdeDbExpress;

// The closings' sums by payment form.
struct TRecebimentosResumo {
    double dinheiro = 0, cheque = 0, chequePre = 0, cartao = 0, prazo = 0, tickets = 0, notas = 0, ctf = 0,
           cartaFrete = 0, consumo = 0;
    double Total() const
    {
        return dinheiro + cheque + chequePre + cartao + prazo + tickets + notas + ctf + cartaFrete + consumo;
    }
};

// One row of the summary: a fuel product ("1") or another product group ("2").
struct TLinhaResumoOper {
    QString codProd, descricao, tipo;
    double totVendas = 0, qtdVendas = 0, qtdCompras = 0, totCompras = 0, estoqIni = 0, estoqFim = 0;
};

namespace ConsultasResumoOper
{
TRecebimentosResumo FSomaFechamentos(const QString& empresa, const QDate& ini, const QDate& fim);
// The value the closings sold of a group's products.
double FVendidoDoGrupo(const QString& empresa, const QDate& ini, const QDate& fim, const QString& grupo);
// The closings' value sold per product (of a group when given): CODPROD,
// DESCRICAO, TOTALITEM, by description.
std::unique_ptr<TQueryBdeDbExpress> FAbreVendasProdutos(const QString& empresa, const QDate& ini, const QDate& fim,
                                                        const QString& grupo);
// Fuel products (grupoCombustivel): quantities from the branch's ledger, the
// value sold from the branch's shift closings, the stock from every
// movement of the period. False when deveParar() stopped it.
bool FJuntaCombustiveis(QMap<QString, TLinhaResumoOper>& linhas, const QString& empresa, const QDate& ini,
                        const QDate& fim, const QString& grupoCombustivel, const std::function<bool()>& deveParar);
// Other groups (all but combustivel, or only grupo when given): each
// product and grade starts at the stock before its first movement of the
// period and ends at the stock after its last one; the group's figures are
// their sums. False when deveParar() stopped it.
bool FJuntaOutrosGrupos(QMap<QString, TLinhaResumoOper>& linhas, const QString& empresa, const QDate& ini,
                        const QDate& fim, const QString& combustivel, const QString& grupo,
                        const std::function<bool()>& deveParar);
// The closings' receipts per shift: TURNO, AVISTA, APRAZO.
std::unique_ptr<TQueryBdeDbExpress> FAbreTurnos(const QString& empresa, const QDate& ini, const QDate& fim);
} // namespace ConsultasResumoOper
