/*
 * Calculates, writes and checks the entry fiscal book of a stored purchase invoice.
 * FCalculaLivrosFiscais reads the header (NFENTRC) left-joined to its operation (CDOPERC), plus
 * the invoice items (NFENTRI), and proposes the ICMS and IPI blocks. PGravaLivroFiscal writes
 * those values into the same header row and sets FINALIZADO. FValidaLivroFiscal checks that each
 * block subtracts down to zero. The three functions share only the invoice key and the
 * TLivrosFiscaisEntProd values passed between them.
 */
#include "purchases/entry/CalculoLivrosFiscaisEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

TLivrosFiscaisEntProd FCalculaLivrosFiscais(TConexao* conexao, const TChaveNotaEntrada& chave)
{
    // Returned as built, all zero with ComIPI true, when the header row is not found.
    TLivrosFiscaisEntProd l;
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral(
        "select c.TOTALNF, c.BASEICM, c.TOTALIPI, c.FRETENF, c.ENCARGOS, c.IPIENCARGOS, c.DESCPERC, o.GERALIVROS, "
        "o.GERALIVROIPI, o.IPIINCIDEFRETE from NFENTRC c left join CDOPERC o on o.CODOPER = c.CODOPER where "
        "c.CODEMPRESA = :E and c.CODFORNEC = :F and c.NUMERONF = :N"));
    c.ParamByName(QStringLiteral("E")).SetAsString(chave.CodEmpresa);
    c.ParamByName(QStringLiteral("F")).SetAsString(chave.CodFornec);
    c.ParamByName(QStringLiteral("N")).SetAsString(chave.NumeroNf);
    c.Open();
    if (c.IsEmpty())
        return l;
    // Both lambdas read the single header row. texto trims, so the codes compare as "0", "1", "2"
    // and "S" whatever padding the columns hold.
    auto valor = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsFloat(); };
    auto texto = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    const double total = valor("TOTALNF");
    const double baseIcm = valor("BASEICM");
    const QString livros = texto("GERALIVROS");
    const QString livroIpi = texto("GERALIVROIPI");
    l.ValorContabil = total;
    l.BaseIcm = baseIcm;
    // The untaxed part of the total goes to exempt for "0" and to other for "1". Any other code
    // leaves both at zero, including the empty value the left join gives when there is no
    // operation row. Example: total 1000, base 800, code "0" gives IsentoIcm 200.
    if (livros == QLatin1String("0"))
        l.IsentoIcm = total - baseIcm;
    else if (livros == QLatin1String("1"))
        l.OutrasIcm = total - baseIcm;
    // With code "2" the IPI fields stay zero and the items are never read.
    if (livroIpi == QLatin1String("2")) {
        l.ComIPI = false;
        return l;
    }
    // IPI base: the charges that bear IPI, and each taxed item's value (with
    // its freight share when the IPI falls on the freight).
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select QUANTIDADE, PRECONF, DESCVLR, ALIQIPI from NFENTRI where CODEMPRESA = :E and "
                                   "NUMERONF = :N and CODFORNEC = :F"));
    i.ParamByName(QStringLiteral("E")).SetAsString(chave.CodEmpresa);
    i.ParamByName(QStringLiteral("N")).SetAsString(chave.NumeroNf);
    i.ParamByName(QStringLiteral("F")).SetAsString(chave.CodFornec);
    i.Open();
    // First pass: t sums quantity × (price − unit discount) over every item, taxed or not. It is
    // the denominator for each item's freight share.
    double t = 0;
    for (i.First(); !i.Eof(); i.Next())
        t += i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() *
             (i.FieldByName(QStringLiteral("PRECONF")).AsFloat() - i.FieldByName(QStringLiteral("DESCVLR")).AsFloat());
    // The charges enter the IPI base only when IPIENCARGOS is positive.
    double base = valor("IPIENCARGOS") > 0 ? valor("ENCARGOS") : 0;
    const bool freteComIpi = texto("IPIINCIDEFRETE") == QLatin1String("S");
    const double descPerc = valor("DESCPERC");
    for (i.First(); !i.Eof(); i.Next()) {
        if (i.FieldByName(QStringLiteral("ALIQIPI")).AsFloat() <= 0)
            continue;
        const double liquido = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() *
                               (i.FieldByName(QStringLiteral("PRECONF")).AsFloat() -
                                i.FieldByName(QStringLiteral("DESCVLR")).AsFloat());
        // Each taxed item's freight share is its part of t, rounded to 8 decimals. A t of zero
        // gives no share. Example: freight 50 and item net 300 of t 1200 give 0.25, so 12.5 is
        // added.
        if (freteComIpi)
            base += valor("FRETENF") * (t == 0 ? 0 : ArredondaCasas(8, liquido / t));
        // The header's percentage discount applies to the item net only, not to the freight share.
        // Example: 300 with DESCPERC 10 adds 270.
        base += liquido * (1 - descPerc / 100.0);
    }
    l.ValorContabilIPI = total;
    l.IPI = valor("TOTALIPI");
    l.BaseIPI = base;
    // Example: total 1000, base 850 and IPI 85 leave 65 for exempt ("0") or other ("1").
    if (livroIpi == QLatin1String("0"))
        l.IsentoIPI = total - base - l.IPI;
    else if (livroIpi == QLatin1String("1"))
        l.OutrasIPI = total - base - l.IPI;
    return l;
}

