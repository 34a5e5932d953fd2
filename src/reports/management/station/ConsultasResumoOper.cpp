/*
 * Gathers the operational summary of a branch and period. FSomaFechamentos and FVendidoDoGrupo
 * total the shift closings, and FAbreVendasProdutos and FAbreTurnos open grouped reads. The two
 * FJunta functions walk MVGERAL row by row to fill one shared map of lines: fuel products under
 * their own code with tipo "1", and other groups under "---" plus the group code with tipo "2".
 * Both stop and return false as soon as deveParar() answers true.
 */
#include "reports/management/station/ConsultasResumoOper.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace ConsultasResumoOper
{

TRecebimentosResumo FSomaFechamentos(const QString& empresa, const QDate& ini, const QDate& fim)
{
    // Ten sums over every closing of the period are read into the matching fields; the aggregate
    // has no GROUP BY, so the emptiness check is only a guard.
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT SUM(DINHEIRO) DINHEIRO, SUM(CHEQUE) CHEQUE, SUM(CHEQUEPRE) CHEQUEPRE, SUM(CARTAO) CARTAO, "
                       "SUM(PRAZO) PRAZO, SUM(TICKETS) TICKETS, SUM(NOTAS) NOTAS, SUM(CTF) CTF, SUM(CARTAFRETE) "
                       "CARTAFRETE, SUM(CONSUMOPROPRIO) CONSUMOPROPRIO FROM FECHAMC WHERE CODEMPRESA = :PCODEMPRESA "
                       "AND DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM"),
        {empresa, FDataParam(ini), FDataParam(fim)});
    TRecebimentosResumo r;
    if (q->IsEmpty())
        return r;
    const auto f = [&q](const char* n) { return q->FieldByName(QString::fromLatin1(n)).AsFloat(); };
    r.dinheiro = f("DINHEIRO");
    r.cheque = f("CHEQUE");
    r.chequePre = f("CHEQUEPRE");
    r.cartao = f("CARTAO");
    r.prazo = f("PRAZO");
    r.tickets = f("TICKETS");
    r.notas = f("NOTAS");
    r.ctf = f("CTF");
    r.cartaFrete = f("CARTAFRETE");
    r.consumo = f("CONSUMOPROPRIO");
    return r;
}

double FVendidoDoGrupo(const QString& empresa, const QDate& ini, const QDate& fim, const QString& grupo)
{
    // The sales value of one product group comes from the closings' items; the INNER JOIN leaves
    // out items of unregistered products.
    auto qp = FAbreConsultaPosto(
        QStringLiteral("SELECT SUM(FECHAMP.TOTALITEM) TOTALREC FROM FECHAMP INNER JOIN PRODUTO ON PRODUTO.CODPROD = "
                       "FECHAMP.CODPROD WHERE FECHAMP.CODEMPRESA = :PCODEMPRESA AND FECHAMP.DTENCERRA BETWEEN "
                       ":PDATAINI AND :PDATAFIM AND PRODUTO.CODGRUPO = :PCODGRUPO"),
        {empresa, FDataParam(ini), FDataParam(fim), grupo});
    return qp->IsEmpty() ? 0 : qp->FieldByName(QStringLiteral("TOTALREC")).AsFloat();
}

std::unique_ptr<TQueryBdeDbExpress> FAbreVendasProdutos(const QString& empresa, const QDate& ini, const QDate& fim,
                                                        const QString& grupo)
{
    QString sql = QStringLiteral(
        "SELECT FECHAMP.CODPROD, PRODUTO.DESCRICAO, SUM(FECHAMP.TOTALITEM) TOTALITEM FROM FECHAMP INNER JOIN PRODUTO "
        "ON FECHAMP.CODPROD = PRODUTO.CODPROD WHERE FECHAMP.CODEMPRESA = :PCODEMPRESA AND FECHAMP.DTENCERRA BETWEEN "
        ":PDATAINI AND :PDATAFIM ");
    QVariantList p{empresa, FDataParam(ini), FDataParam(fim)};
    // An empty group lists every group's products.
    if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << grupo;
    }
    sql += QStringLiteral("GROUP BY FECHAMP.CODPROD, PRODUTO.DESCRICAO ORDER BY PRODUTO.DESCRICAO, FECHAMP.CODPROD");
    return FAbreConsultaPosto(sql, p);
}

