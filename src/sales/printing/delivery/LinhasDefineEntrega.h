#pragma once

// The rows of "Define Entregas" as values: built from the delivery's items
// and back, the checks of a planned date and of the whole plan before it is
// confirmed, regrouping a product's rows, the double-click on the type, the
// release events and their log. No widgets: the window shows the rows.

#include "sales/printing/delivery/DefineEntrega.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// One row of the grid: its ten columns, in the grid's order.
struct TLinhaDefineEntrega {
    enum Coluna { CProduto, CDescricao, CQtde, CTipo, CData, CObs, CFilial, CStatus, CTipoOrigem, CStatusCodigo, NumColunas };
    QString Celulas[NumColunas];
    QString& operator[](int c) { return Celulas[c]; }
    const QString& operator[](int c) const { return Celulas[c]; }
};
using TLinhasDefineEntrega = QVector<TLinhaDefineEntrega>;

// A row of the redistribution dialog: a part of the row's quantity on a date.
struct TLinhaRedistribuicao {
    QString Data, Quantidade, Observacao, Produto, CodProduto, TipoEntrega, FilialRetirada;
};

// The date of a row without one, and a date cell with no digits.
QString FSemDataEntrega();
bool FDataEntregaVazia(const QString& texto);
// The status a delivery type shows ("" for none).
QString FStatusDoTipoEntrega(const QString& tipo);

// The items' rows (a type-less item is "R"), rows without a product left out.
TLinhasDefineEntrega FLinhasDosItensEntrega(const QList<TItemEntrega>& itens);
// The rows with a description, as the confirmed items.
QList<TItemEntrega> FItensDasLinhasEntrega(const TLinhasDefineEntrega& linhas);

// The planned date typed in a row: completed and accepted, or refused with
// the message (and its title) and the text the cell takes back.
struct TDataPrevistaEntrega {
    QString Texto, Mensagem, Titulo;
    bool Aceita() const { return Mensagem.isEmpty(); }
};
TDataPrevistaEntrega FChecaDataPrevistaEntrega(const QString& texto, const QDate& movimento);

// Every row checked before the confirmation; the first refused (row,
// column, message). The rows of types R and E lose their branch as they pass.
struct TRecusaLinhaEntrega {
    int Linha = -1;
    int Coluna = 0;
    QString Mensagem;
    explicit operator bool() const { return Linha >= 0; }
};
TRecusaLinhaEntrega FChecaLinhasEntrega(TLinhasDefineEntrega& linhas, const QDate& movimento);

// The release event of the rows turned into `tipo` from another type: the
// text followed by "[code]" of each, when the event asks a password and
// some row did; else empty.
QString FEventoTipoEntrega(const TLinhasDefineEntrega& linhas, const QString& evento, const QString& tipo,
                           const QString& texto);
// The log rows of the releases given (eventos 6: another branch, 4: purchase).
QList<TLogEntrega> FLogsLiberacaoEntrega(const TLinhasDefineEntrega& linhas, const QStringList& eventos,
                                         const QString& documento);

// The product's rows summed into the row `atual`, the others (and rows
// without a product) taken out; answers the row's new index (-1: none).
int FReagrupaLinhasEntrega(TLinhasDefineEntrega& linhas, int atual, const QString& formato);
// The row `atual` spread over the redistribution's rows (the first keeps
// the row's origin and status code).
void PRedistribuiLinhaEntrega(TLinhasDefineEntrega& linhas, int atual, const QList<TLinhaRedistribuicao>& novas);
// The double-click on the type: R becomes E for the movement day, any other
// type R; the remark and the branch are cleared.
void PAlternaTipoEntrega(TLinhaDefineEntrega& l, const QDate& movimento);

// ---- Redistribution of a row over dates ------------------------------------

// A quantity typed with a decimal comma and optional thousands points.
bool FLeQuantidadeEntrega(QString texto, double& valor);
// What a cell of the redistribution takes back: its new text (null: kept),
// and the refusal told, as information or a warning with its title.
struct TCelulaRedistribuicao {
    QString Texto, Mensagem, Titulo;
    bool Informacao = false;
    bool Aceita() const { return Mensagem.isEmpty(); }
};
// The date typed: completed; refused when empty (only on Ok), invalid or
// before today.
TCelulaRedistribuicao FChecaDataRedistribuicao(const QString& texto, bool noOk);
// The quantity typed in the product's mask (an unreadable one is 0 while
// keying): refused when it loses fractions or is not positive.
TCelulaRedistribuicao FChecaQuantidadeRedistribuicao(const QString& texto, const QString& mascara, bool noOk);
// The rows' sum against the row's quantity (ten-thousandths); empty when equal.
QString FDivergenciaRedistribuicao(qint64 item, qint64 soma);
