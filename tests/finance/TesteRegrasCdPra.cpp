// The days of each instalment of a payment term, against the ones before it.
#include "finance/RegrasCdPra.h"

#include <gtest/gtest.h>

// Each case is the days of all instalments and the index i being checked. A zero at index 0 or at
// i is accepted. A zero between them gives AnteriorZero. Otherwise day i must exceed every earlier
// day, so {30, 60, 45} at i = 2 gives NaoMaior.
TEST(RegrasCdPra, PrazosCrescentes)
{
    using C = TConferenciaPrazo;
    struct Caso {
        QList<double> prazos;
        int i;
        C::TFim fim;
        const char* mensagem;
    } casos[] = {
        {{30}, 0, C::Aceita, ""},
        {{30, 0}, 1, C::Aceita, ""},
        {{30, 30}, 1, C::NaoMaior, "Este Prazo deve ser maior que todos os prazos anteriores !"},
        {{0, 10}, 1, C::Aceita, ""},
        {{30, 0, 60}, 2, C::AnteriorZero,
         "Todos os Prazos anteriores a este devem ser diferentes de zero ! (Exceto o prazo 1)"},
        {{30, 60, 0, 90}, 3, C::AnteriorZero,
         "Todos os prazos anteriores a este devem ser diferentes de zero! (Exceto o Prazo 1)"},
        {{30, 60, 90, 120, 150, 0, 210}, 6, C::AnteriorZero,
         "Todos os Prazos Anteriores a Este Devem Ser Diferentes de Zero ! (Exceto o Prazo 1)"},
        {{0, 60, 90}, 2, C::Aceita, ""},
        {{30, 60, 45}, 2, C::NaoMaior, "Este prazo deve ser maior que todos os prazos anteriores!"},
        {{30, 60, 90, 120, 150, 180, 180}, 6, C::NaoMaior, "Este Prazo deve ser maior que todos os prazos anteriores !"},
        {{30, 60, 90, 120, 150, 180, 210}, 6, C::Aceita, ""},
    };
    for (const Caso& c : casos) {
        const C r = FConferePrazo(c.prazos, c.i);
        EXPECT_EQ(r.Fim, c.fim) << c.i;
        // Messages are compared exactly, and their wording differs with the position: i = 2, 3 and
        // 6 each expect a different AnteriorZero text.
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.i;
    }
}
