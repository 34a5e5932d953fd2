// Dataset life: navigation flags, Locate, editing states, writing by key,
// cached updates, the memory table and the grid model.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/AtribuiConexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

namespace {

// Defines CODIGO and VALOR, opens the table, then appends and posts each pair. An empty list
// leaves an open table with no rows.
void Preenche(TMemTable& t, const QList<QPair<QString, double>>& linhas)
{
    t.AddField(QStringLiteral("CODIGO"), TFieldType::String, 6);
    t.AddField(QStringLiteral("VALOR"), TFieldType::Float);
    t.Open();
    for (const auto& [cod, valor] : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("CODIGO")).SetAsString(cod);
        t.FieldByName(QStringLiteral("VALOR")).SetAsFloat(valor);
        t.Post();
    }
}

} // namespace

// Both Bof and Eof are true on an empty table, and its fields read as null.
TEST(DbMemTable, NavegacaoComoNoDelphi)
{
    TMemTable vazia;
    Preenche(vazia, {});
    EXPECT_TRUE(vazia.IsEmpty());
    EXPECT_TRUE(vazia.Eof());
    EXPECT_TRUE(vazia.Bof());
    EXPECT_TRUE(vazia.FieldByName(QStringLiteral("CODIGO")).IsNull());

    TMemTable t;
    Preenche(t, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    QStringList lidos;
    while (!t.Eof()) {
        // The field name is looked up without regard to case ("codigo" finds CODIGO).
        lidos << t.FieldByName(QStringLiteral("codigo")).AsString();
        t.Next();
    }
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Eof past the last row: the cursor stays on the last one.
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("C"));
    // From Eof, which still sits on C, Prior moves to B and clears Eof.
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("B"));
    t.First();
    // Prior on the first row does not move, but sets Bof.
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST(DbMemTable, LocateEdicaoECancelamento)
{
    TMemTable t;
    Preenche(t, {{QStringLiteral("AB1"), 1.5}, {QStringLiteral("ab2"), 2}, {QStringLiteral("XY"), 3}});

    struct Caso {
        QString valor;
        int opcoes;
        bool achou;
        QString linha;
    };
    // Each Locate starts from First and returns the first match. Without options the match is
    // exact and case-sensitive. PartialKey matches a prefix, so "ab" finds "ab2" alone, or "AB1"
    // first when case is also ignored.
    const QList<Caso> casos = {
        {QStringLiteral("XY"), 0, true, QStringLiteral("XY")},
        {QStringLiteral("xy"), 0, false, QString()},
        {QStringLiteral("xy"), TDataSet::CaseInsensitive, true, QStringLiteral("XY")},
        {QStringLiteral("ab"), TDataSet::PartialKey, true, QStringLiteral("ab2")},
        {QStringLiteral("ab"), TDataSet::PartialKey | TDataSet::CaseInsensitive, true, QStringLiteral("AB1")},
        {QStringLiteral("Z"), TDataSet::PartialKey, false, QString()},
    };
    for (const Caso& c : casos) {
        t.First();
        EXPECT_EQ(t.Locate(QStringLiteral("CODIGO"), c.valor, c.opcoes), c.achou) << c.valor.toStdString();
        if (c.achou)
            EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")).AsString(), c.linha);
    }
    // Several fields are joined by ';' with one value each. This leaves the cursor on ab2 for the
    // edits below.
    EXPECT_TRUE(t.Locate(QStringLiteral("CODIGO;VALOR"), {QStringLiteral("ab2"), 2.0}));

    // Edit then Cancel restores; a write outside edit mode is refused.
    EXPECT_THROW(t.FieldByName(QStringLiteral("VALOR")).SetAsFloat(9), Exception);
    // SetAsString reads "1.234,5" with a dot for thousands and a comma for decimals, giving
    // 1234.5. Cancel then brings back the stored 2.0.
    t.Edit();
    t.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR")).AsFloat(), 1234.5);
    t.Cancel();
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR")).AsFloat(), 2.0);

    // Insert places the row at the cursor; Cancel drops it; Delete removes.
    t.Insert();
    // Insert adds the row at once, before Post, so the count is already 4.
    EXPECT_EQ(t.RecordCount(), 4);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 3);
    // After the Cancel the cursor is back on ab2, which is the row Delete removes.
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_FALSE(t.Locate(QStringLiteral("CODIGO"), QStringLiteral("ab2")));

    // Sorting keeps equal rows in order.
    t.SortOn(QStringLiteral("VALOR"), true);
    // Left are AB1 (1.5) and XY (3). After SortOn the current row is XY.
    EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("XY"));
    t.EmptyTable();
    EXPECT_TRUE(t.IsEmpty());
}

