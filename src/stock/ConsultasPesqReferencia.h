#pragma once

#include <QList>
#include <QString>

class TConexao;

// An active product of a reference, with the branch's stock (texts trimmed).
struct TProdutoReferencia {
    QString Referencia, Descricao, UnidadeSaida, CampoLivre1, DescFabricante, RefFabricante, CodProd, CodLocal, Grade;
    double Preco = 0, Estoque = 0;
};

// Reads of the search of products by reference.
class TConsultasPesqReferencia
{
public:
    explicit TConsultasPesqReferencia(TConexao* conexao) : m_conexao(conexao) {}

    // The active products whose reference is like the one given, by reference.
    QList<TProdutoReferencia> Produtos(const QString& codEmpresa, const QString& referencia) const;
    // How many products of the branch carry exactly that reference.
    int Quantos(const QString& codEmpresa, const QString& referencia) const;

private:
    TConexao* m_conexao;
};
