#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/EstadoEntProd.h"

class QLineEdit;
class QPushButton;
class TConexao;
class TEditData;
class TEditNumerico;

// "Contas a Pagar da NF": up to twelve payable instalments typed by hand for
// an invoice without a payment term. Writes nothing to the database: Ok puts
// the rows into the instalment slots of the entry screen's state.
class TFParcelasPagar : public TFrmBasico
{
    Q_OBJECT
public:
    TFParcelasPagar(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai = nullptr);

    // Shows the dialog modally, filled from the slots.
    static void FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao);
    // Fills the rows from a purchase order's payables (MOVIPAG of the order's
    // supplier and NumOrd, by due date; twelve at most) and confirms them
    // without showing the window; the refusals of Ok are shown as usual.
    // True when the slots were written.
    static bool FPreencheDaOrdem(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao,
                                 const QString& codFornec, const QString& numOrd);

    // 1 to 11 enable row n + 1; 99 enables every row 2-12 with a value.
    void PCamposEnabled(int linha);
    // Disables rows max(2, n) to 12.
    void PCamposNaoEnabled(int linha);
    // Blanks the twelve rows (the slots stay as they are).
    void PCamposLimpa();
    // Copies the slots into the rows.
    void PCarregaDasParcelas();

    TEditData* VencParc[TEstadoEntProd::NumParcelas];
    TEditNumerico* VlrParc[TEstadoEntProd::NumParcelas];
    QLineEdit* DoctoFornec[TEstadoEntProd::NumParcelas];
    TEditNumerico* TotalParcelas;
    QPushButton *BtOk, *BtLimpar, *BtSair;
    // True when the last Ok reached its end and closed the dialog.
    bool Confirmado() const { return m_confirmado; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // Date exit of row k (0-based); false when the field keeps the focus.
    bool VencParcExit(int k);
    // Completes and checks the date and the reference date of the invoice.
    bool FValidaDataParcelas(int k);
    // Row k against the dated rows above it; empties it when out of order.
    bool FValidaDatas(int k);
    // The due dates typed, one a row (invalid where empty).
    QList<QDate> Vencimentos() const;
    bool DoctoFornecExit(int k);
    bool FValidaDocumento(int k) const;
    bool FDatasIguais() const;
    void PAtualizaTotal();
    void POrganizaParcelas();
    void BtOkClick();
    void BtLimparClick();
    bool Vazia(int k) const;

    IEntProdTela& m_tela;
    TEstadoEntProd& m_estado;
    TConexao* m_conexao;
    bool m_confirmado = false;
};
