// The e-commerce data of a product and its SKU family: loading, storing,
// new SKUs copied from their parent and the web-shop marks.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

namespace {

// The fixture inserts the parent product 000001 under company "01" and gives the module the test
// connection. Modo sets the product-company parameter before a case needs it.
class ProdutoECommerce : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The login's company is saved here and put back in TearDown, so the "01" set for these
        // cases does not leak into other tests.
        m_empresa = LoginContext().CodEmpresa;
        LoginContext().CodEmpresa = QStringLiteral("01");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFFABRICANTE, CODGRUPO, PRECO, PRECO2, ATIVO, "
                               "UNIDADESAIDA, CODCLASFIS) values ('000001', 'CAMISA', 'CAMISA-M', '001', 10, 12, 'S', "
                               "'UN', '007')"));
        // The module has to get the connection before any load or save.
        dm.AtribuiConexao(ZeZidivud.get());
    }
    void TearDown() override
    {
        LoginContext().CodEmpresa = m_empresa;
        BaseTeste::TearDown();
    }
    // When PARACAD has no row, one is inserted first so that the update always has a row to
    // change.
    void Modo(const char* modo)
    {
        if (Valor(QStringLiteral("select count(*) from PARACAD")).toInt() == 0)
            Executa(QStringLiteral("insert into PARACAD (CODEMPRESAPROD) values (:P1)"), {QString::fromLatin1(modo)});
        Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = :P1"), {QString::fromLatin1(modo)});
    }
    TDmProdutoECommerce dm;
    QString m_empresa;
};

// A product without an ECOM_PRODUTO row loads with TemDadosECommerce off and defaults: the title
// from DESCRICAO, TipoProdWeb 1 and Presente 2. Saving writes them along with STATUSINTEGRACAO 2,
// which gives "122". The model with its apostrophe and accent is read back unchanged. A product
// with no parent keeps its replication flag null after ReplicaFilhoPai.
TEST_F(ProdutoECommerce, PrimeiraInclusaoComPadroes)
{
    TProdutoECom r;
    dm.CarregaProduto(QStringLiteral("000001"), r);
    EXPECT_FALSE(r.TemDadosECommerce);
    EXPECT_EQ(r.TituloProd, QStringLiteral("CAMISA"));
    EXPECT_EQ(r.TipoProdWeb, 1);
    EXPECT_EQ(r.Presente, 2);
    r.Modelo = QStringLiteral("GOLA D'ÁGUA");
    ZeZidivud->StartTransaction();
    dm.Grava(r);
    dm.ReplicaFilhoPai(r);
    ZeZidivud->Commit();
    EXPECT_EQ(Valor(QStringLiteral("select TIPOPRODWEB || PRESENTE || STATUSINTEGRACAO || '/' || TITULOPROD || '/' || "
                                   "MODELO from ECOM_PRODUTO where CODPROD = '000001'"))
                  .toString(),
              QStringLiteral("122/CAMISA/GOLA D'ÁGUA"));
    EXPECT_EQ(Valor(QStringLiteral("select FLAG_REPLICACAO_ECOM from PRODUTO where CODPROD = '000001'")).toString(),
              QString());
    TProdutoECom lido;
    dm.CarregaProduto(QStringLiteral("000001"), lido);
    EXPECT_TRUE(lido.TemDadosECommerce);
    EXPECT_EQ(lido.Modelo, QStringLiteral("GOLA D'ÁGUA"));
    // 000009 is not in PRODUTO, so the load throws instead of filling defaults.
    EXPECT_THROW(dm.CarregaProduto(QStringLiteral("000009"), lido), Exception);
}

