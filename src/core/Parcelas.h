#pragma once

#include <QDate>
#include <QString>

class TConexao;
class TDataSet;

// Instalments of a payment term (CONDPAG row: NumParcelas, Prazo1..7,
// Percent1..7, VencerNoDia, Carencia) appended to a target dataset.
//
// Fields of the target that are filled when present: CodDocto (document +
// "-" + "A", "B", ...), Dt_Vencimento, ValorDocto, ValorDesc (0), Dt_Emissao,
// CodCliente, CodVendedor, CodPrazo, TipoPedido, CodPedido, Situacao,
// ValorPago.
struct TDadosParcelas {
    QString Documento;
    double Valor = 0;
    QString CodCliente;
    QDate Data;              // issue date the days are counted from
    QString CodPrazo;
    QString CodVendedor;
    QString TipoPedido;
    QString CodPedido;
    // Settlement of receivables due at sight: "S" an instalment due on the
    // issue date is appended paid (Situacao "2", ValorPago = value), "2" it
    // is not appended, anything else it is appended open (Situacao "1",
    // ValorPago 0).
    QString LiquidarDocAVistaRec = QStringLiteral("S");
};

// Letters of instalment n (1 "A" ... 26 "Z", 27 "AA", 53 "BA").
QString FLetrasParcela(int n);

// Due day rule: day `dia` of the month of `inicio` when the start day is
// below it, else of the following month; lowered until the date exists.
QDate FProximoVencimento(int dia, const QDate& inicio);

// Looks the term up in `prazos` (field CodPrazo; a forward-only dataset is
// searched from its current row) and appends the instalments
// to `destino` (opened when inactive). An unknown term shows
// "Código do prazo não cadastrado!" / "Contas a pagar não será gerado!"
// and appends nothing. True when the term was found.
bool PGeraParcelas(TDataSet& prazos, TDataSet& destino, const TDadosParcelas& dados);

// The same, reading the term from CONDPAG on the connection.
bool PGeraParcelas(TConexao* conexao, TDataSet& destino, const TDadosParcelas& dados);
