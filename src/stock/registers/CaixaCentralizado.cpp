/*
 * Builds and saves the centralised cash statement of a day. The typed values of each date live in
 * MVCXCENTRALIZADO, and the cash accounts assigned to each heading live in CXCENTRALIZADO per
 * branch; FPegaVlrConteudo sums those accounts' movements from MOVIMEN. FMontaCaixaCentralizado
 * reads the typed values first and, only when the day has them, queries each receipt and payment
 * heading and lays the statement out as fixed-width text lines. PGravaConfigCxCentr writes the
 * day, carries its closing into the next day's opening and replaces the branch's assignments, all
 * in one transaction.
 */
#include "stock/registers/CaixaCentralizado.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QLocale>

namespace {

// Dates are stored and looked up as midnight, so every query here compares on that exact instant.
QDateTime DiaCaixaCentralizado(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// "######0.00" with the decimal comma, left-filled to 10.
QString ValorCaixaCentralizado(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(10); }

// Lays out 4 spaces, the label dot-filled to 34, ":    " and the 10-wide value, 53 characters like
// the rulers; 1234.5 prints as "   1234,50". Longer labels are not cut, so they push the value to
// the right.
QString LinhaValor(const QString& rotulo, double v, const QString& sufixo = QString())
{
    return QStringLiteral("    ") + rotulo.leftJustified(34, QLatin1Char('.')) + QStringLiteral(":    ") + ValorCaixaCentralizado(v) + sufixo;
}

// Binds by position: the list must follow the order in which the placeholders appear in the text,
// not their names.
void ExecutaCaixaCentralizado(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

} // namespace

QStringList FConteudosCxCentr(int codFunc)
{
    // List position is the stored heading code: 0 is "( Nenhum )", so receipts use codes 1 to 6
    // and payments codes 1 to 2.
    if (codFunc == 1)
        return {QStringLiteral("( Nenhum )"), QStringLiteral("Vendas a Vista na Pista"), QStringLiteral("Notas em Carteira"),
                QStringLiteral("Contas a Receber"), QStringLiteral("Serviços Diversos"), QStringLiteral("Fechamento do Turno"),
                QStringLiteral("Representação de Cheques")};
    if (codFunc == 2)
        return {QStringLiteral("( Nenhum )"), QStringLiteral("Notas Diversas"), QStringLiteral("Vales Autorizados"),
                QStringLiteral("Valor Depositado")};
    // Any other function offers only the empty heading.
    return {QStringLiteral("( Nenhum )")};
}

bool FLeValoresCxCentr(TConexao* conexao, const QDate& dia, TValoresCxCentr& v)
{
    v = TValoresCxCentr();
    TQueryBdeDbExpress q(conexao);
    // The row is looked up by date alone, with no branch in the filter.
    q.SQL().SetText(QStringLiteral("select * from MVCXCENTRALIZADO where DATAMOV = :D"));
    q.ParamByName(QStringLiteral("D")).SetValue(DiaCaixaCentralizado(dia));
    q.Open();
    // v is already zeroed when this answers false.
    if (q.IsEmpty())
        return false;
    auto f = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsFloat(); };
    v.DinhAbert = f("VLRDINHABERT");
    v.CheqAbert = f("VLRCHEQABERT");
    v.DepCredito = f("VLRDEPCREDITO");
    v.DepDebito = f("VLRDEPDEBITO");
    v.DinhFech = f("VLRDINHFECH");
    v.CheqFech = f("VLRCHEQFECH");
    v.ValFretes = f("VLRVALFRETES");
    return true;
}

double FPegaVlrConteudo(TConexao* conexao, const QString& codEmpresa, const QDate& dia, int codFunc, int codConteudo)
{
    // The side that adds: credits for receipts, debits for payments.
    const QString soma = codFunc == 1 ? QStringLiteral("C") : QStringLiteral("D");
    // Each movement counts positive on the side in soma and negative otherwise: for receipts,
    // credits of 100 and a debit of 30 give 70. Coalesce answers 0 when no account or movement
    // matches. The branch is passed twice because :P2 and :P4 bind by position.
    return FPrimeiroValor(conexao,
                          QStringLiteral("select coalesce(sum(case when M.DC = :P1 then M.VALORMOV else -M.VALORMOV end), 0) "
                                         "from MOVIMEN M where M.CODEMPRESA = :P2 and M.DT_MOVIMENTO = :P3 and "
                                         "M.CONTACX in (select X.CONTACX from CXCENTRALIZADO X where X.CODEMPRESA = :P4 "
                                         "and X.CODFUNC = :P5 and X.CODCONTEUDO = :P6)"),
                          {soma, codEmpresa, DiaCaixaCentralizado(dia), codEmpresa, codFunc, codConteudo})
        .toDouble();
}

QStringList FMontaCaixaCentralizado(TConexao* conexao, const QString& codEmpresa, const QDate& dia)
{
    TValoresCxCentr v;
    if (!FLeValoresCxCentr(conexao, dia, v))
        return {};
    // Index 0 stays unused so that each slot matches its heading code; eight separate queries fill
    // the slots.
    double r[7] = {}, p[3] = {};
    for (int i = 1; i <= 6; ++i)
        r[i] = FPegaVlrConteudo(conexao, codEmpresa, dia, 1, i);
    for (int i = 1; i <= 2; ++i)
        p[i] = FPegaVlrConteudo(conexao, codEmpresa, dia, 2, i);
    const double abertura = v.DinhAbert + v.CheqAbert;
    const double recebimentos = r[1] + r[2] + r[3] + r[4] + r[5] + r[6] + v.DepCredito;
    const double pagamentos = p[1] + p[2] + v.DepDebito + v.ValFretes;
    const double fechamento = v.DinhFech + v.CheqFech;
    // Credit is opening plus receipts, and the difference is credit minus payments; the closing is
    // only listed. Example: opening 100, receipts 500 and payments 200 give credit 600 and
    // difference 400.
    const double credito = abertura + recebimentos;
    const QString branco(53, QLatin1Char(' ')), igual(53, QLatin1Char('=')), traco(53, QLatin1Char('-'));
    // The ruler starts at the values' indent: 4 spaces and 49 "=" make 53 characters, like the
    // other lines.
    const QString regua = QStringLiteral("    ") + QString(49, QLatin1Char('='));
    const auto titulo = [](const char* t) { return QString::fromUtf8(t).leftJustified(53); };
    return {
        QStringLiteral("CAIXA CENTRALIZADO                   DATA: ") + dia.toString(QStringLiteral("dd/MM/yyyy")),
        igual,
        branco,
        titulo("ABERTURA"),
        traco,
        LinhaValor(QStringLiteral("Valor em Dinheiro"), v.DinhAbert),
        LinhaValor(QStringLiteral("Valor em Ch. a Vista"), v.CheqAbert),
        regua,
        LinhaValor(QStringLiteral("Total"), abertura, QStringLiteral(" (+)")),
        branco,
        titulo("RECEBIMENTOS"),
        traco,
        LinhaValor(QStringLiteral("Vendas a Vista na Pista"), r[1]),
        LinhaValor(QStringLiteral("Notas em Carteira"), r[2]),
        LinhaValor(QStringLiteral("Contas a Receber"), r[3]),
        LinhaValor(QStringLiteral("Serviços Diversos"), r[4]),
        LinhaValor(QStringLiteral("Fechamento do Turno"), r[5]),
        LinhaValor(QStringLiteral("Representaçao de Cheques"), r[6]),
        LinhaValor(QStringLiteral("Valor Depositado - Credito"), v.DepCredito),
        regua,
        LinhaValor(QStringLiteral("Total"), recebimentos, QStringLiteral(" (+)")),
        branco,
        titulo("PAGAMENTOS"),
        traco,
        LinhaValor(QStringLiteral("Notas Diversas"), p[1]),
        LinhaValor(QStringLiteral("Vales Autorizados"), p[2]),
        LinhaValor(QStringLiteral("Valor Depositado - Debito"), v.DepDebito),
        LinhaValor(QStringLiteral("Valor Vales Fretes"), v.ValFretes),
        regua,
        LinhaValor(QStringLiteral("Total"), pagamentos, QStringLiteral(" (-)")),
        branco,
        titulo("FECHAMENTO"),
        traco,
        LinhaValor(QStringLiteral("Valor em Dinheiro"), v.DinhFech),
        LinhaValor(QStringLiteral("Valor em Ch. a Vista"), v.CheqFech),
        regua,
        LinhaValor(QStringLiteral("Total"), fechamento),
        branco,
        titulo("TOTAL CAIXA CENTRALIZADO"),
        traco,
        LinhaValor(QStringLiteral("Credito"), credito),
        LinhaValor(QStringLiteral("Debito"), pagamentos),
        regua,
        LinhaValor(QStringLiteral("Diferenca"), credito - pagamentos),
    };
}

QList<TAtribuicaoCxCentr> FLeAtribuicoesCxCentr(TConexao* conexao, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODEMPRESA, CODFUNC, CODCONTEUDO, CONTACX from CXCENTRALIZADO where "
                                   "CODEMPRESA = :E order by CODFUNC, CODCONTEUDO, CONTACX"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.Open();
    QList<TAtribuicaoCxCentr> r;
    // ContaCx is trimmed but CodEmpresa is kept as read; PGravaConfigCxCentr keeps only the
    // entries whose branch equals codEmpresa exactly.
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(), q.FieldByName(QStringLiteral("CODFUNC")).AsInteger(),
                  q.FieldByName(QStringLiteral("CODCONTEUDO")).AsInteger(),
                  q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed()});
    return r;
}

