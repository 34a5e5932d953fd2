/*
 * Read-only lookups for the product register. They all run on m_conexao, and where stock, prices
 * or movement depend on the branch they are filtered by m_codEmpresa. The Abre* methods load SQL
 * into the caller's query, bind the key and open it, leaving the rows for the caller to walk. The
 * value-returning methods either open one of those queries locally and turn its rows into Qt
 * values, or ask for one value through FPrimeiroTexto, FPrimeiroValor or FExisteLinha, whose :P1,
 * :P2... markers are bound in list order. A missing row gives an empty string, false or
 * std::nullopt.
 */
#include "registers/products/ConsultasCdProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ClassificacaoFiscal.h"
#include "core/entidades/Cst.h"
#include "core/entidades/Fabricante.h"
#include "core/entidades/Familia.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/PlanoContas.h"
#include "core/entidades/Produto.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/entidades/Segmento.h"
#include "core/entidades/Subgrupo.h"
#include "core/entidades/Usuario.h"

#include <exception>

namespace {

// Shared by the per-product Abre* methods. parametro must be the marker's name exactly as it is
// written in sql (PCodProd in some statements, PCODPROD in others). The query is left open for the
// caller.
void AbrePorProduto(TQueryBdeDbExpress& q, const QString& sql, const QString& parametro, const QString& codProd)
{
    q.SQL().SetText(sql);
    q.ParamByName(parametro).SetAsString(codProd);
    q.Open();
}

} // namespace

void TConsultasCdProd::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, Entidades::Produto::SqlLinhaPorCodProdNomeado(), QStringLiteral("PCodProd"), codProd);
}

// Returns the stock row of the product in this object's branch only; CompProd rows of other
// branches are not read.
void TConsultasCdProd::AbreEstoque(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("Select * from CompProd Where CodProd = :produto And CodEmpresa = :empresa"));
    q.ParamByName(QStringLiteral("produto")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("empresa")).SetAsString(m_codEmpresa);
    q.Open();
}

// ProdutoDetalhe rows of the product, with no branch filter.
void TConsultasCdProd::AbreDetalhe(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("Select * From ProdutoDetalhe Where CodProd = :PCodProd"), QStringLiteral("PCodProd"),
                   codProd);
}

void TConsultasCdProd::AbreGrades(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, Entidades::ProdutoGrade::SqlLinhaPorCodProd(), QStringLiteral("PCODPROD"),
                   codProd);
}

