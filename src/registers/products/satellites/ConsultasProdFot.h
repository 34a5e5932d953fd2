#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// The product's picture (PRODIMG): the reads and the writes of the picture
// screen.
class TConsultasProdFot
{
public:
    explicit TConsultasProdFot(TConexao* conexao) : m_conexao(conexao) {}

    // The product's description (empty query: no such product).
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The same: the description, none when there is no such product.
    std::optional<QString> DescricaoProduto(const QString& codProd) const;
    // The stored bytes (empty when none).
    QByteArray Foto(const QString& codProd) const;

private:
    TConexao* m_conexao;
};

// Removes the product's picture, in its own transaction.
void FApagaFotoProduto(TConexao* conexao, const QString& codProd);
// Replaces the product's picture (none when the bytes are empty), in one
// transaction.
void FGravaFotoProduto(TConexao* conexao, const QString& codProd, const QByteArray& foto);
