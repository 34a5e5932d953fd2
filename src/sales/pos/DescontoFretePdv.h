#pragma once

// "Descontos / Frete" (F9 of the sales screen): the discount percentage and
// value keyed for the sale and its freight, either typed (freight suggested
// from the customer's neighbourhood) or priced from the freight table.

#include "core/ui/FrmBasico.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TCodigoDescricao;
class TConexao;


class IDescontoFrete
{
public:
    virtual ~IDescontoFrete() = default;
    // Shows the dialog for a sale of totalPedido; on Ok copies the fields
    // back into dados and answers true.
    virtual bool PInformaDescontoFrete(TDescontoFrete& dados, double totalPedido) = 0;
};

// The dialog for PARAPDV.UsaTabelaFrete (tabela) or the plain one. It frees
// itself when it closes.
IDescontoFrete* FCriaDescontoFrete(bool tabela, TConexao* conexao);

class TFDescFretePDV : public TFrmBasico, public IDescontoFrete
{
    Q_OBJECT
public:
    explicit TFDescFretePDV(QWidget* pai = nullptr);
    bool PInformaDescontoFrete(TDescontoFrete& dados, double totalPedido) override;

    QLineEdit *DescontoValor, *DescontoPerc, *Frete;
    QPushButton* BtOk;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool FValidaDescontoValor();
    bool FValidaDescontoPerc();
    bool FValidaFrete();
    void BtOkClick();
    double m_total = 0;
};

class TFDescFretePdvTabela : public TFDescFretePDV
{
    Q_OBJECT
public:
    explicit TFDescFretePdvTabela(TConexao* conexao, QWidget* pai = nullptr);
    bool PInformaDescontoFrete(TDescontoFrete& dados, double totalPedido) override;

    TCodigoDescricao* FreFrete;
    QLineEdit* Quantidade;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // The frame's check: a blank code is accepted; a filled one is
    // zero-filled and must be in TBFRETE.
    bool FValidaCodigo();
    void SaiDoFrete();
    void QuantidadeChange();
    TConexao* m_conexao;
    double m_fretePorUnidade = 0;
};
