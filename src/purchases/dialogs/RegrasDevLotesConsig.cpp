/*
 * Holds one returned item and its consigned lots, indexed as the rows of the lot grid. Typed
 * quantities arrive as a list of texts in the same row order. ConfereLinha checks a row against
 * its lot's balance and against the running total of the rows up to it. ConfereTotal requires the
 * whole list to equal the item's quantity, and Linhas turns the typed texts into lot movement
 * lines. Quantities are compared after rounding to four decimals.
 */
#include "purchases/dialogs/RegrasDevLotesConsig.h"

#include "core/FuncoesNumero.h"

#include <QLocale>

namespace {

// An invalid date becomes an empty cell.
QString DataDevLotesConsig(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TRegrasDevLotesConsig::TRegrasDevLotesConsig(TItemDevLotesConsig item, QList<TLoteConsignado> lotes)
    : m_item(std::move(item)), m_lotes(std::move(lotes))
{
}

bool TRegrasDevLotesConsig::Quantidade(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    // Dots are taken as thousands separators and the comma as the decimal mark: "1.234,5" becomes
    // "1234.5" and parses to 1234.5.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

QString TRegrasDevLotesConsig::Mascara(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QStringList TRegrasDevLotesConsig::Celulas(int lote, const QList<TMvLoteTmp>& escolhidos) const
{
    const TLoteConsignado& l = m_lotes.at(lote);
    double escolhida = 0;
    // Adds up every earlier choice for the same product and lot, so a lot chosen twice shows the
    // total.
    for (const TMvLoteTmp& e : escolhidos)
        if (e.CodProd == m_item.CodProd && e.CodLote == l.CodLote)
            escolhida += e.Quantidade;
    return {l.CodLote,   DataDevLotesConsig(l.DtFabricacao), DataDevLotesConsig(l.DtValidade),
            l.Documento, Mascara(l.Saldo),                   escolhida > 0 ? Mascara(escolhida) : QString()};
}

double TRegrasDevLotesConsig::Soma(const QStringList& digitadas, int ate) const
{
    double soma = 0;
    // Rows past the end of the list are ignored, and unreadable texts count as zero.
    for (int l = 0; l <= ate && l < digitadas.size(); ++l) {
        double v = 0;
        if (Quantidade(digitadas.at(l), v))
            soma += v;
    }
    return soma;
}

QString TRegrasDevLotesConsig::ConfereLinha(const QStringList& digitadas, int lote, QString& mostra) const
{
    const QString texto = digitadas.value(lote).trimmed();
    mostra = texto;
    if (texto.isEmpty())
        return QString();
    double q = 0;
    if (!Quantidade(texto, q))
        return QStringLiteral("Valor invalido para a quantidade.");
    if (q <= 0)
        return QStringLiteral("A quantidade não pode ser menor ou igual a zero.");
    if (ArredondaCasas(4, q) > ArredondaCasas(4, m_lotes.value(lote).Saldo))
        return QStringLiteral("A quantidade informada não pode ser maior que a quantidade disponível.");
    // The running sum includes this row and every row above it. With an item of 10, rows "4" and
    // "7" refuse the second row, since 11 > 10.
    if (ArredondaCasas(4, Soma(digitadas, lote)) > ArredondaCasas(4, m_item.Quantidade))
        return QStringLiteral("A quantidade de lotes não pode se superior à quantidade da venda!");
    // An accepted "1234,5" is shown back as "1.234,50".
    mostra = Mascara(q);
    return QString();
}

QString TRegrasDevLotesConsig::ConfereTotal(const QStringList& digitadas) const
{
    const double soma = ArredondaCasas(4, Soma(digitadas, int(digitadas.size()) - 1));
    const double item = ArredondaCasas(4, m_item.Quantidade);
    // Exact equality after rounding is required; totals both under and over are refused.
    if (soma == item)
        return QString();
    return soma < item ? QStringLiteral("A quantidade informada para os lotes não pode ser menor que a "
                                        "quantidade total do produto")
                       : QStringLiteral("A quantidade informada para os lotes não pode ser maior que a "
                                        "quantidade total do produto");
}

QList<TMvLoteTmp> TRegrasDevLotesConsig::Linhas(const QStringList& digitadas) const
{
    QList<TMvLoteTmp> linhas;
    for (int l = 0; l < digitadas.size() && l < m_lotes.size(); ++l) {
        double v = 0;
        // Unreadable and zero rows make no line, and rows beyond the lot list are dropped.
        if (!Quantidade(digitadas.at(l), v) || v == 0)
            continue;
        const TLoteConsignado& lote = m_lotes.at(l);
        TMvLoteTmp t;
        t.CodEmpresa = m_item.CodEmpresa;
        t.Documento = m_item.NumeroNf;
        t.CodProd = m_item.CodProd;
        t.CodLote = lote.CodLote;
        t.Quantidade = v;
        t.DtFabricacao = lote.DtFabricacao;
        t.DtValidade = lote.DtValidade;
        // A lot without its own document takes the invoice number as its origin.
        t.DoctoOrig = lote.Documento.isEmpty() ? m_item.NumeroNf : lote.Documento;
        t.CodFornec = m_item.CodFornec;
        linhas << t;
    }
    return linhas;
}
