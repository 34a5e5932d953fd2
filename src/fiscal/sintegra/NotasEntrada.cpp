// Received invoices and their transport bills: records 50, 51, 53, 54 and 70.
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "core/entidades/Parametros.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"

#include <QSet>
#include <algorithm>

using namespace Sintegra;

// Header of one received invoice as read, plus text fields already formatted for the records.
// parteBaseFrete is set during the ST work on the items and later subtracted from the freight's
// ICMS base in PNotaEntradaDespesas.
struct TDMSintegra::TNotaEntrada {
    // Company, number and supplier form the key that finds the invoice's items in the items read.
    QString codEmpresa, numeroNf, codFornec;
    // data is AAAAMMDD and dataEntrada/dataEmissao are DD_MM_AAAA. nop keeps up to 19 characters
    // of the operation codes. cfop is rewritten per item while cfopDespesas keeps the header's
    // value.
    QString data, dataEntrada, dataEmissao, obs, cnpj, ie, uf, numero, modelo, serie, cfop, cfopDespesas, codEmitente,
        nome, especie, tabela, nop, geraLivros, geraLivroIpi, ipiIncideFrete, tpOperacao;
    double totalNf = 0, baseIcm = 0, totalIcm = 0, isentoIcm = 0, outrasIcm = 0, totalIpi = 0, descPerc = 0,
           descVlrNf = 0, freteNf = 0, baseIcmFreteNf = 0, aliqIcmFreteNf = 0, encargos = 0, aliqIcmsEncargos = 0,
           encNaoTribut = 0, ipiEncargos = 0, icmSubstit = 0, icmsStRepassar = 0, icmsStComplementar = 0;
    double parteBaseFrete = 0;
};

// One item line as read. For products, subStribProduto and lucroSubstribProduto come from the
// product register, isentoOutras from the CST and valorStForaNf from the month's ST map. For
// materials all four come as columns of the items' SQL.
struct TDMSintegra::TItemEntrada {
    QString codProd, codGrade, cfop, codTribut, tipoFisc, subStrib, subStribProduto, isentoOutras;
    double quantidade = 0, precoNf = 0, descVlr = 0, baseIcm = 0, aliqIcm = 0, aliqIpi = 0, lucroSubstrib = 0,
           baseSt = 0, valorSubstrib = 0, lucroSubstribProduto = 0, valorStForaNf = 0;
};

namespace {

// Clamps to zero, so an isenta or outras column never goes negative when a base exceeds its total.
double MaiorZero(double v) { return std::max(0.0, v); }

QString Limpa(QString t, std::initializer_list<const char*> sinais)
{
    // Each listed sign is passed to SubstituiTexto with an empty replacement, one after another,
    // so every sign listed is taken out of the text.
    for (const char* s : sinais)
        t = SubstituiTexto(t, QLatin1String(s), QString());
    return t;
}

// Codes in the database's order: the shorter one is compared as if padded
// with blanks.
bool CodigoAntes(const QString& a, const QString& b)
{
    // Walks to the longer length, padding the shorter code with blanks. "AB" and "AB " compare
    // equal; "AB" sorts before "ABC" because ' ' is below 'C'.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        const QChar x = k < a.size() ? a.at(k) : QLatin1Char(' ');
        const QChar y = k < b.size() ? b.at(k) : QLatin1Char(' ');
        if (x != y)
            return x < y;
    }
    // Equal codes give false both ways, which keeps the comparator strict for std::sort-style use.
    return false;
}

// Turns an exit-side first digit to the entry side: "5102" gives "1102" and "6102" gives "2102".
// Any other first digit, or an empty code, is returned unchanged.
QString CfopEntrada(const QString& cfop)
{
    if (cfop.startsWith(QLatin1Char('5')))
        return QLatin1Char('1') + cfop.mid(1);
    if (cfop.startsWith(QLatin1Char('6')))
        return QLatin1Char('2') + cfop.mid(1);
    return cfop;
}

// The month's invoices of a received-invoice table that go to the books, as
// joined to their operation and supplier, and to their items when asked (the
// FROM and WHERE of the reads of invoices and items).
QString NotasDoMes(const QString& tabela, const QString& juncaoItens = QString())
{
    // juncaoItens goes between the supplier join and the WHERE. The parameters occur as DataIni,
    // DataFim, CodEmpresa, the order of every value list built for this text.
    return QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" C JOIN CDOPERC O ON O.CODOPER = C.CODOPER JOIN FORNECE F ON F.CODFORNEC = C.CODFORNEC ") +
           juncaoItens +
           QStringLiteral(" WHERE C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim AND C.CODEMPRESA = :PCodEmpresa "
                          "AND COALESCE(O.GERALIVROS, '') <> '2' AND COALESCE(C.SERIE, '') <> 'A'");
}

// The invoices in entry order (date, supplier, number). The received
// invoices' index in that order (NFENTRC_ENTRADANOTA) lets the engine walk
// the month's keys in order instead of sorting them (its sort took ~17 MB
// and more for a busy month, and grew with it); the materials' table has no
// such index and sorts its keys. Each header is then read by its key, the
// joins walking the keys in their order.
QString SelecaoNotas(const QString& tabela)
{
    // The materials' table lacks NOP2 and the ST/IPI-on-charges columns. Constants are selected
    // under the same names so that PLeNotaEntrada reads both tables alike, and the NULL NOP2 takes
    // its null branch.
    const bool mat = tabela == QLatin1String("NFENTRCMAT");
    return QStringLiteral(
               "SELECT C.CODEMPRESA, C.NUMERONF, C.SERIE, C.CODFORNEC, C.DT_ENTRADA, C.DT_EMISSAO, C.TOTALNF, "
               "C.BASEICM, C.TOTALICM, C.ISENTOICM, C.OUTRASICM, C.TOTALIPI, C.DESCPERC, C.DESCVLRNF, C.FRETENF, "
               "C.BASEICMFRETENF, C.ALIQICMFRETENF, C.ENCARGOS, C.ALIQICMSENCARGOS, C.ENCNAOTRIBUT, C.MODELO, "
               "C.ESPECIENF, C.OBSLIVROFISCAL, C.NOP, ") +
           (mat ? QStringLiteral("CAST(NULL AS VARCHAR(9)) AS NOP2, 0 AS ICMSUBSTIT, 0 AS IPIENCARGOS, 0 AS ICMSSTREPASSAR, "
                                 "0 AS ICMSSTCOMPLEMENTAR, ")
                : QStringLiteral("C.NOP2, C.ICMSUBSTIT, C.IPIENCARGOS, C.ICMSSTREPASSAR, C.ICMSSTCOMPLEMENTAR, ")) +
           QStringLiteral("O.GERALIVROS, O.TPOPERACAO, O.GERALIVROIPI, O.IPIINCIDEFRETE, F.CGCCPF, F.ESTADO, "
                          "F.INSCEST, F.NOME, CI.CIDADE FROM (SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF") +
           NotasDoMes(tabela) +
           QStringLiteral(" ORDER BY C.CODEMPRESA, C.DT_ENTRADA, C.CODFORNEC, C.NUMERONF) N JOIN ") + tabela +
           QStringLiteral(" C ON C.CODEMPRESA = N.CODEMPRESA AND C.CODFORNEC = N.CODFORNEC AND C.NUMERONF = N.NUMERONF "
                          "JOIN CDOPERC O ON O.CODOPER = C.CODOPER JOIN FORNECE F ON F.CODFORNEC = C.CODFORNEC "
                          "LEFT JOIN CIDADES CI ON CI.CODCIDADE = F.CODCIDADE");
}

} // namespace

