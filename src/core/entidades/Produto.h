#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Produto {
QVariant CodProdBaixaValor(TConexao* conexao, const QVariant& codProd);
QString CodProdBaixa(TConexao* conexao, const QVariant& codProd);
QString ControleLote(TConexao* conexao, const QVariant& codProd);
QVariant ControleSerieValor(TConexao* conexao, const QVariant& codProd);
QString ControleSerie(TConexao* conexao, const QVariant& codProd);
QVariant DescricaoValor(TConexao* conexao, const QVariant& codProd);
QString Descricao(TConexao* conexao, const QVariant& codProd);
bool Existe(TConexao* conexao, const QVariant& codProd);
QVariant Grade(TConexao* conexao, const QVariant& codProd);
QString UnidadeSaida(TConexao* conexao, const QVariant& codProd);
QString SqlAtualizaPrincipalFornecPorCodProd();
QString SqlAtualizaSugestaoPorCodProd();
QString SqlCampoPorCodProd();
QString SqlCampoPorCodProdCurto();
QString SqlControleSeriePorCodProd();
QString SqlDescricaoPorCodProd();
QString SqlDescricaoPorCodProdCurto();
QString SqlExistePorCodProd();
QString SqlGradePorCodProd();
QString SqlLinhaPorCodProd();
QString SqlLinhaPorCodProdNomeado();
QString SqlLinhas();
QString SqlUnidadeEntPorCodProd();
QString SqlUnidadeSaidaPorCodProd();
}
