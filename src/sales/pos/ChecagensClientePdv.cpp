/*
 * Customer and payment checks for the sales screen, each answered by one or a few small queries.
 * They cover overdue receivables and blocking cheques, cash-only sale types, terms with no days or
 * with a price increase, the terms a sale type allows, and the payment kinds a customer may use.
 * PCarregaFormasLiberadas reads the allowed kinds, FFormasNaoLiberadas compares them with the
 * amounts keyed, and FMsgFormasNaoLiberadas turns the refused kinds into one message. Dates are
 * bound through Data as midnight timestamps.
 */
#include "sales/pos/ChecagensClientePdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ParametrosPdv.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/TipoVenda.h"

#include <QDateTime>

namespace {
QVariant Data(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

bool FClienteEmDebitoPdv(TConexao* c, TParametrosPdv& par, const QString& empresa, const QString& cliente,
                         const QDate& mov)
{
    int carencia = FPrimeiroValor(c, QStringLiteral("select CARENCIADEBITOPDV from CLIENTE where CODCLIENTE = :P1"), {cliente})
                       .toInt();
    // A customer value that converts to 0, a null included, falls back to the PARATLM grace days.
    if (carencia == 0)
        carencia = par.Tlm(QStringLiteral("CARENCIADEBITOPDV")).toInt();
    const bool todas = par.Pdv(QStringLiteral("VERIFICAATRASOTODASFILIAIS")) == QLatin1String("S");
    // The branch is compared as an expression ("|| ''") in these checks: the
    // index of branch and date would read every document or cheque of the
    // branch before the date, where the customer's own index reads only his.
    const QString sql = todas ? QStringLiteral("select first 1 1 from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', "
                                               "'3', '5') and DT_VENCIMENTO < :P2")
                              : QStringLiteral("select first 1 1 from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', "
                                               "'3', '5') and DT_VENCIMENTO < :P2 and CODEMPRESA || '' = :P3");
    // With 3 grace days and movement on the 10th, the cutoff is the 7th: a receivable due on the
    // 6th counts, one due on the 7th does not. P3 is only added when the SQL has it.
    QVariantList p = {cliente, Data(mov.addDays(-carencia))};
    if (!todas)
        p << empresa;
    if (FExisteLinha(c, sql, p))
        return true;
    // The cheque part always keeps to the branch, even when receivables were searched in all
    // branches. With 5 days and movement on the 10th, cheques entered before the 4th count.
    const int dias = par.Pdv(QStringLiteral("DIASSEGURANCABLOQCHEQUE")).toInt();
    if (dias <= 0)
        return false;
    return FExisteLinha(c,
                        QStringLiteral("select first 1 1 from PRETERC where CODCLIENTE = :P1 and CODEMPRESA || '' = :P2 and "
                                       "(CHDEVOLVIDO = 'S' or coalesce(LANCADO, 'N') <> 'S') and DT_ENTRADA < :P3"),
                        {cliente, empresa, Data(mov.addDays(-(dias + 1)))});
}

bool FVendaSoAVista(TConexao* c, const QString& codTVenda)
{
    // An empty code answers false without a query.
    if (codTVenda.trimmed().isEmpty())
        return false;
    return Entidades::TipoVenda::VendaAVista(c, codTVenda.trimmed())
               .trimmed() == QLatin1String("S");
}

bool FPrazoSemDias(TConexao* c, const QString& codPrazo)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(Entidades::CondicaoPagamento::SqlLinhaPorCodPrazoCurto());
    q.Params().Items(0).SetValue(codPrazo.trimmed());
    q.Open();
    // A term with no row counts as having no days.
    if (q.IsEmpty())
        return true;
    int dias = 0;
    // Each of PRAZO1 to PRAZO13 that the row has is added, and a column it lacks is skipped. Days
    // 0, 30 and 60 give 90, so the answer is false.
    for (int i = 1; i <= 13; ++i)
        if (TField* f = q.DataSet()->FindField(QStringLiteral("PRAZO%1").arg(i)))
            dias += f->AsInteger();
    return dias == 0;
}

bool FPrazoPermitidoTipoVenda(TConexao* c, const QString& codTVenda, const QString& codPrazo)
{
    const QString tipo = codTVenda.trimmed();
    // An empty type, or one with no rows in PRAZOSTIPOVENDA, allows every term; otherwise the term
    // needs its own row.
    if (tipo.isEmpty() || !FExisteLinha(c, QStringLiteral("select first 1 1 from PRAZOSTIPOVENDA where CODTVENDA = :P1"), {tipo}))
        return true;
    return FExisteLinha(c, QStringLiteral("select 1 from PRAZOSTIPOVENDA where CODTVENDA = :P1 and CODPRAZO = :P2"),
                        {tipo, codPrazo.trimmed()});
}

bool FTemChequeBloqueio(TConexao* c, TParametrosPdv& par, const QString& empresa, const QString& cliente, const QDate& mov)
{
    const int dias = par.Pdv(QStringLiteral("DIASSEGURANCABLOQCHEQUE")).toInt();
    if (dias <= 0)
        return false;
    // The branch as an expression: see FClienteEmDebitoPdv.
    return FExisteLinha(c,
                        QStringLiteral(" Select first 1 1 From Preterc Where (ChDevolvido = 'S' Or Lancado <> 'S' ) And "
                                       "Dt_Entrada < :P1 And CodCliente = :P2 And CodEmpresa || '' = :P3 "),
                        {Data(mov.addDays(-(dias + 1))), cliente, empresa});
}

bool FPrazoComAumento(TConexao* c, const QString& codPrazo)
{
    if (codPrazo.trimmed().isEmpty())
        return false;
    // A value that does not convert to a number reads as 0, and so as no increase.
    return Entidades::CondicaoPagamento::AumentoPreco1(c, codPrazo.trimmed())
               .toDouble() > 0;
}

TFormasLiberadas PCarregaFormasLiberadas(TConexao* c, const QString& cliente)
{
    TFormasLiberadas f;
    // An empty customer, or one with no list, keeps the default of every kind allowed.
    if (cliente.trimmed().isEmpty())
        return f;
    const QString liberadas =
        FPrimeiroTexto(c, QStringLiteral("select FORMAPGTOLIBERADO from CLIENTE where CODCLIENTE = :P1"), {cliente.trimmed()})
            .trimmed();
    if (liberadas.isEmpty())
        return f;
    // From here every kind starts refused and each listed form turns its kind on. A form's code
    // counts as listed when it appears anywhere in the list text.
    f = TFormasLiberadas{false, false, false, false, false, false};
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select CODFORMA, TIPOPAGTO from FORPGTO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString forma = q.FieldByName(QStringLiteral("CODFORMA")).AsString().trimmed();
        if (forma.isEmpty() || !liberadas.contains(forma))
            continue;
        switch (q.FieldByName(QStringLiteral("TIPOPAGTO")).AsInteger()) {
        // A listed form of kind 0 allows every kind again; later rows can only set kinds that are
        // already true.
        case 0: f = TFormasLiberadas(); break;
        case 1: f.PgDinheiro = true; break;
        case 2: f.PgConvenio = true; break;
        case 3: f.PgFinanciamento = true; break;
        case 4: f.PgCheque = true; break;
        case 5: f.PgReceber = true; break;
        case 6: f.PgDeposito = true; break;
        default: break;
        }
    }
    return f;
}

