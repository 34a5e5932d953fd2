/*
 * Read-only lookups that the purchase entry screen runs against the database, covering parameter
 * tables, operations, products, suppliers, carriers, branches, entry and sale invoices and
 * purchase orders. Single values come back trimmed as text or number, or as existence flags,
 * through the shared FPrimeiroTexto, FPrimeiroValor and FExisteLinha helpers; methods that must
 * tell "no row" from zero return the raw QVariant. The Abre* methods set the SQL and parameters on
 * a query the caller passes in and open it, so the caller owns that query and walks its rows. The
 * only state is the m_lidos cache kept by Parametro, so a parameter value read once stays fixed
 * for the life of the object.
 */
#include "purchases/entry/ConsultasEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cfop.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Cst.h"
#include "core/entidades/Fabricante.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Grade.h"
#include "core/entidades/NotaEntrada.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/PeriodoCaixa.h"
#include "core/entidades/Produto.h"
#include "core/entidades/TipoDocumento.h"
#include "core/entidades/TipoOperacao.h"
#include "core/entidades/Transportadora.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Trims, then pads on the left with zeros up to the width, so ("42", 6) gives "000042"; text
// longer than the width comes back whole, not cut.
QString Zeros(const QString& texto, int largura) { return texto.trimmed().rightJustified(largura, QLatin1Char('0')); }

} // namespace

TConsultasEntProd::TConsultasEntProd(TConexao* conexao) : m_conexao(conexao) {}

// The cache key is "TABLE.COLUMN", for example "PARAFAT.X". A value is read once from the first
// row and kept, and an empty result is kept too, so later calls never query again. Table and
// column are spliced into the SQL text rather than bound, so only fixed names from code may be
// passed here.
QString TConsultasEntProd::Parametro(const char* tabela, const char* coluna) const
{
    const QString chave = QString::fromLatin1(tabela) + QLatin1Char('.') + QString::fromLatin1(coluna);
    const auto achado = m_lidos.constFind(chave);
    if (achado != m_lidos.constEnd())
        return achado.value();
    const QString valor =
        FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 %1 from %2")
                                      .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela)))
            .trimmed();
    m_lidos.insert(chave, valor);
    return valor;
}

// Cached readers for the four parameter tables; each goes through Parametro under its own table
// name.
QString TConsultasEntProd::ParaFat(const char* coluna) const { return Parametro("PARAFAT", coluna); }
QString TConsultasEntProd::ParaCad(const char* coluna) const { return Parametro("PARACAD", coluna); }
QString TConsultasEntProd::ParaNf(const char* coluna) const { return Parametro("PARANF", coluna); }
QString TConsultasEntProd::ParaTlm(const char* coluna) const { return Parametro("PARATLM", coluna); }

double TConsultasEntProd::NumeroParaCad(const char* coluna) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 %1 from PARACAD").arg(QString::fromLatin1(coluna)))
        .toDouble();
}

// The column name fills the template's placeholder through arg, and only the operation code is
// bound; that code is trimmed first.
QString TConsultasEntProd::Operacao(const QString& codOper, const char* coluna) const
{
    return FPrimeiroTexto(m_conexao,
                          Entidades::TipoOperacao::SqlCampoPorCodOper().arg(QString::fromLatin1(coluna)),
                          {codOper.trimmed()})
        .trimmed();
}

// Only entry-type operations (TPOPERACAO '9') that are active or have a null ATIVO count; anything
// else gives an empty NOP.
QString TConsultasEntProd::NopOperacaoEntrada(const QString& codOper) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select NOP from CDOPERC where CODOPER = :P1 and TPOPERACAO = '9' and (ATIVO "
                                         "= 'S' or ATIVO is null)"),
                          {codOper.trimmed()})
        .trimmed();
}

