#pragma once

#include "registers/products/ecommerce/CaracteGrupo.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

#include <QList>
#include <QPair>
#include <QString>

// Stores a product's e-commerce data collected from the screen: the record,
// its characteristics and, when the SKUs are shown, the SKUs of its family
// (all deactivated on the web when the product is and has children). Runs
// inside the caller's transaction and answers the text shown after storing.
class TGravacaoProdutoECom
{
public:
    TGravacaoProdutoECom(TDmProdutoECommerce& dados, TDmEComCaracteGrupo& dadosCaracte)
        : m_dados(dados), m_dadosCaracte(dadosCaracte)
    {
    }

    struct TComo {
        bool skuVisivel = false;
        bool desativadoECom = false;
        bool alteracao = false;
    };
    QString Grava(TProdutoECom& registro, TListaEComDadoCaracteGrupo& caracteristicas, TListaInformacaoSKU& skus,
                  const TComo& como);

    // "Dados de e-commerce do produto X atualizados/incluídos com sucesso.",
    // with up to ten SKU's updated and added when the family has more than one.
    // Deletes the product's e-commerce data (characteristics and record) in
    // one transaction; a product with children is only deactivated, after
    // saying so.
    void Exclui(TConexao* conexao, const QString& codigo);
    // Marks the product to be deleted on the web, in one transaction.
    void MarcaExclusaoRemota(TConexao* conexao, const QString& codigo);

    static QString MensagemSucesso(const QString& codigo, bool alteracao, int quantosSkus,
                                   const QList<QPair<QString, QString>>& atualizados,
                                   const QList<QPair<QString, QString>>& incluidos);

private:
    TDmProdutoECommerce& m_dados;
    TDmEComCaracteGrupo& m_dadosCaracte;
};
