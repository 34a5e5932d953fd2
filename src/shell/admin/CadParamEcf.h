#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Parâmetros do Emissor Fiscal": the PARAMECF row of each branch, which
// the fiscal front-end program keeps and the rest of the program reads (the
// fuel group, the fiscal sales' operation and document types, order and
// quote import, pre-sale). Only the columns this program reads.
class TCadParamEcf : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadParamEcf(QWidget* pai = nullptr);

    void Confirma() override;

private:
    // The check of a declared field that reads the screen (none: empty).
    std::function<bool()> ValidaCampo(const QString& nome);
};
extern QPointer<TCadParamEcf> CadParamEcf;