// Reads the two IPI parameters before any invoice, since the item calculations read them from the
// members. Then the materials' table is walked on the local connection, then the products' table
// on the main one.
void TDMSintegra::PSelecionaNotasEntrada()
{
    const QVariantList periodo{DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), LoginContext().CodEmpresa};
    {
        auto q = Abre(ZeZidivudLocal(), QStringLiteral("SELECT FIRST 1 IPISEMPREOUTRAS FROM PARALIV"));
        // With no PARALIV row the flag is left empty, which every test reads as "not S".
        m_ipiSempreOutras = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("IPISEMPREOUTRAS")).AsString();
        auto p = Abre(ZeZidivud(), Entidades::ParaNf::SqlPrimeiroConsideraDescontoIpi());
        m_consideraDescontoIpi =
            p->IsEmpty() ? QString() : p->FieldByName(QStringLiteral("CONSIDERADESCONTOIPI")).AsString();
    }
    // Each table read forward, its count asked apart for the progress.
    const auto verifica = [&](TConexao* conexao, const QString& tabela) {
        // The count uses the same FROM and WHERE as the inner read of SelecaoNotas, so the
        // progress total counts the same invoices the walk visits.
        auto contagem = Abre(conexao, QStringLiteral("SELECT COUNT(*) AS TOTAL") + NotasDoMes(tabela), periodo);
        const int total = contagem->FieldByName(QStringLiteral("TOTAL")).AsInteger();
        auto q = Abre(conexao, SelecaoNotas(tabela), periodo, true);
        PVerificaNotasEntrada(*q, tabela, total);
    };
    Passo(QStringLiteral("Verificando Notas de Entrada (Banco Local)"));
    verifica(ZeZidivudLocal(), QStringLiteral("NFENTRCMAT"));
    Passo(QStringLiteral("Verificando Notas de Entrada"));
    verifica(ZeZidivud(), QStringLiteral("NFENTRC"));
}

// Reads the month's ST-outside-the-invoice rows once, keyed by invoice number, supplier and
// product, each with its blanks removed. QHash::insert replaces, so for a repeated key the last
// row read stays. This read has no operation or series filter, so some entries belong to invoices
// the walk never visits and are simply not looked up.
QHash<QString, double> TDMSintegra::FStForaDaNotaDoMes()
{
    QHash<QString, double> r;
    auto q = Abre(ZeZidivud(),
                  QStringLiteral("SELECT S.NUMERONF, S.CODFORNEC, S.CODPROD, S.VALORSTFORANF FROM NFENTRC C "
                                 "JOIN NFENTRIICMSST S ON S.CODEMPRESA = C.CODEMPRESA AND S.NUMERONF = C.NUMERONF "
                                 "AND S.CODFORNEC = C.CODFORNEC WHERE C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim "
                                 "AND C.CODEMPRESA = :PCodEmpresa"),
                  {DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), LoginContext().CodEmpresa}, true);
    TCampos campo(*q);
    for (q->First(); !q->Eof(); q->Next())
        r.insert(Chave({CodigoSemBrancos(campo("NUMERONF").AsString()), CodigoSemBrancos(campo("CODFORNEC").AsString()),
                        CodigoSemBrancos(campo("CODPROD").AsString())}),
                 campo("VALORSTFORANF").AsFloat());
    return r;
}

// The items of the month's invoices in one forward read beside the
// invoices: the same invoices (the same inner joins and filters), in the
// same order, each invoice's in item order. The materials' items: only their
// keys go through the engine's sort. The products' items: the invoices' keys
// in the same walk as the invoices', each invoice's items found by its key
// (an invoice without items gives one row with no item, skipped) and put in
// product and grade order here, so that the engine sorts nothing.
std::unique_ptr<TQuery> TDMSintegra::FAbreItensNotasEntrada(const QString& tabela, TConexao* conexao)
{
    // Materials: the inner read carries the item's CODMAT in its ordered keys, and the outer join
    // brings the item row back by that key. Constants stand in for the product-only columns
    // (BASEST 100, SUBSTRIB blank), and the product's ST flag and CST flag come from the left
    // joins. CODEMPRESA is left out of the order; the WHERE already fixes one company, so the
    // order is the same.
    const bool mat = tabela == QLatin1String("NFENTRCMAT");
    const QString sqlItens =
        mat ? QStringLiteral("SELECT N.CODEMPRESA AS C_CODEMPRESA, N.NUMERONF AS C_NUMERONF, "
                             "N.CODFORNEC AS C_CODFORNEC, I.CODMAT AS CODPROD, I.CODGRADE, "
                             "I.QUANTIDADE, I.PRECONF, I.DESCVLR, I.BASEICM, "
                             "I.ALIQICM, I.ALIQIPI, I.CFOP, I.CODTRIBUT, I.TIPOFISC, 0 AS LUCROSUBSTRIB, 100 AS BASEST, "
                             "0 AS VALORSUBSTRIB, 0 AS LUCROSUBSTRIBPRODUTO, ' ' AS SUBSTRIB, "
                             "M.SUBSTRIB AS SUBSTRIBPRODUTO, CST.ISENTOOUTRAS, 0 AS VALORSTFORANF "
                             "FROM (SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF, I.CODMAT") +
                  NotasDoMes(tabela, QStringLiteral("JOIN NFENTRIMAT I ON I.CODEMPRESA = C.CODEMPRESA AND "
                                                       "I.NUMERONF = C.NUMERONF AND I.CODFORNEC = C.CODFORNEC")) +
                  QStringLiteral(" ORDER BY C.DT_ENTRADA, C.CODFORNEC, C.NUMERONF, I.CODMAT, I.CODGRADE) N "
                                 "JOIN NFENTRIMAT I ON I.CODEMPRESA = N.CODEMPRESA AND I.NUMERONF = N.NUMERONF AND "
                                 "I.CODFORNEC = N.CODFORNEC AND I.CODMAT = N.CODMAT "
                                 "LEFT JOIN MATERIAIS M ON M.CODMAT = I.CODMAT "
                                 "LEFT JOIN CST ON CST.CODTRIBUT = I.CODTRIBUT")
            : QStringLiteral("SELECT N.CODEMPRESA AS C_CODEMPRESA, N.NUMERONF AS C_NUMERONF, "
                             "N.CODFORNEC AS C_CODFORNEC, I.CODPROD, I.CODGRADE, I.QUANTIDADE, "
                             "I.PRECONF, I.DESCVLR, I.BASEICM, I.ALIQICM, "
                             "I.ALIQIPI, I.CFOP, I.CODTRIBUT, I.TIPOFISC, I.LUCROSUBSTRIB, I.BASEST, I.VALORSUBSTRIB, "
                             "I.SUBSTRIB FROM (SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF") +
                  NotasDoMes(tabela) +
                  QStringLiteral(" ORDER BY C.CODEMPRESA, C.DT_ENTRADA, C.CODFORNEC, C.NUMERONF) N "
                                 "LEFT JOIN NFENTRI I ON I.CODEMPRESA = N.CODEMPRESA AND I.NUMERONF = N.NUMERONF AND "
                                 "I.CODFORNEC = N.CODFORNEC");
    // Same parameter order as NotasDoMes.
    return Abre(conexao, sqlItens,
                {DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), LoginContext().CodEmpresa}, true);
}

