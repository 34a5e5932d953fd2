/*
 * Converts amounts between currencies, computes interest and fines on overdue receivables, names
 * receivable situations and movement types, and values items with IPI and ICMS. A conversion goes
 * from the source currency into the local one and then out to the target. Each step reads the
 * latest quote and the multiply/divide flag of the foreign currency. PCarregaParamJuros fills the
 * shared ParamJuros() object, which PCalculaJurosMulta reads. Until it is loaded, both rates stay
 * zero and nothing is charged.
 */
#include "core/FuncoesFinanceiro.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Moeda.h"

#include <cmath>

namespace {

// The local currency is never looked up. Converting to or from it skips one step.
const QString kMoedaLocal = QStringLiteral("01");

// Quote of the currency on the latest date not after the given one; 1 when
// there is none or it rounds to 0 at four decimals.
double Cotacao(TConexao* conexao, const QString& moeda, const QDate& data)
{
    TQueryBdeDbExpress q(conexao);
    // One row per currency and date (the key): the latest one not after the
    // date, read by the key, not by a maximum worked out again for every
    // quote of the currency.
    q.SQL().Add(QStringLiteral(
        " Select First 1 ValorCotacao From VlMoeda Where CodMoeda = :PCodMoeda And DataCotacao <= :PData "
        "Order By CodMoeda Desc, DataCotacao Desc"));
    q.ParamByName(QStringLiteral("PCodMoeda")).SetValue(moeda);
    // The time 23:59:59 makes a quote stored at any hour of the given day count as not after it.
    q.ParamByName(QStringLiteral("PData")).SetValue(QDateTime(data, QTime(23, 59, 59)));
    q.Open();
    if (q.IsEmpty())
        return 1;
    const double v = q.FieldByName(QStringLiteral("ValorCotacao")).AsFloat();
    // A quote that rounds to zero becomes 1. This keeps ParaLocal and DeLocal from dividing by
    // zero.
    return ArredondaCasas(4, v) == 0 ? 1 : v;
}

bool Multiplica(TConexao* conexao, const QString& moeda)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(Entidades::Moeda::SqlMultDivPorCodMoeda());
    q.ParamByName(QStringLiteral("PCodMoeda")).SetValue(moeda);
    q.Open();
    // A currency without a row, or with any flag other than "M", is divided.
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("MultDiv")).AsString().trimmed() == QLatin1String("M");
}

double ParaLocal(TConexao* c, const QString& moeda, const QDate& data, double valor)
{
    const double q = Cotacao(c, moeda, data);
    // With flag "M" and quote 5, 10 foreign units give 50 local units. Without the flag they give
    // 2.
    return Multiplica(c, moeda) ? valor * q : valor / q;
}

double DeLocal(TConexao* c, const QString& moeda, const QDate& data, double valor)
{
    const double q = Cotacao(c, moeda, data);
    // This is the inverse of ParaLocal. With flag "M" and quote 5, 50 local units give 10 foreign
    // units.
    return Multiplica(c, moeda) ? valor / q : valor * q;
}

} // namespace

double FConverteMoeda(TConexao* conexao, const QString& de, const QString& para, const QString& data, double valor)
{
    const QString origem = de.trimmed(), destino = para.trimmed();
    if (origem.isEmpty() || destino.isEmpty() || origem == destino)
        return valor;
    QString texto = data;
    texto.remove(QLatin1Char('/'));
    // Once the slashes are removed, a date that is blank or only slashes falls back to the
    // movement date of the login context.
    const QDate dia = texto.trimmed().isEmpty() ? LoginContext().DataMovimentoData() : FTextoParaData(data);
    double v = valor;
    // From "02" to "03", 10 units at quotes 5 ("M") and 2 ("M") give 50 local units, then 25.
    if (origem != kMoedaLocal)
        v = ParaLocal(conexao, origem, dia, v);
    if (destino != kMoedaLocal)
        v = DeLocal(conexao, destino, dia, v);
    return v;
}

