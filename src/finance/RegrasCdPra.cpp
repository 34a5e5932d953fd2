/*
 * Checks one payment term against the earlier terms in the list and returns the verdict, with its
 * message, in a TConferenciaPrazo.
 */
#include "finance/RegrasCdPra.h"

namespace {
// These are three wordings of the same message, chosen by the term's index below.
const char* const kMsgPrazoAnteriorZero[] = {
    "Todos os Prazos anteriores a este devem ser diferentes de zero ! (Exceto o prazo 1)",
    "Todos os prazos anteriores a este devem ser diferentes de zero! (Exceto o Prazo 1)",
    "Todos os Prazos Anteriores a Este Devem Ser Diferentes de Zero ! (Exceto o Prazo 1)",
};
} // namespace

TConferenciaPrazo FConferePrazo(const QList<double>& prazos, int i)
{
    TConferenciaPrazo r;
    const double v = prazos.value(i);
    // A zero term and the first term always pass. An index out of range reads as 0 through
    // value(), so it also passes.
    if (v == 0 || i == 0)
        return r;
    // The second term only has to exceed a nonzero first term: {0, 5} passes, {10, 5} is refused.
    if (i == 1) {
        if (prazos[0] != 0 && v <= prazos[0]) {
            r.Fim = TConferenciaPrazo::NaoMaior;
            r.Mensagem = QStringLiteral("Este Prazo deve ser maior que todos os prazos anteriores !");
        }
        return r;
    }
    // From the third term on, every earlier term except the first must be nonzero: {30, 0, 60}
    // refuses index 2.
    for (int k = 1; k < i; ++k)
        if (prazos[k] == 0) {
            r.Fim = TConferenciaPrazo::AnteriorZero;
            r.Mensagem = QString::fromUtf8(i == 2   ? kMsgPrazoAnteriorZero[0]
                                           : i == 6 ? kMsgPrazoAnteriorZero[2]
                                                    : kMsgPrazoAnteriorZero[1]);
            return r;
        }
    // The term must be strictly greater than every earlier term: {30, 45, 45} refuses index 2.
    for (int k = 0; k < i; ++k)
        if (v <= prazos[k]) {
            r.Fim = TConferenciaPrazo::NaoMaior;
            r.Mensagem = i == 6 ? QStringLiteral("Este Prazo deve ser maior que todos os prazos anteriores !")
                                : QStringLiteral("Este prazo deve ser maior que todos os prazos anteriores!");
            return r;
        }
    return r;
}
