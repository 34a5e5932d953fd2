// Import of a supplier's NF-e into the purchase entry on a large base: 20,000
// products and 50,000 product-supplier relations, every item of the file
// already related to the supplier. For 500 and 990 items: the validation
// with the schema already compiled plus the layout reader, the matching
// screen shown with its grid loaded, its OK (write-back, relations, carrier,
// stored XML), and the item loop of the entry against a baseline of plain
// libxml2 and QSqlQuery that reads the same document and writes the same
// rows (header, items, ledger through its procedure, branch cost, product
// statistics) in one transaction, in alternated pairs (ParesAlternados.h:
// median ratio and spread, CPU and wall); before measuring, both write the
// 990-item invoice and their rows are compared. Run with QT_QPA_PLATFORM=offscreen
// (set when missing). The smoke run of the suite (see BaseBench.h) registers
// only the 990 products the files name, with the same two and a half
// relations a product, and runs each measure once.
#include "BaseBench.h"
#include "ParesAlternados.h"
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
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <vector>

#include "ContagemCallgrind.h"

namespace {

// The items of the 990-item file are products 1 to 990, related to
// supplier 000001 by the codes the file carries: the smoke run registers
// those (a hundredth would leave items without a product) and the same two
// and a half relations a product.
const int kProdutos = Escala(20000, 990);
const int kRelacoes = Escala(50000, kProdutos * 5 / 2);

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
    // The template seeds the branch's import settings with the program's
    // relative folder: the benchmark points them at the source tree.
    Executa(QStringLiteral("delete from PARANFEIMPXSD where CODEMPRESA = '01'"));
    Executa(QStringLiteral("delete from PARANFEIMP where CODEMPRESA = '01'"));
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

// Empties the entry; the old versions the deletes left are collected now,
// by reading the tables, not by the next timed entry, whose time they
// moved by chance.
void Limpa()
{
    for (const char* tabela : {"NFENTRI", "NFENTRC", "MVGERAL"}) {
        Executa(QStringLiteral("delete from ") + QLatin1String(tabela));
        ContaLinhas(QLatin1String(tabela));
    }
}

// The entry's item loop on the validated file, timed; emptied and
// validated untimed first.
TAmostra ItensImportados(int itens)
{
    Limpa();
    auto leitor = Valida(itens);
    return MedeAmostra([&] {
        CALLGRIND_START_INSTRUMENTATION;
        TNotaImportadaEntProd nota = Nota(*leitor);
        TEntradaNFeImportada(g_conexao.get()).Grava(nota);
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("programa");
    });
}

// ---------------------------------------------------------------- baseline

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

xmlNode* FilhoPuro(const xmlNode* pai, const char* nome)
{
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X(nome)))
            return c;
    return nullptr;
}

QString TextoPuro(const xmlNode* pai, const char* nome)
{
    const xmlNode* n = FilhoPuro(pai, nome);
    if (!n)
        return {};
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
}

double NumeroPuro(const xmlNode* pai, const char* nome) { return TextoPuro(pai, nome).toDouble(); }

void Falha(const QSqlQuery& q)
{
    std::fprintf(stderr, "linha de base: %s\n", qPrintable(q.lastError().text()));
    std::exit(1);
}

QSqlQuery Prepara(const QString& sql)
{
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Falha(q);
    return q;
}

void Roda(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec())
        Falha(q);
}