// An item of the month's read. The products' items take the product's
// columns, the tax situation's and the ST outside the invoice from reads
// made once (the registers and the month's ST rows), not from three
// look-ups per item.
TDMSintegra::TItemEntrada TDMSintegra::FLeItemEntrada(TCampos& campo, bool mat, TConexao* conexao,
                                                      const QHash<QString, double>& stForaDaNota)
{
    // Columns are read by name through TCampos, once per item row.
    const auto s = [&campo](const char* nome) { return campo(nome).AsString(); };
    const auto v = [&campo](const char* nome) { return campo(nome).AsFloat(); };
    TItemEntrada i;
    i.codProd = s("CODPROD");
    i.codGrade = s("CODGRADE");
    i.cfop = s("CFOP");
    i.codTribut = s("CODTRIBUT");
    i.tipoFisc = s("TIPOFISC");
    i.subStrib = s("SUBSTRIB");
    i.quantidade = v("QUANTIDADE");
    i.precoNf = v("PRECONF");
    i.descVlr = v("DESCVLR");
    i.baseIcm = v("BASEICM");
    i.aliqIcm = v("ALIQICM");
    i.aliqIpi = v("ALIQIPI");
    i.lucroSubstrib = v("LUCROSUBSTRIB");
    i.baseSt = v("BASEST");
    i.valorSubstrib = v("VALORSUBSTRIB");
    if (mat) {
        i.subStribProduto = s("SUBSTRIBPRODUTO");
        i.isentoOutras = s("ISENTOOUTRAS");
        i.lucroSubstribProduto = v("LUCROSUBSTRIBPRODUTO");
        i.valorStForaNf = v("VALORSTFORANF");
    } else {
        // With no register entry the product's ST flag stays empty and its margin 0.
        // PStItemEntrada then falls back to 30 for the margin.
        if (const TProdutoCadastro* p = FProdutoCadastro(i.codProd, conexao)) {
            i.subStribProduto = p->substrib;
            i.lucroSubstribProduto = p->lucroSubstrib;
        }
        // An item without a tax situation code matches no row.
        if (!campo("CODTRIBUT").IsNull())
            i.isentoOutras = FIsentoOutrasCst(i.codTribut, conexao);
        // The key is built with blanks removed on each part, as in FStForaDaNotaDoMes. A missing
        // key gives 0.0, meaning no ST outside the invoice.
        i.valorStForaNf = stForaDaNota.value(
            Chave({CodigoSemBrancos(s("C_NUMERONF")), CodigoSemBrancos(s("C_CODFORNEC")), CodigoSemBrancos(i.codProd)}));
    }
    return i;
}

// Walks the invoice headers while TItensPorNota hands out each invoice's items from the parallel
// read. Per invoice the steps run in this order: header read, progress, city check, CFOP side
// check, then either the header-only lines or the item lines. The expenses and freight lines come
// last, for every invoice. Items left unclaimed at the end stop the run with ESintegra.
void TDMSintegra::PVerificaNotasEntrada(TQuery& notas, const QString& tabela, int total)
{
    const bool mat = tabela == QLatin1String("NFENTRCMAT");
    TConexao* const conexao = mat ? ZeZidivudLocal() : ZeZidivud();
    // Only products need the ST map; the materials' SQL already selects VALORSTFORANF as 0.
    const QHash<QString, double> stForaDaNota = mat ? QHash<QString, double>() : FStForaDaNotaDoMes();
    auto consultaItens = FAbreItensNotasEntrada(tabela, conexao);
    // The key is built from the item row's company, number and supplier, in the same order as the
    // header key used with Da. Products also get the CODPROD column name and a comparator;
    // materials get neither.
    TItensPorNota<TItemEntrada> itensDasNotas(
        *consultaItens,
        [](TCampos& campo) {
            return Chave({campo("C_CODEMPRESA").AsString(), campo("C_NUMERONF").AsString(), campo("C_CODFORNEC").AsString()});
        },
        [this, mat, conexao, &stForaDaNota](TCampos& campo) { return FLeItemEntrada(campo, mat, conexao, stForaDaNota); },
        mat ? nullptr : "CODPROD",
        mat ? std::function<bool(const TItemEntrada&, const TItemEntrada&)>()
            : [](const TItemEntrada& a, const TItemEntrada& b) {
                  // Orders by product code, then by grade, both compared with CodigoAntes. With
                  // products "10" and "10 " equal, grade "A" comes before grade "B".
                  if (CodigoAntes(a.codProd, b.codProd))
                      return true;
                  if (CodigoAntes(b.codProd, a.codProd))
                      return false;
                  return CodigoAntes(a.codGrade, b.codGrade);
              });
    int atual = 0;
    const QString estado = DadosEmpresa.Estado.trimmed();
    TCampos campoNota(notas);
    for (notas.First(); !notas.Eof(); notas.Next()) {
        TNotaEntrada n;
        PLeNotaEntrada(notas, campoNota, tabela, n);
        Passo(QStringLiteral("Verificando Notas de Entrada ") + n.numero, ++atual, total);
        if (notas.FieldByName(QStringLiteral("CIDADE")).IsNull())
            PAdicionaDivergencia(QStringLiteral("Cidade do fornecedor ") + n.nome + QStringLiteral(" não foi encontrada!!!"));
        // Models "08" and "10" are booked as transport bills. Their CFOP is not side-checked here,
        // and they go to record 70.
        const bool conhecimento = n.modelo == QLatin1String("08") || n.modelo == QLatin1String("10");
        if (!conhecimento)
            n.cfop = FCfopEntradaNoEstado(n, n.cfop, QStringLiteral("Nota Fiscal "), estado);

        // Items of the invoice, from the month's read.
        const std::vector<TItemEntrada>& itens = itensDasNotas.Da(Chave({n.codEmpresa, n.numeroNf, n.codFornec}));
        const bool semItens = itens.empty();
        // cfop3 is the CFOP's digits two to four: "1556" gives "556".
        const QString cfop3 = n.cfop.mid(1, 3);
        // The size test matters because QString::contains is true for an empty string, and a short
        // code such as "155" gives "55", which also occurs in the list. An invoice without items
        // whose model is not listed gets neither branch, only the expenses and freight lines.
        const bool soCabecalho =
            (semItens && QStringLiteral("01/02/03/04/06/08/10/21/22/55").contains(n.modelo)) ||
            (LancaCabecalhoCfop551a557 && QStringLiteral("551/552/553/554/555/556/557/").contains(cfop3) && cfop3.size() == 3);
        if (soCabecalho)
            PNotaEntradaSoCabecalho(n, conhecimento);
        else if (!semItens)
            PNotaEntradaItens(itens, n);
        // Runs after the item loop, so n.cfop is by now the last item's CFOP and n.parteBaseFrete
        // the last ST item's freight share.
        PNotaEntradaDespesas(n, estado);
    }
    // Both reads walk the same invoices in the same order: items left over
    // would be items booked under no invoice.
    const QString sobra = itensDasNotas.Sobra();
    // Of what Sobra returns, the second field split by 0x1f is kept; in the key order above that
    // is the invoice number.
    if (!sobra.isEmpty())
        throw ESintegra{QStringLiteral("Itens da nota ") + sobra.section(QChar(0x1f), 1, 1).trimmed() +
                        QStringLiteral(" lidos fora da ordem das notas recebidas.")};
}