// Uses the same filter as NopOperacaoEntrada, so the two agree on which codes are valid.
bool TConsultasEntProd::OperacaoEntradaExiste(const QString& codOper) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select CODOPER from CDOPERC where CODOPER = :P1 and TPOPERACAO = '9' and "
                                       "(ATIVO = 'S' or ATIVO is null)"),
                        {codOper.trimmed()});
}

// segunda picks DESCRICAO2 in place of the entity's standard description query.
QString TConsultasEntProd::DescricaoProduto(const QString& codProd, bool segunda) const
{
    return FPrimeiroTexto(m_conexao,
                          segunda ? QStringLiteral("select DESCRICAO2 from PRODUTO where CODPROD = :P1")
                                  : Entidades::Produto::SqlDescricaoPorCodProd(),
                          {codProd})
        .trimmed();
}

double TConsultasEntProd::LucroSTProduto(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select LUCROSUBSTRIB from PRODUTO where CODPROD = :P1"), {codProd})
        .toDouble();
}

// saida picks the sale unit, otherwise the entry unit.
QString TConsultasEntProd::UnidadeProduto(const QString& codProd, bool saida) const
{
    return FPrimeiroTexto(m_conexao,
                          saida ? Entidades::Produto::SqlUnidadeSaidaPorCodProd()
                                : Entidades::Produto::SqlUnidadeEntPorCodProd(),
                          {codProd})
        .trimmed();
}

QString TConsultasEntProd::NomeFornecedor(const QString& codFornec) const
{
    return Entidades::Fornecedor::Nome(m_conexao, codFornec)
        .trimmed();
}

QString TConsultasEntProd::EstadoFornecedor(const QString& codFornec) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select ESTADO from FORNECE where CODFORNEC = :P1"), {codFornec})
        .trimmed();
}

// Both dates are reset to invalid first, so a branch with no cash period leaves them invalid
// rather than holding the caller's old values.
void TConsultasEntProd::PeriodoCaixa(const QString& codEmpresa, QDate& inicio, QDate& fim) const
{
    inicio = fim = QDate();
    const auto q = FAbreConsulta(m_conexao, Entidades::PeriodoCaixa::SqlDatainiDatafimPorCodEmpresa(),
                                 {codEmpresa});
    if (q->IsEmpty())
        return;
    inicio = q->FieldByName(QStringLiteral("DATAINI")).Value().toDate();
    fim = q->FieldByName(QStringLiteral("DATAFIM")).Value().toDate();
}

// True when the carrier's linked supplier has a null, empty or blank CTCTBRED. A carrier with no
// linked supplier yields no joined row and so gives false.
bool TConsultasEntProd::FornecedorDaTransportadoraSemConta(const QString& codTranspt) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from TRANSPT T join FORNECE F on F.CODFORNEC = T.CODEMFORNECE "
                                       "where T.CODTRANSPT = :P1 and coalesce(trim(F.CTCTBRED), '') = ''"),
                        {codTranspt});
}

// Only an exact "N" counts as deactivated; a null or empty ATIVO counts as active.
bool TConsultasEntProd::FornecedorDesativado(const QString& codFornec) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select ATIVO from FORNECE where CODFORNEC = :P1"), {codFornec})
               .trimmed()
           == QLatin1String("N");
}

// Returns four texts in a fixed order (CGCCPF, PESSOA_FJ, INSCEST, ESTADO), which callers read by
// position.
QStringList TConsultasEntProd::DocumentosFornecedor(const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CGCCPF, PESSOA_FJ, INSCEST, ESTADO from FORNECE where CODFORNEC = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codFornec);
    q.Open();
    QStringList r;
    for (const char* c : {"CGCCPF", "PESSOA_FJ", "INSCEST", "ESTADO"})
        r << q.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
    return r;
}

// The code is zero-padded to six before the lookup, so "123" finds supplier "000123".
QString TConsultasEntProd::FornecedorPorCodigo(const QString& codFornec) const
{
    return Entidades::Fornecedor::CodFornec(m_conexao, Zeros(codFornec, 6))
        .trimmed();
}

