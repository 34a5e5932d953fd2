/*
 * Stores a product's e-commerce data through two data modules and builds the text shown
 * afterwards. Grava writes the record and then its characteristics. When the SKUs are visible it
 * also stores the SKU family, noting beforehand which members already had e-commerce data so that
 * each one is reported as updated or added. It then optionally deactivates every SKU, and finally
 * calls ReplicaFilhoPai. Exclui and MarcaExclusaoRemota each open their own TTransacao and call
 * Confirma only after their data calls return.
 */
#include "registers/products/ecommerce/GravacaoProdutoECom.h"

#include "core/Mensagens.h"
#include "core/db/Transacao.h"

#include <QStringList>

QString TGravacaoProdutoECom::Grava(TProdutoECom& registro, TListaEComDadoCaracteGrupo& caracteristicas,
                                    TListaInformacaoSKU& skus, const TComo& como)
{
    m_dados.Grava(registro);
    m_dadosCaracte.GravaDados(registro.Referencia.CodProd, caracteristicas);
    QList<QPair<QString, QString>> atualizados, incluidos;
    if (como.skuVisivel) {
        // The product's own SKU is flagged so that it is reported as updated rather than added.
        const int proprio = skus.IndexOf(registro.Referencia.CodProd);
        if (proprio >= 0)
            skus.Items(proprio).TemDadosECommerce = true;
        // This snapshot is taken before GravaSKUs. A row counts as already stored only when it had
        // e-commerce data and its code is not "*", so "*" rows are always reported as added.
        QList<bool> tinha;
        for (int i = 0; i < skus.Count(); ++i)
            tinha << (skus.Items(i).TemDadosECommerce && skus.Items(i).CodProd != QLatin1String("*"));
        m_dados.GravaSKUs(skus);
        for (int i = 0; i < skus.Count(); ++i) {
            const QPair<QString, QString> item(skus.Items(i).CodProd, skus.Items(i).RefFabricante);
            (tinha.at(i) ? atualizados : incluidos) << item;
        }
    }
    // This loop runs over whatever is in skus, even when skuVisivel is false, but only for a
    // product that has children.
    if (como.desativadoECom && m_dados.PossuiFilhos(registro.Referencia.CodProd))
        for (int i = 0; i < skus.Count(); ++i)
            m_dados.DesativaECom(skus.Items(i).CodProd);
    m_dados.ReplicaFilhoPai(registro);
    // skus.Count() chooses the message form: one SKU or none gives the short sentence.
    return MensagemSucesso(registro.Referencia.CodProd, como.alteracao, skus.Count(), atualizados, incluidos);
}

QString TGravacaoProdutoECom::MensagemSucesso(const QString& codigo, bool alteracao, int quantosSkus,
                                              const QList<QPair<QString, QString>>& atualizados,
                                              const QList<QPair<QString, QString>>& incluidos)
{
    const QString palavra = alteracao ? QStringLiteral("atualizados") : QStringLiteral("incluídos");
    if (quantosSkus <= 1)
        return QStringLiteral("Dados de e-commerce do produto %1 %2 com sucesso.").arg(codigo, palavra);
    // Lists at most the first ten entries as "code (reference)". Ten shown entries add ", etc.",
    // so 12 updated SKUs list ten plus ", etc.", and exactly ten do the same.
    auto parte = [](const QString& titulo, const QList<QPair<QString, QString>>& itens) {
        if (itens.isEmpty())
            return QString();
        QStringList t;
        for (int i = 0; i < itens.size() && i < 10; ++i)
            t << QStringLiteral("%1 (%2)").arg(itens.at(i).first, itens.at(i).second);
        QString r = titulo + t.join(QStringLiteral(", "));
        if (t.size() >= 10)
            r += QStringLiteral(", etc.");
        return r;
    };
    // Each part starts with "\r" so it lands on its own line, and an empty list adds nothing.
    return QStringLiteral("Dados de e-commerce do produto %1 %2 com sucesso.%3%4")
        .arg(codigo, palavra, parte(QStringLiteral("\rSKU's atualizados: "), atualizados),
             parte(QStringLiteral("\rSKU's incluídos: "), incluidos));
}

void TGravacaoProdutoECom::Exclui(TConexao* conexao, const QString& codigo)
{
    TTransacao transacao(conexao);
    // A product with children only has its e-commerce status deactivated; its characteristics and
    // record stay.
    if (m_dados.PossuiFilhos(codigo)) {
        MsgInformacao(QStringLiteral("Esse produto possui filhos. Será efetuada apenas uma desativação."));
        m_dados.DesativaProduto(codigo);
    } else {
        // The characteristics are removed before the record they belong to.
        m_dadosCaracte.ExcluiDadosProduto(codigo);
        m_dados.ExcluiDadosECom(codigo);
    }
    transacao.Confirma();
}

void TGravacaoProdutoECom::MarcaExclusaoRemota(TConexao* conexao, const QString& codigo)
{
    TTransacao transacao(conexao);
    m_dados.MarcaExclusaoRemota(codigo);
    transacao.Confirma();
}
