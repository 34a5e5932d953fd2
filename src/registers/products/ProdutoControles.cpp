/*
 * Decides whether a product's stock disciplines (serial, batch, grade kind and the product it
 * consumes) may be combined, and turns each refusal into the Portuguese text the register shows.
 * Every method is static and keeps no state. The caller fills TControlesProduto or TProdutoBaixar
 * from the form and reads back either an empty string, meaning allowed, or the sentence or
 * sentence ending to show. Grade kinds travel as ints, and NomeTipoGrade supplies the names that
 * the grade messages embed.
 */
#include "registers/products/ProdutoControles.h"

namespace {
// Builds the shared sentence tail `"<controle>" pois o mesmo já utiliza "<outro>".`, decoding both
// names as UTF-8 because the literals carry accented letters.
QString UsoDeControle(const char* controle, const char* outro)
{
    return QStringLiteral("\"%1\" pois o mesmo já utiliza \"%2\".").arg(QString::fromUtf8(controle), QString::fromUtf8(outro));
}
}

QString TRegrasControlesProduto::Conflito(TControle controle, const TControlesProduto& c)
{
    // Each case tests the other disciplines in a fixed order and reports only the first clash. For
    // example, a grade product with both batch and serial ticked is told about the batch only.
    switch (controle) {
    // A consumed product clashes with grade only when its description was found and the grades are
    // not related to its grades.
    case Grade:
        if (!c.grade)
            return QString();
        if (c.lote)
            return UsoDeControle("Controle de Grade", "Controle de Lote");
        if (!c.usaGradeBaixar && c.baixa && c.baixaEncontrada)
            return UsoDeControle("Controle de Grade", "Produto a baixar");
        if (c.serie)
            return UsoDeControle("Controle de Grade", "Controle de Série");
        return QString();
    case Lote:
        // Batch and serial are judged only when their field is on the register and ticked;
        // otherwise they pass without looking at the other flags.
        if (!c.loteEmUso || !c.lote)
            return QString();
        if (c.serie)
            return UsoDeControle("Controle de Lote", "Controle de Série");
        if (c.baixa)
            return UsoDeControle("Controle de Lote", "Produto a baixar");
        if (c.grade)
            return UsoDeControle("Controle de Lote", "Controle de Grade");
        return QString();
    case Serie:
        if (!c.serieEmUso || !c.serie)
            return QString();
        if (c.lote)
            return UsoDeControle("Controle de Série", "Controle de Lote");
        if (c.baixa)
            return UsoDeControle("Controle de Série", "Produto a baixar");
        if (c.grade)
            return UsoDeControle("Controle de Série", "Controle de Grade");
        return QString();
    // Unlike the other cases there is no guard on the product's own flag, so this answers whether
    // a consumed product would be allowed beside the current ticks.
    case ProdutoBaixar:
        if (c.lote)
            return UsoDeControle("Produto a baixar", "Controle de Lote");
        if (c.serie)
            return UsoDeControle("Produto a baixar", "Controle de Série");
        if (!c.usaGradeBaixar && c.grade)
            return UsoDeControle("Produto a baixar", "Controle de Grade");
        return QString();
    }
    return QString();
}

QString TRegrasControlesProduto::ConsumidoPorOutro(TControle controle)
{
    switch (controle) {
    case ProdutoBaixar: return QStringLiteral("\"Produto Baixar\" pois o mesmo é baixado pelo produto ");
    case Lote: return QStringLiteral("\"Controle de Lote\" pois o mesmo é baixado pelo produto ");
    case Serie: return QStringLiteral("\"Controle de Série\" pois o mesmo é baixado pelo produto ");
    // Grade leaves the switch and takes the final return, as does any value outside the enum.
    case Grade: break;
    }
    return QStringLiteral("\"Controle de Grade\" pois o mesmo é baixado pelo produto ");
}

