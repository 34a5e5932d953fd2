#pragma once

#include "core/pesquisa/ColunasVarCorel.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <QString>
#include <QVector>

class QCheckBox;
class QListWidget;
class QTableWidget;
class TTable;

// Report-column grids over VARCOREL, laid out on the report screens.

// Lays out a report's columns from the VARCOREL component, read in the
// order NOMEFORM, ORDEM (the component is re-read first; its own order is
// not touched): the rows with SELECIONADO "S" when usaSelecionados, else
// those with PADRAO "S". Per row, a new column of the title grid with
// DESCRICAO in row 0, and a row of the definition grid with, in columns 0
// to 10: TABELA, CAMPO, the title column, TAMANHO x 8 (pixel width),
// CALCULADO, FORMULA, TOTALCOL, "0", MASCARA, DESCRICAO, TAMANHO. The title
// grid is left with its title row and one spare row for the data; the
// totals grid gets one row with "0" per column; the widths of both grids
// come from definition column 3 (0 when empty). True when a column was taken.
bool FMontaGridsVarCorel(QTableWidget& titulos, QTableWidget& totais, QTableWidget& definicao, bool usaSelecionados,
                         TTable& varCorel);

// Finishes a filled report grid: drops the spare last row of the title grid
// (when blank), writes every number cell of the data rows and the totals
// with the column's MASCARA (definition column 8, found by the title column
// in definition column 2) and blanks the totals that are "0".
void PFormataGridRelatorio(QTableWidget& titulos, QTableWidget& totais, QTableWidget& definicao);

// "Configuração de Consultas e Relatórios": available columns (LbDisponiveis)
// and chosen ones (LbEscolhidos), moved with BtAdiciona, BtRemove, BtSobe,
// BtDesce; "Definir como Padrão" (CbPadrao) also saves them as the default.
class TFConfigVendas : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigVendas(QWidget* pai = nullptr);
    // Loads the table's rows; false (after the warning) when it has none.
    bool Carrega();
    bool Ok();

private:
    QVector<TLinhaVarCorel> m_linhas;
    QListWidget* m_disponiveis;
    QListWidget* m_escolhidos;
    QCheckBox* m_padrao;
};

extern QPointer<TFConfigVendas> FConfigVendas;

// "Configuração de Pesquisa": the columns of the search named by
// TabelaPesquisa() (LbCampos: checked ones are shown, in list order; BtSobe,
// BtDesce move them) and the decimals (EdDecimais), saved in CONFPESQUISA.
class TFConfPesq : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfPesq(QWidget* pai = nullptr);
    void Carrega();
    void Ok();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QListWidget* m_campos;
    class QSpinBox* m_decimais;
    bool m_carregado = false;
};

extern QPointer<TFConfPesq> FConfPesq;
