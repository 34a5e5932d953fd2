#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product's supplier list: the list itself, the supplier
// and main-supplier checks, and the repeated-reference choice.
class TConsultasCdPrFor
{
public:
    TConsultasCdPrFor(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_codEmpresa(codEmpresa) {}

    // The search settings (GRIDREFREP, CHAVE1).
    void AbreParametrosPesquisa(TQueryBdeDbExpress& q) const;
    // The active products with the reference, with the branch's stock.
    void AbreReferenciasRepetidas(TQueryBdeDbExpress& q, const QString& referencia) const;
    QString CampoLivreFornecedor() const;
    QString CampoLivreProduto() const;
    // Products sharing a reference are listed to choose from when the
    // search settings ask for it and search by reference.
    bool ListaReferenciasRepetidas() const;
    // The titles of that list, and its rows (none when fewer than two
    // products share the reference), texts as shown.
    QStringList TitulosReferenciasRepetidas() const;
    QList<QStringList> ReferenciasRepetidas(const QString& texto) const;
    // The product's suppliers, with their names.
    void AbreRelacao(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The same as the grid shows it: main mark, supplier code, name and the
    // supplier's code for the product, a row each.
    QList<QStringList> Relacao(const QString& codProd) const;
    bool TemProdutos() const;
    void AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const;
    bool EhPrincipalFornecedor(const QString& codProd, const QString& codFornec) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};

// One row of the list as saved.
struct TFornecedorProduto
{
    QString codFornec;
    QString principal;
    QString codProdFornec;
};

// The rows to save from the grid's texts (mark, supplier, name, reference):
// those with a supplier, its code trimmed.
QList<TFornecedorProduto> FFornecedoresDasLinhas(const QList<QStringList>& linhas);

// The list replaces the stored one whole, in one transaction.
void FGravaRelacaoFornecedores(TConexao* conexao, const QString& codProd, const QList<TFornecedorProduto>& linhas);