// Returns only this branch's PRECOFILIAL rows for the product.
void TConsultasCdProd::AbrePrecoFilial(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("select * from PRECOFILIAL where CODEMPRESA = :pcodempresa and CODPROD = :pcodproduto"));
    q.ParamByName(QStringLiteral("pcodempresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("pcodproduto")).SetAsString(codProd);
    q.Open();
}

// Supplier name and active flag, which Fornecedor turns into a TFornecedor.
void TConsultasCdProd::AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const
{
    q.SQL().SetText(Entidades::Fornecedor::SqlNomeAtivoPorCodFornec());
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    q.Open();
}

// Not filtered by branch, so entries from every branch are listed. Several lines of one product in
// one invoice collapse into one row: the price is the average of PrecoNf minus DescVlr, and the
// quantity is their sum. NumOrd is grouped so it can break ties: the newest entry date (column 4)
// comes first, then the higher NumOrd.
void TConsultasCdProd::AbreUltimasEntradas(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral(
        "Select NfEntrI.CodEmpresa, NfEntrI.CodProd, NfEntrI.CodFornec, NfEntrC.Dt_Entrada, NfEntrC.TotalNF, "
        "NfEntrI.NumeroNF, Avg(NfEntrI.PrecoNf - NfEntrI.DescVlr) As Preco, Sum(NfEntrI.Quantidade) As Quantidade "
        "From NfEntrI Inner Join NfEntrC on (NfEntrI.CodEmpresa = NfEntrC.CodEmpresa) and (NfEntrI.NumeroNF = "
        "NfEntrC.NumeroNF) and (NfEntrI.CodFornec = NfEntrC.CodFornec) Where NfEntrI.CodProd = :PCodProd "
        "Group by NfEntrI.CodEmpresa, NfEntrI.CodProd, NfEntrI.CodFornec, NfEntrC.Dt_Entrada, NfEntrC.TotalNF, "
        "NfEntrI.NumeroNF, NfEntrC.NumOrd Order By 4 Desc, NfEntrC.NumOrd Desc"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

// Returns at most three entries, newest first, with the price optionally raised by IPI and each
// supplier named through NomeFornecedor.
QList<TUltimaEntrada> TConsultasCdProd::UltimasEntradas(const QString& codProd, bool comIpi, double aliqIpi,
                                                       double valorIpi) const
{
    QList<TUltimaEntrada> entradas;
    TQueryBdeDbExpress q(m_conexao);
    // Only a std::exception thrown while opening is caught, and in that case an empty list is
    // returned.
    try {
        AbreUltimasEntradas(q, codProd);
    } catch (const std::exception&) {
        return entradas;
    }
    // The loop stops after three rows even when more entries exist.
    for (q.First(); !q.Eof() && entradas.size() < 3; q.Next()) {
        TUltimaEntrada e;
        e.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
        // IPI is applied by rate when aliqIpi is positive, otherwise as the fixed valorIpi. A
        // price of 100 with aliqIpi 10 becomes 110; with aliqIpi 0 and valorIpi 5 it becomes 105.
        if (comIpi)
            e.Preco = aliqIpi > 0 ? e.Preco * (1 + aliqIpi / 100.0) : e.Preco + valorIpi;
        // Only the date part is kept, as dd/MM/yyyy text.
        e.Data = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        e.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        e.NumeroNf = q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed();
        e.CodFornec = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
        // One supplier lookup per row, so at most three.
        e.NomeFornec = NomeFornecedor(e.CodFornec);
        entradas << e;
    }
    return entradas;
}

QString TConsultasCdProd::CodTipoServico(const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODTIPOSERVICO from TIPOSERVICOPRODUTO where CODPROD = :P1"),
                          {codProd})
        .trimmed();
}

// Quantity still to be delivered in this branch: ENTREGAI items whose STATUS is filled in and that
// have no DATAENTREGA yet.
double TConsultasCdProd::QuantEntregaPendente(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select sum(QUANTIDADE) from ENTREGAI where CODEMPRESA = :P1 and CODPROD = :P2 "
                                         "and STATUS is not null and STATUS <> '' and DATAENTREGA is null"),
                          {m_codEmpresa, codProd})
        .toDouble();
}

QString TConsultasCdProd::DescricaoGrupo(const QString& codGrupo) const
{
    return Entidades::GrupoProduto::Descricao(m_conexao, codGrupo).trimmed();
}

QString TConsultasCdProd::DescricaoProduto(const QString& codProd) const
{
    return Entidades::Produto::Descricao(m_conexao, codProd).trimmed();
}

// Locations, volumes, messages, families, segments and service types are read straight from their
// tables; the other descriptions go through the Entidades helpers.
QString TConsultasCdProd::DescricaoLocal(const QString& codLocal) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from LOCPROD where CODLOCAL = :P1"), {codLocal}).trimmed();
}

QString TConsultasCdProd::DescricaoContaCaixa(const QString& conta) const
{
    return Entidades::PlanoContas::Descricao(m_conexao, conta).trimmed();
}

QString TConsultasCdProd::DescricaoVolume(const QString& codVolume) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from VOLUMES where CODVOLUME = :P1"), {codVolume})
        .trimmed();
}

QString TConsultasCdProd::DescricaoFabricante(const QString& codFabric) const
{
    return Entidades::Fabricante::Descricao(m_conexao, codFabric)
        .trimmed();
}

QString TConsultasCdProd::DescricaoMensagem(const QString& codMensagem) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from TABMENS where CODMENSAGEM = :P1"), {codMensagem})
        .trimmed();
}

QString TConsultasCdProd::NomeFornecedor(const QString& codFornec) const
{
    return Entidades::Fornecedor::Nome(m_conexao, codFornec).trimmed();
}

// coluna is spliced into the SQL text by QString::arg rather than bound, so it must be a PRODUTO
// column name written in code, such as "CODPRODBAIXA" in AvisoMovimentoBaixa. codProd is bound as
// the single parameter.
QString TConsultasCdProd::ColunaProduto(const QString& codProd, const char* coluna) const
{
    return FPrimeiroTexto(m_conexao,
                          Entidades::Produto::SqlCampoPorCodProd().arg(QLatin1String(coluna)), {codProd})
        .trimmed();
}