// The entry of the parsed document as plain code writes it: the operation's
// switches and the cost decimals once, NUMORD, the header, then per item its
// grade, the product's units and the database's unit conversion, the item
// row, the ledger row through PGRAVA_MVGERAL, the branch cost and the
// product's last-entry statistics; one transaction.
void GravaPuro(xmlDocPtr doc)
{
    QSqlDatabase db = g_conexao->Db();
    const xmlNode* inf = FilhoPuro(FilhoPuro(xmlDocGetRootElement(doc), "NFe"), "infNFe");
    const xmlNode* ide = FilhoPuro(inf, "ide");
    const xmlNode* tot = FilhoPuro(FilhoPuro(inf, "total"), "ICMSTot");
    const QString empresa = QStringLiteral("01"), fornec = QStringLiteral("000001"), oper = QStringLiteral("101");
    const QString numero = TextoPuro(ide, "nNF");
    const QDate entrada = QDate::currentDate();
    if (!db.transaction())
        std::exit(1);
    QSqlQuery op = Prepara(QStringLiteral("select ATUALEST, GERALIVROS, GERALIVROIPI from CDOPERC where CODOPER = ?"));
    Roda(op, {oper});
    op.next();
    const bool estoque = op.value(0).toString().trimmed() == QLatin1String("S");
    const QString livro = op.value(1).toString().trimmed(), livroIpi = op.value(2).toString().trimmed();
    QSqlQuery par = Prepara(QStringLiteral("select first 1 DECIMAISPRECOCUSTO from PARACAD"));
    Roda(par, {});
    const QVariant casas = par.next() ? par.value(0) : QVariant();
    QSqlQuery num = Prepara(QStringLiteral("select NUM from PGERANUMORD"));
    Roda(num, {});
    num.next();
    const QString numOrd = QStringLiteral("%1").arg(num.value(0).toInt(), 12, 10, QLatin1Char('0'));
    QSqlQuery cab = Prepara(QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, CODOPER, CIFFOB, SERIE, MODELO, "
        "ESPECIENF, TOTALNF, BASEICM, TOTALICM, ICMSUBSTIT, TOTALIPI, DESCVLRNF, FRETENF, NUMORD, FINALIZADO, NFEIMP, "
        "VERSAOIMP, HORAENTR, GERALIVRO, GERALIVROIPI) values (?, ?, ?, ?, ?, ?, 'C', ?, ?, 'NF', ?, ?, ?, ?, ?, ?, "
        "0, ?, 'N', 1, 'v200', ?, ?, ?)"));
    Roda(cab, {empresa, fornec, numero, QDate::fromString(TextoPuro(ide, "dEmi"), QStringLiteral("yyyy-MM-dd")),
               entrada, oper, TextoPuro(ide, "serie"), TextoPuro(ide, "mod"), NumeroPuro(tot, "vNF"),
               NumeroPuro(tot, "vBC"), NumeroPuro(tot, "vICMS"), NumeroPuro(tot, "vST"), NumeroPuro(tot, "vIPI"),
               NumeroPuro(tot, "vDesc"), numOrd, TextoPuro(ide, "hSaiEnt").left(5), livro, livroIpi});

    QSqlQuery grade = Prepara(QStringLiteral(
        "select first 1 CODGRADE from COMPPROD where CODPROD = ? and CODEMPRESA = ? order by CODGRADE"));
    QSqlQuery produto = Prepara(QStringLiteral("select UNIDADEENT, GRADE from PRODUTO where CODPROD = ?"));
    QSqlQuery conv = Prepara(QStringLiteral("execute procedure PCONV_BAIXA_QUANT_PRECO_DESC(?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery item = Prepara(QStringLiteral(
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, QTDUNIDSAIDA, PRECONF, "
        "PRECOUNIDSAIDA, ALIQIPI, ALIQICM, BASEICM, TIPOFISC, DESCVLR, DESCVLRUNIDSAIDA, DESCPERC, CFOP, UNIDADEENT, "
        "PRECOCUSTODIGITADO, CODTRIBUT, SUBSTRIB, LUCROSUBSTRIB, VALORSUBSTRIB, BASEST, ALIQINTERNAST, CONSVALORITEM, "
        "FATORCONVERSAO, FATCONV_OPERACAO, ACRESCIMOCUSTO, SEQUENCIADIGITACAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, '2', 0, ?, 0, ?, ?, 0, ?, 'N', 0, 0, 0, 0, ?, 0, '', 0, ?)"));
    QSqlQuery razao = Prepara(QStringLiteral(
        "execute procedure PGRAVA_MVGERAL(?, ?, ?, ?, 'F', ?, '01', ?, ?, ?, 0, ?, '', '', 'N', 'N', 'I')"));
    QSqlQuery custo = Prepara(QStringLiteral(
        "update COMPPROD set PRECOCUSTO = ? where CODPROD = ? and CODEMPRESA = ? and CODGRADE = ?"));
    // Slots 2 and 3 take 1 and 2 unless slot 1 already holds this invoice.
    QStringList sets;
    QVariantList estatValores;
    for (const char* c : {"PR_ULT_ENT", "DATA_ULT_ENT", "QUANT_ULT_ENT", "FORNEC_ULT_ENT", "NOTA_ULT_ENT"})
        for (int slot : {3, 2}) {
            sets << QStringLiteral("%1%2 = iif(trim(coalesce(FORNEC_ULT_ENT1, '')) = ? and trim(coalesce("
                                   "NOTA_ULT_ENT1, '')) = ?, %1%2, %1%3)")
                        .arg(QString::fromLatin1(c))
                        .arg(slot)
                        .arg(slot - 1);
            estatValores << fornec << numero;
        }
    QSqlQuery estat = Prepara(QStringLiteral("update PRODUTO set ") + sets.join(QStringLiteral(", ")) +
                              QStringLiteral(", PR_ULT_ENT1 = ?, DATA_ULT_ENT1 = ?, QUANT_ULT_ENT1 = ?, "
                                             "FORNEC_ULT_ENT1 = ?, NOTA_ULT_ENT1 = ? where CODPROD = ?"));

    int sequencia = 0, i = 0;
    for (const xmlNode* det = inf->children; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, X("det")))
            continue;
        const xmlNode* prod = FilhoPuro(det, "prod");
        const xmlNode* icms = FilhoPuro(FilhoPuro(FilhoPuro(det, "imposto"), "ICMS"), "ICMS00");
        const QString cod = Codigo(++i);
        const double q = NumeroPuro(prod, "qCom"), preco = NumeroPuro(prod, "vUnCom");
        const double aliq = NumeroPuro(icms, "pICMS");
        QString cfop = TextoPuro(prod, "CFOP");
        cfop[0] = cfop[0] == QLatin1Char('6') ? QLatin1Char('2') : QLatin1Char('1');
        Roda(grade, {cod, empresa});
        QString codGrade = grade.next() ? grade.value(0).toString().trimmed() : QString();
        grade.finish();
        if (codGrade.isEmpty())
            codGrade = QStringLiteral("0000");
        Roda(produto, {cod});
        produto.next();
        const QString unidade = produto.value(0).toString().trimmed();
        const bool semGrade = produto.value(1).toInt() == 2;
        produto.finish();
        Roda(conv, {cod, q, preco, 0.0, QString(), QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("N")});
        conv.next();
        const double qSaida = conv.value(1).toDouble(), precoSaida = conv.value(2).toDouble(),
                     descSaida = conv.value(3).toDouble();
        conv.finish();
        double c = precoSaida;
        if (c > 1 && casas.isValid() && !casas.isNull())
            c = std::round(c * std::pow(10.0, casas.toInt())) / std::pow(10.0, casas.toInt());
        Roda(item, {empresa, numero, fornec, cod, codGrade, q, qSaida, preco, precoSaida, 0.0, aliq,
                    aliq > 0 ? 100.0 : 0.0, descSaida, cfop, unidade,
                    TextoPuro(icms, "orig") + TextoPuro(icms, "CST"), TextoPuro(prod, "indTot") == QLatin1String("1") ? 1 : 0,
                    ++sequencia});
        if (estoque) {
            const QString gradeRazao = semGrade ? QStringLiteral("0000") : codGrade;
            Roda(razao, {empresa, cod, gradeRazao, entrada, fornec, numero, qSaida, c, precoSaida});
            Roda(custo, {c, cod, empresa, gradeRazao});
        }
        Roda(estat, estatValores + QVariantList{preco, entrada, q, fornec, numero, cod});
    }
    if (!db.commit())
        std::exit(1);
}

