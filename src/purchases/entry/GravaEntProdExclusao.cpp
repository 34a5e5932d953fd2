// The purchase-invoice writer: the deletion of an invoice and the reversal
// of its items.
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/GravaEntProdComum.h"
#include "purchases/entry/OrdemCompraEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/dialogs/RateioCentroCusto.h"

#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "einvoice/import/DmImpNfe.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/Formula.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/Comando.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/NotaEntrada.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>

// ---------------------------------------------------------------- deletion

QString TGravaEntProd::PExcluiNota(const QString& codEmpresaTexto, const QString& codFornecTexto,
                                  const QString& numeroNf, bool retornaCusto)
{
    // Each product's ledger is walked once, after all its rows are gone.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    // Zero-fills the key parts the way the tables hold them: the branch to two digits and the
    // supplier to six, so "7" becomes "07" and "123" becomes "000123". A longer text is not cut.
    // Every query below uses this key.
    const QString codEmpresa = ZerosGravaEntProd(codEmpresaTexto, 2);
    const QString codFornec = ZerosGravaEntProd(codFornecTexto, 6);
    const QVariantList chave{codEmpresa, codFornec, numeroNf};
    std::optional<QSqlQuery> qc;
    QSqlQuery& c = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select NUMORD, DT_ENTRADA, CODOPER from NFENTRC where CODEMPRESA = :P1 and "
                                                    "CODFORNEC = :P2 and NUMERONF = :P3"),
                                     chave, qc);
    // A missing header raises before anything is deleted, so nothing has to be rolled back.
    if (!c.next())
        throw Exception(QStringLiteral("Cabeçalho não cadastrado."));
    const QString numOrd = c.value(0).toString().trimmed();
    const QDate entrada = c.value(1).toDate();
    // These flags come from the header's own operation. ATUALEST decides whether each item touches
    // the stock ledger. GERAPAGAR decides whether the cost-centre apportionment is removed.
    const bool estoque = ParametroOper(QStringLiteral("ATUALEST"), c.value(2).toString().trimmed()) == QLatin1String("S");
    const bool pagar = ParametroOper(QStringLiteral("GERAPAGAR"), c.value(2).toString().trimmed()) == QLatin1String("S");
    // Releases the header query before the next statements run on the same connection.
    c.finish();
    const QString transp = FPrimeiroTexto(m_conexao,
                                          QStringLiteral("select CODTRANSPT from NFENTRC where CODEMPRESA = :P1 and "
                                                         "CODFORNEC = :P2 and NUMERONF = :P3"),
                                          chave)
                               .trimmed();
    const QString conhec = FPrimeiroTexto(m_conexao,
                                          QStringLiteral("select NUMEROCONHEC from NFENTRC where CODEMPRESA = :P1 and "
                                                         "CODFORNEC = :P2 and NUMERONF = :P3"),
                                          chave)
                               .trimmed();
    // NUMORD of the invoice holding the bill's freight payable. It is empty when no invoice holds
    // one, and also when the header has no carrier or bill.
    const QString donoPagar = FDonoPagarFrete(codEmpresa, transp, conhec);
    // The non-empty check keeps an invoice without NUMORD from matching an owner lookup that came
    // back empty.
    const bool donoDoFrete = !numOrd.isEmpty() && donoPagar == numOrd;
    // The invoice holding the bill's freight entry: the payable's owner or,
    // without one, the bill's first invoice.
    const bool donoDoLancamento =
        !numOrd.isEmpty() && !conhec.isEmpty() &&
        (donoDoFrete ||
         (donoPagar.isEmpty() &&
          Entidades::NotaEntrada::MenorNumOrd(m_conexao, transp, conhec)
                  .trimmed() == numOrd));

    // The apportionment finds its documents by the order number: before they go.
    if (pagar)
        TRateioCentroCusto(m_conexao).PExcluiRateio(codEmpresa, QStringLiteral("NF"), QString(), codFornec, QString(),
                                                   QString(), QStringLiteral("P"), numOrd);
    // Raises with the settled-document message when a payable is settled in whole or in part. This
    // stops the whole deletion and leaves the rollback to the caller.
    PExcluiContasPagar(codEmpresa, numOrd);
    // Raises when a cash movement lies outside the branch's open cash period, so the deletion also
    // stops here.
    PEstornaCaixaEntrada(codEmpresa, numOrd);
    TContabilEntProd(m_conexao).PExcluiContabilidade(codEmpresa, codFornec, numeroNf, numOrd);
    // The next invoice of the bill takes over the freight payable and entry.
    QString proximaFornec, proximaNumero;
    // Another invoice takes over only when this one owned the payable or the freight entry. That
    // invoice has the same branch, carrier and bill but a different supplier or number, and it is
    // the one with the lowest NUMORD.
    if (donoDoFrete || donoDoLancamento) {
        std::optional<QSqlQuery> qp;
        QSqlQuery& proxima = FExecutaNaConexao(
            m_conexao,
            QStringLiteral("select first 1 NUMORD, CODOPER, DT_EMISSAO, FRETECONHEC, CIFFOB, VENCFRETE, CODFORNEC, "
                           "NUMERONF from NFENTRC "
                           "where CODEMPRESA = :P1 and CODTRANSPT = :P2 and NUMEROCONHEC = :P3 and (CODFORNEC <> :P4 or "
                           "NUMERONF <> :P5) order by NUMORD"),
            {codEmpresa, transp, conhec, codFornec, numeroNf}, qp);
        // With no other invoice on the bill, nothing is handed over and the freight payable simply
        // leaves with this invoice.
        if (proxima.next()) {
            // Only the columns the FOB payable needs are read into this header; the rest keep
            // their defaults.
            TCabecalhoEntProd outra;
            outra.CodEmpresa = codEmpresa;
            outra.NumOrd = proxima.value(0).toString().trimmed();
            outra.CodOper = proxima.value(1).toString().trimmed();
            outra.DtEmissao = proxima.value(2).toDate();
            outra.FreteConhec = proxima.value(3).toDouble();
            outra.CifFob = proxima.value(4).toString().trimmed();
            outra.VencFrete = proxima.value(5).toDate();
            outra.CodTranspt = transp;
            outra.NumeroConhec = conhec;
            proximaFornec = proxima.value(6).toString().trimmed();
            proximaNumero = proxima.value(7).toString().trimmed();
            // Finished before PGeraPagarFob runs its own statements on the connection.
            proxima.finish();
            // The freight payable is rewritten under the next invoice only when this invoice owned
            // it. The next invoice's operation must also generate payables (GERAPAGAR "S").
            // Otherwise the bill is left without a freight payable.
            if (donoDoFrete && ParametroOper(QStringLiteral("GERAPAGAR"), outra.CodOper) == QLatin1String("S"))
                PGeraPagarFob(outra);
        }
    }
    // The stored XML of an imported NF-e goes in the same transaction.
    TDmImpNfe(m_conexao).PGravaNfeImportada(codEmpresa, codFornec, numeroNf, QByteArray(), QStringLiteral("E"));

    // Collects the products that had no earlier entry cost, in the form "code[ | grade]; ".
    QString semCusto;
    // Each stored row is undone in code and grade order. retornaCusto is passed by reference: once
    // a product has no COMPPROD row, the remaining rows of this run do not return cost.
    for (const TLinhaItemEntProd& l : LinhasDoItemGravaEntProd(m_conexao, chave, QString()))
        FEstornaItem(codEmpresa, codFornec, numeroNf, entrada, estoque, l.codProd, l.codGrade, l.qtd, retornaCusto,
                     semCusto);
    // An empty product code deletes the ST paid outside the invoice for every product of the
    // invoice.
    PExcluiICMSSTForaNF(codEmpresa, numeroNf, QString(), codFornec);
    // The log key is branch + supplier + number run together, for example "07" + "000123" +
    // "4567".
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("NFENTRC"), codEmpresa + codFornec + numeroNf, QStringLiteral("E"));
    // The header goes last, after every item row that belongs to it is gone.
    TGravadorRegistro gravador(m_conexao, QStringLiteral("NFENTRC"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("CODFORNEC"), QStringLiteral("NUMERONF")});
    gravador.NomeIntegracao = QStringLiteral("NFENTRC");
    gravador.Exclui(QVariantMap{{QStringLiteral("CODEMPRESA"), codEmpresa},
                                {QStringLiteral("CODFORNEC"), codFornec},
                                {QStringLiteral("NUMERONF"), numeroNf}});
    // With this invoice gone the next one owns the bill: its freight entry.
    if (donoDoLancamento && !proximaNumero.isEmpty())
        TContabilEntProd(m_conexao).PGravaContabilFrete(codEmpresa, proximaFornec, proximaNumero);
    // Reached only when every step above succeeded. It walks each touched product's ledger once.
    adiada.Conclui();
    // For example "000123; 000456 | 0002; " when two products had no earlier entry.
    return semCusto;
}

