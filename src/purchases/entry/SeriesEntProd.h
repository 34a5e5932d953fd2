#pragma once

#include "purchases/dialogs/EstadoEntProd.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// Serial numbers of the items of a purchase invoice (CONTSER rows of type
// "01", document the invoice number, agent the supplier): when they are
// demanded, the checks before an item is saved, and what an alteration or a
// deletion may do with serials that have moved on since the entry.
// Holds no widgets; the writes run inside the caller's transaction.
class TSeriesEntProd
{
public:
    explicit TSeriesEntProd(TConexao* conexao);

    // PARAFAT.CONTROLESERIE.
    bool FParametroControlaSerie() const;
    // PRODUTO.CONTROLESERIE of the product.
    bool FControlaSerie(const QString& codProd) const;
    // Serials are demanded: the parameter, the product and an operation
    // that moves stock (CDOPERC.ATUALEST), all "S".
    bool FExigeSeries(const QString& codProd, const QString& codOper) const;

    // The saved serials of an item, each marked Bloqueado when the serial's
    // current movement is blocked, reserved or an exit.
    QList<TSerieEntrada> FSerieBloqueada(const QString& codEmpresa, const QString& numeroNf, const QString& codFornec,
                                         const QString& codProd) const;
    // Whether the serial's current row (product, serial, branch) is blocked.
    bool FSerieEstaBloqueada(const QString& codEmpresa, const QString& codProd, const QString& numSerie) const;
    // More units (rounded to 0 decimals) than CONTSER rows of the invoice for the product.
    bool FFaltaInformarNumSer(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                              const QString& codProd, double quantidade) const;

    // The serial part of the item check: the buffer must hold one serial per
    // unit (quantity truncated), and no saved serial of the item may be
    // blocked. Answers the refusal, empty when the item may be saved.
    QString FConfereSeries(const QList<TSerieEntrada>& buffer, const QString& codEmpresa, const QString& numeroNf,
                           const QString& codProd, double quantidade) const;
    // The quantity rule: a quantity below the serials typed for the product
    // is refused with this message; empty when accepted.
    static QString FConfereQuantidadeMinima(const QList<TSerieEntrada>& buffer, const QString& codProd,
                                            double quantidade);

    // Rewrites the item's CONTSER rows from the buffer (only when the buffer
    // belongs to the product): deletes the invoice's rows of the product and
    // inserts every buffered serial with the unit price as its cost.
    void PExcluiSeries(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                       const QString& codProd, double precoNf, const QList<TSerieEntrada>& buffer);
    // Removes the item's serials ("*": every product of the invoice) on
    // reversal. Answers the products whose serials moved on (quoted, joined
    // by ", " and " e "); those keep their rows. The others lose the
    // invoice's movement of each serial when it is still the newest.
    QString FApagaSerie(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                        const QString& codProd);
    // The refusal a reversal raises for FApagaSerie's answer.
    static QString MensagemSerieMovimentada(const QString& produtos, bool alteracao);
    // Deletes the invoice's serial rows (of one product when given), only
    // under PARAFAT.CONTROLESERIE "S".
    void PExcluiSeriesNota(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                           const QString& codProd);
    // The deletion refusal: operation letter "E" and rows of the invoice (of
    // the product, when given) no longer current give the warning; empty
    // otherwise.
    QString FVerificaSeriesMovimentadas(const QString& operacao, const QString& codEmpresa, const QString& codFornec,
                                        const QString& numeroNf, const QString& codProd) const;
    // Under PARAFAT.CONTROLESERIE "S": a current serial row of the document
    // (and of the product, when given) blocked, reserved or gone out.
    bool FNotaTemSerieBloqueada(const QString& codEmpresa, const QString& codProd, const QString& documento) const;

    // The serials typed for an item, one a row, before the dialog closes:
    // none longer than `tamanho` (the row is then emptied: `limpa`), none
    // twice, none empty. Answers the refusal and its row; empty when accepted.
    static QString FConfereSeriesDigitadas(const QStringList& series, int tamanho, int& linha, bool& limpa);
    // The serial typed on row `linha` (the rows above it typed before):
    // given, no longer than `tamanho`, not on a row above (by its first 20
    // characters). Answers the refusal, empty when accepted.
    static QString FConfereSerieDigitada(const QStringList& series, int linha, int tamanho, const QString& codProd);
    // A serial in stock already (in this branch, or in another one) or gone
    // out of it; the serial's own entry by this invoice and supplier does
    // not count. Answers the refusal, empty when the serial may enter.
    QString FConfereSerieEstoque(const QString& serie, const QString& codProd, const QString& codEmpresa,
                                 const QString& numeroNf, const QString& codFornec) const;
    // FConfereSerieEstoque for each row, in one read transaction: the first
    // refusal and its row (`linha`); empty when every serial may enter.
    QString FConfereSeriesEstoque(const QStringList& series, const QString& codProd, const QString& codEmpresa,
                                  const QString& numeroNf, const QString& codFornec, int& linha) const;
    // The serials of the product in a buffer, in its order.
    static QStringList FSeriesDoProduto(const QList<TSerieEntrada>& buffer, const QString& codProd);
    // The serial of the product is in the buffer, blocked.
    static bool FBloqueada(const QList<TSerieEntrada>& buffer, const QString& codProd, const QString& serie);
    // The automatic numbering from `inicio` to `fim` (the grid's rows when
    // empty), digits only, no longer than `tamanho`, at most `linhas`
    // numbers, each as wide as the wider end. Answers the refusal (empty
    // when the numbers are made; `limpa` when the ends are to be typed
    // again); nothing at all without a start.
    static QString FNumeracaoSeries(const QString& inicio, QString fim, int linhas, int tamanho, QStringList& numeros,
                                    bool& limpa);
    // The serial buffer after the dialog's Ok: other products' serials as
    // they were, then the product's rows in order; a serial known before
    // (`antes`) keeps its data, a new one is dated `data` at the cost `precoNf`.
    // `modelo` gives the product, branch, invoice and supplier.
    static QList<TSerieEntrada> FMontaBuffer(const QList<TSerieEntrada>& buffer, const QList<TSerieEntrada>& antes,
                                             const QStringList& series, const TSerieEntrada& modelo,
                                             const QDate& data, double precoNf);

private:
    TConexao* m_conexao;
};
