// The printed shift closing with its analytic listings, written to a file:
// a shift of 16 nozzles, 6 attendants, 2,000 coupons paid by every form
// (with their receivables, cheques and freight letters) and 300 forecourt
// cash records. Goal: at most 5 s. Private copy of the template database,
// embedded engine; filling is not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/RelatorioEncerrante.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// There is one payment form per coupon, taken in turn, so each of the 10 forms gets 200 coupons.
constexpr int kCupons = 2000;
constexpr int kFrentistas = 6;
// The cash records are split over three tables of kRegistrosCaixa / 3 rows each, which is 100 each
// and 300 in all.
constexpr int kRegistrosCaixa = 300;

// Lines to a plain file, as the text printer's file destination does.
class TSaidaArquivo : public TSaidaRelatorio
{
public:
    // The constructor only stores the path. Inicia opens the file, so Inicia must run before any
    // Coluna or NovaPagina output.
    explicit TSaidaArquivo(const QString& caminho) : m_arquivo(caminho) {}
    // The report name is ignored. The file is truncated on every open, so each iteration starts
    // from an empty file. The method returns false when the file cannot be opened.
    bool Inicia(const QString&) override
    {
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        m_texto.setDevice(&m_arquivo);
        return true;
    }
    // The title is only kept in Title1. This output writes nothing for it.
    void DefineTitulo(const QString& titulo) override { Title1 = titulo; }
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        // The pending line is padded with spaces, or cut, to exactly `coluna` characters before
        // the text is appended. For example, "ABC" with column 6 and text "X" gives "ABC   X", and
        // "ABCDEFGH" with column 4 gives "ABCDX".
        m_linha = m_linha.leftJustified(coluna, QLatin1Char(' '), true) + texto;
        if (fimLinha) {
            // Lines reach the file only when fimLinha is true. Text still pending when Finaliza
            // runs is not written.
            m_texto << m_linha << '\n';
            m_linha.clear();
        }
    }
    // A form feed separates pages.
    void NovaPagina() override { m_texto << '\f'; }
    void Finaliza() override
    {
        // The stream is flushed before the file is closed, so that buffered lines reach the file.
        m_texto.flush();
        m_arquivo.close();
    }

private:
    QFile m_arquivo;
    QTextStream m_texto;
    // Accumulates the columns of the current line until it is ended.
    QString m_linha;
};

// Filled at the end of Preenche and read by every benchmark iteration.
TDadosEncerrante g_dados;

// Attendant f gets control number f + 1 padded to 15 digits, so Controle(0) is "000000000000001".
// The closing data's Controles and the coupons use the same values.
QString Controle(int f) { return QStringLiteral("%1").arg(f + 1, 15, 10, QLatin1Char('0')); }