// The invoice's header from the current row of the invoices' read; the
// number, the IPI book flag and the state of the document being booked.
void TDMSintegra::PLeNotaEntrada(TQuery& notas, TCampos& campoNota, const QString& tabela, TNotaEntrada& n)
{
    // Besides filling n, sets NumeroAtual, GeraLivroIpiAtual and m_ufParte. These members hold
    // this invoice's values until the next invoice is read.
    const auto s = [&campoNota](const char* nome) { return campoNota(nome).AsString(); };
    const auto v = [&campoNota](const char* nome) { return campoNota(nome).AsFloat(); };
    // The label given here is compared in PNotaEntradaItens to pick the materials' rules, and is
    // passed on to record 54.
    n.tabela = tabela == QLatin1String("NFENTRCMAT") ? QStringLiteral("Materiais") : QStringLiteral("Produto");
    n.codEmpresa = s("CODEMPRESA");
    n.numeroNf = s("NUMERONF");
    n.codFornec = s("CODFORNEC");
    const QDate entrada = notas.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
    n.data = TextoData(entrada, TFormaData::AAAAMMDD);
    n.dataEntrada = TextoData(entrada, TFormaData::DD_MM_AAAA);
    n.dataEmissao = TextoData(notas.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate(), TFormaData::DD_MM_AAAA);
    n.obs = s("OBSLIVROFISCAL");
    // Separators are removed and the result is put to width 14 by ZeroEsquerda.
    n.cnpj = ZeroEsquerda(Limpa(s("CGCCPF"), {"-", "/", "."}), 14);
    n.ie = FAjustaEsquerda(Limpa(s("INSCEST"), {" ", "-", ".", "/"}), 14);
    n.uf = s("ESTADO");
    // Keeps the last six characters of what FSoNumeros returns, put to width 6. This number also
    // names the invoice in the progress text and divergence messages.
    n.numero = ZeroEsquerda(FSoNumeros(n.numeroNf).right(6), 6);
    NumeroAtual = n.numero;
    // A blank model is booked as "01".
    n.modelo = s("MODELO").trimmed().isEmpty() ? QStringLiteral("01") : ZeroEsquerda(s("MODELO"), 2);
    n.serie = s("SERIE");
    // With NOP in the form cccc/cccc, the 19 characters hold four codes at positions 0, 5, 10 and
    // 15, the slots FCfopItemEntrada compares. A null NOP2 leaves blanks in the last two slots.
    n.nop = tabela == QLatin1String("NFENTRCMAT")
                ? s("NOP")
                : (s("NOP") + QLatin1Char('/') +
                   (notas.FieldByName(QStringLiteral("NOP2")).IsNull() ? QStringLiteral("    /    ") : s("NOP2")))
                      .left(19);
    // The header's CFOP is the first code of nop, turned to the entry side.
    n.cfop = CfopEntrada(n.nop.left(4));
    // Kept apart because PNotaEntradaItens overwrites n.cfop per item, while the charges' record
    // 50 needs the header's code.
    n.cfopDespesas = n.cfop;
    n.codEmitente = n.codFornec;
    n.nome = s("NOME");
    n.especie = s("ESPECIENF");
    n.geraLivros = s("GERALIVROS");
    n.geraLivroIpi = s("GERALIVROIPI");
    // A blank or non-numeric flag gives 0.
    GeraLivroIpiAtual = n.geraLivroIpi.trimmed().toInt();
    n.ipiIncideFrete = s("IPIINCIDEFRETE");
    n.tpOperacao = s("TPOPERACAO");
    n.totalNf = v("TOTALNF");
    n.baseIcm = v("BASEICM");
    n.totalIcm = v("TOTALICM");
    n.isentoIcm = v("ISENTOICM");
    n.outrasIcm = v("OUTRASICM");
    n.totalIpi = v("TOTALIPI");
    n.descPerc = v("DESCPERC");
    n.descVlrNf = v("DESCVLRNF");
    n.freteNf = v("FRETENF");
    n.baseIcmFreteNf = v("BASEICMFRETENF");
    n.aliqIcmFreteNf = v("ALIQICMFRETENF");
    n.encargos = v("ENCARGOS");
    n.aliqIcmsEncargos = v("ALIQICMSENCARGOS");
    n.encNaoTribut = v("ENCNAOTRIBUT");
    n.ipiEncargos = v("IPIENCARGOS");
    n.icmSubstit = v("ICMSUBSTIT");
    n.icmsStRepassar = v("ICMSSTREPASSAR");
    n.icmsStComplementar = v("ICMSSTCOMPLEMENTAR");
    m_ufParte = n.uf;
}

// A CFOP of the other side of the state line than the supplier's is noted
// and turned to the supplier's side.
QString TDMSintegra::FCfopEntradaNoEstado(const TNotaEntrada& n, QString cfop, const QString& prefixo,
                                         const QString& estado)
{
    // Compares the company's state with the supplier's trimmed state. Company "SP", supplier "RJ"
    // and "1102" give a divergence and "2102". CFOPs starting with other digits are left as they
    // are.
    if (estado != n.uf.trimmed() && cfop.startsWith(QLatin1Char('1'))) {
        PAdicionaDivergencia(prefixo + n.numero + QStringLiteral(", Serie ") + n.serie +
                             QStringLiteral(" com natureza de operação dentro do estado para fornecedor fora do estado"));
        cfop = QLatin1Char('2') + cfop.mid(1);
    } else if (estado == n.uf.trimmed() && cfop.startsWith(QLatin1Char('2'))) {
        PAdicionaDivergencia(prefixo + n.numero + QStringLiteral(", Serie ") + n.serie +
                             QStringLiteral(" com natureza de operação fora do estado para fornecedor dentro do estado"));
        cfop = QLatin1Char('1') + cfop.mid(1);
    }
    return cfop;
}

// An invoice booked by its header alone: a transport bill (record 70) or
// an invoice (records 50, and 51 for an IPI return).
void TDMSintegra::PNotaEntradaSoCabecalho(const TNotaEntrada& n, bool conhecimento)
{
    // Operation types "C" and "D" derive the untaxed part as total minus base. With total 100 and
    // base 80 that is isenta 20 when geraLivros is "0", else outras 20. Other types take the
    // invoice's stored isento and outras values.
    double totalH = n.totalNf, base = n.baseIcm, icms = n.totalIcm, ipi = n.totalIpi, isenta = 0, outras = 0;
    if (n.tpOperacao == QLatin1String("C") || n.tpOperacao == QLatin1String("D")) {
        // For "D", an IPI equal to a positive total zeroes the total, so records 50 and 51 below
        // carry total 0.
        if (n.tpOperacao == QLatin1String("D") && ipi == totalH && ipi > 0) {
            totalH = 0;
        } else if (n.geraLivros == QLatin1String("0")) {
            isenta = MaiorZero(totalH - base);
        } else {
            outras = MaiorZero(totalH - base);
        }
    } else {
        isenta = n.isentoIcm;
        outras = n.outrasIcm;
    }
    // A transport bill gives record 70 (and 88SP04 with SAPI) and returns before records 50 and
    // 51. A blank IE is written as "ISENTO" here but not on record 50.
    if (conhecimento) {
        PAdicionaRegistro70(n.cnpj, n.ie.trimmed().isEmpty() ? QStringLiteral("ISENTO") : n.ie, n.data, n.uf,
                            n.modelo, n.serie, QStringLiteral("  "), n.numero, n.cfop,
                            FreteProprioCifFob2 ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("N"),
                            totalH, base, icms, isenta, outras, n.codEmitente, n.nome, n.dataEntrada,
                            n.dataEmissao, n.obs, n.especie);
        if (Opcoes.CkSapi)
            PAdicionaRegistro88SP04(n.cnpj, n.ie.trimmed().isEmpty() ? QStringLiteral("ISENTO") : n.ie, n.data,
                                    n.uf, n.modelo, n.serie, QStringLiteral("  "), n.numero, n.cfop,
                                    FreteProprioCifFob2 ? QStringLiteral("2") : QStringLiteral("1"),
                                    QStringLiteral("N"), QStringLiteral("0000"), QStringLiteral("0000"), totalH,
                                    base, icms, isenta, outras);
        return;
    }
    // Record 51 needs type "D" with IPI, UsarIPI set and an IPI book flag other than "2".
    if (n.tpOperacao == QLatin1String("D") && ipi > 0 && UsarIPI && n.geraLivroIpi != QLatin1String("2"))
        PAdicionaRegistro51(n.cnpj, n.ie, n.data, n.uf, n.serie, n.numero, n.cfop, totalH, totalH, ipi, 0,
                            0, 0, QStringLiteral("N"), n.dataEntrada, n.codEmitente, n.especie);
    PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop,
                        QStringLiteral("T"), totalH, base, 0, QStringLiteral("0000"), icms, isenta, outras,
                        QStringLiteral("N"), n.nome, n.obs, n.dataEntrada, n.dataEmissao, n.codEmitente,
                        n.especie);
    if (Opcoes.CkSapi)
        PAdicionaRegistro88SP03(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop,
                                QStringLiteral("T"), totalH, base, QStringLiteral("0000"), icms, isenta,
                                outras, QStringLiteral("N"), QStringLiteral("0000"));
}