// True only for "S" after trimming; any other value, empty included, counts as off.
bool TConsultasCdProd::RentabilidadeAtiva() const
{
    return Entidades::ParaRentabilidade::AtivaRentabilidade(m_conexao).trimmed()
           == QLatin1String("S");
}

// Both markers get the same code, so one query answers whether the product heads a kit (CODKIT) or
// is a component of one (CODPROD). MarcaGrade refuses grades in either case.
bool TConsultasCdProd::EmKit(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from KITPADRAO where CODKIT = :P1 or CODPROD = :P2"),
                        {codProd, codProd});
}

// Any CONTSER row for the product, in any branch.
bool TConsultasCdProd::TemMovimentoSerie(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODPROD from CONTSER where CODPROD = :P1"), {codProd});
}

// Lists the products whose CODPRODBAIXA points at this one; ProdutoQueBaixa reads only the first
// of them.
void TConsultasCdProd::AbreProdutoQueBaixa(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("SELECT CODPROD, DESCRICAO FROM PRODUTO WHERE CODPRODBAIXA = :PCODPROD"),
                   QStringLiteral("PCODPROD"), codProd);
}

// True as soon as the product has a single PRODUNID row; QuantidadeUnidades gives the actual
// count.
bool TConsultasCdProd::TemVariasUnidades(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("SELECT CODPROD, UNIDADE FROM PRODUNID WHERE CODPROD = :P1"), {codProd});
}

int TConsultasCdProd::QuantidadeUnidades(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select count(*) from PRODUNID where CODPROD = :P1"), {codProd}).toInt();
}

// Reads the product's own CODPRODBAIXA and its series, lot and grade flags, for
// ControlesDoBaixado.
void TConsultasCdProd::AbreControlesDoBaixado(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q,
                   QStringLiteral("SELECT CODPRODBAIXA, CONTROLESERIE, CONTROLELOTE, GRADE FROM PRODUTO WHERE CODPROD = "
                                  ":PCODPROD"),
                   QStringLiteral("PCODPROD"), codProd);
}

void TConsultasCdProd::AbreProdutoBaixa(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("SELECT DESCRICAO, GRADE, TIPOPROD FROM PRODUTO WHERE CODPROD = :PCodProd"),
                   QStringLiteral("PCodProd"), codProd);
}

bool TConsultasCdProd::TemGrades(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PRODGRADE where CODPROD = :P1"), {codProd});
}

// Looks for movement in this branch under grade code '0000' or under any grade registered for the
// product in PRODGRADE. The product code is bound twice, as :P1 and :P3.
bool TConsultasCdProd::MovimentadoNaFilial(const QString& codProd) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1 and CODEMPRESA = :P2 and "
                                       "(CODGRADE = '0000' or CODGRADE in (select CODGRADE from PRODGRADE where "
                                       "CODPROD = :P3))"),
                        {codProd, m_codEmpresa, codProd});
}

bool TConsultasCdProd::ExisteProduto(const QString& codProd) const
{
    return Entidades::Produto::Existe(m_conexao, codProd);
}

bool TConsultasCdProd::ExisteGrupo(const QString& codGrupo) const
{
    return Entidades::GrupoProduto::Existe(m_conexao, codGrupo);
}

// A subgroup exists only under its own group, so both codes must match.
bool TConsultasCdProd::ExisteSubGrupo(const QString& codGrupo, const QString& codSubGrupo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from SUBGRUP where CODGRUPO = :P1 and CODSUBGRUPO = :P2"),
                        {codGrupo, codSubGrupo});
}

// Subgroups of the group, ordered by description, which SubGrupos turns into code and description
// pairs.
void TConsultasCdProd::AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    q.SQL().SetText(Entidades::Subgrupo::SqlCodSubgrupoDescricaoPorCodGrupoOrdemDescricao());
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

bool TConsultasCdProd::ExisteLocal(const QString& codLocal) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from LOCPROD where CODLOCAL = :P1"), {codLocal});
}

bool TConsultasCdProd::ExisteFamilia(const QString& codigo) const
{
    return Entidades::Familia::Existe(m_conexao, codigo);
}

QString TConsultasCdProd::DescricaoFamilia(const QString& codigo) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from FAMILIA where CODIGO = :P1"), {codigo}).trimmed();
}

bool TConsultasCdProd::ExisteFabricante(const QString& codFabric) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CADFABR where CODFABRIC = :P1"), {codFabric});
}

