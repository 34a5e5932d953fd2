#pragma once

#include "core/ui/RelatorioPosto.h"

class TEditData;
struct TOpcoesMvCartaFrete;

// "Relatório de Carta Frete": the carriers' freight letters received from
// customers at the signed-in branch in a period, day by day with the value
// used, and apart the letters taken in as an exchange of payment.
class TFRlMvCartaFrete : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMvCartaFrete(QWidget* pai = nullptr);
    TEditData *EdInicio = nullptr, *EdFim = nullptr;
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr;
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool EdInicioExit();
    bool EdFimExit();
    bool CodClienteExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesMvCartaFrete Opcoes() const;
};
