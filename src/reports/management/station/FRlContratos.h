#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class TGrupoRadio;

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
    // The payment line of a contract; empty when the kind has none.
    static QString FFormaPagamento(int tipo, const QString& quinzenal, int diaVenc, int carencia,
                                   const QString& codPrazo, const QString& descricaoPrazo, bool prazoCadastrado,
                                   int diaSemanal);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};
