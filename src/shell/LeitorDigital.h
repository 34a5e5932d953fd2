#pragma once

// The fingerprint reader lives in the core, where the authority dialogs of
// the sale reach it too.
#include "core/LeitorDigital.h"