void PGravaLivroFiscal(TConexao* conexao, const TChaveNotaEntrada& chave, const TLivrosFiscaisEntProd& l)
{
    const QVariantList k{chave.CodEmpresa, chave.CodFornec, chave.NumeroNf};
    // The header is checked first so that an absent invoice raises instead of letting the update
    // silently touch no rows.
    if (!FExisteLinha(conexao,
                      QStringLiteral("select 1 from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"),
                      k))
        throw Exception(QStringLiteral("Não localizou o registro do NfEntrC ao gravar Livros Fiscais."));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("update NFENTRC set ISENTOICM = :P1, OUTRASICM = :P2, ISENTOIPI = :P3, OUTRASIPI = "
                                   ":P4, FINALIZADO = 'S', BASEIPI = :P5, BASEICM = :P6 where CODEMPRESA = :P7 and "
                                   "CODFORNEC = :P8 and NUMERONF = :P9"));
    const QVariantList p{l.IsentoIcm, l.OutrasIcm, l.IsentoIPI, l.OutrasIPI, l.BaseIPI, l.BaseIcm,
                         chave.CodEmpresa, chave.CodFornec, chave.NumeroNf};
    // Parameters are bound by position. The order of p must therefore follow P1 to P9 in the SQL
    // text: the six book values first, then the key.
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

QString FValidaLivroFiscal(const TLivrosFiscaisEntProd& l, const QString& descontoAbateIcms, bool& ipi)
{
    // Reset here so that ipi is false on every outcome except an IPI refusal.
    ipi = false;
    if (descontoAbateIcms.trimmed() == QLatin1String("N"))
        return QString();
    // ICMS is checked first. When both blocks fail, the ICMS message is returned and ipi stays
    // false. Rounding to two decimals lets residues below half a cent pass.
    if (ArredondaCasas(2, l.ValorFinal()) != 0)
        return QStringLiteral("O valor final não pode ser diferente de zero, pois, o livro fiscal de entrada\rficará "
                              "incoerente ! Verifique os valores.");
    if (l.ComIPI && ArredondaCasas(2, l.ValorFinalIPI()) != 0) {
        ipi = true;
        return QStringLiteral("O valor final de IPI não pode ser diferente de zero, pois, o livro fiscal de entrada\r"
                              "ficará incoerente ! Verifique os valores.");
    }
    return QString();
}
