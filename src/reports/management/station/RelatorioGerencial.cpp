/*
 * Builds the 40-column lines of the management report for one machine on one day. A single query
 * reads the branch's non-cancelled coupon items, and each item's value is rounded with the
 * filter's mode. Items are summed into three maps: product then nozzle for fuel, group code, and
 * group plus subgroup. The fuel map prints first in key order, then groups and then subgroups,
 * each sorted by description. Every printed row also feeds the grand total, which is rounded once
 * more at the end.
 */
#include "reports/management/station/RelatorioGerencial.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>

namespace {
// Widths and masks of the 40-column lines.
QString Qtde(double v) { return FFormataValorMascara(QStringLiteral("#####0.000"), v).rightJustified(10); }
// Values take 10 columns with two decimals, right-aligned, and Qtde gives quantities three
// decimals in the same width. A line made of a 17-column label, two blanks and both figures joined
// by a blank fills 40 columns (17+2+10+1+10).
QString ValorRelGerencial(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v).rightJustified(10); }
// Cuts the text to n characters and pads it with blanks to exactly n, so a long description cannot
// push the figures out of their columns.
QString Campo(const QString& t, int n) { return t.left(n).leftJustified(n); }

// One section row, keyed outside by its code: the description last read for that key and the
// running sums of quantity and value.
struct TTotal {
    QString Descricao;
    double Quantidade = 0, Valor = 0;
};
} // namespace