bool TConsultasCdProd::ExisteVolume(const QString& codVolume) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from VOLUMES where CODVOLUME = :P1"), {codVolume});
}

// Checks whether VOLUMES has any row at all, for any product; TemAplicacoes does the same for
// APLICACOES.
bool TConsultasCdProd::TemVolumes() const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from VOLUMES"));
}

bool TConsultasCdProd::TemAplicacoes() const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from APLICACOES"));
}

// Only credit accounts qualify: DC = 'C' and a code exactly seven characters long after trimming.
// The text is returned as read, without trimming.
QString TConsultasCdProd::DescricaoContaCredito(const QString& conta) const
{
    return FPrimeiroTexto(
        m_conexao,
        QStringLiteral("select DESCRICAO from PCONTAS where CONTACX = :P1 and char_length(trim(CONTACX)) = 7 and DC = 'C'"),
        {conta});
}

// Uses the same filter as DescricaoContaCredito, so existence and description always agree on
// which accounts count.
bool TConsultasCdProd::ExisteContaCredito(const QString& conta) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PCONTAS where CONTACX = :P1 and char_length(trim(CONTACX)) = 7 and DC = 'C'"),
                        {conta});
}

bool TConsultasCdProd::ExisteClassificacao(const QString& codClasFis) const
{
    return Entidades::ClassificacaoFiscal::Existe(m_conexao, codClasFis);
}

double TConsultasCdProd::AliqIpiClassificacao(const QString& codClasFis) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select ALIQIPI from CLASFISC where CODCLASFIS = :P1"), {codClasFis})
        .toDouble();
}

bool TConsultasCdProd::ExisteCst(const QString& codTribut) const
{
    return Entidades::Cst::Existe(m_conexao, codTribut);
}

bool TConsultasCdProd::ExisteMensagem(const QString& codMensagem) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from TABMENS where CODMENSAGEM = :P1"), {codMensagem});
}

bool TConsultasCdProd::ExisteSegmento(const QString& codSegmento) const
{
    return Entidades::Segmento::Existe(m_conexao, codSegmento);
}

QString TConsultasCdProd::DescricaoSegmento(const QString& codSegmento) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from CADSEGM where CODSEGMENTO = :P1"), {codSegmento})
        .trimmed();
}

// Counts the rows with the code, so 0 means the CFOP is unknown and a value above 1 means it
// appears more than once.
int TConsultasCdProd::QuantidadeCfop(const QString& cfop) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral(" Select Count(CFOP) As Total From CFOP Where CFOP = :P1 "), {cfop})
        .toInt();
}

// Returns empty when PARANFE has no CODREGTRIBUT column, so a database without that column reads
// as having no regime instead of failing the query.
QString TConsultasCdProd::RegimeTributarioNFe() const
{
    if (!FCampoExiste(m_conexao, QStringLiteral("PARANFE"), QStringLiteral("CODREGTRIBUT")))
        return QString();
    return Entidades::ParaNfe::CodRegTribut(m_conexao, m_codEmpresa)
        .trimmed();
}

bool TConsultasCdProd::ExisteTipoServico(const QString& codTipoServico) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CLASTIPOSERVICO where CODTIPOSERVICO = :P1"),
                        {codTipoServico});
}

QString TConsultasCdProd::DescricaoTipoServico(const QString& codTipoServico) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select DESCRICAO from CLASTIPOSERVICO where CODTIPOSERVICO = :P1"),
                          {codTipoServico})
        .trimmed();
}

bool TConsultasCdProd::ExisteAtividadeNfse(const QString& atividade) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from LISTASERVICOSNFSE where CODIGOATIVIDADE = :P1"),
                        {atividade});
}

// Several list rows share one activity, so the description comes from the first row only.
QString TConsultasCdProd::DescricaoAtividadeNfse(const QString& atividade) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 DESCRICAOATIVIDADE from LISTASERVICOSNFSE "
                                         "where CODIGOATIVIDADE = :P1"),
                          {atividade})
        .trimmed();
}

// A service item is valid only as a pair: both the activity and the list item code must match the
// same row.
bool TConsultasCdProd::ExisteListaServicoNfse(const QString& atividade, const QString& servico) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from LISTASERVICOSNFSE where CODIGOATIVIDADE = :P1 and "
                                       "CODIGOLISTASERVICO = :P2"),
                        {atividade, servico});
}

