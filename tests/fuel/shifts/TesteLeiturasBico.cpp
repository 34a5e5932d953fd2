// The recompute of a nozzle row of the shift closing: the proposal from the
// coupons' litres, the rollover of the totalizer, typed finals and
// calibrations, and the values refused.
#include "fuel/shifts/LeiturasBico.h"

#include <gtest/gtest.h>

namespace {

TLinhaBico Bico(double inicial, double litros, double afericao, double virada = 100000)
{
    TLinhaBico l;
    l.CodBico = QStringLiteral("01/01");
    l.Inicial = inicial;
    l.LitrosVenda = litros;
    l.Afericao = afericao;
    l.ViraBomba = virada;
    return l;
}

} // namespace

TEST(LeiturasBico, PropostaComViradaEAfericao)
{
    struct Caso {
        const char* nome;
        double inicial, litros, afericao, virada;
        double finalFixo, final_, saida, viradaAplicada;
    };
    const Caso casos[] = {
        {"vira antes da aferição", 99990, 50, 5, 100000, 40, 45, 50, 100000},
        {"sem cupons", 20000, 0, 0, 100000, 20000, 20000, 0, 0},
        {"sem virada", 20000, 10, 0, 100000, 20010, 20010, 10, 0},
        {"dez litros antes do fim", 99990, 30, 0, 100000, 20, 20, 30, 100000},
        {"vira só com a aferição", 99995, 3, 5, 100000, 99998, 3, 3, 100000},
        {"aferição de 5 em 100 litros", 1000, 100, 5, 100000, 1100, 1105, 100, 0},
        {"sem valor de virada", 1000, 10, 0, 0, 1010, 1010, 10, 0},
    };
    const TRecalculaBico r(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaBico l = Bico(c.inicial, c.litros, c.afericao, c.virada);
        r.Propoe(l);
        EXPECT_DOUBLE_EQ(l.FinalFixo, c.finalFixo);
        EXPECT_DOUBLE_EQ(l.Final, c.final_);
        EXPECT_DOUBLE_EQ(l.Saida, c.saida);
        EXPECT_DOUBLE_EQ(l.Virada, c.viradaAplicada);
    }
}

// Typed values one after another on the nozzle 99990 + 50 L, 5 L calibration.
TEST(LeiturasBico, DigitacaoSobreAProposta)
{
    struct Passo {
        int coluna;
        const char* texto;
        bool encFinalMenor;
        bool aceito;
        double final_, afericao, saida;
        const char* mensagem;
    };
    const QString menor = QStringLiteral("O valor final bomba 01/01 não pode ser menor que o valor original do encerrante!\r"
                                         "Encerrante original: 45,000.");
    const Passo passos[] = {
        {3, "47,5", false, true, 47.5, 5, 52.5, ""},
        {3, "100001", false, false, 45, 5, 50,
         "O valor final da bomba 01/01 não pode ser maior que o valor da virada bomba!\rValor da virada Bomba: 100000,000."},
        {3, "47,500", false, true, 47.5, 5, 52.5, ""},
        {4, "3", false, true, 45.5, 3, 52.5, ""},
        {4, "5", false, true, 47.5, 5, 52.5, ""},
        {3, "30", false, false, 45, 5, 50, nullptr},
        // Within the calibration below the shown final: the coupons' litres
        // are still there, so it is accepted without EncFinalMenor.
        {3, "42", false, true, 42, 5, 47, ""},
        {3, "39,999", false, false, 45, 5, 50, nullptr},
        {3, "40", false, true, 40, 5, 45, ""},
        {3, "38", true, true, 38, 5, 43, ""},
        {3, "abc", false, false, 45, 5, 50, "Valor final inválido!"},
        {4, "x", false, false, 40, 0, 50, "Valor da aferição inválido!"},
    };
    TLinhaBico l = Bico(99990, 50, 5);
    TRecalculaBico(false).Propoe(l);
    int i = 0;
    for (const Passo& p : passos) {
        SCOPED_TRACE(++i);
        QString msg;
        EXPECT_EQ(TRecalculaBico(p.encFinalMenor).FFormataGridBombas(l, p.coluna, QString::fromLatin1(p.texto), msg), p.aceito);
        EXPECT_DOUBLE_EQ(l.Final, p.final_);
        EXPECT_DOUBLE_EQ(l.Afericao, p.afericao);
        EXPECT_DOUBLE_EQ(l.Saida, p.saida);
        EXPECT_EQ(msg, p.mensagem ? QString::fromUtf8(p.mensagem) : menor);
    }
}

