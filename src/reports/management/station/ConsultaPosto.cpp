/*
 * Query helpers shared by the station reports. One opens SQL text with positional values on the
 * RoDuduriv connection, two convert dates, and the rest look up product groups, products,
 * customers and shifts by code. The customer helpers take a TConexao or a connection name, and
 * every other helper uses RoDuduriv.
 */
#include "reports/management/station/ConsultaPosto.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/Parametros.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Produto.h"

#include <QDateTime>

// Values bind by position: the i-th value goes to the i-th parameter, whatever its name, so
// callers must append values in placeholder order. The query is already open on return, and the
// caller owns it.
std::unique_ptr<TQueryBdeDbExpress> FAbreConsultaPosto(const QString& sql, const QVariantList& valores)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(FLocalizaConexao(QStringLiteral("RoDuduriv")));
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

// Midnight of the given day, e.g. 05/03 becomes 05/03 00:00:00.
QVariant FDataParam(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

QString FDataTexto(const QDateTime& data)
{
    // An invalid timestamp gives an empty text.
    return data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::unique_ptr<TQueryBdeDbExpress> FAbreGruposProduto()
{
    return FAbreConsultaPosto(QStringLiteral("SELECT * FROM GRUPROD ORDER BY CODGRUPO"), {});
}

bool FGrupoProdutoCadastrado(const QString& codigo)
{
    return Entidades::GrupoProduto::Existe(FLocalizaConexao(QStringLiteral("RoDuduriv")), codigo);
}

QString FDescricaoGrupoProduto(const QString& codigo)
{
    return Entidades::GrupoProduto::Descricao(FLocalizaConexao(QStringLiteral("RoDuduriv")), codigo);
}

QVariant FNomeGrupoProduto(const QString& codigo)
{
    return FPrimeiroValor(FLocalizaConexao(QStringLiteral("RoDuduriv")),
                          QStringLiteral("select coalesce(DESCRICAO, '') from GRUPROD where CODGRUPO = :P1"), {codigo});
}

QVariant FNomeProdutoCadastrado(const QString& codigo)
{
    return FPrimeiroValor(FLocalizaConexao(QStringLiteral("RoDuduriv")),
                          QStringLiteral("select coalesce(DESCRICAO, '') from PRODUTO where CODPROD = :P1"), {codigo});
}

// The name is captured by value and the connection is looked up on each call, not when the
// function is built.
std::function<QVariant(const QString&)> FNomeClienteEm(const QString& conexao)
{
    return [conexao](const QString& codigo) {
        return FPrimeiroValor(FLocalizaConexao(conexao),
                              QStringLiteral("select coalesce(NOME, '') from CLIENTE where CODCLIENTE = :P1"), {codigo});
    };
}

// Returns false and leaves descricao untouched when no row is found. A null descricao skips
// reading the field.
bool FProdutoCadastrado(const QString& codigo, QString* descricao)
{
    auto q = FAbreConsultaPosto(Entidades::Produto::SqlDescricaoPorCodProd(), {codigo});
    if (q->IsEmpty())
        return false;
    if (descricao)
        *descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return true;
}

QVariant FNomeClienteCadastrado(TConexao* conexao, const QString& codigo)
{
    return Entidades::Cliente::NomeValor(conexao, codigo);
}

bool FClienteCadastrado(TConexao* conexao, const QString& codigo)
{
    return Entidades::Cliente::Existe(conexao, codigo);
}

QString FDescricaoTurno(const QString& codigo)
{
    return FPrimeiroTexto(FLocalizaConexao(QStringLiteral("RoDuduriv")),
                          QStringLiteral("select DESCRICAO from TURNOS where CODTURNO = :P1"), {codigo});
}
