#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// Freight charged to the customer per delivery locality (table TBFRETE).
class TFCdTbFret : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdTbFret(QWidget* pai = nullptr);
    QString ProximoCod() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
};
extern QPointer<TFCdTbFret> FCdTbFret;