// The totalizer near its end: the proposal wraps after the calibration, the
// real reading past zero is accepted, and litres out never go negative.
TEST(LeiturasBico, ViradaDecididaPelaLeituraFinal)
{
    const TRecalculaBico r(true);
    TLinhaBico l = Bico(99995, 3, 5);
    r.Propoe(l);
    QString msg;
    EXPECT_TRUE(r.FFormataGridBombas(l, 3, QStringLiteral("3"), msg));
    EXPECT_DOUBLE_EQ(l.Saida, 3);
    EXPECT_DOUBLE_EQ(l.Virada, 100000);
    // Below the initial reading with nothing left to turn: refused.
    TLinhaBico s = Bico(500, 0, 0, 0);
    r.Propoe(s);
    EXPECT_FALSE(r.FFormataGridBombas(s, 3, QStringLiteral("400"), msg));
    EXPECT_EQ(msg, QStringLiteral("Valor final inválido!"));
    EXPECT_DOUBLE_EQ(s.Final, 500);
    EXPECT_DOUBLE_EQ(s.Saida, 0);
}

// A final typed below the initial reading on a real pump (rollover at
// 1,000,000): a slip of the hand is refused, a genuine rollover is not, and
// no typed value gives out more than half the rollover or the tank.
TEST(LeiturasBico, ViradaDigitadaSoQuandoPlausivel)
{
    struct Caso {
        const char* nome;
        double inicial, litros, afericao, capacidade;
        bool encFinalMenor;
        const char* texto;
        bool aceito;
        double final_, saida;
        const char* mensagem; // prefix
    };
    const Caso casos[] = {
        {"2001 no lugar de 20010", 20000, 10, 0, 0, false, "2001", false, 20010, 10,
         "O valor final bomba 01/01 não pode ser menor que o valor original do encerrante!\rEncerrante original: 20010,000."},
        {"o mesmo com EncFinalMenor", 20000, 10, 0, 0, true, "2001", false, 20010, 10,
         "O valor final bomba 01/01 não pode ser menor que o valor original do encerrante!"},
        {"virada verdadeira", 999950, 80, 10, 0, false, "40", true, 40, 80, ""},
        {"virada com litros além dos cupons", 999950, 80, 10, 0, false, "1040", true, 1040, 1080, ""},
        {"virada sem cupons", 999000, 0, 0, 0, true, "2500", true, 2500, 3500, ""},
        // A tank refilled during the shift: confirmed at Ok, not refused here.
        {"acima da capacidade do tanque", 1000, 10, 0, 15000, false, "20000", true, 20000, 19000, ""},
        {"dentro da capacidade do tanque", 1000, 10, 0, 15000, false, "15000", true, 15000, 14000, ""},
        {"acima da metade da virada", 1000, 10, 0, 0, false, "600000", false, 1010, 10,
         "A saída do bico 01/01 (599000,000 litros) é maior que a metade do valor da virada da bomba (500000,000 litros)!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaBico l = Bico(c.inicial, c.litros, c.afericao, 1000000);
        l.Capacidade = c.capacidade;
        const TRecalculaBico r(c.encFinalMenor);
        r.Propoe(l);
        QString msg;
        EXPECT_EQ(r.FFormataGridBombas(l, 3, QString::fromLatin1(c.texto), msg), c.aceito);
        EXPECT_DOUBLE_EQ(l.Final, c.final_);
        EXPECT_DOUBLE_EQ(l.Saida, c.saida);
        if (c.aceito)
            EXPECT_EQ(msg, QString());
        else
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.mensagem))) << msg.toStdString();
    }
    // The limit itself: half the rollover, whatever the tank holds; litres
    // above the tank only ask.
    TLinhaBico l = Bico(0, 0, 0, 1000000);
    EXPECT_DOUBLE_EQ(TRecalculaBico::LimiteSaida(l), 500000);
    l.Capacidade = 30000;
    EXPECT_DOUBLE_EQ(TRecalculaBico::LimiteSaida(l), 500000);
    l.Saida = 30000;
    EXPECT_EQ(TRecalculaBico::FSaidaAcimaDoTanque(l), QString());
    l.Saida = 30001;
    EXPECT_EQ(TRecalculaBico::FSaidaAcimaDoTanque(l),
              QStringLiteral("A saída do bico 01/01 (30001,000 litros) é maior que a capacidade do tanque (30000,000 "
                             "litros).\rO tanque pode ter sido reabastecido durante o turno.\rConfirma esta saída?"));
    EXPECT_EQ(TRecalculaBico::FSaidaExcedida(l), QString());
    l.ViraBomba = 0;
    EXPECT_DOUBLE_EQ(TRecalculaBico::LimiteSaida(l), 0);
}
