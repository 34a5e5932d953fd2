// Import of a supplier's NF-e into the purchase entry on a large base: 20,000
// products and 50,000 product-supplier relations, every item of the file
// already related to the supplier. For 500 and 990 items: the validation
// with the schema already compiled plus the layout reader, the matching
// screen shown with its grid loaded, its OK (write-back, relations, carrier,
// stored XML), and the item loop of the entry against the same items handed
// to the entry writer directly. Run with QT_QPA_PLATFORM=offscreen (set when
// missing).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "../tests/support/GeradorNFe.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FrmBasico.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "purchases/entry/EntradaNFeImportada.h"
#include "purchases/entry/ImportaNFeEntProd.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProdutos = 20000;
constexpr int kRelacoes = 50000;

std::map<int, QString> g_arquivos;

QString Codigo(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

std::vector<int> Sequencia(int n)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

QString Arquivo(int itens)
{
    TNFeTeste n;
    n.nNF = QString::number(itens);
    n.dups.clear();
    for (int i = 1; i <= itens; ++i)
        n.itens.append({QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Produto %1").arg(i),
                        QStringLiteral("5102"), QStringLiteral("UN"), QStringLiteral("2.0000"),
                        QStringLiteral("10.0000"), QStringLiteral("20.00"), IcmsTeste00("20.00", "18.00", "3.60"),
                        QString()});
    const QString total = QStringLiteral("%1.00").arg(itens * 20);
    n.vBC = n.vProd = n.vNF = total;
    n.vICMS = QStringLiteral("%1").arg(itens * 3.6, 0, 'f', 2);
    const QString caminho = g_pasta->filePath(QStringLiteral("nfe%1.xml").arg(itens));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(GeraNFeTeste(n));
    return caminho;
}

void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, NOP) "
                           "values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
    Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA') matching (CFOP)"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00001', 'SAO PAULO', "
                           "'SP', '3550308')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCIDADE) values ('000001', 'PAULISTA', "
                           "'11222333000181', '00001')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000002', 'OUTRO')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000003', 'MAIS UM')"));
    Executa(QStringLiteral("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (1, '01', "
                           "'2.00', '") +
            QDir(QStringLiteral(DUDORER_SCHEMAS_NFE)).filePath(QStringLiteral("PL_006v")) + QStringLiteral("')"));
    Executa(QStringLiteral("insert into PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) values "
                           "(1, '01', 1, 1, 'leiauteNFe_v2.00.xsd')"));
    Executa(QStringLiteral("insert into PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) values "
                           "(2, '01', 1, 2, 'procNFe_v2.00.xsd')"));
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) "
                                     "values (?, ?, 'P', 'UN', 'UN')"),
                      Sequencia(kProdutos), [](QSqlQuery& q, int i) {
                          q.bindValue(0, Codigo(i + 1));
                          q.bindValue(1, QStringLiteral("PRODUTO %1").arg(i + 1));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values (?, ?, "
                                     "?, ?)"),
                      Sequencia(kRelacoes), [](QSqlQuery& q, int i) {
                          const int prod = i % kProdutos + 1;
                          const int fornec = i / kProdutos + 1;
                          q.bindValue(0, Codigo(prod));
                          q.bindValue(1, Codigo(fornec));
                          q.bindValue(2, fornec == 1 ? QStringLiteral("S") : QStringLiteral("."));
                          q.bindValue(3, QStringLiteral("%1%2").arg(fornec == 1 ? QStringLiteral("F") : QStringLiteral("G"))
                                             .arg(prod, 5, 10, QLatin1Char('0')));
                      });
}

std::unique_ptr<TClassNFeImportaXML> Valida(int itens)
{
    TClassNFeImportaXML v;
    const QFileInfo info(g_arquivos[itens]);
    if (!v.ValidaArquivoNFe(g_conexao.get(), info.fileName(), QStringLiteral("01"), info.absolutePath()).isEmpty())
        return nullptr;
    return CriaLeitorNFe(v);
}

void BM_Validacao(benchmark::State& s)
{
    for (auto _ : s) {
        auto leitor = Valida(int(s.range(0)));
        if (!leitor)
            s.SkipWithError("arquivo recusado");
        benchmark::DoNotOptimize(leitor);
    }
}

