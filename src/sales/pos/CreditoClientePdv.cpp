/*
 * Reads a customer's credit situation for the sales screen in two shapes: a summary behind a
 * notice, and the figures for a new sale's credit-limit check. Both read CLIENTE and call the
 * stored procedure PCREDITODISPONIVEL with (branch, customer). The summary also totals overdue
 * receivables from DOCUREC and the customer's own credit from CREDITOS. Rows that are missing
 * leave the structs' zero and empty defaults.
 */
#include "sales/pos/CreditoClientePdv.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"

#include <QDateTime>

QString TResumoCreditoCliente::Texto() const
{
    // Each amount is formatted with the mask and trimmed. The lines are joined with carriage
    // returns, and the text ends with a period.
    const auto v = [](double x) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), x).trimmed(); };
    return QStringLiteral("Bloqueado..........:  ") + Bloqueado + QStringLiteral("\rLimite de Crédito....:  ") + v(Limite) +
           QStringLiteral("\rValor em Aberto.....:  ") + v(Aberto) + QStringLiteral("\rDisponível...........:  ") +
           v(Disponivel) + QStringLiteral("\rTotal em Atraso....:  ") + v(Atraso) +
           QStringLiteral("\rCredito Disponível..:  ") + v(Credito) + QLatin1Char('.');
}

TResumoCreditoCliente FResumoCreditoCliente(TConexao* c, const QString& empresa, const QString& cliente, const QDate& mov)
{
    TResumoCreditoCliente r;
    TQueryBdeDbExpress cli(c);
    cli.SQL().SetText(QStringLiteral("select CLIBLOQUEADO from CLIENTE where CODCLIENTE = :P"));
    cli.Params().Items(0).SetValue(cliente);
    cli.Open();
    r.Cadastrado = !cli.IsEmpty();
    if (r.Cadastrado)
        r.Bloqueado = cli.FieldByName(QStringLiteral("CLIBLOQUEADO")).AsString().trimmed();
    // Columns left empty count as nothing paid, discounted or returned.
    r.Atraso = FPrimeiroValor(c,
                              QStringLiteral("select sum(coalesce(VALORDOCTO, 0) - coalesce(VALORPAGO, 0) - "
                                             "coalesce(VALORDESC, 0) - coalesce(VALORDEVOL, 0)) from DOCUREC where CODCLIENTE "
                                             "= :P1 and SITUACAO in ('1', '3', '5') and DT_VENCIMENTO < :P2"),
                              {cliente, QDateTime(mov.isValid() ? mov : QDate::currentDate(), QTime(0, 0))})
                   .toDouble();
    TQueryBdeDbExpress sp(c);
    sp.SQL().SetText(QStringLiteral("select PLIMITE, PCREDITO, PDEBITO from PCREDITODISPONIVEL(:E, :C)"));
    sp.Params().Items(0).SetValue(empresa);
    sp.Params().Items(1).SetValue(cliente);
    sp.Open();
    if (!sp.IsEmpty()) {
        r.Limite = sp.FieldByName(QStringLiteral("PLIMITE")).AsFloat();
        r.Disponivel = sp.FieldByName(QStringLiteral("PCREDITO")).AsFloat();
        r.Aberto = sp.FieldByName(QStringLiteral("PDEBITO")).AsFloat();
    }
    // 'C' rows add and 'M' rows subtract; for example, C 100 and M 30 give 70.
    r.Credito = FPrimeiroValor(c,
                               QStringLiteral("select sum(iif(TIPOREGISTRO = 'C', VALORMOVIMENTO, -VALORMOVIMENTO)) from "
                                              "CREDITOS where CODCLIENTE = :P1 and TIPOREGISTRO in ('C', 'M')"),
                               {cliente})
                    .toDouble();
    return r;
}

TLimiteCreditoPdv FLimiteCreditoPdv(TConexao* c, const QString& empresa, const QString& cliente, const QString& prazo)
{
    TLimiteCreditoPdv r;
    // An empty term leaves Dias at 0, so the function returns before reading the customer.
    if (!prazo.isEmpty()) {
        TQueryBdeDbExpress p(c);
        p.SQL().SetText(QStringLiteral("select NUMPARCELAS, coalesce(PRAZO1, 0) + coalesce(PRAZO2, 0) + coalesce(PRAZO3, 0) + "
                                       "coalesce(PRAZO4, 0) + coalesce(PRAZO5, 0) + coalesce(PRAZO6, 0) + coalesce(PRAZO7, 0) "
                                       "as DIAS, UTILIZACONVENIO, TIPOVENDA from CONDPAG where CODPRAZO = :P"));
        p.Params().Items(0).SetValue(prazo);
        p.Open();
        if (!p.IsEmpty()) {
            const int parcelas = p.FieldByName(QStringLiteral("NUMPARCELAS")).AsInteger();
            // With instalments, each counts 30 days: NUMPARCELAS 3 gives 90. Without them the
            // term's days are summed: PRAZO1 30 and PRAZO2 60 give 90.
            r.Dias = parcelas < 1 ? p.FieldByName(QStringLiteral("DIAS")).AsInteger() : parcelas * 30;
            r.PrazoConvenioOuFinanceira = p.FieldByName(QStringLiteral("UTILIZACONVENIO")).AsString() == QLatin1String("S") ||
                                          p.FieldByName(QStringLiteral("TIPOVENDA")).AsInteger() == 3;
        }
    }
    // A term of zero or negative days stops here, with the customer unread, the block false and
    // both amounts zero.
    if (r.Dias <= 0)
        return r;
    TQueryBdeDbExpress cli(c);
    cli.SQL().SetText(QStringLiteral("select CLIBLOQUEADO, NOME from CLIENTE where CODCLIENTE = :P"));
    cli.Params().Items(0).SetValue(cliente);
    cli.Open();
    if (!cli.IsEmpty()) {
        // Compared untrimmed with "S", whereas the summary keeps the raw text.
        r.Bloqueado = cli.FieldByName(QStringLiteral("CLIBLOQUEADO")).AsString() == QLatin1String("S");
        r.Nome = cli.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    }
    TQueryBdeDbExpress sp(c);
    // Bound by position as branch, then customer; only the limit and the remaining credit are
    // taken from the result.
    sp.SQL().SetText(Entidades::Cliente::SqlCreditoDisponivel());
    sp.Params().Items(0).SetValue(empresa);
    sp.Params().Items(1).SetValue(cliente);
    sp.Open();
    if (!sp.IsEmpty()) {
        r.Limite = sp.FieldByName(QStringLiteral("PLIMITE")).AsFloat();
        r.Disponivel = sp.FieldByName(QStringLiteral("PCREDITO")).AsFloat();
    }
    return r;
}
