#pragma once

#include "core/pesquisa/Pesquisas.h"

// "Seleção de Produtos": the product selection of the product register's
// selection (Tag 1) and listing (Tag 0) buttons. It is shown without waiting
// beside the register; the product chosen in it is announced by Escolhido
// (and left in ResultadoPesqProduto, as every product search does).
class TFProProdu : public TFPesqProduto
{
    Q_OBJECT
public:
    explicit TFProProdu(QWidget* pai = nullptr);
    int Tag = 1;

signals:
    void Escolhido(const QString& codigo);

protected:
    void GravaResultado(const QVariantMap& linha) override;
};
