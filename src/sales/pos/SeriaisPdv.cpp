/*
 * Answers, through parameterised queries on CONTSER and the product's record, four questions:
 * which serial numbers of a product are free for a document, whether one given number is, whether
 * the product controls serials, and why a choice of serials would be refused.
 */
#include "sales/pos/SeriaisPdv.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"

// A row counts as free when it has no block reason, its TIPOMOV compares below '50' as text and
// MOVATUAL is 'S'. Its reservation type and number must each be null, empty or equal to the
// document's.
QList<TSerialLivre> FSeriaisLivres(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                   const QString& tipoPedido, const QString& pedido)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select NUMSERIE, DT_MOVIMENTO from CONTSER where MOTIVOBLOQUEIO is null and TIPOMOV < '50' and MOVATUAL = 'S' "
        "and CODEMPRESA = :PCODEMPRESA and CODPROD = :PCODPRODUTO and (TIPODOCRESERVA is null or TIPODOCRESERVA = '' or "
        "TIPODOCRESERVA = :PCODTIPOPEDIDO) and (DOCTORESERVA is null or DOCTORESERVA = '' or DOCTORESERVA = "
        ":PCODCODPEDIDO) order by DT_MOVIMENTO, NUMSERIE"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCODPRODUTO")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCODTIPOPEDIDO")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCODCODPEDIDO")).SetAsString(pedido);
    q.Open();
    QList<TSerialLivre> r;
    // Numbers are trimmed, so callers can compare them with typed text.
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DT_MOVIMENTO")).Value().toDate()});
    return r;
}

bool FSerialDisponivelPdv(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& tipoPedido,
                          const QString& pedido, const QString& serial)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select NUMSERIE, DT_MOVIMENTO from CONTSER where MOTIVOBLOQUEIO is null and TIPOMOV < '50' and MOVATUAL = 'S' "
        "and CODEMPRESA = :PCODEMPRESA and CODPROD = :PCODPRODUTO and (TIPODOCRESERVA is null or TIPODOCRESERVA = "
        ":PCODTIPOPEDIDO) and (DOCTORESERVA is null or DOCTORESERVA = :PCODPEDIDO) and NUMSERIE = :PNUMSERIE"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCODPRODUTO")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCODTIPOPEDIDO")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCODPEDIDO")).SetAsString(pedido);
    q.ParamByName(QStringLiteral("PNUMSERIE")).SetAsString(serial);
    q.Open();
    // Any matching row answers true. NUMSERIE is compared with serial exactly as passed, with no
    // trimming.
    return !q.IsEmpty();
}

bool FControlaSeriePdv(TConexao* conexao, const QString& codProd)
{
    TQueryBdeDbExpress p(conexao);
    p.SQL().SetText(Entidades::Produto::SqlControleSeriePorCodProd());
    p.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    p.Open();
    // A product with no record answers false, as does any ControleSerie other than "S".
    return !p.IsEmpty() && p.FieldByName(QStringLiteral("CONTROLESERIE")).AsString() == QLatin1String("S");
}

QString FRecusaEscolhaSeriaisPdv(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                 const QString& tipoPedido, const QString& pedido, int quantidade)
{
    // The checks run in this order and the first failure is the answer. For example, quantity 5
    // with 3 free serials gives "Existe(m) apenas 3 serial(s) disponível(is)!", and quantity 0 is
    // refused before the database is read.
    if (quantidade <= 0)
        return QStringLiteral("Informe a quantidade de itens do produto!");
    if (!FControlaSeriePdv(conexao, codProd))
        return QStringLiteral("Esse produto não possui controle de serie!");
    const int livres = int(FSeriaisLivres(conexao, codEmpresa, codProd, tipoPedido, pedido).size());
    if (livres == 0)
        return QStringLiteral("Não existe nenhum serial disponível para esse produto!");
    if (livres < quantidade)
        return QStringLiteral("Existe(m) apenas %1 serial(s) disponível(is)!").arg(livres);
    return QString();
}