// Expenses line and freight line.
void TDMSintegra::PNotaEntradaDespesas(const TNotaEntrada& n, const QString& estado)
{
    // The CST is blank when CodigoConvenio is 3, else "000", for both records 54 written here.
    const QString cst = CodigoConvenio == 3 ? QStringLiteral("   ") : QStringLiteral("000");
    // Taxed and untaxed charges together go to one record 54 with item "999". It carries n.cfop,
    // which after the item loop is the last item's code.
    if (n.encargos + n.encNaoTribut > 0)
        PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, cst, QStringLiteral("999"), FEspacos(14), 1,
                            n.encargos + n.encNaoTribut, 0, 0, 0, 0, QStringLiteral("0000"), n.tabela);
    if (n.freteNf <= 0)
        return;
    // Rebuilds the freight CFOP from the header's nop, since n.cfop may have been overwritten by
    // the items.
    const QString cfop = FCfopEntradaNoEstado(n, CfopEntrada(n.nop.left(4)), QStringLiteral("Nota Fiscal de Entrada "), estado);
    double base = 0, icms = 0, isenta = 0, outras = 0;
    QString aliq = QStringLiteral("0000");
    // With freight 50, freight base 50, parteBaseFrete 10 and rate 12: base 40, ICMS 4.8, rate
    // text from 1200 at width 4, and 10 left for isenta/outras. geraLivros "3" leaves the whole
    // freight untaxed.
    if (n.aliqIcmFreteNf > 0 && n.geraLivros != QLatin1String("3")) {
        base = MaiorZero(n.baseIcmFreteNf - n.parteBaseFrete);
        icms = n.aliqIcmFreteNf * base / 100;
        if (base > 0)
            aliq = FNumeroParaTextoFixo(4, 0, n.aliqIcmFreteNf * 100);
    }
    (n.geraLivros == QLatin1String("0") ? isenta : outras) = MaiorZero(n.freteNf - base);
    PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, cfop, QStringLiteral("T"),
                        n.freteNf, base, 0, aliq, icms, isenta, outras, QStringLiteral("N"), n.nome, n.obs,
                        n.dataEntrada, n.dataEmissao, n.codEmitente, n.especie);
    // Freight also gets its own record 54 as item "991", carrying the freight base and rate.
    PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, cfop, cst, QStringLiteral("991"), FEspacos(14), 1,
                        n.freteNf, 0, base, 0, 0, aliq, QString());
}

// The totals of an invoice's items: all of them and the ST ones, and
// whether the product's ST flag marks an ST item (else the item's own).
struct TDMSintegra::TTotaisItensEntrada {
    double totalItens = 0, totalSt = 0;
    bool stDoProduto = false;
};

// The figures of one item as they are worked out, in the order the book
// lines need them.
struct TDMSintegra::TContaItemEntrada {
    // parte starts as the item's share of all items and is replaced by its share of the ST items
    // in PStItemEntrada. Later lines of the same item see the replaced value.
    double totalItem = 0, percBase = 0, parte = 0, liquido = 0, desconto = 0, base = 0, baseIpi = 0, ipi = 0,
           naoTributadoOutras = 0, total = 0, icms = 0, baseSt = 0, st = 0, baseStFora = 0, stFora = 0, isenta = 0,
           outras = 0;
    QString aliq;
    bool itemSt = false;
};

// Sums quantity × price over the items. ST items are picked by the product's flag for materials
// and by the item's flag for products. With no ST on the invoice (ICMSUBSTIT ≤ 0) the ST total is
// 0, so no item is worked as ST. For products where no item is flagged but the invoice has ST, the
// products' flags are used instead and stDoProduto is set.
TDMSintegra::TTotaisItensEntrada TDMSintegra::FTotaisItensEntrada(const std::vector<TItemEntrada>& itens,
                                                                  const TNotaEntrada& n, bool materiais)
{
    TTotaisItensEntrada t;
    double totalStProduto = 0;
    for (const TItemEntrada& i : itens) {
        const double valor = i.quantidade * i.precoNf;
        t.totalItens += valor;
        const bool stItem = materiais ? i.subStribProduto == QLatin1String("S") : i.subStrib == QLatin1String("S");
        if (stItem)
            t.totalSt += valor;
        if (i.subStribProduto == QLatin1String("S"))
            totalStProduto += valor;
    }
    t.stDoProduto = materiais;
    if (n.icmSubstit <= 0) {
        t.totalSt = 0;
    } else if (t.totalSt == 0 && !materiais) {
        t.totalSt = totalStProduto;
        t.stDoProduto = true;
    }
    return t;
}

// The per-item steps depend on their order. The base is set before the IPI may add to it, the
// charges use the first parte, the ICMS is taken after the IPI step, the ST step may clear ICMS
// and base, isenta/outras follow, and the lines are written last. Each invoice starts a fresh set
// of products handled for ST outside the invoice.
void TDMSintegra::PNotaEntradaItens(const std::vector<TItemEntrada>& itens, TNotaEntrada& n)
{
    const bool materiais = n.tabela == QLatin1String("Materiais");
    const TTotaisItensEntrada t = FTotaisItensEntrada(itens, n, materiais);
    QSet<QString> tratados;
    int contador = 0;
    for (const TItemEntrada& i : itens) {
        TContaItemEntrada c;
        c.totalItem = i.quantidade * i.precoNf;
        // 17% gives the rate text from 1700 at width 4. A zero item base gives "0000" whatever the
        // rate.
        c.aliq = i.baseIcm == 0 ? QStringLiteral("0000") : FNumeroParaTextoFixo(4, 0, i.aliqIcm * 100);
        // BASEICM is used as a percentage of the amount (divided by 100 below), and only when the
        // item has a rate.
        c.percBase = i.aliqIcm > 0 ? i.baseIcm : 0;
        // Written into the header so every record of this item carries it. After the loop n.cfop
        // holds the last item's code.
        n.cfop = FCfopItemEntrada(i, n);
        // Items worth 300 and 100 get 0.75 and 0.25. A zero items total gives 0, so no share of
        // charges, freight or value discount.
        c.parte = t.totalItens != 0 ? c.totalItem / t.totalItens : 0;
        // Quantity 2 at 50 with unit discount 5 gives 90. A 10% invoice discount makes 81, and a
        // value discount of 20 with parte 0.5 makes 71, so desconto is 29.
        c.liquido = c.totalItem - i.quantidade * i.descVlr;
        c.liquido = c.liquido * (1 - n.descPerc / 100);
        c.liquido = c.liquido - n.descVlrNf * c.parte;
        c.desconto = c.totalItem - c.liquido;
        // When the header's base exceeds its total and a value discount exists, the base is taken
        // on the gross item total rather than on the net.
        c.base = (n.baseIcm > n.totalNf && n.descVlrNf > 0) ? c.totalItem * c.percBase / 100
                                                              : c.liquido * c.percBase / 100;
        c.itemSt = (t.stDoProduto ? i.subStribProduto : i.subStrib) == QLatin1String("S");
        if (n.encargos > 0)
            PEncargosItemEntrada(i, n, t, c);
        PIpiItemEntrada(i, n, c);
        // Taken after the IPI step, so an IPI added into the base for tipoFisc "1" is taxed too.
        c.icms = i.aliqIcm * c.base / 100;
        PStItemEntrada(i, n, t, c, tratados);
        PIsentaOutrasItemEntrada(i, n, c);
        PLancaItemEntrada(i, n, t, c, materiais, ++contador);
    }
}

// The item's CFOP: the header's when it has none (a CFOP the header does
// not name is noted), as an entry, on the supplier's side of the state line.
QString TDMSintegra::FCfopItemEntrada(const TItemEntrada& i, const TNotaEntrada& n)
{
    // A blank item CFOP falls back to the header's first code. The raw code is compared with the
    // four slots of nop; a mismatch is only noted and the item keeps its own code.
    QString cfop = i.cfop.trimmed().isEmpty() ? n.nop.left(4) : i.cfop;
    bool achou = false;
    for (int p : {0, 5, 10, 15})
        achou = achou || n.nop.mid(p, 4) == cfop;
    if (!achou)
        PAdicionaDivergencia(QStringLiteral("Nota Fiscal de entrada ") + n.numero + QStringLiteral(", Serie ") + n.serie +
                             QStringLiteral(" com natureza de operação dos itens diferente do cabeçalho"));
    return FCfopEntradaNoEstado(n, CfopEntrada(cfop), QStringLiteral("Nota Fiscal de Entrada "),
                                DadosEmpresa.Estado.trimmed());
}

