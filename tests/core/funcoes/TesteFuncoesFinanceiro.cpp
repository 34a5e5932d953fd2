// Currency conversion, interest and fines of receivables.
#include "BaseTeste.h"

#include "core/FuncoesFinanceiro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>
#include <cmath>

namespace {

// Runs SQL through ZeZidivud for each test, and restores the program-wide interest parameters and
// movement date afterwards because the tests change both.
class FuncoesFinanceiroBanco : public BaseTeste
{
protected:
    // Parameters are bound by position: the i-th placeholder takes parametros[i].
    // QVariantList::value gives a null QVariant past the end, so a short list leaves the remaining
    // placeholders null.
    void Executa(const QString& sql, const QVariantList& parametros = {})
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        for (int i = 0; i < q.Params().Count(); ++i)
            q.Params().Items(i).SetValue(parametros.value(i));
        q.ExecSQL();
    }

    // The code is stored as its own description; multDiv decides how the quote is applied, as the
    // first uses below show.
    void Moeda(const QString& cod, const QString& multDiv)
    {
        Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values (:A, :B, :C)"),
                {cod, cod, multDiv});
    }

    // The quote date is stored as a date-time at midnight of that day.
    void Cotacao(const QString& cod, const QDate& dia, double valor)
    {
        Executa(QStringLiteral("insert into VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) values (:A, :B, :C)"),
                {cod, QDateTime(dia, QTime(0, 0)), valor});
    }

    // ParamJuros and DataMovimento are global, so they are reset before the base teardown;
    // otherwise one test's rate or date would carry into the next.
    void TearDown() override
    {
        ParamJuros() = TParamJuros();
        LoginContext().DataMovimento = m_dataMovimento;
        BaseTeste::TearDown();
    }

    // Captured when the fixture is built, before the test body changes the movement date.
    QString m_dataMovimento = LoginContext().DataMovimento;
};

} // namespace

TEST_F(FuncoesFinanceiroBanco, ConverteMoedaPelaMoedaLocal)
{
    Moeda(QStringLiteral("02"), QStringLiteral("M")); // 1 unit of "02" = q local
    Moeda(QStringLiteral("03"), QStringLiteral("D")); // 1 local = q units of "03"
    Moeda(QStringLiteral("04"), QStringLiteral("M"));
    Cotacao(QStringLiteral("02"), QDate(2025, 3, 1), 5.0);
    Cotacao(QStringLiteral("02"), QDate(2025, 3, 10), 6.0);
    Cotacao(QStringLiteral("03"), QDate(2025, 3, 1), 2.0);
    Cotacao(QStringLiteral("04"), QDate(2025, 3, 1), 0.00004); // rounds to 0 at four decimals
    TConexao* c = RoDuduriv.get();
    struct Caso {
        const char* de, *para, *data;
        double valor, esperado;
    };
    // "02" multiplies by its latest quote on or before the date: on 05/03 that is 5, so 10 → 50.
    // Going to "02" on 10/03 divides 60 by 6 → 10. "03" divides, so 10 of "03" → 10/2 = 5 local,
    // and 10 local → 20. "02" to "03": 1 × 5 = 5 local, then × 2 = 10. Before any quote, the quote
    // rounded to 0, the same currency, and an empty or blank code all leave the value unchanged.
    const Caso casos[] = {
        {"02", "01", "05/03/2025", 10, 50},   // the quote of 01/03
        {"02", "01", "10/03/2025", 10, 60},   // the quote of the day itself
        {"02", "01", "20/03/2025", 10, 60},
        {"01", "02", "10/03/2025", 60, 10},
        {"03", "01", "05/03/2025", 10, 5},
        {"01", "03", "05/03/2025", 10, 20},
        {"02", "03", "05/03/2025", 1, 10},    // through the local currency
        {"02", "01", "28/02/2025", 10, 10},   // no quote yet: 1
        {"04", "01", "05/03/2025", 10, 10},
        {"02", "02", "05/03/2025", 10, 10},
        {"", "02", "05/03/2025", 10, 10},
        {"02", " ", "05/03/2025", 10, 10},
    };
    for (const auto& k : casos)
        EXPECT_DOUBLE_EQ(FConverteMoeda(c, QString::fromUtf8(k.de), QString::fromUtf8(k.para),
                                        QString::fromUtf8(k.data), k.valor),
                         k.esperado)
            << k.de << "→" << k.para << " " << k.data;

    // A blank date means the movement date; the three names agree.
    LoginContext().DataMovimento = QStringLiteral("05/03/2025");
    // Both the blank date mask and the empty QString fall back to the movement date 05/03, whose
    // quote of 5 turns 10 into 50. The last name takes ZeZidivud where the others take RoDuduriv.
    EXPECT_DOUBLE_EQ(FConverteMoedaValor(c, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("  /  /    "), 10),
                     50);
    EXPECT_DOUBLE_EQ(FConverteValorMoeda(ZeZidivud.get(), QStringLiteral("02"), QStringLiteral("01"), QString(), 10),
                     50);
}

