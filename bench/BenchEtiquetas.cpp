// Personalised labels: 1,000 products x 4 labels (4,000 labels, 50 A4
// sheets of 80), each with an EAN and four text fields, drawn into a PDF.
// Also reports the SQL statements the run executed (it must not grow with
// the number of labels). Run by hand.
#include "BaseBench.h"
#include "printing/labels/ImprimirEtiqueta.h"

#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "printing/PrintFast.h"
#include "printing/labels/EtiquetasTexto.h"
#include "printing/labels/EtqPro.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Header row of column titles, then one row per product: a "." marker, code, description, price,
// unit, EAN and labels wanted. Prepara fills it before any benchmark runs, and the PDF benchmark
// reads it.
TGradeEtiquetas g_grade;

// Puts in one product '000001', label layout '001' whose command selects five product columns, and
// one configured field, PRODUTO.PRECO, aligned 'D'. All three inserts go in one transaction.
bool Prepara()
{
    QSqlDatabase db = g_conexao->Db();
    QSqlQuery q(db);
    db.transaction();
    q.exec(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO) values ('000001', 'BENCH', 1)"));
    q.exec(QStringLiteral(
        "insert into CONFIGETIQUETA (CODETIQ, NOME, COMANDO, MARGEMLATERAL, MARGEMSUPERIOR, LARGURA, ALTURA, "
        "LINHA, COLUNA, FONTE, TAMANHOTEXTO, LARGURACODBARRA, ALTURACODBARRA, USACODBARRA, CAMPOUSACODBARRA, MODELO, "
        "TABELA) values ('001', 'BENCH', ' Select PRODUTO.CODPROD,PRODUTO.DESCRICAO,PRODUTO.PRECO,PRODUTO.UNIDADE,"
        "PRODUTO.REFERENCIA From Produto ', 0.1, 0.2, 2.85, 1.65, 16, 5, 7, 15, 0.02, 0.5, 'S', 4, 0, 'P')"));
    q.exec(QStringLiteral("insert into CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ALINHAMENTO) values ('001', "
                          "'PRODUTO.PRECO', 'D')"));
    db.commit();
    // Each of the 1,000 rows asks for 4 labels in its last column, which gives the 4,000 in the
    // counter. For i = 123 the row is code "000123", price "23,90" (123 % 100) and EAN
    // "789000000123".
    g_grade = {{QString(), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                QStringLiteral("Unid"), QStringLiteral("EAN"), QStringLiteral("Nº Etq.")}};
    for (int i = 1; i <= 1000; ++i)
        g_grade << QStringList{QStringLiteral("."),
                               QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                               QStringLiteral("PRODUTO %1").arg(i),
                               QStringLiteral("%1,90").arg(i % 100),
                               QStringLiteral("UN"),
                               QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0')),
                               QStringLiteral("4")};
    return true;
}

void BM_EtiquetasPersonalizadasPdf(benchmark::State& state)
{
    // Every iteration writes over the same PDF path. If BENCH_ETIQUETAS_PDF is set, the last one
    // is copied there.
    const QString pdf = g_pasta->filePath(QStringLiteral("etiquetas.pdf"));
    TFImprimirEtiqueta impressao;
    for (auto _ : state)
        impressao.GeraPdf(g_conexao.get(), g_grade, QStringLiteral("001"), 0, pdf);
    if (qEnvironmentVariableIsSet("BENCH_ETIQUETAS_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("BENCH_ETIQUETAS_PDF"));
    // Read once, after the timed loop, from the object that ran all three iterations.
    state.counters["comandos_sql"] = impressao.ComandosExecutados();
    state.counters["etiquetas"] = 4000;
}
BENCHMARK(BM_EtiquetasPersonalizadasPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The range filter of the product label dialog over 20,000 products,
// against a plain select of the same rows copied into a QTableWidget.
bool InsereProdutos()
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, PRECO) values (?, ?, 'UN', "
                             "'S', ?)"));
    // Codes start at 2 so they do not clash with '000001' from Prepara. The 7919 multiplier
    // scatters descriptions, so sorting by DESCRICAO does not follow code order. For i = 13,
    // 102947 % 100000 gives "PRODUTO 02947".
    for (int i = 2; i <= 20001; ++i) {
        q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("PRODUTO %1").arg(i * 7919 % 100000, 5, 10, QLatin1Char('0')));
        q.addBindValue(i * 0.1);
        if (!q.exec())
            return false;
    }
    // The 20,000 inserts are kept only if this commit succeeds.
    return db.commit();
}

void BM_FiltroEtqPro(benchmark::State& state)
{
    // One dialog serves all iterations. Each iteration clicks BtNovo and then BtProcessar, and the
    // row counter is the grid's size after the last one.
    TFEtqPro dialogo;
    dialogo.DefineConexao(g_conexao.get());
    for (auto _ : state) {
        dialogo.BtNovo->click();
        dialogo.BtProcessar->click();
    }
    state.counters["linhas"] = dialogo.GridProd->rowCount();
}
BENCHMARK(BM_FiltroEtqPro)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectSimplesNaGrade(benchmark::State& state)
{
    // Five columns with column 0 left empty. Columns 1–3 take the selected values and column 4 a
    // fixed "1".
    QTableWidget grade(0, 5);
    for (auto _ : state) {
        // Clearing first means each iteration builds the grid from empty rather than adding to the
        // rows of the one before.
        grade.setRowCount(0);
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select CODPROD, DESCRICAO, UNIDADESAIDA from PRODUTO order by DESCRICAO"));
        while (q.next()) {
            const int l = grade.rowCount();
            grade.insertRow(l);
            for (int c = 0; c < 3; ++c)
                grade.setItem(l, c + 1, new QTableWidgetItem(q.value(c).toString()));
            grade.setItem(l, 4, new QTableWidgetItem(QStringLiteral("1")));
        }
    }
    state.counters["linhas"] = grade.rowCount();
}
BENCHMARK(BM_SelectSimplesNaGrade)->Unit(benchmark::kMillisecond)->Iterations(3);

