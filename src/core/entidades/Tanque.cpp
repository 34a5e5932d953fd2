/*
 * Look-ups on TANQUES keyed by company and tank; each binds codEmpresa as :P1 and codTanque as
 * :P2, so the argument order matters.
 */
#include "core/entidades/Tanque.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Tanque {

QString CodProd(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codTanque)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select CODPROD from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"), {codEmpresa, codTanque});
}

QString Descricao(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codTanque)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select DESCRICAO from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"), {codEmpresa, codTanque});
}

bool Existe(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codTanque)
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"), {codEmpresa, codTanque});
}

// Physical measurement rows for company :E, tank :T, date :D and turn :U; all four must be bound.
QString SqlMedicaoFisica()
{
    return QStringLiteral("select * from MEDFISICA where CODEMPRESA = :E and CODTANQUE = :T and DTMEDICAO = :D and "
                          "CODTURNO = :U");
}

}