// Post happens before Edit, because a write outside edit mode is refused. A number in a text field
// becomes "12,5", with a comma decimal. Dates are read as day/month/year.
TEST(DbMemTable, ConversoesDeCampo)
{
    TMemTable t;
    t.AddField(QStringLiteral("TEXTO"), TFieldType::String, 10);
    t.AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    t.AddField(QStringLiteral("N"), TFieldType::Integer);
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("TEXTO")).SetValue(12.5); // a number put in a text field becomes its text
    t.FieldByName(QStringLiteral("DATA")).SetAsString(QStringLiteral("05/01/2026"));
    t.FieldByName(QStringLiteral("N")).SetAsString(QStringLiteral("42"));
    t.Post();
    EXPECT_EQ(t.FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("12,5"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2026, 1, 5));
    EXPECT_EQ(t.FieldByName(QStringLiteral("N")).AsInteger(), 42);
    t.Edit();
    // Text that is not a whole number, or a date that does not exist (Feb 31), throws instead of
    // storing anything.
    EXPECT_THROW(t.FieldByName(QStringLiteral("N")).SetAsString(QStringLiteral("4x")), Exception);
    EXPECT_THROW(t.FieldByName(QStringLiteral("DATA")).SetAsString(QStringLiteral("31/02/2026")), Exception);
    t.Cancel();
}

// Each :name becomes ?, and the names are listed in order of appearance, repeats included (A twice
// gives two entries). Names keep their case and may hold digits and underscores. Colons inside
// quoted strings, double-quoted identifiers and comments, and the "10:30" literal, are left alone.
TEST(DbParametros, ConversaoParaPosicional)
{
    struct Caso {
        QString sql;
        QString esperado;
        QStringList nomes;
    };
    const QList<Caso> casos = {
        {QStringLiteral("select * from T where A = :A and B = :b_2"), QStringLiteral("select * from T where A = ? and B = ?"),
         {QStringLiteral("A"), QStringLiteral("b_2")}},
        {QStringLiteral("select ':X' from T where A = :A"), QStringLiteral("select ':X' from T where A = ?"), {QStringLiteral("A")}},
        {QStringLiteral("select 'it''s :X' from \"T:Y\" where A=:A"), QStringLiteral("select 'it''s :X' from \"T:Y\" where A=?"),
         {QStringLiteral("A")}},
        {QStringLiteral("select 1 -- :X\nfrom T /* :Y */ where A = :A or B = :A"),
         QStringLiteral("select 1 -- :X\nfrom T /* :Y */ where A = ? or B = ?"), {QStringLiteral("A"), QStringLiteral("A")}},
        {QStringLiteral("select cast('10:30' as time) from T"), QStringLiteral("select cast('10:30' as time) from T"), {}},
    };
    for (const Caso& c : casos) {
        QStringList nomes;
        EXPECT_EQ(FConverteParametros(c.sql, nomes), c.esperado);
        EXPECT_EQ(nomes, c.nomes) << c.sql.toStdString();
    }
}

class DbDataSet : public BaseTeste
{
};

