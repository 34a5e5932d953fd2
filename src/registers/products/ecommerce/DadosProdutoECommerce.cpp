/*
 * Loads and saves a product's e-commerce record, which spans its Produto row and its ECom_Produto
 * row, and manages its SKUs, the child products linked through CodProdPai. CarregaProduto and
 * CarregaSKUs read through joins that report whether the ECom_Produto row exists. That flag,
 * TemDadosECommerce, later makes the save methods choose between update and insert, or copy the
 * parent's row first. New SKUs are made by CriaSKU from the parent's rows, and GravaSKUs then
 * writes each SKU's attributes, price and active flag. Other methods deactivate, delete or flag
 * products for replication, and ListaProdutosECom returns listing rows with each child after its
 * parent.
 */
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/products/CodigoProduto.h"

#include <QDate>
#include <algorithm>
#include <string>
#include <vector>
#include <functional>
#include <iterator>
#include <QSet>

namespace {

// The ten SKU attribute columns, in the same order as the fields AtributoDadosProdutoECommerce
// returns. Reading, loading and saving pair the two by index, so both lists must change together.
const char* const kSkuColunas[] = {"TAMANHOSKU", "CORSKU",     "VOLTAGEMSKU", "MATERIALSKU", "FORMASKU",
                                   "PESSOASSKU", "TECIDOSKU", "ESTAMPASKU",  "RITMOSKU",    "EMBALAGEMSKU"};

// Appends condicao after where. E.* brings every ECom_Produto column, and TemDadosECommerce is 'S'
// only when that row exists. The self-join on pai exposes the parent's Ativo as PaiAtivo.
QString SelectProduto(const QString& condicao)
{
    return QStringLiteral(
               "select Produto.CodProd, Produto.CodProdPai, Produto.Descricao, Produto.RefFabricante, Produto.CodGrupo, "
               "Produto.CodSubGrupo, Produto.CodFabric as CodFabricante, Produto.EstMinimo as EstoqueMinimo, "
               "Produto.Ativo, pai.Ativo as PaiAtivo, Produto.Preco as PrecoPor, Produto.Preco2 as PrecoCheio, E.*, "
               "case when E.CodProd is null then 'N' else 'S' end as TemDadosECommerce "
               "from Produto left join ECom_Produto E on E.CodProd = Produto.CodProd "
               "left join Produto pai on pai.CodProd = Produto.CodProdPai where ")
        + condicao;
}

// Maps index 0 to 9 onto the SKU's attribute fields in kSkuColunas order; for example, 1 gives
// &s.Cor for CORSKU. i must stay within that range.
QString* AtributoDadosProdutoECommerce(TInformacaoSKU& s, int i)
{
    QString* campos[] = {&s.Tamanho, &s.Cor, &s.Voltagem, &s.Material, &s.Forma,
                         &s.Pessoas, &s.Tecido, &s.Estampa, &s.Ritmo, &s.Embalagem};
    return campos[i];
}

// Reads the current row of q. That row must carry the kSkuColunas columns plus CODPROD,
// CODPRODPAI, REFFABRICANTE, PRECOPOR, ATIVO and TEMDADOSECOMMERCE. A blank parent code means the
// SKU has no parent.
void PreencheSKU(TQueryBdeDbExpress& q, TInformacaoSKU& s)
{
    auto t = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    s.CodProd = t("CODPROD").trimmed();
    s.CodProdPai = t("CODPRODPAI").trimmed();
    s.TemPai = !s.CodProdPai.isEmpty();
    s.RefFabricante = t("REFFABRICANTE");
    s.PrecoPor = q.FieldByName(QStringLiteral("PRECOPOR")).AsFloat();
    for (int i = 0; i < 10; ++i)
        *AtributoDadosProdutoECommerce(s, i) = t(kSkuColunas[i]);
    s.Ativo = t("ATIVO") == QLatin1String("S");
    s.TemDadosECommerce = t("TEMDADOSECOMMERCE") == QLatin1String("S");
}

// Runs a statement whose only parameter is PCodProd; no result set is opened.
void ExecutaDadosProdutoECommerce(TConexao* c, const QString& sql, const QString& codProd)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ExecSQL();
}

