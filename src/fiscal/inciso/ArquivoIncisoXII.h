#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TConexao;

// The lines of the "Inciso XII" product file.
namespace IncisoXII {

struct TProduto {
    QString CodProd, Descricao, UnidadeSaida, TipoProd, SubsTrib;
    double AliqIcmsReg00 = 0, BaseIcmsReg00 = 0, AliqIcmsPdv = 0, Preco = 0;
};

// The branch's record P1.
QString FRegistroP1(const QString& cgc, const QString& inscEst, const QString& inscMunicipal, const QString& razaoSocial);
// A product's record P2.
QString FRegistroP2(const QString& cgc, const TProduto& p);
// The tax situation letter: T, then S, F, N and I, the later rule winning.
QChar FSituacao(const TProduto& p);
// The price in cents, cut (not rounded) from its exact decimal value.
QString FPrecoCentavos(double preco);

// The branches as (code, name), by code.
QList<QPair<QString, QString>> FFiliais(TConexao* conexao);
// Writes the branch's file at `caminho`: P1, then P2 for every active
// product by code. It is written beside the target and put in its place
// only when complete; throws Exception with nothing left behind.
// `progresso` is told each product read and how many there are.
void PGeraArquivo(TConexao* conexao, const QString& empresa, const QString& inscMunicipal, const QString& caminho,
                  const std::function<void(int lidos, int total)>& progresso = {});

} // namespace IncisoXII