// The table is opened over FILIAIS ordered by CODEMPRESA. Append+Post inserts a row, Edit+Post
// updates it, and Delete removes it from the database.
TEST_F(DbDataSet, TabelaGravaPelaChave)
{
    TTable t;
    t.SetConnection(ZeZidivud.get());
    t.TableName = QStringLiteral("FILIAIS");
    t.SetOrderBy(QStringLiteral("CODEMPRESA"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(QStringLiteral("05"));
    t.FieldByName(QStringLiteral("NOMEEMPRESA")).SetAsString(QStringLiteral("POSTO CINCO"));
    t.Post();
    EXPECT_EQ(Valor(QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA = '05'")).toString(),
              QStringLiteral("POSTO CINCO"));
    // A column default applies to what the row left empty.
    EXPECT_EQ(Valor(QStringLiteral("select FILIALATIVA from FILIAIS where CODEMPRESA = '05'")).toString(), QStringLiteral("S"));

    ASSERT_TRUE(t.Locate(QStringLiteral("CODEMPRESA"), QStringLiteral("05")));
    t.Edit();
    t.FieldByName(QStringLiteral("NOMEEMPRESA")).SetAsString(QStringLiteral("POSTO 5"));
    t.Post();
    EXPECT_EQ(Valor(QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA = '05'")).toString(),
              QStringLiteral("POSTO 5"));

    // A failing post keeps the row in edit state and writes nothing.
    t.Append();
    t.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(QStringLiteral("01"));
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_EQ(t.GetState(), TDataSet::State::Insert);
    // Cancel drops the unposted row, which is needed before Locate can move the cursor.
    t.Cancel();

    ASSERT_TRUE(t.Locate(QStringLiteral("CODEMPRESA"), QStringLiteral("05")));
    t.Delete();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '05'")).toInt(), 0);
}

// Close before changing the parameter. The next Open reads with the new value, and MATRIZ is
// expected to match exactly one row.
TEST_F(DbDataSet, TabelaComFiltroParametrizado)
{
    TTable t;
    t.SetConnection(RoDuduriv.get());
    t.TableName = QStringLiteral("FILIAIS");
    t.SetWhere(QStringLiteral("NOMEEMPRESA = :NOME"));
    t.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("' or 1=1 --"));
    t.Open();
    EXPECT_TRUE(t.IsEmpty()); // bound, never pasted into the text
    t.Close();
    t.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("MATRIZ"));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
}

// With CachedUpdates, Post keeps the row only in the dataset, so the database count stays 0 until
// ApplyUpdates.
TEST_F(DbDataSet, AtualizacoesEmCacheDentroDaTransacao)
{
    TQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS"));
    q.TableName = QStringLiteral("FILIAIS");
    q.CachedUpdates = true;
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(QStringLiteral("09"));
    q.FieldByName(QStringLiteral("NOMEEMPRESA")).SetAsString(QStringLiteral("NOVE"));
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '09'")).toInt(), 0);

    IniciaTransacaoDbx(ZeZidivud.get());
    q.ApplyUpdates();
    // The apply ran inside a transaction that is then rolled back, so nothing remains written.
    CancelaTransacaoDbx(ZeZidivud.get());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '09'")).toInt(), 0);

    // Drops anything still pending from the first append, so the second apply carries only the new
    // "09" row. That row leaves NOMEEMPRESA unset.
    q.CancelUpdates();
    q.Append();
    q.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(QStringLiteral("09"));
    q.Post();
    IniciaTransacaoDbx(ZeZidivud.get());
    q.ApplyUpdates();
    ConfirmaTransacaoDbx(ZeZidivud.get());
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '09'")).toInt(), 1);
}

// The connection reaches TSQLQuery objects nested at any depth (interno sits inside painel) but
// not the TQueryBde. All of them are children of tela and are deleted with it.
TEST_F(DbDataSet, AtribuiConexaoSoAosDatasetsDbExpress)
{
    QWidget tela;
    auto* dbx = new TSQLQuery(&tela);
    auto* bde = new TQueryBde(&tela);
    QWidget* painel = new QWidget(&tela);
    auto* interno = new TSQLQuery(painel);
    AtribuiConexaoDbx(&tela, ZeZidivudLocal.get());
    EXPECT_EQ(dbx->Connection(), ZeZidivudLocal.get());
    EXPECT_EQ(interno->Connection(), ZeZidivudLocal.get());
    EXPECT_EQ(bde->Connection(), nullptr);
    AtribuiConexaoDbx(nullptr, ZeZidivud.get()); // nothing to do, no failure
}

// Before Open the model has no rows, and after Close it has none again. Timestamps show as
// day/month/year.
TEST_F(DbDataSet, ModeloDaGrade)
{
    TQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(QStringLiteral("select CODEMPRESA, NOMEEMPRESA, cast(1234.5 as double precision) as VALOR, "
                                   "cast('2026-03-04' as timestamp) as DIA from FILIAIS"));
    TDataSetModel modelo(&q);
    EXPECT_EQ(modelo.rowCount(), 0);
    q.Open();
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.columnCount(), 4);
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOMEEMPRESA"));
    EXPECT_EQ(modelo.data(modelo.index(0, 3)).toString(), QStringLiteral("04/03/2026"));
    // Each entry names a field, a title and, optionally, decimals. The 2 on VALOR gives
    // "1.234,50". Only the listed fields remain, in the listed order.
    modelo.SetColunas({{QStringLiteral("VALOR"), QStringLiteral("Valor"), 2}, {QStringLiteral("CODEMPRESA"), QStringLiteral("Filial")}});
    EXPECT_EQ(modelo.columnCount(), 2);
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Filial"));
    // Numeric columns are right-aligned.
    EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    q.Close();
    EXPECT_EQ(modelo.rowCount(), 0);
}

// A buffered read gives each value as the driver reads it (type, null,
// decimals, dates), whichever way the rows are kept, and keeps doing so
// through filters, Locate, moving back and editing.
TEST_F(DbDataSet, LeituraGuardadaDaOsValoresDoDriver)
{
    // One column per driver type, plus nulls, an empty varchar, a padded CHAR and a text blob. The
    // three-row union, ordered by N, gives rows N=1..3 that the checks below address as 0..2.
    const QString sql = QStringLiteral(
        "select cast('ação' as varchar(10)) as VC, cast('ab' as char(5)) as CH, cast('' as varchar(3)) as VAZIO, "
        "cast(null as varchar(5)) as VCNULO, cast(12.345 as numeric(15,3)) as NUM, cast(-1.25 as numeric(4,2)) as PEQ, "
        "cast(7 as integer) as INTE, cast(3 as smallint) as CURTO, cast(9000000000 as bigint) as GRANDE, "
        "cast(1.5 as double precision) as DBL, cast(0.1 as float) as FLT, cast('2025-03-04' as date) as DT, "
        "cast('13:14:15.1239' as time) as HR, cast('2025-03-04 13:14:15.123' as timestamp) as DTHR, "
        "cast(null as timestamp) as DTNULO, cast(null as integer) as INTNULO, cast(null as numeric(15,2)) as NUMNULO, "
        "true as LOGICO, cast('texto longo' as blob sub_type text) as TXT, x.N "
        "from (select 1 as N from rdb$database union all select 2 from rdb$database "
        "union all select 3 from rdb$database) x order by x.N");
    // Reference values come straight from QSqlQuery, read forward-only, so they are exactly what
    // the driver returns.
    QSqlQuery direto(ZeZidivud->Db());
    direto.setForwardOnly(true);
    ASSERT_TRUE(direto.exec(sql)) << direto.lastError().text().toStdString();
    QList<QVector<QVariant>> esperado;
    while (direto.next()) {
        QVector<QVariant> linha;
        for (int i = 0; i < direto.record().count(); ++i)
            linha << direto.value(i);
        linha[1] = QStringLiteral("ab"); // CHAR loses its trailing blanks in a dataset
        esperado << linha;
    }
    ASSERT_EQ(esperado.size(), 3);

    TSQLQuery q;
    q.SetConnection(ZeZidivud.get());
    q.SQL().SetText(sql);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    // For one row, every field must match the driver value in type, nullness and value, both at
    // the cursor and through Valor(row, column). AsString must equal FValorParaTexto, down to
    // whether the text is null.
    auto confere = [&](int linha) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QVariant v = q.Fields(i).Value();
            const QVariant& e = esperado[linha][i];
            const std::string nome = q.Fields(i).FieldName().toStdString();
            EXPECT_EQ(v.metaType(), e.metaType()) << nome;
            EXPECT_EQ(v.isNull(), e.isNull()) << nome;
            EXPECT_EQ(v, e) << nome;
            EXPECT_EQ(q.Valor(linha, i), e) << nome;
            // The text of a field is the text of its value, null or not.
            const QString texto = q.Fields(i).AsString();
            EXPECT_EQ(texto, FValorParaTexto(e)) << nome;
            EXPECT_EQ(texto.isNull(), FValorParaTexto(e).isNull()) << nome;
        }
    };
    // Next runs after each check, so three passes end on Eof.
    for (int r = 0; r < 3; ++r, q.Next())
        confere(r);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUM")).AsFloat(), 12.345);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DTHR")).AsDateTime(), QDateTime(QDate(2025, 3, 4), QTime(13, 14, 15, 123)));
    // The TIME fraction .1239 arrives as 123 ms, so the fourth digit is dropped, not rounded to
    // 124.
    EXPECT_EQ(q.FieldByName(QStringLiteral("HR")).Value().toTime(), QTime(13, 14, 15, 123));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("INTNULO")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("VAZIO")).AsString(), QString(QLatin1String("")));
    EXPECT_FALSE(q.FieldByName(QStringLiteral("VAZIO")).IsNull());
    // An unknown field name throws; it never yields a null field.
    EXPECT_THROW(q.FieldByName(QStringLiteral("NAOEXISTE")), Exception);

    // From Eof the cursor is still on the last row, so Prior lands on row 1.
    q.Prior();
    confere(1);
    ASSERT_TRUE(q.Locate(QStringLiteral("N"), 3));
    confere(2);
    q.SetFilter(QStringLiteral("N = 2"));
    q.SetFiltered(true);
    // With the filter on, RecordCount counts only the rows the filter lets through.
    EXPECT_EQ(q.RecordCount(), 1);
    confere(1);
    q.SetFiltered(false);

    // Editing one row keeps the others as they were read.
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("VC")).SetAsString(QStringLiteral("outro"));
    q.Cancel();
    for (int r = 0; r < 3; ++r, q.Next())
        confere(r);
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("VC")).SetAsString(QStringLiteral("outro"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VC")).AsString(), QStringLiteral("outro"));
    // Leaving the row posts the edit into the buffer only, so row 0 keeps "outro" while the other
    // rows stay as read.
    q.Next(); // posts: no table behind it, nothing written
    confere(1);
    EXPECT_EQ(q.Valor(0, 0), QVariant(QStringLiteral("outro")));
    // Delete removes the current row (N=2), so the cursor moves to N=3 and two rows remain.
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 3);
}

