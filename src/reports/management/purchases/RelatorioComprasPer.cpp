/*
 * Writes the purchases report as fixed-width text lines. PImprime puts the supplier and the group
 * in the titles and picks one of two layouts. Each layout opens its query, warns through the
 * callback and stops when the query is empty; otherwise it sets the page width and title, writes a
 * header and a rule, and prints one Detalhe line per row while summing quantity, discount and item
 * total. The analytic layout also breaks the rows by entry day and by invoice, with subtotal
 * blocks; the synthetic one prints only a grand total.
 */
#include "reports/management/purchases/RelatorioComprasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {

// Item totals always use two decimals, and so do the detail discounts, whatever the entry's value
// decimals.
QString ValorComprasPer(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
QString LinhaComprasPer(QChar c, int n) { return QString(n, c); }

// The three sums of a total line: quantity, discount and item total.
struct TTotaisComprasPer {
    double Qtde = 0, Desconto = 0, Total = 0;
    void Soma(double q, double d, double t)
    {
        Qtde += q;
        Desconto += d;
        Total += t;
    }
};

} // namespace

// opcoes is copied into m_o. relatorio is kept by reference, so it must outlive this object.
TRelatorioComprasPer::TRelatorioComprasPer(TConstrucaoRelatorio& relatorio, const TOpcoesComprasPer& opcoes,
                                           std::function<void(const QString&)> aviso)
    : m_r(relatorio), m_o(opcoes), m_aviso(std::move(aviso))
{
}

void TRelatorioComprasPer::PImprime()
{
    const TFiltroComprasPer& f = m_o.Filtro;
    // A supplier with code 000123 and name ABC gives "FORNECEDOR: 000123-ABC"; the name is
    // whatever the form passed, and it is empty when the form did not look it up.
    m_r.Title3 = f.Fornecedor.isEmpty()
                 ? QStringLiteral("TODOS OS FORNECEDORES")
                 : QStringLiteral("FORNECEDOR: ") + f.Fornecedor + QLatin1Char('-') + m_o.NomeFornec;
    const QString grupo = f.Grupo.isEmpty()
                              ? QStringLiteral("TODOS OS GRUPOS")
                              : QStringLiteral("GRUPO: ") + f.Grupo + QLatin1Char('-') + m_o.NomeGrupo;
    m_r.Title2 = grupo;
    if (m_o.Sintetico)
        PImprimeSintetico();
    else
        PImprimeAnalitico();
}

QString TRelatorioComprasPer::Detalhe(TQueryBdeDbExpress& q) const
{
    QString grade;
    // With grades summed, the grade column stays blank. Otherwise an empty code or "0000" prints
    // GRADE PADRAO, and any other code is cut to 24 characters before its description.
    if (!m_o.Filtro.AgrupaGrade) {
        const QString cod = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        grade = cod.isEmpty() || cod == QLatin1String("0000")
                    ? QStringLiteral("GRADE PADRAO")
                    : cod.left(24) + QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCRGRADE")).AsString();
    }
    // Each text field is cut and then set in a fixed width so the columns line up with the header:
    // the description is cut to 25 in 27 columns, the grade to 20 in 22, and the unit to 5.
    return q.FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
           FAjustaEsquerda(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25), 27) +
           FAjustaEsquerda(grade.left(20), 22) +
           FFormataValorMascara(m_o.MascaraQtde, q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()) +
           QStringLiteral("  ") +
           FFormataValorMascara(m_o.MascaraValor, q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
           QStringLiteral("  ") + ValorComprasPer(q.FieldByName(QStringLiteral("VLRDESC")).AsFloat()) + QStringLiteral("  ") +
           ValorComprasPer(q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()) + QStringLiteral("  ") +
           FFormataValorMascara(QStringLiteral("#0.00"), q.FieldByName(QStringLiteral("ALIQICM")).AsFloat()) +
           QStringLiteral("  ") + FAjustaEsquerda(q.FieldByName(QStringLiteral("UNIDADEENT")).AsString().left(5), 5);
}


