// The product register's typed values made into the rows the writer stores:
// which columns each parameter lets through and how codes, kinds, boxes and
// the promotion are written.
#include "registers/products/ProdutoTributos.h"
#include "registers/products/ProdutoValores.h"

#include <gtest/gtest.h>

namespace {
// Sample values shared by the tests. They hold columns that are only written under some parameter,
// fields that depend on the screen's visibility flags, detail columns, and codes that are stored
// padded.
TValoresProduto ValoresDeExemplo()
{
    TValoresProduto v;
    // "T" is the screen kind. FormaDasColunasGravadas shows it being stored as "R".
    v.TipoProd = QStringLiteral("T");
    // Campos is keyed by column name and holds bools, doubles and strings, some with spaces or
    // empty on purpose. This lets the writer's conversions and null handling show in the rows.
    v.Campos = {{QStringLiteral("DESCRICAO"), QStringLiteral("PARAFUSO")},
                {QStringLiteral("FRACIONADO"), true},
                {QStringLiteral("PESO"), 1.5},
                {QStringLiteral("CAMPOLIVRE1"), QStringLiteral(" livre ")},
                {QStringLiteral("CONTROLESERIE"), QStringLiteral("S")},
                {QStringLiteral("CONTROLELOTE"), QStringLiteral("N")},
                {QStringLiteral("CFOPDENTROUF"), QStringLiteral("5102")},
                {QStringLiteral("CFOPFORAUF"), QStringLiteral("6102")},
                {QStringLiteral("LIMINILOTEENTREGA"), 10.0},
                {QStringLiteral("LIMFIMLOTEENTREGA"), 20.0},
                {QStringLiteral("SUGESTAO"), 7.5},
                {QStringLiteral("ACEITAPRECOZERO"), true},
                {QStringLiteral("FARMACIAPOPULAR"), true},
                {QStringLiteral("CONTACXA"), QStringLiteral("")},
                {QStringLiteral("CODVOLUME"), QStringLiteral("003")},
                {QStringLiteral("CODFAMILIA"), QStringLiteral("")},
                {QStringLiteral("GARANTIA"), QStringLiteral("12")},
                {QStringLiteral("PIS_CST"), QStringLiteral("1")},
                {QStringLiteral("COFINS_CST"), QStringLiteral("")},
                {QStringLiteral("CODCSOSN"), QStringLiteral("102")},
                {QStringLiteral("CONTROLERECEITUARIO"), QStringLiteral("")},
                {QStringLiteral("PIS_ST"), true},
                {QStringLiteral("COFINS_ST"), false}};
    return v;
}
}

// Each parameter lets its columns through or keeps them out of PRODUTO.
TEST(ProdutoValores, ColunasSoComOParametroOuOCampoVisivel)
{
    // tabela decides which parameter map receives the parameter: "PARANF" goes to the third
    // argument of the rules, anything else to the first. The case then checks every listed column
    // against escritas.
    struct Caso {
        const char* tabela;
        const char* parametro;
        const char* valor;
        QStringList colunas;
        bool escritas;
    } casos[] = {
        {"PARAFAT", "CONTROLESERIE", "S", {"CONTROLESERIE", "ACEITAPRECOZERO"}, true},
        {"PARAFAT", "CONTROLESERIE", "N", {"CONTROLESERIE", "ACEITAPRECOZERO"}, false},
        {"PARAFAT", "CONTROLELOTE", "S", {"CONTROLELOTE"}, true},
        {"PARAFAT", "CONTROLELOTE", "", {"CONTROLELOTE"}, false},
        {"PARAFAT", "UTILIZACONTROLEENTREGA", "S", {"LIMINILOTEENTREGA", "LIMFIMLOTEENTREGA"}, true},
        {"PARAFAT", "UTILIZACONTROLEENTREGA", "N", {"LIMINILOTEENTREGA", "LIMFIMLOTEENTREGA"}, false},
        {"PARANF", "IMPORTACFOPORCPDV", "S", {"CFOPDENTROUF", "CFOPFORAUF"}, true},
        {"PARANF", "IMPORTACFOPORCPDV", "N", {"CFOPDENTROUF", "CFOPFORAUF"}, false},
        {"PARAFAT", "FORMULAPV", "", {"SUGESTAO"}, true},
        {"PARAFAT", "FORMULAPV", "PRECO*2", {"SUGESTAO"}, false},
    };
    for (const Caso& c : casos) {
        // Only one of the two maps gets the parameter, and the middle map is always empty, so each
        // case tests one parameter on its own.
        QVariantMap fat, nf;
        (QLatin1String(c.tabela) == QLatin1String("PARANF") ? nf : fat)
            .insert(QString::fromLatin1(c.parametro), QString::fromLatin1(c.valor));
        TDadosProduto d;
        // Preenche writes the values into the product, detail and price maps of d. The assertions
        // here look only at d.Produto.
        TRegrasValoresProduto(fat, {}, nf).Preenche(ValoresDeExemplo(), d);
        for (const QString& coluna : c.colunas)
            EXPECT_EQ(d.Produto.contains(coluna), c.escritas) << c.parametro << "=" << c.valor << " " << qPrintable(coluna);
    }
    // The fields hidden on the screen are not written, but for the popular
    // pharmacy, which is "N" off the programme; shown, empty codes are null.
    TValoresProduto v = ValoresDeExemplo();
    TDadosProduto oculto;
    TRegrasValoresProduto({}, {}, {}).Preenche(v, oculto);
    for (const char* coluna : {"CONTACXA", "CODVOLUME"})
        EXPECT_FALSE(oculto.Produto.contains(QString::fromLatin1(coluna))) << coluna;
    EXPECT_EQ(oculto.Produto.value(QStringLiteral("FARMACIAPOPULAR")).toString(), QStringLiteral("N"));
    v.MostraFarmaciaPopular = v.MostraContaCxa = v.MostraVolume = true;
    TDadosProduto visivel;
    TRegrasValoresProduto({}, {}, {}).Preenche(v, visivel);
    EXPECT_EQ(visivel.Produto.value(QStringLiteral("FARMACIAPOPULAR")).toString(), QStringLiteral("S"));
    // The empty CONTACXA string is written as a null value, not as an empty string. CODVOLUME
    // keeps its leading zeros.
    EXPECT_TRUE(visivel.Produto.value(QStringLiteral("CONTACXA")).isNull());
    EXPECT_EQ(visivel.Produto.value(QStringLiteral("CODVOLUME")).toString(), QStringLiteral("003"));
}

