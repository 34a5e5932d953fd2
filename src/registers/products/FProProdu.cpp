/*
 * A product search that, after storing the choice the way the base search does, signals the chosen
 * code.
 */
#include "registers/products/FProProdu.h"

TFProProdu::TFProProdu(QWidget* pai) : TFPesqProduto(pai)
{
    setObjectName(QStringLiteral("FProProdu"));
    setWindowTitle(QStringLiteral("Seleção de Produtos"));
}

void TFProProdu::GravaResultado(const QVariantMap& linha)
{
    TFPesqProduto::GravaResultado(linha);
    emit Escolhido(ResultadoPesqProduto().Codigo);
}
