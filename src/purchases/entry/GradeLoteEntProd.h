#pragma once

#include "purchases/entry/LotesEntProd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The verdict on one cell of the lot grid: what the cell holds afterwards,
// and the refusal (its text, and whether it is an information rather than
// a warning). A refused cell without text is completed and asked again.
struct TCelulaLoteEntProd {
    bool Aceita = true;
    QString Texto;
    QString Mensagem;
    bool Informacao = false;
};

// The lot grid of an item as typed, without widgets: each row holds the
// cells lot, quantity (entry unit), manufacture date, validity date and
// manufacturer. The checks of the cells, the running total and the lots
// the grid becomes.
class TGradeLoteEntProd
{
public:
    enum Coluna { ColLote = 0, ColQtde, ColFabricacao, ColValidade, ColFabricante, ColQtdeEstoque };

    // casas: decimals of the quantities; qtdeItem: the item's quantity
    // (entry unit); hoje: the movement date.
    TGradeLoteEntProd(int casas, double qtdeItem, const QDate& hoje, bool validadeEmDias);

    QString FormataQtde(double v) const;
    // A quantity as shown ("1.234,50").
    static double Quantidade(const QString& texto);
    // A typed date: its digits in the date mask, completed.
    static QString DataDigitada(const QString& texto);

    // The check of the cell at (linha, coluna) of linhas.
    TCelulaLoteEntProd ConfereCelula(const QVector<QStringList>& linhas, int linha, int coluna) const;
    // Lot, quantity and both dates filled.
    static bool LinhaCompleta(const QStringList& linha);
    static double Total(const QVector<QStringList>& linhas);
    // After a row is accepted: a new row while the last is complete and
    // the lots do not reach the item's quantity yet.
    bool PedeNovaLinha(const QVector<QStringList>& linhas) const;
    // The lots reach the item's quantity (Ok moves there).
    bool Completa(const QVector<QStringList>& linhas) const;
    // The lots add up to the item's quantity (the Ok of the panel).
    bool FechaComItem(const QVector<QStringList>& linhas) const;
    // The manufacturer of a row at the Ok of the panel: none (passes), missing
    // although required for a row with a lot, or typed (to be looked up).
    enum class TFabricante { Vazio, Falta, Informado };
    static TFabricante FabricanteDaLinha(const QStringList& linha, bool obrigatorio);
    // The rows as lots in the stock unit; a lot already saved keeps what
    // sales took from it.
    static QList<TLoteEntrada> Lotes(const QVector<QStringList>& linhas, const TLotesEntProd::TConversao& conversao,
                                     const QList<TLoteEntrada>& anteriores);
    // A saved lot sales took from cannot be removed.
    static bool LoteMovimentado(const QList<TLoteEntrada>& lotes, const QString& codLote);
    // The item check: the lots (stock unit) add up to the item's quantity.
    static bool LotesFechamComItem(const QList<TLoteEntrada>& lotes, double qtdeEstoque);

private:
    int m_casas;
    double m_qtdeItem;
    QDate m_hoje;
    bool m_validadeEmDias;
};
