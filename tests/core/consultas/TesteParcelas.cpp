// Instalments generated from a payment term.
#include "BaseTeste.h"

#include "core/Parcelas.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QDateTime>
#include <array>
#include <vector>

namespace {

// One CONDPAG row as InserePrazo writes it. numParcelas, vencerNoDia and carencia default to zero,
// so a helper below sets only the fields its kind of term uses.
struct TPrazo {
    QString codigo;
    int numParcelas = 0;
    // Always seven slots, so InserePrazo can bind PRAZO1..PRAZO7 and PERCENT1..PERCENT7 even when
    // a term uses fewer. Unused slots stay zero.
    std::array<int, 7> prazos{};
    std::array<double, 7> percentuais{};
    int vencerNoDia = 0;
    int carencia = 0;
};

// One expected destination row. In Casos, situacao "1" always comes with pago 0, and situacao "2"
// comes with pago equal to valor.
struct TEsperada {
    QString codDocto;
    QDate vencimento;
    double valor;
    QString situacao;
    double pago;
};

// One table-driven case. liquidar becomes LiquidarDocAVistaRec, and an empty esperadas means the
// generator must write no row at all.
struct TCaso {
    const char* nome;
    TPrazo prazo;
    double valor;
    QDate data;
    QString liquidar;
    std::vector<TEsperada> esperadas;
};

class Parcelas : public BaseTeste
{
protected:
    // Binds by position, not by name. The QVariantList is built in the same order as the
    // placeholders: C, N, P1..P7, X1..X7, V, K, which is 18 values. Reordering either side would
    // put values in the wrong columns.
    void InserePrazo(const TPrazo& p)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral(
            "insert into CONDPAG (CODPRAZO, NUMPARCELAS, PRAZO1, PRAZO2, PRAZO3, PRAZO4, PRAZO5, PRAZO6, PRAZO7, "
            "PERCENT1, PERCENT2, PERCENT3, PERCENT4, PERCENT5, PERCENT6, PERCENT7, VENCERNODIA, CARENCIA) values "
            "(:C, :N, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :X1, :X2, :X3, :X4, :X5, :X6, :X7, :V, :K)"));
        QVariantList v{p.codigo, p.numParcelas};
        for (int d : p.prazos)
            v << d;
        for (double x : p.percentuais)
            v << x;
        v << p.vencerNoDia << p.carencia;
        // Each parameter takes the list entry with its own index, which is why the list order
        // above has to match the text.
        for (int i = 0; i < q.Params().Count(); ++i)
            q.Params().Items(i).SetValue(v.value(i));
        q.ExecSQL();
    }

    // Creates every field Confere reads, then opens the table. PreencheSoCamposPresentes shows
    // that the generator also accepts a destination with only some of these fields.
    static void CriaDestino(TMemTable& t)
    {
        t.AddField(QStringLiteral("CodDocto"), TFieldType::String, 20);
        t.AddField(QStringLiteral("Dt_Vencimento"), TFieldType::DateTime);
        t.AddField(QStringLiteral("ValorDocto"), TFieldType::Float);
        t.AddField(QStringLiteral("ValorDesc"), TFieldType::Float);
        t.AddField(QStringLiteral("CodCliente"), TFieldType::String, 10);
        t.AddField(QStringLiteral("CodVendedor"), TFieldType::String, 10);
        t.AddField(QStringLiteral("TipoPedido"), TFieldType::String, 2);
        t.AddField(QStringLiteral("CodPedido"), TFieldType::String, 10);
        t.AddField(QStringLiteral("Situacao"), TFieldType::String, 1);
        t.AddField(QStringLiteral("ValorPago"), TFieldType::Float);
        t.Open();
    }

    // Document "4711" is the prefix of every expected CodDocto ("4711-A", "4711-B", ...). The
    // client, seller and order values here are the ones Confere checks on every row.
    static TDadosParcelas Dados(const QString& prazo, double valor, const QDate& data, const QString& liquidar)
    {
        TDadosParcelas d;
        d.Documento = QStringLiteral("4711");
        d.Valor = valor;
        d.CodCliente = QStringLiteral("C01");
        d.Data = data;
        d.CodPrazo = prazo;
        d.CodVendedor = QStringLiteral("V9");
        d.TipoPedido = QStringLiteral("55");
        d.CodPedido = QStringLiteral("P123");
        d.LiquidarDocAVistaRec = liquidar;
        return d;
    }
};