bool FJuntaCombustiveis(QMap<QString, TLinhaResumoOper>& linhas, const QString& empresa, const QDate& ini,
                        const QDate& fim, const QString& grupoCombustivel, const std::function<bool()>& deveParar)
{
    // Rows come per product, grade, day and sequence, and that order lets the loop take each
    // grade's opening stock from its first row.
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT MVGERAL.CODPROD, PRODUTO.DESCRICAO, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, "
                       "MVGERAL.PRECOENTRADA, MVGERAL.QUANTIDADE, MVGERAL.ESTOQANT FROM MVGERAL INNER JOIN PRODUTO "
                       "ON PRODUTO.CODPROD = MVGERAL.CODPROD WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND "
                       "MVGERAL.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM AND MVGERAL.TIPOMOV IN "
                       "('01','45','51','55','56','95') AND PRODUTO.CODGRUPO = :PCODGRUPO ORDER BY "
                       "MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.DT_MOVIMENTO, MVGERAL.SEQUENCIA"),
        {empresa, FDataParam(ini), FDataParam(fim), grupoCombustivel});
    QString grade;
    for (; !q->Eof(); q->Next()) {
        if (deveParar())
            return false;
        const QString cod = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        const QString tipo = q->FieldByName(QStringLiteral("TIPOMOV")).AsString();
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // Only a code not yet in linhas gets its description, tipo and sales value; the sales
        // value is read once from the closings' items, not from the movements.
        const bool novo = !linhas.contains(cod);
        TLinhaResumoOper& l = linhas[cod];
        if (novo) {
            l.codProd = cod;
            l.descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            l.tipo = QStringLiteral("1");
            // grade holds the last grade seen and is reset for each new product, so the new
            // product's first grade is treated as a start.
            grade.clear();
            auto f = FAbreConsultaPosto(
                QStringLiteral("SELECT SUM(TOTALITEM) TOTALITEM FROM FECHAMP WHERE CODEMPRESA = :PCODEMPRESA AND "
                               "CODPROD = :PCODPROD AND DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM"),
                {empresa, cod, FDataParam(ini), FDataParam(fim)});
            l.totVendas = f->IsEmpty() ? 0 : f->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        }
        const QString g = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        // At a grade's first row, ESTOQANT is the stock before it, so it opens both the initial
        // and the running final stock; the grades of one product add up.
        if (novo || g != grade) {
            const double ant = q->FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
            l.estoqIni += ant;
            l.estoqFim += ant;
            grade = g;
        }
        // Codes below 50 add to the final stock and the rest subtract. Grade A with ESTOQANT 100,
        // a "01" of 50 and a "51" of 30 ends with estoqIni 100, estoqFim 120, qtdCompras 50 and
        // qtdVendas 30. "45" and "95" move the stock but count in neither purchases nor sales.
        if (tipo.toInt() < 50)
            l.estoqFim += qtd;
        else
            l.estoqFim -= qtd;
        if (tipo == QLatin1String("01")) {
            l.qtdCompras += qtd;
            l.totCompras += q->FieldByName(QStringLiteral("PRECOENTRADA")).AsFloat() * qtd;
        } else if (tipo == QLatin1String("51") || tipo == QLatin1String("55") || tipo == QLatin1String("56")) {
            l.qtdVendas += qtd;
        }
    }
    return true;
}

