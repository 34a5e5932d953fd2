/*
 * Answers the delivery dialogs' database reads, each through one query on the connection given at
 * construction. Each method opens its own query and returns plain values or lists, so no result
 * set is held between calls. A missing row gives false, an empty string or an empty list.
 */
#include "sales/printing/delivery/ConsultasEntrega.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Rota.h"

// False both when the product does not exist and when its flag is anything but "S".
bool TConsultasEntrega::FProdutoFracionado(const QString& codProduto) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select FRACIONADO from PRODUTO where CODPROD = :COD"));
    q.ParamByName(QStringLiteral("COD")).SetAsString(codProduto);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("FRACIONADO")).AsString() == QLatin1String("S");
}

QString TConsultasEntrega::FUnidadeSaida(const QString& codProduto) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select UNIDADESAIDA from PRODUTO where CODPROD = :COD"));
    q.ParamByName(QStringLiteral("COD")).SetAsString(codProduto);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
}

QList<TCidadeEntrega> TConsultasEntrega::FCidades(const QString& estado) const
{
    QList<TCidadeEntrega> r;
    TQueryBdeDbExpress q(m_conexao);
    // Every column is selected, but only code, city and state are copied into each TCidadeEntrega,
    // in query order.
    q.SQL().SetText(QStringLiteral(" SELECT * FROM cidades WHERE estado = :PEstado "));
    q.ParamByName(QStringLiteral("PEstado")).SetAsString(estado);
    for (q.Open(); !q.Eof(); q.Next())
        r << TCidadeEntrega{q.FieldByName(QStringLiteral("CODCIDADE")).AsString(), q.FieldByName(QStringLiteral("CIDADE")).AsString(),
                            q.FieldByName(QStringLiteral("ESTADO")).AsString()};
    return r;
}

bool TConsultasEntrega::FEstadoCadastrado(const QString& uf) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select ESTADO from ESTADOS where ESTADO = :UF"));
    q.ParamByName(QStringLiteral("UF")).SetAsString(uf);
    q.Open();
    return !q.IsEmpty();
}

QList<QPair<QString, QString>> TConsultasEntrega::FRotas() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    // The route list keeps the order the database returns.
    q.SQL().SetText(QStringLiteral("select * from rotas"));
    for (q.Open(); !q.Eof(); q.Next())
        r << qMakePair(q.FieldByName(QStringLiteral("CODROTA")).AsString(), q.FieldByName(QStringLiteral("NOMEROTA")).AsString());
    return r;
}

QString TConsultasEntrega::FNomeRota(const QString& codRota) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The SQL text comes from the route entity. It must bind a parameter named COD and return
    // NOMEROTA.
    q.SQL().SetText(Entidades::Rota::SqlNomeRotaPorCodRota());
    q.ParamByName(QStringLiteral("COD")).SetAsString(codRota);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOMEROTA")).AsString();
}

QList<QPair<QString, QString>> TConsultasEntrega::FFiliais() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    // The SQL comes from the branch entity and must return CODEMPRESA and NOMEEMPRESA.
    q.SQL().SetText(Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa());
    for (q.Open(); !q.Eof(); q.Next())
        r << qMakePair(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(), q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString());
    return r;
}

TSenhaEventos TConsultasEntrega::FSenhaEventos(const QString& usuario) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The left join keeps a user who has no profile. The events then come back empty while the
    // password is still found.
    q.SQL().SetText(QStringLiteral("select u.SENHA, p.EVENTOS from CADUSUA u left join PERFILCE p on p.CODPERFIL = "
                                   "u.CODPERFILCE where u.USUARIO = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    q.Open();
    // An unknown user gives a default TSenhaEventos with Encontrado false, so callers can tell it
    // apart from a user with an empty password.
    if (q.IsEmpty())
        return {};
    return {true, q.FieldByName(QStringLiteral("SENHA")).AsString().trimmed(), q.FieldByName(QStringLiteral("EVENTOS")).AsString()};
}