// The columns of PRODUTO a new SKU copies from its parent, as far as this
// database has them.
const char* const kCopiaProduto[] = {
    "DESCRICAO", "DESCRICAO2", "DESCRICAO3", "CODGRUPO", "CODSUBGRUPO", "TIPOPROD", "CODFABRIC", "PRINCIPALFORNEC",
    "UNIDADEENT", "UNIDADESAIDA", "LUCRO", "PRECO", "PRECO2", "PRODBLOQUEADO", "ALIQISS", "CODCLASFIS",
    "CODGENEROITEM", "ALIQIPI", "VALORIPI", "ITEMPORTARIA790", "ITEMPORTARIAFORAUF", "SUBSTRIB", "ALIQICMSREG00",
    "BASEICMSREG00", "CODTRIBUT00", "ALIQICMSPDV", "MENSAGEM00", "ALIQICMSREG01", "BASEICMSREG01", "CODTRIBUT01",
    "MENSAGEM01", "ALIQICMSREG02", "BASEICMSREG02", "CODTRIBUT02", "MENSAGEM02", "SEGMENTOICMDIVERSOS",
    "ALIQICMSDIVERSOS2", "BASEICMSDIVERSOS2", "CODTRIBUTDIVERSOS2", "MENSAGEMDIVERSOS2", "MENSAGEM03",
    "ALIQICMSREG03", "BASEICMSREG03", "CODTRIBUT03", "SUBSTRIBSAIDA", "PERCBASESUBSTRIBSAIDA",
    "PERCICMSSUBSTRIBSAIDA", "CODSEGMENTOSUBTRIBSAIDA", "PERCICMMARGEMLUCRO", "ALIQINTERNAICMLUCRO",
    "SEGMENTOICMLUCRO", "CFOPDENTROUF", "CFOPFORAUF", "ALIQICMSDIVERSOS", "BASEICMSDIVERSOS", "CODTRIBUTDIVERSOS",
    "MENSAGEMDIVERSOS", "TIPODIVERSOS", "SUBSTRIBSAIDAR1", "PERCBASESUBSTRIBSAIDAR1", "PERCICMSSUBSTRIBSAIDAR1",
    "SUBSTRIBSAIDAR2", "PERCBASESUBSTRIBSAIDAR2", "PERCICMSSUBSTRIBSAIDAR2", "SUBSTRIBSAIDAR3",
    "PERCBASESUBSTRIBSAIDAR3", "PERCICMSSUBSTRIBSAIDAR3", "SUBSTRIBSAIDAR4", "PERCBASESUBSTRIBSAIDAR4",
    "PERCICMSSUBSTRIBSAIDAR4"};

// The ECom_Produto columns a new SKU takes from its parent. ATIVOECOM and the SKU attribute
// columns are not among them; the child's own attributes are written separately by GravaSKUs.
const char* const kCopiaECom[] = {
    "TITULOPROD", "MODELO", "PESOPROD", "PESOEMBALAGEMPROD", "ALTURAPROD", "ALTURAEMBALAGEMPROD", "LARGURAPROD",
    "LARGURAEMBALAGEMPROD", "PROFUNDIDADEPROD", "PROFUNDIDADEEMBALAGEMPROD", "VOLTAGEM", "DIASENTREGAPROD",
    "QTDEMAXPORVENDA", "TIPOPRODWEB", "PRESENTE", "DESCRICAOECOM", "CARACTEECOM", "URLVIDEO", "GARANTIA",
    "STATUSINTEGRACAO"};

// Keeps only the names the table really has, in the order of nomes, by reading the Firebird field
// catalogue RDB$RELATION_FIELDS. Catalogue names are trimmed and upper-cased, so nomes must be
// upper case and tabela must be given as the catalogue stores it, for example "PRODUTO".
QStringList ColunasExistentes(TConexao* c, const QString& tabela, const char* const* nomes, size_t n)
{
    QSet<QString> existentes;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select trim(RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS "
                                   "where RDB$RELATION_NAME = :PTabela"));
    q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela);
    q.Open();
    for (; !q.Eof(); q.Next())
        existentes.insert(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper());
    QStringList r;
    for (size_t i = 0; i < n; ++i)
        if (existentes.contains(QString::fromLatin1(nomes[i])))
            r << QString::fromLatin1(nomes[i]);
    return r;
}

} // namespace

TInformacaoSKU& TListaInformacaoSKU::Adiciona()
{
    m_itens.push_back(std::make_unique<TInformacaoSKU>());
    return *m_itens.back();
}

