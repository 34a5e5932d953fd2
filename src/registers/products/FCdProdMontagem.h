#pragma once

// Building blocks of the product register's pages: a label and a control per
// cell of a grid layout, each control named as the screen names it.
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using TMontaPagina = TDeclaraPagina;
