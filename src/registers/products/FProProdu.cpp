#include "registers/products/FProProdu.h"

TFProProdu::TFProProdu(QWidget* pai) : TFPesqProduto(pai)
{
    setObjectName(QStringLiteral("FProProdu"));
    setWindowTitle(QStringLiteral("Seleção de Produtos"));
}
