#pragma once

// "Inclusão de Cheques": a booklet of consecutive cheques, one per month,
// keyed from the cheque page's common data: first and last numbers and,
// optionally, the value of each; due dates and values corrected in a grid;
// the customer's credit limit checked; the cheques stored in the closing's
// cheque table and its totals.

#include "core/ui/FrmBasico.h"
#include "sales/closing/TotaisFechamentoPdv.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;
class TEditNumerico;

// A cell of the booklet's grid typed: whether it holds, the text it then
// shows (a value refused empties the row's due date instead), and the warning.
struct TCelulaSerieCheques {
    bool Valida = true;
    QString Texto, Aviso;
};

// The cheque page's common data and what the closing knows of the sale.
struct TDadosSerieCheques {
    double ValorCh = 0; // total to pay by cheque
    QString Dt_Emissao, Dt_Entrada; // dd/mm/yyyy
    QString CodBanco, NomeBanco, CodAgen, Conta, CodCliente, CGCCPF, Sacado;
    bool VendaSoAVista = false;
    double ValorLimiteAtual = 0; // already counted against the credit limit
    QString ChecaLimiteClienteCheque; // PARAFAT
    QString SenhaLib;                 // PARACAD, stored form
    QDate Mov;
    TConexao* Conexao = nullptr;
    // The cheque of this number, due date and value, with the page's data
    // cut to the table's sizes (the document without its punctuation).
    DadosChequePdv Cheque(const QString& numero, const QDate& entrada, double valor) const;
    // The common data of the cheque typed on the cheque page (its value the total).
    static TDadosSerieCheques DoCheque(const DadosChequePdv& ch);
    // The grid's rows of the booklet from the first number: number, due date
    // (a month apart), value (the one given, or the total divided with the
    // rounding on the first) and the bank's data.
    QList<QStringList> FLinhas(qint64 primeiro, int linhas, double valorUnico, double total) const;
    // A due date (column 1) or value (column 2) typed in the grid.
    TCelulaSerieCheques FCelula(int coluna, const QString& texto) const;
};

class TFPDVIncCheq : public TFrmBasico
{
    Q_OBJECT
public:
    TFPDVIncCheq(TEstadoFechamentoPdv& estado, TTotaisFechamentoPdv& totais, const TDadosSerieCheques& dados,
                 QWidget* pai = nullptr);

    QLineEdit *EdtNumCheqIni, *EdtNumCheqFim;
    TEditNumerico *NumVlrCheq, *NumTotal, *NumTotalCheq, *NumRest;
    QTableWidget* GridIncCheq;
    QLabel *LbDicaValor, *LbDicaGrade;
    QPushButton *BtIncCheq, *BtOk, *BtLimpar, *BtCancela;
    bool LimiteLiberado = false;
    bool Aceito = false;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void BtIncCheqClick();
    void BtOkClick();
    void PLimpaGrade();
    void PCalculaTotais();
    bool FValidaDatas();
    bool FGravaCheques();
    bool FChecaLimiteCheques(double somaPre);
    void GradeAlterada(int linha, int coluna);
    QDate DataDaLinha(int linha) const;
    double ValorDaLinha(int linha) const;

    TEstadoFechamentoPdv& E;
    TTotaisFechamentoPdv& T;
    TDadosSerieCheques D;
    double m_totalVistaAntes = 0, m_totalPreAntes = 0;
    bool m_preenchendo = false;
};
