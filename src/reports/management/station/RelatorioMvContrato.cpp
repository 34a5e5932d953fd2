/*
 * Prints the agreement values of the branch's coupons over a period, one block per movement day.
 * Inside each day, the customer code and name are written once where they change, followed by a
 * line per coupon, a total per day and a grand total. PImprime runs one query; with no rows it
 * reports no data and starts no output. Day and customer changes are found by comparing each row
 * with the previous one, so the query order decides the grouping.
 */
#include "reports/management/station/RelatorioMvContrato.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"

namespace {
// All values share this mask, so the day and grand totals line up under the coupon values.
QString VRelMvContrato(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
} // namespace

TRelatorioMvContrato::TRelatorioMvContrato(TConstrucaoRelatorio& relatorio, const TOpcoesMvContrato& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioMvContrato::PImprime()
{
    auto q = ConsultasClientesPosto::FAbreConvenios(LoginContext().CodEmpresa, m_o.Inicio, m_o.Fim,
                                                    m_o.Cliente, m_o.PorNome);
    // With no rows, SemDados is called and IniciaSaida is never reached.
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    QString data, cliente;
    double totalDia = 0, totalGeral = 0;
    // Closes a day with a rule, the day total and a blank line. It reads totalDia by reference, so
    // it must run before the reset.
    const auto fechaDia = [&] {
        linha(QString(12, QLatin1Char(' ')) + QString(119, QLatin1Char('-')));
        linha(QString(12, QLatin1Char(' ')) + QStringLiteral("TOTAL DA DATA") + QString(91, QLatin1Char('.')) +
              QStringLiteral(":   ") + VRelMvContrato(totalDia));
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        // When the user stops, the method returns at once, before any total is printed.
        if (m_r.DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime());
        // data starts empty, so the first row opens a day without closing a previous one.
        if (d != data) {
            if (!data.isEmpty())
                fechaDia();
            s.Coluna(d, 0, false);
            data = d;
            // Clearing cliente makes the first customer of each new day print again, even when it
            // matches the last row of the previous day.
            cliente.clear();
            totalDia = 0;
        }
        const QString c = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (c != cliente) {
            // An empty customer code prints no customer line but still becomes the current
            // customer.
            if (!c.isEmpty())
                s.Coluna(c + QLatin1Char(' ') + q->FieldByName(QStringLiteral("NOME")).AsString().left(30), 12, false);
            cliente = c;
        }
        const double valor = q->FieldByName(QStringLiteral("VLRCONVENIO")).AsFloat();
        // The coupon goes at column 54, to the right of the date at 0 and the customer at 12.
        s.Coluna(q->FieldByName(QStringLiteral("PDV")).AsString().leftJustified(4) + QStringLiteral("  ") +
                     q->FieldByName(QStringLiteral("CUPOM")).AsString().leftJustified(6) + QStringLiteral("   ") +
                     FAjustaEsquerda(q->FieldByName(QStringLiteral("PLACA")).AsString(), 8) + QStringLiteral("   ") +
                     FFormataValorMascara(QStringLiteral("##############0"), q->FieldByName(QStringLiteral("KM")).AsFloat()) +
                     QStringLiteral("  ") + FAjustaEsquerda(q->FieldByName(QStringLiteral("AUTORIZACAO")).AsString(), 20) +
                     QStringLiteral("   ") + VRelMvContrato(valor),
                 54, true);
        totalDia += valor;
        totalGeral += valor;
    }
    // The query had rows, so a day was always opened, and the last one is closed here.
    fechaDia();
    linha(QString(131, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL") + QString(105, QLatin1Char('.')) + QStringLiteral(":   ") + VRelMvContrato(totalGeral));
    s.NovaPagina();
    m_r.FinalizaSaida();
}