QString TConsultasCdProd::DescricaoListaServicoNfse(const QString& atividade, const QString& servico) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 DESCRICAOLISTASERVICO from LISTASERVICOSNFSE where "
                                         "CODIGOATIVIDADE = :P1 and CODIGOLISTASERVICO = :P2"),
                          {atividade, servico})
        .trimmed();
}

// The product itself is excluded, so saving it again with its own reference does not count as a
// duplicate. An empty codProd checks against every product.
bool TConsultasCdProd::ReferenciaEmOutroProduto(const QString& referencia, const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from PRODUTO where REFERENCIA = :P1 and CODPROD <> :P2"),
                        {referencia, codProd});
}

// Applies the same self-exclusion as ReferenciaEmOutroProduto, but returns the first other
// product's code so the caller can name it.
QString TConsultasCdProd::ProdutoComRefFabricante(const QString& refFabricante, const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 CODPROD from PRODUTO where REFFABRICANTE = :P1 and CODPROD <> :P2"),
                          {refFabricante, codProd})
        .trimmed();
}

// No self-exclusion here: returns the first product holding the reference, whichever it is.
QString TConsultasCdProd::ProdutoPorReferencia(const QString& referencia) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODPROD from PRODUTO where REFERENCIA = :P1"),
                          {referencia})
        .trimmed();
}

// The left join lists every application. PA.CODPROD is filled in only where the product is linked,
// because the product filter sits in the join condition and not in a WHERE clause.
void TConsultasCdProd::AbreAplicacoes(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q,
                   QStringLiteral("select A.APLICACAO, PA.CODPROD from APLICACOES A left outer join PRODAPLIC PA on "
                                  "A.CODAPLIC = PA.CODAPLIC and PA.CODPROD = :PCodProd order by A.APLICACAO"),
                   QStringLiteral("PCodProd"), codProd);
}

void TConsultasCdProd::AbreIcmsEmpresa(TQueryBdeDbExpress& q, const QString& codProd) const
{
    AbrePorProduto(q, QStringLiteral("select * from TRIBUTACAOICMSEMPRESA where CODPROD = :PCodProd order by CODEMPRESA"),
                   QStringLiteral("PCodProd"), codProd);
}

// Returns one map per TRIBUTACAOICMSEMPRESA row, in branch order. Each map holds the six named
// columns as raw QVariant values, keyed by the upper-case names listed in the loop.
QList<QVariantMap> TConsultasCdProd::IcmsEmpresa(const QString& codProd) const
{
    QList<QVariantMap> linhas;
    TQueryBdeDbExpress q(m_conexao);
    AbreIcmsEmpresa(q, codProd);
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap l;
        for (const char* c : {"CODEMPRESA", "ALIQICMS", "BASEICMS", "ALIQICMSECF", "SUBSTRIB", "CODCLASFIS"})
            l.insert(QString::fromLatin1(c), q.FieldByName(QString::fromLatin1(c)).Value());
        linhas << l;
    }
    return linhas;
}

// Returns the product's grade codes, trimmed; MarcaGrade passes them to MovimentoNasGrades when
// grade control is being switched off.
QStringList TConsultasCdProd::GradesDoProduto(const QString& codProd) const
{
    QStringList grades;
    TQueryBdeDbExpress q(m_conexao);
    AbrePorProduto(q, Entidades::ProdutoGrade::SqlCodGradePorCodProd(), QStringLiteral("PCodProd"),
                   codProd);
    for (q.First(); !q.Eof(); q.Next())
        grades << q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
    return grades;
}

// Builds one marker per grade after the two fixed ones. Grades {"0001", "0002"} give "CODGRADE in
// (:P3, :P4)" with the values {codProd, branch, "0001", "0002"}. An empty code or grade list
// returns false before any SQL is built, since it would leave an empty in ().
bool TConsultasCdProd::MovimentoNasGrades(const QString& codProd, const QStringList& grades) const
{
    if (codProd.trimmed().isEmpty() || grades.isEmpty())
        return false;
    QStringList marcas;
    QVariantList valores{codProd, m_codEmpresa};
    for (int i = 0; i < grades.size(); ++i) {
        marcas << QStringLiteral(":P%1").arg(i + 3);
        valores << grades.at(i);
    }
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1 and CODEMPRESA = :P2 and "
                                       "CODGRADE in (%1)")
                            .arg(marcas.join(QStringLiteral(", "))),
                        valores);
}