// In mode "S" the family of 000001 loads as one SKU, the parent itself. The SKU added with code
// "*" gets code 010001 on saving, and the company's NPRODUTOS counter ends at 1. The new PRODUTO
// row copies description, second price, active flag, unit and tax class from the parent. It takes
// its own reference and price, REFERENCIA equal to its code, and flag "*". Its ECOM_PRODUTO row
// copies the parent's title but not the colour, and starts with status 2 even though the parent's
// status is 1.
TEST_F(ProdutoECommerce, NovoSkuCopiaOPai)
{
    Modo("S");
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD, TAMANHOSKU, CORSKU, TIPOPRODWEB, PRESENTE, "
                           "STATUSINTEGRACAO) values ('000001', 'CAMISA BONITA', 'M', 'AZUL', '1', '2', '1')"));
    TListaInformacaoSKU lista;
    dm.CarregaSKUs(QStringLiteral("000001"), lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0).Tamanho, QStringLiteral("M"));
    // Adiciona returns a reference into the list, and GravaSKUs writes the assigned code back
    // through it, as checked below.
    TInformacaoSKU& novo = lista.Adiciona();
    novo.CodProd = QStringLiteral("*");
    novo.CodProdPai = QStringLiteral("000001");
    novo.RefFabricante = QStringLiteral("CAMISA-P");
    novo.PrecoPor = 9;
    novo.Tamanho = QStringLiteral("P");
    ZeZidivud->StartTransaction();
    dm.GravaSKUs(lista);
    ZeZidivud->Commit();
    EXPECT_EQ(novo.CodProd, QStringLiteral("010001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPRODPAI || '/' || DESCRICAO || '/' || REFFABRICANTE || '/' || REFERENCIA || "
                                   "'/' || cast(PRECO as integer) || '/' || cast(PRECO2 as integer) || '/' || ATIVO || '/' || "
                                   "UNIDADESAIDA || '/' || CODCLASFIS || '/' || FLAG_REPLICACAO_ECOM from PRODUTO "
                                   "where CODPROD = '010001'"))
                  .toString(),
              QStringLiteral("000001/CAMISA/CAMISA-P/010001/9/12/S/UN/007/*"));
    EXPECT_EQ(Valor(QStringLiteral("select TITULOPROD || '/' || TAMANHOSKU || '/' || coalesce(CORSKU, '') || '/' || "
                                   "STATUSINTEGRACAO from ECOM_PRODUTO where CODPROD = '010001'"))
                  .toString(),
              QStringLiteral("CAMISA BONITA/P//2"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPRODUTOS from NPRODUTOS where CODEMPRESA = '01'")).toInt(), 1);

    // Replicating from the child marks its parent's FLAG_REPLICACAO_ECOM with "*".
    TProdutoECom filho;
    dm.CarregaProduto(QStringLiteral("010001"), filho);
    ZeZidivud->StartTransaction();
    dm.ReplicaFilhoPai(filho);
    ZeZidivud->Commit();
    EXPECT_EQ(Valor(QStringLiteral("select FLAG_REPLICACAO_ECOM from PRODUTO where CODPROD = '000001'")).toString(),
              QStringLiteral("*"));
    // Activating a parent gives no message, while deactivating one that has children gives a
    // warning.
    EXPECT_EQ(dm.MensagemAtivacaoFilhos(QStringLiteral("000001"), true), QString());
    EXPECT_TRUE(dm.MensagemAtivacaoFilhos(QStringLiteral("000001"), false).startsWith(
        QStringLiteral("Você está desativando um produto com filhos.")));
}

// A child that exists only in PRODUTO is listed second with TemDadosECommerce off, and saving the
// list inserts its ECOM_PRODUTO row with the size set here.
TEST_F(ProdutoECommerce, FilhoExistenteSemDadosRecebeALinha)
{
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD) values ('000001', 'CAMISA')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI, ATIVO) values ('000002', 'CAMISA G', "
                           "'000001', 'S')"));
    TListaInformacaoSKU lista;
    dm.CarregaSKUs(QStringLiteral("000001"), lista);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_FALSE(lista.Items(1).TemDadosECommerce);
    lista.Items(1).Tamanho = QStringLiteral("G");
    dm.GravaSKUs(lista);
    EXPECT_EQ(Valor(QStringLiteral("select TAMANHOSKU from ECOM_PRODUTO where CODPROD = '000002'")).toString(),
              QStringLiteral("G"));
}

