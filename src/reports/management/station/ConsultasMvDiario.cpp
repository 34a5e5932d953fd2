/*
 * Reads one branch's day for the daily movement report: the stock-moving receipts of the fuel
 * group, the nozzle closings with the product of each nozzle's tank, the cash per account, and
 * each fuel product's stock. FCalculaEstoques fills the stock fields of products the caller has
 * already listed. It takes the opening stock from FEstoqueFinalDoDia for the previous day and the
 * day's entries and exits from MVGERAL. The loops check deveParar() between rows, so a long run
 * can stop early.
 */
#include "reports/management/station/ConsultasMvDiario.h"

#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasMvDiario
{

bool FLeNotas(const QString& empresa, const QDate& dia, const QString& grupo, const std::function<bool()>& deveParar,
              QVector<TNotaMvDiario>& notas)
{
    // The conditions on NFENTRC, PRODUTO and CDOPERC in WHERE drop the rows those LEFT JOINs leave
    // without a match. Only registered invoices of the group whose operation updates stock count.
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT NFENTRI.NUMERONF, PRODUTO.DESCRICAO, SUM(NFENTRI.QUANTIDADE) QUANTIDADE FROM NFENTRI "
                       "LEFT JOIN NFENTRC ON (NFENTRC.CODEMPRESA = NFENTRI.CODEMPRESA AND NFENTRC.NUMERONF = "
                       "NFENTRI.NUMERONF AND NFENTRC.CODFORNEC = NFENTRI.CODFORNEC) "
                       "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = NFENTRI.CODPROD) "
                       "LEFT JOIN CDOPERC ON (CDOPERC.CODOPER = NFENTRC.CODOPER) "
                       "WHERE NFENTRC.CODEMPRESA = :PEMPRESA AND NFENTRC.DT_ENTRADA = :PDATA AND PRODUTO.CODGRUPO = "
                       ":PGRUPO AND CDOPERC.ATUALEST = 'S' GROUP BY NFENTRI.NUMERONF, PRODUTO.DESCRICAO"),
        {empresa, FDataParam(dia), grupo});
    for (; !q->Eof(); q->Next()) {
        // Stopping returns false with the notes read so far already appended; notas is appended to
        // and never cleared here.
        if (deveParar())
            return false;
        notas.append({q->FieldByName(QStringLiteral("NUMERONF")).AsString(),
                      q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25),
                      q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    }
    return true;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreEncerrantes(const QString& empresa, const QDate& dia)
{
    return FAbreConsultaPosto(
        QStringLiteral("SELECT FECHAMI.*, PRODUTO.CODPROD, PRODUTO.DESCRICAO FROM FECHAMI "
                       "LEFT JOIN BOMBAS ON (BOMBAS.CODEMPRESA = FECHAMI.CODEMPRESA AND BOMBAS.CODBICO = "
                       "FECHAMI.CODBICO) "
                       "LEFT JOIN TANQUES ON (TANQUES.CODEMPRESA = BOMBAS.CODEMPRESA AND TANQUES.CODTANQUE = "
                       "BOMBAS.CODTANQUE) "
                       "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = TANQUES.CODPROD) "
                       "WHERE FECHAMI.CODEMPRESA = :PEMPRESA AND FECHAMI.DTENCERRA = :PDATA "
                       "ORDER BY PRODUTO.CODPROD, FECHAMI.CODTURNO, FECHAMI.CODBICO"),
        {empresa, FDataParam(dia)});
}

double FEstoqueFinalDoDia(const QString& empresa, const QString& codProd, const QDate& dia)
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // Using the day after dia with "<" takes every grade moved up to and including dia; a product
    // that was never moved gives 0.
    auto grades = FAbreConsultaPosto(
        QStringLiteral("SELECT DISTINCT CODGRADE FROM MVGERAL WHERE CODEMPRESA = :PEMPRESA AND CODPROD = :PCODPROD "
                       "AND DT_MOVIMENTO < :PDATA"),
        {empresa, codProd, FDataParam(dia.addDays(1))});
    double total = 0;
    for (; !grades->Eof(); grades->Next()) {
        double quantidade = 0, medio = 0, custo = 0;
        // Only the quantity of each grade's position is summed; the average and cost that come
        // back with it are dropped.
        PPosicaoEstoqueData(conexao, empresa, codProd, grades->FieldByName(QStringLiteral("CODGRADE")).AsString(), dia,
                            quantidade, medio, custo);
        total += quantidade;
    }
    return total;
}

bool FCalculaEstoques(const QString& empresa, const QDate& dia, const std::function<bool()>& deveParar,
                      QVector<TProdutoMvDiario>& produtos)
{
    for (TProdutoMvDiario& p : produtos) {
        // Lines without a product code are passed over untouched.
        if (p.CodProd.isEmpty())
            continue;
        if (deveParar())
            return false;
        p.EstoqueInicial = FEstoqueFinalDoDia(empresa, p.CodProd, dia.addDays(-1));
        auto q = FAbreConsultaPosto(
            QStringLiteral("SELECT TIPOMOV, SUM(QUANTIDADE) QUANTIDADE FROM MVGERAL WHERE CODEMPRESA = :PEMPRESA AND "
                           "DT_MOVIMENTO = :PDATA AND CODPROD = :PCODPROD GROUP BY TIPOMOV"),
            {empresa, FDataParam(dia), p.CodProd});
        for (; !q->Eof(); q->Next()) {
            const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            // TIPOMOV is compared as text: codes above "50" are exits, and "50" and below are
            // entries. Entradas and Saidas are added to, so they start from the caller's values.
            if (q->FieldByName(QStringLiteral("TIPOMOV")).AsString() > QLatin1String("50"))
                p.Saidas += qtd;
            else
                p.Entradas += qtd;
        }
        // Afericao, Litros and Valor come from the caller; for example, 1000 opening, 500 in, 300
        // out and 20 of Afericao give 1180, and a zero Litros leaves PrecoLitro at 0.
        p.EstoqueFinal = p.EstoqueInicial + p.Entradas - p.Saidas - p.Afericao;
        p.PrecoLitro = p.Litros != 0 ? p.Valor / p.Litros : 0;
    }
    return true;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreCaixa(const QString& empresa, const QDate& dia)
{
    return FAbreConsultaPosto(
        QStringLiteral("SELECT MOVIMEN.CONTACX, MOVIMEN.DC, PCONTAS.DESCRICAO, SUM(MOVIMEN.VALORMOV) VALORMOV FROM "
                       "MOVIMEN LEFT JOIN PCONTAS ON (PCONTAS.CONTACX = MOVIMEN.CONTACX) WHERE MOVIMEN.CODEMPRESA = "
                       ":PEMPRESA AND MOVIMEN.DT_MOVIMENTO = :PDATA GROUP BY MOVIMEN.CONTACX, MOVIMEN.DC, "
                       "PCONTAS.DESCRICAO ORDER BY MOVIMEN.CONTACX"),
        {empresa, FDataParam(dia)});
}

} // namespace ConsultasMvDiario