// Any MVGERAL movement in any branch or grade, unlike MovimentadoNaFilial.
bool TConsultasCdProd::TemMovimentoMvGeral(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 DOCUMENTO from MVGERAL where CODPROD = :P1"), {codProd});
}

// All branches, ordered by code, with their names.
void TConsultasCdProd::AbreFiliais(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa());
    q.Open();
}

// Returns the current row of a parameter-style table as a map keyed by upper-case column names.
// The map is empty when there is no connection, the table is not found, or the table has no rows.
// FTabelaExiste runs before the name is spliced into the SQL text.
QVariantMap TConsultasCdProd::LinhaDaTabela(const QString& tabela) const
{
    QVariantMap r;
    if (!m_conexao || !FTabelaExiste(m_conexao, tabela))
        return r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from ") + tabela);
    q.Open();
    if (q.IsEmpty())
        return r;
    TQuery* d = q.DataSet();
    for (int i = 0; i < d->FieldCount(); ++i)
        r.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).Value());
    return r;
}

QString TConsultasCdProd::GerenteDoUsuario(const QString& usuario) const
{
    return Entidades::Usuario::Gerente(m_conexao, usuario).trimmed();
}

// Returns std::nullopt when CADUSUA has no PRECOSAALTERAR column, so callers can tell that case
// apart from a user whose value is empty.
std::optional<QString> TConsultasCdProd::PrecosAAlterar(const QString& usuario) const
{
    if (!FCampoExiste(m_conexao, QStringLiteral("CADUSUA"), QStringLiteral("PRECOSAALTERAR")))
        return std::nullopt;
    return FPrimeiroTexto(m_conexao, QStringLiteral("select PRECOSAALTERAR from CADUSUA where USUARIO = :P1"), {usuario});
}

QString TConsultasCdProd::AlfaDoUsuario(const QString& usuario) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select ALFA from CADUSUA where USUARIO = :P1"), {usuario});
}

// Returns the search columns configured for PRODUTO in CONFPESQUISA, untrimmed.
QString TConsultasCdProd::CamposPesquisa() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOS from CONFPESQUISA where TABELA = 'PRODUTO'"));
}

// Returns PRODUTO's column names in their declared position, read from Firebird's system tables,
// where trim strips the padding of RDB$FIELD_NAME. Columns whose field type is 261 are left out.
QStringList TConsultasCdProd::ColunasProduto() const
{
    QStringList r;
    TQueryBdeDbExpress colunas(m_conexao);
    colunas.SQL().SetText(QStringLiteral(
        "select trim(r.RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
        "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'PRODUTO' and f.RDB$FIELD_TYPE <> 261 order by "
        "r.RDB$FIELD_POSITION"));
    colunas.Open();
    for (colunas.First(); !colunas.Eof(); colunas.Next())
        r << colunas.FieldByName(QStringLiteral("NOME")).AsString();
    return r;
}

// Sum of ESTOQUE over this branch's COMPPROD rows for the product.
double TConsultasCdProd::EstoqueNaFilial(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select sum(ESTOQUE) from COMPPROD where CODPROD = :P1 and CODEMPRESA = :P2"),
                          {codProd, m_codEmpresa})
        .toDouble();
}

// Steps to the next or previous product in code order, skipping codes that start with P or S.
QString TConsultasCdProd::VizinhoPorCodigo(const QString& codProd, bool proximo) const
{
    return FPrimeiroTexto(m_conexao,
                          proximo ? QStringLiteral("select first 1 CODPROD from PRODUTO where CODPROD > :P1 and "
                                                   "not CODPROD starting with 'P' and not CODPROD starting with "
                                                   "'S' order by CODPROD")
                                  : QStringLiteral("select first 1 CODPROD from PRODUTO where CODPROD < :P1 and "
                                                   "not CODPROD starting with 'P' and not CODPROD starting with "
                                                   "'S' order by CODPROD desc"),
                          {codProd});
}

