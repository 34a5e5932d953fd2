/*
 * Helpers for a promotional price grid. They parse and format a typed price, normalise a cell's
 * text, and place or step an index through the searched segment codes, each working on its
 * arguments alone.
 */
#include "finance/RegrasPrecoPromSegm.h"

#include "core/FuncoesNumero.h"

#include <exception>

TPrecoDigitado FLePrecoPromocional(const QString& texto)
{
    TPrecoDigitado r;
    double valor = 0;
    try {
        valor = FTextoParaValor(texto.trimmed());
    } catch (const std::exception&) {
        r.recusa = QStringLiteral("Valor Inválido!");
        r.reposto = QStringLiteral("1,000");
        return r;
    }
    r.formatado = FFormataValorMascara(QStringLiteral("###,##0.000"), valor).trimmed();
    // Zero or a negative price keeps its formatted text but is refused, with "1,00" put back.
    if (valor <= 0) {
        r.recusa = QStringLiteral("O Preço Promocional deve ser maior que 0!");
        r.reposto = QStringLiteral("1,00");
    }
    return r;
}

QString FTextoCelulaPromocao(const QString& texto)
{
    QString r = texto.toUpper();
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

int FIndicePesquisaPromocao(const QStringList& codigos, const QString& antes)
{
    int i = 0;
    // The index stops at the last code. With an empty antes it stays at 0. For codes {"A","C","E"}
    // and antes "D" it gives 2.
    while (i < codigos.size() - 1 && !antes.isEmpty() && codigos.at(i) < antes)
        ++i;
    return i;
}

int FPassoPesquisaPromocao(int atual, int passo, int total, bool& volta)
{
    const int proximo = atual + passo;
    volta = proximo < 0 || proximo >= total;
    if (!volta)
        return proximo;
    // The index wraps: one step back from 0 gives total - 1, and one step past the end gives 0.
    return proximo < 0 ? total - 1 : 0;
}