// Three instalments at 30/60/90 days with 45/35/20 percent. From 2025-01-10 the due dates are Feb
// 9, Mar 11 and Apr 10. On 100.01 the first two take 45.00 and 35.00, and the last takes the rest,
// 20.01.
TPrazo PorPercentual()
{
    TPrazo p{QStringLiteral("001")};
    p.prazos = {30, 60, 90};
    p.percentuais = {45, 35, 20};
    return p;
}

// Only a count, with no days or percentages. The cases expect 30-day steps and equal shares, with
// the rounding difference put on the last instalment.
TPrazo Iguais(int n)
{
    TPrazo p{QStringLiteral("002")};
    p.numParcelas = n;
    return p;
}

// vencerNoDia and carencia drive the dates here instead of day offsets.
TPrazo DiaFixo(int dia, int carencia, int n)
{
    TPrazo p{QStringLiteral("003")};
    p.numParcelas = n;
    p.vencerNoDia = dia;
    p.carencia = carencia;
    return p;
}

// Every field zero under code "000". The cases expect one instalment due on the document date for
// the whole value.
TPrazo AVista()
{
    return TPrazo{QStringLiteral("000")};
}

// A day-0 entry of 40% plus 60% at 30 days. On 99.99, 40% is 39.996, which rounds to 40.00, and
// the last instalment gets 59.99.
TPrazo EntradaMaisUma()
{
    TPrazo p{QStringLiteral("005")};
    p.prazos = {0, 30};
    p.percentuais = {40, 60};
    return p;
}

// Four offsets with all percentages zero. The value is split evenly: 10.00 becomes four
// instalments of 2.50, due on Jan 29, Feb 5, Feb 12 and Feb 19 from Jan 1.
TPrazo DiasSemPercentual()
{
    TPrazo p{QStringLiteral("006")};
    p.prazos = {28, 35, 42, 49};
    return p;
}

// Values for LiquidarDocAVistaRec. The cases expect S to settle the day-0 instalment ("2", paid in
// full), N to leave it open, and "2" to leave it out entirely.
const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");
const QString Dois = QStringLiteral("2");

QDate D(int a, int m, int d)
{
    return QDate(a, m, d);
}