// Reads the first PARACAD row. A null RETCUSTOANTNF converts to 0, which is the "never" mode.
int TGravaEntProd::FModoRetornoCusto() const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 RETCUSTOANTNF from PARACAD")).toInt();
}

// Finds the row by its full ledger key (type "01", agent "F", supplier, document, entry day)
// before asking the procedure to delete it.
void TGravaEntProd::FEstornaItemLedger(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                       const QDate& entrada, const QString& codProd, const QString& grade,
                                       double qtdUnidSaida)
{
    // The entry date goes in as midnight of that day, matching how the ledger's movement date is
    // compared.
    const bool temLinha =
        FExisteLinha(m_conexao,
                     QStringLiteral("select 1 from MVGERAL where CODEMPRESA = :P1 and CODPROD = :P2 and "
                                    "CODGRADE = :P3 and DT_MOVIMENTO = :P4 and TIPOAGENTE = 'F' and "
                                    "CODIGOAGENTE = :P5 and TIPOMOV = '01' and DOCUMENTO = :P6"),
                     {codEmpresa, codProd, grade, DiaGravaEntProd(entrada), codFornec, numeroNf});
    if (!temLinha) {
        // Only a warning: the item row is still deleted by the caller.
        MsgAviso(QStringLiteral("Atenção: Ao excluir, não foi encontrado o registro na MvGeral \rpara a NF. ") +
                 numeroNf + QStringLiteral(", Fornecedor ") + codFornec +
                 QStringLiteral(".\nDúvidas, chamar suporte!."));
    } else {
        // The log key carries the date as dd/MM/yyyy text, between the grade and the agent letter
        // "F".
        if (LoginContext().UsarLog)
            GravaMovLog(m_conexao, QStringLiteral("MVGERAL"),
                        codEmpresa + codProd + grade + entrada.toString(QStringLiteral("dd/MM/yyyy")) +
                            QStringLiteral("F") + codFornec + QStringLiteral("01") + numeroNf,
                        QStringLiteral("E"));
        TStoredProcBdeDbExpress sp(m_conexao);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TMvGeral mv;
        mv.CodEmpresa = codEmpresa;
        mv.CodProd = codProd;
        mv.CodGrade = grade;
        // The procedure takes the movement date as dd/MM/yyyy text, unlike the query above.
        mv.Dt_Movimento = entrada.toString(QStringLiteral("dd/MM/yyyy"));
        mv.TipoAgente = QStringLiteral("F");
        mv.CodigoAgente = codFornec;
        mv.TipoMov = QStringLiteral("01");
        mv.Documento = numeroNf;
        // The quantity is the stored stock-unit quantity (QTDUNIDSAIDA), not the typed one.
        mv.Quantidade = qtdUnidSaida;
        mv.Operacao = QStringLiteral("E");
        // A failed ledger write raises so that the caller rolls back the whole deletion.
        if (!FGrava_MvGeral(&sp, mv))
            throw Exception(QStringLiteral("A exclusão do produto \"") + codProd +
                            QStringLiteral("\" foi cancelada, pois não foi possível excluir o registro do mesmo no "
                                           "arquivo MvGeral."));
    }
}

