#pragma once

#include "fuel/shifts/LeiturasBico.h"

#include <QDate>
#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

// What one attendant took in during a shift, by payment form, with the
// supplies, withdrawals, vouchers, expenses, receipts and exchanges recorded
// under the attendant's control number. Amounts in the currency.
struct TFrentistaCaixa {
    QString CodVendedor;
    QString Nome;
    QString Controle;
    double Dinheiro = 0, ConsumoProprio = 0, Cartao = 0, Cheque = 0, PreDatado = 0, Convenio = 0, Tickets = 0,
           Receber = 0, Sangria = 0, Suprimento = 0, CartaFrete = 0, CTF = 0, Credito = 0, ChTroco = 0, Vales = 0;
    double TrocaCheque = 0, TrocaPreDatado = 0, TrocaCartaFrete = 0, TrocaCartao = 0, TrocaDinheiro = 0,
           TrocaChequeTroco = 0;
    double RecCheque = 0, RecPreDatado = 0, RecCartaFrete = 0, RecCartao = 0, RecDinheiro = 0, RecDinheiroTroco = 0,
           RecChequeTroco = 0;
    double DespDinheiro = 0, DespChequeTroco = 0;

    // "Valor Total:": what the attendant hands in, by the form shown on the
    // cash page. Every attendant is stored with it.
    double Total() const;
};

// One product row of the closing: a fuel on one tank (flag "*") or another
// product sold in the shift's orders.
struct TProdutoEncerrante {
    QString CodProd;
    QString CodGrade;
    QString Descricao;
    QString Flag;
    double Quantidade = 0;
    double VlrUnit = 0;
    double VlrDesc = 0;
    double TotalItem = 0;  // "Tot.Mov.ECF"
    double TotalBomba = 0; // "Tot.Mov.Bomba"
    double PrecoCusto = 0;
};

// The totals of the "Total do Caixa" page.
struct TTotaisEncerrante {
    TFrentistaCaixa Soma;     // every amount summed over the attendants
    double Caixa = 0;         // "Total do Caixa"
    double Movimento = 0;     // "Total Movimento ECF"
    double MovimentoAux = 0;  // "Total Movimento Bomba"
    double Diferenca = 0;     // Caixa - Movimento
    double DiferencaECF_Bomba = 0;
    // The cash and the movement agree to the cent.
    bool Confere() const;
};

// One shift closing as the screen, the save, the deletion and the print see
// it: the key, the closed opening, the nozzles, the products and the
// attendants.
// The texts of the closing screen's grids: a nozzle (code, name, initial,
// final and calibration readings, litres out) and a product (code, name,
// quantity, unit value, discount, pump total, coupon total, tank "01/01" or
// empty for the standard grade).
QStringList FTextosBicoEncerrante(const TLinhaBico& b);
QStringList FTextosProdutoEncerrante(const TProdutoEncerrante& p);

struct TDadosEncerrante {
    QString CodEmpresa;
    QDate DtEncerra;
    QString CodTurno;
    QString DescricaoTurno;
    QDate DtAbertura;
    QString HrAbertura;     // start hour of the opening
    QString HrEncerra;      // time of the closing, "hh:mm:ss"
    QString NumOrd;         // closing number, 10 digits; empty before the first save
    QString TipoPedido;     // difference order ("55") and its number
    QString CodPedido;
    QStringList Controles;  // control numbers of the opening's attendants
    std::vector<TLinhaBico> Bicos;
    std::vector<TProdutoEncerrante> Produtos;
    std::vector<TFrentistaCaixa> Frentistas;

    // Products from the nozzles' litres out: one row per fuel and tank, in
    // nozzle order. Other products already in Produtos (not flagged "*") stay
    // after them.
    void PMontaProdutosCombustivel(const std::function<double(const QString&, const QString&)>& precoCusto);
    TTotaisEncerrante Totais() const;
    // Litres out beyond the coupons' litres, per nozzle (the difference order).
    static double LitrosSemCupom(const TLinhaBico& l);
};
