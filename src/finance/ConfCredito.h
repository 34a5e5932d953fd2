#pragma once

#include "core/ui/FrmBasico.h"

class QCheckBox;
class QPushButton;
class TCodigoDescricao;

// "Configurações" of customer credits: the receipt after a credit and the
// two cash accounts of write-offs (both or neither), saved in one
// transaction.
class TFConfCredito : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfCredito(QWidget* pai = nullptr);

    QCheckBox* chkImpCredito = nullptr;
    TCodigoDescricao* ContaIncluiBaixaCredito = nullptr;
    TCodigoDescricao* ContaExcluiBaixaCredito = nullptr;
    QPushButton *BtOk = nullptr, *BtCancelar = nullptr;

    bool FValidaContaInclusao();
    bool FValidaContaExclusao();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOkClick();
    bool ValidaConta(TCodigoDescricao* caixa, const QString& dc, const QString& mensagem);
};
