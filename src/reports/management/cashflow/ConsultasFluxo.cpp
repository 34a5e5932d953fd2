/*
 * Implements the reads that the cash-flow and cheque filters share. Each function either opens a
 * query and hands it to the caller through a unique_ptr, or returns one value read from the
 * database. Branch and customer-status checks go to the entity helpers. Settings count as on only
 * when their text is exactly "S". The cheque queries are built from the filter, and their value
 * lists follow the order of the placeholders in the SQL.
 */
#include "reports/management/cashflow/ConsultasFluxo.h"

#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/station/ConsultaPosto.h"
#include "core/entidades/ClasseCliente.h"
#include "core/entidades/Dicionario.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Parametros.h"

namespace ConsultasFluxo
{

std::unique_ptr<TQueryBdeDbExpress> FAbreFiliaisPorNome(TConexao* conexao)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa());
    // Made bidirectional so the caller can walk the rows more than once: FRFluxoCai loads both
    // branch lists from this one query.
    q->DataSet()->Unidirecional = false;
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreFiliaisPorCodigo(TConexao* conexao)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(QStringLiteral("select * from Filiais order by CodEmpresa"));
    q->Open();
    return q;
}

bool FFilialExiste(TConexao* conexao, const QString& codigo)
{
    return Entidades::Filial::Existe(conexao, codigo);
}

QString FFilialCadastrada(TConexao* conexao, const QString& codigo)
{
    return Entidades::Filial::CodEmpresa(conexao, codigo);
}

QString FPrimeiraFilial(TConexao* conexao)
{
    return Entidades::Filial::MenorCodEmpresa(conexao);
}

QString FUltimaFilial(TConexao* conexao)
{
    return Entidades::Filial::MaiorCodEmpresa(conexao);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreClassesCliente(TConexao* conexao)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(Entidades::ClasseCliente::SqlCodClascliDescricaoOrdemDescricao());
    q->Open();
    return q;
}

bool FClasseClienteExiste(TConexao* conexao, const QString& codigo)
{
    return Entidades::ClasseCliente::Existe(conexao, codigo);
}

// There are three outcomes. The result is empty when the dictionary query finds no row. It is true
// only when the setting is exactly "S". Any other value, empty included, gives false.
std::optional<bool> FAbrirComboFiliais(TConexao* conexao)
{
    if (!FExisteLinha(conexao, Entidades::Dicionario::SqlExisteAbrirComboFiliais()))
        return std::nullopt;
    return Entidades::ParaCad::AbrirComboFiliais(conexao) == QLatin1String("S");
}

bool FPreLiquidacao(TConexao* conexao)
{
    // Only the first row is read, and any value other than "S" counts as off.
    return FPrimeiroTexto(conexao, QStringLiteral("select first 1 PRELIQUIDACAO from PARAREC")) == QLatin1String("S");
}