TEST_F(FuncoesFinanceiroBanco, CarregaParametrosDeJuros)
{
    // Clearing PARAREC leaves the inserted row as the only one, so every field read back can come
    // only from that row.
    Executa(QStringLiteral("delete from PARAREC"));
    Executa(QStringLiteral("insert into PARAREC (TIPODIASJUROS, TAXAJUROS, CARENCIAJUROS, JUROSVMDOLAR, TIPOJUROS, "
                           "USARDTMOV, SUGEREJUROS) values ('1', 3, 5, 2, 'C', 'S', 'N')"));
    const TParamJuros p = PCarregaParamJuros(ZeZidivud.get());
    EXPECT_EQ(p.TipoDiasJuros, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(p.TaxaJuros, 3);
    EXPECT_DOUBLE_EQ(p.CarenciaJuros, 5);
    EXPECT_DOUBLE_EQ(p.JurosVmDolar, 2);
    EXPECT_EQ(p.TipoJuros, QStringLiteral("C"));
    EXPECT_EQ(p.UsarDtMov, QStringLiteral("S"));
    EXPECT_EQ(p.SugereJuros, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(ParamJuros().TaxaJuros, 3); // stored program-wide too
}

TEST_F(FuncoesFinanceiroBanco, JurosEMulta)
{
    // 07/03/2025 is a Friday; 10/03 a Monday; 21/04 (Tiradentes) a Monday.
    Executa(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO) values ('21/04', 'Tiradentes')"));
    // p refers to the global parameters that PCalculaJurosMulta reads, so the test first resets
    // them and then changes one field at a time.
    TParamJuros& p = ParamJuros();
    p = TParamJuros();
    TConexao* c = ZeZidivud.get();
    // Only the situation, due date and base date vary; the amount is always 1000 and the company,
    // type, document and client stay fixed.
    auto calcula = [&](const QString& situacao, const QDate& venc, const QDate& base) {
        return PCalculaJurosMulta(situacao, QStringLiteral("01"), QStringLiteral("01"), venc, base, 1000,
                                  QStringLiteral("000123"), QStringLiteral("00000001"), c);
    };

    // No rate and no fine: nothing.
    TJurosMulta r = calcula(QStringLiteral("1"), QDate(2025, 3, 1), QDate(2025, 4, 1));
    // With a rate and fine of zero, even a payment 31 days late gives no delay and no interest.
    EXPECT_EQ(r.DiasAtraso, 0);
    EXPECT_EQ(r.Juros, 0);

    // With JurosVmDolar at 2, the fine expected below is 2 % of 1000 = 20.
    p.TaxaJuros = 3;
    p.JurosVmDolar = 2;
    // Due on a Saturday, paid the next Monday: still in time.
    r = calcula(QStringLiteral("1"), QDate(2025, 3, 8), QDate(2025, 3, 10));
    EXPECT_EQ(r.DiasAtraso, 0);
    EXPECT_EQ(r.Multa, 0);
    // Paid on Tuesday: days counted from the due date.
    r = calcula(QStringLiteral("1"), QDate(2025, 3, 8), QDate(2025, 3, 11));
    EXPECT_EQ(r.DiasAtraso, 3);
    // Simple interest: 3 % a month spread over 30 days is 3 / 30 / 100 × 1000 = 1 per day, and 3
    // days make 3.
    EXPECT_NEAR(r.Juros, 3.0 / 30 / 100 * 1000 * 3, 1e-9);
    EXPECT_NEAR(r.Multa, 20, 1e-9);
    // A holiday moves the limit too: due on 21/04, paid on 22/04.
    r = calcula(QStringLiteral("1"), QDate(2025, 4, 21), QDate(2025, 4, 22));
    // The FERIADOS row moves the limit from the 21/04 holiday to 22/04, so paying on 22/04 is on
    // time.
    EXPECT_EQ(r.DiasAtraso, 0);
    // Grace days, then the next business day: due 03/03 + 5 = 08/03 (Saturday) → 10/03.
    p.CarenciaJuros = 5;
    EXPECT_EQ(calcula(QStringLiteral("1"), QDate(2025, 3, 3), QDate(2025, 3, 10)).DiasAtraso, 0);
    // When the limit is passed, the 8 days run from the due date 03/03 to 11/03, not from the
    // limit 10/03.
    EXPECT_EQ(calcula(QStringLiteral("1"), QDate(2025, 3, 3), QDate(2025, 3, 11)).DiasAtraso, 8);
    p.CarenciaJuros = 0;
    // Compound interest.
    p.TipoJuros = QStringLiteral("C");
    // Compound: 1000 × 1.03 − 1000 = 30 for a whole month. The simple formula also gives 30 over
    // exactly 30 days, so this case pins only the whole-month value.
    r = calcula(QStringLiteral("1"), QDate(2025, 3, 3), QDate(2025, 4, 2));
    EXPECT_EQ(r.DiasAtraso, 30);
    EXPECT_NEAR(r.Juros, 30, 1e-9); // a whole month at 3 %
}

TEST_F(FuncoesFinanceiroBanco, JurosDeTituloParcialmenteLiquidado)
{
    TParamJuros& p = ParamJuros();
    p = TParamJuros();
    p.TaxaJuros = 3;
    p.TipoDiasJuros = QStringLiteral("1");
    TConexao* c = ZeZidivud.get();
    // Situation "3" is a partially settled title; only the base date and document vary between
    // calls.
    auto calcula = [&](const QDate& base, const QString& doc = QStringLiteral("000123")) {
        return PCalculaJurosMulta(QStringLiteral("3"), QStringLiteral("01"), QStringLiteral("01"), QDate(2025, 3, 3),
                                  base, 1000, doc, QStringLiteral("00000001"), c);
    };
    // Without a partial settlement no days are counted.
    EXPECT_EQ(calcula(QDate(2025, 3, 20)).DiasAtraso, 0);

    // The values must follow the placeholder order :A to :E, type before date, because Executa
    // binds by position.
    auto mov = [&](const char* doc, const char* numOrd, const QDate& dia, const char* tipo, const char* estornado) {
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                               "DT_MOVIMENTO, ESTORNADO) values ('01', '01', :A, '00000001', :B, :C, :D, :E)"),
                {QString::fromLatin1(doc), QString::fromLatin1(numOrd), QString::fromLatin1(tipo),
                 QDateTime(dia, QTime(0, 0)), QString::fromLatin1(estornado)});
    };
    // Only this row is type "05", not reversed and of document 000123, so the count below runs
    // from 10/03: 20/03 − 10/03 = 10 days.
    mov("000123", "1", QDate(2025, 3, 10), "05", "N");
    mov("000123", "2", QDate(2025, 3, 15), "05", "S"); // reversed: passed over
    mov("000123", "3", QDate(2025, 3, 16), "04", "N"); // not a partial settlement
    mov("000999", "4", QDate(2025, 3, 18), "05", "N"); // another document
    // Days from the last partial settlement.
    EXPECT_EQ(calcula(QDate(2025, 3, 20)).DiasAtraso, 10);
    // Before the limit date: none.
    EXPECT_EQ(calcula(QDate(2025, 3, 1)).DiasAtraso, 0);
    // A settlement before the limit date counts from the limit date.
    mov("000124", "5", QDate(2025, 3, 1), "05", "N");
    // The due date 03/03 is a Monday, so it is itself the limit; the 01/03 settlement comes before
    // it, so the count runs from 03/03: 20/03 − 03/03 = 17.
    EXPECT_EQ(calcula(QDate(2025, 3, 20), QStringLiteral("000124")).DiasAtraso, 17);
}

