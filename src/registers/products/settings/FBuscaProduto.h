#pragma once

#include "core/ui/FrmBasico.h"

class QPushButton;
class TConexao;
class TFreProduto;

// "Buscar Dados do Produto Indicado": picks the product whose data the
// product form copies.
class TFBuscaProduto : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFBuscaProduto(QWidget* pai = nullptr);

    TFreProduto* FrameProduto = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

    // Shows the dialog; the code in the field when closed with Ok, else "".
    static QString FBuscaProduto(TConexao* conexao);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};