// Undoes a single stored row; retornaCusto and semCusto carry state across the rows of one run.
void TGravaEntProd::FEstornaItem(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                 const QDate& entrada, bool estoque, const QString& codProd, const QString& codGrade,
                                 double qtdUnidSaida, bool& retornaCusto, QString& semCusto, bool mantemLedger)
{
    // The ledger row of a special-grade product is on "0000"; services and
    // "P" codes never had one.
    const QString grade = FGradeLedger(codProd, codGrade);
    // A product that does not move stock never had a ledger row, so it skips every ledger and cost
    // step and only its row is deleted.
    estoque = estoque && FMovimentaEstoque(codProd);
    // The grade maps to the kept stock quantity. PAlteraItem removes each grade it writes again
    // and reverses whatever is left.
    if (estoque && mantemLedger) {
        // An alteration rewrites the ledger row where it stands in the
        // kardex; the cost stays until the row is written again.
        m_gradesLedgerMantidas.insert(grade, qtdUnidSaida);
    } else if (estoque) {
        FEstornaItemLedger(codEmpresa, codFornec, numeroNf, entrada, codProd, grade, qtdUnidSaida);
        // Once a product has no COMPPROD row, the flag turns false for every later row of the
        // caller's run.
        if (retornaCusto &&
            !Entidades::CustoFilial::Existe(m_conexao, codEmpresa, codProd, grade))
            retornaCusto = false;
        if (retornaCusto) {
            // The cost of the newest earlier entry of the product, of any
            // branch when the cost is shared between branches.
            const bool todasFiliais = ParametroFat(QStringLiteral("PRECOCUSTOINT")) == QLatin1String("S");
            // Takes the newest entry cost on or before this invoice's entry day. Rows sort by
            // branch first, so across branches the cost comes from the highest branch code that
            // has an entry.
            QString sql = QStringLiteral("select first 1 PRECOCUSTO from MVGERAL where CODPROD = :P1 and CODGRADE = :P2 "
                                         "and TIPOAGENTE = 'F' and TIPOMOV = '01' and DT_MOVIMENTO <= :P3");
            QVariantList p{codProd, grade, DiaGravaEntProd(entrada)};
            if (!todasFiliais) {
                sql += QStringLiteral(" and CODEMPRESA = :P4");
                p << codEmpresa;
            }
            sql += QStringLiteral(" order by CODEMPRESA desc, CODPROD desc, DT_MOVIMENTO desc, SEQUENCIA desc");
            const QVariant anterior = FPrimeiroValor(m_conexao, sql, p);
            double custo = 0;
            // With no earlier entry, the product is listed and COMPPROD keeps its cost. The
            // margins below are then computed with a cost of 0.
            if (!anterior.isValid() || anterior.isNull()) {
                semCusto += codProd;
                // The listing uses the item's own grade, not the ledger grade, and leaves out an
                // empty grade or "0000".
                if (!codGrade.isEmpty() && codGrade != QLatin1String("0000"))
                    semCusto += QStringLiteral(" | ") + codGrade;
                semCusto += QStringLiteral("; ");
            } else {
                custo = anterior.toDouble();
                PAtualizaCustoCompProd(codEmpresa, codProd, grade, custo, false);
            }
            // Each margin is (price / cost − 1) × 100. For example, a price of 15 over a cost of
            // 10 gives 50. A cost of 0 sets all four margins to 0.
            if (ParametroFat(QStringLiteral("CALCTXLUCRO")) == QLatin1String("S")) {
                std::optional<QSqlQuery> qp;
                QSqlQuery& pr = FExecutaNaConexao(
                    m_conexao, QStringLiteral("select PRECO, PRECO2, PRECO3, PRECO4 from PRODUTO where CODPROD = :P1"),
                    {codProd}, qp);
                if (pr.next()) {
                    QVariantList lucros;
                    for (int i = 0; i < 4; ++i)
                        lucros << (custo > 0 ? (pr.value(i).toDouble() / custo - 1) * 100 : 0.0);
                    // The price query is closed before the update runs on the same connection.
                    pr.finish();
                    // The product code is appended as the fifth value, filling P5.
                    ExecutaGravaEntProd(m_conexao,
                            QStringLiteral("update PRODUTO set LUCRO = :P1, LUCRO2 = :P2, LUCRO3 = :P3, LUCRO4 = :P4 "
                                           "where CODPROD = :P5"),
                            lucros << codProd);
                }
            }
        } else {
            // The average still follows the ledger once the row is gone.
            PAtualizaCustoCompProd(codEmpresa, codProd, grade, 0, true);
        }
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("NFENTRI"), codEmpresa + numeroNf + codFornec + codProd + codGrade,
                    QStringLiteral("E"));
    // The row is deleted on every path, including an alteration that kept its ledger row and a
    // product that moves no stock.
    TGravadorRegistro gravador(m_conexao, QStringLiteral("NFENTRI"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("NUMERONF"), QStringLiteral("CODFORNEC"),
                                QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")});
    gravador.NomeIntegracao = QStringLiteral("NfEntrI");
    gravador.Exclui(QVariantMap{{QStringLiteral("CODEMPRESA"), codEmpresa},
                                {QStringLiteral("NUMERONF"), numeroNf},
                                {QStringLiteral("CODFORNEC"), codFornec},
                                {QStringLiteral("CODPROD"), codProd},
                                {QStringLiteral("CODGRADE"), codGrade}});
}

// Zero-fills the key itself and leaves cabOriginal untouched.
QString TGravaEntProd::PExcluiItem(const TCabecalhoEntProd& cabOriginal, const QString& codProdTexto,
                                   bool retornaCusto, bool mantemLedger)
{
    const QString codEmpresa = ZerosGravaEntProd(cabOriginal.CodEmpresa, 2);
    const QString codFornec = ZerosGravaEntProd(cabOriginal.CodFornec, 6);
    // The product code is zero-filled to six digits, so "45" finds the rows stored as "000045".
    const QString codProd = ZerosGravaEntProd(codProdTexto, 6);
    const QVariantList chave{codEmpresa, codFornec, cabOriginal.NumeroNf};
    std::optional<QSqlQuery> qc;
    QSqlQuery& c = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select DT_ENTRADA, CODOPER from NFENTRC where CODEMPRESA = :P1 and "
                                                    "CODFORNEC = :P2 and NUMERONF = :P3"),
                                     chave, qc);
    if (!c.next())
        throw Exception(QStringLiteral("Cabeçalho não cadastrado."));
    const QDate entrada = c.value(0).toDate();
    const bool estoque = ParametroOper(QStringLiteral("ATUALEST"), c.value(1).toString().trimmed()) == QLatin1String("S");
    c.finish();
    const QList<TLinhaItemEntProd> linhas = LinhasDoItemGravaEntProd(m_conexao, chave, codProd);
    // Raises before anything is undone when the invoice holds no row of the product.
    if (linhas.isEmpty())
        throw Exception(QStringLiteral("Produto não cadastrado nesta nota fiscal."));
    QString semCusto;
    // Declared after the checks that raise, so the deferred walk covers only the reversal and what
    // follows it.
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    for (const TLinhaItemEntProd& l : linhas)
        FEstornaItem(codEmpresa, codFornec, cabOriginal.NumeroNf, entrada, estoque, l.codProd, l.codGrade, l.qtd,
                     retornaCusto, semCusto, mantemLedger);
    // Only this product's ST paid outside the invoice is deleted.
    PExcluiICMSSTForaNF(codEmpresa, cabOriginal.NumeroNf, codProd, codFornec);
    // The header goes back to not finalised, so prices and finalisation have to run again.
    ExecutaGravaEntProd(m_conexao,
            QStringLiteral("update NFENTRC set FINALIZADO = 'N' where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                           "NUMERONF = :P3"),
            chave);
    // In mode "2" the stored header ST is spread again over the items that remain.
    PRateiaSTItens(cabOriginal);
    adiada.Conclui();
    return semCusto;
}

// Every line is treated as a grade of the first line's product.
void TGravaEntProd::PAlteraItem(const TCabecalhoEntProd& cabOriginal, const QList<TItemEntProd>& linhas)
{
    // An empty list changes nothing, not even the header's finalisation flag.
    if (linhas.isEmpty())
        return;
    TCabecalhoEntProd cab = cabOriginal;
    cab.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    cab.CodFornec = ZerosGravaEntProd(cab.CodFornec, 6);
    const QString codProd = ZerosGravaEntProd(linhas.first().CodProd, 6);
    // Serial-controlled entries delete their ledger rows and write them
    // again; the others keep each row in its place and rewrite it.
    const bool mantemLedger = ParametroFat(QStringLiteral("CONTROLESERIE")) != QLatin1String("S");
    TCaminhadaAdiadaEstoque adiada(m_conexao);
    // Cleared before PExcluiItem fills it through FEstornaItem, so grades left from an earlier run
    // cannot leak in.
    m_gradesLedgerMantidas.clear();
    // Cost is never returned here: the rewritten rows set it again.
    PExcluiItem(cab, codProd, false, mantemLedger);
    for (const TItemEntProd& l : linhas) {
        // "A" rewrites the ledger row that was kept; "I" writes a new row after the reversal.
        FGravaItem(cab, l, mantemLedger ? QStringLiteral("A") : QStringLiteral("I"));
        // Uses the same ledger-grade mapping as FEstornaItem. For a special-grade product every
        // grade maps to "0000", and one write clears it.
        m_gradesLedgerMantidas.remove(FGradeLedger(codProd, l.CodGrade));
    }
    // Grades the item no longer holds leave the ledger.
    const QHash<QString, double> sobras = m_gradesLedgerMantidas;
    m_gradesLedgerMantidas.clear();
    if (sobras.isEmpty()) {
        adiada.Conclui();
        return;
    }
    // The leftover ledger rows are keyed by the stored entry date, which is read again here.
    const QDate entrada = FPrimeiroValor(m_conexao,
                                         QStringLiteral("select DT_ENTRADA from NFENTRC where CODEMPRESA = :P1 and "
                                                        "CODFORNEC = :P2 and NUMERONF = :P3"),
                                         {cab.CodEmpresa, cab.CodFornec, cab.NumeroNf})
                              .toDate();
    // Each grade that is no longer on the invoice gets its "E" ledger row, and its average is
    // recomputed from the ledger.
    for (auto it = sobras.cbegin(); it != sobras.cend(); ++it) {
        FEstornaItemLedger(cab.CodEmpresa, cab.CodFornec, cab.NumeroNf, entrada, codProd, it.key(), it.value());
        PAtualizaCustoCompProd(cab.CodEmpresa, codProd, it.key(), 0, true);
    }
    adiada.Conclui();
}