QString TConsultasEntProd::FornecedorPorDocumento(const QString& cgcCpf) const
{
    return Entidades::Fornecedor::CodFornecPorCgcCpf(m_conexao, cgcCpf)
        .trimmed();
}

QString TConsultasEntProd::EstadoFilial(const QString& codEmpresa) const
{
    return Entidades::Filial::Estado(m_conexao, codEmpresa)
        .trimmed();
}

// Returns false when the branch is missing. When the branch exists it returns true, and either
// bound may stay invalid where its column is null.
bool TConsultasEntProd::PeriodoFiscalFilial(const QString& codEmpresa, QDate& inicio, QDate& fim) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select ABERTOINIFISC, ABERTOFIMFISC from FILIAIS where CODEMPRESA = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codEmpresa);
    q.Open();
    inicio = QDate();
    fim = QDate();
    if (q.IsEmpty())
        return false;
    if (!q.FieldByName(QStringLiteral("ABERTOINIFISC")).IsNull())
        inicio = q.FieldByName(QStringLiteral("ABERTOINIFISC")).AsDateTime().date();
    if (!q.FieldByName(QStringLiteral("ABERTOFIMFISC")).IsNull())
        fim = q.FieldByName(QStringLiteral("ABERTOFIMFISC")).AsDateTime().date();
    return true;
}

bool TConsultasEntProd::PrazoExiste(const QString& codPrazo) const
{
    return Entidades::CondicaoPagamento::Existe(m_conexao, codPrazo);
}

// The value comes back untrimmed, unlike most text lookups here.
QString TConsultasEntProd::DescontoAbateIcms(const QString& codEmpresa, const QString& codFornec,
                                             const QString& numeroNf) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select DESCONTOABATEICMS from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = "
                                         ":P2 and NUMERONF = :P3"),
                          {codEmpresa, codFornec, numeroNf});
}

// Total of the invoice less its ICMS base, exempt and other amounts, with each null counted as 0.
// For example 1000 − 600 − 300 − 0 gives 100. A missing header gives 0.
double TConsultasEntProd::RestoLivroFiscal(const QString& codEmpresa, const QString& codFornec,
                                           const QString& numeroNf) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select coalesce(TOTALNF, 0) - coalesce(BASEICM, 0) - coalesce(ISENTOICM, 0) - "
                                         "coalesce(OUTRASICM, 0) from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 "
                                         "and NUMERONF = :P3"),
                          {codEmpresa, codFornec, numeroNf})
        .toDouble();
}

