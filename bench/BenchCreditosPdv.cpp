// Two customer checks of the sale closing, timed on the template holding only
// the sale customer's own rows, then again after filling the tables around
// them:
// - the credit offer: the customer's "C" rows read (FLocalizaCreditos) and
//   what they pay of the amount due and their balance, as the offer computes
//   before its question; the customer holds 200 CREDITOS rows (100 credits,
//   each with a write-off) in a table of 500,000. Goal: at most 50 ms and at
//   most 3 times the first figure;
// - the blocking-cheque check (FTemChequeBloqueio) of a customer with 100
//   lodged cheques, the worst case (no row blocks, so every one of his
//   cheques before the date is looked at), against 500,000 PRETERC rows.
//   Goal: at most 20 ms and at most 3 times the first figure.
// Both are run in the branch alone and over every branch. Each figure is the
// median of 51 runs. DUDORER_BENCH_ESCALA scales the filled volumes
// (default 1; 0.01 in the smoke run).
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/closing/CreditosPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kCliente = QStringLiteral("00000042");
std::unique_ptr<TDatabase> g_ro;

// The sale customer's rows: 100 credits of 10.00 with 4.00 used each, and
// their write-off rows; 100 cheques, all lodged and none returned.
void Configura()
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    Executa(QStringLiteral("update PARAPDV set DIASSEGURANCABLOQCHEQUE = 3"));
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    Executa(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 100) do begin "
        "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
        "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', 'K' || lpad(:i, 7, '0'), "
        "'00000042', 'C', '0', '00000000', date '2010-06-01', 10, 4); "
        "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
        "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', 'K' || lpad(:i, 7, '0'), "
        "'00000042', 'M', '55', lpad(:i, 8, '0'), date '2010-07-01', 4, 0); i = i + 1; end end"));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 100) do begin insert into PRETERC "
                           "(CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO, CHDEVOLVIDO, "
                           "DT_EMISSAO, DT_ENTRADA) values ('01', '001', '1', '42', 'K' || :i, '00000042', 10, 'S', 'N', "
                           "dateadd(:i * 3 day to date '2010-01-01'), dateadd(:i * 3 day to date '2010-01-01')); "
                           "i = i + 1; end end"));
}

// Around them: other customers' credits and write-offs up to 500,000 rows
// in five branches, and 500,000 other cheques (a third not lodged, some
// returned) of 5,000 customers over two years.
void Preenche(double escala)
{
    auto n = [escala](int v) { return QString::number(qMax(1, int(v * escala))); };
    Executa(QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
                "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values (lpad(mod(:i, 5) + 1, 2, '0'), "
                "'55', lpad(:i, 8, '0'), lpad(mod(:i, 2500) + 100, 8, '0'), 'C', '0', '00000000', "
                "dateadd(mod(:i, 700) day to date '2010-01-01'), 50, 20); "
                "insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
                "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values (lpad(mod(:i, 5) + 1, 2, '0'), "
                "'55', lpad(:i, 8, '0'), lpad(mod(:i, 2500) + 100, 8, '0'), 'M', '55', lpad(:i, 8, '0'), "
                "dateadd(mod(:i, 700) day to date '2010-01-02'), 20, 0); i = i + 1; end end")
                .arg(n(249900)));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into PRETERC "
                           "(CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO, CHDEVOLVIDO, "
                           "DT_EMISSAO, DT_ENTRADA) values (lpad(mod(:i, 5) + 1, 2, '0'), '237', '1', '1', 'B' || :i, "
                           "lpad(mod(:i, 5000) + 100, 8, '0'), 10, iif(mod(:i, 3) = 0, 'N', 'S'), iif(mod(:i, 97) = 0, "
                           "'S', 'N'), dateadd(mod(:i, 730) day to date '2010-01-01'), dateadd(mod(:i, 730) + 30 day to "
                           "date '2010-01-01')); i = i + 1; end end")
                .arg(n(500000)));
}