void TRelatorioComprasPer::PImprimeAnalitico()
{
    const bool agrupa = m_o.Filtro.AgrupaGrade;
    auto q = ConsultasComprasPer::FAbreAnalitico(m_o.Filtro);
    if (q->IsEmpty()) {
        m_aviso(QStringLiteral("Não há registro de dados para este relatório!"));
        return;
    }
    // The rules above the totals are indented 27 columns and are 120 wide, which fills the
    // 147-column page; 27 is also the column where the detail lines start.
    m_r.PageWidth = 147;
    m_r.Title1 = QStringLiteral("COMPRAS POR PERIODO ( ") + m_o.TextoIni + QStringLiteral(" A ") + m_o.TextoFim +
             QStringLiteral(" ) - ANALITICO");
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(agrupa ? QStringLiteral("DATA         NOTA FISCAL   PRODUTO                                                  "
                                  "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM   ICMS  UNID.")
                 : QStringLiteral("DATA         NOTA FISCAL   PRODUTO                           GRADE                  "
                                  "QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM   ICMS  UNID."));
    linha(LinhaComprasPer(QLatin1Char('-'), 147));
    const QString recuo(27, QLatin1Char(' '));
    // The 15 spaces stand where the unit value column is, since unit values are not summed.
    const auto total = [&](const QString& rotulo, const TTotaisComprasPer& t) {
        s.Coluna(rotulo + FFormataValorMascara(m_o.MascaraQtde, t.Qtde) + QString(15, QLatin1Char(' ')) +
                     FFormataValorMascara(m_o.MascaraValor, t.Desconto) + QStringLiteral("  ") + ValorComprasPer(t.Total),
                 27, true);
    };
    const QString rotNota = QStringLiteral("TOTAL DA COMPRA.......................................: ");
    const QString rotDia = QStringLiteral("TOTAL DO DIA..........................................: ");
    const QString rotGeral = QStringLiteral("TOTAL GERAL...........................................: ");
    const auto blocoNota = [&](const TTotaisComprasPer& t) {
        linha(recuo + LinhaComprasPer(QLatin1Char('-'), 120));
        total(rotNota, t);
        linha(QString());
    };
    const auto blocoDia = [&](const TTotaisComprasPer& t) {
        linha(recuo + LinhaComprasPer(QLatin1Char('='), 120));
        total(rotDia, t);
        linha(QString());
    };
    // data and nota hold the day and the invoice key of the open group; primeira keeps the first
    // row from closing a group that was never opened.
    QString data, nota;
    bool primeira = true;
    TTotaisComprasPer tNota, tDia, tGeral;
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DATAMOV")).AsDateTime());
        // The invoice key joins number and supplier, so the same invoice number from two suppliers
        // makes two groups.
        const QString n = q->FieldByName(QStringLiteral("NUMERONF")).AsString() + QLatin1Char('|') +
                          q->FieldByName(QStringLiteral("CODFORNEC")).AsString();
        // A new day clears nota, which forces the invoice branch below, so the open invoice's
        // total is printed first and then the day's. For rows (day 1, NF 10), (day 1, NF 11), (day
        // 2, NF 11), the third row prints NF 11's total, then day 1's total, then day 2 and NF 11
        // again.
        if (d != data) {
            // Only the first day is opened here; each later day is opened after the blocks of the
            // day before it, below.
            if (data.isEmpty()) {
                s.Coluna(d, 0, false);
                data = d;
                tDia = {};
            }
            nota.clear();
        }
        if (n != nota) {
            if (!primeira) {
                blocoNota(tNota);
                if (d != data) {
                    blocoDia(tDia);
                    s.Coluna(d, 0, false);
                    data = d;
                    tDia = {};
                }
            }
            nota = n;
            // Day and invoice are written only on the row that opens them; later rows of the same
            // invoice carry just the detail from column 27.
            s.Coluna(q->FieldByName(QStringLiteral("NUMERONF")).AsString(), 13, false);
            tNota = {};
        }
        primeira = false;
        // A true answer ends the print at once, before the closing totals, NovaPagina and
        // FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const double qt = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double de = q->FieldByName(QStringLiteral("VLRDESC")).AsFloat();
        const double to = q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        tNota.Soma(qt, de, to);
        tDia.Soma(qt, de, to);
        tGeral.Soma(qt, de, to);
        s.Coluna(Detalhe(*q), 27, true);
    }
    blocoNota(tNota);
    blocoDia(tDia);
    linha(recuo + LinhaComprasPer(QLatin1Char('='), 120));
    total(rotGeral, tGeral);
    linha(QString());
    s.NovaPagina();
    m_r.FinalizaSaida();
}

void TRelatorioComprasPer::PImprimeSintetico()
{
    const bool agrupa = m_o.Filtro.AgrupaGrade;
    auto q = ConsultasComprasPer::FAbreSintetico(m_o.Filtro);
    if (q->IsEmpty()) {
        m_aviso(QStringLiteral("Não há registro de dados para este relatório!"));
        return;
    }
    // The synthetic page has no day or invoice columns, so it is 27 columns narrower than the
    // analytic one.
    m_r.PageWidth = 120;
    m_r.Title1 = QStringLiteral("COMPRAS POR PERIODO ( ") + m_o.TextoIni + QStringLiteral(" A ") + m_o.TextoFim +
             QStringLiteral(" ) - SINTETICO");
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(agrupa ? QStringLiteral("PRODUTO                                                  QUANTIDADE   VLR. UNIT.     "
                                  "DESCONTO   TOTAL ITEM   ICMS  UNID.")
                 : QStringLiteral("PRODUTO                           GRADE                  QUANTIDADE   VLR. UNIT.     "
                                  "DESCONTO   TOTAL ITEM   ICMS  UNID."));
    linha(LinhaComprasPer(QLatin1Char('-'), 120));
    TTotaisComprasPer tGeral;
    for (; !q->Eof(); q->Next()) {
        // Checked before each row, so an early stop skips the grand total and FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        linha(Detalhe(*q));
        tGeral.Soma(q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                    q->FieldByName(QStringLiteral("VLRDESC")).AsFloat(),
                    q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat());
    }
    linha(LinhaComprasPer(QLatin1Char('-'), 120));
    linha(QStringLiteral("TOTAL GERAL...........................................: ") +
          FFormataValorMascara(m_o.MascaraQtde, tGeral.Qtde) + QString(15, QLatin1Char(' ')) +
          FFormataValorMascara(m_o.MascaraValor, tGeral.Desconto) + QStringLiteral("  ") + ValorComprasPer(tGeral.Total));
    linha(QString());
    linha(QString());
    s.NovaPagina();
    m_r.FinalizaSaida();
}