// Returns the first item whose code equals codProd ignoring case, or -1 when none does.
int TListaInformacaoSKU::IndexOf(const QString& codProd) const
{
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i]->CodProd.compare(codProd, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Throws when codProd matches no product. Otherwise it fills r from the Produto row, its
// ECom_Produto columns and the SKU fields.
void TDmProdutoECommerce::CarregaProduto(const QString& codProd, TProdutoECom& r)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(SelectProduto(QStringLiteral("Produto.CodProd = :PCodProd")));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Não foi encontrado nenhum produto com o código \"%1\"").arg(codProd));
    auto t = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    auto d = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto n = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
    TProdutoEComReferencia& ref = r.Referencia;
    ref.CodProd = t("CODPROD").trimmed();
    ref.RefFabricante = t("REFFABRICANTE");
    ref.Descricao = t("DESCRICAO");
    ref.CodGrupo = t("CODGRUPO");
    ref.CodSubGrupo = t("CODSUBGRUPO");
    ref.CodFabricante = t("CODFABRICANTE");
    ref.PrecoPor = d("PRECOPOR");
    ref.PrecoCheio = d("PRECOCHEIO");
    ref.EstoqueMinimo = d("ESTOQUEMINIMO");
    ref.Ativo = t("ATIVO") == QLatin1String("S");
    ref.AtivoECom = t("ATIVOECOM") == QLatin1String("S");
    r.TituloProd = t("TITULOPROD");
    r.Modelo = t("MODELO");
    r.PesoProd = d("PESOPROD");
    r.PesoEmbalagemProd = d("PESOEMBALAGEMPROD");
    r.AlturaProd = d("ALTURAPROD");
    r.AlturaEmbalagemProd = d("ALTURAEMBALAGEMPROD");
    r.LarguraProd = d("LARGURAPROD");
    r.LarguraEmbalagemProd = d("LARGURAEMBALAGEMPROD");
    r.ProfundidadeProd = d("PROFUNDIDADEPROD");
    r.ProfundidadeEmbalagemProd = d("PROFUNDIDADEEMBALAGEMPROD");
    r.Voltagem = n("VOLTAGEM");
    r.DiasEntregaProd = n("DIASENTREGAPROD");
    r.QtdeMaxPorVenda = n("QTDEMAXPORVENDA");
    const QString tipo = t("TIPOPRODWEB").trimmed();
    // A blank TIPOPRODWEB reads as 0, and values outside 0 to 4 throw. A product without an
    // ECom_Produto row reads blank here, so it passes as 0 before the defaults at the end replace
    // the value.
    r.TipoProdWeb = tipo.isEmpty() ? 0 : tipo.toInt();
    if (r.TipoProdWeb < 0 || r.TipoProdWeb > 4)
        throw Exception(QStringLiteral("Tipo de produto web desconhecido: %1").arg(r.TipoProdWeb));
    const QString presente = t("PRESENTE").trimmed();
    r.Presente = presente.isEmpty() ? 0 : presente.toInt();
    // The same rule applies to PRESENTE, with the range 0 to 2.
    if (r.Presente < 0 || r.Presente > 2)
        throw Exception(QStringLiteral("Tipo de produto presente desconhecido: %1").arg(r.Presente));
    r.DescricaoECom = t("DESCRICAOECOM");
    r.CaracteECom = t("CARACTEECOM");
    r.URLVideo = t("URLVIDEO");
    r.Garantia = t("GARANTIA");
    // Only the text "1" means integrated; GravaDadosECom writes "1" or "2" back.
    r.StatusIntegrado = t("STATUSINTEGRACAO").trimmed() == QLatin1String("1");
    r.TemDadosECommerce = t("TEMDADOSECOMMERCE") == QLatin1String("S");
    PreencheSKU(q, r.SKU);
    // Defaults for a product never saved to e-commerce: the title comes from the description,
    // TipoProdWeb is 1, Presente is 2 and it is active on e-commerce. TemDadosECommerce stays
    // false, so the next save inserts the row.
    if (!r.TemDadosECommerce) {
        r.TituloProd = ref.Descricao;
        r.TipoProdWeb = 1;
        r.Presente = 2;
        ref.AtivoECom = true;
    }
}

