#pragma once

#include "core/ui/RelatorioPosto.h"

struct TOpcoesServicos;

// "Serviços": the services sold in the stored shift closings of a range of
// branches, per closing date, with the day sums and the grand total.
class TFRlServicos : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlServicos(QWidget* pai = nullptr);
    void PImprime() override;

private:
    TOpcoesServicos Opcoes() const;
};