const std::vector<TCaso>& Casos()
{
    // Built once on first use. In "iguais resto negativo", 200/3 rounds to 66.67, and the last
    // instalment is 200 − 133.34 = 66.66. The fixed-day dates match adding carencia to the date
    // and taking the next vencerNoDia strictly after it. For example, Jan 5 + 20 days is Jan 25,
    // so the first due date is Feb 10; Jan 5 + 3 days is Jan 8, so it is Jan 20. In "entrada
    // ignorada" the kept row keeps its letter B.
    static const std::vector<TCaso> casos{
        {"percentuais", PorPercentual(), 100.01, D(2025, 1, 10), S,
         {{"4711-A", D(2025, 2, 9), 45.00, "1", 0},
          {"4711-B", D(2025, 3, 11), 35.00, "1", 0},
          {"4711-C", D(2025, 4, 10), 20.01, "1", 0}}},
        {"iguais com resto na ultima", Iguais(3), 100.00, D(2025, 1, 10), S,
         {{"4711-A", D(2025, 2, 9), 33.33, "1", 0},
          {"4711-B", D(2025, 3, 11), 33.33, "1", 0},
          {"4711-C", D(2025, 4, 10), 33.34, "1", 0}}},
        {"iguais resto negativo", Iguais(3), 200.00, D(2025, 1, 10), N,
         {{"4711-A", D(2025, 2, 9), 66.67, "1", 0},
          {"4711-B", D(2025, 3, 11), 66.67, "1", 0},
          {"4711-C", D(2025, 4, 10), 66.66, "1", 0}}},
        {"dias sem percentual", DiasSemPercentual(), 10.00, D(2025, 1, 1), S,
         {{"4711-A", D(2025, 1, 29), 2.50, "1", 0},
          {"4711-B", D(2025, 2, 5), 2.50, "1", 0},
          {"4711-C", D(2025, 2, 12), 2.50, "1", 0},
          {"4711-D", D(2025, 2, 19), 2.50, "1", 0}}},
        {"dia fixo sem carencia", DiaFixo(10, 0, 3), 100.00, D(2011, 1, 25), S,
         {{"4711-A", D(2011, 2, 10), 33.33, "1", 0},
          {"4711-B", D(2011, 3, 10), 33.33, "1", 0},
          {"4711-C", D(2011, 4, 10), 33.34, "1", 0}}},
        {"dia fixo com carencia", DiaFixo(10, 20, 2), 50.00, D(2025, 1, 5), S,
         {{"4711-A", D(2025, 2, 10), 25.00, "1", 0},
          {"4711-B", D(2025, 3, 10), 25.00, "1", 0}}},
        {"dia fixo antes do dia", DiaFixo(20, 3, 2), 50.00, D(2025, 1, 5), S,
         {{"4711-A", D(2025, 1, 20), 25.00, "1", 0},
          {"4711-B", D(2025, 2, 20), 25.00, "1", 0}}},
        {"dia fixo em mes curto", DiaFixo(31, 0, 3), 90.00, D(2025, 1, 5), S,
         {{"4711-A", D(2025, 1, 31), 30.00, "1", 0},
          {"4711-B", D(2025, 2, 28), 30.00, "1", 0},
          {"4711-C", D(2025, 3, 31), 30.00, "1", 0}}},
        {"a vista liquidada", AVista(), 50.00, D(2025, 1, 5), S,
         {{"4711-A", D(2025, 1, 5), 50.00, "2", 50.00}}},
        {"a vista em aberto", AVista(), 50.00, D(2025, 1, 5), N,
         {{"4711-A", D(2025, 1, 5), 50.00, "1", 0}}},
        {"a vista nao gerada", AVista(), 50.00, D(2025, 1, 5), Dois, {}},
        {"entrada liquidada", EntradaMaisUma(), 99.99, D(2025, 1, 5), S,
         {{"4711-A", D(2025, 1, 5), 40.00, "2", 40.00},
          {"4711-B", D(2025, 2, 4), 59.99, "1", 0}}},
        {"entrada ignorada", EntradaMaisUma(), 99.99, D(2025, 1, 5), Dois,
         {{"4711-B", D(2025, 2, 4), 59.99, "1", 0}}},
    };
    return casos;
}

// Walks the destination from First in the order of esperadas, so the generator's row order is part
// of what is checked.
void Confere(TMemTable& t, const std::vector<TEsperada>& esperadas)
{
    // ASSERT_EQ returns only from this helper on a count mismatch. The rows are then not walked,
    // and the calling loop goes on to the next case.
    ASSERT_EQ(t.RecordCount(), int(esperadas.size()));
    t.First();
    for (const TEsperada& e : esperadas) {
        SCOPED_TRACE(e.codDocto.toStdString());
        EXPECT_EQ(t.FieldByName(QStringLiteral("CodDocto")).AsString(), e.codDocto);
        EXPECT_EQ(t.FieldByName(QStringLiteral("Dt_Vencimento")).AsDateTime().date(), e.vencimento);
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("ValorDocto")).AsFloat(), e.valor);
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("ValorDesc")).AsFloat(), 0.0);
        // ValorDesc must be written as 0, not left null.
        EXPECT_FALSE(t.FieldByName(QStringLiteral("ValorDesc")).IsNull());
        EXPECT_EQ(t.FieldByName(QStringLiteral("Situacao")).AsString(), e.situacao);
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("ValorPago")).AsFloat(), e.pago);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CodCliente")).AsString(), QStringLiteral("C01"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CodVendedor")).AsString(), QStringLiteral("V9"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("TipoPedido")).AsString(), QStringLiteral("55"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CodPedido")).AsString(), QStringLiteral("P123"));
        t.Next();
    }
}

} // namespace

// Every case runs against a clean CONDPAG. Several cases reuse the codes "002", "003", "000" and
// "005", so the delete leaves exactly the current case's term in the table.
TEST_F(Parcelas, GeraPelaTabelaDePrazos)
{
    for (const TCaso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress apaga(ZeZidivud.get());
        apaga.SQL().SetText(QStringLiteral("delete from CONDPAG"));
        apaga.ExecSQL();
        InserePrazo(c.prazo);
        TMemTable destino;
        CriaDestino(destino);
        // Created before the call so that it catches any message PGeraParcelas raises. The empty
        // check below means a successful generation shows no message.
        TGravadorMensagens gravador;
        EXPECT_TRUE(PGeraParcelas(ZeZidivud.get(), destino, Dados(c.prazo.codigo, c.valor, c.data, c.liquidar)));
        EXPECT_TRUE(gravador.registros.isEmpty());
        Confere(destino, c.esperadas);
    }
}

