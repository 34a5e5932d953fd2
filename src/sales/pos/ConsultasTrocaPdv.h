#pragma once

// The reads and the one write of the exchange form ("Formulário de Troca"):
// its parameters, the source order and its items, the products and grades
// of the lines, the serial numbers returned, and the removal of a stored
// sale's exchange order. The form only shows what comes back.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

struct TParametrosTrocaPdv {
    bool PrecoEditavel = false; // PARAFAT.MexerPrecoTroca
    bool ControleSerie = false; // PARAFAT.ControleSerie
    bool PrecoAtual = false;    // PARAPDV.PrecoTrocaAtual
    QString MascQuant = QStringLiteral("###,##0.000"), MascPreco = QStringLiteral("###,##0.00");
};
TParametrosTrocaPdv FParametrosTrocaPdv(TConexao* conexao);

// The source order's header (a sale of type "55") with its customer's and
// salesman's names.
struct TPedidoOrigemTrocaPdv {
    bool Encontrado = false;
    QDate Data;
    QString CodCliente, NomeCliente, CodVendedor, NomeVendedor, Faturado, CodPedidoVenda;
    double Comissao = 0, DescontoVlr = 0, DescontoPerc = 0;
};
TPedidoOrigemTrocaPdv FPedidoOrigemTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);

// A line the source order sold (grade "0000" when none), in its order.
struct TItemOrigemTrocaPdv {
    QString CodProd, CodGrade;
    double Quantidade = 0, Preco = 0;
};
QVector<TItemOrigemTrocaPdv> FItensOrigemTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);

// Whether an exchange order of the branch already points to the order.
bool FPedidoJaTrocadoPdv(TConexao* conexao, const QString& empresa, const QString& pedido);
// The serial number of a returned item against CONTSER: sold with the
// source order (when one is given) and not in stock now. Empty when
// accepted, else the refusal.
QString FValidaSerieTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido, const QString& produto,
                             const QString& serie);
// Deletes the exchange order of a stored sale and takes its discount off
// the sale, all in one transaction.
void PExcluiPedidoTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedidoVenda);

// A product keyed on a line.
struct TProdutoTrocaPdv {
    bool Encontrado = false;
    QString CodProd, Descricao;
    bool Ativo = true, Bloqueado = false, Serie = false;
    int Grade = 0; // 0 none, 1 and 2 common grades, 3 composite
    double Preco = 0;
};
// The product a typed text stands for by the search keys (PARAPESQ); empty
// when none.
QString FLocalizaProdutoTrocaPdv(TConexao* conexao, const QString& texto);
TProdutoTrocaPdv FProdutoTrocaPdv(TConexao* conexao, const QString& codProd);
// The current price of the product in the grade (the grade's own price
// when set, else the product's).
double FPrecoAtualTrocaPdv(TConexao* conexao, const QString& codProd, const QString& grade);
// The exchange password as stored (PARACAD.SenhaParaTroca).
QString FSenhaTrocaPdv(TConexao* conexao);

// Grades: whether the product has the grade (PRODGRADE), its grades by
// code, whether a grade is registered (GRADE), its description, and the
// description of a division of a composite grade (SUBGRADE, 1 or 2).
bool FProdutoTemGradePdv(TConexao* conexao, const QString& codProd, const QString& grade);
QStringList FGradesProdutoPdv(TConexao* conexao, const QString& codProd);
bool FGradeCadastradaPdv(TConexao* conexao, const QString& grade);
QString FDescricaoGradePdv(TConexao* conexao, const QString& grade);
QString FDescricaoSubgradePdv(TConexao* conexao, const QString& subgrade, int divisao);
