/*
 * Supplies the SQL text of the supplier history grids and turns an open order or invoice query
 * into the texts of its summary panel. Each statement function returns a constant string whose
 * named parameters the caller binds before opening. Resumo does not open anything: it walks the
 * already open query once, jumps to its last row, and then returns it to the first row.
 */
#include "registers/suppliers/ConsultasHistoricoFornecedor.h"

#include "core/FuncoesNumero.h"
#include "core/db/Query.h"

// Header columns plus a computed VALOR. VALOR is the sum of quantity times (unit price minus
// discount) over the order's items, plus freight and surcharge, minus the value discount.
QString TConsultasHistoricoFornecedor::Ordens()
{
    return QStringLiteral(
        "select oc.NUMEROOC, oc.CODCOMPRADOR, co.NOME as NOMECOMPRADOR, oc.DT_EMISSAO, oc.CODPRAZO, "
        "pz.DESCRICAO as DESCPRAZO, oc.FECHADO, oc.AUTORIZADO, "
        // Each order's items summed through the item index (an order
        // without items has no value).
        "((select sum(oi.QUANTIDADE * (oi.PRECOUNIT - oi.DESCONTO)) from OCITENS oi where oi.NUMEROOC = oc.NUMEROOC) "
        "+ oc.VLRFRETE + oc.ACRESCIMO - oc.DESCONTOVLR) as VALOR "
        "from OCCABEC oc "
        "left join COMPRADOR co on co.CODCOMPRADOR = oc.CODCOMPRADOR "
        "left join CONDPAG pz on pz.CODPRAZO = oc.CODPRAZO "
        "where oc.CODFORNEC = :PCodFornec "
        "order by oc.DT_EMISSAO, oc.NUMEROOC");
}

// Item rows are ordered by company and then item code. The product join is a left join, so an item
// with no product row still appears, with an empty description.
QString TConsultasHistoricoFornecedor::ItensOrdem()
{
    return QStringLiteral(
        "select oi.CODEMPRESA, oi.CODITEM, pr.DESCRICAO, oi.CODGRADE, oi.DT_ENTREGA, oi.QUANTIDADE, oi.PRECOUNIT, "
        "oi.DESCONTO, oi.QUANTENTREGUE, oi.ALIQIPI, oi.ALIQICMS "
        "from OCITENS oi left join PRODUTO pr on pr.CODPROD = oi.CODITEM "
        "where oi.NUMEROOC = :PNumeroOC order by oi.CODEMPRESA, oi.CODITEM");
}

// Left joins keep an invoice whose operation or payment term is missing, leaving OPERACAO or PRAZO
// empty. Rows come ordered by issue date and then invoice number.
QString TConsultasHistoricoFornecedor::Notas()
{
    return QStringLiteral(
        "select ne.CODEMPRESA, ne.NUMERONF, ne.DT_EMISSAO, ne.DT_ENTRADA, ne.CODOPER, op.DESCRICAO as OPERACAO, "
        "ne.NUMEROOC, ne.NOP, ne.TOTALNF, ne.DESCPERC, ne.TOTALIPI, ne.ENCARGOS, ne.FRETENF, ne.FRETECONHEC, "
        "ne.TOTALICM, ne.ICMSUBSTIT, ne.CODPRAZO, pz.DESCRICAO as PRAZO "
        "from NFENTRC ne left join CDOPERC op on op.CODOPER = ne.CODOPER "
        "left join CONDPAG pz on pz.CODPRAZO = ne.CODPRAZO "
        "where ne.CODFORNEC = :PCodFornec order by ne.DT_EMISSAO, ne.NUMERONF");
}

// All three parameters are needed because the company, invoice number and supplier together
// identify the invoice items.
QString TConsultasHistoricoFornecedor::ItensNota()
{
    return QStringLiteral(
        "select ni.CODPROD, ni.CODGRADE, pr.DESCRICAO, ni.CFOP, ni.QUANTIDADE, ni.PRECONF, ni.DESCVLR, ni.ALIQIPI, "
        "ni.ALIQICM, ni.BASEICM from NFENTRI ni left join PRODUTO pr on pr.CODPROD = ni.CODPROD "
        "where ni.CODEMPRESA = :PCodEmpresa and ni.NUMERONF = :PNumeroNF and ni.CODFORNEC = :PCodFornec");
}