void PGravaConfigCxCentr(TConexao* conexao, const QString& codEmpresa, const QDate& dia, const TValoresCxCentr& v,
                         const QList<TAtribuicaoCxCentr>& atribuicoes)
{
    TTransacao t(conexao);
    // Same order as the A to G placeholders; the update appends the date for :H at the end, while
    // the insert puts it first, following where :H stands in each text.
    const QVariantList valores{v.DinhAbert, v.CheqAbert, v.DepCredito, v.DepDebito, v.DinhFech, v.CheqFech, v.ValFretes};
    if (FExisteLinha(conexao, QStringLiteral("select 1 from MVCXCENTRALIZADO where DATAMOV = :P1"), {DiaCaixaCentralizado(dia)}))
        ExecutaCaixaCentralizado(conexao,
                QStringLiteral("update MVCXCENTRALIZADO set VLRDINHABERT = :A, VLRCHEQABERT = :B, VLRDEPCREDITO = :C, "
                               "VLRDEPDEBITO = :D, VLRDINHFECH = :E, VLRCHEQFECH = :F, VLRVALFRETES = :G where DATAMOV = :H"),
                valores + QVariantList{DiaCaixaCentralizado(dia)});
    else
        ExecutaCaixaCentralizado(conexao,
                QStringLiteral("insert into MVCXCENTRALIZADO (DATAMOV, VLRDINHABERT, VLRCHEQABERT, VLRDEPCREDITO, "
                               "VLRDEPDEBITO, VLRDINHFECH, VLRCHEQFECH, VLRVALFRETES) values (:H, :A, :B, :C, :D, :E, :F, :G)"),
                QVariantList{DiaCaixaCentralizado(dia)} + valores);
    // The next day opens with this day's closing.
    const QDateTime amanha = DiaCaixaCentralizado(dia.addDays(1));
    // The next day's row gets only its opening fields: an existing row keeps its other values, and
    // a new row is created with just these.
    if (FExisteLinha(conexao, QStringLiteral("select 1 from MVCXCENTRALIZADO where DATAMOV = :P1"), {amanha}))
        ExecutaCaixaCentralizado(conexao,
                QStringLiteral("update MVCXCENTRALIZADO set VLRDINHABERT = :A, VLRCHEQABERT = :B where DATAMOV = :H"),
                {v.DinhFech, v.CheqFech, amanha});
    else
        ExecutaCaixaCentralizado(conexao,
                QStringLiteral("insert into MVCXCENTRALIZADO (DATAMOV, VLRDINHABERT, VLRCHEQABERT) values (:H, :A, :B)"),
                {amanha, v.DinhFech, v.CheqFech});
    // Only this branch's assignments are replaced.
    ExecutaCaixaCentralizado(conexao, QStringLiteral("delete from CXCENTRALIZADO where CODEMPRESA = :E"), {codEmpresa});
    // Entries of other branches are skipped, since only this branch's rows were deleted above.
    for (const TAtribuicaoCxCentr& a : atribuicoes)
        if (a.CodEmpresa == codEmpresa)
            ExecutaCaixaCentralizado(conexao,
                    QStringLiteral("insert into CXCENTRALIZADO (CODEMPRESA, CODFUNC, CODCONTEUDO, CONTACX) values "
                                   "(:E, :F, :C, :X)"),
                    {a.CodEmpresa, a.CodFunc, a.CodConteudo, a.ContaCx});
    t.Confirma();
}

QList<QPair<QString, QString>> FContasAnaliticasCxCentr(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO from PCONTAS order by CONTACX"));
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString cod = q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed();
        // Length is tested after trimming, so padded codes still count; codes of any other length
        // are skipped.
        if (cod.size() == 7)
            r.append({cod, q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    }
    return r;
}