void TDmProdutoECommerce::CarregaSKUs(const QString& codProd, TListaInformacaoSKU& lista)
{
    lista.Limpa();
    // The whole family in one statement, depth first: each member's path of
    // codes from the root orders it after its parent and before its parent's
    // next child. A member already on its own path closes a loop: it is read
    // (marked) but not descended into.
    QStringList colunas;
    for (const char* c : kSkuColunas)
        colunas << QStringLiteral("E.") + QString::fromLatin1(c);
    TQueryBdeDbExpress q(m_conexao);
    // For example, if root A has path /A/, its child B has /A/B/, B's child C has /A/B/C/, and A's
    // second child D has /A/D/, then sorting by path gives A, B, C, D.
    q.SQL().SetText(
        QStringLiteral("with recursive Familia (CodProd, Caminho, Laco) as ("
                       "select CodProd, cast('/' || trim(CodProd) || '/' as varchar(4000)), 0 from Produto "
                       "where CodProd = :PCodProd "
                       "union all "
                       "select P.CodProd, F.Caminho || trim(P.CodProd) || '/', "
                       "case when position('/' || trim(P.CodProd) || '/' in F.Caminho) > 0 then 1 else 0 end "
                       "from Produto P join Familia F on P.CodProdPai = F.CodProd where F.Laco = 0) "
                       "select F.Laco, Produto.CodProd, Produto.CodProdPai, Produto.RefFabricante, "
                       "Produto.Preco as PrecoPor, Produto.Ativo, ")
        + colunas.join(QStringLiteral(", "))
        + QStringLiteral(", case when E.CodProd is null then 'N' else 'S' end as TemDadosECommerce "
                         "from Familia F join Produto on Produto.CodProd = F.CodProd "
                         "left join ECom_Produto E on E.CodProd = Produto.CodProd order by F.Caminho"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TInformacaoSKU s;
        PreencheSKU(q, s);
        // A loop row aborts the load, and the list then holds only the members read before it.
        if (q.FieldByName(QStringLiteral("LACO")).AsInteger() != 0)
            throw Exception(QStringLiteral("Detectado loop na hierarquia pai-filho do produto %1. Favor entrar "
                                           "em contato com o suporte técnico.")
                                .arg(s.CodProd));
        lista.Adiciona() = s;
    }
}

// The Produto row is updated before the ECom_Produto row is written; both use
// r.Referencia.CodProd.
void TDmProdutoECommerce::Grava(const TProdutoECom& r)
{
    GravaProduto(r);
    GravaDadosECom(r);
}

// Only the manufacturer reference, group, sub-group, maker, active flag and both prices are
// written. Descricao and EstoqueMinimo, read by CarregaProduto, are left as stored.
// Flag_Replicacao_ECom is set to '*' on every save.
void TDmProdutoECommerce::GravaProduto(const TProdutoECom& r)
{
    const TProdutoEComReferencia& ref = r.Referencia;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "update Produto set Produto.RefFabricante = :PRefFabricante, Produto.CodGrupo = :PCodGrupo, "
        "Produto.CodSubGrupo = :PCodSubGrupo, Produto.CodFabric = :PCodFabricante, Produto.Ativo = :PAtivo, "
        "Produto.Preco = :PPrecoPor, Produto.Preco2 = :PPrecoCheio, Flag_Replicacao_ECom = '*' "
        "where Produto.CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PRefFabricante")).SetAsString(ref.RefFabricante);
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(ref.CodGrupo);
    q.ParamByName(QStringLiteral("PCodSubGrupo")).SetAsString(ref.CodSubGrupo);
    q.ParamByName(QStringLiteral("PCodFabricante")).SetAsString(ref.CodFabricante);
    q.ParamByName(QStringLiteral("PAtivo")).SetAsString(ref.Ativo ? QStringLiteral("S") : QStringLiteral("N"));
    q.ParamByName(QStringLiteral("PPrecoPor")).SetAsFloat(ref.PrecoPor);
    q.ParamByName(QStringLiteral("PPrecoCheio")).SetAsFloat(ref.PrecoCheio);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(ref.CodProd);
    q.ExecSQL();
}

