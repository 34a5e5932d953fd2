/*
 * Holds the branch register's date checks and listing lines apart from the screen.
 * FUltimoDiaSaldoInicial turns the opening balance's "yyyymm" into the last day of that month
 * through the date helpers. FErroPeriodoFilial answers the message that refuses a date of a
 * period. FLinhasListaFilial lays out a branch for the listing from columns fetched by name.
 */
#include "registers/commercial/RegrasFilial.h"

#include "core/FuncoesData.h"

QDate FUltimoDiaSaldoInicial(const QString& anoMes)
{
    // Any length other than 6 gives an invalid date. The text is rebuilt as "01/mm/yyyy" for
    // FUltimoDiaMes, and its answer is turned back into a QDate.
    if (anoMes.size() != 6)
        return {};
    return FTextoParaData(FUltimoDiaMes(QStringLiteral("01/") + anoMes.mid(4, 2) + QLatin1Char('/') + anoMes.left(4)));
}

QString FErroPeriodoFilial(TPeriodoFilial periodo, bool inicio, const QDate& data, const QDate& outra,
                           const QDate& lanc)
{
    // As the enum says, Lanc is named as the receipts and Rec as the postings.
    const QString nome = periodo == TPeriodoFilial::Lanc  ? QStringLiteral("dos recebimentos")
                         : periodo == TPeriodoFilial::Rec ? QStringLiteral("dos lançamentos")
                                                          : QStringLiteral("dos lançamentos fiscais");
    // The pair is checked first: a start after its end, or an end before its start, is refused. An
    // invalid other date skips this check.
    if (outra.isValid()) {
        if (inicio && data > outra)
            return QStringLiteral("A data inicial %1 não pode ser maior do que a final!").arg(nome);
        if (!inicio && data < outra)
            return QStringLiteral("A data final %1 não pode ser menor do que a inicial!").arg(nome);
    }
    // Only the postings are also held within the receipts: their start may not come before the
    // receipts' start, nor their end after the receipts' end.
    if (periodo == TPeriodoFilial::Rec && lanc.isValid()) {
        if (inicio && data < lanc)
            return QStringLiteral(
                "A data inicial dos lançamentos não pode ser menor do que a data inicial dos recebimentos!");
        if (!inicio && data > lanc)
            return QStringLiteral(
                "A data final dos lançamentos não pode ser maior do que a data final dos recebimentos!");
    }
    return QString();
}

QList<TTextoListaFilial> FLinhasListaFilial(const std::function<QString(const char*)>& campo)
{
    // The document as the register shows it: a CNPJ, a CPF (11 digits), or
    // nothing at all when the branch has none.
    const QString cnpj = campo("CGC").trimmed();
    // Eleven characters are shown as a CPF, "ddd.ddd.ddd-dd". Any other non-empty length is cut as
    // a CNPJ, "dd.ddd.ddd/dddd-dd".
    const QString formatado = cnpj.isEmpty()      ? QString()
                              : cnpj.size() == 11 ? cnpj.left(3) + QLatin1Char('.') + cnpj.mid(3, 3) + QLatin1Char('.')
                                                        + cnpj.mid(6, 3) + QLatin1Char('-') + cnpj.mid(9)
                                                  : cnpj.left(2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.')
                                                        + cnpj.mid(5, 3) + QLatin1Char('/') + cnpj.mid(8, 4)
                                                        + QLatin1Char('-') + cnpj.mid(12);
    // The first line holds the code, name, document and state registration. The second holds the
    // state, city code, address, district and CEP, and a blank line follows.
    return {{campo("CODEMPRESA"), 2, false}, {campo("NOMEEMPRESA"), 8, false}, {formatado, 40, false},
            {campo("INSCEST"), 60, true},    {campo("ESTADO"), 2, false},      {campo("CODCIDADE"), 8, false},
            {campo("ENDERECO"), 30, false},  {campo("BAIRRO"), 60, false},     {campo("CEP"), 81, true},
            {QString(), 0, true}};
}