// Uses the overload that takes a dataset. The query is ordered by CODPRAZO, so "002" is the second
// row, and the generator must find it past "001" in an already open query.
TEST_F(Parcelas, GeraDeConsultaSoParaFrente)
{
    InserePrazo(PorPercentual());
    InserePrazo(Iguais(3));
    TQueryBdeDbExpress prazos(ZeZidivud.get());
    prazos.SQL().SetText(QStringLiteral("select * from CONDPAG order by CODPRAZO"));
    prazos.Open();
    TMemTable destino;
    CriaDestino(destino);
    ASSERT_TRUE(PGeraParcelas(*prazos.DataSet(), destino, Dados(QStringLiteral("002"), 100.0, D(2025, 1, 10), S)));
    ASSERT_EQ(destino.RecordCount(), 3);
    destino.Last();
    EXPECT_DOUBLE_EQ(destino.FieldByName(QStringLiteral("ValorDocto")).AsFloat(), 33.34);
}

// An unknown code makes the call return false, write no row, and raise exactly one message with
// the text below.
TEST_F(Parcelas, PrazoNaoCadastrado)
{
    InserePrazo(Iguais(2));
    TMemTable destino;
    CriaDestino(destino);
    TGravadorMensagens gravador;
    EXPECT_FALSE(PGeraParcelas(ZeZidivud.get(), destino, Dados(QStringLiteral("999"), 100.0, D(2025, 1, 10), S)));
    EXPECT_EQ(destino.RecordCount(), 0);
    ASSERT_EQ(gravador.registros.size(), 1);
    EXPECT_EQ(gravador.registros[0].texto,
              QStringLiteral("Código do prazo não cadastrado!\nContas a pagar não será gerado!"));
}

// The destination lacks most of the fields that CriaDestino adds. The generator still succeeds and
// fills the three present fields: 10.0 split in two gives 5.0, on "4711-B".
TEST_F(Parcelas, PreencheSoCamposPresentes)
{
    InserePrazo(Iguais(2));
    TMemTable destino;
    destino.AddField(QStringLiteral("CodDocto"), TFieldType::String, 20);
    destino.AddField(QStringLiteral("Dt_Vencimento"), TFieldType::DateTime);
    destino.AddField(QStringLiteral("ValorDocto"), TFieldType::Float);
    ASSERT_TRUE(PGeraParcelas(ZeZidivud.get(), destino, Dados(QStringLiteral("002"), 10.0, D(2025, 1, 10), S)));
    ASSERT_EQ(destino.RecordCount(), 2);
    destino.Last();
    EXPECT_EQ(destino.FieldByName(QStringLiteral("CodDocto")).AsString(), QStringLiteral("4711-B"));
    EXPECT_DOUBLE_EQ(destino.FieldByName(QStringLiteral("ValorDocto")).AsFloat(), 5.0);
}

// The index starts at 1 and counts like spreadsheet columns: 27 → AA, 52 → AZ, 53 → BA. 676 =
// 25·26 + 26 gives "Y" then "Z".
TEST(ParcelasLetras, SequenciaDeLetras)
{
    const std::vector<std::pair<int, QString>> casos{
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {676, "YZ"}};
    for (const auto& [n, letras] : casos)
        EXPECT_EQ(FLetrasParcela(n), letras) << n;
}

// The next date is strictly after the given one, so on the 10th itself it moves to the next month.
// The day is clamped to the month's length (30 in Feb 2024 gives Feb 29), and the date may cross
// into the next year.
TEST(ParcelasVencimento, DiaFixo)
{
    EXPECT_EQ(FProximoVencimento(10, D(2025, 1, 9)), D(2025, 1, 10));
    EXPECT_EQ(FProximoVencimento(10, D(2025, 1, 10)), D(2025, 2, 10));
    EXPECT_EQ(FProximoVencimento(30, D(2024, 1, 31)), D(2024, 2, 29));
    EXPECT_EQ(FProximoVencimento(5, D(2025, 12, 20)), D(2026, 1, 5));
}
