/*
 * Per-operation look-ups on CDOPERC keyed by CODOPER, plus statement texts. GeraCtb, GeraRec and
 * Existe run the matching Sql* text while AtualEst carries its own, so changing a Sql* text also
 * changes the look-up that runs it.
 */
#include "core/entidades/TipoOperacao.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::TipoOperacao {

QString AtualEst(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select ATUALEST from CDOPERC where CODOPER = :P1"), {codOper});
}

bool Existe(TConexao* conexao, const QVariant& codOper)
{
    return FExisteLinha(conexao, Entidades::TipoOperacao::SqlExistePorCodOper(), {codOper});
}

QString GeraCtb(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, Entidades::TipoOperacao::SqlGeraCtbPorCodOper(), {codOper});
}

QString GeraRec(TConexao* conexao, const QVariant& codOper)
{
    return FPrimeiroTexto(conexao, Entidades::TipoOperacao::SqlGeraRecPorCodOper(), {codOper});
}

// %1 is a column name the caller inserts into the text before running; only the key is bound, as
// :P1.
QString SqlCampoPorCodOper()
{
    return QStringLiteral("select %1 from CDOPERC where CODOPER = :P1");
}

QString SqlExistePorCodOper()
{
    return QStringLiteral("select 1 from CDOPERC where CODOPER = :P1");
}

QString SqlGeraCtbPorCodOper()
{
    return QStringLiteral("select GERACTB from CDOPERC where CODOPER = :P1");
}

QString SqlGeraRecPorCodOper()
{
    return QStringLiteral("select GERAREC from CDOPERC where CODOPER = :P1");
}

// Its key is named :P, not :P1 like the other texts here.
QString SqlTpOperacaoPorCodOper()
{
    return QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :P");
}

}