void BM_TelaDeProdutos(benchmark::State& s)
{
    auto leitor = Valida(int(s.range(0)));
    for (auto _ : s) {
        TFProdutosImportadosNFe tela(g_arquivos[int(s.range(0))], *leitor, QStringLiteral("COMPRA"),
                                     QStringLiteral("101"), g_conexao.get());
        tela.show();
        QCoreApplication::processEvents();
        tela.hide();
    }
}

void BM_OkDaTela(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        auto leitor = Valida(int(s.range(0)));
        auto tela = std::make_unique<TFProdutosImportadosNFe>(g_arquivos[int(s.range(0))], *leitor,
                                                              QStringLiteral("COMPRA"), QStringLiteral("101"),
                                                              g_conexao.get());
        tela->show();
        QCoreApplication::processEvents();
        s.ResumeTiming();
        tela->BtOK->click();
        if (!tela->Copiado())
            s.SkipWithError("OK não importou");
    }
}

TNotaImportadaEntProd Nota(TClassNFeImportaXML& leitor)
{
    TCabecalhoEntProd cab;
    cab.CodEmpresa = QStringLiteral("01");
    cab.CodOper = QStringLiteral("101");
    cab.DtEntrada = QDate::currentDate();
    TCabecalhoImportadoNFe imp;
    imp.CodFornec = QStringLiteral("000001");
    imp.NumeroNf = leitor.FIdeNNF();
    for (int i = 0; i < leitor.FQtdeItens(); ++i)
        leitor.PSetProdCProd(i, Codigo(i + 1));
    return FMontaNotaImportada(g_conexao.get(), leitor, cab, imp);
}

void Limpa()
{
    Executa(QStringLiteral("delete from NFENTRI"));
    Executa(QStringLiteral("delete from NFENTRC"));
    Executa(QStringLiteral("delete from MVGERAL"));
}

void BM_ItensImportados(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        Limpa();
        auto leitor = Valida(int(s.range(0)));
        s.ResumeTiming();
        TNotaImportadaEntProd nota = Nota(*leitor);
        TEntradaNFeImportada(g_conexao.get()).Grava(nota);
    }
}

void BM_ItensDiretos(benchmark::State& s)
{
    auto leitor = Valida(int(s.range(0)));
    const TNotaImportadaEntProd pronta = Nota(*leitor);
    for (auto _ : s) {
        s.PauseTiming();
        Limpa();
        TNotaImportadaEntProd nota = pronta;
        s.ResumeTiming();
        TEntradaNFeImportada(g_conexao.get()).Grava(nota);
    }
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    for (int itens : {500, 990})
        benchmark::RegisterBenchmark((std::string(nome) + "_" + std::to_string(itens)).c_str(), f)
            ->Arg(itens)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    Preenche();
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens;
    for (int itens : {500, 990})
        g_arquivos[itens] = Arquivo(itens);
    Valida(500); // compiles the schema once

    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_Validacao", BM_Validacao);
    Registra("BM_TelaDeProdutos", BM_TelaDeProdutos);
    Registra("BM_OkDaTela", BM_OkDaTela);
    Registra("BM_ItensImportados", BM_ItensImportados);
    Registra("BM_ItensDiretos", BM_ItensDiretos);
    benchmark::RunSpecifiedBenchmarks(&registro);

    auto t = [&](const std::string& n, int itens) { return registro.Tempo(n + "_" + std::to_string(itens)); };
    std::printf("\nMetas (500 itens; 990 até 2,2 vezes o tempo de 500):\n");
    for (const char* n : {"BM_Validacao", "BM_TelaDeProdutos", "BM_OkDaTela", "BM_ItensImportados"}) {
        const double a = t(n, 500), b = t(n, 990);
        std::printf("  %-20s %.1f ms / %.1f ms, razão %.2f\n", n, a, b, a > 0 ? b / a : 0.0);
    }
    std::printf("  Validação (esquema compilado) < 300 ms; tela < 2000 ms; OK < 3000 ms\n");
    const double imp = t("BM_ItensImportados", 500), dir = t("BM_ItensDiretos", 500);
    std::printf("  Itens importados %.1f ms, entregues direto %.1f ms, razão %.2f (<= 1,5)\n", imp, dir,
                dir > 0 ? imp / dir : 0.0);
    benchmark::Shutdown();
    g_conexao.reset();
    return 0;
}
