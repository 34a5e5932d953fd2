/*
 * Builds the manual movement report. FMontaConsultaEntSai queries one branch's MVENTSAI rows for a
 * period, joined with their product and grade descriptions. PGeraRelatorioEntSai writes those rows
 * as fixed-column text through TSaidaRelatorio. The writer finds breaks by comparing each row with
 * the previous one, so the rows must arrive in the query's order: date, document, then product and
 * grade. There are two layouts: a flat one that ends with a grand total, and a grade layout with
 * document blocks and either product or document subtotals. Numbers are formatted for Brazilian
 * Portuguese, with a comma as the decimal separator.
 */
#include "stock/RelatorioEntSai.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/RelatorioPosto.h"

#include <QLocale>

namespace {

const QLocale& Br()
{
    // Built once on first use and shared by every formatting helper.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br;
}

QString Valor2(double v) { return Br().toString(v, 'f', 2); }

// The quantity as stored: no trailing zeros.
QString Quantidade(double q)
{
    // Trailing zeros, then the comma, are chopped while a comma remains. Examples: 2.5 becomes
    // "2,500" and then "2,5"; 3 becomes "3,000" and then "3". For 10, trimming stops after "10,"
    // loses its comma, so the integer's own zero stays.
    QString t = Br().toString(q, 'f', 3);
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    return t;
}

// A number right-aligned so that it ends just before column fim.
void Direita(TSaidaRelatorio& s, const QString& texto, int fim, bool fimLinha)
{
    // Example: "12,50" (5 characters) with fim 138 starts at column 133. A text longer than fim
    // starts at column 0.
    s.Coluna(texto, qMax(0, fim - static_cast<int>(texto.size())), fimLinha);
}

void Linha(TSaidaRelatorio& s, const QString& texto) { s.Coluna(texto, 0, true); }

} // namespace

QVector<TLinhaRelEntSai> FMontaConsultaEntSai(TConexao* conexao, const QString& codEmpresa,
                                              const TFiltroRelEntSai& f)
{
    QString sql = QStringLiteral(
        "select M.DT_MOVIMENTO, M.TIPOMOV, M.DOCUMENTO, M.CODPROD, M.CODGRADE, M.QUANTIDADE, M.VALORUNIT, "
        "P.DESCRICAO, P.REFERENCIA, P.UNIDADEENT, "
        "case when P.GRADE = 3 then coalesce(S1.DESCSUBGRADE, '') || ' - ' || coalesce(S2.DESCSUBGRADE, '') "
        "else G.DESCRICAO end as DESCRICAOGRADE "
        "from MVENTSAI M join PRODUTO P on P.CODPROD = M.CODPROD "
        "left join GRADE G on G.CODGRADE = M.CODGRADE "
        "left join SUBGRADE S1 on S1.CODSUBGRADE = substring(M.CODGRADE from 1 for 2) and S1.TIPODIVISAO = 1 "
        "left join SUBGRADE S2 on S2.CODSUBGRADE = substring(M.CODGRADE from 3 for 2) and S2.TIPODIVISAO = 2 "
        "where M.DT_MOVIMENTO between :I and :F and M.CODEMPRESA = :E");
    // :I, :F and :E come first in p to match their order in the SQL. :T and :D follow in the order
    // their clauses are appended.
    QVariantList p{QDateTime(f.DataIni, QTime(0, 0)), QDateTime(f.DataFim, QTime(0, 0)), codEmpresa};
    if (!f.TipoMov.isEmpty()) {
        sql += QStringLiteral(" and M.TIPOMOV = :T");
        p << f.TipoMov;
    }
    if (!f.Documento.isEmpty()) {
        sql += QStringLiteral(" and M.DOCUMENTO = :D");
        p << f.Documento;
    }
    // Date and document must stay the first sort keys, because the writer's break detection
    // depends on them.
    sql += QStringLiteral(" order by M.DT_MOVIMENTO, M.DOCUMENTO, ") +
           (f.OrdemProdutoDescricao ? QStringLiteral("P.DESCRICAO") : QStringLiteral("M.CODPROD")) +
           QStringLiteral(", ") + (f.OrdemGradeDescricao ? QStringLiteral("DESCRICAOGRADE") : QStringLiteral("M.CODGRADE"));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QVector<TLinhaRelEntSai> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaRelEntSai l;
        // Only the date part is kept. The codes are trimmed so that comparisons with 0000 and
        // between rows are not affected by padding.
        l.Dt_Movimento = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
        l.TipoMov = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed();
        l.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
        l.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        l.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        l.Referencia = q.FieldByName(QStringLiteral("REFERENCIA")).AsString();
        l.UnidadeEnt = q.FieldByName(QStringLiteral("UNIDADEENT")).AsString();
        l.DescricaoGrade = q.FieldByName(QStringLiteral("DESCRICAOGRADE")).AsString();
        l.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.ValorUnit = q.FieldByName(QStringLiteral("VALORUNIT")).AsFloat();
        r.append(l);
    }
    return r;
}