// The item's share of the invoice's charges: a record 50 of the expenses'
// CFOP.
void TDMSintegra::PEncargosItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, const TTotaisItensEntrada& t,
                                       const TContaItemEntrada& c)
{
    // One record 50 per item with the header's CFOP for its share of the taxed charges. With the
    // "IPI always in outras" parameter set to "S" there is no base. Otherwise the charges' rate is
    // used, or the item's own rate with its base percentage. Charges 40 with parte 0.25 and rate
    // 12 give base 10 and ICMS 1.2.
    const QString& ipiSempreOutras = m_ipiSempreOutras;
    double baseEnc = 0, icmsEnc = 0;
    QString aliqEnc = QStringLiteral("0000");
    if (ipiSempreOutras != QLatin1String("S")) {
        if (n.aliqIcmsEncargos > 0) {
            baseEnc = n.encargos * c.parte;
            icmsEnc = n.aliqIcmsEncargos * baseEnc / 100;
            aliqEnc = FNumeroParaTextoFixo(4, 0, n.aliqIcmsEncargos * 100);
        } else {
            baseEnc = n.encargos * c.parte * c.percBase / 100;
            icmsEnc = i.aliqIcm * baseEnc / 100;
            aliqEnc = FNumeroParaTextoFixo(4, 0, i.aliqIcm * 100);
        }
    }
    // An ST item carries no ICMS of its own on the charges either.
    if (t.totalSt > 0 && c.itemSt) {
        baseEnc = icmsEnc = 0;
        aliqEnc = QStringLiteral("0000");
    }
    double isentaEnc = 0, outrasEnc = 0;
    if (n.geraLivros == QLatin1String("0") && ipiSempreOutras != QLatin1String("S"))
        isentaEnc = MaiorZero(n.encargos * c.parte - baseEnc);
    else
        outrasEnc = MaiorZero(n.encargos * c.parte - baseEnc);
    // When geraLivros is "3" a positive base is moved into the outras column and written with no
    // base, rate or ICMS.
    if (baseEnc > 0 && n.geraLivros == QLatin1String("3"))
        PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfopDespesas,
                            QStringLiteral("T"), n.encargos * c.parte, 0, 0, QStringLiteral("0000"), 0, isentaEnc,
                            baseEnc + outrasEnc, QStringLiteral("N"), n.nome, n.obs, n.dataEntrada,
                            n.dataEmissao, n.codEmitente, n.especie);
    else
        PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfopDespesas,
                            QStringLiteral("T"), n.encargos * c.parte, baseEnc, 0, aliqEnc, icmsEnc, isentaEnc,
                            outrasEnc, QStringLiteral("N"), n.nome, n.obs, n.dataEntrada, n.dataEmissao,
                            n.codEmitente, n.especie);
}

// The item's IPI (on the freight too when the operation says so), the part
// of it that goes to the ICMS base or to "outras", and the item's total.
void TDMSintegra::PIpiItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, TContaItemEntrada& c)
{
    // Base 100 at 10% gives 10. A 4 of IPI on the charges with parte 0.25 adds 1, giving 11. The
    // unit discount lowers the base only when CONSIDERADESCONTOIPI is "S"; the invoice's percent
    // discount always does.
    const QString& ipiSempreOutras = m_ipiSempreOutras;
    const double aliqIpi = i.aliqIpi;
    c.baseIpi = 0;
    if (aliqIpi > 0) {
        c.baseIpi = c.totalItem;
        if (m_consideraDescontoIpi == QLatin1String("S"))
            c.baseIpi -= i.quantidade * i.descVlr;
        c.baseIpi *= 1 - n.descPerc / 100;
    }
    c.ipi = aliqIpi * c.baseIpi / 100 + n.ipiEncargos * c.parte;
    // With IPI on freight, the item's freight share joins the base only for items with a rate; the
    // tax line adds nothing when the rate is 0.
    if (n.ipiIncideFrete == QLatin1String("S")) {
        if (aliqIpi > 0)
            c.baseIpi += n.freteNf * c.parte;
        c.ipi += aliqIpi * n.freteNf * c.parte / 100;
    }
    c.naoTributadoOutras = ipiSempreOutras == QLatin1String("S") ? n.encNaoTribut * c.parte : 0;
    // tipoFisc "1" with a base percentage puts the IPI into the ICMS base. Otherwise, under the
    // "always outras" parameter, it goes to the untaxed-outras amount.
    if (i.tipoFisc == QLatin1String("1") && c.percBase > 0)
        c.base += c.ipi;
    else if (ipiSempreOutras == QLatin1String("S"))
        c.naoTributadoOutras += c.ipi;
    // The item's total is its share of the untaxed charges plus the net value plus IPI. Taxed
    // charges stay out of it, since they have their own record 50.
    c.total = n.encNaoTribut * c.parte + c.liquido + c.ipi;
}

// Tax substitution inside and outside the invoice: an item with ST has no
// ICMS of its own.
void TDMSintegra::PStItemEntrada(const TItemEntrada& i, TNotaEntrada& n, const TTotaisItensEntrada& t,
                                 TContaItemEntrada& c, QSet<QString>& tratados)
{
    // baseSoma adds shares of the charges and the freight base to the net value. For tipoFisc "3"
    // it adds the invoice's whole IPI, not the item's share.
    const auto baseSoma = [&]() {
        double b = n.encargos * c.parte + c.liquido + n.baseIcmFreteNf * c.parte;
        if (i.tipoFisc == QLatin1String("3"))
            b += n.totalIpi;
        return b;
    };
    const double lucroProduto = i.lucroSubstribProduto;
    if (t.totalSt > 0 && c.itemSt) {
        // The margin is the item's, else the product's, else 30; the base percentage is the
        // item's, else 100. baseSoma 100 with margin 40 gives an ST base of 140.
        const double mva = i.lucroSubstrib > 0 ? i.lucroSubstrib : lucroProduto > 0 ? lucroProduto : 30;
        const double percSt = i.baseSt > 0 ? i.baseSt : 100;
        c.baseSt = baseSoma() * percSt / 100 * (1 + mva / 100);
        // Overwritten by each ST item, so after the loop PNotaEntradaDespesas subtracts the last
        // ST item's share.
        n.parteBaseFrete = n.baseIcmFreteNf * c.parte;
        if (i.valorSubstrib > 0) {
            c.st = i.valorSubstrib;
        } else {
            // From here parte is the item's share of the ST items. Item 100 of an ST total of 400
            // with ICMSUBSTIT 80 gives 20, and the freight share in record 51 also uses this
            // parte.
            c.parte = c.totalItem / t.totalSt;
            c.st = n.icmSubstit * c.parte;
        }
        c.total += c.st;
    }
    // Any ST base clears the item's own ICMS, base and rate.
    if (c.baseSt > 0) {
        c.aliq = QStringLiteral("0000");
        c.base = 0;
        c.icms = 0;
    } else if (i.valorStForaNf > 0) {
        const QString& codProd = i.codProd;
        // Only the first item of a product in this invoice reads its ST-outside row. Later items
        // of the same product get no base or value outside, but still have their ICMS cleared.
        if (!tratados.contains(codProd)) {
            tratados.insert(codProd);
            auto f = m_consultas.Abre(ZeZidivud(),
                          QStringLiteral("SELECT LUCROSTFORANF, BASESTFORANF, ALIQSTFORANF, VALORSTFORANF FROM "
                                         "NFENTRIICMSST WHERE NUMERONF = :PNumeroNf AND CODEMPRESA = :PCodEmpresa "
                                         "AND CODFORNEC = :PCodFornec AND CODPROD = :PCodProd"),
                          {n.numeroNf, n.codEmpresa, n.codFornec, codProd});
            if (!f->IsEmpty()) {
                const double lucro = f->FieldByName(QStringLiteral("LUCROSTFORANF")).AsFloat();
                const double percSt = f->FieldByName(QStringLiteral("BASESTFORANF")).AsFloat();
                const double mva = lucro > 0 ? lucro : lucroProduto > 0 ? lucroProduto : 30;
                c.baseStFora = baseSoma() * (percSt > 0 ? percSt : 100) / 100 * (1 + mva / 100);
                n.parteBaseFrete = n.baseIcmFreteNf * c.parte;
                c.stFora = f->FieldByName(QStringLiteral("VALORSTFORANF")).AsFloat();
            }
        }
        c.aliq = QStringLiteral("0000");
        c.base = 0;
        c.icms = 0;
    }
}