// Opens the whole header row of one entry invoice, keyed by branch, supplier and number.
void TConsultasEntProd::AbreCabecalho(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& codFornec,
                                      const QString& numeroNf) const
{
    q.SQL().SetText(QStringLiteral("SELECT * FROM NFENTRC WHERE (CODEMPRESA = :E) AND (CODFORNEC = :F) AND (NUMERONF = :N)"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    q.Open();
}

void TConsultasEntProd::AbreNavegacao(TQueryBdeDbExpress& q, const QString& codEmpresa) const
{
    // The inner join with FORNECE drops invoices whose supplier row is missing. Rows are ordered
    // by supplier name, then invoice number.
    q.SQL().SetText(QStringLiteral("SELECT NFENTRC.CODFORNEC, NFENTRC.NUMERONF FROM NFENTRC, FORNECE WHERE "
                                   "(NFENTRC.CODFORNEC = FORNECE.CODFORNEC) AND (NFENTRC.CODEMPRESA = :PCODEMPRESA) "
                                   "ORDER BY FORNECE.NOME, NFENTRC.NUMERONF"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    q.Open();
}

void TConsultasEntProd::AbreUltimaEntrada(TQueryBdeDbExpress& q, const QString& codProd) const
{
    // Not filtered by branch: this is the product's latest entry across all branches, newest date
    // first with NUMORD breaking ties. The supplier is left-joined, so NOME may be null.
    q.SQL().SetText(QStringLiteral(
        "select first 1 c.DT_ENTRADA, c.CODFORNEC, f.NOME, i.PRECONF, i.QUANTIDADE, i.ALIQIPI from NFENTRI i "
        "join NFENTRC c on c.CODEMPRESA = i.CODEMPRESA and c.NUMERONF = i.NUMERONF and c.CODFORNEC = i.CODFORNEC "
        "left join FORNECE f on f.CODFORNEC = c.CODFORNEC where i.CODPROD = :P order by c.DT_ENTRADA desc, c.NUMORD desc"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
}

QString TConsultasEntProd::Produto(const QString& codProd, const char* coluna) const
{
    return FPrimeiroTexto(m_conexao,
                          Entidades::Produto::SqlCampoPorCodProd().arg(QString::fromLatin1(coluna)),
                          {codProd})
        .trimmed();
}

double TConsultasEntProd::NumeroParaFat(const char* coluna) const
{
    return FPrimeiroValor(m_conexao, Entidades::ParaFat::SqlPrimeiroCampo().arg(QString::fromLatin1(coluna)))
        .toDouble();
}

QString TConsultasEntProd::NomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_conexao, codCliente)
        .trimmed();
}

bool TConsultasEntProd::CodTributAceito(const QString& codTribut) const
{
    // An empty CST table accepts any code; once the table has rows, the code must exist in it.
    return !FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from CST")) ||
           Entidades::Cst::Existe(m_conexao, codTribut);
}

bool TConsultasEntProd::ModeloExiste(const QString& modelo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select MODELO from MODELOSNF where MODELO = :P1"), {modelo});
}

bool TConsultasEntProd::TipoDocExiste(const QString& tipoDocto) const
{
    return Entidades::TipoDocumento::Existe(m_conexao, tipoDocto);
}

bool TConsultasEntProd::ProdutoTemGrades(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODGRADE from PRODGRADE where CODPROD = :P1"),
                        {codProd});
}

bool TConsultasEntProd::NotaImportadaV200(const QString& codEmpresa, const QString& codFornec,
                                          const QString& numeroNf) const
{
    // True only for an imported invoice (NFEIMP = 1) whose import version is exactly 'v200'.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                                       "NUMERONF = :P3 and NFEIMP = 1 and VERSAOIMP = 'v200'"),
                        {codEmpresa, codFornec, numeroNf});
}

double TConsultasEntProd::DescPercNota(const QString& codEmpresa, const QString& codFornec,
                                       const QString& numeroNf) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select DESCPERC from NFENTRC where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                                         "NUMERONF = :P3"),
                          {codEmpresa, codFornec, numeroNf})
        .toDouble();
}

QString TConsultasEntProd::PedidoDaNotaSaida(const QString& codEmpresa, const QString& codCliente,
                                             const QString& numNf) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select CODPEDIDO from NFSAIDC where CODEMPRESA = :P1 and CODCLIENTE = :P2 and "
                                         "NUMNF = :P3"),
                          {codEmpresa, codCliente, numNf})
        .trimmed();
}

// Returns the raw QVariant, so a caller can tell "no ledger row" (invalid) from a zero cost.
// TIPOPEDIDO is compared as text: "51" and "6" pass, while "05" and "50" do not; a null or empty
// type passes too.
QVariant TConsultasEntProd::CustoDaNotaSaida(const QString& codEmpresa, const QString& codCliente,
                                             const QString& numNf, const QString& codProd) const
{
    // The sale's ledger row is keyed by the invoiced order (type as
    // movement, code as document).
    return FPrimeiroValor(
        m_conexao,
        QStringLiteral("select first 1 m.PRECOCUSTO from NFSAIDC n join MVGERAL m on m.CODEMPRESA = n.CODEMPRESA and "
                       "m.TIPOAGENTE = 'C' and m.CODIGOAGENTE = n.CODCLIENTE and m.DOCUMENTO = n.CODPEDIDO and "
                       "m.TIPOMOV = n.TIPOPEDIDO where n.CODEMPRESA = :P1 and n.CODCLIENTE = :P2 and n.NUMNF = :P3 and "
                       "(n.TIPOPEDIDO > '50' or coalesce(n.TIPOPEDIDO, '') = '') and m.CODPROD = :P4"),
        {codEmpresa, codCliente, numNf, codProd});
}

