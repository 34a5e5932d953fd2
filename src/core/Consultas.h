#pragma once

// The lookups over the business tables, one header per domain. The checks
// of codes typed in an edit are in core/ui/VerificacoesCampo.h.
#include "core/consultas/CondicoesConsulta.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/consultas/ConsultasFinanceiro.h"
#include "core/consultas/ConsultasPedidos.h"
#include "core/consultas/ConsultasTurnos.h"