// What is not ICMS base goes to "isenta" or "outras" by the tax situation
// (or by the operation when the item has none); an operation that books no
// ICMS puts the base in "outras".
void TDMSintegra::PIsentaOutrasItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, TContaItemEntrada& c)
{
    // Without a CST or its flag, the operation decides (geraLivros "0" means isenta). With them,
    // flag "0" on a non-ST item means isenta. Total 110, base 80 and untaxed-outras 5 give isenta
    // 25 and outras 5; otherwise outras 30.
    const QString& isentoOutras = i.isentoOutras;
    const bool regraIsenta = (i.codTribut.trimmed().isEmpty() || isentoOutras.trimmed().isEmpty())
                                 ? n.geraLivros == QLatin1String("0")
                                 : (isentoOutras == QLatin1String("0") && i.subStrib != QLatin1String("S"));
    if (regraIsenta) {
        c.isenta = MaiorZero(c.total - c.base - c.naoTributadoOutras);
        c.outras = c.naoTributadoOutras;
    } else {
        c.outras = MaiorZero(c.total - c.base);
    }
    // An operation with geraLivros "3" books no ICMS: the base moves to outras and base, ICMS and
    // rate are cleared.
    if (c.base > 0 && n.geraLivros == QLatin1String("3")) {
        c.outras += c.base;
        c.base = 0;
        c.icms = 0;
        c.aliq = QStringLiteral("0000");
    }
}

// The item's book lines: 50, 51 (IPI), 53 (ST), the 88 of the GAM and the
// SAPI, and its record 54 as the item numbered contador.
void TDMSintegra::PLancaItemEntrada(const TItemEntrada& i, const TNotaEntrada& n, const TTotaisItensEntrada& t,
                                    TContaItemEntrada& c, bool materiais, int contador)
{
    // A blank CST is written as "000"; otherwise the trimmed code is put to width 3.
    const QString cst = i.codTribut.trimmed().isEmpty() ? QStringLiteral("000") : ZeroEsquerda(i.codTribut.trimmed(), 3);
    PAdicionaRegistro50(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("T"), c.total,
                        c.base, c.st, c.aliq, c.icms, c.isenta, c.outras, QStringLiteral("N"), n.nome, n.obs,
                        n.dataEntrada, n.dataEmissao, n.codEmitente, n.especie);
    if (n.geraLivroIpi != QLatin1String("2") && UsarIPI) {
        double ipiIsenta = 0, ipiOutras = 0, aliqIpiLivro = i.aliqIpi;
        double totalLivro = c.total;
        if (n.ipiIncideFrete == QLatin1String("S") && i.aliqIpi > 0)
            totalLivro += n.freteNf * c.parte;
        // Flag "3" puts the whole total in outras and zeroes the IPI. This zeroed c.ipi also
        // reaches record 54 below, whose value then keeps the IPI amount.
        if (n.geraLivroIpi == QLatin1String("3")) {
            ipiOutras = totalLivro;
            c.baseIpi = 0;
            c.ipi = 0;
            aliqIpiLivro = 0;
        } else if (n.geraLivroIpi == QLatin1String("0")) {
            // The IPI book's untaxed part is the book total less the IPI base and the IPI itself,
            // clamped at 0.
            ipiIsenta = MaiorZero(totalLivro - c.baseIpi - c.ipi);
        } else {
            ipiOutras = MaiorZero(totalLivro - c.baseIpi - c.ipi);
        }
        PAdicionaRegistro51(n.cnpj, n.ie, n.data, n.uf, n.serie, n.numero, n.cfop, c.total, c.baseIpi, c.ipi,
                            aliqIpiLivro, ipiIsenta, ipiOutras, QStringLiteral("N"), n.dataEntrada, n.codEmitente,
                            n.especie);
    }
    // Products are written under the code PVerificaProduto returns; materials under their own
    // code.
    const QString codigo = materiais ? i.codProd : PVerificaProduto(i.codProd);
    // The item's position in its invoice, 1 giving "001" by ZeroEsquerda.
    const QString item = ZeroEsquerda(QString::number(contador), 3);
    // Written when there is ST inside or outside the invoice. The last field is " " when the item
    // carries its own ST value, else "4".
    if (c.baseSt + c.baseStFora > 0)
        PAdicionaRegistro53(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("T"),
                            c.baseSt + c.baseStFora, c.st + c.stFora, 0, QStringLiteral("N"),
                            i.valorSubstrib > 0 ? QStringLiteral(" ") : QStringLiteral("4"));
    if (Opcoes.CkGam) {
        const QString sef = PBuscaCodTabSef(codigo);
        // 88C and 88D need a SEF code and ST on the invoice. The repass and complement amounts are
        // split by the item's share of the ST items. 88E is written for every item, even with an
        // empty code.
        if (!sef.isEmpty() && t.totalSt > 0) {
            const double parteSt = c.totalItem / t.totalSt;
            PAdicionaRegistro88C(n.cnpj, n.modelo, n.serie, QStringLiteral("  "), n.numero, n.cfop, item, codigo,
                                 i.quantidade, c.baseSt, n.icmsStRepassar * parteSt, n.icmsStComplementar * parteSt);
            PAdicionaRegistro88D(n.cnpj, n.ie, n.uf, n.modelo, n.serie, QStringLiteral("  "), n.numero, n.cfop, n.data,
                                 n.data);
        }
        PAdicionaRegistro88E(DadosEmpresa.CGC, DadosEmpresa.InscEst, codigo, sef);
    }
    if (Opcoes.CkSapi) {
        // Materials take rate 0; products take the one FAliquotaInternaProduto returns for their
        // code.
        const double interna = materiais ? 0 : FAliquotaInternaProduto(codigo);
        PAdicionaRegistro88SP03(n.cnpj, n.ie, n.data, n.uf, n.modelo, n.serie, n.numero, n.cfop, QStringLiteral("T"),
                                c.total, c.base, c.aliq, c.icms, c.isenta, c.outras, QStringLiteral("N"),
                                FNumeroParaTextoFixo(4, 0, interna));
    }
    // The value is the total less ST and IPI, which is the net value plus the share of untaxed
    // charges.
    PAdicionaRegistro54(n.cnpj, n.modelo, n.serie, n.numero, n.cfop, cst, item, codigo, i.quantidade,
                        c.total - c.st - c.ipi, c.desconto, c.base, c.baseSt, c.ipi, c.aliq, n.tabela);
}

