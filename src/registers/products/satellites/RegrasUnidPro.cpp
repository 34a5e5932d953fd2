/*
 * Free functions behind the unit window. They parse and print conversion factors, read a product's
 * stored units, check a single operation or factor cell, and check and shape the whole list before
 * it is written. On screen a factor is text with a decimal comma; FLeFatorUnidade and
 * FTextoFatorUnidade convert between that text and a double. The cell checks return a message and
 * an optional replacement text. FUnidadesParaGravar returns either the first refused row or the
 * units ready to store, without duplicates.
 */
#include "registers/products/satellites/RegrasUnidPro.h"

#include "core/db/QueryBdeDbExpress.h"

namespace {
const QString kOperacaoInvalida = QStringLiteral("Digite \"M\" para multiplicação e \"D\" para divisão!");
const QString kFatorInvalido = QStringLiteral("Fator de convesção inválido!");
const QString kFatorNaoPositivo = QStringLiteral("O fator de conversão tem que ser maior que zero!");

// Expects uppercased text, so "m" must be uppercased first.
bool OperacaoValidaUnidade(const QString& maiuscula)
{
    return maiuscula == QLatin1String("M") || maiuscula == QLatin1String("D");
}
} // namespace

double FLeFatorUnidade(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

QString FTextoFatorUnidade(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    // Up to 15 significant digits, then a decimal comma: 0.5 gives "0,5" and 3 gives "3". A null
    // value gives empty text.
    QString t = QString::number(valor.toDouble(), 'g', 15);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QList<TLinhaUnidade> FUnidadesDoProduto(TConexao* conexao, const QString& codProd)
{
    QList<TLinhaUnidade> linhas;
    TQueryBdeDbExpress q(conexao);
    TConsultasUnidPro(conexao).AbreUnidadesProduto(q, codProd);
    for (; !q.Eof(); q.Next()) {
        QString operacao = q.FieldByName(QStringLiteral("MULTDIVIDE")).AsString();
        QString fator = FTextoFatorUnidade(q.FieldByName(QStringLiteral("FATORCONVERSAO")).Value());
        // A blank MULTDIVIDE falls back to "M" and "1", unless REGISTRADA is not null; then
        // MULTUNID and FATORUNID are used instead.
        if (operacao.trimmed().isEmpty()) {
            operacao = QStringLiteral("M");
            fator = QStringLiteral("1");
            if (!q.FieldByName(QStringLiteral("REGISTRADA")).IsNull()) {
                operacao = q.FieldByName(QStringLiteral("MULTUNID")).AsString();
                fator = FTextoFatorUnidade(q.FieldByName(QStringLiteral("FATORUNID")).Value());
            }
        }
        linhas << TLinhaUnidade{q.FieldByName(QStringLiteral("UNIDADE")).AsString(), operacao, fator};
    }
    return linhas;
}

TCelulaUnidade FVerificaOperacaoUnidade(const QString& digitado)
{
    const QString texto = digitado.trimmed();
    // A blank cell gets a message and no replacement, so its text is kept.
    if (texto.isEmpty())
        return {QStringLiteral("A operação da conversão não pode ficar em branco!"), std::nullopt};
    // An invalid letter gets a message and an empty replacement, which clears the cell.
    if (!OperacaoValidaUnidade(texto.toUpper()))
        return {kOperacaoInvalida, QString()};
    // A valid lowercase letter passes with its uppercase as the replacement, so "d" becomes "D".
    if (texto != texto.toUpper())
        return {QString(), texto.toUpper()};
    return {};
}

TCelulaUnidade FVerificaFatorUnidade(const QString& digitado)
{
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return {QStringLiteral("O fator de conversão não pode ficar em branco!"), std::nullopt};
    bool ok = false;
    const double v = FLeFatorUnidade(texto, &ok);
    // An unreadable or non-positive factor gets a message and is replaced by "1".
    if (!ok)
        return {kFatorInvalido, QStringLiteral("1")};
    if (v <= 0)
        return {kFatorNaoPositivo, QStringLiteral("1")};
    return {};
}

TUnidadesParaGravar FUnidadesParaGravar(const QList<TLinhaUnidade>& linhas)
{
    TUnidadesParaGravar r;
    // Every row is checked before any is taken.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString operacao = linhas.at(i).operacao.trimmed().toUpper();
        // A blank operation passes here, although the cell check refuses it.
        if (!operacao.isEmpty() && !OperacaoValidaUnidade(operacao))
            return {{}, kOperacaoInvalida, i, true};
        const QString fator = linhas.at(i).fator.trimmed();
        bool ok = true;
        // A blank factor counts as 1: "0" gives kFatorNaoPositivo and "x" gives kFatorInvalido,
        // each with the row index and naOperacao false.
        const double v = fator.isEmpty() ? 1 : FLeFatorUnidade(fator, &ok);
        if (!ok || v <= 0)
            return {{}, ok ? kFatorNaoPositivo : kFatorInvalido, i, false};
    }
    QStringList gravadas;
    for (const TLinhaUnidade& l : linhas) {
        const QString unidade = l.unidade.trimmed();
        // Rows with a blank unit are skipped, and for a repeated unit only the first row is kept.
        if (unidade.isEmpty() || gravadas.contains(unidade))
            continue;
        gravadas << unidade;
        const QString operacao = l.operacao.trimmed().toUpper();
        const QString fator = l.fator.trimmed();
        bool ok = false;
        const double v = FLeFatorUnidade(fator, &ok);
        // An empty operation or factor is stored as a null QVariant; otherwise the factor is the
        // parsed double.
        r.unidades << TUnidadeProduto{unidade, operacao.isEmpty() ? QVariant() : QVariant(operacao),
                                      fator.isEmpty() || !ok ? QVariant() : QVariant(v)};
    }
    return r;
}