TEST(FuncoesFinanceiro, DescricoesDeTitulos)
{
    EXPECT_EQ(FSituacaoTitulo(QStringLiteral("R"), QStringLiteral("3")), QStringLiteral("Parc. Liquidado"));
    EXPECT_EQ(FSituacaoTitulo(QStringLiteral("R"), QStringLiteral("8")), QString());
    EXPECT_EQ(FDescMovTitulo2(QStringLiteral("05")), QStringLiteral("Liq. Parcial  "));
    EXPECT_EQ(FDescMovTitulo2(QStringLiteral("09")), QStringLiteral("Devolução     "));
    EXPECT_EQ(FDescMovTitulo2(QStringLiteral("10")), QStringLiteral("Indefinido ???"));
    EXPECT_EQ(FDescMovTitulo(QStringLiteral("1")), QStringLiteral("Entrada Docto."));
    EXPECT_EQ(FDescMovTitulo(QStringLiteral("x")), QStringLiteral("Indefinido ???"));
    for (const char* t : {"00", "04", "05", "07"})
        EXPECT_EQ(FDebCredMovTitulo(QString::fromLatin1(t)), QStringLiteral("C")) << t;
    for (const char* t : {"01", "06", "08"})
        EXPECT_EQ(FDebCredMovTitulo(QString::fromLatin1(t)), QStringLiteral("D")) << t;
    // Code "02" is neither credit nor debit and gives one blank.
    EXPECT_EQ(FDebCredMovTitulo(QStringLiteral("02")), QStringLiteral(" "));
    // Each of the ten codes gives exactly 14 characters, trailing blanks included.
    for (const char* t : {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"})
        EXPECT_EQ(FDescMovTitulo2(QString::fromLatin1(t)).size(), 14) << t;
}

TEST(FuncoesFinanceiro, ValoresDeItem)
{
    // 2 × 10 with 10 % IPI, 1 off each unit, 5 % discount.
    EXPECT_DOUBLE_EQ(FValorItemIpi(2, 10, 1, 5, 10), (22 - 2) * 0.95);
    // ICMS: base 2 × 9 × 0.95 = 17.1; with fiscal type "1" plus IPI 2.
    EXPECT_DOUBLE_EQ(FValorIcmsItem(QStringLiteral("0"), 2, 10, 1, 5, 10, 18, 100), 17.1 * 0.18);
    // Fiscal type "1" adds the IPI of 10 % on 2 × 10 = 2 to the base, and the last argument 50
    // halves it: (17.1 + 2) × 0.5 × 0.18 = 1.719.
    EXPECT_DOUBLE_EQ(FValorIcmsItem(QStringLiteral("1"), 2, 10, 1, 5, 10, 18, 50), (17.1 + 2) * 0.5 * 0.18);
}
