/*
 * Lists the services sold in the FECHAMP rows flagged 'S' for the branch range and period in the
 * options. One query sums quantity, discount and item total per closing date and product, ordered
 * by date and then product. PImprime prints each product row under its date, a sum line after each
 * date and a grand total at the end. Running day and grand totals are kept in local variables
 * across the loop.
 */
#include "reports/management/station/RelatorioServicos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {
QString QRelServicos(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }
QString VRelServicos(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v); }
} // namespace

TRelatorioServicos::TRelatorioServicos(TConstrucaoRelatorio& relatorio, const TOpcoesServicos& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioServicos::PImprime()
{
    // The LEFT JOIN keeps closing rows whose product has no PRODUTO entry; they print with an
    // empty description. The ORDER BY is what lets the loop find a new date by comparing each row
    // with the previous one.
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT FECHAMP.DTENCERRA, FECHAMP.CODPROD, PRODUTO.DESCRICAO, SUM(FECHAMP.QUANTIDADE) QUANTIDADE, "
                       "SUM(FECHAMP.VLRDESC) DESCONTO, SUM(FECHAMP.TOTALITEM) TOTALITEM FROM FECHAMP "
                       "LEFT JOIN PRODUTO ON (FECHAMP.CODPROD = PRODUTO.CODPROD) "
                       "WHERE FECHAMP.CODEMPRESA BETWEEN :PCODEMPINI AND :PCODEMPFIM "
                       "AND FECHAMP.DTENCERRA BETWEEN :PDATAINI AND :PDATAFIM AND FECHAMP.FLAG = 'S' "
                       "GROUP BY FECHAMP.DTENCERRA, FECHAMP.CODPROD, PRODUTO.DESCRICAO "
                       "ORDER BY FECHAMP.DTENCERRA, FECHAMP.CODPROD"),
        {m_o.EmpresaIni, m_o.EmpresaFim, FDataParam(m_o.Inicio),
         FDataParam(m_o.Fim)});
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA        PRODUTO                                     LITROS    DESCONTO  TOTAL ITEM"));
    linha(QString(86, QLatin1Char('-')));
    // Rule under the figures: 37 blanks plus 49 dashes reach the same 86 columns as the header
    // rule.
    const QString traco = QString(37, QLatin1Char(' ')) + QString(49, QLatin1Char('-'));
    double dQtd = 0, dDesc = 0, dVal = 0, gQtd = 0, gDesc = 0, gVal = 0;
    QString data;
    const auto soma = [&] {
        linha(traco);
        linha(QStringLiteral("                                     SOMA.......:  ") + QRelServicos(dQtd) + QStringLiteral("  ") +
              VRelServicos(dDesc) + QStringLiteral("  ") + VRelServicos(dVal));
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return;
        const QString dia = FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime());
        // data starts empty, so the first row opens its date without a sum. Every later change
        // prints the finished date's sum before the day totals are reset; the grand totals keep
        // adding.
        if (dia != data) {
            if (!data.isEmpty())
                soma();
            // Only a date's first row carries the date text at column 0; its product rows are
            // written from column 12.
            s.Coluna(dia + QStringLiteral("  "), 0, false);
            data = dia;
            dQtd = dDesc = dVal = 0;
        }
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double desc = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        const double val = q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        s.Coluna(q->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
                     FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 30) +
                     QStringLiteral("  ") + QRelServicos(qtd) + QStringLiteral("  ") + VRelServicos(desc) + QStringLiteral("  ") + VRelServicos(val),
                 12, true);
        dQtd += qtd;
        dDesc += desc;
        dVal += val;
        gQtd += qtd;
        gDesc += desc;
        gVal += val;
    }
    // The query returned rows, so the last date is still open here and gets its sum before the
    // grand total.
    soma();
    linha(traco);
    linha(QStringLiteral("                                     TOTAL GERAL:  ") + QRelServicos(gQtd) + QStringLiteral("  ") +
          VRelServicos(gDesc) + QStringLiteral("  ") + VRelServicos(gVal));
    s.NovaPagina();
    m_r.FinalizaSaida();
}
