#include "purchases/dialogs/RegrasLancaGrade.h"

#include <QLocale>

TRegrasLancaGrade::TRegrasLancaGrade(const TConsultasLancaGrade& consultas, TContextoLancaGrade contexto)
    : m_consultas(consultas), m_contexto(std::move(contexto))
{
}

bool TRegrasLancaGrade::QuantidadeOc(const QString& grade, double& quantidade) const
{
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
            if (!naOc && m_contexto.ProdNaoCadOc == 2)
                continue;
            if (naOc) {
                quantidade = oc;
                // What the invoice already records for the grade.
                const QVariant gravada = m_consultas.QuantidadeNaNf(m_contexto.Produto, g.Grade, m_contexto.Nf);
                if (gravada.isValid() && !gravada.isNull() && (gravada.toDouble() != 0 || m_contexto.Alteracao))
                    quantidade = gravada.toDouble();
            }
        }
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
    if (digitada > mostrada && bloqueia)
        return {false, QStringLiteral("Quantidade da NF está maior que a quantidade da OC!"), std::nullopt};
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