void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('000001', 'TRANSPORTADORA BENCH')"));
    // Coupon i: till 0001, coupon number i; one payment form by turn.
    static const char* const formas[] = {"VLRCARTAO", "VLRCHEQUE", "VLRCHPREDATADO", "VLRRECEBER", "VLRCONVENIO",
                                         "VLRTICKET", "VLRCARTAFRETE", "VLRCTF", "VLRCHTROCO", "VLRDINHEIRO"};
    // The coupon indices are read once per payment form below.
    std::vector<int> cupons(kCupons);
    for (int i = 0; i < kCupons; ++i)
        cupons[i] = i;
    // Each coupon goes into the batch whose entry is formas[i % 10]. The comparison is of pointers
    // into the same array, and the column name is spliced into the SQL from this fixed list.
    for (const char* forma : formas) {
        std::vector<int> da;
        for (int i : cupons)
            if (formas[i % 10] == forma)
                da.push_back(i);
        InsereEmTransacao(db,
                          QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, CODCLIENTE, PLACA, CANCELADO, %1) "
                                         "values ('01', '0001', ?, ?, '000001', 'ABC1234', 'N', ?)")
                              .arg(QLatin1String(forma)),
                          da, [](QSqlQuery& q, int i) {
                              // Coupon i gets number i padded to 6 digits, attendant control i %
                              // 6, and value 50 + i % 37, which ranges from 50 to 86.
                              q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                              q.addBindValue(Controle(i % kFrentistas));
                              q.addBindValue(50.0 + i % 37);
                          });
    }
    // Origin document of coupon i: "56" + "01" + the coupon.
    auto origem = [](int i) { return QStringLiteral("5601%1").arg(i, 6, 10, QLatin1Char('0')); };
    // Remainders 0, 3, 4 and 7 are card, receivable, agreement and CTF, and they get a receivable
    // document. Remainders 1 and 2 are the cheque forms and get a cheque. Remainder 6 is a freight
    // letter. Forms 5, 8 and 9 get no extra row. That makes 800 documents, 400 cheques and 200
    // letters.
    std::vector<int> documentos, cheques, cartas;
    for (int i = 0; i < kCupons; ++i) {
        const int f = i % 10;
        if (f == 0 || f == 3 || f == 4 || f == 7)
            documentos.push_back(i);
        else if (f == 1 || f == 2)
            cheques.push_back(i);
        else if (f == 6)
            cartas.push_back(i);
    }
    InsereEmTransacao(db,
                      QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                                     "DT_EMISSAO, DT_VENCIMENTO) values ('01', 'CC', ?, '000001', ?, ?, '2026-03-10', '2026-04-10')"),
                      documentos, [&](QSqlQuery& q, int i) {
                          q.addBindValue(QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0')));
                          // Each document points back to its coupon through the origin code, for
                          // example "5601000123" for coupon 123.
                          q.addBindValue(origem(i));
                          q.addBindValue(50.0 + i % 37);
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, SACADO, "
                                     "DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, NUMDOCORIG) values ('01', '001', '0001', '12345', ?, "
                                     "'BANCO BENCH', 'SACADO BENCH', '2026-03-10', ?, ?, ?)"),
                      cheques, [&](QSqlQuery& q, int i) {
                          q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                          // Post-dated cheques (remainder 2) enter a month after issue. Plain
                          // cheques enter on the issue date.
                          q.addBindValue(i % 10 == 2 ? QStringLiteral("2026-04-10") : QStringLiteral("2026-03-10"));
                          q.addBindValue(50.0 + i % 37);
                          q.addBindValue(origem(i));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVCARTAFRETE (CODEMPRESA, NUMDOCORIG, NUMDOCUMENTO, CODCLIENTE, VLRCARTAFRETE) "
                                     "values ('01', ?, ?, '000001', ?)"),
                      cartas, [&](QSqlQuery& q, int i) {
                          q.addBindValue(origem(i));
                          q.addBindValue(QStringLiteral("CF%1").arg(i));
                          q.addBindValue(50.0 + i % 37);
                      });
    // The same 100 indices feed the voucher, expense and receipt tables.
    std::vector<int> caixa(kRegistrosCaixa / 3);
    for (int i = 0; i < int(caixa.size()); ++i)
        caixa[i] = i;
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVLANCVALE (CODEMPRESA, CONTROLE, CODCLIENTE, CODVENDEDOR, CODDOCTO, VALOR) "
                                     "values ('01', ?, '000001', '0001', ?, 10)"),
                      caixa, [](QSqlQuery& q, int i) {
                          // Cash records cycle over the 6 attendants' control numbers.
                          q.addBindValue(Controle(i % kFrentistas));
                          q.addBindValue(QStringLiteral("V%1").arg(i));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVLANCDESP (CODEMPRESA, CONTROLE, CODVENDEDOR, CONTACX, HISTORICO, VALOR, "
                                     "VLRDINHEIRO) values ('01', ?, '0001', '1101001', 'DESPESA', 5, 5)"),
                      caixa, [](QSqlQuery& q, int i) { q.addBindValue(Controle(i % kFrentistas)); });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVLANCREC (CODEMPRESA, CONTROLE, CODVENDEDOR, TIPODOCTO, CODDOCTO, CODCLIENTE, "
                                     "VALOR, VLRDINHEIRO) values ('01', ?, '0001', 'CC', ?, '000001', 20, 20)"),
                      caixa, [](QSqlQuery& q, int i) {
                          q.addBindValue(Controle(i % kFrentistas));
                          q.addBindValue(QStringLiteral("R%1").arg(i));
                      });
    // The closing as the reader hands it to the report.
    g_dados.CodEmpresa = QStringLiteral("01");
    // The closing date matches the dates given to the receivables and cheques.
    g_dados.DtEncerra = QDate(2026, 3, 10);
    g_dados.CodTurno = QStringLiteral("01");
    g_dados.DescricaoTurno = QStringLiteral("MANHA");
    g_dados.HrEncerra = QStringLiteral("14:00:00");
    for (int b = 0; b < 16; ++b) {
        TLinhaBico l;
        // Nozzle b gets "pump/side" codes: b = 5 gives "03/02", and 16 nozzles give 8 pairs.
        l.CodBico = QStringLiteral("%1/%2").arg(b / 2 + 1, 2, 10, QLatin1Char('0')).arg(b % 2 + 1, 2, 10, QLatin1Char('0'));
        l.Descricao = QStringLiteral("COMBUSTIVEL - TANQUE");
        // The readings agree with each other: Final is Inicial + 500, and Saida is 500.
        l.Inicial = 1000 * b;
        l.Final = l.Inicial + 500;
        l.Saida = 500;
        g_dados.Bicos.push_back(l);
    }
    for (int p = 0; p < 4; ++p) {
        TProdutoEncerrante r;
        r.CodProd = QStringLiteral("00001%1").arg(p);
        r.Descricao = QStringLiteral("COMBUSTIVEL");
        r.Quantidade = 2000;
        r.VlrUnit = 5.5;
        // 2000 × 5.5 gives the 11000 stored as TotalItem.
        r.TotalItem = 11000;
        g_dados.Produtos.push_back(r);
    }
    for (int f = 0; f < kFrentistas; ++f) {
        TFrentistaCaixa c;
        c.CodVendedor = QStringLiteral("%1").arg(f + 1, 4, 10, QLatin1Char('0'));
        c.Nome = QStringLiteral("FRENTISTA");
        c.Controle = Controle(f);
        c.Dinheiro = 1000;
        g_dados.Frentistas.push_back(c);
        // Controles carries the same 6 control numbers the coupons and cash records use, which is
        // how the report's queries find them.
        g_dados.Controles << c.Controle;
    }
}