double Mediana(const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < 51; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        t.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return MedianaValores(std::move(t));
}

struct TMedidas {
    double Oferta = 0, OfertaTodas = 0, Cheque = 0;
};

TMedidas Mede(TParametrosPdv& par)
{
    TCreditosPdv creditos(g_ro.get());
    auto oferta = [&](bool todas) {
        const auto linhas = creditos.FLocalizaCreditos(QStringLiteral("01"), kCliente, todas);
        const double aplicado = TCreditosPdv::FValorAplicado(linhas, 60);
        const double saldo = TCreditosPdv::FSaldoTotal(linhas);
        if (linhas.size() != 100 || aplicado != 60 || saldo != 600)
            throw Exception(QStringLiteral("oferta de crédito inesperada: %1 créditos, %2 aplicado, %3 de saldo")
                                .arg(linhas.size())
                                .arg(aplicado)
                                .arg(saldo));
    };
    TMedidas m;
    m.Oferta = Mediana([&] { oferta(false); });
    m.OfertaTodas = Mediana([&] { oferta(true); });
    m.Cheque = Mediana([&] {
        if (FTemChequeBloqueio(g_ro.get(), par, QStringLiteral("01"), kCliente, QDate(2011, 1, 25)))
            throw Exception(QStringLiteral("cheque de bloqueio inesperado"));
    });
    return m;
}

void Linha(const char* nome, double vazia, double cheia, double meta)
{
    std::printf("%-40s base vazia %7.3f ms   base cheia %7.3f ms (meta <= %.0f ms)   razão %.2f (meta <= 3)\n", nome, vazia,
                cheia, meta, vazia > 0 ? cheia / vazia : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    const double escala = EscalaDoAmbiente();
    LoginContext().CodEmpresa = QStringLiteral("01");
    try {
        Configura();
        g_ro = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
        g_ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
        g_ro->Open();
        TParametrosPdv par(g_ro.get());
        par.Abre();
        Mede(par); // warms the caches
        const TMedidas vazia = Mede(par);
        g_ro->Close();
        QElapsedTimer carga;
        carga.start();
        Preenche(escala);
        std::printf("carga dos dados (escala %.3f): %.1f s; CREDITOS %lld linhas, PRETERC %lld linhas\n", escala,
                    carga.elapsed() / 1000.0, ContaLinhas(QStringLiteral("CREDITOS")),
                    ContaLinhas(QStringLiteral("PRETERC")));
        // First with the index statistics of the empty template, as a base
        // that grew without maintenance has them; then with fresh ones, as a
        // restore or SET STATISTICS gives.
        g_ro->Open();
        par.Abre();
        Mede(par);
        const TMedidas cheia = Mede(par);
        g_ro->Close();
        Executa(QStringLiteral("execute block as declare n varchar(63); begin for select rdb$index_name from rdb$indices "
                               "where rdb$relation_name in ('CREDITOS', 'PRETERC') into :n do execute statement "
                               "'set statistics index ' || trim(:n); end"));
        g_ro->Open();
        par.Abre();
        Mede(par);
        const TMedidas estatisticas = Mede(par);
        std::printf("\nChecagens de cliente no encerramento (mediana de 51 execuções)\n");
        Linha("oferta de crédito (filial)", vazia.Oferta, cheia.Oferta, 50);
        Linha("oferta de crédito (todas as filiais)", vazia.OfertaTodas, cheia.OfertaTodas, 50);
        Linha("FTemChequeBloqueio", vazia.Cheque, cheia.Cheque, 20);
        std::printf("com estatísticas dos índices recalculadas:\n");
        Linha("oferta de crédito (filial)", vazia.Oferta, estatisticas.Oferta, 50);
        Linha("oferta de crédito (todas as filiais)", vazia.OfertaTodas, estatisticas.OfertaTodas, 50);
        Linha("FTemChequeBloqueio", vazia.Cheque, estatisticas.Cheque, 20);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g_ro.reset();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
