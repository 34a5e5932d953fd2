/*
 * Checks the customer-selection criteria as typed, rewriting the field's text in place when a
 * value is accepted in another form, and builds the lines that describe the chosen criteria above
 * a listing.
 */
#include "registers/customers/CriteriosFiltroCl.h"

#include "core/FuncoesData.h"

bool TCriteriosFiltroCl::FMesDia(QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return true;
    // The returned number carries the month in the hundreds and the day below them, e.g. 1205 is
    // written back as "05/12" (day 5, month 12); a negative value means the text is not a day of
    // the year.
    const int md = TSqlSelecaoClientes::FMesDia(t);
    if (md < 0)
        return false;
    texto = QStringLiteral("%1/%2").arg(md % 100, 2, 10, QLatin1Char('0')).arg(md / 100, 2, 10, QLatin1Char('0'));
    return true;
}

QString TCriteriosFiltroCl::FDataPeriodo(QString& texto, bool inicio, const QString& dataInicial, const QString& movimento)
{
    QString t = texto.trimmed();
    // Both empty cases pass with no message: the start becomes the fixed early date and the end
    // becomes the movement date.
    if (t.isEmpty()) {
        texto = inicio ? QStringLiteral("01/01/1950") : movimento;
        return QString();
    }
    // The completed text is the one parsed and, when valid, the one written back to the field.
    t = CompletaData(t);
    if (!FTextoParaData(t).isValid())
        return inicio ? QStringLiteral("Data inválida.") : QStringLiteral("Data final inválida.");
    texto = t;
    // The order check only runs when the start text parses, so an end date is accepted against an
    // invalid or empty start.
    const QDate inicial = FTextoParaData(dataInicial);
    if (!inicio && inicial.isValid() && FTextoParaData(t) < inicial)
        return QStringLiteral("Data final não pode ser menor que a inicial.");
    return QString();
}

QStringList TCriteriosFiltroCl::FLinhas(const TCriteriosSelecao& c, const TDescricoesCriterios& d)
{
    QStringList r;
    // Joins code and name with one space, e.g. code "12" and name "Centro" give "12 Centro".
    auto desc = [](const QString& codigo, const QString& descricao) { return codigo + QLatin1Char(' ') + descricao; };
    if (!c.TipoPessoa.isEmpty())
        r << (c.TipoPessoa == QLatin1String("J") ? QStringLiteral("Tipo de Pessoa.....: Jurídica")
                                                 : QStringLiteral("Tipo de Pessoa.....: Física"));
    // A work place takes the place of state and city: when it is given, neither of those lines is
    // printed.
    if (!c.CodPraca.isEmpty()) {
        r << QStringLiteral("Praca Trabalho.....: ") + desc(c.CodPraca, d.Praca);
    } else {
        if (!c.Estado.isEmpty())
            r << QStringLiteral("Estado.............: ") + c.Estado;
        if (!c.CodCidade.isEmpty())
            r << QStringLiteral("Cidade.............: ") + desc(c.CodCidade, d.Cidade);
    }
    // The remaining criteria as a table, printed in this order; the person in charge counts as
    // empty when ResponsavelVisivel is false, so its line is dropped even when a code was chosen.
    const struct {
        QString codigo;
        QString descricao;
        const char* rotulo;
    } pares[] = {{c.CodClasCli, d.Status, "Status.............: "},
                 {c.CodSegmento, d.Segmento, "Segmento...........: "},
                 {c.CodVendedor, d.Vendedor, "Vendedor...........: "},
                 {c.CodTranspt, d.Transportadora, "Tranportadora......: "},
                 {c.ResponsavelVisivel ? c.CodResponsavel : QString(), d.Responsavel, "Responsável........: "}};
    for (const auto& p : pares)
        if (!p.codigo.isEmpty())
            r << QString::fromUtf8(p.rotulo) + desc(p.codigo, p.descricao);
    return r;
}