bool FJuntaOutrosGrupos(QMap<QString, TLinhaResumoOper>& linhas, const QString& empresa, const QDate& ini,
                        const QDate& fim, const QString& combustivel, const QString& grupo,
                        const std::function<bool()>& deveParar)
{
    // The PRECOPEDIDO subquery prices each sale from the first matching item of its order. It
    // matches on branch, order type equal to TIPOMOV, order code equal to DOCUMENTO, product and
    // grade, and takes the unit price less the discount value.
    QString sql = QStringLiteral(
        "SELECT PRODUTO.CODGRUPO, GRUPROD.DESCRICAO, MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, "
        "MVGERAL.DOCUMENTO, MVGERAL.PRECOENTRADA, MVGERAL.QUANTIDADE, MVGERAL.ESTOQANT, "
        "(SELECT FIRST 1 PEDIDOI.PRECOUNIT - COALESCE(PEDIDOI.DESCONTOVLR, 0) FROM PEDIDOI WHERE "
        "PEDIDOI.CODEMPRESA = MVGERAL.CODEMPRESA AND PEDIDOI.TIPOPEDIDO = MVGERAL.TIPOMOV AND PEDIDOI.CODPEDIDO = "
        "MVGERAL.DOCUMENTO AND PEDIDOI.CODPROD = MVGERAL.CODPROD AND PEDIDOI.CODGRADE = MVGERAL.CODGRADE "
        "ORDER BY PEDIDOI.ITEM) PRECOPEDIDO "
        "FROM MVGERAL INNER JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD LEFT JOIN GRUPROD ON "
        "PRODUTO.CODGRUPO = GRUPROD.CODGRUPO WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND MVGERAL.DT_MOVIMENTO "
        "BETWEEN :PDATAINI AND :PDATAFIM AND MVGERAL.TIPOMOV IN ('01','51','55','56') AND PRODUTO.CODGRUPO <> "
        ":PCOMBUSTIVEL ");
    QVariantList p{empresa, FDataParam(ini), FDataParam(fim), combustivel};
    // Fuels stay out through the <> condition, and grupo, when given, narrows the read to one
    // group.
    if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << grupo;
    }
    sql += QStringLiteral("ORDER BY PRODUTO.CODGRUPO, MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.DT_MOVIMENTO, "
                          "MVGERAL.SEQUENCIA");
    auto q = FAbreConsultaPosto(sql, p);
    QString chaveProduto;
    double depois = 0;
    TLinhaResumoOper* atual = nullptr;
    // A run of rows for one group, product and grade closes by adding depois, the stock after its
    // last movement, to the group's final stock.
    const auto fechaProduto = [&] {
        if (atual)
            atual->estoqFim += depois;
    };
    for (; !q->Eof(); q->Next()) {
        if (deveParar())
            return false;
        // The "---" prefix keeps group keys apart from the bare product codes that the fuel lines
        // use; produto keys each group, product and grade run.
        const QString chave = QStringLiteral("---") + q->FieldByName(QStringLiteral("CODGRUPO")).AsString();
        const QString produto = chave + QLatin1Char('|') + q->FieldByName(QStringLiteral("CODPROD")).AsString() +
                                QLatin1Char('|') + q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double ant = q->FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
        // At the first row of a run, the previous run is closed and the row's ESTOQANT, the stock
        // before it, joins the group's initial stock.
        if (produto != chaveProduto) {
            fechaProduto();
            const bool novo = !linhas.contains(chave);
            atual = &linhas[chave];
            if (novo) {
                atual->codProd = chave;
                atual->descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
                atual->tipo = QStringLiteral("2");
            }
            atual->estoqIni += ant;
            chaveProduto = produto;
        }
        // TIPOMOV is compared as text here. depois comes from each row's own ESTOQANT: a run with
        // ESTOQANT 10 and a purchase of 5, then a sale of 3 at ESTOQANT 15, leaves depois at 12.
        if (q->FieldByName(QStringLiteral("TIPOMOV")).AsString() < QLatin1String("50")) {
            atual->qtdCompras += qtd;
            atual->totCompras += q->FieldByName(QStringLiteral("PRECOENTRADA")).AsFloat() * qtd;
            depois = ant + qtd;
        } else {
            atual->qtdVendas += qtd;
            atual->totVendas += q->FieldByName(QStringLiteral("PRECOPEDIDO")).AsFloat() * qtd;
            depois = ant - qtd;
        }
    }
    // Closes the last run, which no later key change would close.
    fechaProduto();
    return true;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreTurnos(const QString& empresa, const QDate& ini, const QDate& fim)
{
    // AVISTA sums DINHEIRO, CHEQUE and TICKETS, and APRAZO sums CHEQUEPRE, CARTAO, PRAZO and
    // NOTAS. COALESCE keeps a null column from voiding a closing's sum. CTF, CARTAFRETE and
    // CONSUMOPROPRIO are in neither, and the INNER JOIN drops closings of unregistered shifts.
    return FAbreConsultaPosto(
        QStringLiteral("SELECT TURNOS.CODTURNO || ' ' || TURNOS.DESCRICAO TURNO, SUM(COALESCE(FECHAMC.DINHEIRO, 0) + "
                       "COALESCE(FECHAMC.CHEQUE, 0) + COALESCE(FECHAMC.TICKETS, 0)) AVISTA, "
                       "SUM(COALESCE(FECHAMC.CHEQUEPRE, 0) + COALESCE(FECHAMC.CARTAO, 0) + COALESCE(FECHAMC.PRAZO, 0) "
                       "+ COALESCE(FECHAMC.NOTAS, 0)) APRAZO FROM FECHAMC INNER JOIN TURNOS ON TURNOS.CODTURNO = "
                       "FECHAMC.CODTURNO WHERE FECHAMC.CODEMPRESA = :PCODEMPRESA AND FECHAMC.DTENCERRA BETWEEN "
                       ":PDATAINI AND :PDATAFIM GROUP BY TURNOS.CODTURNO, TURNOS.DESCRICAO"),
        {empresa, FDataParam(ini), FDataParam(fim)});
}

} // namespace ConsultasResumoOper