QString TConsultasHistoricoFornecedor::Documentos()
{
    // VALORRESTANTE is the value minus the discount minus the amount paid. For example, 500 - 20 -
    // 300 gives 180. Situation '2' is filtered out. DESCSITU repeats SITUACAO as a second column
    // under its own name.
    return QStringLiteral(
        "select dp.CODEMPRESA, dp.TIPODOCTO, td.DESCTIPO, dp.CODDOCTO, dp.DT_EMISSAO, dp.DT_VENCIMENTO, dp.VALORDOCTO, "
        "dp.VALORDESC, dp.VALORPAGO, dp.JUROSMULTA, (dp.VALORDOCTO - dp.VALORDESC - dp.VALORPAGO) as VALORRESTANTE, "
        "dp.SITUACAO, dp.SITUACAO as DESCSITU, dp.HISTORICO "
        "from DOCUPAG dp left join TIPODOC td on td.TIPODOCTO = dp.TIPODOCTO "
        "where dp.CODFORNEC = :PCodFornec and dp.SITUACAO <> '2' "
        "order by dp.DT_VENCIMENTO, dp.CODDOCTO, dp.TIPODOCTO");
}

// The statement has no order by clause, so rows come in the order the database returns them.
QString TConsultasHistoricoFornecedor::Movimentos()
{
    return QStringLiteral(
        "select mp.CODEMPRESA, mp.TIPODOCTO, td.DESCTIPO, mp.CODDOCTO, mp.NUMORD, mp.TIPOMOV, mp.TIPOMOV as DESCMOV, "
        "mp.DT_MOVIMENTO, mp.DT_VENCIMENTO, mp.VALORDESC, mp.VALORMOV, mp.JUROSMULTA, mp.OBSERVACAO "
        "from MOVIPAG mp left join TIPODOC td on td.TIPODOCTO = mp.TIPODOCTO where mp.CODFORNEC = :PCodFornec");
}

// colunaNumero and colunaValor name the query's number and value columns. DT_EMISSAO is read by
// fixed name, so both Ordens and Notas must supply it. The result always has twelve strings:
// first, last and greatest (each as date, number, value), then total, count and average.
QStringList TConsultasHistoricoFornecedor::Resumo(TQuery& q, const QString& colunaNumero, const QString& colunaValor)
{
    // Each value is formatted with the "#,##0.00" mask and trimmed, so 1234.5 becomes "1,234.50".
    const auto moeda = [](double v) { return FFormataValorMascara(QStringLiteral("#,##0.00"), v).trimmed(); };
    // Reads the current row as date "dd/MM/yyyy", number and formatted value, so it must be called
    // with the cursor on the wanted row.
    const auto linha = [&] {
        return QStringList{q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                           q.FieldByName(colunaNumero).AsString(), moeda(q.FieldByName(colunaValor).AsFloat())};
    };
    q.First();
    const QStringList primeira = linha();
    // The greatest row starts as two empty texts and a zero value. It is replaced only by a
    // strictly greater value, so rows at or below zero leave it as it is.
    QStringList maior{QString(), QString(), moeda(0)};
    double vlMaior = 0, total = 0;
    int quantos = 0;
    for (; !q.Eof(); q.Next()) {
        const double v = q.FieldByName(colunaValor).AsFloat();
        // The comparison is strict, so among equal values the earliest row read stays the
        // greatest.
        if (v > vlMaior) {
            vlMaior = v;
            maior = linha();
        }
        total += v;
        ++quantos;
    }
    // Last moves the cursor back after the loop reached Eof, so the last row can be read again.
    q.Last();
    const QStringList ultima = linha();
    q.First();
    // The average is total divided by count. For example, 300 over 4 rows gives "75.00".
    return primeira + ultima + maior + QStringList{moeda(total), QString::number(quantos), moeda(total / quantos)};
}
