#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
struct TOpcoesDifCaixa;

// "Diferença no Caixa": the stored shift closings of one branch with their
// movement, cash, supplies, withdrawals and the cash difference, and on
// request each closing's attendants.
class TFRlDifCaixa : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlDifCaixa(QWidget* pai = nullptr);
    QCheckBox* CkFrentistas = nullptr;
    void PImprime() override;

private:
    TOpcoesDifCaixa Opcoes() const;
};
