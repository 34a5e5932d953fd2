/*
 * Each method returns the existence-check SQL of the matching entity (branch, product group,
 * operation type, document type), so the parameter checks run the same query as that entity.
 */
#include "shell/admin/ConsultasCadParamEcf.h"
#include "core/entidades/Filial.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/TipoDocumento.h"
#include "core/entidades/TipoOperacao.h"

QString TConsultasCadParamEcf::SqlFilial() { return Entidades::Filial::SqlExistePorCodEmpresa(); }

QString TConsultasCadParamEcf::SqlGrupo() { return Entidades::GrupoProduto::SqlExistePorCodGrupo(); }

QString TConsultasCadParamEcf::SqlOperacao() { return Entidades::TipoOperacao::SqlExistePorCodOper(); }

QString TConsultasCadParamEcf::SqlTipoDocumento() { return Entidades::TipoDocumento::SqlExistePorTipoDocto(); }
