#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;

// "Movimento -> Inventário/Causa do Inventário": why a stock count was
// adjusted (CAUSINV). The next code is proposed on inclusion, not reserved.
class TFCdCausa : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdCausa(QWidget* pai = nullptr);

    QLineEdit* CodCausa = nullptr;
    QLineEdit* Descricao = nullptr;
};

extern QPointer<TFCdCausa> FCdCausa;