bool PGeraRelatorioEntSai(TSaidaRelatorio& s, const QVector<TLinhaRelEntSai>& linhas, bool grade, bool totProd,
                          const std::function<bool(int)>& aborta)
{
    // The flat layout's last column ends exactly at this width.
    const int largura = 149;
    const QString traco(largura, QLatin1Char('-'));
    double total = 0, subtotal = 0;
    bool primeiroDoc = true;
    QDate data;
    QString doc, prod;
    // Both closers print the running subtotal and reset it to 0; totProd decides which one the
    // grade layout uses.
    const auto fechaProduto = [&](bool novoDoc) {
        Linha(s, QStringLiteral("-------------------"));
        s.Coluna(QStringLiteral("Total:  ") + Br().toString(subtotal, 'f', 2), 0, true);
        subtotal = 0;
        // When a new document follows, its header lines supply the spacing, so the blank line is
        // left out.
        if (!novoDoc)
            Linha(s, QString());
    };
    const auto fechaDocumento = [&] {
        Linha(s, QStringLiteral("-------------------------"));
        s.Coluna(QStringLiteral("Total Geral:  ") + Br().toString(subtotal, 'f', 2), 0, true);
        subtotal = 0;
    };
    for (int i = 0; i < linhas.size(); ++i) {
        // Asked with the row index before every row. After the abort lines, no totals are written.
        if (aborta && aborta(i)) {
            Linha(s, QString());
            Linha(s, QString());
            Linha(s, QStringLiteral("*****RELATÓRIO ABORTADO PELO USUÁRIO*****"));
            return false;
        }
        const TLinhaRelEntSai& l = linhas[i];
        const double valor = l.Quantidade * l.ValorUnit;
        // Breaks cascade: a new date forces a new document, and a new document forces a new
        // product, so row 0 starts all three.
        const bool novaData = i == 0 || l.Dt_Movimento != data;
        const bool novoDoc = novaData || l.Documento != doc;
        const bool novoProd = novoDoc || l.CodProd != prod;
        // The flat layout prints the date, document and product columns only on their first row
        // and leaves them blank on repeats.
        if (!grade) {
            if (novaData) {
                Linha(s, QString());
                s.Coluna(l.Dt_Movimento.toString(QStringLiteral("dd/MM/yyyy")), 0, false);
            }
            if (novoDoc)
                s.Coluna(l.Documento, 12, false);
            if (novoProd) {
                s.Coluna(l.CodProd, 24, false);
                s.Coluna(l.Descricao.left(42), 32, false);
                s.Coluna(l.Referencia, 76, false);
            }
            s.Coluna(l.UnidadeEnt, 97, false);
            s.Coluna(l.TipoMov, 106, false);
            Direita(s, Quantidade(l.Quantidade), 128, false);
            Direita(s, Valor2(l.ValorUnit), 138, false);
            Direita(s, Br().toString(valor, 'f', 2), 149, true);
        } else {
            // A product subtotal is taken when the code changes, even across documents.
            if (totProd && i > 0 && l.CodProd != prod)
                fechaProduto(novoDoc);
            if (novaData) {
                // On a date change, the previous document's total is printed before the date line;
                // primeiroDoc prevents a total before the first document.
                if (!totProd && novoDoc && !primeiroDoc)
                    fechaDocumento();
                Linha(s, QString());
                s.Coluna(QStringLiteral("Data: ") + l.Dt_Movimento.toString(QStringLiteral("dd/MM/yyyy")), 0, true);
            }
            if (novoDoc) {
                // A document change on the same date closes the previous document here instead, so
                // each document boundary is closed exactly once.
                if (!totProd && !novaData && !primeiroDoc)
                    fechaDocumento();
                if (!primeiroDoc) {
                    Linha(s, QString());
                    Linha(s, traco);
                }
                primeiroDoc = false;
                s.Coluna(QStringLiteral("Documento: ") + l.Documento, 0, true);
                Linha(s, QStringLiteral("Codigo  Produto                                    Grade                         "
                                        "                              Tipo  Quant.  Preco Un.      Valor"));
            }
            if (novoProd) {
                s.Coluna(l.CodProd, 0, false);
                s.Coluna(l.Descricao.left(42), 8, false);
            }
            // Examples: grade 0000 prints as is. Grade 0102 with description SMALL - BLUE prints
            // as 0102 - SMALL - BLUE, with the description padded to 15 characters.
            const QString gradeTexto = l.CodGrade == QLatin1String("0000")
                                           ? l.CodGrade
                                           : l.CodGrade + QStringLiteral(" - ") +
                                                 l.DescricaoGrade.left(15).leftJustified(15, QLatin1Char(' '));
            s.Coluna(gradeTexto, 51, false);
            s.Coluna(l.TipoMov, 111, false);
            Direita(s, Quantidade(l.Quantidade), 123, false);
            Direita(s, Valor2(l.ValorUnit), 134, false);
            Direita(s, Br().toString(valor, 'f', 2), 145, true);
        }
        // These keys feed the next row's break tests; total and subtotal take the value of every
        // row.
        data = l.Dt_Movimento;
        doc = l.Documento;
        prod = l.CodProd;
        total += valor;
        subtotal += valor;
    }
    // The flat layout prints its grand total even with no rows. The grade layout prints only the
    // last pending subtotal and never the grand total.
    if (!grade) {
        Linha(s, traco);
        s.Coluna(QStringLiteral("Total:  ") + Br().toString(total, 'f', 2), 0, true);
        Linha(s, QString());
    } else if (!linhas.isEmpty()) {
        if (totProd) {
            fechaProduto(false);
        } else if (!primeiroDoc) {
            fechaDocumento();
            Linha(s, QString());
        }
    }
    return true;
}
