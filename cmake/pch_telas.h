#pragma once
// The precompiled header of the screens libraries, the program and the
// benchmarks: the rules set plus the widget base class.
#include "pch_regras.h"

#include <QWidget>
