#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class TGrupoRadio;

// Sales units (table UNIDADES): a typed unit, its description, the
// conversion factor to the product's standard sale unit and whether a
// quantity is multiplied or divided by it. Rows are written and deleted by
// the unit, in one transaction with their integration row.
class TFCdUnid : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdUnid(QWidget* pai = nullptr);
    TGrupoRadio* MultDivide = nullptr;

    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AvisaFalhaGravacao(const QString& erro) override;
    void AntesGravar() override;
    void HabilitaCampos(bool habilita) override;
};
extern QPointer<TFCdUnid> FCdUnid;