// Walks products in description order, then code order, skipping codes that start with P or S. It
// first looks for another code with the same description; only when there is none does it move to
// the next distinct description and take that description's lowest code (or highest when going
// back). With B/000002, B/000005 and C/000003, the next product after B/000002 is B/000005, and
// the next after B/000005 is C/000003.
QString TConsultasCdProd::VizinhoPorDescricao(const QString& descricao, const QString& codProd, bool proximo) const
{
    TConexao* c = m_conexao;
    QString achado = FPrimeiroTexto(c, proximo ? QStringLiteral("select first 1 CODPROD from PRODUTO where DESCRICAO = :P1 and "
                                                               "CODPROD > :P2 and not CODPROD starting with 'P' and not "
                                                               "CODPROD starting with 'S' order by CODPROD")
                                               : QStringLiteral("select first 1 CODPROD from PRODUTO where DESCRICAO = :P1 and "
                                                               "CODPROD < :P2 and not CODPROD starting with 'P' and not "
                                                               "CODPROD starting with 'S' order by CODPROD desc"),
                                    {descricao, codProd});
    if (!achado.trimmed().isEmpty())
        return achado;
    // The neighbouring description through its index, then its code.
    const QString vizinha = FPrimeiroTexto(
        c, proximo ? QStringLiteral("select first 1 DESCRICAO from PRODUTO where DESCRICAO > :P1 and not CODPROD "
                                    "starting with 'P' and not CODPROD starting with 'S' order by DESCRICAO")
                   : QStringLiteral("select first 1 DESCRICAO from PRODUTO where DESCRICAO < :P1 and not CODPROD "
                                    "starting with 'P' and not CODPROD starting with 'S' order by DESCRICAO desc"),
        {descricao});
    // When no neighbouring description exists, achado stays as the empty result of the first query
    // and is returned as is.
    if (!vizinha.isEmpty())
        achado = FPrimeiroTexto(
            c, proximo ? QStringLiteral("select first 1 CODPROD from PRODUTO where DESCRICAO = :P1 and not CODPROD "
                                        "starting with 'P' and not CODPROD starting with 'S' order by CODPROD")
                       : QStringLiteral("select first 1 CODPROD from PRODUTO where DESCRICAO = :P1 and not CODPROD "
                                        "starting with 'P' and not CODPROD starting with 'S' order by CODPROD desc"),
            {vizinha});
    return achado;
}

// Pairs each application with a flag telling whether this product is linked to it, taken from
// whether the joined CODPROD is non-empty.
QList<QPair<QString, bool>> TConsultasCdProd::Aplicacoes(const QString& codProd) const
{
    QList<QPair<QString, bool>> aplicacoes;
    TQueryBdeDbExpress q(m_conexao);
    AbreAplicacoes(q, codProd);
    for (q.First(); !q.Eof(); q.Next())
        aplicacoes << qMakePair(q.FieldByName(QStringLiteral("APLICACAO")).AsString().trimmed(),
                                !q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed().isEmpty());
    return aplicacoes;
}

QList<QPair<QString, QString>> TConsultasCdProd::SubGrupos(const QString& codGrupo) const
{
    QList<QPair<QString, QString>> subGrupos;
    TQueryBdeDbExpress q(m_conexao);
    AbreSubGrupos(q, codGrupo);
    for (q.First(); !q.Eof(); q.Next())
        subGrupos << qMakePair(q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    return subGrupos;
}

// Returns std::nullopt when the supplier is not found; the active flag is true only for "S".
std::optional<TConsultasCdProd::TFornecedor> TConsultasCdProd::Fornecedor(const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreFornecedor(q, codFornec);
    if (q.IsEmpty())
        return std::nullopt;
    return TFornecedor{q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("S")};
}

// Only the first product that posts into codProd is reported, formatted as "code - description".
std::optional<QString> TConsultasCdProd::ProdutoQueBaixa(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreProdutoQueBaixa(q, codProd);
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QStringLiteral(" - ")
           + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
}

// Returns std::nullopt when the product itself is not found. descricao is copied from the caller,
// not read from the database. The third product's description is looked up only when CODPRODBAIXA
// is set. The series and lot flags are true only for "S".
std::optional<TProdutoBaixar> TConsultasCdProd::ControlesDoBaixado(const QString& codProd, const QString& descricao) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreControlesDoBaixado(q, codProd);
    if (q.IsEmpty())
        return std::nullopt;
    TProdutoBaixar b;
    b.codigo = codProd;
    b.descricao = descricao;
    b.baixaTerceiro = q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
    if (!b.baixaTerceiro.isEmpty())
        b.descricaoTerceiro = DescricaoProduto(b.baixaTerceiro);
    b.serie = q.FieldByName(QStringLiteral("CONTROLESERIE")).AsString().trimmed() == QLatin1String("S");
    b.lote = q.FieldByName(QStringLiteral("CONTROLELOTE")).AsString().trimmed() == QLatin1String("S");
    return b;
}