double FSaldoAnteriorCheques(const QVariant& empresaIni, const QVariant& empresaFim, const QDate& antes)
{
    // A cheque without a posting flag is not posted, in the balance as in the lines.
    const QVariant dtIni = FDataParam(antes);
    // Each half of the union yields one row: the sum of unposted cheques, then the negated sum of
    // posted ones. The loop adds the rows. For example, 500 unposted and 200 posted before the
    // date give rows 500 and -200, so the balance is 300.
    auto saldo = FAbreConsultaPosto(
        QStringLiteral("select sum(VLRCHEQUE) as SALDO from PRETERC where CODEMPRESA between :EMPINI and :EMPFIM and "
                       "DT_EMISSAO < :DTINI and coalesce(LANCADO, 'N') <> 'S' "
                       "union all "
                       "select -sum(VLRCHEQUE) as SALDO from PRETERC where CODEMPRESA between :EMPINI2 and :EMPFIM2 "
                       "and DT_EMISSAO < :DTINI2 and coalesce(LANCADO, 'N') = 'S'"),
        {empresaIni, empresaFim, dtIni, empresaIni, empresaFim, dtIni});
    double saldoAnterior = 0;
    for (; !saldo->Eof(); saldo->Next())
        saldoAnterior += saldo->FieldByName(QStringLiteral("SALDO")).AsFloat();
    return saldoAnterior;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreCheques(TConexao* conexao, const TFiltroCheques& f)
{
    QString sql = QStringLiteral("select * from PreTerc where (CodEmpresa between :EmpIni and :EmpFim) "
                                 "and (Dt_Emissao between :DtIni and :DtFim) ");
    QVariantList p{f.EmpresaIni, f.EmpresaFim, FDataParam(f.EmissaoIni), FDataParam(f.EmissaoFim),
                   FDataParam(f.BaixaIni), FDataParam(f.BaixaFim)};
    // The write-off range is always bound. With SoBaixados off, cheques that have no write-off
    // date also pass.
    if (f.SoBaixados)
        sql += QStringLiteral("and (Dt_Baixa between :DtBaixaIni and :DtBaixaFim) ");
    else
        sql += QStringLiteral("and ((Dt_Baixa between :DtBaixaIni and :DtBaixaFim) or (Dt_Baixa is null)) ");
    // "V" keeps cheques issued on their entry date and "P" keeps those whose dates differ. Any
    // other type, such as "T", adds no condition.
    if (f.Tipo == QLatin1String("V"))
        sql += QStringLiteral("and (Dt_Emissao = Dt_Entrada) ");
    else if (f.Tipo == QLatin1String("P"))
        sql += QStringLiteral("and (Dt_Emissao <> Dt_Entrada) ");
    // A zero upper value means there is no value range. The two values are appended only in that
    // case, after the six others, which keeps the list in placeholder order.
    if (f.ValorFim != 0) {
        sql += QStringLiteral("and VlrCheque between :Valor1 and :Valor2 ");
        p << f.ValorIni << f.ValorFim;
    }
    sql += QStringLiteral("order by Dt_Emissao, Dt_Entrada, NumCheque");
    return FAbreRelatorio(conexao, sql, p, true);
}

bool FChequePreLiquidado(TConexao* conexao, const QVariantList& cheque)
{
    // True when at least one pre-settlement row matches. The cheque list must hold eight values in
    // placeholder order: bank, agency, account, number, issue date, entry date, value and drawer.
    return !FAbreRelatorio(conexao,
                           QStringLiteral("Select PreLiqChe.NumPreLiq From PreLiqChe where CodBanco = :PCodBanco and "
                                          "Agencia = :PAgencia and Conta = :PConta and NumCheque = :PNumCheque and "
                                          "Dt_Emissao = :PDt_Emissao and Dt_Entrada = :PDt_Entrada and Valor = :PValor "
                                          "and Sacado = :PSacado"),
                           cheque)
                ->IsEmpty();
}

} // namespace ConsultasFluxo

double FValorEstoque(TConexao* conexao, const QString& empresaIni, const QString& empresaFim, const QString& preco)
{
    // Any code other than "M" or "V", empty included, values the stock at cost. For example, "X"
    // selects COMPPROD.PRECOCUSTO. Only these three fixed column names can reach the arg below.
    const QString coluna = preco == QLatin1String("M")   ? QStringLiteral("COMPPROD.PRECOMEDIO")
                           : preco == QLatin1String("V") ? QStringLiteral("PRODUTO.PRECO")
                                                         : QStringLiteral("COMPPROD.PRECOCUSTO");
    // Only the stock of the branches of the range.
    auto q = FAbreRelatorio(conexao,
                            QStringLiteral("SELECT SUM(%1 * COMPPROD.ESTOQUE) AS VALOR FROM COMPPROD, PRODUTO WHERE "
                                           "PRODUTO.CODPROD = COMPPROD.CODPROD AND COMPPROD.CODEMPRESA BETWEEN :P1 AND "
                                           ":P2")
                                .arg(coluna),
                            {empresaIni, empresaFim});
    // The query is an aggregate with no grouping, so it returns one row, and VALOR is read from
    // it.
    return q->FieldByName(QStringLiteral("VALOR")).AsFloat();
}
