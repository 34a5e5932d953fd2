#include "shell/admin/ConsultasCadParamEcf.h"

QString TConsultasCadParamEcf::SqlFilial() { return QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1"); }

QString TConsultasCadParamEcf::SqlGrupo() { return QStringLiteral("select 1 from GRUPROD where CODGRUPO = :P1"); }

QString TConsultasCadParamEcf::SqlOperacao() { return QStringLiteral("select 1 from CDOPERC where CODOPER = :P1"); }

QString TConsultasCadParamEcf::SqlTipoDocumento() { return QStringLiteral("select 1 from TIPODOC where TIPODOCTO = :P1"); }
