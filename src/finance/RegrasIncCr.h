#pragma once

// The rules of the customer credit entry apart from the screen: the document
// types it takes, how a document number is written for its type, the checks
// of the write-off type and of the values, and the receipt's lines.

#include "finance/ConsultasIncCr.h"

#include <QString>
#include <QStringList>

class TRegrasIncCr
{
public:
    // The document types, and the items of their lists ("51 - ...").
    static const QStringList& Tipos();
    static const QStringList& Itens();
    // The write-off list's first item: no write-off document.
    static QString ItemNenhum();

    // A type the entry takes; a write-off also takes "0" (none).
    static bool TipoValido(const QString& tipo, bool baixa);
    // The number as kept for its type: orders padded to 8 digits, cheque
    // settlements "VC" and 8 digits, the others as typed.
    static QString FormataDocumento(const QString& tipo, const QString& texto);
    // Types whose document is an order, and the cheque settlement.
    static bool TipoPedido(const QString& tipo);
    static bool TipoLiquidacao(const QString& tipo);
    // The list item a typed type shows (-1: none); the write-off list starts
    // with "none", shown for "0" and "00".
    static int ItemDoTipo(const QString& tipo, bool listaBaixa);

    // The write-off type typed ("00" becomes "0"); answers the warning when
    // it is refused (empty: accepted).
    static QString RecusaTipoBaixa(QString& tipo, bool baixa);
    // The movement value against the value already used (empty: accepted).
    static QString RecusaValor(double valor, double aproveitado);
    // A write-off whose value, with the ones the credit already has (less
    // the row's own value when it is altered), goes over the credit.
    static bool ExcedeCredito(double credito, double usado, double valor, double valorAnterior);

    // The option buttons the access level opens when nothing is being
    // done, the first one taking the focus; only the master user and the
    // administrator configure the accounts.
    static QList<const char*> BotoesDoNivel(const QString& nivel);
    static bool UsuarioConfigura(const QString& usuario);
    // The pattern's buttons shown: while a search's rows are listed only
    // "Voltar"; otherwise all but the search and the row moves.
    static bool BotaoVisivel(const QString& nome, bool listandoPesquisa);

    // The receipt of a credit: its lines and the footer.
    static QStringList LinhasRecibo(const TConsultasIncCr::TRecibo& r);
    static QString RodapeRecibo(const TConsultasIncCr::TRecibo& r);
};
