#include "fiscal/inciso/ArquivoIncisoXII.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"

namespace IncisoXII {

QString FRegistroP1(const QString& cgc, const QString& inscEst, const QString& inscMunicipal, const QString& razaoSocial)
{
    return QStringLiteral("P1") + ZeroEsquerda(SubstituiTexto(cgc, QStringLiteral("."), QString()).trimmed(), 14) +
           FAjustaEsquerda(SubstituiTexto(inscEst, QStringLiteral("."), QString()).trimmed(), 14) +
           FAjustaEsquerda(inscMunicipal.trimmed(), 14) + FAjustaEsquerda(razaoSocial.trimmed(), 50) + FEspacos(32);
}

QChar FSituacao(const TProduto& p)
{
    QChar letra = QLatin1Char('T');
    if (p.TipoProd == QLatin1String("S"))
        letra = QLatin1Char('S');
    if (p.SubsTrib == QLatin1String("S"))
        letra = QLatin1Char('F');
    if (p.AliqIcmsReg00 == 0 && p.BaseIcmsReg00 == 0)
        letra = QLatin1Char('N');
    if (p.AliqIcmsReg00 == 0 && p.BaseIcmsReg00 > 0)
        letra = QLatin1Char('I');
    return letra;
}

QString FPrecoCentavos(double preco)
{
    // The decimal text of the value at six places: 4,35 is 4.350000, never
    // the 434.999... that the binary product by 100 gives.
    const QString texto = QString::number(ArredondaCasas(6, preco), 'f', 6);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    const QString centavos = texto.left(ponto) + texto.mid(ponto + 1, 2);
    return ZeroEsquerda(QString::number(centavos.toLongLong()), 12);
}

QString FRegistroP2(const QString& cgc, const TProduto& p)
{
    const QChar letra = FSituacao(p);
    // The rate as a whole number of hundredths, so that it always fits in 4.
    const QString aliquota =
        letra == QLatin1Char('T') ? FNumeroParaTextoFixo(4, 0, p.AliqIcmsPdv * 100) : QStringLiteral("0000");
    return QStringLiteral("P2") + ZeroEsquerda(cgc.trimmed(), 14) + FAjustaEsquerda(p.CodProd.trimmed(), 14) +
           FAjustaEsquerda(p.Descricao.trimmed(), 50) + FAjustaEsquerda(p.UnidadeSaida.trimmed(), 6) + letra + aliquota +
           FPrecoCentavos(p.Preco) + FEspacos(23);
}

} // namespace IncisoXII
