#pragma once

#include <QString>

class QWidget;
class TConexao;

// The payment authorisation of a purchase invoice (one form per payable of
// the invoice), or of its freight bill (the carrier's freight payables), as
// a text report through the print-destination dialog. After printing, the
// invoice's copy counter (VEZESEMITIDAAUTORIZ, or VIAFRETE for the freight)
// goes up by one, so the next print is labelled as a copy. False when
// cancelled or when the invoice has no payable to authorise.
bool PImprimeAutorizacaoPagamento(QWidget* pai, TConexao* conexao, const QString& codEmpresa,
                                  const QString& codFornec, const QString& numeroNf, bool frete);