TParamJuros& ParamJuros()
{
    // A function-local static: one instance is created on first use and shared by every caller.
    static TParamJuros p;
    return p;
}

TParamJuros PCarregaParamJuros(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral(
        "Select TipoDiasJuros, TaxaJuros, CarenciaJuros, JurosVmDolar, TipoJuros, UsarDtMov, SugereJuros From ParaRec"));
    q.Open();
    TParamJuros p;
    if (!q.IsEmpty()) {
        p.TipoDiasJuros = q.FieldByName(QStringLiteral("TipoDiasJuros")).AsString();
        p.TaxaJuros = q.FieldByName(QStringLiteral("TaxaJuros")).AsFloat();
        p.CarenciaJuros = q.FieldByName(QStringLiteral("CarenciaJuros")).AsInteger();
        p.JurosVmDolar = q.FieldByName(QStringLiteral("JurosVmDolar")).AsFloat();
        p.TipoJuros = q.FieldByName(QStringLiteral("TipoJuros")).AsString();
        p.UsarDtMov = q.FieldByName(QStringLiteral("UsarDtMov")).AsString();
        p.SugereJuros = q.FieldByName(QStringLiteral("SugereJuros")).AsString();
    }
    // The stored value is replaced even without a row, so stale settings are reset to zeros.
    ParamJuros() = p;
    return p;
}

TJurosMulta PCalculaJurosMulta(const QString& situacao, const QString& codEmpresa, const QString& tipoDocto,
                               const QDate& vencimento, const QDate& dataBase, double valor,
                               const QString& codDocto, const QString& codCliente, TConexao* conexao)
{
    const TParamJuros& p = ParamJuros();
    TJurosMulta r;
    // With no rate and no fine, the result is all zeros and the database is not touched.
    if (p.TaxaJuros == 0 && p.JurosVmDolar == 0)
        return r;
    QDate limite = FProximoDiaUtil(conexao, vencimento);
    // The grace days are truncated and added to the working-day limit, and the result is moved to
    // a working day again.
    limite = FProximoDiaUtil(conexao, limite.addDays(qint64(std::trunc(p.CarenciaJuros))));

    qint64 dias = 0;
    // For situation "3" with day type "1", days run from the later of the limit and the last
    // unreversed movement '05' up to the base date. Without such a movement the count is zero
    // days.
    if (situacao.trimmed() == QLatin1String("3") && p.TipoDiasJuros.trimmed() == QLatin1String("1")) {
        if (dataBase >= limite) {
            TQueryBdeDbExpress q(conexao);
            q.SQL().Add(QStringLiteral(
                "Select Max(Dt_Movimento) As UltimaData From MoviRec Where CodEmpresa = :PCodEmpresa And "
                "TipoDocto = :PTipoDocto And CodDocto = :PCodDocto And CodCliente = :PCodCliente And "
                "TipoMov = '05' And (Estornado Is Null Or Estornado <> 'S')"));
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetValue(codEmpresa);
            q.ParamByName(QStringLiteral("PTipoDocto")).SetValue(tipoDocto);
            q.ParamByName(QStringLiteral("PCodDocto")).SetValue(codDocto);
            q.ParamByName(QStringLiteral("PCodCliente")).SetValue(codCliente);
            q.Open();
            const TField& f = q.FieldByName(QStringLiteral("UltimaData"));
            if (!f.IsNull()) {
                QDate ultima = f.AsDate();
                if (ultima < limite)
                    ultima = limite;
                if (ultima < dataBase)
                    dias = ultima.daysTo(dataBase);
            }
        }
    } else if (limite < dataBase) {
        // Once the base date is past the limit, the days count from the original due date, so the
        // grace days are charged too.
        dias = vencimento.daysTo(dataBase);
    }
    r.DiasAtraso = int(dias);
    if (dias > 0) {
        if (p.TipoJuros.trimmed() == QLatin1String("C")) {
            // The monthly rate is turned into a daily factor over 30 days. At 3% a month, 30 days
            // late on 100, compound gives 3.00 and simple gives 3/30/100*100*30 = 3.00.
            const double q = std::pow(1 + p.TaxaJuros / 100, 1.0 / 30);
            r.Juros = valor * (std::pow(q, double(dias)) - 1);
        } else {
            r.Juros = p.TaxaJuros / 30 / 100 * valor * double(dias);
        }
        // The fine is a flat percentage, charged once for any day late.
        r.Multa = p.JurosVmDolar / 100 * valor;
    }
    return r;
}

