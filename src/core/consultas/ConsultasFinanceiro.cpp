/*
 * Looks up receivable titles and their movements with optional filters, and reads cash and bank
 * balances for a date. The two lookups collect their filters in a TCondicoes and open the caller's
 * query through AbreComCondicoes. The two balance functions open their own query or stored
 * procedure on the given connection and return the values read. A date given as text that does not
 * convert yields zero balances without touching the database.
 */
#include "core/consultas/ConsultasFinanceiro.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/MovimentoReceber.h"

using namespace CondicoesConsulta;

bool FLocalizaDocuRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& NossoNumero,
                      const QString& Dt_Emissao, const QString& NumDocOrig)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("TIPODOCTO"), QStringLiteral("PTipoDocto"), TipoDocto);
    // CODDOCTO is matched with Prefixo rather than Igual, so a partial document code finds every
    // title whose code starts with it; FLocalizaMoviRec matches the code exactly.
    c.Prefixo(QStringLiteral("CODDOCTO"), QStringLiteral("PCodDocto"), CodDocto);
    c.Igual(QStringLiteral("NOSSONUMERO"), QStringLiteral("PNossoNumero"), NossoNumero);
    c.Data(QStringLiteral("DT_EMISSAO"), QStringLiteral("PDtEmissao"), Dt_Emissao);
    c.Igual(QStringLiteral("NUMDOCORIG"), QStringLiteral("PNumDocOrig"), NumDocOrig);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM DOCUREC"), c,
                            QStringLiteral(" ORDER BY CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE"));
}

bool FLocalizaMoviRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& TipoMov,
                      const QString& Dt_Movimento, const QString& NumOrd)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("TIPODOCTO"), QStringLiteral("PTipoDocto"), TipoDocto);
    c.Igual(QStringLiteral("CODDOCTO"), QStringLiteral("PCodDocto"), CodDocto);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    c.Data(QStringLiteral("DT_MOVIMENTO"), QStringLiteral("PDtMovimento"), Dt_Movimento);
    c.Igual(QStringLiteral("NUMORD"), QStringLiteral("PNumOrd"), NumOrd);
    // The base select comes from Entidades::MovimentoReceber::SqlLinhas rather than a literal, and
    // the rows are ordered by NUMORD alone.
    return AbreComCondicoes(q, Entidades::MovimentoReceber::SqlLinhas(), c, QStringLiteral(" ORDER BY NUMORD"));
}

double FSaldoCaixaData(TConexao* conexao, const QString& CodEmpresa, const QString& DataTexto)
{
    const QDate data = FTextoParaData(DataTexto.trimmed());
    if (!data.isValid())
        return 0;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :PCodEmpresa "
                                   "AND DATASALDO < :PDataFim ORDER BY DATASALDO DESC"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
    // The bound limit is the day after, compared with strict less-than, so every row of the date
    // itself counts, including one stored with a time of day: for day D the query takes rows
    // before D+1, and a row on D+1 is left out.
    q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
    q.Open();
    // FIRST 1 with the descending order takes the newest such row; when there is none the result
    // is 0.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("SALDO")).AsFloat();
}

void PSaldoContaBancaria(TConexao* conexao, const QString& CodEmpresa, const QString& CodBanco,
                         const QString& CodAgen, const QString& Conta, const QString& DataTexto,
                         const QString& NumOrd, double& saldo, double& saldoConciliado)
{
    // Both outputs are zeroed first, so an unconvertible date returns them as 0.
    saldo = saldoConciliado = 0;
    const QDate data = FTextoParaData(DataTexto.trimmed());
    if (!data.isValid())
        return;
    TStoredProcBdeDbExpress sp(conexao);
    sp.SetStoredProcName(QStringLiteral("CALC_SALDO_ATUAL_MOVIBAN"));
    GaranteParametros(sp, {QStringLiteral("PCODEMPRESA"), QStringLiteral("PCODBANCO"), QStringLiteral("PCODAGEN"),
                           QStringLiteral("PCONTA"), QStringLiteral("PDATAMOV"), QStringLiteral("PNUMORD")});
    sp.ParamByName(QStringLiteral("pCodEmpresa")).SetAsString(CodEmpresa);
    sp.ParamByName(QStringLiteral("pCodBanco")).SetAsString(CodBanco);
    sp.ParamByName(QStringLiteral("pCodAgen")).SetAsString(CodAgen);
    sp.ParamByName(QStringLiteral("pConta")).SetAsString(Conta);
    sp.ParamByName(QStringLiteral("pDataMov")).SetAsDate(data);
    sp.ParamByName(QStringLiteral("pNumOrd")).SetAsString(NumOrd);
    sp.ExecProc();
    // pVlrSaldo and pVlrSaldoConciliado are read back after ExecProc; they are not among the names
    // given to GaranteParametros.
    saldo = sp.ParamByName(QStringLiteral("pVlrSaldo")).AsFloat();
    saldoConciliado = sp.ParamByName(QStringLiteral("pVlrSaldoConciliado")).AsFloat();
}
