#pragma once

#include <QString>

// One nozzle of a shift closing: its totalizer readings and what the coupons
// of the shift say it sold. Readings and litres carry three decimals.
struct TLinhaBico {
    QString CodBico;
    QString Descricao;     // product " - " tank
    QString CodProd;       // the tank's fuel
    QString CodGrade;      // the tank's grade ("0101")
    QString Unidade;
    double Inicial = 0;
    double Final = 0;
    double Afericao = 0;
    double Saida = 0;
    double PrecoPista = 0;
    double PrecoVenda = 0;
    double PrecoCusto = 0;
    double VlrVenda = 0;          // coupon sales value
    double VlrDesc = 0;           // coupon discounts
    double LitrosVenda = 0;       // litres the coupons record
    double FinalFixo = 0;         // proposed final, before the calibration
    double Virada = 0;            // rollover added back: 0 or ViraBomba
    double ViraBomba = 0;         // BOMBAS.VIRABOMBA: the reading at which the totalizer restarts
    double Capacidade = 0;        // TANQUES.CAPACIDADE of the nozzle's tank (0: not known)
    double VlrBomba = 0;          // coupon value by pump litres
    double VlrEcf = 0;            // sales value cut after the third decimal
    double AfericaoAplicada = 0;  // calibration already inside Final
};

// The recompute of one nozzle row after its final reading or its
// calibration changed, and the proposal at inclusion.
//
// The totalizer turns at ViraBomba: a final reading below the initial one
// means it passed its end, and ViraBomba is added back. The proposal wraps
// after the calibration is added, so it is always a reading the pump can
// show; a typed final is accepted when its litres out are not below the
// coupons' (unless EncFinalMenor), never at or past ViraBomba, and never
// with negative litres out. A refused value restores the proposal.
//
// A typed final below the initial reading is taken as a rollover only when
// the litres out it gives are plausible: at most the coupons' litres plus
// the calibration plus a tolerance of 5 % of the rollover value. Otherwise
// it is a typing slip (2001 for 20010) and is refused like any final below
// the proposal (the proposal without the calibration: a final up to the
// calibration below the shown one is accepted). Whatever was typed, the
// litres out of one nozzle never pass half the rollover value; litres out
// above the tank's capacity are confirmed by the user at Ok.
class TRecalculaBico
{
public:
    explicit TRecalculaBico(bool encFinalMenor) : m_encFinalMenor(encFinalMenor) {}

    // Fills FinalFixo, Final, Virada and Saida from Inicial, LitrosVenda and
    // Afericao (the calibration is added into the final).
    void Propoe(TLinhaBico& l) const;

    // Column 3 (final) or 4 (calibration) typed as text ("47.500,000" or
    // "47,5"). False, with the message to show, when refused; the row then
    // holds the restored value.
    bool FFormataGridBombas(TLinhaBico& l, int coluna, const QString& texto, QString& mensagem) const;

    // The proposed final with the calibration, as the pump shows it.
    double FinalProposto(const TLinhaBico& l) const;

    // The most litres one nozzle can give out in a closing: half the
    // rollover value; 0 when it is not known.
    static double LimiteSaida(const TLinhaBico& l);

    // The refusal for a row whose litres out pass that limit, or empty.
    static QString FSaidaExcedida(const TLinhaBico& l);

    // The question for a row whose litres out pass its tank's capacity (a
    // tank refilled during a long shift sells more than it holds), or empty.
    static QString FSaidaAcimaDoTanque(const TLinhaBico& l);

private:
    double Gira(const TLinhaBico& l, double leitura) const;
    void CalculaSaida(TLinhaBico& l) const;
    bool m_encFinalMenor;
};

// A reading, litres figure or price rounded to three decimals.
double Arred3(double valor);