// Parameter names equal the column names, so one set of bindings serves both statements. The
// update is chosen when the ECom_Produto row exists, and the insert creates it otherwise. For
// example, the update reads "TITULOPROD = :TITULOPROD, ..." and the insert reads "values
// (:CODPROD, :TITULOPROD, ...)".
void TDmProdutoECommerce::GravaDadosECom(const TProdutoECom& r)
{
    static const char* const colunas[] = {
        "TITULOPROD", "MODELO", "PESOPROD", "PESOEMBALAGEMPROD", "ALTURAPROD", "ALTURAEMBALAGEMPROD", "LARGURAPROD",
        "LARGURAEMBALAGEMPROD", "PROFUNDIDADEPROD", "PROFUNDIDADEEMBALAGEMPROD", "VOLTAGEM", "DIASENTREGAPROD",
        "QTDEMAXPORVENDA", "TIPOPRODWEB", "PRESENTE", "DESCRICAOECOM", "CARACTEECOM", "URLVIDEO", "GARANTIA",
        "ATIVOECOM", "STATUSINTEGRACAO"};
    QStringList nomes;
    for (const char* c : colunas)
        nomes << QString::fromLatin1(c);
    QString sql;
    if (r.TemDadosECommerce) {
        QStringList sets;
        for (const QString& c : nomes)
            sets << c + QStringLiteral(" = :") + c;
        sql = QStringLiteral("update ECom_Produto set ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" where CodProd = :CODPROD");
    } else {
        sql = QStringLiteral("insert into ECom_Produto (CODPROD, ") + nomes.join(QStringLiteral(", "))
            + QStringLiteral(") values (:CODPROD, :") + nomes.join(QStringLiteral(", :")) + QLatin1Char(')');
    }
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    auto p = [&](const char* n) -> TParam& { return q.ParamByName(QString::fromLatin1(n)); };
    p("CODPROD").SetAsString(r.Referencia.CodProd);
    p("TITULOPROD").SetAsString(r.TituloProd);
    p("MODELO").SetAsString(r.Modelo);
    p("PESOPROD").SetAsFloat(r.PesoProd);
    p("PESOEMBALAGEMPROD").SetAsFloat(r.PesoEmbalagemProd);
    p("ALTURAPROD").SetAsFloat(r.AlturaProd);
    p("ALTURAEMBALAGEMPROD").SetAsFloat(r.AlturaEmbalagemProd);
    p("LARGURAPROD").SetAsFloat(r.LarguraProd);
    p("LARGURAEMBALAGEMPROD").SetAsFloat(r.LarguraEmbalagemProd);
    p("PROFUNDIDADEPROD").SetAsFloat(r.ProfundidadeProd);
    p("PROFUNDIDADEEMBALAGEMPROD").SetAsFloat(r.ProfundidadeEmbalagemProd);
    p("VOLTAGEM").SetAsInteger(r.Voltagem);
    p("DIASENTREGAPROD").SetAsInteger(r.DiasEntregaProd);
    p("QTDEMAXPORVENDA").SetAsInteger(r.QtdeMaxPorVenda);
    // TipoProdWeb and Presente are stored as text digits, which CarregaProduto parses back with
    // toInt.
    p("TIPOPRODWEB").SetAsString(QString::number(r.TipoProdWeb));
    p("PRESENTE").SetAsString(QString::number(r.Presente));
    p("DESCRICAOECOM").SetAsString(r.DescricaoECom);
    p("CARACTEECOM").SetAsString(r.CaracteECom);
    p("URLVIDEO").SetAsString(r.URLVideo);
    p("GARANTIA").SetAsString(r.Garantia);
    p("ATIVOECOM").SetAsString(r.Referencia.AtivoECom ? QStringLiteral("S") : QStringLiteral("N"));
    // Integrated is stored as "1" and not integrated as "2".
    p("STATUSINTEGRACAO").SetAsString(r.StatusIntegrado ? QStringLiteral("1") : QStringLiteral("2"));
    q.ExecSQL();
}

QString TDmProdutoECommerce::GeraCodigoProduto()
{
    // Code generation is left to FGeraCodigoProduto, given the company of the logged-in session.
    return FGeraCodigoProduto(m_conexao, LoginContext().CodEmpresa);
}

// Creates a child of sku.CodProdPai under a newly generated code. The Produto row is copied from
// the parent by an insert from select, then the parent's ECom_Produto row is copied. If the
// parent's Produto row does not exist, the select yields nothing and no Produto row is inserted.
void TDmProdutoECommerce::CriaSKU(TInformacaoSKU& sku)
{
    sku.CodProd = GeraCodigoProduto();
    // Only the kCopiaProduto columns present in this database's PRODUTO table are copied, so the
    // statement names no missing column.
    const QStringList copia = ColunasExistentes(m_conexao, QStringLiteral("PRODUTO"), kCopiaProduto,
                                                std::size(kCopiaProduto));
    {
        TQueryBdeDbExpress q(m_conexao);
        // The new code fills both CODPROD and REFERENCIA. CODPRODPAI takes the parent's own
        // CODPROD from the selected row, and the replication flag starts as '*'.
        q.SQL().SetText(QStringLiteral("insert into Produto (CODPROD, REFERENCIA, ATIVO, REFFABRICANTE, DT_CADASTRO, "
                                       "CODPRODPAI, FLAG_REPLICACAO_ECOM, ")
                        + copia.join(QStringLiteral(", "))
                        + QStringLiteral(") select :PCodProd, :PCodProd2, :PAtivo, :PRefFabricante, :PData, CODPROD, '*', ")
                        + copia.join(QStringLiteral(", ")) + QStringLiteral(" from Produto where CODPROD = :PPai"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(sku.CodProd);
        q.ParamByName(QStringLiteral("PCodProd2")).SetAsString(sku.CodProd);
        q.ParamByName(QStringLiteral("PAtivo")).SetAsString(sku.Ativo ? QStringLiteral("S") : QStringLiteral("N"));
        q.ParamByName(QStringLiteral("PRefFabricante")).SetAsString(sku.RefFabricante);
        q.ParamByName(QStringLiteral("PData")).SetAsDate(QDate::currentDate());
        q.ParamByName(QStringLiteral("PPai")).SetAsString(sku.CodProdPai);
        q.ExecSQL();
    }
    CopiaDadosECom(sku.CodProd, sku.CodProdPai);
    // The in-memory SKU now matches the stored rows, so GravaSKUs goes on to update it instead of
    // copying the parent's data again.
    sku.TemPai = true;
    sku.TemDadosECommerce = true;
}

// Copies the parent's ECom_Produto row under codProd, for the kCopiaECom columns only. When the
// parent has no such row, nothing is inserted.
void TDmProdutoECommerce::CopiaDadosECom(const QString& codProd, const QString& pai)
{
    QStringList colunas;
    for (const char* c : kCopiaECom)
        colunas << QString::fromLatin1(c);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("insert into ECom_Produto (CODPROD, ") + colunas.join(QStringLiteral(", "))
                    + QStringLiteral(") select :PCodProd, ") + colunas.join(QStringLiteral(", "))
                    + QStringLiteral(" from ECom_Produto where CODPROD = :PPai"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PPai")).SetAsString(pai);
    q.ExecSQL();
}

// Writes each SKU in list order. A CodProd of "*" marks a new SKU, which CriaSKU creates first and
// gives a real code. Then the SKU columns of ECom_Produto, and the reference, price and active
// flag of Produto, are updated.
void TDmProdutoECommerce::GravaSKUs(TListaInformacaoSKU& lista)
{
    for (int i = 0; i < lista.Count(); ++i) {
        TInformacaoSKU& s = lista.Items(i);
        if (s.CodProd == QLatin1String("*"))
            CriaSKU(s);
        else if (!s.TemDadosECommerce && s.TemPai) {
            // An existing child without e-commerce data gets its row before
            // its attributes are stored, so they are not lost.
            CopiaDadosECom(s.CodProd, s.CodProdPai);
            s.TemDadosECommerce = true;
        }
        {
            QStringList sets;
            for (const char* c : kSkuColunas)
                sets << QString::fromLatin1(c) + QStringLiteral(" = :") + QString::fromLatin1(c);
            TQueryBdeDbExpress q(m_conexao);
            // Saving the attributes always sets StatusIntegracao to '2', which CarregaProduto
            // reads as not integrated.
            q.SQL().SetText(QStringLiteral("update ECom_Produto set ") + sets.join(QStringLiteral(", "))
                            + QStringLiteral(", StatusIntegracao = '2' where CodProd = :PCodProd"));
            for (int k = 0; k < 10; ++k)
                q.ParamByName(QString::fromLatin1(kSkuColunas[k])).SetAsString(*AtributoDadosProdutoECommerce(s, k));
            q.ParamByName(QStringLiteral("PCodProd")).SetAsString(s.CodProd);
            q.ExecSQL();
        }
        TQueryBdeDbExpress q(m_conexao);
        // Flag_Replicacao_ECom is set to '*' here, as in GravaProduto.
        q.SQL().SetText(QStringLiteral("update Produto set RefFabricante = :PReferencia, Preco = :PPreco, "
                                       "Ativo = :PAtivo, Flag_Replicacao_ECom = '*' where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PReferencia")).SetAsString(s.RefFabricante);
        q.ParamByName(QStringLiteral("PPreco")).SetAsFloat(s.PrecoPor);
        q.ParamByName(QStringLiteral("PAtivo")).SetAsString(s.Ativo ? QStringLiteral("S") : QStringLiteral("N"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(s.CodProd);
        q.ExecSQL();
    }
}

// True when any product names codProd as its parent.
bool TDmProdutoECommerce::PossuiFilhos(const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 1 from Produto where CodProdPai = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    return !q.IsEmpty();
}

// A product that does not exist counts as inactive.
bool TDmProdutoECommerce::ProdutoAtivo(const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select Ativo from Produto where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("S");
}

// Returns the trimmed code of the first product found with this manufacturer reference, with no
// order given, or empty text when no product has it.
QString TDmProdutoECommerce::CodigoPorRefFabricante(const QString& referencia)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 CodProd from Produto where RefFabricante = :PRef"));
    q.ParamByName(QStringLiteral("PRef")).SetAsString(referencia);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
}

// Returns empty text when the product has no children, or when the requested state equals the
// stored one, as when an active parent is saved as active. Otherwise it returns the warning for
// the direction of the change.
QString TDmProdutoECommerce::MensagemAtivacaoFilhos(const QString& codProd, bool ativo)
{
    if (!PossuiFilhos(codProd) || ativo == ProdutoAtivo(codProd))
        return QString();
    if (ativo)
        return QStringLiteral("Você está reativando um produto com filhos. Lembre-se de que se seus filhos terão que "
                              "ser reativados manualmente.");
    return QStringLiteral("Você está desativando um produto com filhos. Todos os filhos do mesmo também serão "
                          "desativados. Lembre-se, no entanto, de que se este produto for reativado, seus filhos terão "
                          "que ser reativados manualmente.");
}

// Sets only Produto.Ativo to 'N'; the ECom_Produto row is left as it is.
void TDmProdutoECommerce::DesativaProduto(const QString& codProd)
{
    try {
        ExecutaDadosProdutoECommerce(m_conexao, QStringLiteral("update Produto set Ativo = 'N' where CodProd = :PCodProd"), codProd);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao desativar o produto %1\r%2").arg(codProd, QString::fromUtf8(e.what())));
    }
}

// Clears only ECom_Produto.AtivoEcom; the Produto row stays as it is.
void TDmProdutoECommerce::DesativaECom(const QString& codProd)
{
    try {
        ExecutaDadosProdutoECommerce(m_conexao, QStringLiteral("update ECom_Produto set AtivoEcom = 'N' Where CodProd = :PCodProd"), codProd);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao desativar o produto %1\r%2").arg(codProd, QString::fromUtf8(e.what())));
    }
}

// The ECom_Produto row is deleted only when no product has codProd as its parent. The product is
// deactivated either way, so a parent keeps its row but still ends inactive.
void TDmProdutoECommerce::ExcluiDadosECom(const QString& codProd)
{
    try {
        if (!PossuiFilhos(codProd))
            ExecutaDadosProdutoECommerce(m_conexao, QStringLiteral("delete from ECom_Produto where CodProd = :PCodProd"), codProd);
        DesativaProduto(codProd);
    } catch (const std::exception& e) {
        throw Exception(
            QStringLiteral("Erro ao excluir os dados de E-Commerce %1\r%2").arg(codProd, QString::fromUtf8(e.what())));
    }
}

// Deactivates the product, then sets Exclusao_Remota on its ECom_Sincronizacao row for table
// PRODUTO. If no such row exists, the update changes nothing.
void TDmProdutoECommerce::MarcaExclusaoRemota(const QString& codProd)
{
    try {
        DesativaProduto(codProd);
        ExecutaDadosProdutoECommerce(m_conexao,
                QStringLiteral("update ECom_Sincronizacao set Exclusao_Remota = 'S' where Tabela = 'PRODUTO' "
                               "and Chave = :PCodProd"),
                codProd);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao marcar o produto %1 para exclusão no sistema de E-Commerce:\r%2")
                            .arg(codProd, QString::fromUtf8(e.what())));
    }
}

// A product with a parent hands its code to the stored procedure PECom_Replica_Filho_Pai. A
// product without a parent has its replication flag cleared to '' instead.
void TDmProdutoECommerce::ReplicaFilhoPai(const TProdutoECom& r)
{
    if (!r.SKU.CodProdPai.trimmed().isEmpty())
        ExecutaDadosProdutoECommerce(m_conexao, QStringLiteral("execute procedure PECom_Replica_Filho_Pai(:PCodProd)"), r.Referencia.CodProd);
    else
        ExecutaDadosProdutoECommerce(m_conexao, QStringLiteral("update Produto set Flag_Replicacao_ECom = '' where CodProd = :PCodProd"),
                r.Referencia.CodProd);
}

namespace {
// Two texts in the order the database gives them (code points, the shorter
// one read as padded with blanks).
bool AntesNoBanco(const std::u32string& a, const std::u32string& b)
{
    // For example, comparing "1" with "10" reads the shorter one as "1 ". A blank sorts before
    // '0', so "1" comes first. "12" and "12 " compare equal, which gives false.
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t ca = i < a.size() ? a[i] : U' ';
        const char32_t cb = i < b.size() ? b[i] : U' ';
        if (ca != cb)
            return ca < cb;
    }
    return false;
}
} // namespace

QList<QVariantMap> TDmProdutoECommerce::ListaProdutosECom(const QString& filtro)
{
    // Each product below its parent: the database gives each row its key
    // (ORDEM) and the rows are put in that order here, which spares the
    // engine sorting the whole rows.
    TQueryBdeDbExpress q(m_conexao);
    // ORDEM is the trimmed parent code followed by the product's code, or the code alone for a
    // product without a parent. For example, parent 000010 gives 000010, and its child 000011
    // gives 000010000011. That key sorts right after the parent and before product 000011.
    q.SQL().SetText(QStringLiteral(
        "select P.CodProd, P.CodProdPai, P.Descricao, P.RefFabricante, P.CodGrupo, P.CodSubGrupo, P.CodFabric, "
        "P.Preco as PrecoPor, P.Preco2 as PrecoCheio, E.TituloProd, E.Modelo, "
        "case when trim(coalesce(P.CodProdPai, '')) <> '' then trim(P.CodProdPai) || P.CodProd "
        "else P.CodProd end as ORDEM from Produto P "
        "join ECom_Produto E on E.CodProd = P.CodProd "
        "where P.Descricao like '%' || :PFiltro || '%' or E.TituloProd like '%' || :PFiltro2 || '%'"));
    // The same filter is bound under two names, one for each like.
    q.ParamByName(QStringLiteral("PFiltro")).SetAsString(filtro);
    q.ParamByName(QStringLiteral("PFiltro2")).SetAsString(filtro);
    q.Open();
    static const char* const nomes[] = {"CODPROD",     "CODPRODPAI", "DESCRICAO", "REFFABRICANTE",
                                        "CODGRUPO",    "CODSUBGRUPO", "CODFABRIC", "PRECOPOR",
                                        "PRECOCHEIO",  "TITULOPROD", "MODELO"};
    QStringList chaves;
    std::vector<TField*> campos;
    // Fields are looked up once, before the loop. Every value, prices included, is kept as text;
    // FPreencheListagemECom converts the prices later.
    for (const char* c : nomes) {
        chaves << QString::fromLatin1(c);
        campos.push_back(&q.FieldByName(chaves.constLast()));
    }
    TField& ordem = q.FieldByName(QStringLiteral("ORDEM"));
    QList<QVariantMap> lidas;
    std::vector<std::u32string> ordens;
    for (; !q.Eof(); q.Next()) {
        QVariantMap linha;
        for (size_t i = 0; i < campos.size(); ++i)
            linha.insert(chaves.at(qsizetype(i)), campos[i]->AsString());
        lidas << linha;
        ordens.push_back(ordem.Value().toString().toStdU32String());
    }
    std::vector<qsizetype> posicoes(size_t(lidas.size()));
    for (size_t i = 0; i < posicoes.size(); ++i)
        posicoes[i] = qsizetype(i);
    // stable_sort keeps rows with equal ORDEM in the order the database returned them.
    std::stable_sort(posicoes.begin(), posicoes.end(),
                     [&](qsizetype a, qsizetype b) { return AntesNoBanco(ordens[size_t(a)], ordens[size_t(b)]); });
    QList<QVariantMap> r;
    r.reserve(lidas.size());
    for (qsizetype i : posicoes)
        r << lidas.at(i);
    return r;
}

// Loads from the product's parent when it has one, and otherwise from the product itself.
// CarregaSKUs descends from that code, so a grandchild's list starts at its own parent, not at the
// root.
void TDmProdutoECommerce::CarregaSKUsDaFamilia(const TProdutoECom& registro, TListaInformacaoSKU& lista)
{
    const QString pai = registro.SKU.CodProdPai;
    CarregaSKUs(pai.trimmed().isEmpty() ? registro.Referencia.CodProd : pai, lista);
}