void BM_GeralAnalitico(benchmark::State& estado)
{
    // Every iteration writes over this one file.
    const QString caminho = g_pasta->filePath(QStringLiteral("encerrante.txt"));
    for (auto _ : estado) {
        TSaidaArquivo saida(caminho);
        // The width is set before Inicia and before the report is built.
        saida.PageWidth = 158;
        saida.Inicia(QStringLiteral("FEncerrantes"));
        // The report reads from the main connection and from g_dados. Geral runs before Analitico,
        // and both write to the same output before Finaliza closes it.
        TRelatorioEncerrante relatorio(g_conexao.get(), g_dados, saida);
        relatorio.Geral();
        relatorio.Analitico();
        saida.Finaliza();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // benchmark::Initialize consumes its own flags before QCoreApplication sees the arguments.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // The company code is set before filling and before the report runs.
    LoginContext().CodEmpresa = QStringLiteral("01");
    try {
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Three repetitions of one iteration each, showing only aggregates, in milliseconds of
    // wall-clock time.
    benchmark::RegisterBenchmark("Encerrante/GeralComAnaliticos", BM_GeralAnalitico)
        ->Iterations(1)
        ->Repetitions(3)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Colored tabular output is used only when stdout is a terminal.
    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();
    // The time is read after Shutdown, from the results the Registro reporter kept.
    const double t = registro.Tempo("Encerrante/GeralComAnaliticos");
    std::printf("\nEncerrante de %d cupons e %d lançamentos de caixa, com listagens analíticas: %.1f ms (meta <= 5000 ms)\n",
                kCupons, kRegistrosCaixa, t);
    std::fflush(stdout);
    // The connection is released before the bench folder that holds its database file.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
