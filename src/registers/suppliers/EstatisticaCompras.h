#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The purchase statistics and the overdue summary of a customer's history,
// computed over the rows its queries return.

// One invoiced order (or quote that became one): code, date and total.
struct TCompraCliente {
    QString codigo;
    QDate data;
    double valor = 0;
};

struct TResumoCompras {
    bool vazio = true;        // no purchase: the boxes stay cleared
    TCompraCliente primeira;  // the first row (rows come ordered by date, code)
    TCompraCliente ultima;    // the last row
    TCompraCliente maior;     // the greatest total; the earliest of equal ones
    double total = 0;         // "Total compra"
    int quantidade = 0;       // "Total pedidos"
    double media = 0;         // "Média pedidos:"
};

// One row of the overdue summary: late documents, their days late added up
// and the most days late.
struct TLinhaAtraso {
    int numeroAtrasos = 0;
    int totalAtraso = 0;
    int maiorAtraso = 0;
};

struct TResumoAtrasos {
    int media = 0; // "Média de Atraso": whole days, 0 without late documents
    int maior = 0; // "Maior Atraso"
};

class TEstatisticaCompras
{
public:
    // The purchases in the order the query gives them (date, then code).
    static TResumoCompras FResume(const QList<TCompraCliente>& compras);
    // The divisor of the monthly average: 3 with the three-month average
    // for a customer registered more than 90 days ago; otherwise the whole
    // 30-day months since the registration, at least 1.
    static int FDivisorMedia(const QDate& cadastro, const QDate& hoje, bool media3Meses);
    // Whether the average covers only the last 90 days.
    static bool FUsaUltimos3Meses(const QDate& cadastro, const QDate& hoje, bool media3Meses);
    // The summary over the rows of the overdue query (open and settled late).
    static TResumoAtrasos FResumeAtrasos(const QList<TLinhaAtraso>& linhas);
    // "Documento": type + "/" + code (the "/" only when both are present),
    // at most 18 characters.
    static QString FDocumentoAtraso(const QString& tipo, const QString& codigo);
};
