/*
 * Builds the fiscal mirror of a product and stores its MD5 digest. PGravaEspelhoMercServ reads the
 * product's tax columns joined to its CST. It derives the rate code with FCodigoAliquotaEspelho
 * and the situation letter with FSituacaoTributariaEspelho, which needs that code.
 * FTextoEspelhoMercadoria then lays the fields out between dash lines and encodes them with
 * FTextoWindows1252. PGeraEspelhoMercadoria hashes those bytes, and the digest is written to
 * PRODUTODETALHE.
 */
#include "registers/products/EspelhoMercServ.h"

#include "core/FuncoesTexto.h"
#include "core/Md5.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

// Fixed decimals, then the point becomes a comma: 12.5 with 3 places gives "12,500".
QString Numero(double valor, int casas)
{
    return QString::number(valor, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
}

const QString& Tracos()
{
    // Built once; every separator line of the mirror is these 44 dashes.
    static const QString t(44, QLatin1Char('-'));
    return t;
}

}

QByteArray FTextoWindows1252(const QString& texto)
{
    // 0x80-0x9F of Windows-1252; the rest of the upper half is Latin-1.
    static const char16_t faixa[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // ASCII and 0xA0-0xFF share their code with Latin-1, so the character's own value is the
        // byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r += char(u);
            continue;
        }
        int i = 0;
        // Linear search over the 32 entries: the position i where the character is found gives
        // byte 0x80 + i.
        while (i < 32 && faixa[i] != u)
            ++i;
        r += i < 32 ? char(0x80 + i) : '?';
    }
    return r;
}

QString FCodigoAliquotaEspelho(const QString& tipoProd, const QString& substrib, double aliqIss, double aliqPdv,
                               double aliqIcms00)
{
    double aliquota;
    // Tests run in this order: a service takes the ISS rate even when SUBSTRIB is "S".
    if (tipoProd.trimmed() == QLatin1String("S"))
        aliquota = aliqIss;
    else if (substrib.trimmed() == QLatin1String("S"))
        aliquota = 0;
    else
        aliquota = aliqPdv > 0 ? aliqPdv : aliqIcms00;
    // The rate times 100, with the decimal point made a comma, left-filled to 4: 18 gives "1800"
    // and 7 gives "0700".
    return ZeroEsquerda(QString::number(aliquota * 100, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')), 4);
}

QString FSituacaoTributariaEspelho(const QString& tipoProd, const QString& substrib, double baseIcms00,
                                   const QString& codigoAliquota, const QString& isentoOutras)
{
    if (tipoProd.trimmed() == QLatin1String("S"))
        return QStringLiteral("S");
    if (substrib.trimmed() == QLatin1String("S"))
        return QStringLiteral("F");
    // "0000" is the rate code of a zero rate, including every product under substitution; any
    // other code means a taxed item.
    if (codigoAliquota != QLatin1String("0000"))
        return QStringLiteral("T");
    const QString isento = isentoOutras.trimmed();
    // With no ISENTOOUTRAS in the CST (no CST row from the left join gives the same), a positive
    // home-state base decides "I", else "N".
    if (isento.isEmpty())
        return baseIcms00 > 0 ? QStringLiteral("I") : QStringLiteral("N");
    // "0" means exempt ("I"); any other value gives "N".
    return isento == QLatin1String("0") ? QStringLiteral("I") : QStringLiteral("N");
}

QByteArray FTextoEspelhoMercadoria(const QString& codProd, const QString& descricao, const QString& situacao,
                                   double aliquota, double preco)
{
    const QStringList linhas = {Tracos(),
                                QStringLiteral("Codigo Mercadoria: ") + codProd,
                                Tracos(),
                                QStringLiteral("Descricao Mercadoria: ") + descricao,
                                Tracos(),
                                QStringLiteral("ST Mercadoria: ") + situacao,
                                Tracos(),
                                QStringLiteral("Aliquota: ") + Numero(aliquota, 2),
                                Tracos(),
                                QStringLiteral("Valor Unitário: ") + Numero(preco, 3),
                                Tracos()};
    QByteArray r;
    for (const QString& l : linhas)
        r += FTextoWindows1252(l) + "\r\n";
    return r;
}

QString PGeraEspelhoMercadoria(const QString& codProd, const QString& descricao, const QString& situacao,
                               double aliquota, double preco)
{
    return FMd5Bytes(FTextoEspelhoMercadoria(codProd, descricao, situacao, aliquota, preco));
}

void PGravaEspelhoMercServ(TConexao* conexao, const QString& codProd)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select P.CODPROD, P.DESCRICAO, P.TIPOPROD, P.SUBSTRIB, P.PRECO, P.ALIQICMSREG00, P.BASEICMSREG00, "
        "P.ALIQICMSPDV, P.ALIQISS, C.ISENTOOUTRAS from PRODUTO P left join CST C on C.CODTRIBUT = P.CODTRIBUT00 "
        "where P.CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    // An unknown product writes nothing.
    if (q.IsEmpty())
        return;
    auto txt = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    auto num = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    // The rates are read through AsFloat; the situation below depends on this code.
    const QString codigo = FCodigoAliquotaEspelho(txt("TIPOPROD"), txt("SUBSTRIB"), num("ALIQISS"), num("ALIQICMSPDV"),
                                                  num("ALIQICMSREG00"));
    const QString situacao =
        FSituacaoTributariaEspelho(txt("TIPOPROD"), txt("SUBSTRIB"), num("BASEICMSREG00"), codigo, txt("ISENTOOUTRAS"));
    // The rate code is turned back into a number for the text: "1800" becomes 1800.
    const QString digest = PGeraEspelhoMercadoria(txt("CODPROD"), txt("DESCRICAO"), situacao,
                                                  QString(codigo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                                                  num("PRECO"));
    TQueryBdeDbExpress u(conexao);
    u.SQL().SetText(QStringLiteral("update PRODUTODETALHE set ESPELHOMERCSERV = :PEspelhoMercServ where CODPROD = :PCodProd"));
    u.ParamByName(QStringLiteral("PEspelhoMercServ")).SetAsString(digest);
    u.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    // A product without a PRODUTODETALHE row matches no row here, so nothing changes.
    u.ExecSQL();
}
