// The serials typed in the serial dialog, without the dialog: the checks
// before it closes, the automatic numbering and the buffer rebuilt.
#include "purchases/entry/SeriesEntProd.h"

#include <gtest/gtest.h>

// FConfereSeriesDigitadas takes the typed serials and a maximum length of 5. It returns the
// message, the offending row in linha (-1 when all pass) and whether that row is to be cleared in
// limpa. An overlong serial asks for clearing, while a duplicate or an empty row does not. The
// duplicate "a1" is reported at row 2, after the empty row 1 was passed over. A length error at
// row 2 is reported before the empty row 0.
TEST(SeriesDigitadasEntProd, ConferenciaAntesDeFechar)
{
    const struct {
        QStringList series;
        QString erro;
        int linha;
        bool limpa;
    } casos[] = {
        {{QStringLiteral("a1"), QStringLiteral("a2")}, {}, -1, false},
        {{QStringLiteral("a1"), QStringLiteral("a12345")}, QStringLiteral("Número de série inválido.\rO tamanho máximo deste campo é 5 caracteres."), 1, true},
        {{QStringLiteral("a1"), QString(), QStringLiteral("a1")}, QStringLiteral("O nº de série a1 já foi informado!"), 2, false},
        // Empty rows are looked for only after the whole list passed.
        {{QString(), QStringLiteral("a1"), QStringLiteral("a123456")}, QStringLiteral("Número de série inválido.\rO tamanho máximo deste campo é 5 caracteres."), 2, true},
        {{QStringLiteral("a1"), QString()}, QStringLiteral("Preencha todos os seriais antes de fechar o formulário."), 1, false},
    };
    for (const auto& c : casos) {
        // The outputs start at values that no case expects (-2, and true where most cases expect
        // false), so every case proves that both are written.
        int linha = -2;
        bool limpa = true;
        EXPECT_EQ(TSeriesEntProd::FConfereSeriesDigitadas(c.series, 5, linha, limpa), c.erro) << c.series.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linha, c.linha) << c.series.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(limpa, c.limpa) << c.series.join(QLatin1Char('|')).toStdString();
    }
}

// FNumeracaoSeries fills the numbers from start to end, zero-filled to the longer of the two
// texts: "8" to "11" gives width 2, so "08".."11". "0098" to "200" gives width 4 and is cut to the
// 3 rows. An empty end takes the row count, so 1..2. An empty start or zero rows give no numbers
// and no message. A start longer than 5, a non-digit or a start above the end is refused, and only
// the last of these asks for clearing.
TEST(SeriesDigitadasEntProd, NumeracaoAutomatica)
{
    const struct {
        QString inicio, fim;
        int linhas;
        QString erro;
        bool limpa;
        QStringList numeros;
    } casos[] = {
        {QStringLiteral("8"), QStringLiteral("11"), 5, {}, false,
         {QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")}},
        // More numbers than rows: as many as the rows.
        {QStringLiteral("0098"), QStringLiteral("200"), 3, {}, false,
         {QStringLiteral("0098"), QStringLiteral("0099"), QStringLiteral("0100")}},
        // Without an end the grid's row count is the last number.
        {QStringLiteral("1"), QString(), 2, {}, false, {QStringLiteral("1"), QStringLiteral("2")}},
        {QString(), QStringLiteral("9"), 2, {}, false, {}},
        {QStringLiteral("123456"), QStringLiteral("9"), 2,
         QStringLiteral("O tamanho do número informado excede o máximo de 5 caracteres permitidos."), false, {}},
        {QStringLiteral("1a"), QStringLiteral("9"), 2,
         QStringLiteral("O preenchimento automático só é possível com séries que possuem somente números!"), false, {}},
        {QStringLiteral("9"), QStringLiteral("3"), 2, QStringLiteral("Número inicial maior que número final!"), true, {}},
        {QStringLiteral("0"), QStringLiteral("3"), 0, {}, false, {}},
    };
    for (const auto& c : casos) {
        // The list starts with a stale entry, so every case, refused ones included, shows the list
        // replaced rather than appended to.
        QStringList numeros{QStringLiteral("velho")};
        bool limpa = !c.limpa;
        EXPECT_EQ(TSeriesEntProd::FNumeracaoSeries(c.inicio, c.fim, c.linhas, 5, numeros, limpa), c.erro) << c.inicio.toStdString();
        EXPECT_EQ(limpa, c.limpa) << c.inicio.toStdString();
        EXPECT_EQ(numeros, c.numeros) << c.inicio.toStdString();
    }
}

// FMontaBuffer gets the current buffer, the serials already known, the typed serials, a model
// entry, a date and a cost.
TEST(SeriesDigitadasEntProd, BufferRefeitoComOsDadosDasSeriesConhecidas)
{
    TSerieEntrada outro;
    outro.CodProd = QStringLiteral("000999");
    outro.NumSerie = QStringLiteral("x1");
    TSerieEntrada conhecida;
    conhecida.CodProd = QStringLiteral("000123");
    conhecida.NumSerie = QStringLiteral("s1");
    conhecida.DtMovimento = QDate(2026, 1, 2);
    conhecida.PrecoCusto = 3;
    TSerieEntrada modelo;
    modelo.CodProd = QStringLiteral("000123");
    modelo.CodEmpresa = QStringLiteral("01");
    modelo.Documento = QStringLiteral("4711");
    modelo.CodigoAgente = QStringLiteral("000012");

    // Product 000999's entry is kept first. The typed serials of product 000123 follow in typed
    // order and replace its old entries, giving 3 rows, not 4. The new "s2" takes the model's
    // document, the given date and the cost rounded to four decimals (10.123456 becomes 10.1235).
    // The known "s1" keeps its own date and cost of 3 but takes the model's company "01", which it
    // lacked.
    const QList<TSerieEntrada> novo =
        TSeriesEntProd::FMontaBuffer({conhecida, outro}, {conhecida}, {QStringLiteral("s2"), QStringLiteral("s1")},
                                     modelo, QDate(2026, 12, 15), 10.123456);
    ASSERT_EQ(novo.size(), 3);
    EXPECT_EQ(novo.at(0).NumSerie, QStringLiteral("x1"));
    EXPECT_EQ(novo.at(1).NumSerie, QStringLiteral("s2"));
    EXPECT_EQ(novo.at(1).DtMovimento, QDate(2026, 12, 15));
    EXPECT_DOUBLE_EQ(novo.at(1).PrecoCusto, 10.1235);
    EXPECT_EQ(novo.at(1).Documento, QStringLiteral("4711"));
    EXPECT_EQ(novo.at(2).NumSerie, QStringLiteral("s1"));
    EXPECT_EQ(novo.at(2).DtMovimento, QDate(2026, 1, 2));
    EXPECT_DOUBLE_EQ(novo.at(2).PrecoCusto, 3);
    EXPECT_EQ(novo.at(2).CodEmpresa, QStringLiteral("01"));
}
