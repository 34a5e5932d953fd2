/*
 * Turns typed person type, document and state registration into TConferenciaCampo answers. An
 * empty answer accepts silently, while AlertaConferencia builds a titled message whose focus
 * request goes with refusal. The bloqueia flag decides whether a blank or wrong value refuses or
 * only warns.
 */
#include "registers/suppliers/ConfereCamposCidade.h"

#include "core/FuncoesDocumento.h"

namespace {

// Only states in this list go on to the number check; any other state, empty included, is answered
// as unknown.
const char* const kEstadosComInscricao[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MT", "MS", "PA",
                                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// Foca follows refusal here; a caller that wants the focus on a warning sets it afterwards.
TConferenciaCampo AlertaConferencia(const QString& mensagem, const QString& titulo, bool aceita)
{
    TConferenciaCampo c;
    c.Aceita = aceita;
    c.Mensagem = mensagem;
    c.Titulo = titulo;
    c.Foca = !aceita;
    return c;
}

} // namespace

TConferenciaCampo FConfereTipoPessoa(const QString& tipo)
{
    if (tipo.isEmpty() || tipo == QLatin1String("F") || tipo == QLatin1String("J"))
        return {};
    TConferenciaCampo c = AlertaConferencia(QStringLiteral("Tipo de Pessoa inválido!"), QStringLiteral("Aviso"), false);
    c.Limpa = true;
    return c;
}

TConferenciaCampo FConfereDocumentoPessoa(const QString& digitos, int tipo, bool bloqueia)
{
    const QString atencao = QStringLiteral("Atenção");
    // A blank number refuses only with bloqueia; otherwise it is accepted with a warning.
    if (digitos.isEmpty())
        return bloqueia ? AlertaConferencia(QStringLiteral("CNPJ/CPF não pode ficar em branco!"), atencao, false)
                        : AlertaConferencia(QStringLiteral("Atenção: CNPJ/CPF está em branco!"), atencao, true);
    // With no person type chosen the number is not checked.
    if (tipo < 0)
        return {};
    // Type 0 checks as a CPF and any other non-negative type as a CNPJ, e.g. tipo 1 checks with
    // "J".
    const bool fisica = tipo == 0;
    if (ValidaCpfCnpj(digitos, fisica ? QStringLiteral("F") : QStringLiteral("J")))
        return {};
    // With bloqueia a wrong number is refused and emptied; without it the number stays and is
    // accepted with the warning.
    TConferenciaCampo c = AlertaConferencia(fisica ? QStringLiteral("CPF Inválido!") : QStringLiteral("CGC Inválido!"), atencao,
                                            !bloqueia);
    c.Limpa = bloqueia;
    return c;
}

TConferenciaCampo FConfereInscricaoEstadual(const QString& inscricao, const QString& uf, const QString& tipo, bool bloqueia)
{
    const QString atencao = QStringLiteral("Atenção");
    // Only a natural person ("F") may leave it blank; any other type, an empty type included, gets
    // the blank warning or refusal.
    if (inscricao.isEmpty() && tipo != QLatin1String("F"))
        return bloqueia ? AlertaConferencia(QStringLiteral("Inscrição Estadual não pode ficar em branco!"), atencao, false)
                        : AlertaConferencia(QStringLiteral("Atenção: Inscrição Estadual está em branco!"), atencao, true);
    // Any text containing ISENT skips the number check, as does every natural person's
    // registration.
    if (inscricao.contains(QLatin1String("ISENT")) || tipo == QLatin1String("F"))
        return {};
    bool conhecido = false;
    for (const char* e : kEstadosComInscricao)
        if (uf == QLatin1String(e))
            conhecido = true;
    if (!conhecido) {
        // The unknown-state answer has no title and no focus request, so it shows as a plain
        // warning.
        TConferenciaCampo c;
        c.Aceita = false;
        c.Mensagem = QStringLiteral("Estado inválido favor verificar.");
        c.EstadoInvalido = true;
        return c;
    }
    if (FValidaIEPorEstado(inscricao, uf))
        return {};
    // A wrong registration keeps the focus, stopping only when required.
    TConferenciaCampo c = AlertaConferencia(QStringLiteral("Inscrição estadual inválida para o estado!"), atencao, !bloqueia);
    c.Foca = true;
    c.Limpa = bloqueia;
    return c;
}
