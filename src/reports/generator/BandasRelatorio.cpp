/*
 * Implements a report layout's bands and fields. A field evaluates its expression each time it is
 * asked, with the context's user functions and identifier resolver. PAcumula folds each value into
 * a count, a sum and numeric or text bounds, and PGuardaValor and FMudou compare the current value
 * with the one last kept. FTexto prints by the field's operation and type. PZera restarts a
 * field's accumulators, and a band gives its printed height and its children.
 */
#include "reports/generator/BandasRelatorio.h"

#include "core/FuncoesTexto.h"
#include "core/FormataMascara.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

// Turns a count of days from 1899-12-30, with a fraction of a day, into a date and time rounded to
// the millisecond. Example: 1.5 gives 1899-12-31 12:00.
QDateTime DataHoraDeDias(double dias)
{
    const qint64 ms = qint64(std::llround(dias * 86400000.0));
    qint64 dia = ms / 86400000;
    qint64 resto = ms % 86400000;
    if (resto < 0)
        resto = -resto;
    return QDateTime(QDate(1899, 12, 30).addDays(dia), QTime::fromMSecsSinceStartOfDay(int(resto)));
}

} // namespace

QString FLiteralTexto(const QString& texto) { return QuotedStr(texto); }

void TCampoBanda::PZera()
{
    m_contador = 0;
    m_soma = 0;
    // The numeric bounds start beyond ordinary values, so the first value sets both.
    m_maior = -9.9E100;
    m_menor = 9.9E100;
    m_temTexto = false;
    m_maiorTexto.clear();
    m_menorTexto.clear();
    m_temGuardado = false;
    m_guardado.clear();
    m_ultimo.reset();
}

TExpressao TCampoBanda::FAvalia() const
{
    return FInterpretaExpressao(expressao, m_contexto ? m_contexto->funcoes : nullptr,
                                m_contexto ? m_contexto->resolve : TResolveIdentificador());
}

void TCampoBanda::PAcumula()
{
    m_ultimo.reset();
    m_ultimo = FAvalia();
    ++m_contador;
    // Date-time, real and integer values feed the numeric accumulators. Anything else is compared
    // as text, and the first text sets both text bounds.
    const int t = m_ultimo->FTipoValor();
    if (t == tvDataHora || t == tvReal || t == tvInteiro) {
        const double v = m_ultimo->FValorReal();
        m_soma += v;
        if (v > m_maior)
            m_maior = v;
        if (v < m_menor)
            m_menor = v;
    } else {
        const QString v = m_ultimo->FValorTexto();
        if (!m_temTexto) {
            m_maiorTexto = m_menorTexto = v;
            m_temTexto = true;
        } else {
            if (v > m_maiorTexto)
                m_maiorTexto = v;
            if (v < m_menorTexto)
                m_menorTexto = v;
        }
    }
}

void TCampoBanda::PReavalia()
{
    // Fields with a totals operation keep their accumulated value; only plain fields, whose
    // operation is not in this list, are evaluated again.
    if (QStringLiteral("SACMNX").contains(operacao))
        return;
    m_ultimo = FAvalia();
}

void TCampoBanda::PGuardaValor()
{
    m_guardado = FAvalia()->FValorTexto();
    m_temGuardado = true;
}

// True before any value is kept, and after that whenever the value's text differs from the kept
// one. The kept value is not updated here.
bool TCampoBanda::FMudou()
{
    const QString v = FAvalia()->FValorTexto();
    return !m_temGuardado || v != m_guardado;
}

QString TCampoBanda::FTextoData(double valor) const
{
    if (!mascara.isEmpty())
        return FFormataDataPicture(mascara, DataHoraDeDias(valor));
    return FTextoDataHora(valor);
}

QString TCampoBanda::FTextoNumero(double valor) const
{
    if (!mascara.isEmpty())
        return FFormataNumeroPicture(mascara, valor);
    return FTextoReal(valor);
}

QString TCampoBanda::FTexto() const
{
    // Type 1 prints as a date and type 2 through the number mask. A text field prints its totals
    // as plain reals.
    auto porTipo = [&](double valor) {
        if (tipo == 1)
            return FTextoData(valor);
        if (tipo == 2)
            return FTextoNumero(valor);
        return FTextoReal(valor);
    };
    switch (operacao.unicode()) {
    case 'S':
    case 'A': return porTipo(m_soma);
    case 'C': return porTipo(m_contador);
    // The average prints nothing when nothing was counted, rather than dividing by zero.
    case 'M': return m_contador == 0 ? QString() : porTipo(m_soma / m_contador);
    case 'N':
        // On a text field, min and max give the text bounds, which stay empty until some text is
        // accumulated.
        if (tipo == 0)
            return m_menorTexto;
        return porTipo(m_menor);
    case 'X':
        if (tipo == 0)
            return m_maiorTexto;
        return porTipo(m_maior);
    // A plain field prints its last evaluation, or nothing when it has none or that value is
    // empty.
    default:
        if (!m_ultimo || m_ultimo->FVazio())
            return {};
        if (tipo == 1)
            return FTextoData(m_ultimo->FValorDataHora());
        if (tipo == 2)
            return FTextoNumero(m_ultimo->FValorReal());
        return m_ultimo->FValorTexto();
    }
}

int TBanda::FAltura() const
{
    if (!impressa)
        return 0;
    // A band that is not printed takes no lines, and each border other than 2 adds one line.
    // Example: height 3 with a top border of 1 and a bottom border of 2 takes 4 lines.
    return altura + (bordaSup != 2 ? 1 : 0) + (bordaInf != 2 ? 1 : 0);
}

std::vector<TBanda*> TBanda::FFilhos() const
{
    std::vector<TBanda*> r;
    for (const auto* b : {&cabecalhoPagina, &cabecalhoGrupo, &proximoNivel, &rodapeGrupo, &rodapePagina})
        if (*b)
            r.push_back(b->get());
    return r;
}
