#pragma once

#include "fuel/shifts/DadosEncerrante.h"

#include <QHash>
#include <QVariantList>

#include <vector>

class TConexao;
class TQueryBdeDbExpress;

// Reads what a shift closing is made of: the opening it closes, the nozzles
// with the coupons' litres and the calibration draws, the attendants' cash
// records, and a stored closing. Every value is bound.
class TLeitorEncerrante
{
public:
    explicit TLeitorEncerrante(TConexao* conexao) : m_conexao(conexao) {}

    // A closing of the branch on that date and shift exists.
    bool FExisteFechamento(const QString& empresa, const QDate& dtEncerra, const QString& codTurno) const;
    // The open opening of that date and shift: its control numbers, start
    // hour and attendants (code, name, control). False when there is none.
    bool FAbreAbertura(TDadosEncerrante& d) const;
    // Another opening of the branch still open that started before this one.
    bool FTurnoAnteriorAberto(const TDadosEncerrante& d) const;
    // The branch's active nozzles with the proposal of each (false when the
    // branch has no nozzle).
    bool FMostraBombas(TDadosEncerrante& d, const TRecalculaBico& recalculo) const;
    // The coupon totals of a nozzle over the control numbers: litres, value,
    // discount and pump value (coupons moved in by CONTROLEANTERIOR count,
    // cancelled coupons and items do not).
    void FLitrosVendidosBico(const QString& empresa, const QString& codBico, const QStringList& controles,
                             TLinhaBico& l) const;
    // The same totals for every line of bicos from one query grouped by
    // nozzle (a nozzle without coupons gets zeros).
    void PLitrosVendidosBicos(const QString& empresa, const QStringList& controles, std::vector<TLinhaBico>& bicos) const;
    // The calibration draws' litres by nozzle over the control numbers.
    QHash<QString, double> FAfericoesBicos(const QStringList& controles) const;
    double FBuscaAfericao(const QStringList& controles, const QString& codBico) const;
    // Every attendant's amounts from the cash records of the shift; with
    // lerVendas the order payments (ENCEFAT) count too.
    void PMostraFrentistas(TDadosEncerrante& d, const QString& supEncerrante, const QString& sanEncerrante,
                           bool lerVendas = false) const;
    // The shift's order items outside the fuel group, appended to the
    // products by (product, grade).
    void POutrosProdutos(TDadosEncerrante& d) const;
    // Cost price of a product and grade in the branch.
    double FPrecoCusto(const QString& empresa, const QString& codProd, const QString& codGrade) const;
    // The products of the nozzles' litres out (TDadosEncerrante::
    // PMontaProdutosCombustivel) with the cost prices of the branch, all
    // read in one query.
    void PMontaProdutosCombustivel(TDadosEncerrante& d) const;
    // The closing's products made again: the shift's other products when
    // the station reads its orders (lerVendas), then the fuels'.
    void PMontaProdutos(TDadosEncerrante& d, bool lerVendas) const;

    // A stored closing: header, nozzles (its FECHAMI rows), products,
    // attendants and the control numbers of the closed opening. False when
    // there is no such closing.
    bool FCarregaFechamento(TDadosEncerrante& d) const;
    // The closing of d's key as it is stored (d's own figures left aside).
    TDadosEncerrante FFechamentoGuardado(const TDadosEncerrante& d) const;
    // The newest closing of the whole table: no closing was made after d.
    bool FEhUltimoFechamento(const TDadosEncerrante& d) const;

    // The refusal of a new closing of d's date and shift (empty: accepted,
    // with d's opening read): one already made, no opening on the date, an
    // earlier opening still open.
    QString FRecusaNovoFechamento(TDadosEncerrante& d) const;
    // The refusal of a stored closing (empty: accepted, d loaded): none on
    // the date, or, to alter or delete it (altera), another made after it.
    QString FRecusaFechamentoGuardado(TDadosEncerrante& d, bool altera) const;

private:
    void Abre(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& parametros) const;
    TConexao* m_conexao;
};
