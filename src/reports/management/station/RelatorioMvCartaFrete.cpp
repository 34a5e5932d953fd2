/*
 * Prints the freight letters of a period for the logged-in branch, grouped by movement day, with a
 * subtotal of the used value per day and a grand total. It then lists separately the letters taken
 * as exchange of payment, with their own subtotal. PImprime is the only entry point: it fills open
 * period ends with fixed dates, writes the header, walks the first query while tracking the
 * current day, and then walks the second. Both queries use the same branch and period, and only
 * the first is filtered by customer.
 */
#include "reports/management/station/RelatorioMvCartaFrete.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"

#include <QDateTime>

namespace {
// Formats v with the given numeric mask. The mask is read as Latin-1 text, so callers pass plain
// literals.
QString VRelMvCartaFrete(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }
// Cuts the text to largura characters and then pads it with spaces to exactly largura, so every
// column keeps its width. "ABC" at 5 gives "ABC  ", and a 40-character name at 35 keeps only its
// first 35.
QString AjustaMvCartaFrete(const QString& texto, int largura) { return texto.left(largura).leftJustified(largura); }
} // namespace

TRelatorioMvCartaFrete::TRelatorioMvCartaFrete(TConstrucaoRelatorio& relatorio, const TOpcoesMvCartaFrete& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioMvCartaFrete::PImprime()
{
    // Invalid dates mean open ends. They become 01/01/1900 and 31/12/2050, so the query always
    // gets a bounded period and the header prints real dates.
    const QDate inicio = m_o.Inicio.isValid() ? m_o.Inicio : QDate(1900, 1, 1);
    const QDate fim = m_o.Fim.isValid() ? m_o.Fim : QDate(2050, 12, 31);
    const QString empresa = LoginContext().CodEmpresa;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    // Each call writes one whole line starting at column 0.
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QDateTime agora = QDateTime::currentDateTime();
    linha(QStringLiteral("DATA...: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    linha(QStringLiteral("HORA...: ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    // This first rule follows the page width, while the table rules below are fixed at 114
    // characters.
    linha(QString(m_r.PageWidth, QLatin1Char('-')));
    linha(QString());
    linha(QString());
    linha(QStringLiteral("PERIODO DE: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") +
          fim.toString(QStringLiteral("dd/MM/yyyy")));
    linha(QString(114, QLatin1Char('-')));
    linha(QStringLiteral("CLIENTE                             NUM. C. FRETE    VLR C. FRETE   VLR UTILIZADO  "
                         "TRANSPORTADORA                 "));
    linha(QString(114, QLatin1Char('=')));

    // The day break below compares each row only with the previous one, so the rows must come in
    // date order for each day to form a single block.
    auto q = ConsultasClientesPosto::FAbreCartasFrete(empresa, inicio, fim, m_o.Cliente);
    QString dia;
    double totalDia = 0, totalGeral = 0;
    // temDia tells whether a day has been opened. The first row opens a day without closing one,
    // and an empty result prints no subtotal.
    bool temDia = false;
    // Prints the subtotal of the day being closed. It reads totalDia by reference, so it must run
    // before totalDia is reset to zero.
    const auto fechaDia = [&] { linha(QString(57, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$: ") + VRelMvCartaFrete("######0.00", totalDia)); };
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTMOVIMENTO")).AsDateTime());
        // Rows on 01/03, 01/03 and 02/03 give the header for 01/03, two rows, its subtotal, then
        // the header for 02/03 and one row. The last subtotal is printed after the loop.
        if (!temDia || d != dia) {
            if (temDia)
                fechaDia();
            temDia = true;
            dia = d;
            totalDia = 0;
            linha(QStringLiteral("Movimento do dia: ") + d);
        }
        // Only the used value enters the totals; the letter's own value is just printed.
        const double utilizado = q->FieldByName(QStringLiteral("VLRUTILIZADO")).AsFloat();
        linha(AjustaMvCartaFrete(q->FieldByName(QStringLiteral("NOME")).AsString(), 35) + QLatin1Char(' ') +
              AjustaMvCartaFrete(q->FieldByName(QStringLiteral("NUMDOCUMENTO")).AsString(), 16) + QLatin1Char(' ') +
              VRelMvCartaFrete("########0.00", q->FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat()) + QString(4, QLatin1Char(' ')) +
              VRelMvCartaFrete("########0.00", utilizado) + QString(2, QLatin1Char(' ')) +
              q->FieldByName(QStringLiteral("TRANSPORTADORA")).AsString().left(30));
        totalDia += utilizado;
        totalGeral += utilizado;
    }
    // The last day has no following change to close it, so it is closed here.
    if (temDia)
        fechaDia();
    // The grand total prints even when the query had no rows, then as 0.00.
    linha(QString(54, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL R$: ") + VRelMvCartaFrete("######0.00", totalGeral).rightJustified(11));

    // The exchanges of payment of the period, whatever the customer.
    auto t = ConsultasClientesPosto::FAbreTrocasCartaFrete(empresa, inicio, fim);
    // The exchange block, with its heading and subtotal, appears only when there are such letters.
    if (!t->IsEmpty()) {
        linha(QString());
        linha(QStringLiteral("A(s) carta(s) frete abaixo relacionada(s) são referente a troca de pagamento(s)"));
        double total = 0;
        for (; !t->Eof(); t->Next()) {
            const double valor = t->FieldByName(QStringLiteral("VALORCARTAFRETE")).AsFloat();
            linha(AjustaMvCartaFrete(t->FieldByName(QStringLiteral("NOME")).AsString(), 35) + QLatin1Char(' ') +
                  AjustaMvCartaFrete(t->FieldByName(QStringLiteral("NUMDOCCARTAFRETE")).AsString(), 16) + QLatin1Char(' ') +
                  VRelMvCartaFrete("########0.00", valor) + QString(16, QLatin1Char(' ')) +
                  t->FieldByName(QStringLiteral("TRANSPORTADORA")).AsString().left(30));
            total += valor;
        }
        linha(QString(40, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAL R$: ") + VRelMvCartaFrete("######0.00", total).rightJustified(11));
    }
    // The page is closed before the output is finished.
    s.NovaPagina();
    m_r.FinalizaSaida();
}
