/*
 * Computes one nozzle row of a shift closing. A reading is wrapped at the pump's rollover value.
 * Litres out are the final plus any rollover, minus the initial reading and the calibration.
 * Propoe fills a row from the coupons' litres. FFormataGridBombas takes one typed cell: a
 * calibration replaces the one already inside Final, while a typed final is first tried on a copy
 * and kept only when every check passes, any refusal putting the proposal back. FSaidaExcedida and
 * FSaidaAcimaDoTanque build the texts for rows past half the rollover value or past the tank's
 * capacity.
 */
#include "fuel/shifts/LeiturasBico.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"

namespace {
// Slack for comparing three-decimal figures, so values that are equal once rounded are not taken
// as above or below one another.
constexpr double kFolga = 0.0005;
// Litres out beyond the coupons and the calibration still taken as a
// genuine rollover, as a share of the rollover value.
constexpr double kToleranciaVirada = 0.05;
QString Tres(double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); }
} // namespace

double Arred3(double valor) { return ArredondaCasas(3, valor); }

double TRecalculaBico::Gira(const TLinhaBico& l, double leitura) const
{
    // Without a known rollover value (0 or less) the reading is only rounded. With ViraBomba
    // 100000, 100002.5 becomes 2.5 and -3 becomes 99997.
    if (l.ViraBomba > 0) {
        if (leitura >= l.ViraBomba - kFolga)
            leitura -= l.ViraBomba;
        else if (leitura < -kFolga)
            leitura += l.ViraBomba;
    }
    return Arred3(leitura);
}

// Example: ViraBomba 100000 gives at most 50000 litres out; an unknown rollover gives 0, which
// FSaidaExcedida treats as no limit.
double TRecalculaBico::LimiteSaida(const TLinhaBico& l) { return l.ViraBomba > 0 ? l.ViraBomba / 2 : 0; }

QString TRecalculaBico::FSaidaExcedida(const TLinhaBico& l)
{
    const double limite = LimiteSaida(l);
    // A tank capacity of 0 or less is not known, so no question is asked below.
    if (limite <= 0 || l.Saida <= limite + kFolga)
        return QString();
    return QStringLiteral("A saída do bico ") + l.CodBico + QStringLiteral(" (") + Tres(l.Saida)
           + QStringLiteral(" litros) é maior que a metade do valor da virada da bomba (") + Tres(limite)
           + QStringLiteral(" litros)!\rConfira o valor final digitado.");
}

QString TRecalculaBico::FSaidaAcimaDoTanque(const TLinhaBico& l)
{
    if (l.Capacidade <= 0 || l.Saida <= l.Capacidade + kFolga)
        return QString();
    return QStringLiteral("A saída do bico ") + l.CodBico + QStringLiteral(" (") + Tres(l.Saida)
           + QStringLiteral(" litros) é maior que a capacidade do tanque (") + Tres(l.Capacidade)
           + QStringLiteral(" litros).\rO tanque pode ter sido reabastecido durante o turno.\rConfirma esta saída?");
}

// FinalProposto: Inicial 1000, LitrosVenda 100, Afericao 20 gives 1120, wrapped by Gira when it
// reaches ViraBomba.
double TRecalculaBico::FinalProposto(const TLinhaBico& l) const { return Gira(l, l.Inicial + l.LitrosVenda + l.Afericao); }

void TRecalculaBico::CalculaSaida(TLinhaBico& l) const
{
    // Below the initial reading the totalizer turned.
    l.Virada = l.ViraBomba > 0 && l.Final < l.Inicial - kFolga ? l.ViraBomba : 0;
    // Example: Inicial 99990, Final 10, ViraBomba 100000 and no calibration gives Virada 100000
    // and Saida 10 + 100000 - 99990 = 20.
    l.Saida = Arred3(l.Final + l.Virada - l.Inicial - l.Afericao);
}

void TRecalculaBico::Propoe(TLinhaBico& l) const
{
    // FinalFixo leaves the calibration out, while Final includes it; AfericaoAplicada records what
    // Final holds, so a later calibration edit can take it back out.
    l.FinalFixo = Gira(l, l.Inicial + l.LitrosVenda);
    l.Final = FinalProposto(l);
    l.AfericaoAplicada = l.Afericao;
    CalculaSaida(l);
}

// Column 4 is the calibration; any other column is handled as the final reading.
bool TRecalculaBico::FFormataGridBombas(TLinhaBico& l, int coluna, const QString& texto, QString& mensagem) const
{
    mensagem.clear();
    double valor = 0;
    try {
        valor = Arred3(FTextoParaValor(texto));
    } catch (const Exception&) {
        // Unreadable text: a bad calibration removes the applied one from Final and zeroes it; a
        // bad final puts the proposal back.
        if (coluna == 4) {
            mensagem = QStringLiteral("Valor da aferição inválido!");
            l.Final = Gira(l, l.Final - l.AfericaoAplicada);
            l.Afericao = 0;
            l.AfericaoAplicada = 0;
        } else {
            mensagem = QStringLiteral("Valor final inválido!");
            l.Final = FinalProposto(l);
            l.AfericaoAplicada = l.Afericao;
        }
        CalculaSaida(l);
        return false;
    }
    // Every refusal after parsing ends here: the message is set, the proposal and its calibration
    // are restored and the litres out are recomputed.
    auto restaura = [&](const QString& texto) {
        mensagem = texto;
        l.Final = FinalProposto(l);
        l.AfericaoAplicada = l.Afericao;
        CalculaSaida(l);
        return false;
    };
    if (coluna == 4) {
        if (valor < 0)
            valor = 0;
        // Swaps the old calibration for the new one inside Final: Final 1050 with 20 applied and
        // 30 typed becomes 1060. A negative calibration counts as 0.
        l.Final = Gira(l, l.Final - l.AfericaoAplicada + valor);
        l.Afericao = valor;
        l.AfericaoAplicada = valor;
        CalculaSaida(l);
        return true;
    }
    if (valor < 0)
        return restaura(QStringLiteral("Valor final inválido!"));
    if (l.ViraBomba > 0 && valor > l.ViraBomba + kFolga)
        return restaura(QStringLiteral("O valor final da bomba ") + l.CodBico
                        + QStringLiteral(" não pode ser maior que o valor da virada bomba!\rValor da virada Bomba: ")
                        + Tres(l.ViraBomba) + QStringLiteral("."));
    // The typed final is tried on a copy, so that l is left untouched until every check has
    // passed.
    TLinhaBico teste = l;
    teste.Final = valor;
    CalculaSaida(teste);
    if (teste.Saida < -kFolga)
        return restaura(QStringLiteral("Valor final inválido!"));
    const QString menor = QStringLiteral("O valor final bomba ") + l.CodBico
                          + QStringLiteral(" não pode ser menor que o valor original do encerrante!\rEncerrante original: ")
                          + Tres(FinalProposto(l)) + QStringLiteral(".");
    // Below the initial reading: a rollover only when the litres make sense.
    if (teste.Virada > 0 && teste.Saida > l.LitrosVenda + l.Afericao + l.ViraBomba * kToleranciaVirada + kFolga)
        return restaura(menor);
    // The calibration drawn is part of the proposal: a final up to the
    // calibration below it is still the coupons' litres at least.
    if (!m_encFinalMenor && teste.Saida + l.Afericao < l.LitrosVenda - kFolga)
        return restaura(menor);
    const QString excedida = FSaidaExcedida(teste);
    if (!excedida.isEmpty())
        return restaura(excedida);
    l.Final = valor;
    l.AfericaoAplicada = l.Afericao;
    CalculaSaida(l);
    return true;
}
