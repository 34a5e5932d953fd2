/*
 * Applies the rules for entering quantities by grade on an invoice item. Stored data comes from
 * the queries object; product, order, invoice and options come from the context. Chosen grades
 * travel as "code#quantity" texts, which Escolhidas builds from list lines ending in "[quantity]".
 * A grade code is its first four characters: two for the first subgrade and two for the second.
 * Linhas builds the grid rows, ConfereLancamento checks one new grade, and ConfereOc compares a
 * quantity with the order within a tolerance percentage.
 */
#include "purchases/dialogs/RegrasLancaGrade.h"

#include <QLocale>

TRegrasLancaGrade::TRegrasLancaGrade(const TConsultasLancaGrade& consultas, TContextoLancaGrade contexto)
    : m_consultas(consultas), m_contexto(std::move(contexto))
{
}

bool TRegrasLancaGrade::QuantidadeOc(const QString& grade, double& quantidade) const
{
    // Without an order number, or when the order has no value for the grade, there is no order
    // quantity.
    if (m_contexto.Oc.isEmpty())
        return false;
    const QVariant v = m_consultas.QuantidadeOc(m_contexto.Produto, grade, m_contexto.Oc);
    if (!v.isValid() || v.isNull())
        return false;
    quantidade = v.toDouble();
    return true;
}

bool TRegrasLancaGrade::GradeGravadaOc(const QString& grade) const
{
    double q = 0;
    if (!QuantidadeOc(grade, q))
        return false;
    // The invoice is consulted only when the grade is in the order.
    return m_consultas.GradeNaNf(m_contexto.Produto, grade, m_contexto.Nf);
}

QList<TLinhaLancaGrade> TRegrasLancaGrade::Linhas(const QStringList& escolhidas) const
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QList<TLinhaLancaGrade> linhas;
    for (const TGradeLancaGrade& g : m_consultas.GradesProduto(m_contexto.Produto)) {
        // A composite grade shows only the grades chosen in the selection step.
        if (m_contexto.TipoGrade == 3 && !escolhidas.isEmpty()) {
            bool escolhida = false;
            for (const QString& e : escolhidas)
                escolhida = escolhida || e.startsWith(g.Grade + QLatin1Char('#'));
            if (!escolhida)
                continue;
        }
        double quantidade = 0;
        if (!m_contexto.Oc.isEmpty()) {
            double oc = 0;
            const bool naOc = QuantidadeOc(g.Grade, oc);
            // When ProdNaoCadOc is 2, grades absent from the order are dropped.
            if (!naOc && m_contexto.ProdNaoCadOc == 2)
                continue;
            if (naOc) {
                quantidade = oc;
                // What the invoice already records for the grade.
                const QVariant gravada = m_consultas.QuantidadeNaNf(m_contexto.Produto, g.Grade, m_contexto.Nf);
                // The invoice's recorded quantity replaces the order's when it is non-zero, or,
                // when altering, even when it is zero.
                if (gravada.isValid() && !gravada.isNull() && (gravada.toDouble() != 0 || m_contexto.Alteracao))
                    quantidade = gravada.toDouble();
            }
        }
        // A positive chosen quantity overrides both: "0102#1.234,5" sets 1234.5 for grade 0102.
        for (const QString& e : escolhidas)
            if (e.left(4) == g.Grade) {
                QString t = e.mid(e.indexOf(QLatin1Char('#')) + 1);
                t.remove(QLatin1Char('.'));
                const double v = br.toDouble(t);
                if (v > 0)
                    quantidade = v;
            }
        linhas.append({g.Grade, g.Descricao, g.Estoque, quantidade});
    }
    return linhas;
}

TConferenciaGradeOc TRegrasLancaGrade::ConfereOc(double digitada, double naOc, double mostrada, bool bloqueia,
                                                 double tolerancia)
{
    // Blocking refuses any excess over the shown quantity, regardless of tolerance.
    if (digitada > mostrada && bloqueia)
        return {false, QStringLiteral("Quantidade da NF está maior que a quantidade da OC!"), std::nullopt};
    // The percentage is taken of the order quantity: with 100 ordered and a 10% tolerance, 111 is
    // refused and 105 passes. Without blocking, a zero tolerance accepts any difference.
    if (digitada > mostrada && tolerancia != 0 && digitada > naOc + tolerancia * naOc / 100)
        return {false,
                QStringLiteral("Quantidade da Grade está maior que a quantidade da OC e\rultrapassou o percentual de "
                               "tolerância aceito!"),
                naOc};
    if (digitada < mostrada && tolerancia != 0 && digitada < naOc - tolerancia * naOc / 100)
        return {false,
                QStringLiteral("Quantidade da NF está menor que a quantidade da OC e\rultrapassou o percentual de "
                               "tolerância aceito!"),
                naOc};
    return {};
}