QString TRegrasControlesProduto::RecusaProdutoBaixar(const QString& codigo, const QString& descricao,
                                                     const TProdutoBaixar& b)
{
    // A product that itself consumes a third one cannot be consumed. This message names that
    // product and the third, not the product being edited.
    if (!b.baixaTerceiro.isEmpty())
        return QStringLiteral("O Produto ") + b.codigo + QStringLiteral(" - ") + b.descricao
               + QStringLiteral(" não poderá ser utilizado como \"Produto Baixar\" pois o mesmo baixa o produto ")
               + b.baixaTerceiro + QStringLiteral(" - ") + b.descricaoTerceiro + QLatin1Char('.');
    const QString base = QStringLiteral("O Produto ") + codigo + QStringLiteral(" - ") + descricao
                         + QStringLiteral(" não poderá utilizar o produto ") + b.codigo + QStringLiteral(" - ") + b.descricao;
    // Serial is tested before batch, so a consumed product with both is refused for serial.
    if (b.serie)
        return base + QStringLiteral(" pois o mesmo utiliza \"Controle de Série\".");
    if (b.lote)
        return base + QStringLiteral(" pois o mesmo utiliza \"Controle de Lote\".");
    return QString();
}

QString TRegrasControlesProduto::GradeDaBaixa(int k, int g, bool semGrades)
{
    // Tests run in order: a product with no grades recorded first, then grade against no grade in
    // either direction, then differing kinds. Example: k=1, g=3 passes the first three tests and
    // yields "controla grade do tipo comum".
    if (k > 0 && semGrades)
        return QStringLiteral("O produto corrente não possui grade cadastrada. \rFavor cadastrar antes de selecionar o "
                              "produto baixar.");
    if (k > 0 && g == 0)
        return QStringLiteral("O produto principal controla grade, portanto poderá baixar somente em outro que também "
                              "controle grade.");
    if (k == 0 && g > 0)
        return QStringLiteral("O produto principal não controla grade, portanto poderá baixar somente em outro que "
                              "também não controle grade.");
    if (k != g)
        return QStringLiteral("O produto principal controla grade do tipo %1, portanto poderá baixar \rsomente em outro "
                              "que também controle grade %1.")
            .arg(NomeTipoGrade(k));
    return QString();
}

bool TRegrasControlesProduto::RelacionaGrades(bool usaGradeBaixar, int k, int g)
{
    // Requires that both sides use grades and that the product's kind is not 2. For example, k=1,
    // g=3 relates, while k=2, g=2 does not.
    return usaGradeBaixar && g > 0 && k > 0 && k != 2;
}

QString TRegrasControlesProduto::NomeTipoGrade(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("comum");
    case 2: return QStringLiteral("especial");
    case 3: return QStringLiteral("composta");
    // Any kind outside 1 to 3, 0 included, has no name and yields an empty string.
    default: return QString();
    }
}

QString TRegrasControlesProduto::SimNaoGravado(const QString& gravado)
{
    // Whitespace-only counts as unset; any other text comes back trimmed but is not checked to be
    // S or N.
    return gravado.trimmed().isEmpty() ? QStringLiteral("N") : gravado.trimmed();
}

QString TRegrasControlesProduto::PerguntaMudancaGrade(int atual, int tipo, bool temGrades)
{
    // Asks only when grades are listed and a set kind changes to another; leaving kind 0 asks
    // nothing. Example: atual=1, tipo=3 gives "A grade comum será excluída ... para grade
    // composta".
    const bool muda = ((tipo == 1 || tipo == 2) ? atual > 0 : atual != 0) && atual != tipo && temGrades;
    if (!muda)
        return QString();
    const QString antigo = NomeTipoGrade(atual);
    return QStringLiteral("A grade ") + antigo + QStringLiteral(" será excluída, pois foi alterada de\rgrade ") + antigo
           + QStringLiteral(" para grade ") + NomeTipoGrade(tipo) + QStringLiteral(".\rDeseja continuar?");
}

QString TRegrasControlesProduto::RecusaFracionado(const QString& serie, const QString& lote)
{
    // Only an exact "S" after trimming counts, and serial is reported before batch.
    if (serie.trimmed() == QLatin1String("S"))
        return QStringLiteral("Produto fracionado não pode utilizar controle de série.");
    if (lote.trimmed() == QLatin1String("S"))
        return QStringLiteral("Produto fracionado não pode utilizar controle de lote.");
    return QString();
}