// The parent links form the cycle 000001 → 000003 → 000002 → 000001, and CarregaSKUs throws an
// Exception naming the product it started from.
TEST_F(ProdutoECommerce, LacoNaHierarquia)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI) values ('000002', 'B', '000001')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI) values ('000003', 'C', '000002')"));
    Executa(QStringLiteral("update PRODUTO set CODPRODPAI = '000003' where CODPROD = '000001'"));
    TListaInformacaoSKU lista;
    try {
        dm.CarregaSKUs(QStringLiteral("000001"), lista);
        // This is reached only when the load returns without throwing.
        FAIL() << "sem laço";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Detectado loop na hierarquia pai-filho do produto 000001. Favor entrar em "
                                              "contato com o suporte técnico."));
    }
}

// The listing puts each product right below its parent: by the parent's
// code and then its own, a product without a parent by its own code.
TEST_F(ProdutoECommerce, ListaCadaFilhoAbaixoDoPai)
{
    // 000001 comes from the fixture with no parent. The expected listing puts 000002 after its
    // parent 000009 even though its own code is lower.
    const struct {
        const char *codigo, *pai;
    } produtos[] = {{"000002", "000009"}, {"000003", ""}, {"000004", "000001"}, {"000009", ""}, {"000007", "000003"}};
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD) values ('000001', 'CAMISA A')"));
    for (const auto& p : produtos) {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI) values (:P1, 'CAMISA', :P2)"),
                {QString::fromLatin1(p.codigo),
                 *p.pai ? QVariant(QString::fromLatin1(p.pai)) : QVariant(QMetaType::fromType<QString>())});
        Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD) values (:P1, 'CAMISA')"),
                {QString::fromLatin1(p.codigo)});
    }
    QStringList codigos;
    for (const QVariantMap& l : dm.ListaProdutosECom(QStringLiteral("CAMISA")))
        codigos << l.value(QStringLiteral("CODPROD")).toString() + QLatin1Char('/')
                       + l.value(QStringLiteral("CODPRODPAI")).toString();
    EXPECT_EQ(codigos, (QStringList{"000001/", "000004/000001", "000003/", "000007/000003", "000009/", "000002/000009"}));
}

// ListaProdutosECom matches the filter against the title. A filter containing a quote still finds
// its product, and the text "' or '1'='1" matches no product.
TEST_F(ProdutoECommerce, ListaExclusaoEMarcas)
{
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD) values ('000001', 'CAMISA D''AGUA')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODPAI, ATIVO) values ('000002', 'CAMISA G', "
                           "'000001', 'S')"));
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD) values ('000002', 'CAMISA G')"));
    Executa(QStringLiteral("insert into ECOM_SINCRONIZACAO (TABELA, CHAVE) values ('PRODUTO', '000002')"));
    auto codigos = [&](const QString& filtro) {
        QStringList r;
        for (const QVariantMap& l : dm.ListaProdutosECom(filtro))
            r << l.value(QStringLiteral("CODPROD")).toString().trimmed();
        return r;
    };
    EXPECT_EQ(codigos(QStringLiteral("CAMISA")), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
    EXPECT_EQ(codigos(QStringLiteral("D'AGUA")), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(codigos(QStringLiteral("' or '1'='1")), QStringList());

    // 000002 still has 000001 as its parent here, so the parent's ECOM_PRODUTO row survives and
    // only PRODUTO.ATIVO becomes "N".
    dm.ExcluiDadosECom(QStringLiteral("000001"));  // has a child: only deactivated
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECOM_PRODUTO where CODPROD = '000001'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO from PRODUTO where CODPROD = '000001'")).toString(), QStringLiteral("N"));
    // 000002 has no children, so its row is deleted.
    dm.ExcluiDadosECom(QStringLiteral("000002"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECOM_PRODUTO where CODPROD = '000002'")).toInt(), 0);
    // The only ECOM_SINCRONIZACAO row is the one inserted for PRODUTO 000002, and it gets
    // EXCLUSAO_REMOTA "S".
    dm.MarcaExclusaoRemota(QStringLiteral("000002"));
    EXPECT_EQ(Valor(QStringLiteral("select EXCLUSAO_REMOTA from ECOM_SINCRONIZACAO")).toString(), QStringLiteral("S"));
}

} // namespace
