#pragma once

// Delivery slips of a point-of-sale order: one set of pages per delivery
// type with the goods to hand over, each page in the copies PARAMENTREGA
// asks for that type, and the purchase-note slip when goods are to be
// bought. Printed as a text report after the print-destination dialog.

#include <QString>

// tipoImpressao: "" all rows and the exchange rows; "Entrega" only E, C
// and S; "Retira" only R and L.
void ImprimeEntrega(const QString& documento, const QString& tipo, const QString& codEmpresa, const QString& nomeRelatorio,
                    const QString& tipoImpressao);
