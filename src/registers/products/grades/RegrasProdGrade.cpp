/*
 * Pure rules of the product-grade screen, with no database or widget: which action Escape takes,
 * how a listed grade text splits into grade and description, and how a composite grade is built,
 * checked and paired from the initial and final division lists. A composite code is the first two
 * characters of an initial division followed by the first two of a final one, and a division's
 * description is what follows its " - ".
 */
#include "registers/products/grades/RegrasProdGrade.h"

#include <algorithm>

TEscProdGrade FEscProdGrade(const TEstadoEscProdGrade& estado)
{
    // The composite panel comes first: while editing Escape cancels, otherwise a grade being built
    // is cleared before a second Escape closes.
    if (estado.composta) {
        if (estado.editando)
            return TEscProdGrade::Cancela;
        return estado.temResultado ? TEscProdGrade::LimpaResultado : TEscProdGrade::Fecha;
    }
    return estado.editando ? TEscProdGrade::PerguntaPendentes : TEscProdGrade::Fecha;
}

QPair<QString, QString> FDivideTextoGrade(const QString& texto)
{
    // Without a '-', indexOf gives -1, so left(-1) and mid(0) both answer the whole text and both
    // parts are that text trimmed; "0001 - AZUL" gives "0001" and "AZUL".
    const int traco = texto.indexOf(QLatin1Char('-'));
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed()};
}

void TCompostaEmMontagem::Escolhe(bool inicial, const QString& texto)
{
    // The code is the first two characters whatever follows; "01 - AZUL" gives "01" and "AZUL",
    // and a text without " - " leaves the description empty.
    const int sep = texto.indexOf(QStringLiteral(" - "));
    (inicial ? m_cod1 : m_cod2) = texto.left(2);
    (inicial ? m_desc1 : m_desc2) = sep >= 0 ? texto.mid(sep + 3) : QString();
}

QString TCompostaEmMontagem::Texto() const
{
    // Built even with one side still empty: only "01 - AZUL" chosen gives "01 - AZUL ".
    return m_cod1 + m_cod2 + QStringLiteral(" - ") + m_desc1 + QLatin1Char(' ') + m_desc2;
}

bool FCompostaValida(const QString& texto, const QStringList& iniciais, const QStringList& finais)
{
    const auto tem = [](const QStringList& lista, const QString& codigo) {
        return std::any_of(lista.begin(), lista.end(), [&](const QString& t) { return t.left(2) == codigo; });
    };
    // Texts shorter than four characters fail before any look-up; "0102 - AZUL P" passes when an
    // initial text starts "01" and a final one "02".
    return texto.size() >= 4 && tem(iniciais, texto.mid(0, 2)) && tem(finais, texto.mid(2, 2));
}

QList<TParComposto> FParesCompostos(const QStringList& iniciais, const QStringList& finais,
                                    const std::function<bool(const QString&)>& existente)
{
    QList<TParComposto> pares;
    for (const QString& inicial : iniciais)
        for (const QString& final : finais) {
            const QString grade = inicial.left(2) + final.left(2);
            // A grade the product has yields a pair with only a warning; the others take the
            // descriptions after the five-character "01 - " prefix, so "01 - AZUL" with "02 - P"
            // gives "0102" and "AZUL - P".
            if (existente(grade))
                pares << TParComposto{grade, QString(),
                                      QStringLiteral("Grade ") + final + QStringLiteral(" já cadastrada para o produto.")};
            else
                pares << TParComposto{grade, inicial.mid(5) + QStringLiteral(" - ") + final.mid(5)};
        }
    return pares;
}