// Books the freight bills entered on received invoices, from both tables in one UNION ALL read on
// the main connection. Freight must be positive, the bill not CIF 'C' and the operation not '2'.
// The materials' half fixes situation '3', series blank and species 'CTR'.
void TDMSintegra::PVerificaConhecimentos()
{
    const QString passo = QStringLiteral("Verificando Conhecimento de Transporte");
    Passo(passo);
    const QString colunas = QStringLiteral(
        "C.FRETECONHEC, C.ICMCONHEC, C.BASEICMCONHEC, C.NOPFRETECONHEC, C.NUMEROCONHEC, C.CIFFOB, C.DT_ENTRADA, "
        "T.ESTADO, T.CGCCPF, T.INSCEST, T.CODEMFORNECE, T.NOME, CT.CIDADE, CF.ESTADO AS ESTADOFORNECE, ");
    const QString filtro = QStringLiteral(
        " C JOIN CDOPERC O ON O.CODOPER = C.CODOPER JOIN FORNECE F ON F.CODFORNEC = C.CODFORNEC "
        "JOIN TRANSPT T ON T.CODTRANSPT = C.CODTRANSPT LEFT JOIN CIDADES CT ON CT.CODCIDADE = T.CODCIDADE "
        "LEFT JOIN CIDADES CF ON CF.CODCIDADE = F.CODCIDADE "
        "WHERE C.FRETECONHEC > 0 AND COALESCE(O.GERALIVROS, '') <> '2' AND COALESCE(C.CIFFOB, '') <> 'C' "
        "AND C.CODEMPRESA = :PCodEmpresa AND C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim");
    const QString sql =
        QStringLiteral("SELECT ") + colunas +
        QStringLiteral("C.DT_EMISSAOCONHEC AS DT_EMISSAOFRETE, '3' AS SITFRETECONHEC, '  ' AS SERIEFRETECONHEC, "
                       "'CTR' AS ESPECIECONHEC FROM NFENTRCMAT") +
        filtro + QStringLiteral(" UNION ALL SELECT ") + colunas +
        QStringLiteral("C.DT_CONHECFRETE AS DT_EMISSAOFRETE, C.SITFRETECONHEC, C.SERIEFRETECONHEC, C.ESPECIECONHEC FROM NFENTRC") +
        filtro;
    const QString emp = LoginContext().CodEmpresa;
    const QVariant ini = DataParam(Data(Opcoes.DataIni)), fim = DataParam(Data(Opcoes.DataFim));
    // Each half has its own three parameters in the filter's order (company, start, end), so the
    // list repeats them.
    auto q = Abre(ZeZidivud(), sql, {emp, ini, fim, emp, ini, fim});
    const int total = q->RecordCount();
    int atual = 0;
    const QString estado = DadosEmpresa.Estado.trimmed();
    for (q->First(); !q->Eof(); q->Next()) {
        const auto s = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsString(); };
        const auto v = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome)).AsFloat(); };
        const QString nome = s("NOME");
        if (q->FieldByName(QStringLiteral("CIDADE")).IsNull())
            PAdicionaDivergencia(QStringLiteral("Cidade do cliente ") + nome + QStringLiteral(" não foi encontrada!!!"));
        // FAjustaDireita to 6, then ZeroEsquerda to width 6.
        const QString numero = ZeroEsquerda(FAjustaDireita(s("NUMEROCONHEC"), 6), 6);
        NumeroAtual = numero;
        Passo(passo + QLatin1Char(' ') + numero, ++atual, total);
        const QString cnpj = ZeroEsquerda(Limpa(s("CGCCPF"), {"-", "/", "."}), 14);
        QString ie = FAjustaEsquerda(Limpa(s("INSCEST"), {" ", "-", ".", "/"}), 14);
        if (ie.trimmed().isEmpty())
            ie = QStringLiteral("ISENTO");
        const QString uf = s("ESTADO");
        m_ufParte = uf;
        const QDate entrada = q->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
        const QString serie = s("SERIEFRETECONHEC").trimmed();
        // Species starting with "CTA" give model "10"; everything else, including the materials'
        // fixed 'CTR', gives "08".
        const QString modelo = s("ESPECIECONHEC").startsWith(QLatin1String("CTA")) ? QStringLiteral("10") : QStringLiteral("08");
        QString cfop = s("NOPFRETECONHEC").left(4);
        // An exit-side code (first digit above '4') is turned by the invoice supplier's state, not
        // the carrier's. The check below then compares it with the carrier's state. Company "SP",
        // supplier "RJ" and "5353" give "2353"; a carrier in "SP" then notes a divergence and
        // makes it "1353".
        if (!cfop.isEmpty() && cfop.at(0) > QLatin1Char('4'))
            cfop = (estado != s("ESTADOFORNECE").trimmed() ? QStringLiteral("2") : QStringLiteral("1")) + cfop.mid(1);
        PVerificaCfopBranco(cfop);
        if (estado != uf.trimmed() && cfop.startsWith(QLatin1Char('1'))) {
            PAdicionaDivergencia(QStringLiteral("Conhecimento ") + numero + QStringLiteral(", Serie ") + serie +
                                 QStringLiteral(" com natureza de operação dentro do estado para fornecedor fora do estado"));
            cfop = QLatin1Char('2') + cfop.mid(1);
        } else if (estado == uf.trimmed() && cfop.startsWith(QLatin1Char('2'))) {
            PAdicionaDivergencia(QStringLiteral("Conhecimento ") + numero + QStringLiteral(", Serie ") + serie +
                                 QStringLiteral(" com natureza de operação fora do estado para fornecedor dentro do estado"));
            cfop = QLatin1Char('1') + cfop.mid(1);
        }
        // Only FOB ("F") books a base and ICMS. The untaxed part is still freight minus
        // BASEICMCONHEC either way: freight 100 with base 80 gives 20, to isenta for situation
        // "2", else to outras.
        const bool fob = s("CIFFOB") == QLatin1String("F");
        const double frete = v("FRETECONHEC");
        const double base = fob ? v("BASEICMCONHEC") : 0, icms = fob ? v("ICMCONHEC") : 0;
        const double naoTributado = std::max(0.0, frete - v("BASEICMCONHEC"));
        const double isenta = s("SITFRETECONHEC") == QLatin1String("2") ? naoTributado : 0;
        const double outras = s("SITFRETECONHEC") == QLatin1String("2") ? 0 : naoTributado;
        // The freight-type field is "2" for FOB and "0" otherwise, unlike the "1"/"2" of the bills
        // booked by header.
        PAdicionaRegistro70(cnpj, ie, entrada.toString(QStringLiteral("yyyyMMdd")), uf, modelo, serie,
                            QStringLiteral("  "), numero, cfop, fob ? QStringLiteral("2") : QStringLiteral("0"),
                            QStringLiteral("N"), frete, base, icms, isenta, outras, s("CODEMFORNECE"), nome,
                            entrada.toString(QStringLiteral("dd/MM/yyyy")),
                            q->FieldByName(QStringLiteral("DT_EMISSAOFRETE")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                            QString(), s("ESPECIECONHEC"));
        if (Opcoes.CkSapi)
            PAdicionaRegistro88SP04(cnpj, ie, entrada.toString(QStringLiteral("yyyyMMdd")), uf, modelo, serie,
                                    QStringLiteral("  "), numero, cfop, fob ? QStringLiteral("2") : QStringLiteral("0"),
                                    QStringLiteral("N"), QStringLiteral("0000"), QStringLiteral("0000"), frete, base,
                                    icms, isenta, outras);
    }
    // Clears the progress text once all bills are written.
    Passo(QString());
}

// Counts the period's invoices left out of the walk because their operation's GERALIVROS is '2',
// in both tables. The sum goes to NotasEntradaSemLivro. A null GERALIVROS is not counted here,
// just as the walk's COALESCE keeps it in.
void TDMSintegra::PContaNotasEntradaSemLivro()
{
    const QVariantList periodo{DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim)), LoginContext().CodEmpresa};
    const auto conta = [&](TConexao* conexao, const QString& tabela) {
        auto q = Abre(conexao,
                      QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ") + tabela +
                          QStringLiteral(" C JOIN CDOPERC O ON O.CODOPER = C.CODOPER "
                                         "WHERE C.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim AND C.CODEMPRESA = :PCodEmpresa "
                                         "AND O.GERALIVROS = '2' AND COALESCE(C.SERIE, '') <> 'A'"),
                      periodo);
        return q->FieldByName(QStringLiteral("TOTAL")).AsInteger();
    };
    NotasEntradaSemLivro = conta(ZeZidivudLocal(), QStringLiteral("NFENTRCMAT")) + conta(ZeZidivud(), QStringLiteral("NFENTRC"));
}

// One invoice gives the singular text; any other count, zero included, gives the plural with the
// number.
QString MsgNotasEntradaSemLivro(int quantas)
{
    return (quantas == 1 ? QStringLiteral("1 nota de entrada do período ficou fora do arquivo: o tipo de operação dela")
                         : QStringLiteral("%1 notas de entrada do período ficaram fora do arquivo: o tipo de operação delas")
                               .arg(quantas)) +
           QStringLiteral(" está como \"Não gerar livro de Icms\" (Cadastros > Tipo de Operações).");
}
