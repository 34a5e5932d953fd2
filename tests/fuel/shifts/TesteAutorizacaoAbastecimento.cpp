// The checks of the figures and plates typed on a fuelling contract's lists.
#include "fuel/shifts/AutorizacaoAbastecimento.h"

#include <gtest/gtest.h>

// FChecaValor returns the refusal text, which is empty when the value is accepted, and may write
// the text the cell should show. autorizados false is the promotional-price grid, with price in
// column 2 and the maxima in 3 and 4; true is the authorised-products grid, with quantity in
// column 2 and value in 3. Accepted values come back with three decimals and a comma: 4.5 becomes
// 4,500 and 12,5 becomes 12,500. Refused ones reset the cell, to 1,000 for the price and the
// authorised quantity or value, and to 0,000 for the promotional maxima.
TEST(ListasDoContrato, ValoresDasColunas)
{
    struct Caso {
        bool autorizados;
        int coluna;
        const char* digitado;
        const char* recusa;
        const char* celula; // nullptr: the cell is left as typed
    };
    const Caso casos[] = {
        // The promotional price may stay empty, but never zero or below.
        {false, 2, "", "", nullptr},
        {false, 2, "4.5", "", "4,500"},
        {false, 2, "0", "O Preço Promocional deve ser maior que 0!", "1,000"},
        {false, 2, "x", "Valor Inválido!", "1,000"},
        // The maxima of the prices: empty is zero, below zero is refused.
        {false, 3, "", "", "0,000"},
        {false, 3, "-1", "A Quantidade Máxima não pode ser menor que zero!", "0,000"},
        {false, 4, "-1", "Valor Máximo não pode ser menor que zero!", "0,000"},
        {false, 4, "x", "Valor Inválido!", "0,000"},
        // The authorised products: column 2 is the quantity.
        {true, 2, "-2", "A Quantidade Máxima tem que ser maior que zero!", "1,000"},
        {true, 3, "-2", "Valor Máximo tem que ser maior que zero!", "1,000"},
        {true, 3, "x", "Valor Inválido!", "1,000"},
        {true, 3, "12,5", "", "12,500"},
    };
    for (const Caso& c : casos) {
        QString celula;
        const QString recusa =
            TAutorizacoesAbastecimento::FChecaValor(QString::fromUtf8(c.digitado), c.autorizados, c.coluna, celula);
        SCOPED_TRACE(std::string(c.digitado) + " coluna " + std::to_string(c.coluna));
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
        // A null string is what tells a cell left untouched apart from one set to some text.
        if (c.celula)
            EXPECT_EQ(celula, QString::fromUtf8(c.celula));
        else
            EXPECT_TRUE(celula.isNull()) << celula.toStdString();
    }
}

// FChecaPlaca normalises the plate before comparing it with the list, so abc1234 matches ABC-1234.
// An empty plate is refused. An empty entry in the list does not block a new plate, and an
// accepted plate is written back in its normalised form.
TEST(ListasDoContrato, PlacaRepetidaEmOutraForma)
{
    QString placa;
    EXPECT_EQ(TAutorizacoesAbastecimento::FChecaPlaca(QStringLiteral("abc1234"), {QStringLiteral("ABC-1234")}, placa),
              QStringLiteral("A placa ABC-1234 já exite na lista!"));
    EXPECT_EQ(TAutorizacoesAbastecimento::FChecaPlaca(QString(), {}, placa),
              QStringLiteral("A placa não pode ficar em branco!"));
    EXPECT_EQ(TAutorizacoesAbastecimento::FChecaPlaca(QStringLiteral("xyz9876"), {QStringLiteral("ABC-1234"), QString()}, placa),
              QString());
    EXPECT_EQ(placa, QStringLiteral("XYZ-9876"));
}

// Each kind of payment writes its own fields; the others' are cleared.
TEST(ListasDoContrato, ColunasDoPagamentoPorTipo)
{
    struct Caso {
        int tipo;
        QVariant diaVenc, quinzenal, prazo, diaSemanal;
    };
    const QVariant nulo;
    // Kind 0 keeps the due day and writes fortnightly as S, with CODPRAZO as an empty string
    // rather than null. Kind 1 keeps only the prazo, trimmed from " 007 ". Kind 2 keeps the
    // weekday, stored one above DiaSemana, so 3 becomes 4. The fields of the other kinds come back
    // null or 0.
    const Caso casos[] = {
        {0, 10, QStringLiteral("S"), QString(), 0},
        {1, nulo, nulo, QStringLiteral("007"), 0},
        {2, nulo, nulo, QString(), 4},
    };
    for (const Caso& c : casos) {
        // Every field is filled on each pass, so only TipoPagto decides which ones survive.
        TDadosAutorizacao d;
        d.Data = QDate(2026, 3, 2);
        d.TipoPagto = c.tipo;
        d.DiaVenc = 10;
        d.Quinzenal = true;
        d.CodPrazo = QStringLiteral(" 007 ");
        d.DiaSemana = 3;
        d.LimiteVale = 10.005;
        // Marcadas lists the ticked boxes: USAVALE is written as S, and the unticked EXIGEAUT is
        // present but null.
        d.Marcadas = {QStringLiteral("USAVALE")};
        const QVariantMap v = FValoresAutorizacao(d);
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(v.value(QStringLiteral("DIAVENC")), c.diaVenc);
        EXPECT_EQ(v.value(QStringLiteral("PAGTOQUINZENAL")), c.quinzenal);
        EXPECT_EQ(v.value(QStringLiteral("CODPRAZO")), c.prazo);
        EXPECT_EQ(v.value(QStringLiteral("DIASEMANAL")), c.diaSemanal);
        EXPECT_EQ(v.value(QStringLiteral("USAVALE")), QVariant(QStringLiteral("S")));
        EXPECT_TRUE(v.contains(QStringLiteral("EXIGEAUT")) && v.value(QStringLiteral("EXIGEAUT")).isNull());
        // DATAAUT is the date at midnight.
        EXPECT_EQ(v.value(QStringLiteral("DATAAUT")).toDateTime(), QDateTime(d.Data, QTime(0, 0)));
    }
}