// How the values are written: kinds, boxes, codes with their zeros, the
// detail columns kept out of PRODUTO.
TEST(ProdutoValores, FormaDasColunasGravadas)
{
    // Checks the form in which each column is written. Desativado gives ATIVO "N", and booleans
    // are written as "S"/"N". PESO stays a number, CAMPOLIVRE1 keeps its spaces, GARANTIA becomes
    // an integer, and the empty CODFAMILIA is present but null.
    TValoresProduto v = ValoresDeExemplo();
    v.Desativado = true;
    // Flags at positions 1 and 3, so TIPODIVERSOS must be "13".
    v.TiposDiversos = {true, false, true, false, false, false};
    TDadosProduto d;
    TRegrasValoresProduto({}, {}, {}).Preenche(v, d);
    const QVariantMap& p = d.Produto;
    EXPECT_EQ(p.value(QStringLiteral("TIPOPROD")).toString(), QStringLiteral("R"));
    EXPECT_EQ(p.value(QStringLiteral("ATIVO")).toString(), QStringLiteral("N"));
    EXPECT_EQ(p.value(QStringLiteral("FRACIONADO")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PESO")).toDouble(), 1.5);
    EXPECT_EQ(p.value(QStringLiteral("CAMPOLIVRE1")).toString(), QStringLiteral(" livre "));
    EXPECT_EQ(p.value(QStringLiteral("GARANTIA")).toInt(), 12);
    EXPECT_TRUE(p.contains(QStringLiteral("CODFAMILIA")));
    EXPECT_TRUE(p.value(QStringLiteral("CODFAMILIA")).isNull());
    EXPECT_EQ(p.value(QStringLiteral("TIPODIVERSOS")).toString(), GravaTipoDiversos(v.TiposDiversos));
    // These fiscal columns are not written to PRODUTO; they appear only in d.Detalhe.
    for (const char* coluna : {"PIS_CST", "COFINS_CST", "CODCSOSN", "CONTROLERECEITUARIO", "PIS_ST", "COFINS_ST"})
        EXPECT_FALSE(p.contains(QString::fromLatin1(coluna))) << coluna;
    const QVariantMap& det = d.Detalhe;
    // PIS_CST "1" is padded to two digits and CODCSOSN "102" to four. An empty CONTROLERECEITUARIO
    // becomes "N". The bool ST flags become 1 and 0.
    EXPECT_EQ(det.value(QStringLiteral("PIS_CST")).toString(), QStringLiteral("01"));
    // QString's == treats a null string and an empty one as equal, so this accepts either for the
    // empty COFINS_CST.
    EXPECT_EQ(det.value(QStringLiteral("COFINS_CST")).toString(), QString());
    EXPECT_EQ(det.value(QStringLiteral("CODCSOSN")).toString(), QStringLiteral("0102"));
    EXPECT_EQ(det.value(QStringLiteral("CONTROLERECEITUARIO")).toString(), QStringLiteral("N"));
    EXPECT_EQ(det.value(QStringLiteral("PIS_ST")).toInt(), 1);
    EXPECT_EQ(det.value(QStringLiteral("COFINS_ST")).toInt(), 0);

    struct Tipo {
        const char* tela;
        const char* gravado;
    } tipos[] = {{"T", "R"}, {"P", "V"}, {"I", "I"}, {"S", "S"}};
    for (const Tipo& t : tipos) {
        EXPECT_EQ(TRegrasValoresProduto::TipoGravado(QString::fromLatin1(t.tela)), QString::fromLatin1(t.gravado));
        EXPECT_EQ(TRegrasValoresProduto::TipoTela(QString::fromLatin1(t.gravado)), QString::fromLatin1(t.tela));
    }
}

// The promotion is kept only with a price and both dates; the service kind
// only for a service; the grade lists split at "=".
TEST(ProdutoValores, PromocaoServicoEGrades)
{
    // The promotion survives only with a non-zero price and both dates valid. If any one is
    // missing, the price is written as 0 and both dates as null.
    struct Caso {
        double preco;
        QDate inicio, fim;
        bool mantida;
    } casos[] = {
        {5.5, QDate(2024, 1, 1), QDate(2024, 1, 31), true},
        {0, QDate(2024, 1, 1), QDate(2024, 1, 31), false},
        {5.5, QDate(), QDate(2024, 1, 31), false},
        {5.5, QDate(2024, 1, 1), QDate(), false},
    };
    for (const Caso& c : casos) {
        TValoresProduto v = ValoresDeExemplo();
        v.PrecoPromocional = c.preco;
        v.InicioPromocao = c.inicio;
        v.FimPromocao = c.fim;
        TDadosProduto d;
        TRegrasValoresProduto({}, {}, {}).Preenche(v, d);
        EXPECT_DOUBLE_EQ(d.Precos.value(QStringLiteral("PRECOPROMO")).toDouble(), c.mantida ? c.preco : 0.0);
        EXPECT_EQ(d.Precos.value(QStringLiteral("DATAINIPROMO")).isNull(), !c.mantida);
        EXPECT_EQ(d.Precos.value(QStringLiteral("DATAFIMPROMO")).toDate(), c.mantida ? c.fim : QDate());
    }
    TValoresProduto v = ValoresDeExemplo();
    // Index 1 is price 2, so it lands in DESCRICAOPRECO2. The expected text is the trimmed
    // description's first ten characters.
    v.DescricoesPreco[1] = QStringLiteral("  ATACADO DE FIM DE ANO");
    v.CodTipoServico = QStringLiteral("000004");
    // Each entry is "grade=barcode". "0002=" still yields the key 0002, with an empty barcode.
    v.BarrasPorGrade = {QStringLiteral("0001=789100"), QStringLiteral("0002=")};
    TDadosProduto terceiros;
    TRegrasValoresProduto({}, {}, {}).Preenche(v, terceiros);
    EXPECT_EQ(terceiros.Precos.value(QStringLiteral("DESCRICAOPRECO2")).toString(), QStringLiteral("ATACADO DE"));
    // The sample kind is "T", so the service kind is dropped. Once the kind is "S" it is kept.
    EXPECT_EQ(terceiros.CodTipoServico, QString());
    EXPECT_EQ(terceiros.BarrasPorGrade.value(QStringLiteral("0001")).toString(), QStringLiteral("789100"));
    EXPECT_TRUE(terceiros.BarrasPorGrade.contains(QStringLiteral("0002")));
    v.TipoProd = QStringLiteral("S");
    TDadosProduto servico;
    TRegrasValoresProduto({}, {}, {}).Preenche(v, servico);
    EXPECT_EQ(servico.CodTipoServico, QStringLiteral("000004"));
}

// The stored prices read back for the screen: dates before 1901 (the empty
// date of some rows) are none, a missing row leaves everything empty.
TEST(ProdutoValores, PrecosLidosDaLinha)
{
    // A stored price row with columns only for prices 1 and 4. It has a padded description and a
    // start date of 1899-12-30, which is below the 1901 cut and so reads as no date.
    const QVariantMap linha = {{QStringLiteral("LUCRO"), 25.0},
                               {QStringLiteral("PRECO"), 12.5},
                               {QStringLiteral("DESCRICAOPRECO"), QStringLiteral("VAREJO   ")},
                               {QStringLiteral("LUCRO4"), 5.0},
                               {QStringLiteral("PRECO4"), 9.9},
                               {QStringLiteral("PRECOPROMO"), 11.0},
                               {QStringLiteral("DATAINIPROMO"), QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
                               {QStringLiteral("DATAFIMPROMO"), QDateTime(QDate(2024, 5, 31), QTime(0, 0))}};
    TValoresProduto v;
    // LePrecos reads columns through a callback. A column absent from the row yields an invalid
    // QVariant, which reads as 0 or an empty string, as price 2 shows.
    TRegrasValoresProduto::LePrecos([&linha](const QString& c) { return linha.value(c); }, v);
    EXPECT_DOUBLE_EQ(v.Lucros[0], 25.0);
    EXPECT_DOUBLE_EQ(v.Precos[0], 12.5);
    EXPECT_EQ(v.DescricoesPreco[0], QStringLiteral("VAREJO"));
    EXPECT_DOUBLE_EQ(v.Precos[1], 0.0);
    EXPECT_EQ(v.DescricoesPreco[1], QString());
    EXPECT_DOUBLE_EQ(v.Lucros[3], 5.0);
    EXPECT_DOUBLE_EQ(v.Precos[3], 9.9);
    EXPECT_DOUBLE_EQ(v.PrecoPromocional, 11.0);
    EXPECT_FALSE(v.InicioPromocao.isValid());
    EXPECT_EQ(v.FimPromocao, QDate(2024, 5, 31));
}
