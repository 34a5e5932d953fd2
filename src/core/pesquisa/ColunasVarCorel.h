#pragma once

// Report-column settings over VARCOREL: the rows read and saved, apart from
// the dialog and the report grids.

#include <QPointer>
#include <QString>
#include <QVector>

class TTable;

// The caller's VARCOREL table (filtered to one report) the dialog lists and
// reorders, and the report name (NOMEFORM) the choice is kept under.
QPointer<TTable>& TabelaVarCorel();
QString& NomeRelatorioVarCorel();

// The report's columns in order (at most 100): table, field, default order.
struct TColunaRelatorio {
    QString tabela;
    QString campo;
    int ordem = 0;
};
QVector<TColunaRelatorio>& ColunasRelatorio();
constexpr int MaxColunasRelatorio = 100;

// "update <table> set Ordem = OrdPad" on the whole table, then copies Tabela,
// Campo and OrdPad of each row of the component into the column array.
void PCarregaOrdemPadraoVarCorel(TTable& tabela);
// Saves the current choice: every column "not selected", then each column of
// the array selected with its position; empties the array.
void PGravaOrdemVarCorel(TTable& tabela);

// One VARCOREL row as the column dialog lists it.
struct TLinhaVarCorel {
    QString tabela, campo, descricao;
    int ordPad = 0;
    bool padrao = false;
};
// The table's rows in ORDEM order (the table is opened when closed).
QVector<TLinhaVarCorel> FLeColunasVarCorel(TTable& t);
// Saves a choice in one transaction: per row, ORDEM and SELECIONADO from the
// row's position (posicao, by index of linhas; -1 not chosen: 999 and "N"),
// also ORDPAD and PADRAO when padrao; then the column array holds the chosen
// columns in position order.
void PGravaEscolhaVarCorel(TTable& t, const QVector<TLinhaVarCorel>& linhas, const QVector<int>& posicao, bool padrao);

// The warning shown when the report has no rows in VARCOREL.
QString FAvisoSemColunasVarCorel(const QString& relatorio);
