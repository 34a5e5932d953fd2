#pragma once

#include <QString>

// What the product register does once a product is saved.
enum class TAposGravarProduto {
    NovaInclusao,          // the next inclusion starts
    PerguntaRelacionado,   // a service first offers its goods product, then the next inclusion
    MostraGravado,         // the product changed is shown again, read-only
    NovaAlteracao,         // the next change starts, asking for a code
};
TAposGravarProduto FAposGravarProduto(bool inclusao, bool relacionado, const QString& tipoProd, bool produtoSelecionado);

// The message of a save that failed, with the database's text.
QString FErroGravacaoProduto(bool inclusao, const QString& detalhe);

// The message that gives the code of a product included.
QString FAvisoCodigoIncluido(const QString& descricao, const QString& codProd);
