/*
 * Reads and writes the PRODIMG picture of a product. Both writes run in their own transaction and
 * start by deleting the product's existing picture row through one shared helper. The class reads
 * the description and the stored bytes through its connection.
 */
#include "registers/products/satellites/ConsultasProdFot.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// Shared by both writes, so a product never keeps an old row next to a new one.
static void ApagaLinhaProdImg(TQueryBdeDbExpress& q, const QString& codProd)
{
    q.SQL().SetText(QStringLiteral("Delete From ProdImg Where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ExecSQL();
}

void TConsultasProdFot::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("Select Descricao From Produto Where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

QByteArray TConsultasProdFot::Foto(const QString& codProd) const
{
    TQueryBdeDbExpress f(m_conexao);
    f.SQL().SetText(QStringLiteral("Select Foto From ProdImg Where CodProd = :PCodProd"));
    f.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    f.Open();
    // No row gives empty bytes. Otherwise the field's raw value is converted to bytes.
    return f.IsEmpty() ? QByteArray() : f.FieldByName(QStringLiteral("FOTO")).Value().toByteArray();
}

void FApagaFotoProduto(TConexao* conexao, const QString& codProd)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress d(conexao);
    ApagaLinhaProdImg(d, codProd);
    transacao.Confirma();
}

void FGravaFotoProduto(TConexao* conexao, const QString& codProd, const QByteArray& foto)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    ApagaLinhaProdImg(q, codProd);
    // Empty bytes stop after the delete, so saving an empty picture does the same as
    // FApagaFotoProduto.
    if (!foto.isEmpty()) {
        q.SQL().SetText(QStringLiteral("Insert Into ProdImg (CodProd, Foto) Values (:PCodProd, :PFoto)"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("PFoto")).SetValue(foto);
        q.ExecSQL();
    }
    transacao.Confirma();
}

std::optional<QString> TConsultasProdFot::DescricaoProduto(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreProduto(q, codProd);
    // An unknown product gives no value, while a known product with an empty description gives an
    // empty string.
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}
