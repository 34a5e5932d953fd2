/*
 * Validates and totals the lot rows of an item, kept as plain string lists, and turns them into
 * stock-unit lots. ConfereCelula judges one cell by its column, reading other cells where needed:
 * every row's lot for duplicates, and the row's manufacture date for the validity. PedeNovaLinha,
 * Completa and FechaComItem compare the running Total with the item quantity given to the
 * constructor, and Lotes converts each row with the given conversion. Quantities are read and
 * shown in Brazilian notation with the constructor's decimals.
 */
#include "purchases/entry/GradeLoteEntProd.h"

#include "core/FuncoesData.h"

#include <QLocale>
#include <cmath>

namespace {

// Rounds half away from zero to casas decimals: 2.3456789 at 5 gives 2.34568, so totals built from
// binary sums can be compared for equality.
double ArredondaGradeLote(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// Brazilian notation to the C form: the dots go first, then the comma becomes the point, so
// "1.234,50" reads as 1234.50.
QString NormalizaQtdeGradeLote(QString t)
{
    t = t.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// An out-of-range row or column gives an empty cell, so short rows and bad indexes read as blank.
QString CelulaGradeLote(const QVector<QStringList>& linhas, int linha, int coluna)
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0 || coluna >= linhas[linha].size())
        return {};
    return linhas[linha][coluna];
}

QString DataGradeLote(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TGradeLoteEntProd::TGradeLoteEntProd(int casas, double qtdeItem, const QDate& hoje, bool validadeEmDias)
    : m_casas(casas), m_qtdeItem(qtdeItem), m_hoje(hoje), m_validadeEmDias(validadeEmDias)
{
}

QString TGradeLoteEntProd::FormataQtde(double v) const
{
    // The locale is built once; 1234.5 with two decimals shows as "1.234,50".
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v, 'f', m_casas);
}

double TGradeLoteEntProd::Quantidade(const QString& texto) { return NormalizaQtdeGradeLote(texto).toDouble(); }

// Only the digits count, grouped two, two and four with slashes as far as they go, and the partial
// mask is handed to CompletaData: six digits become "dd/MM/yy".
QString TGradeLoteEntProd::DataDigitada(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString mascara = digitos.left(2);
    if (digitos.size() > 2)
        mascara += QLatin1Char('/') + digitos.mid(2, 2);
    if (digitos.size() > 4)
        mascara += QLatin1Char('/') + digitos.mid(4, 4);
    return CompletaData(mascara);
}

TCelulaLoteEntProd TGradeLoteEntProd::ConfereCelula(const QVector<QStringList>& linhas, int linha, int coluna) const
{
    auto recusa = [](const QString& mensagem, const QString& valor, bool informacao = false) {
        TCelulaLoteEntProd r;
        r.Aceita = false;
        r.Mensagem = mensagem;
        r.Texto = valor;
        r.Informacao = informacao;
        return r;
    };
    auto aceita = [](const QString& valor) {
        TCelulaLoteEntProd r;
        r.Texto = valor;
        return r;
    };
    const QString bruto = CelulaGradeLote(linhas, linha, coluna);
    const QString texto = bruto.trimmed();
    switch (coluna) {
    case ColLote:
        if (texto.isEmpty())
            return recusa(QStringLiteral("Nº do lote não pode ficar em branco."), QString());
        if (texto.size() > 20)
            return recusa(QStringLiteral("Nº do lote não pode conter mais de 20 posições"), QString());
        // The lot must differ, after trimming, from the lot of every other row.
        for (int l = 0; l < linhas.size(); ++l)
            if (l != linha && CelulaGradeLote(linhas, l, ColLote).trimmed() == texto)
                return recusa(QStringLiteral("Nº de lote já cadastrado para esta nota."), QString());
        return aceita(bruto);
    case ColQtde: {
        // Zero in the grid's own format counts as blank: with two decimals "0,00" is refused just
        // like "".
        if (texto.isEmpty() || texto == FormataQtde(0))
            return recusa(QStringLiteral("Quantidade não pode ficar em branco."), FormataQtde(0));
        bool ok = false;
        const double q = NormalizaQtdeGradeLote(texto).toDouble(&ok);
        if (!ok)
            return recusa(QStringLiteral("Valor inválido para quantidade."), FormataQtde(0));
        // More than the item's quantity is an information and clears the cell; it is checked
        // before the zero test, so a negative quantity reaches the next check instead.
        if (q > m_qtdeItem)
            return recusa(QStringLiteral("Quantidade do lote não pode ser maior que a quantidade do item."), QString(),
                          true);
        if (q <= 0)
            return recusa(QStringLiteral("Quantidade do lote tem que ser maior que 0 (zero)."), FormataQtde(0));
        // The accepted quantity is rewritten in the grid format: "1234,5" with two decimals
        // becomes "1.234,50".
        return aceita(FormataQtde(q));
    }
    case ColFabricacao: {
        if (texto.isEmpty())
            return recusa(QStringLiteral("Data de fabricação não pode ficar em branco."), QString());
        const QString data = DataDigitada(texto);
        const QDate d = FTextoParaData(data);
        if (!d.isValid())
            return recusa(QStringLiteral("Data de fabricação inválida."), QString());
        // A future manufacture is refused only when the movement date is valid.
        if (m_hoje.isValid() && d > m_hoje)
            return recusa(QStringLiteral("Data de fabricação não pode ser maior que a data atual."), QString());
        return aceita(data);
    }
    case ColValidade: {
        // An empty validity becomes the far date, shown for confirmation.
        if (texto.isEmpty())
            return recusa(QString(), QStringLiteral("31/12/2999"));
        QString data = texto;
        const QDate fabricacao = FTextoParaData(CelulaGradeLote(linhas, linha, ColFabricacao).trimmed());
        // With validity in days, a number without a slash counts from the manufacture date: "30"
        // on a valid manufacture gives that date plus 30 days; without a valid manufacture the
        // digits go on as a typed date.
        if (m_validadeEmDias && !texto.contains(QLatin1Char('/'))) {
            bool ok = false;
            const int dias = texto.toInt(&ok);
            if (ok && fabricacao.isValid())
                data = DataGradeLote(fabricacao.addDays(dias));
        }
        data = DataDigitada(data);
        const QDate d = FTextoParaData(data);
        if (!d.isValid())
            return recusa(QStringLiteral("Data de validade inválida."), QString());
        // A validity earlier than the movement date or than the manufacture is refused; each limit
        // applies only when its own date is valid.
        if ((m_hoje.isValid() && d < m_hoje) || (fabricacao.isValid() && d < fabricacao))
            return recusa(QStringLiteral("Data de validade não pode ser menor que a data atual ou de fabricação."),
                          QString());
        return aceita(data);
    }
    default:
        return aceita(bruto);
    }
}

bool TGradeLoteEntProd::LinhaCompleta(const QStringList& linha)
{
    const QVector<QStringList> l{linha};
    // The manufacturer is not needed, and a zero or unreadable quantity makes the row incomplete.
    return !CelulaGradeLote(l, 0, ColLote).trimmed().isEmpty() && Quantidade(CelulaGradeLote(l, 0, ColQtde)) != 0 &&
           !CelulaGradeLote(l, 0, ColFabricacao).trimmed().isEmpty() &&
           !CelulaGradeLote(l, 0, ColValidade).trimmed().isEmpty();
}

double TGradeLoteEntProd::Total(const QVector<QStringList>& linhas)
{
    double total = 0;
    for (int l = 0; l < linhas.size(); ++l)
        total += Quantidade(CelulaGradeLote(linhas, l, ColQtde));
    return total;
}

bool TGradeLoteEntProd::PedeNovaLinha(const QVector<QStringList>& linhas) const
{
    // Example: item 10, two complete rows of 4 and 3 total 7, so a new row is asked; an empty grid
    // never asks.
    return !linhas.isEmpty() && LinhaCompleta(linhas.last()) && m_qtdeItem > Total(linhas);
}

// At or above the item's quantity, while FechaComItem asks for equality at five decimals: lots of
// 10.5 for an item of 10 are complete but do not close.
bool TGradeLoteEntProd::Completa(const QVector<QStringList>& linhas) const { return m_qtdeItem <= Total(linhas); }

bool TGradeLoteEntProd::FechaComItem(const QVector<QStringList>& linhas) const
{
    return ArredondaGradeLote(Total(linhas), 5) == ArredondaGradeLote(m_qtdeItem, 5);
}

TGradeLoteEntProd::TFabricante TGradeLoteEntProd::FabricanteDaLinha(const QStringList& linha, bool obrigatorio)
{
    const QVector<QStringList> l{linha};
    const QString fabricante = CelulaGradeLote(l, 0, ColFabricante).trimmed();
    if (!fabricante.isEmpty() && fabricante != QLatin1String("-"))
        return TFabricante::Informado;
    // A row without a lot passes even when the manufacturer is required.
    return obrigatorio && !CelulaGradeLote(l, 0, ColLote).trimmed().isEmpty() ? TFabricante::Falta
                                                                              : TFabricante::Vazio;
}

QList<TLoteEntrada> TGradeLoteEntProd::Lotes(const QVector<QStringList>& linhas,
                                             const TLotesEntProd::TConversao& conversao,
                                             const QList<TLoteEntrada>& anteriores)
{
    QList<TLoteEntrada> lotes;
    for (int l = 0; l < linhas.size(); ++l) {
        TLoteEntrada lote;
        lote.CodLote = CelulaGradeLote(linhas, l, ColLote).trimmed();
        // The typed quantity goes to the stock unit through conversao.ParaEstoque.
        lote.Quantidade = conversao.ParaEstoque(Quantidade(CelulaGradeLote(linhas, l, ColQtde)));
        lote.DtFabricacao = FTextoParaData(CelulaGradeLote(linhas, l, ColFabricacao).trimmed());
        lote.DtValidade = FTextoParaData(CelulaGradeLote(linhas, l, ColValidade).trimmed());
        lote.Fabricante = CelulaGradeLote(linhas, l, ColFabricante).trimmed().left(5);
        // A previous lot with the same code passes on what was already taken from it; a new code
        // keeps the default.
        for (const TLoteEntrada& antigo : anteriores)
            if (antigo.CodLote == lote.CodLote)
                lote.QtdeBaixada = antigo.QtdeBaixada;
        lotes << lote;
    }
    return lotes;
}

bool TGradeLoteEntProd::LoteMovimentado(const QList<TLoteEntrada>& lotes, const QString& codLote)
{
    for (const TLoteEntrada& l : lotes)
        if (l.CodLote == codLote && l.QtdeBaixada > 0)
            return true;
    return false;
}

bool TGradeLoteEntProd::LotesFechamComItem(const QList<TLoteEntrada>& lotes, double qtdeEstoque)
{
    double total = 0;
    for (const TLoteEntrada& l : lotes)
        total += l.Quantidade;
    // Six decimals here, against five for the grid total in FechaComItem.
    return ArredondaGradeLote(total, 6) == ArredondaGradeLote(qtdeEstoque, 6);
}
