#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class TGrupoRadio;
struct TOpcoesContratos;

// "Listagem de Contratos de Abastecimentos": the terms of the fuelling
// contracts signed in a period (authorisation, plate, payment, vehicles and
// promotional prices), one customer after another.
class TFRlContratos : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlContratos(QWidget* pai = nullptr);
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr;
    TGrupoRadio* RgOrdem = nullptr;
    QCheckBox* CkCliePagina = nullptr;
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool CodClienteExit2();
protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What the listing is asked for, read from the fields.
    TOpcoesContratos Opcoes() const;
};
