/*
 * Prints the cash differences for the closings of a company in a period, optionally limited to one
 * shift. Each closing line shows its date, shift, movement and cash (services included), supplies,
 * withdrawals and cash minus movement. With Frentistas set, each closing is followed by its
 * attendants' amounts by payment type. Grand totals follow the closings. PImprime returns false
 * only when there are no closings. It returns true otherwise, including after a stop request.
 */
#include "reports/management/station/RelatorioDifCaixa.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasDifCaixa.h"

#include <QStringList>

namespace {
// Two money masks with two decimals, 12 and 10 characters wide.
QString N12DifCaixa(double v) { return FFormataValorMascara(QStringLiteral("########0.00"), v); }
QString N10DifCaixa(double v) { return FFormataValorMascara(QStringLiteral("######0.00"), v); }
} // namespace

TRelatorioDifCaixa::TRelatorioDifCaixa(TConstrucaoRelatorio& relatorio, const TOpcoesDifCaixa& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

bool TRelatorioDifCaixa::PImprime()
{
    auto q = ConsultasDifCaixa::FAbreFechamentos(m_o.Empresa, m_o.Inicio, m_o.Fim,
                                                 m_o.Turno);
    if (q->IsEmpty())
        return false;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    // Reads a field of the current closing row as a number.
    const auto valor = [&q](const char* campo) { return q->FieldByName(QString::fromLatin1(campo)).AsFloat(); };
    double totMov = 0, totCaixa = 0, totSup = 0, totSang = 0;
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return true;
        // An empty services column counts as 0.
        const double movimento = valor("TOTMOVIMENTO") + valor("TOTMOVIMENTOSERV");
        const double caixa = valor("TOTCAIXA") + valor("TOTCAIXASERV");
        s.Coluna(FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime()), 0, false);
        s.Coluna(q->FieldByName(QStringLiteral("CODTURNO")).AsString() + QLatin1Char(' ') +
                     q->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                 15, false);
        // The figures are placed at fixed columns 50, 65, 83, 100 and 115 of the wide page.
        s.Coluna(N12DifCaixa(movimento), 50, false);
        s.Coluna(N12DifCaixa(caixa), 65, false);
        s.Coluna(N12DifCaixa(valor("SUPRIMENTO")), 83, false);
        s.Coluna(N12DifCaixa(valor("SANGRIA")), 100, false);
        // This column uses only the non-service totals. For example, TOTCAIXA 1000 and
        // TOTMOVIMENTO 980 give 20.00, whatever the service columns hold.
        s.Coluna(N12DifCaixa(valor("TOTCAIXA") - valor("TOTMOVIMENTO")), 115, true);
        if (m_o.Frentistas) {
            linha(QString());
            linha(QStringLiteral("FRENTISTA                       TIPO    DINHEIRO      CARTAO      CHEQUE  PRE-DATADO    "
                                 "NOTINHAS     TICKETS     A PRAZO       TOTAL"));
            linha(QString(127, QLatin1Char('-')));
            // The attendants are queried per closing, using the current row's company, closing
            // date and shift.
            auto f = ConsultasDifCaixa::FAbreFrentistas(q->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                                        q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime(),
                                                        q->FieldByName(QStringLiteral("CODTURNO")).AsString());
            for (; !f->Eof(); f->Next()) {
                if (m_r.DevePararLinha())
                    return true;
                QString t = f->FieldByName(QStringLiteral("CODVENDEDOR")).AsString() + QLatin1Char(' ') +
                            FAjustaEsquerda(f->FieldByName(QStringLiteral("NOME")).AsString(), 25) +
                            QStringLiteral("   ") + f->FieldByName(QStringLiteral("TIPOMOV")).AsString() +
                            QStringLiteral("    ");
                QStringList numeros;
                // The eight amounts are joined with two spaces, in the same order as the heading
                // above.
                for (const char* c : {"DINHEIRO", "CARTAO", "CHEQUE", "PREDATADO", "NOTINHAS", "TICKETS", "PRAZO",
                                      "TOTAL"})
                    numeros << N10DifCaixa(f->FieldByName(QString::fromLatin1(c)).AsFloat());
                linha(t + numeros.join(QStringLiteral("  ")));
            }
            linha(QString(127, QLatin1Char('-')));
            linha(QString());
        }
        // The totals are added after the attendant block. A stop request inside the loop returns
        // before any totals are printed.
        totMov += movimento;
        totCaixa += caixa;
        totSup += valor("SUPRIMENTO");
        totSang += valor("SANGRIA");
    }
    linha(QString());
    linha(QStringLiteral("TOTALIZACAO"));
    linha(QString(35, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL DE MOVIMENTOS..: ") + N12DifCaixa(totMov));
    linha(QStringLiteral("TOTAL DE CAIXA.......: ") + N12DifCaixa(totCaixa));
    linha(QStringLiteral("TOTAL DE SUPRIMENTO..: ") + N12DifCaixa(totSup));
    linha(QStringLiteral("TOTAL DE SANGRIA.....: ") + N12DifCaixa(totSang));
    linha(QString(35, QLatin1Char('-')));
    // The total difference is taken from the sums that include services, so it can differ from the
    // sum of the per-closing difference column.
    linha(QStringLiteral("DIFERENCA TOTAL......: ") + N12DifCaixa(totCaixa - totMov));
    s.NovaPagina();
    m_r.FinalizaSaida();
    return true;
}
