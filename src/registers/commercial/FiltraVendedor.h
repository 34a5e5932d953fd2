#pragma once

#include "core/ui/FrmBasico.h"

class QPushButton;
class TCodigoDescricao;

// "Filtra vendedores": the route the salesperson listing is limited to.
// Resposta is empty for every route, the route's code, or "CANCELA".
class TFFiltraVendedor : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFFiltraVendedor(QWidget* pai = nullptr);

    TCodigoDescricao* Rota = nullptr;
    QPushButton *BtOk = nullptr, *BtCancelar = nullptr;
    QString Resposta;

    bool ValidaRota();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};
