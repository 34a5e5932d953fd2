/*
 * Checks a segment code in CADSEGM; Existe runs the same SqlExistePorCodSegmento text that callers
 * can run themselves.
 */
#include "core/entidades/Segmento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Segmento {

bool Existe(TConexao* conexao, const QVariant& codSegmento)
{
    return FExisteLinha(conexao, Entidades::Segmento::SqlExistePorCodSegmento(), {codSegmento});
}

QString SqlExistePorCodSegmento()
{
    return QStringLiteral("select 1 from CADSEGM where CODSEGMENTO = :P1");
}

}
