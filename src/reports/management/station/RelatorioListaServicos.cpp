/*
 * Prints the service list. After the heading, one query returns the branch's service items for the
 * period and customer. Rows are grouped by watching the customer code change, so each customer's
 * rows must arrive together to get a single block. A customer's first row carries its code and
 * name, and every row carries date, plate, odometer, product, value and phones. A customer's total
 * is printed on each change and after the last row, followed by the grand total.
 */
#include "reports/management/station/RelatorioListaServicos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasClientesPosto.h"

// Blanks are removed and the rest is split into 2, 4 and 4 characters; e.g. "11 2345 6789" gives
// "(11)2345-6789". A shorter number leaves the later parts short or empty, and characters past the
// tenth are dropped.
QString FFormataTelefoneServico(const QString& fone)
{
    QString f = fone;
    f.remove(QLatin1Char(' '));
    if (f.isEmpty())
        return QString();
    return QLatin1Char('(') + f.mid(0, 2) + QLatin1Char(')') + f.mid(2, 4) + QLatin1Char('-') + f.mid(6, 4);
}

TRelatorioListaServicos::TRelatorioListaServicos(TConstrucaoRelatorio& relatorio, const TOpcoesListaServicos& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioListaServicos::PImprime()
{
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("CLIENTE                                    DATA         PLACA              KM   SERVIÇO        "
                         "                      VALOR   TELEFONE       CELULAR "));
    linha(QString(155, QLatin1Char('-')));
    auto q = ConsultasClientesPosto::FAbreServicos(LoginContext().CodEmpresa, m_o.Inicio, m_o.Fim,
                                                   m_o.Cliente);
    QString atual;
    double totalCliente = 0, totalGeral = 0;
    // Closes one customer: a short rule, its total with three decimals and three blank lines. The
    // total is then added into the grand total and reset for the next customer.
    const auto fechaCliente = [&] {
        linha(QString(24, QLatin1Char('-')));
        linha(QStringLiteral("TOTAL CLIENTE: ") + FFormataValorMascara(QStringLiteral("0.000"), totalCliente));
        linha(QString());
        linha(QString());
        linha(QString());
        totalGeral += totalCliente;
        totalCliente = 0;
    };
    for (; !q->Eof(); q->Next()) {
        // A stop request returns at once, before the totals and FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const QString cliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (cliente != atual) {
            // atual starts empty, so the first customer opens its block without closing a previous
            // one.
            if (!atual.isEmpty())
                fechaCliente();
            s.Coluna(cliente, 0, false);
            s.Coluna(q->FieldByName(QStringLiteral("NOME")).AsString().left(32), 9, false);
            atual = cliente;
        }
        // The value is unit price times quantity, with no discount applied; e.g. 2 x 35.50 prints
        // as 71.000.
        const double valor = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat() *
                             q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        s.Coluna(FDataTexto(q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime()), 43, false);
        s.Coluna(q->FieldByName(QStringLiteral("PLACA")).AsString(), 56, false);
        s.Coluna(FFormataValorMascara(QStringLiteral("######0.000"), q->FieldByName(QStringLiteral("KM")).AsFloat()), 66,
                 false);
        s.Coluna(q->FieldByName(QStringLiteral("CODPROD")).AsString(), 80, false);
        s.Coluna(q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(26), 87, false);
        s.Coluna(FFormataValorMascara(QStringLiteral("######0.000"), valor), 111, false);
        s.Coluna(FFormataTelefoneServico(q->FieldByName(QStringLiteral("FONE")).AsString()), 125, false);
        s.Coluna(q->FieldByName(QStringLiteral("CELULAR")).AsString(), 141, true);
        totalCliente += valor;
    }
    // Closes the last customer; with no rows nothing is closed, and the grand total prints as
    // zero.
    if (!atual.isEmpty())
        fechaCliente();
    linha(QString(155, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL GERAL..: ") + FFormataValorMascara(QStringLiteral("0.000"), totalGeral));
    m_r.FinalizaSaida();
}
