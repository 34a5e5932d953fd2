#pragma once

// The customer and product searches as the item screens open them: the
// search over the screen, and the row chosen (empty when none was).

#include "core/pesquisa/Pesquisas.h"

class QWidget;

TResultadoPesquisa FEscolheCliente(QWidget* pai);
TResultadoPesquisa FEscolheProduto(QWidget* pai);
