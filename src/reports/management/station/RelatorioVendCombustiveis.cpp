/*
 * Lists fuel sold in the stored shift closings for a branch range and period. The query sums the
 * FECHAMP items flagged '*' per day and product, joined to their FECHAMC closing header and to
 * PRODUTO. The day is the closing's opening date when Abertura is set, otherwise its closing date.
 * Tipo picks the titles, the header, the rule and which figures each row, day sum and grand total
 * show. The loop prints product rows grouped by day, with a sum after each day and a grand total
 * at the end.
 */
#include "reports/management/station/RelatorioVendCombustiveis.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {
QString N11RelVendCombustiveis(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }
QString N10RelVendCombustiveis(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v); }
QString BRelVendCombustiveis(int n) { return QString(n, QLatin1Char(' ')); }
} // namespace

TRelatorioVendCombustiveis::TRelatorioVendCombustiveis(TConstrucaoRelatorio& relatorio,
                                                       const TOpcoesVendCombustiveis& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioVendCombustiveis::PImprime()
{
    const bool abertura = m_o.Abertura;
    // Either date column is aliased DTENCERRA in the SELECT, so the loop reads the same field name
    // in both cases. Example: with Abertura set, a shift opened on the 31st and closed on the 1st
    // is filtered and listed under the 31st.
    const QString dia = abertura ? QStringLiteral("FECHAMC.DTABERTURA") : QStringLiteral("FECHAMC.DTENCERRA");
    // The INNER JOINs drop items that have no FECHAMC header for the same branch, closing date and
    // shift, and items with no PRODUTO row.
    auto q = FAbreConsultaPosto(
        QStringLiteral("SELECT ") + dia +
            QStringLiteral(" DTENCERRA, FECHAMP.CODPROD, PRODUTO.DESCRICAO, SUM(FECHAMP.QUANTIDADE) QUANTIDADE, "
                           "SUM(FECHAMP.VLRDESC) DESCONTO, SUM(FECHAMP.TOTALITEM) TOTALITEM FROM FECHAMP "
                           "INNER JOIN FECHAMC ON (FECHAMC.CODEMPRESA = FECHAMP.CODEMPRESA AND FECHAMC.DTENCERRA = "
                           "FECHAMP.DTENCERRA AND FECHAMC.CODTURNO = FECHAMP.CODTURNO) "
                           "INNER JOIN PRODUTO ON (FECHAMP.CODPROD = PRODUTO.CODPROD) "
                           "WHERE FECHAMP.CODEMPRESA BETWEEN :PCODEMPINI AND :PCODEMPFIM AND ") +
            dia +
            QStringLiteral(" BETWEEN :PDATAINI AND :PDATAFIM AND FECHAMP.FLAG = '*' GROUP BY ") + dia +
            QStringLiteral(", FECHAMP.CODPROD, PRODUTO.DESCRICAO ORDER BY ") + dia + QStringLiteral(", FECHAMP.CODPROD"),
        {m_o.EmpresaIni, m_o.EmpresaFim, FDataParam(m_o.DataIni),
         FDataParam(m_o.DataFim)});
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    const QString tipo = m_o.Tipo;
    m_r.Title2 = QStringLiteral("Periodo de ") + (abertura ? QStringLiteral("Abertura") : QStringLiteral("Encerramento")) +
             QStringLiteral("..: ") + m_o.TextoIni + QStringLiteral(" a ") + m_o.TextoFim;
    QString cabecalho;
    // "L" gives litres and "V" gives values; any other text gets the layout with both. Each header
    // is 86 characters wide, e.g. for "L" 19 + 61 blanks + 6 = 86, matching the 86-dash rule.
    if (tipo == QLatin1String("L")) {
        m_r.Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS");
        cabecalho = QStringLiteral("DATA        PRODUTO") + BRelVendCombustiveis(61) + QStringLiteral("LITROS");
    } else if (tipo == QLatin1String("V")) {
        m_r.Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR VALORES");
        cabecalho = QStringLiteral("DATA        PRODUTO") + BRelVendCombustiveis(47) + QStringLiteral("DESCONTO  TOTAL ITEM");
    } else {
        m_r.Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS E VALORES");
        cabecalho = QStringLiteral("DATA        PRODUTO                                     LITROS    DESCONTO  TOTAL ITEM");
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(cabecalho);
    linha(QString(86, QLatin1Char('-')));
    // Each variant is 86 wide (60+26, 50+36, 37+49); only the length of the blank prefix differs.
    const QString regra = tipo == QLatin1String("L")   ? BRelVendCombustiveis(60) + QString(26, QLatin1Char('-'))
                          : tipo == QLatin1String("V") ? BRelVendCombustiveis(50) + QString(36, QLatin1Char('-'))
                                                       : BRelVendCombustiveis(37) + QString(49, QLatin1Char('-'));
    // Builds the figure part for the chosen Tipo, so rows, day sums and the grand total print the
    // same columns; the figures a layout doesn't show are ignored.
    const auto valores = [&tipo](double qtd, double desc, double total) {
        if (tipo == QLatin1String("L"))
            return N11RelVendCombustiveis(qtd);
        if (tipo == QLatin1String("V"))
            return N10RelVendCombustiveis(desc) + QStringLiteral("  ") + N10RelVendCombustiveis(total);
        return N11RelVendCombustiveis(qtd) + QStringLiteral("  ") + N10RelVendCombustiveis(desc) + QStringLiteral("  ") + N10RelVendCombustiveis(total);
    };
    double dQtd = 0, dDesc = 0, dTot = 0, gQtd = 0, gDesc = 0, gTot = 0;
    QString atual;
    // In "V" the sum label is 51 blanks plus 13 characters and the grand total label is 50 blanks
    // plus 14, so both sets of figures start at column 64. In the other layouts both labels use
    // the same prefix.
    const auto soma = [&] {
        linha(regra);
        if (tipo == QLatin1String("L"))
            linha(BRelVendCombustiveis(61) + QStringLiteral("SOMA.......:  ") + valores(dQtd, dDesc, dTot));
        else if (tipo == QLatin1String("V"))
            linha(BRelVendCombustiveis(51) + QStringLiteral("SOMA.......: ") + valores(dQtd, dDesc, dTot));
        else
            linha(BRelVendCombustiveis(37) + QStringLiteral("SOMA.......:  ") + valores(dQtd, dDesc, dTot));
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime());
        // atual starts empty, so the first day opens without a sum. Later changes print the
        // finished day's sum and reset only the day totals.
        if (d != atual) {
            if (!atual.isEmpty())
                soma();
            s.Coluna(d + QStringLiteral("  "), 0, false);
            atual = d;
            dQtd = dDesc = dTot = 0;
        }
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double desc = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        const double total = q->FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
        const QString prod = q->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ');
        // The description is cut to 30 characters and padded to 56, 45 or 30, so within a layout
        // the figures follow the code at the same offset.
        const QString desc30 = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30);
        if (tipo == QLatin1String("L"))
            s.Coluna(prod + FAjustaEsquerda(desc30, 56) + valores(qtd, desc, total), 12, true);
        else if (tipo == QLatin1String("V"))
            s.Coluna(prod + FAjustaEsquerda(desc30, 45) + valores(qtd, desc, total), 12, true);
        else
            s.Coluna(prod + FAjustaEsquerda(desc30, 30) + QStringLiteral("  ") + valores(qtd, desc, total), 12, true);
        dQtd += qtd;
        dDesc += desc;
        dTot += total;
        gQtd += qtd;
        gDesc += desc;
        gTot += total;
    }
    // The query returned rows, so one day is still open and gets its sum before the grand total.
    soma();
    linha(regra);
    if (tipo == QLatin1String("L"))
        linha(BRelVendCombustiveis(61) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    else if (tipo == QLatin1String("V"))
        linha(BRelVendCombustiveis(50) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    else
        linha(BRelVendCombustiveis(37) + QStringLiteral("TOTAL GERAL:  ") + valores(gQtd, gDesc, gTot));
    s.NovaPagina();
    m_r.FinalizaSaida();
}