// Fills TProdutoBaixa in member order: the description, whether TIPOPROD is "S", and GRADE as an
// integer.
std::optional<TConsultasCdProd::TProdutoBaixa> TConsultasCdProd::ProdutoBaixa(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreProdutoBaixa(q, codProd);
    if (q.IsEmpty())
        return std::nullopt;
    return TProdutoBaixa{q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S"),
                         q.FieldByName(QStringLiteral("GRADE")).AsInteger()};
}

// Compares the typed target, padded by ZeroEsquerda to 6 characters, with the stored CODPRODBAIXA.
// Changing or clearing a stored target warns when that target has movement in this branch. Setting
// a target where none was stored warns when the main product has movement. An empty string means
// no warning.
QString TConsultasCdProd::AvisoMovimentoBaixa(const QString& codProd, const QString& baixa) const
{
    const QString digitada = baixa.trimmed().isEmpty() ? QString() : ZeroEsquerda(baixa.trimmed(), 6);
    const QString gravada = ColunaProduto(codProd, "CODPRODBAIXA");
    if (!gravada.isEmpty() && gravada != digitada) {
        if (MovimentadoNaFilial(gravada))
            return QStringLiteral("O produto a baixar ") + gravada + QStringLiteral(" - ") + DescricaoProduto(gravada)
                   + QStringLiteral(" já possui movimentações pelo produto principal.\rA alteração deste poderá causar "
                                    "inconsistência de estoque.");
    } else if (!digitada.isEmpty() && gravada.isEmpty() && MovimentadoNaFilial(codProd)) {
        return QStringLiteral("O produto principal já possui movimentações.\rAlterando este para baixar em outro produto "
                              "poderá causar inconsistência de estoque.");
    }
    return QString();
}

// The checks run in order and the first one that hits wins. A service (tipoProd "S") or a kit
// member cannot be marked. When leaving grade control, movement on any of the product's grades
// restores the stored setting. When marking, movement under grade code '0000' restores it. A
// default TMarcaGrade means the change is accepted.
TConsultasCdProd::TMarcaGrade TConsultasCdProd::MarcaGrade(const QString& codProd, const QString& tipoProd, bool marcado,
                                                           bool saindo) const
{
    if (marcado && tipoProd.trimmed() == QLatin1String("S"))
        return {TMarcaGrade::Recusa, QStringLiteral("Este produto é um serviço e não poderá controlar grade.")};
    // A product with no code yet cannot be in a kit, so the kit query is skipped for it.
    if (marcado && !codProd.isEmpty() && EmKit(codProd))
        return {TMarcaGrade::Recusa,
                QStringLiteral("Este produto e um kit ou componente de um kit e não poderá controlar grade.")};
    // saindo is tested before marcado, so the '0000' check runs only when grade control is not
    // being left.
    if (saindo) {
        if (MovimentoNasGrades(codProd, GradesDoProduto(codProd)))
            return {TMarcaGrade::VoltaAoGravado, QStringLiteral("Atenção!\rExiste movimentações para as grades deste "
                                                                "produto.\rTipo de grade do produto não pode ser alterado.")};
    } else if (marcado && MovimentoNasGrades(codProd, {QStringLiteral("0000")})) {
        return {TMarcaGrade::VoltaAoGravado,
                QStringLiteral("Existe movimentações para este produto.\rNão é possivel incluir grades."), false};
    }
    return {};
}

// Bundles the search setup. Each call reads CONFPESQUISA and the PRODUTO column list afresh; the
// remaining fields are copied from the arguments and from this object's branch.
TPesquisaProduto TConsultasCdProd::PesquisaProduto(int ordem, int modoCodigo, bool precoPorFilial,
                                                   const QDate& dataMovimento) const
{
    TPesquisaProduto p;
    p.campos = CamposPesquisa();
    p.colunasProduto = ColunasProduto();
    p.ordem = ordem;
    p.modoCodigo = modoCodigo;
    p.codEmpresa = m_codEmpresa;
    p.precoPorFilial = precoPorFilial;
    p.dataMovimento = dataMovimento;
    return p;
}