// A read of more rows than one block of memory holds, opened twice (the
// second read reuses the memory the first gave back): every value as the
// driver gives it.
TEST_F(DbDataSet, LeituraGrandeDaOsValoresDoDriverAoReabrir)
{
    // n runs 0..999, and b is cut to 0..79, giving 1000·80 = 80000 rows ordered by N = a·80 + b.
    // NUM is null whenever b is a multiple of 5.
    const QString sql = QStringLiteral(
        "with recursive n as (select 0 as i from rdb$database union all select i + 1 from n where i < 999) "
        "select a.i * 80 + b.i as N, lpad('', mod(a.i + b.i, 9), 'x') || (a.i * 80 + b.i) as TXT, "
        "cast(lpad('', mod(b.i, 4), 'y') as char(6)) as CH, "
        "iif(mod(b.i, 5) = 0, null, cast(a.i as numeric(15,2)) / 4) as NUM "
        "from n a cross join n b where b.i < 80 order by 1");
    QSqlQuery direto(ZeZidivud->Db());
    direto.setForwardOnly(true);
    ASSERT_TRUE(direto.exec(sql)) << direto.lastError().text().toStdString();
    QList<QVector<QVariant>> esperado;
    while (direto.next()) {
        QVector<QVariant> linha{direto.value(0), direto.value(1), direto.value(2), direto.value(3)};
        QString ch = linha[2].toString();
        // The trailing blanks of char(6) are trimmed here to match the dataset.
        while (ch.endsWith(QLatin1Char(' ')))
            ch.chop(1);
        linha[2] = ch; // CHAR loses its trailing blanks in a dataset
        esperado << linha;
    }
    ASSERT_EQ(esperado.size(), 80000);

    for (int vez = 0; vez < 2; ++vez) {
        TSQLQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(sql);
        q.Open();
        // Right after Open, RecordCount already reports all 80000 rows.
        ASSERT_EQ(q.RecordCount(), esperado.size());
        int r = 0;
        for (; !q.Eof(); q.Next(), ++r) {
            ASSERT_LT(r, esperado.size());
            for (int i = 0; i < 4; ++i) {
                // ASSERT stops at the first mismatch instead of reporting up to 320000 failures.
                ASSERT_EQ(q.Fields(i).Value(), esperado[r][i]) << "linha " << r << " coluna " << i;
                ASSERT_EQ(q.Fields(i).AsString(), FValorParaTexto(esperado[r][i])) << "linha " << r << " coluna " << i;
            }
        }
        EXPECT_EQ(r, esperado.size());
        // Random access by index. Row 32768 has a=409 and b=48, so NUM = 409/4 = 102.25.
        EXPECT_EQ(q.Valor(79999, 1), esperado[79999][1]);
        EXPECT_EQ(q.Valor(32768, 3), esperado[32768][3]);
    }
}