QStringList FFormasNaoLiberadas(const TFormasLiberadas& l, const TFormasUsadas& u)
{
    // An amount counts as used when a thousand times it is still above 0 after truncation: 0.0009
    // does not count, 0.01 does, and negatives never do.
    auto usado = [](double v) { return static_cast<long long>(v * 1000) > 0; };
    QStringList r;
    if (usado(u.Dinheiro) && !l.PgDinheiro)
        r << QStringLiteral("Dinheiro");
    if (usado(u.Convenio) && !l.PgConvenio)
        r << QStringLiteral("Convênio");
    if (u.Financiamento && !l.PgFinanciamento)
        r << QStringLiteral("Financiamento");
    if (usado(u.Cheque) && !l.PgCheque)
        r << QStringLiteral("Cheque");
    // Plain and post-dated cheques are both checked against the one cheque permission.
    if (usado(u.ChequePre) && !l.PgCheque)
        r << QStringLiteral("Cheque Pré");
    if (usado(u.Receber) && !l.PgReceber)
        r << QStringLiteral("Receber");
    if (usado(u.Deposito) && !l.PgDeposito)
        r << QStringLiteral("Depósito Bancário");
    return r;
}

QString FMsgFormasNaoLiberadas(const QStringList& formas)
{
    // One kind stands alone, two are joined by "ou", and three read "A, B ou C". An empty list
    // leaves nothing before the period.
    QString lista = formas.value(0);
    for (int i = 1; i < formas.size(); ++i)
        lista += (i == formas.size() - 1 ? QStringLiteral(" ou ") : QStringLiteral(", ")) + formas[i];
    return QStringLiteral("O cliente não tem autorização para pagar com %1.").arg(lista);
}