QStringList FLinhasRelatorioGerencial(const TFiltroRelGerencial& filtro)
{
    const int modo = filtro.modoArredondamento;
    const bool porCombustivel = filtro.porCombustivel;
    const QString& grupoComb = filtro.grupoCombustivel;
    // The day's items of the machine, read once: coupons of this branch only
    // (every branch numbers its own machines), never a cancelled coupon or
    // item; each item then goes to the nozzle, group or subgroup section.
    // The joins name the coupon's and the item's columns inside expressions
    // so that the day's coupons (date index) always lead: without index
    // statistics the engine would otherwise walk every item of the year.
    QString sql = QStringLiteral(
        "SELECT V.CODPROD, P.DESCRICAO, P.CODGRUPO, G.CODGRUPO AS GRUPO, G.DESCRICAO AS DESCGRUPO, P.CODSUBGRUPO, "
        "S.CODSUBGRUPO AS SUBGRUPO, S.DESCRICAO AS DESCSUBGRUPO, V.CODBICO, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC FROM ENCERRA "
        "E INNER JOIN VENDPDV V ON V.CODEMPRESA = E.CODEMPRESA || '' AND V.PDV = E.PDV || '' AND V.CUPOM = E.CUPOM || '' "
        "INNER JOIN PRODUTO P ON P.CODPROD = V.CODPROD || '' LEFT JOIN GRUPROD G ON G.CODGRUPO = P.CODGRUPO LEFT JOIN SUBGRUP S ON S.CODGRUPO = "
        "P.CODGRUPO AND S.CODSUBGRUPO = P.CODSUBGRUPO WHERE E.CODEMPRESA = :PCODEMPRESA AND E.DT_MOVIMENTO = :PDATAINI AND "
        "E.MAQUINA = :PMAQUINA AND COALESCE(E.CANCELADO, 'N') <> 'S' AND COALESCE(V.CANCELADO, 'N') <> 'S' ");
    // The values are listed in the order their placeholders appear: branch, the day at midnight,
    // and the machine padded to four digits ("7" becomes "0007"). The optional shift and attendant
    // are appended below in the same order as their clauses.
    QVariantList valores = {filtro.codEmpresa, QDateTime(filtro.data, QTime(0, 0)),
                            ZeroEsquerda(filtro.maquina.trimmed(), 4)};
    // A shift or attendant made only of blanks counts as empty and adds no clause, so every shift
    // or attendant is then included.
    if (!filtro.codTurno.trimmed().isEmpty()) {
        sql += QStringLiteral("AND E.CODTURNO = :PCODTURNO ");
        valores << filtro.codTurno.trimmed();
    }
    if (!filtro.codVendedor.trimmed().isEmpty()) {
        sql += QStringLiteral("AND E.CODVENDEDOR = :PCODVENDEDOR ");
        valores << filtro.codVendedor.trimmed();
    }
    QMap<QString, TTotal> grupos, subgrupos;
    QMap<QString, QPair<QString, QMap<QString, TTotal>>> bicos; // product -> (description, nozzle -> totals)
    auto q = FAbreConsultaPosto(sql, valores);
    for (; !q->Eof(); q->Next()) {
        auto texto = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const double quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // The item's value is unit price times quantity less its discount, rounded before it is
        // summed; e.g. 3 x 5.499 - 0.10 gives 16.397 before rounding.
        const double valor = FArredonda2Casas(modo, q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat() * quantidade -
                                                        q->FieldByName(QStringLiteral("VLRDESC")).AsFloat());
        const QString grupo = texto("CODGRUPO");
        // Fuel needs the option on and a non-empty group equal to the fuel group, so an empty
        // fuel-group setting cannot match products that have no group.
        const bool combustivel = porCombustivel && !grupo.isEmpty() && grupo == grupoComb;
        if (combustivel) {
            // operator[] creates the product's entry the first time it is seen; its description is
            // rewritten by every item, and each nozzle code gets its own totals.
            auto& produto = bicos[texto("CODPROD")];
            produto.first = texto("DESCRICAO");
            TTotal& t = produto.second[texto("CODBICO")];
            t.Quantidade += quantidade;
            t.Valor += valor;
        }
        // Products with a group and no subgroup go to the group section
        // (fuel excluded when it has its own); those with one, to the subgroup's.
        if (texto("CODSUBGRUPO").isEmpty()) {
            // An item counts here only when GRUPO, read through the left join on GRUPROD, is not
            // empty. An item failing this test is left out of every section and out of the grand
            // total.
            if (!combustivel && !grupo.isEmpty() && !texto("GRUPO").isEmpty()) {
                TTotal& t = grupos[grupo];
                t.Descricao = texto("DESCGRUPO");
                t.Quantidade += quantidade;
                t.Valor += valor;
            }
        } else if (!texto("SUBGRUPO").isEmpty()) {
            // The key joins group and subgroup with ';' because the subgroup join matches on both
            // columns; e.g. group 01 with subgroup 02 gives "01;02".
            TTotal& t = subgrupos[grupo + QLatin1Char(';') + texto("CODSUBGRUPO")];
            t.Descricao = texto("DESCSUBGRUPO");
            t.Quantidade += quantidade;
            t.Valor += valor;
        }
    }

    QStringList l;
    const QString igual(40, QLatin1Char('='));
    // The heading is the date text cut or padded to 40 columns, followed by a rule of '=' of the
    // same width.
    l << Campo(QStringLiteral("Data Relatorio: ") + filtro.dataTexto, 40) << igual;
    l << (porCombustivel ? QStringLiteral("Descricao   Bico        Quant      Valor")
                         : QStringLiteral("Descricao               Quant      Valor"));
    l << igual;
    double totalQtde = 0, totalValor = 0;
    // Fuel products come out in product-code order, each with its description on a line of its
    // own, followed by one line per nozzle in nozzle-code order.
    for (auto p = bicos.cbegin(); p != bicos.cend(); ++p) {
        l << Campo(p->first, 17).leftJustified(40);
        for (auto b = p->second.cbegin(); b != p->second.cend(); ++b) {
            l << QString(12, QLatin1Char(' ')) + Campo(b.key(), 5) + QStringLiteral("  ") + Qtde(b->Quantidade) +
                     QLatin1Char(' ') + ValorRelGerencial(b->Valor);
            totalQtde += b->Quantidade;
            totalValor += b->Valor;
        }
    }
    // QMap::values() returns the rows in key order, and the stable sort by description keeps that
    // key order among rows that share a description.
    for (const QMap<QString, TTotal>* secao : {&grupos, &subgrupos}) {
        QList<TTotal> ordem = secao->values();
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const TTotal& a, const TTotal& b) { return a.Descricao < b.Descricao; });
        for (const TTotal& t : ordem) {
            l << Campo(t.Descricao, 17) + QStringLiteral("  ") + Qtde(t.Quantidade) + QLatin1Char(' ') + ValorRelGerencial(t.Valor);
            totalQtde += t.Quantidade;
            totalValor += t.Valor;
        }
    }
    l << igual;
    // The sum of the already rounded rows is rounded again with the same mode before it is
    // printed.
    l << QStringLiteral("Total Geral.....:  ") + Qtde(totalQtde) + QLatin1Char(' ') +
             ValorRelGerencial(FArredonda2Casas(modo, totalValor));
    return l;
}
