#pragma once

#include "core/pesquisa/Pesquisas.h"

// "Seleção de Produtos": the product selection of the product register's
// selection (Tag 1) and listing (Tag 0) buttons. The chosen product's code
// is left in ResultadoPesqProduto for the register to show.
class TFProProdu : public TFPesqProduto
{
    Q_OBJECT
public:
    explicit TFProProdu(QWidget* pai = nullptr);
    int Tag = 1;
};
