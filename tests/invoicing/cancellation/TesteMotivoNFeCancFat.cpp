// Why an NF-e of the invoicing cannot be cancelled, by what its record holds.
#include "invoicing/cancellation/ConsultasCancFat.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs an authorization record with the reason expected. An empty reason means the NF-e
// can be cancelled, as in the last case, which has key, protocol and status "A".
TEST(MotivoNFeCancFat, ChaveProtocoloEStatusDizemOMotivo)
{
    using T = TConsultasCancFat::TAutorizacaoNFe;
    const QString inicio = QStringLiteral("Nota fiscal eletrônica não pode ser cancelada");
    const struct {
        T nfe;
        QString motivo;
    } casos[] = {
        {T{false, {}, {}, {}}, inicio + QStringLiteral(", pois não possui chave de acesso e número de protocolo.")},
        {T{true, {}, QStringLiteral("135"), QStringLiteral("A")}, inicio + QStringLiteral(", pois não possui chave de acesso.")},
        {T{true, QStringLiteral("3524"), {}, QStringLiteral("R")},
         inicio + QStringLiteral(", pois está rejeitada e não possui número de protocolo.")},
        {T{true, QStringLiteral("3524"), {}, QStringLiteral("E")}, inicio + QStringLiteral(", pois não possui número de protocolo.")},
        {T{true, QStringLiteral("3524"), QStringLiteral("135"), QStringLiteral("A")}, QString()},
    };
    // A failing case prints its access key.
    for (const auto& c : casos)
        EXPECT_EQ(TConsultasCancFat::FMotivoNFeNaoCancelavel(c.nfe), c.motivo) << c.nfe.ChaveAcesso.toStdString();
}

} // namespace