TLancamentoComposta TRegrasLancaGrade::ConfereLancamento(const QString& grade, double quantidade,
                                                         const QStringList& escolhidas, const QString& produto,
                                                         int casas, bool bloqueia, double tolerancia) const
{
    using L = TLancamentoComposta;
    if (grade.isEmpty())
        return {false, QStringLiteral("Grade não pode ficar em branco!"), L::Listas};
    if (quantidade <= 0)
        return {false, QStringLiteral("Quantidade não pode ser menor ou igual a 0 (zero)!"), L::Quantidade};
    // Only the first four characters are checked against the product.
    if (!m_consultas.ProdutoTemGrade(m_contexto.Produto, grade.left(4)))
        return {false, QStringLiteral("Grade não cadastrada para o produto \r") + produto + QLatin1Char('.')};
    if (Escolhida(escolhidas, grade))
        return {false, QStringLiteral("Grade já selecionada!")};
    double naOc = 0;
    // Without an order, the grade is accepted once the checks above pass.
    if (m_contexto.Oc.isEmpty())
        return {};
    if (!QuantidadeOc(grade, naOc)) {
        // A grade out of the order is only warned of, unless the order forbids it.
        const bool proibe = m_contexto.ProdNaoCadOc == 2;
        // Refused only when the order forbids grades outside it; otherwise the grade is accepted
        // with the warning.
        return {!proibe, QStringLiteral("Grade não consta na O.C."), L::Nenhum, proibe};
    }
    // The order quantity is formatted to the item's decimals and read back, so the comparison uses
    // the value the user sees; for example, 2.3456 at two places becomes 2.35.
    const QString mostrada = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(naOc, 'f', casas);
    const TConferenciaGradeOc c = ConfereOc(quantidade, naOc, Quantidade(mostrada), bloqueia, tolerancia);
    if (c.Aceita)
        return {};
    return {false, c.Aviso, L::Nenhum, false, c.Mostra};
}

bool TDivisoesGrade::Correta(const QString& grade) const
{
    auto contem = [](const QStringList& linhas, const QString& codigo) {
        for (const QString& l : linhas)
            if (l.left(2) == codigo)
                return true;
        return false;
    };
    // Division lines read "code - description", so their first two characters are compared with
    // each half of the grade.
    return grade.size() >= 4 && contem(Divisao1, grade.left(2)) && contem(Divisao2, grade.mid(2, 2));
}

TDivisoesGrade TRegrasLancaGrade::Divisoes() const
{
    QStringList usados[2];
    // Collects the distinct first and second halves of the product's grade codes, so only
    // subgrades in use are offered.
    for (const QString& g : m_consultas.CodigosGrade(m_contexto.Produto)) {
        if (!usados[0].contains(g.left(2)))
            usados[0] << g.left(2);
        if (!usados[1].contains(g.mid(2, 2)))
            usados[1] << g.mid(2, 2);
    }
    TDivisoesGrade d;
    for (int tipo = 1; tipo <= 2; ++tipo)
        for (const auto& [codigo, descricao] : m_consultas.Subgrades(tipo))
            if (usados[tipo - 1].contains(codigo))
                (tipo == 1 ? d.Divisao1 : d.Divisao2) << codigo + QStringLiteral(" - ") + descricao;
    return d;
}

QString TRegrasLancaGrade::DescricaoComposta(const QString& grade) const
{
    const QString d1 = m_consultas.DescricaoSubgrade(grade.left(2), 1);
    const QString d2 = m_consultas.DescricaoSubgrade(grade.mid(2, 2), 2);
    // For example, "0102" gives "0102 - " followed by both subgrade descriptions.
    return grade.left(4) + QStringLiteral(" - ") + d1 + QLatin1Char(' ') + d2;
}

bool TRegrasLancaGrade::Escolhida(const QStringList& linhas, const QString& grade)
{
    for (const QString& l : linhas)
        if (l.left(4) == grade.left(4))
            return true;
    return false;
}

namespace {

// The quantity between the brackets that end a chosen line.
QString QuantidadeDaLinha(const QString& linha)
{
    const int a = linha.lastIndexOf(QLatin1Char('['));
    // The slice ends one character short of the line, dropping the closing bracket: "Azul [12]"
    // gives "12".
    return linha.mid(a + 1, linha.size() - a - 2);
}

} // namespace

double TRegrasLancaGrade::TotalEscolhidas(const QStringList& linhas)
{
    double total = 0;
    for (const QString& l : linhas)
        total += Quantidade(QuantidadeDaLinha(l));
    return total;
}

QStringList TRegrasLancaGrade::Escolhidas(const QStringList& linhas)
{
    QStringList escolhidas;
    for (const QString& l : linhas)
        escolhidas << l.left(4) + QLatin1Char('#') + QuantidadeDaLinha(l);
    return escolhidas;
}

double TRegrasLancaGrade::Quantidade(QString texto)
{
    texto = texto.trimmed();
    // Dots are dropped and the comma becomes a point; unreadable text gives zero.
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto.toDouble();
}
