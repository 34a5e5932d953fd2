#pragma once

// The register's search and browsing keep their statements in PesquisaCliente.
#include "registers/customers/PesquisaCliente.h"