QString FSituacaoTitulo(const QString& tipo, const QString& situacao)
{
    if (tipo.trimmed() != QLatin1String("R"))
        return QString();
    static const char* const nomes[] = {"Aberto",      "Liquidado", "Parc. Liquidado", "Cancelado",
                                        "Em Protesto", "Devolvido", "Creditado"};
    bool ok = false;
    const int n = situacao.trimmed().toInt(&ok);
    // The size check refuses text such as "01" or "+1", which toInt accepts.
    return ok && n >= 1 && n <= 7 && situacao.trimmed().size() == 1 ? QString::fromUtf8(nomes[n - 1]) : QString();
}

QString FDescMovTitulo2(const QString& tipoMov)
{
    static const char* const nomes[] = {"Devolucao     ", "Entrada Docto.", "Transferencia ", "Protesto      ",
                                        "Liq. Total    ", "Liq. Parcial  ", "Prorrogacao   ", "Cancelamento  ",
                                        "Estorno Liq.  ", "Devolução     "};
    const QString t = tipoMov.trimmed();
    // The check below 128 keeps non-ASCII digits, which isDigit accepts, out of the index
    // arithmetic.
    if (t.size() == 2 && t[0] == QLatin1Char('0') && t[1].isDigit() && t[1].unicode() < 128)
        return QString::fromUtf8(nomes[t[1].unicode() - u'0']);
    return QStringLiteral("Indefinido ???");
}

QString FDescMovTitulo(const QString& tipoMov)
{
    const QString t = tipoMov.trimmed();
    return t.size() == 1 ? FDescMovTitulo2(QLatin1Char('0') + t) : QStringLiteral("Indefinido ???");
}

QString FDebCredMovTitulo(const QString& tipoMov)
{
    const QString t = tipoMov.trimmed();
    if (t == QLatin1String("00") || t == QLatin1String("04") || t == QLatin1String("05") || t == QLatin1String("07"))
        return QStringLiteral("C");
    if (t == QLatin1String("01") || t == QLatin1String("06") || t == QLatin1String("08"))
        return QStringLiteral("D");
    return QStringLiteral(" ");
}

double FValorItemIpi(double quantidade, double precoUnit, double descontoUnit, double percDesconto, double aliqIpi)
{
    // For quantity 2, price 10, unit discount 1, IPI 10% and discount 5%: (22 - 2) * 0.95 = 19.
    return (quantidade * precoUnit * (1 + aliqIpi / 100) - quantidade * descontoUnit) * (1 - percDesconto / 100);
}

double FValorIcmsItem(const QString& tipoFiscal, double quantidade, double precoUnit, double descontoUnit,
                      double percDesconto, double aliqIpi, double aliqIcms, double percBaseIcms)
{
    // For quantity 2, price 10, unit discount 1, fiscal type "1" and IPI 10%, the base is 18 + 2 =
    // 20. At 100% base and 18% ICMS that gives 3.6.
    double base = quantidade * (precoUnit - descontoUnit) * (1 - percDesconto / 100);
    if (tipoFiscal.trimmed() == QLatin1String("1"))
        base += quantidade * precoUnit * aliqIpi / 100;
    return base * percBaseIcms / 100 * aliqIcms / 100;
}
