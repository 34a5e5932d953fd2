/*
 * Queries NFENTRC either by company, supplier and NUMERONF or by CODTRANSPT and NUMEROCONHEC, and
 * lists the NFENTRI rows that match a company, note number and supplier. The NFENTRC statements
 * bind :P1 to :P3 in the order CODEMPRESA, CODFORNEC, NUMERONF. The NFENTRI statements use :E, :N
 * and :F, with NUMERONF placed before CODFORNEC in the text.
 */
#include "core/entidades/NotaEntrada.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::NotaEntrada {

// min over no matching rows still yields one row holding NULL, so absence shows up as a NULL value
// rather than as a missing row.
QString MenorNumOrd(TConexao* conexao, const QVariant& codTranspt, const QVariant& numeroConhec)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select min(NUMORD) from NFENTRC where CODTRANSPT = :P1 and NUMEROCONHEC = :P2"), {codTranspt, numeroConhec});
}

QString NumOrdPorCodEmpresaCodFornecNumeroNf(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codFornec, const QVariant& numeroNf)
{
    return FPrimeiroTexto(conexao, QStringLiteral("select NUMORD from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3"), {codEmpresa, codFornec, numeroNf});
}

QString SqlCodProdPorCodEmpresaNumeroNfCodFornecOrdemCodProd()
{
    return QStringLiteral("select distinct CODPROD from NFENTRI where CODEMPRESA = :E and NUMERONF = :N and CODFORNEC "
                          "= :F order by CODPROD");
}

QString SqlLinhaPorCodEmpresaCodFornecNumeroNf()
{
    return QStringLiteral("select * from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and NUMERONF = :P3");
}

QString SqlLinhaPorCodEmpresaNumeroNfCodFornecOrdemCodProd()
{
    return QStringLiteral("select * from NFENTRI where CODEMPRESA = :E and NUMERONF = :N and CODFORNEC = :F order by "
                          "CODPROD");
}

}