int TConsultasEntProd::ProjetoDaNota(const QString& codEmpresa, const QString& numOrd) const
{
    // A missing row or a null CODPROJ both give 0 through toInt.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select CODPROJ from NFENTRC where NUMORD = :P1 and CODEMPRESA = :P2"),
                          {numOrd, codEmpresa})
        .toInt();
}

void TConsultasEntProd::AbreTiposDocto(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select TIPODOCTO, DESCTIPO from TIPODOC order by DESCTIPO"));
    q.Open();
}

void TConsultasEntProd::AbreProjeto(TQueryBdeDbExpress& q, int codProj, const QString& codEmpresa) const
{
    // Opens the project's name and completion date, keyed by project code and branch.
    q.SQL().SetText(QStringLiteral("select NOME, DATACONCLUSAO from PROJETOC where CODPROJ = :P and CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("P")).SetAsInteger(codProj);
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.Open();
}

void TConsultasEntProd::AbrePrimeiroPagar(TQueryBdeDbExpress& q, const QString& numOrd, const QString& codEmpresa) const
{
    // Opens only the first payable of the invoice, for its document type and history.
    q.SQL().SetText(QStringLiteral("select first 1 TIPODOCTO, HISTORICO from DOCUPAG where NUMORD = :N and CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("N")).SetAsString(numOrd);
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.Open();
}

void TConsultasEntProd::AbreNotasSaida(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& codCliente,
                                       const QDate& inicio, const QDate& fim) const
{
    // The end bound is 23:59:59 of fim, so invoices issued at any time on the last day are
    // included. Rows come newest first.
    q.SQL().SetText(QStringLiteral("select NUMNF NF, DT_EMISSAO EMISSAO, TOTALNF TOTAL from NFSAIDC where CODEMPRESA = :P1 "
                                   "and CODCLIENTE = :P2 and DT_EMISSAO between :P3 and :P4 order by DT_EMISSAO desc, "
                                   "NUMNF"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(codCliente);
    q.ParamByName(QStringLiteral("P3")).SetValue(QDateTime(inicio, QTime(0, 0)));
    q.ParamByName(QStringLiteral("P4")).SetValue(QDateTime(fim, QTime(23, 59, 59)));
    q.Open();
}

// Each row holds three texts: invoice number, date as dd/MM/yyyy, and total in Brazilian format
// with two decimals, so 1234.5 becomes "1.234,50".
QList<QStringList> TConsultasEntProd::LinhasNotasSaida(const QString& codEmpresa, const QString& codCliente,
                                                      const QDate& inicio, const QDate& fim) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreNotasSaida(q, codEmpresa, codCliente, inicio, fim);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringList{
            q.FieldByName(QStringLiteral("NF")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("EMISSAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
            br.toString(q.FieldByName(QStringLiteral("TOTAL")).AsFloat(), 'f', 2)};
    return linhas;
}

void TConsultasEntProd::AbreLinhasEstoque(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                                          const QString& codFornec, const QString& codProd) const
{
    // An empty codProd lists every item of the invoice. Parameters are bound by position, so the
    // fourth is bound only when its condition was appended.
    QString sql = QStringLiteral("select CODPROD, CODGRADE, QTDUNIDSAIDA from NFENTRI where CODEMPRESA = :P1 and "
                                 "NUMERONF = :P2 and CODFORNEC = :P3");
    if (!codProd.isEmpty())
        sql += QStringLiteral(" and CODPROD = :P4");
    q.SQL().SetText(sql);
    q.Params().Items(0).SetValue(codEmpresa);
    q.Params().Items(1).SetValue(numeroNf);
    q.Params().Items(2).SetValue(codFornec);
    if (!codProd.isEmpty())
        q.Params().Items(3).SetValue(codProd);
    q.Open();
}

void TConsultasEntProd::AbreProdutosDaNota(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                                           const QString& codFornec) const
{
    // Parameters are bound by name, so the entity's SQL must declare :E, :N and :F.
    q.SQL().SetText(Entidades::NotaEntrada::SqlCodProdPorCodEmpresaNumeroNfCodFornecOrdemCodProd());
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.Open();
}

void TConsultasEntProd::AbreLinhasProduto(TQueryBdeDbExpress& q, const QString& codEmpresa, const QString& numeroNf,
                                          const QString& codFornec, const QString& codProd) const
{
    // Opens every grade of the product on the invoice, ordered by grade. The left join keeps item
    // rows even when the product row is missing.
    q.SQL().SetText(QStringLiteral(
        "select i.*, p.DESCRICAO, p.DESCRICAO2 from NFENTRI i left join PRODUTO p on p.CODPROD = i.CODPROD where "
        "i.CODEMPRESA = :E and i.NUMERONF = :N and i.CODFORNEC = :F and i.CODPROD = :P order by i.CODGRADE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
}

// The PDESCRICAOGRADE procedure is tried first. Failing that, the grade table's description is
// used. An undescribed grade that does not exist at all gets the default label, while an existing
// grade with no description still yields "code - " with an empty tail.
QString TConsultasEntProd::TextoGrade(const QString& codProd, const QString& codGrade) const
{
    const QString texto =
        FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAOGRADE from PDESCRICAOGRADE(:P1, :P2)"),
                       {codProd, codGrade})
            .trimmed();
    if (!texto.isEmpty())
        return texto;
    const QString desc =
        Entidades::Grade::Descricao(m_conexao, codGrade).trimmed();
    return desc.isEmpty() && !Entidades::Grade::Existe(m_conexao, codGrade)
               ? QStringLiteral("0000 - GRADE PADRÃO")
               : codGrade + QStringLiteral(" - ") + desc;
}

// existe is set from whether the entity returned a valid variant, so a found row with an empty
// description still counts as existing.
QString TConsultasEntProd::DescricaoFabricante(const QString& codFabric, bool& existe) const
{
    const QVariant descricao =
        Entidades::Fabricante::DescricaoValor(m_conexao, codFabric);
    existe = descricao.isValid();
    return descricao.toString().trimmed();
}

QString TConsultasEntProd::CampoLivreFornecedor(const QString& codFornec) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOLIVRE1 from FORNECE where CODFORNEC = :P1"), {codFornec})
        .trimmed();
}

// Reads only the default grade '0000'. The raw QVariant lets a caller tell a missing row from zero
// stock.
QVariant TConsultasEntProd::EstoqueGradePadrao(const QString& codEmpresa, const QString& codProd) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select ESTOQUE from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2 and "
                                         "CODGRADE = '0000'"),
                          {codEmpresa, codProd});
}

// The three search keys, each cached separately through Parametro; AbreChavesPesquisa reads the
// same columns uncached, in one row.
QStringList TConsultasEntProd::ChavesPesquisa() const
{
    return {ParaPesq("CHAVE1"), ParaPesq("CHAVE2"), ParaPesq("CHAVE3")};
}

QString TConsultasEntProd::ParaPesq(const char* coluna) const { return Parametro("PARAPESQ", coluna); }

bool TConsultasEntProd::CfopExiste(const QString& cfop) const
{
    return Entidades::Cfop::Existe(m_conexao, cfop);
}

QString TConsultasEntProd::NomeTransportadora(const QString& codTranspt) const
{
    return Entidades::Transportadora::Nome(m_conexao, codTranspt)
        .trimmed();
}

void TConsultasEntProd::AbreOrdensAbertas(TQueryBdeDbExpress& q) const
{
    // FECHADO "is distinct from" 'S' keeps orders whose flag is null as open. The inner joins
    // require both the supplier and the buyer to exist, while the payment condition is optional.
    q.SQL().SetText(QStringLiteral(
        "select o.NUMEROOC, o.DT_EMISSAO, o.CODCOMPRADOR, c.NOME NOMEC, o.CODFORNEC, f.NOME NOMEF, o.CODPRAZO, "
        "p.DESCRICAO from OCCABEC o join FORNECE f on o.CODFORNEC = f.CODFORNEC join COMPRADOR c on o.CODCOMPRADOR = "
        "c.CODCOMPRADOR left join CONDPAG p on o.CODPRAZO = p.CODPRAZO where o.FECHADO is distinct from :PFechado "
        "order by o.NUMEROOC"));
    q.ParamByName(QStringLiteral("PFechado")).SetAsString(QStringLiteral("S"));
    q.Open();
}

void TConsultasEntProd::AbreItensPendentesOC(TQueryBdeDbExpress& q, const QString& numeroOc,
                                             const QString& codEmpresa) const
{
    // Lists only items delivered short of their ordered quantity. A null QUANTENTREGUE makes the
    // comparison unknown in SQL, so such rows are left out.
    q.SQL().SetText(QStringLiteral("select NUMEROOC, CODITEM, QUANTIDADE, PRECOUNIT, QUANTENTREGUE, DT_ENTREGA from "
                                   "OCITENS where NUMEROOC = :pnumerooc and CODEMPRESA = :pcodempresa and "
                                   "QUANTENTREGUE < QUANTIDADE order by NUMEROOC"));
    q.ParamByName(QStringLiteral("pnumerooc")).SetAsString(numeroOc);
    q.ParamByName(QStringLiteral("pcodempresa")).SetAsString(codEmpresa);
    q.Open();
}

void TConsultasEntProd::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(Entidades::Produto::SqlLinhaPorCodProd());
    q.Params().Items(0).SetValue(codProd);
    q.Open();
}

void TConsultasEntProd::AbreTransportadora(TQueryBdeDbExpress& q, const QString& codTranspt) const
{
    q.SQL().SetText(QStringLiteral("select NOME, CODEMFORNECE, ESTADO, CGCCPF, PESSOA_FJ, INSCEST from TRANSPT where CODTRANSPT = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codTranspt);
    q.Open();
}

void TConsultasEntProd::AbreOutrasNotasConhecimento(TQueryBdeDbExpress& q, const QString& codTranspt,
                                                    const QString& numeroConhec, const QString& numeroNf,
                                                    const QString& codFornec) const
{
    // Opens the other invoices on the same carrier and freight document. The current one is
    // excluded when either its number or its supplier differs, so an invoice of another supplier
    // with the same number still appears.
    q.SQL().SetText(QStringLiteral("select * from NFENTRC where CODTRANSPT = :T and NUMEROCONHEC = :N and "
                                   "(NUMERONF <> :NF or CODFORNEC <> :F) order by NUMORD"));
    q.ParamByName(QStringLiteral("T")).SetAsString(codTranspt);
    q.ParamByName(QStringLiteral("N")).SetAsString(numeroConhec);
    q.ParamByName(QStringLiteral("NF")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.Open();
}

void TConsultasEntProd::AbreChavesPesquisa(TQueryBdeDbExpress& q) const
{
    // Not cached; it reads the current values of all three keys at once.
    q.SQL().SetText(QStringLiteral("select first 1 CHAVE1, CHAVE2, CHAVE3 from PARAPESQ"));
    q.Open();
}
