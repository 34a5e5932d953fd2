#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Cadastro de Modelos de NF": the fiscal document models (table MODELOSNF)
// the purchase entry checks its invoices against. A model that invoices use
// cannot be deleted.
class TCadModeloNF : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadModeloNF(QWidget* pai = nullptr);

protected:
    void EstadoInicial() override;
    void MostraOpcoes(bool mostra) override;
    bool PodeExcluir() override;
    void AvisaFalhaGravacao(const QString& erro) override;
};

// The screen while it is open.
extern QPointer<TCadModeloNF> CadModeloNF;
