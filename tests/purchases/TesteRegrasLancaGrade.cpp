// The check of a grade's quantity against the purchase order's, without the
// dialog: the binding order, the tolerance either way and what the line
// shows when the quantity is put back.
#include "purchases/dialogs/RegrasLancaGrade.h"

#include <gtest/gtest.h>

TEST(RegrasLancaGrade, QuantidadeDaGradeContraADaOrdem)
{
    const QString maior = QStringLiteral("Quantidade da NF está maior que a quantidade da OC!");
    const QString acimaDaTolerancia = QStringLiteral(
        "Quantidade da Grade está maior que a quantidade da OC e\rultrapassou o percentual de tolerância aceito!");
    const QString abaixoDaTolerancia = QStringLiteral(
        "Quantidade da NF está menor que a quantidade da OC e\rultrapassou o percentual de tolerância aceito!");
    const struct {
        double digitada, naOc, mostrada;
        bool bloqueia;
        double tolerancia;
        bool aceita;
        QString aviso;
        std::optional<double> mostra;
    } casos[] = {
        {10, 10, 10, false, 0, true, {}, {}},
        {12, 10, 10, false, 0, true, {}, {}},              // no tolerance: anything goes
        {12, 10, 10, true, 0, false, maior, {}},           // binding order: more is refused, the line kept
        {8, 10, 10, true, 0, true, {}, {}},                 // ... less is not
        {11, 10, 10, false, 10, true, {}, {}},             // within 10 %
        {11.5, 10, 10, false, 10, false, acimaDaTolerancia, 10.0},
        {9, 10, 10, false, 10, true, {}, {}},
        {8.5, 10, 10, false, 10, false, abaixoDaTolerancia, 10.0},
        {12, 10, 10, true, 10, false, maior, {}},          // binding comes before the tolerance
        // The order's 3.333 shown with two decimals as 3.33: 3.335 is above it, within 1 %.
        {3.335, 3.333, 3.33, false, 1, true, {}, {}},
        {3.4, 3.333, 3.33, false, 1, false, acimaDaTolerancia, 3.333},
    };
    for (const auto& c : casos) {
        const TConferenciaGradeOc r = TRegrasLancaGrade::ConfereOc(c.digitada, c.naOc, c.mostrada, c.bloqueia, c.tolerancia);
        EXPECT_EQ(r.Aceita, c.aceita) << c.digitada << " " << c.tolerancia;
        EXPECT_EQ(r.Aviso, c.aviso) << c.digitada << " " << c.tolerancia;
        EXPECT_EQ(r.Mostra, c.mostra) << c.digitada << " " << c.tolerancia;
    }
}
