// Reading supplier NF-e files through the typed bindings: one 990-item file
// (the most items a 2.00 document may hold, about 1 MB) against a 50-item
// one (the work per item should not grow with the item count) and against a
// plain libxml2 read of the same file; then 1,000 files of 50 items loaded,
// read and released one after another (time and resident memory of the
// last 100 against the first 100).
#include "RegistroBench.h"
#include "einvoice/bindings/nfe110/Nfe110.h"
#include "einvoice/bindings/nfe200/Nfe200.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Owns the temporary folder that holds every generated file. main creates it before the first
// GravaArquivo call, which writes through g_dir->filePath. When the pointer is destroyed at exit,
// QTemporaryDir removes the folder and its files.
std::unique_ptr<QTemporaryDir> g_dir;
// Paths of the 990-item and 50-item files. main sets them once before any benchmark runs, and the
// benchmarks only read them.
QString g_grande, g_pequeno;

// The bench-only builder: a supplier file through the 2.00 setters.
QString GravaArquivo(const QString& nome, int itens, int numero)
{
    // The whole nfeProc tree is built in memory. Nothing reaches disk until Salva at the end of
    // the function.
    auto raiz = nfe200::NovoNfeProc();
    raiz->Set_Versao(QStringLiteral("2.00"));
    auto inf = raiz->Get_NFe()->Get_InfNFe();
    inf->Set_Versao(QStringLiteral("2.00"));
    // numero is zero-padded to 11 digits and appended to the fixed prefix, so each distinct numero
    // gives a distinct Id. For example, numero 2 appends "00000000002".
    inf->Set_Id(QStringLiteral("NFe351105123456780001955500100000%1").arg(numero, 11, 10, QLatin1Char('0')));
    auto ide = inf->Get_Ide();
    ide->Set_CUF(QStringLiteral("35"));
    ide->Set_Mod(QStringLiteral("55"));
    ide->Set_Serie(QStringLiteral("1"));
    ide->Set_NNF(QString::number(numero));
    ide->Set_DEmi(QStringLiteral("2011-05-02"));
    ide->Set_HSaiEnt(QStringLiteral("14:30:15"));
    auto em = inf->Get_Emit();
    em->Set_CNPJ(QStringLiteral("12345678000195"));
    em->Set_XNome(QStringLiteral("Distribuidora de Combustiveis S.A."));
    em->Set_IE(QStringLiteral("111222333444"));
    auto ender = em->Get_EnderEmit();
    ender->Set_XLgr(QStringLiteral("Rodovia Anhanguera"));
    ender->Set_XMun(QStringLiteral("Paulinia"));
    ender->Set_UF(QStringLiteral("SP"));
    // Items are numbered from 1, the same value as nItem. Each pass appends one det with prod,
    // ICMS10, IPITrib and a long InfAdProd, so file size grows roughly linearly with itens.
    for (int i = 1; i <= itens; ++i) {
        auto det = inf->Get_Det()->Add();
        det->Set_NItem(QString::number(i));
        auto p = det->Get_Prod();
        // cProd is the item number zero-padded to six digits; item 7 gives "000007".
        p->Set_CProd(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        p->Set_CEAN(QString());
        p->Set_XProd(QStringLiteral("Produto de teste numero %1 com descricao longa").arg(i));
        p->Set_NCM(QStringLiteral("27101932"));
        p->Set_CFOP(QStringLiteral("5405"));
        p->Set_UCom(QStringLiteral("UN"));
        p->Set_QCom(QStringLiteral("12.0000"));
        p->Set_VUnCom(QStringLiteral("3.4567"));
        p->Set_VProd(QStringLiteral("41.48"));
        p->Set_IndTot(QStringLiteral("1"));
        auto icms = det->Get_Imposto()->Get_ICMS()->Get_ICMS10();
        icms->Set_Orig(QStringLiteral("0"));
        icms->Set_CST(QStringLiteral("10"));
        icms->Set_VBC(QStringLiteral("41.48"));
        icms->Set_PICMS(QStringLiteral("18.00"));
        icms->Set_VICMS(QStringLiteral("7.47"));
        icms->Set_VBCST(QStringLiteral("50.00"));
        icms->Set_VICMSST(QStringLiteral("1.53"));
        auto ipi = det->Get_Imposto()->Get_IPI()->Get_IPITrib();
        ipi->Set_PIPI(QStringLiteral("5.00"));
        ipi->Set_VIPI(QStringLiteral("2.07"));
        // Informação adicional do item: o arquivo chega a cerca de 1 MB.
        det->Set_InfAdProd(QStringLiteral("Lote %1; validade 12/2012; ").arg(i).repeated(18));
    }
    // vNF is the same fixed value whatever itens is; it is not summed from the items.
    inf->Get_Total()->Get_ICMSTot()->Set_VNF(QStringLiteral("41480.00"));
    inf->Get_Transp()->Set_ModFrete(QStringLiteral("0"));
    // Every file gets the same three dup entries, so the cobr loop in LeTudo does a constant
    // amount of work per file.
    for (int d = 1; d <= 3; ++d) {
        auto dup = inf->Get_Cobr()->Get_Dup()->Add();
        dup->Set_NDup(QString::number(d));
        dup->Set_DVenc(QStringLiteral("2011-06-10"));
        dup->Set_VDup(QStringLiteral("100.00"));
    }
    const QString arquivo = g_dir->filePath(nome);
    raiz->Documento()->Salva(arquivo);
    return arquivo;
}

// The import's read list, through the 1.10 classes, plus hSaiEnt and indTot
// through the 2.00 classes.
qsizetype LeTudo(const QString& arquivo)
{
    // Sums the lengths of every string read. The caller hands the total to DoNotOptimize, so the
    // reads count as used and cannot be optimised away.
    qsizetype total = 0;
    // The same file is loaded twice, once per binding version. Every LeTudo call therefore pays
    // for both parses, and the per-item comparison in main includes both.
    auto raiz = nfe110::CarregaXmlNFeProc110(arquivo);
    auto raiz200 = nfe200::LoadnfeProcV200(arquivo);
    total += raiz->Get_Versao().size();
    auto inf = raiz->Get_NFe()->Get_InfNFe();
    auto ide = inf->Get_Ide();
    total += ide->Get_NNF().size() + ide->Get_DEmi().size() + ide->Get_Serie().size() + ide->Get_Mod().size();
    auto em = inf->Get_Emit();
    // GravaArquivo sets neither CPF nor XFant, so these reads exercise fields absent from the
    // file.
    total += em->Get_CNPJ().size() + em->Get_CPF().size() + em->Get_XNome().size() + em->Get_XFant().size() +
             em->Get_IE().size();
    auto ender = em->Get_EnderEmit();
    total += ender->Get_XLgr().size() + ender->Get_Nro().size() + ender->Get_XBairro().size() +
             ender->Get_CMun().size() + ender->Get_XMun().size() + ender->Get_UF().size() + ender->Get_CEP().size() +
             ender->Get_Fone().size();
    auto transp = inf->Get_Transp();
    total += transp->Get_ModFrete().size() + transp->Get_Transporta()->Get_XNome().size();
    auto dets = inf->Get_Det();
    // dets200 is the same det list seen through the 2.00 tree. The loop indexes it with the 1.10
    // index i, which needs both loads to hold the same items in the same order.
    auto dets200 = raiz200->Get_NFe()->Get_InfNFe()->Get_Det();
    total += raiz200->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_HSaiEnt().size();
    // n is taken once from the 1.10 list and bounds both lists.
    for (int i = 0, n = dets->Count(); i < n; ++i) {
        auto p = dets->Get_Item(i)->Get_Prod();
        total += p->Get_CProd().size() + p->Get_XProd().size() + p->Get_CFOP().size() + p->Get_UCom().size() +
                 p->Get_QCom().size() + p->Get_VUnCom().size() + p->Get_VProd().size();
        auto imp = dets->Get_Item(i)->Get_Imposto();
        auto g = imp->Get_ICMS()->Get_ICMS10();
        total += g->Get_Orig().size() + g->Get_CST().size() + g->Get_VBC().size() + g->Get_PICMS().size() +
                 g->Get_VICMS().size() + g->Get_VBCST().size() + g->Get_VICMSST().size();
        auto ipi = imp->Get_IPI()->Get_IPITrib();
        total += ipi->Get_PIPI().size() + ipi->Get_VIPI().size();
        total += dets200->Get_Item(i)->Get_Prod()->Get_IndTot().size();
    }
    auto tot = inf->Get_Total()->Get_ICMSTot();
    total += tot->Get_VBC().size() + tot->Get_VICMS().size() + tot->Get_VST().size() + tot->Get_VNF().size();
    auto dups = inf->Get_Cobr()->Get_Dup();
    for (int i = 0, n = dups->Count(); i < n; ++i)
        total += dups->Get_Item(i)->Get_NDup().size() + dups->Get_Item(i)->Get_DVenc().size() +
                 dups->Get_Item(i)->Get_VDup().size();
    return total;
}

// Per-item time of this run is set against BM_Le50's in main: (t990/990) / (t50/50).
void BM_Le990(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(LeTudo(g_grande));
}
void BM_Le50(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(LeTudo(g_pequeno));
}
// Times only the 1.10 load plus one getter. main compares this against XmlReadFile990.
void BM_Carrega990(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(nfe110::CarregaXmlNFeProc110(g_grande)->Get_Versao());
}
void BM_XmlReadFile990(benchmark::State& s)
{
    // The file read and parsed by plain libxml2 (xmlReadFile itself goes
    // through the program's entity loader, which serves only schema files).
    for (auto _ : s) {
        // The file is opened and read inside the timed loop, so the baseline, like Carrega990,
        // starts from a path on disk.
        QFile f(g_grande);
        f.open(QIODevice::ReadOnly);
        const QByteArray texto = f.readAll();
        // XML_PARSE_NONET forbids network fetches while parsing. Freeing the tree on every pass
        // keeps memory from growing across iterations.
        xmlDocPtr d = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(d);
        xmlFreeDoc(d);
    }
}

long RssKb()
{
    // /proc/self/statm holds sizes in pages. The second field is the resident size.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> c = f.readAll().split(' ');
    // Converts pages to KB assuming 4 KB pages; "2500 1200 ..." gives 4800. Returns 0 when the
    // file cannot be opened or has fewer than two fields.
    return c.size() > 1 ? c[1].toLong() * 4 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Called before any file is built or read through the bindings.
    nfexml::InicializaXml();
    // Must exist before GravaArquivo, which dereferences g_dir.
    g_dir = std::make_unique<QTemporaryDir>();
    // The two numbers give the two files different Ids.
    g_grande = GravaArquivo(QStringLiteral("g.xml"), 990, 1);
    g_pequeno = GravaArquivo(QStringLiteral("p.xml"), 50, 2);
    std::printf("arquivo de 990 itens: %lld bytes\n", static_cast<long long>(QFile(g_grande).size()));

    // Called after the files are generated, so generation stays outside every measured benchmark.
    benchmark::Initialize(&argc, argv);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    // Every benchmark runs in milliseconds of wall-clock time with 5 repetitions.
    for (auto [nome, f] : {std::pair{"NFe/Le990", &BM_Le990}, std::pair{"NFe/Le50", &BM_Le50},
                           std::pair{"NFe/Carrega990", &BM_Carrega990},
                           std::pair{"NFe/XmlReadFile990", &BM_XmlReadFile990}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // Each ratio is printed only when its divisor is positive. For example, t990 = 99 ms and t50 =
    // 4 ms give 0.1 / 0.08 = 1.25x.
    const double t990 = registro.Tempo("NFe/Le990"), t50 = registro.Tempo("NFe/Le50");
    if (t990 > 0 && t50 > 0)
        std::printf("por item, 990 contra 50: %.2fx (meta 1,5x); 990 itens: %.1f ms (meta 150 ms)\n",
                    (t990 / 990) / (t50 / 50), t990);
    if (registro.Tempo("NFe/XmlReadFile990") > 0)
        std::printf("carga contra xmlReadFile: %.2fx (meta 1,5x)\n",
                    registro.Tempo("NFe/Carrega990") / registro.Tempo("NFe/XmlReadFile990"));

    // 1,000 files of 50 items, one after another.
    QStringList arquivos;
    // All 1,000 files are written before the batch loop starts, so file creation is not timed.
    // Numbers run from 100 to 1099, away from the 1 and 2 used above.
    for (int i = 0; i < 1000; ++i)
        arquivos << GravaArquivo(QStringLiteral("l%1.xml").arg(i), 50, 100 + i);
    using Relogio = std::chrono::steady_clock;
    // primeiros sums reads 0 to 99 and ultimos sums reads 900 to 999. A ratio above 1 means reads
    // slow down over the batch.
    double primeiros = 0, ultimos = 0;
    long rss100 = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto t0 = Relogio::now();
        benchmark::DoNotOptimize(LeTudo(arquivos[i]));
        const double ms = std::chrono::duration<double, std::milli>(Relogio::now() - t0).count();
        if (i < 100)
            primeiros += ms;
        if (i >= 900)
            ultimos += ms;
        // Memory is sampled right after the hundredth read, so the printed growth covers only the
        // last 900 reads.
        if (i == 99)
            rss100 = RssKb();
    }
    std::printf("lote de 1000: últimos 100 contra primeiros 100: %.2fx (meta 1,2x); memória: %+ld KB "
                "(meta 10 MB); documentos vivos: %d\n",
                ultimos / primeiros, RssKb() - rss100, nfexml::TDocumentoXML::Vivos());
    // Shutdown comes after the batch, which runs outside the benchmark library and only uses
    // DoNotOptimize.
    benchmark::Shutdown();
    return 0;
}
