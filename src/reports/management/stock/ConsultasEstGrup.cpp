/*
 * Reads a branch's stock movements and gathers them into the rows of the stock-by-group report.
 * FAbreMovimentos sorts by group, day, product, grade and sequence. FJuntaLinhas depends on that
 * order twice: later movements of a row overwrite earlier ones, and marker checks run only when
 * group or day changes. One hash, keyed by group, day, product and grade, finds both product rows
 * and markers, so neither is ever added twice.
 */
#include "reports/management/stock/ConsultasEstGrup.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QDateTime>
#include <QHash>

namespace ConsultasEstGrup
{

std::unique_ptr<TQueryBdeDbExpress> FAbreMovimentos(const QString& empresa, const QDate& inicio, const QDate& fim,
                                                    const QString& grupo)
{
    QString sql = QStringLiteral(
        "SELECT GRUPROD.CODGRUPO, GRUPROD.DESCRICAO, PRODUTO.DESCRICAO AS DESCPRODUTO, GRADE.DESCRICAO AS DESCGRADE, "
        "MVGERAL.CODPROD, MVGERAL.CODGRADE, MVGERAL.TIPOMOV, MVGERAL.DT_MOVIMENTO, MVGERAL.ESTOQANT, "
        "MVGERAL.PRECOVENDA, MVGERAL.PRECOENTRADA, MVGERAL.PRECOCUSTO, MVGERAL.QUANTIDADE "
        "FROM MVGERAL INNER JOIN PRODUTO ON PRODUTO.CODPROD = MVGERAL.CODPROD "
        "LEFT JOIN GRADE ON GRADE.CODGRADE = MVGERAL.CODGRADE "
        "INNER JOIN GRUPROD ON GRUPROD.CODGRUPO = PRODUTO.CODGRUPO "
        "WHERE MVGERAL.CODEMPRESA = :PCODEMPRESA AND MVGERAL.DT_MOVIMENTO BETWEEN :PDATAINI AND :PDATAFIM ");
    // The end bound is pushed to 23:59:59 so that movements carrying a time on the last day are
    // still included.
    QVariantList p{empresa, FDataParam(inicio), QDateTime(fim, QTime(23, 59, 59))};
    // An empty group means no group filter, and then the list has no :PCODGRUPO value.
    if (!grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << grupo;
    }
    sql += QStringLiteral("ORDER BY GRUPROD.CODGRUPO, MVGERAL.DT_MOVIMENTO, MVGERAL.CODPROD, MVGERAL.CODGRADE, "
                          "MVGERAL.SEQUENCIA");
    return FAbreConsultaPosto(sql, p);
}

// Gathering: one row per group, day, product and grade, found by a hash;
// the rows come in movement order, so each ends with its day's last one.
// The columns are looked up once; the rows come ordered by group and day,
// so the markers are checked only when one of them changes.
bool FJuntaLinhas(TQueryBdeDbExpress& q, const std::function<bool()>& deveParar, QList<TLinhaEstGrup>& linhas)
{
    QHash<QString, qsizetype> indice;
    const auto chave = [](const QString& g, const QDate& d, const QString& pr, const QString& gr) {
        // For example, group "001" on a day with Julian number 2460000, product "12", grade "0000"
        // gives the key "001|2460000|12|0000".
        return g + QLatin1Char('|') + QString::number(d.toJulianDay()) + QLatin1Char('|') + pr + QLatin1Char('|') + gr;
    };
    const QString kProdMarca = QStringLiteral("999999"), kGradeMarca = QStringLiteral("9999");
    TField& fGrupo = q.FieldByName(QStringLiteral("CODGRUPO"));
    TField& fDia = q.FieldByName(QStringLiteral("DT_MOVIMENTO"));
    TField& fProd = q.FieldByName(QStringLiteral("CODPROD"));
    TField& fGrade = q.FieldByName(QStringLiteral("CODGRADE"));
    // DESCRICAO is the group's description. The product's description comes under the alias
    // DESCPRODUTO.
    TField& fDescGrupo = q.FieldByName(QStringLiteral("DESCRICAO"));
    TField& fDescProduto = q.FieldByName(QStringLiteral("DESCPRODUTO"));
    TField& fDescGrade = q.FieldByName(QStringLiteral("DESCGRADE"));
    TField& fTipo = q.FieldByName(QStringLiteral("TIPOMOV"));
    TField& fEstoqAnt = q.FieldByName(QStringLiteral("ESTOQANT"));
    TField& fQuantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    TField& fPrecoVenda = q.FieldByName(QStringLiteral("PRECOVENDA"));
    TField& fPrecoEntrada = q.FieldByName(QStringLiteral("PRECOENTRADA"));
    TField& fPrecoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO"));
    QString grupoAnterior;
    QDate diaAnterior;
    for (; !q.Eof(); q.Next()) {
        // Stopping leaves the rows gathered so far in linhas.
        if (deveParar())
            return false;
        const QString codGrupo = fGrupo.AsString();
        const QDate dia = fDia.AsDateTime().date();
        const QString codProd = fProd.AsString();
        const QString codGrade = fGrade.AsString();
        const QString k = chave(codGrupo, dia, codProd, codGrade);
        auto it = indice.constFind(k);
        qsizetype pos;
        if (it == indice.constEnd()) {
            TLinhaEstGrup l;
            l.CodGrupo = codGrupo;
            l.Descricao = fDescGrupo.AsString();
            l.Dia = dia;
            l.CodProd = codProd;
            l.CodGrade = codGrade;
            l.DescProduto = fDescProduto.AsString();
            // Grade "0000" is given a fixed label instead of the joined description.
            l.DescGrade = codGrade == QLatin1String("0000") ? QStringLiteral("GRADE PADRÃO") : fDescGrade.AsString();
            pos = linhas.size();
            linhas.append(l);
            indice.insert(k, pos);
        } else {
            pos = it.value();
        }
        TLinhaEstGrup& l = linhas[pos];
        const QString tipo = fTipo.AsString();
        const double estoqAnt = fEstoqAnt.AsFloat();
        const double quantidade = fQuantidade.AsFloat();
        // Codes are compared as text, so "50" and below count as entries and anything above as
        // exits. For example, ESTOQANT 10 and QUANTIDADE 3 give 7 for "56" and 13 for "01".
        if (tipo > QLatin1String("50")) {
            l.Estoque = estoqAnt - quantidade;
            // The sale price is changed only by types 51, 55 and 56, and the entry price only by
            // 01. Other types keep the price from an earlier movement of the same row.
            if (tipo == QLatin1String("51") || tipo == QLatin1String("55") || tipo == QLatin1String("56"))
                l.PrecoVenda = fPrecoVenda.AsFloat();
        } else {
            l.Estoque = estoqAnt + quantidade;
            if (tipo == QLatin1String("01"))
                l.PrecoEntrada = fPrecoEntrada.AsFloat();
        }
        // The cost price is taken from every movement, so the day's last movement decides it.
        l.PrecoCusto = fPrecoCusto.AsFloat();
        // The day and group markers, once each.
        if (codGrupo == grupoAnterior && dia == diaAnterior)
            continue;
        grupoAnterior = codGrupo;
        diaAnterior = dia;
        const QString descGrupo = fDescGrupo.AsString();
        for (const auto& [marcaDia, ordem] :
             {std::pair{dia, int(EstGrupDia)}, std::pair{kDiaGrupoEstGrup, int(EstGrupGrupo)}}) {
            const QString km = chave(codGrupo, marcaDia, kProdMarca, kGradeMarca);
            // A group's marker is checked again on each change of day, and the hash keeps it to
            // one per group.
            if (indice.contains(km))
                continue;
            TLinhaEstGrup m;
            m.CodGrupo = codGrupo;
            m.Descricao = descGrupo;
            m.Dia = marcaDia;
            m.CodProd = kProdMarca;
            m.CodGrade = kGradeMarca;
            m.Ordem = ordem;
            indice.insert(km, linhas.size());
            // A day's marker is appended right after that day's first product row, so later rows
            // of the same day follow it in the list.
            linhas.append(m);
        }
    }
    return true;
}

} // namespace ConsultasEstGrup
