/*
 * Works out the code of a new supplier from the PARACAD mode. Proximo picks typed, per-branch or
 * global numbering. The per-branch path reads the branch's highest code and its stored counter,
 * then writes the next number back to NFORNECE, so each call advances the counter.
 */
#include "registers/suppliers/CodigoFornecedor.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/entidades/Fornecedor.h"

QString TCodigoFornecedor::Modo() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODFORNECEMP from PARACAD")).trimmed();
}

QString TCodigoFornecedor::Normaliza(const QString& digitado) { return ZeroEsquerda(digitado, 6); }

QString TCodigoFornecedor::Proximo(const QString& modo, const QString& empresa) const
{
    if (modo == QLatin1String("M"))
        return QString();
    if (modo == QLatin1String("S"))
        return ProximoDaFilial(empresa);
    return FProximoCodigo(m_conexao, QStringLiteral("FORNECE"), QStringLiteral("CODFORNEC"), 6);
}

QString TCodigoFornecedor::ProximoDaFilial(const QString& empresa) const
{
    const QString maior =
        FPrimeiroTexto(m_conexao, Entidades::Fornecedor::SqlMaiorCodFornecPorCodFornec(),
                       {empresa + QLatin1Char('%')});
    // The four digits after the branch code are the number, e.g. for branch "01" and highest code
    // "010007", mid(2, 4) gives "0007", so ultimo is 7.
    const int ultimo = maior.mid(2, 4).toInt(); // 0 when the branch has none
    const bool temLinha =
        FExisteLinha(m_conexao, QStringLiteral("select CODEMPRESA from NFORNECE where CODEMPRESA = :P1"), {empresa});
    const QVariant guardado =
        FPrimeiroValor(m_conexao, QStringLiteral("select CODFORNEC from NFORNECE where CODEMPRESA = :P1"), {empresa});
    int proximo = ultimo + 1;
    TGravadorRegistro nfornece(m_conexao, QStringLiteral("NFORNECE"), {QStringLiteral("CODEMPRESA")});
    // Without a row the counter starts at ultimo + 1. With one, a stored 9 against a highest code
    // of 7 gives 10, a stored 5 gives 8, so the higher of the two always wins.
    if (!temLinha) {
        nfornece.Inclui({{QStringLiteral("CODEMPRESA"), empresa}, {QStringLiteral("CODFORNEC"), proximo}});
    } else {
        // Never below a code that exists.
        if (guardado.toInt() >= ultimo)
            proximo = guardado.toInt() + 1;
        nfornece.Altera({{QStringLiteral("CODEMPRESA"), empresa}}, {{QStringLiteral("CODFORNEC"), proximo}});
    }
    // The branch code is followed by the number zero-filled to four, e.g. "01" and 8 give
    // "010008".
    return empresa + ZeroEsquerda(QString::number(proximo), 4);
}