// Text labels: 4,000 labels into a file through the text printer. Each label
// reopens the product form's two product datasets (as the product form
// does), so their prepared statements must be reused.
class TFormProdutoBench : public IFormProdutoEtiquetas
{
public:
    // Both statements share the bench connection and get their SQL text only once. AbreProduto
    // then changes only parameters, so reopening can reuse the prepared statements.
    TFormProdutoBench()
    {
        produto.SetConnection(g_conexao.get());
        produto.SQL().SetText(QStringLiteral("Select * From Produto Where CodProd = :PCodProd"));
        compProd.SetConnection(g_conexao.get());
        compProd.SQL().SetText(
            QStringLiteral("Select * from CompProd Where CodProd = :produto And CodEmpresa = :empresa"));
    }
    // Each dataset is closed before its parameters change and is then reopened, Produto first and
    // CompProd second.
    void AbreProduto(const QString& cod, const QString& empresa) override
    {
        produto.Close();
        produto.ParamByName(QStringLiteral("PCodProd")).SetAsString(cod);
        produto.Open();
        compProd.Close();
        compProd.ParamByName(QStringLiteral("produto")).SetAsString(cod);
        compProd.ParamByName(QStringLiteral("empresa")).SetAsString(empresa);
        compProd.Open();
    }
    // Name matching ignores case ("produto" finds Produto). Any other name returns nullptr.
    TDataSet* DataSet(const QString& nome) override
    {
        return nome.compare(QLatin1String("Produto"), Qt::CaseInsensitive) == 0    ? static_cast<TDataSet*>(&produto)
               : nome.compare(QLatin1String("CompProd"), Qt::CaseInsensitive) == 0 ? static_cast<TDataSet*>(&compProd)
                                                                                    : nullptr;
    }
    TSQLQuery produto, compProd;
};

void BM_EtiquetasTexto(benchmark::State& state)
{
    // In-memory source of 4,000 labels. CODPROD cycles through i % 1000 + 2, so codes
    // "000002".."001001" appear four times each, all among the products InsereProdutos adds. For
    // example, i = 1500 gives "000502".
    TMemTable prodTmp;
    prodTmp.AddField(QStringLiteral("PRECO15DESC"), TFieldType::Float);
    prodTmp.AddField(QStringLiteral("CODPROD"), TFieldType::String, 6);
    prodTmp.AddField(QStringLiteral("DESCRICAO"), TFieldType::String, 50);
    prodTmp.AddField(QStringLiteral("PRECO"), TFieldType::Float);
    prodTmp.Open();
    for (int i = 0; i < 4000; ++i) {
        prodTmp.Append();
        prodTmp.FieldByName(QStringLiteral("PRECO15DESC")).SetValue(1.0);
        prodTmp.FieldByName(QStringLiteral("CODPROD")).SetValue(QStringLiteral("%1").arg(i % 1000 + 2, 6, 10, QLatin1Char('0')));
        prodTmp.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("PRODUTO %1").arg(i));
        prodTmp.FieldByName(QStringLiteral("PRECO")).SetValue(i * 0.5);
        prodTmp.Post();
    }
    TLayoutEtiquetaTexto layout;
    layout.Qtde = 3;
    layout.Largura = 30;
    layout.Altura = 4;
    // Arguments go in the order field name, line, column, size, decimals. Nome and Campo both take
    // the same name.
    auto campo = [](const char* c, int linha, int coluna, int tamanho, int decimais) {
        TCampoTabEtq t;
        t.Nome = t.Campo = QString::fromLatin1(c);
        t.Linha = linha;
        t.Coluna = coluna;
        t.Tamanho = tamanho;
        t.Decimais = decimais;
        return t;
    };
    // REFERENCIA is not in prodTmp. It names table Produto with key CODPROD, which
    // TFormProdutoBench::DataSet("Produto") serves once AbreProduto has run.
    TCampoTabEtq ref = campo("REFERENCIA", 1, 0, 20, 0);
    ref.Tabela = QStringLiteral("Produto");
    ref.TabelaChave = QStringLiteral("Produto");
    ref.CampoChave = QStringLiteral("CODPROD");
    layout.Campos = {campo("CODPROD", 0, 1, 6, 0), campo("DESCRICAO", 1, 1, 25, 0), ref, campo("PRECO", 1, 1, 12, 2)};
    TFormProdutoBench form;
    // The port is a file named LPT1 in the bench folder, so output goes to disk. A fresh
    // TPrintFast is made for each iteration.
    const QString porta = g_pasta->filePath(QStringLiteral("LPT1"));
    for (auto _ : state) {
        TPrintFast pf;
        pf.PrinterPort = porta;
        PImprimeEtiquetasTexto(pf, layout, prodTmp, form, QStringLiteral("01"));
    }
    state.counters["etiquetas"] = 4000;
}
BENCHMARK(BM_EtiquetasTexto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set unconditionally, so the dialogs and widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Filling happens before benchmark::Initialize and is not timed. A failed step ends with exit
    // code 1.
    if (!AbreBanco() || !Prepara() || !InsereProdutos())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The connection is released before the application object is destroyed.
    g_conexao.reset();
    return 0;
}