xmlDocPtr LePuro(int itens)
{
    QFile f(g_arquivos[itens]);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    return xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
}

// The baseline on the parsed document, timed; emptied and parsed untimed.
TAmostra ItensPuro(int itens)
{
    Limpa();
    xmlDocPtr doc = LePuro(itens);
    const TAmostra a = MedeAmostra([&] {
        CALLGRIND_START_INSTRUMENTATION;
        GravaPuro(doc);
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("base");
    });
    xmlFreeDoc(doc);
    return a;
}

// The rows an entry left, as text, to compare the program's with the
// baseline's (NUMORD, the generator's, apart).
QStringList Linhas()
{
    QStringList r;
    const char* consultas[] = {
        "select CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, CODOPER, CIFFOB, SERIE, MODELO, ESPECIENF, "
        "TOTALNF, BASEICM, TOTALICM, ICMSUBSTIT, TOTALIPI, DESCVLRNF, FRETENF, FINALIZADO, NFEIMP, VERSAOIMP, HORAENTR, "
        "GERALIVRO, GERALIVROIPI from NFENTRC",
        "select * from NFENTRI order by CODPROD",
        "select * from MVGERAL order by CODPROD, SEQUENCIA",
        "select CODPROD, CODGRADE, PRECOCUSTO, PRECOMEDIO, ESTOQUE from COMPPROD where CODEMPRESA = '01' order by "
        "CODPROD, CODGRADE",
        "select CODPROD, PR_ULT_ENT1, QUANT_ULT_ENT1, FORNEC_ULT_ENT1, NOTA_ULT_ENT1, PR_ULT_ENT2, NOTA_ULT_ENT2 from "
        "PRODUTO where PR_ULT_ENT1 is not null order by CODPROD"};
    for (const char* sql : consultas) {
        QSqlQuery q(g_conexao->Db());
        if (!q.exec(QString::fromLatin1(sql)))
            Falha(q);
        while (q.next()) {
            QStringList v;
            for (int c = 0; c < q.record().count(); ++c)
                v << q.value(c).toString();
            r << v.join(QLatin1Char('|'));
        }
    }
    return r;
}

