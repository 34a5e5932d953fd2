#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class TConexao;

// The product's own register data as the e-commerce screen shows them.
struct TProdutoEComReferencia {
    QString CodProd, RefFabricante, Descricao, CodGrupo, CodSubGrupo, CodFabricante;
    double PrecoPor = 0, PrecoCheio = 0, EstoqueMinimo = 0;
    bool Ativo = true, AtivoECom = true;
};

// One member of an SKU family; CodProd "*" for a new one.
struct TInformacaoSKU {
    bool TemPai = false;
    QString CodProd, CodProdPai, RefFabricante;
    double PrecoPor = 0;
    QString Tamanho, Cor, Voltagem, Material, Forma, Pessoas, Tecido, Estampa, Ritmo, Embalagem;
    bool Ativo = true;
    bool TemDadosECommerce = false;
};

// The SKU family in order; a code may repeat ("*"), lookup gives the first.
class TListaInformacaoSKU
{
public:
    int Count() const { return int(m_itens.size()); }
    TInformacaoSKU& Items(int i) { return *m_itens.at(size_t(i)); }
    const TInformacaoSKU& Items(int i) const { return *m_itens.at(size_t(i)); }
    TInformacaoSKU& Adiciona();
    void Limpa() { m_itens.clear(); }
    int IndexOf(const QString& codProd) const;

private:
    std::vector<std::unique_ptr<TInformacaoSKU>> m_itens;
};

// Kinds of web product (0 not set, 1 "Produto", 2 "Brinde", 3 "Produto
// Grátis", 4 "Vale Presente") and gift flag (0 not set, 1 "Sim", 2 "Não").
struct TProdutoECom {
    TProdutoEComReferencia Referencia;
    QString TituloProd, Modelo;
    double PesoProd = 0, PesoEmbalagemProd = 0, AlturaProd = 0, AlturaEmbalagemProd = 0, LarguraProd = 0,
           LarguraEmbalagemProd = 0, ProfundidadeProd = 0, ProfundidadeEmbalagemProd = 0;
    int Voltagem = 0, DiasEntregaProd = 0, QtdeMaxPorVenda = 0;
    int TipoProdWeb = 0, Presente = 0;
    QString DescricaoECom, CaracteECom, URLVideo, Garantia;
    TInformacaoSKU SKU;
    bool StatusIntegrado = false;
    bool TemDadosECommerce = false;
};

// Reads and writes a product's e-commerce data and its SKU family. It runs
// no transaction of its own: the caller brackets a save in one.
class TDmProdutoECommerce
{
public:
    explicit TDmProdutoECommerce(TConexao* conexao = nullptr) : m_conexao(conexao) {}
    void AtribuiConexao(TConexao* conexao) { m_conexao = conexao; }

    void CarregaProduto(const QString& codProd, TProdutoECom& registro);
    void CarregaSKUs(const QString& codProd, TListaInformacaoSKU& lista);
    // The SKU family of the product: its father's, or its own when it has none.
    void CarregaSKUsDaFamilia(const TProdutoECom& registro, TListaInformacaoSKU& lista);
    void Grava(const TProdutoECom& registro);
    void GravaProduto(const TProdutoECom& registro);
    void GravaDadosECom(const TProdutoECom& registro);
    void GravaSKUs(TListaInformacaoSKU& lista);
    bool PossuiFilhos(const QString& codProd);
    bool ProdutoAtivo(const QString& codProd);
    QString CodigoPorRefFabricante(const QString& referencia);
    QString MensagemAtivacaoFilhos(const QString& codProd, bool ativo);
    void DesativaProduto(const QString& codProd);
    void DesativaECom(const QString& codProd);
    void ExcluiDadosECom(const QString& codProd);
    void MarcaExclusaoRemota(const QString& codProd);
    void ReplicaFilhoPai(const TProdutoECom& registro);
    // Products with e-commerce data whose description or title contains the
    // filter, children after their parent.
    QList<QVariantMap> ListaProdutosECom(const QString& filtro);
    QString GeraCodigoProduto();

private:
    void CriaSKU(TInformacaoSKU& sku);
    void CopiaDadosECom(const QString& codProd, const QString& pai);
    TConexao* m_conexao;
};
