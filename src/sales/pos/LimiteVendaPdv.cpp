/*
 * Applies a branch's maximum sale value. FPerguntaLimiteValorPdv builds the warning text, and
 * FChecaLimiteValorPdv shows it and then asks for the release password.
 */
#include "sales/pos/LimiteVendaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/VendaPdv.h"

QString FPerguntaLimiteValorPdv(const TParametrosPdv& par, double valor)
{
    const double maximo = par.Fat(QStringLiteral("VLRMAXIMOPDV")).toDouble();
    // A value equal to the maximum passes; with a maximum of 1000, 1000 passes and 1000.01 gets
    // the question.
    if (maximo <= 0 || !(valor > maximo))
        return QString();
    return QStringLiteral("O valor desta venda ultrapassou o limite máximo de ") +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), maximo).trimmed() +
           QStringLiteral(".\rDeseja informar a Senha de Liberação?");
}

bool FChecaLimiteValorPdv(const TParametrosPdv& par, double valor)
{
    const QString pergunta = FPerguntaLimiteValorPdv(par, valor);
    if (pergunta.isEmpty())
        return true;
    if (!MsgPergunta(pergunta))
        return false;
    return FInfSenha(QStringLiteral("10"));
}
