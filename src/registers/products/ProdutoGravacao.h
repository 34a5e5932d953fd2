#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariantMap>

#include "core/Excecoes.h"
#include "core/MaquinaOpcao.h"

class TConexao;

// Everything one confirmation of the product register writes, taken from the
// screen. Column maps hold the columns as stored (upper case).
struct TDadosProduto {
    TOpcao Opcao = TOpcao::Nenhuma; // Inclusão or Alteração
    QString CodProd;       // typed code (mode 2, alteration); the new code after Grava
    int ModoCodigo = 0;    // 0 highest+1, 1 branch+counter(4), 2 typed, 3 branch digit+counter(5)
    QString CodEmpresa;    // current branch
    QDate DataMovimento;   // registration date of an inclusion
    QVariantMap Produto;   // PRODUTO columns (prices left out when per branch)
    QVariantMap Detalhe;   // PRODUTODETALHE columns
    QVariantMap Precos;    // LUCRO.., DESCRICAOPRECO.., PRECO.., PRECOPROMO, DATAINIPROMO, DATAFIMPROMO
    bool PrecoPorFilial = false;
    int Grade = 0;                 // 0 none, 1 comum, 2 especial, 3 composta
    QStringList Grades;            // the product's grade codes (kinds 1 to 3)
    QVariantMap BarrasPorGrade;    // grade -> bar code
    QVariantMap PrecosPorGrade;    // grade -> price text
    QList<QPair<QString, QString>> GradesBaixar; // grade -> grade of the consumption product
    double PrecoCusto = 0;
    QVariantMap Composicao;        // cost composition of the cost calculator (COMPPROD columns)
    double PrecoMedio = 0;
    double EstMinimo = 0;
    double EstMaximo = 0;
    QString PrincipalFornec;
    QString CodTipoServico;
    QString ChaveUnidades;         // key of the sale units entered before the code existed
    bool GravaIcmsEmpresa = false;   // PARACAD.TributacaoIcmsEmpresa = "S"
    QList<QVariantMap> IcmsEmpresa; // CODEMPRESA, ALIQICMS, BASEICMS, ALIQICMSECF, SUBSTRIB, CODCLASFIS
    bool GravaAplicacoes = false;  // the applications list is in use
    QStringList Aplicacoes;        // names of the checked applications
    // Screen texts of prices 1 to 4 and of the cost, for the price log.
    QStringList TextosPreco;
    QString TextoCusto;
    bool PropagarCusto = false;    // "Propagar para todas Empresas"
    int DecimaisPreco = 2;
    int DecimaisCusto = 2;
};

// The writer of one confirmation: code, grades, stock rows, PRODUTO,
// PRODUTODETALHE, cost update, prices per branch, main supplier, service
// type, integration and audit rows. Everything runs in one transaction (the
// caller's when one is open) and rolls back whole: a failure leaves no row.
class TGravacaoProduto
{
public:
    explicit TGravacaoProduto(TConexao* conexao);

    // Writes the product; dados.CodProd holds the code afterwards.
    void Grava(TDadosProduto& dados);

    // The pieces, each inside the caller's transaction.
    QString GeraCodigo(const TDadosProduto& dados);
    void GravaEstoque(const TDadosProduto& dados);
    void GravaProduto(const TDadosProduto& dados);
    void GravaDetalhe(const TDadosProduto& dados);
    void AtualizaCusto(const TDadosProduto& dados);
    void GravaPrecoFilial(const TDadosProduto& dados);
    void GravaFornecedorPrincipal(const TDadosProduto& dados);
    void GravaTipoServico(const TDadosProduto& dados);
    void GravaAplicacoes(const TDadosProduto& dados);
    void GravaIcmsEmpresa(const TDadosProduto& dados);
    // The remark of the price-change log from the prices stored before the
    // save (read by LePrecosGravados) and the screen values.
    QString ObservacaoLogPrecos(const TDadosProduto& dados) const;
    void LePrecosGravados(const QString& codProd);

private:
    TConexao* m_conexao;
    QList<double> m_precosAntes;                 // PRECO..PRECO4 as stored
    QList<QPair<QString, double>> m_custosAntes; // branch, cost
};

// A save stopped after its own message box: the caller rolls back and
// shows nothing more.
class EGravacaoInterrompida : public Exception
{
public:
    using Exception::Exception;
};

// "Preço de custo" rows of other branches follow PARAFAT.PRECOCUSTOINT = "S".
bool FPrecoCustoIntegrado(TConexao* conexao);

// The sale units recorded under a provisional key for a product that was
// never saved (the register's cancel).
void FDescartaUnidadesSemProduto(TConexao* conexao, const QString& chave);
