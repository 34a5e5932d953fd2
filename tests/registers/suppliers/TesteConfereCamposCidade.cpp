// The answers of the place and document checks: message, title, whether
// the field is emptied, gets the focus back, and whether it passes.
#include "registers/suppliers/ConfereCamposCidade.h"

#include <gtest/gtest.h>

namespace {

// Flattens one check result into "Mensagem|Titulo|verdict" followed by the flags that are set,
// always in the order limpa, foca, estado, so each case is a single string comparison; a refusal
// that empties the field and takes the focus back, with message M and title T, reads
// "M|T|recusa,limpa,foca", and an acceptance with no message reads "||aceita".
QString Resumo(const TConferenciaCampo& c)
{
    // The two-string arg fills %1 and %2 in one call and the four later calls fill %3 to %6 in
    // turn; an unset flag puts an empty string in its place, so nothing stands between the verdict
    // and the next flag.
    return QStringLiteral("%1|%2|%3%4%5%6")
        .arg(c.Mensagem, c.Titulo)
        .arg(c.Aceita ? QStringLiteral("aceita") : QStringLiteral("recusa"))
        .arg(c.Limpa ? QStringLiteral(",limpa") : QString())
        .arg(c.Foca ? QStringLiteral(",foca") : QString())
        .arg(c.EstadoInvalido ? QStringLiteral(",estado") : QString());
}

} // namespace

// An empty or "J" person type passes and "X" is refused. A blank document is refused or only
// warned about, as the last argument says. With -1 the number is not judged, so "123" passes. The
// same eleven digits pass with 0 and are refused as CGC with 1. With the last argument false an
// invalid CPF is still accepted, with its message. A blank state registration is required only for
// type "J". "ISENTO" passes under an unknown state; any other number there is refused with the
// state flag and no title.
TEST(ConfereCamposCidade, TipoDocumentoEInscricao)
{
    // Pairs each call's result with the summary Resumo must produce for it.
    struct Caso {
        TConferenciaCampo c;
        const char* esperado;
    } casos[] = {
        {FConfereTipoPessoa(QString()), "||aceita"},
        {FConfereTipoPessoa(QStringLiteral("J")), "||aceita"},
        {FConfereTipoPessoa(QStringLiteral("X")), "Tipo de Pessoa inválido!|Aviso|recusa,limpa,foca"},
        {FConfereDocumentoPessoa(QString(), 0, true), "CNPJ/CPF não pode ficar em branco!|Atenção|recusa,foca"},
        {FConfereDocumentoPessoa(QString(), 0, false), "Atenção: CNPJ/CPF está em branco!|Atenção|aceita"},
        {FConfereDocumentoPessoa(QStringLiteral("123"), -1, true), "||aceita"},
        {FConfereDocumentoPessoa(QStringLiteral("52998224725"), 0, true), "||aceita"},
        {FConfereDocumentoPessoa(QStringLiteral("52998224725"), 1, true), "CGC Inválido!|Atenção|recusa,limpa,foca"},
        {FConfereDocumentoPessoa(QStringLiteral("52998224726"), 0, false), "CPF Inválido!|Atenção|aceita"},
        {FConfereDocumentoPessoa(QStringLiteral("11222333000181"), 1, true), "||aceita"},
        {FConfereInscricaoEstadual(QString(), QStringLiteral("SP"), QStringLiteral("J"), true),
         "Inscrição Estadual não pode ficar em branco!|Atenção|recusa,foca"},
        {FConfereInscricaoEstadual(QString(), QStringLiteral("SP"), QStringLiteral("J"), false),
         "Atenção: Inscrição Estadual está em branco!|Atenção|aceita"},
        {FConfereInscricaoEstadual(QString(), QStringLiteral("SP"), QStringLiteral("F"), true), "||aceita"},
        {FConfereInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("XX"), QStringLiteral("J"), true), "||aceita"},
        {FConfereInscricaoEstadual(QStringLiteral("123"), QStringLiteral("XX"), QStringLiteral("J"), false),
         "Estado inválido favor verificar.||recusa,estado"},
        {FConfereInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("SP"), QStringLiteral("J"), true), "||aceita"},
        {FConfereInscricaoEstadual(QStringLiteral("110.042.490.115"), QStringLiteral("SP"), QStringLiteral("J"), true),
         "Inscrição estadual inválida para o estado!|Atenção|recusa,limpa,foca"},
        {FConfereInscricaoEstadual(QStringLiteral("110.042.490.115"), QStringLiteral("SP"), QStringLiteral("J"), false),
         "Inscrição estadual inválida para o estado!|Atenção|aceita,foca"},
    };
    // No trace is added, so a failing case is known by the two summaries gtest prints; fromUtf8 is
    // needed because the expected texts carry accented letters.
    for (const Caso& c : casos)
        EXPECT_EQ(Resumo(c.c), QString::fromUtf8(c.esperado));
}