// Both write the 990-item invoice on an empty entry; false (with the first
// difference) when their rows differ. It also leaves every product of the
// files with its branch row and statistics, so that each measured entry
// starts from the same state whatever ran before it.
bool MesmasLinhas()
{
    Limpa();
    auto leitor = Valida(990);
    TNotaImportadaEntProd nota = Nota(*leitor);
    TEntradaNFeImportada(g_conexao.get()).Grava(nota);
    const QStringList programa = Linhas();
    Limpa();
    xmlDocPtr doc = LePuro(990);
    GravaPuro(doc);
    xmlFreeDoc(doc);
    const QStringList puro = Linhas();
    Limpa();
    if (programa == puro) {
        std::printf("Linha de base conferida: as mesmas %lld linhas do programa (NFENTRC, NFENTRI, MVGERAL, COMPPROD, "
                    "PRODUTO)\n",
                    static_cast<long long>(puro.size()));
        return true;
    }
    for (int i = 0; i < std::max(programa.size(), puro.size()); ++i)
        if (programa.value(i) != puro.value(i)) {
            std::fprintf(stderr, "linha %d difere:\n  programa: %s\n  puro:     %s\n", i, qPrintable(programa.value(i)),
                         qPrintable(puro.value(i)));
            break;
        }
    return false;
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    for (int itens : {500, 990})
        benchmark::RegisterBenchmark((std::string(nome) + "_" + std::to_string(itens)).c_str(), f)
            ->Arg(itens)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Fumaca() ? 1 : 3);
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
    if (!MesmasLinhas()) {
        std::fprintf(stderr, "a linha de base não grava as mesmas linhas que o programa\n");
        return 1;
    }

    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_Validacao", BM_Validacao);
    Registra("BM_TelaDeProdutos", BM_TelaDeProdutos);
    Registra("BM_OkDaTela", BM_OkDaTela);
    benchmark::RunSpecifiedBenchmarks(&registro);

    auto t = [&](const std::string& n, int itens) { return registro.Tempo(n + "_" + std::to_string(itens)); };
    auto cpu = [&](const std::string& n, int itens) { return registro.TempoCpu(n + "_" + std::to_string(itens)); };
    std::printf("\nMetas (500 itens; 990 até 2,2 vezes o tempo de 500):\n");
    for (const char* n : {"BM_Validacao", "BM_TelaDeProdutos", "BM_OkDaTela"}) {
        const double a = t(n, 500), b = t(n, 990), ca = cpu(n, 500), cb = cpu(n, 990);
        std::printf("  %-20s %.1f ms / %.1f ms, razão %.2f; CPU %.1f ms / %.1f ms, razão %.2f\n", n, a, b,
                    a > 0 ? b / a : 0.0, ca, cb, ca > 0 ? cb / ca : 0.0);
    }
    std::printf("  Validação (esquema compilado) < 300 ms; tela < 2000 ms; OK < 3000 ms\n");
    std::printf("Itens da entrada contra libxml2 + QSqlQuery puros (mesmas linhas; CPU deste processo):\n");
    std::map<int, TResumoPares> itens;
    // Under valgrind --tool=callgrind --instr-atstart=no each side's run is
    // counted and dumped on its own ("programa", "base"; bench/razao_callgrind.py
    // PREFIXO programa base): DUDORER_BENCH_SEM_AQUECER=1 DUDORER_BENCH_PARES=2
    // DUDORER_BENCH_ITENS=500 --benchmark_filter=NADA keeps that run short.
    const int soItens = qEnvironmentVariableIntValue("DUDORER_BENCH_ITENS");
    for (int n : {500, 990}) {
        if (soItens > 0 && n != soItens)
            continue;
        // Each side's first run warms the caches and is not counted.
        if (!qEnvironmentVariableIsSet("DUDORER_BENCH_SEM_AQUECER")) {
            ItensImportados(n);
            ItensPuro(n);
        }
        itens[n] = ImprimePares(qPrintable(QStringLiteral("  %1 itens: programa / puro").arg(n)),
                                MedePares(ParesPadrao(7), [n] { return ItensImportados(n); }, [n] { return ItensPuro(n); }),
                                1.2);
    }
    if (itens[500].cpu.programa > 0)
        std::printf("  990 itens / 500 em CPU: programa %.2f, puro %.2f\n", itens[990].cpu.programa / itens[500].cpu.programa,
                    itens[990].cpu.base / itens[500].cpu.base);
    benchmark::Shutdown();
    g_conexao.reset();
    return 0;
}
