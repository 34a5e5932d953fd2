#pragma once

#include "core/ui/FrmBasico.h"
#include "optics/records/Receitas.h"

class QPushButton;
class TDataSet;
class TGrupoRadio;

// "Configuração de Impressão": the prescriptions alone ("Parcial") or the
// whole sale order ("Total"), on the text printer or as a page report.
class TFormConfigImpressaoReceita : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFormConfigImpressaoReceita(QWidget* pai = nullptr);

    // Shows the chooser and prints the marked prescriptions of the grid table
    // (all of them when none is marked).
    void PImprimeReceitas(QObject* conexao, const TColReceitas& lista, const QString& codPedido,
                          const QString& tipoPedido, const QString& codEmpresa, const QString& codCliente,
                          TDataSet* grade);

    TGrupoRadio* rgParcialTotal = nullptr;
    TGrupoRadio* rgMatricialGrafica = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* BtSair = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};
