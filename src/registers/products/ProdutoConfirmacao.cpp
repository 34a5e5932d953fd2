// What follows the confirmation of the product register.
#include "registers/products/ProdutoConfirmacao.h"

TAposGravarProduto FAposGravarProduto(bool inclusao, bool relacionado, const QString& tipoProd, bool produtoSelecionado)
{
    if (inclusao)
        return !relacionado && tipoProd.trimmed() == QLatin1String("S") ? TAposGravarProduto::PerguntaRelacionado
                                                                         : TAposGravarProduto::NovaInclusao;
    return produtoSelecionado ? TAposGravarProduto::MostraGravado : TAposGravarProduto::NovaAlteracao;
}

QString FErroGravacaoProduto(bool inclusao, const QString& detalhe)
{
    return (inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão no cadastro de produtos:\r")
                     : QStringLiteral("Ocorreu um erro durante a atualização do produto:\r"))
           + detalhe;
}

QString FAvisoCodigoIncluido(const QString& descricao, const QString& codProd)
{
    return QStringLiteral("Codigo do produto ") + descricao + QStringLiteral(" é ") + codProd + QLatin1Char('.');
}
