// The sale's writer: a saved sale cancelled (deleted or marked), with its
// audit rows, its reservations restored and the release of the cancellation.
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/GravaVendaPdvComum.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Procedimentos.h"
#include "core/RegrasEstoque.h"
#include "sales/pos/ColunasItemPdv.h"
#include "sales/pos/ImpostosPdv.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendaPdv.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Pedido.h"
#include "optics/records/Receitas.h"
#include "sales/items/receituario/ListaReceituarios.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>
#include <cmath>

// Writes the deletion ("E") of each item and then of the header, to MovLog when AuditaCancelamento
// is on and to the integration when IntegraCancelamento is on. It reads the client and the item
// keys from the saved rows, so Cancela calls it before any delete.
void TGravaVendaPdv::PRegistraExclusao(const QString& empresa, const QString& pedido)
{
    // With both flags off, it returns before the client and item keys are read.
    if (!AuditaCancelamento && !IntegraCancelamento)
        return;
    const QString cliente = Valor(Entidades::Pedido::SqlCodClienteDoPedido(),
                                  {empresa, pedido})
                                .toString()
                                .trimmed();
    // The item keys are read once and used for both the log and the integration.
    const QList<QStringList> chaves = ChavesItens(empresa, pedido);
    for (const QStringList& c : chaves)
        if (AuditaCancelamento)
            GravaMovLog(m_conexao, QStringLiteral("PEDIDOI"), c.join(QString()), QStringLiteral("E"));
    if (IntegraCancelamento)
        PIntegraItens(chaves, QStringLiteral("E"), true);
    // The header key is company, type "55", order and client. It is joined with no separator for
    // MovLog and with ';' for the integration.
    const QStringList cab{empresa, QStringLiteral("55"), pedido, cliente};
    if (AuditaCancelamento)
        GravaMovLog(m_conexao, QStringLiteral("PEDIDOC"), cab.join(QString()), QStringLiteral("E"));
    if (IntegraCancelamento)
        Integra(QStringLiteral("PEDIDOC"), cab.join(QLatin1Char(';')), QStringLiteral("E"),
                Entidades::Pedido::SqlLinhaDoPedidoCurto(),
                {empresa, pedido});
}

// True only when Valor yields a valid value for the `first 1 1` lookup on CONTROLEENTREGA for this
// company, type and order.
bool TGravaVendaPdv::FTemControleEntrega(const QString& empresa, const QString& tipo, const QString& pedido)
{
    return Valor(QStringLiteral("select first 1 1 from CONTROLEENTREGA where CODEMPRESA = :E and TIPOPEDIDO = :T and "
                                "CODPEDIDO = :P"),
                 {empresa, tipo, pedido})
        .isValid();
}

// With marcando true, the sale and its exchange order stay and get FATURADO = 'X'. With it false,
// both are deleted. The order is: checks, stock reversal, exchange order, then mark or delete,
// Passo, Confirma. An exception before Confirma leaves the transaction unconfirmed.
void TGravaVendaPdv::Cancela(const QString& empresa, const QString& pedido, bool marcando)
{
    // Precondition: the connection must not already be inside a transaction when the cancellation
    // starts.
    if (m_conexao->InTransaction())
        throw Exception(QStringLiteral("Atenção: Foi detectada uma falha no controle de transação no início da gravação."));
    TTransacao transacao(m_conexao);
    // A delivery already planned in the delivery control keeps the sale.
    if (!marcando && FTemControleEntrega(empresa, QStringLiteral("55"), pedido))
        throw Exception(QStringLiteral("O pedido não poderá ser cancelado pois o mesmo possui controle de entrega cadastrado."));
    // A sale used as the original of an exchange cannot be deleted. Marking skips both this check
    // and the delivery-control check.
    if (!marcando && Valor(Entidades::Pedido::SqlPrimeiroCodPedidoDoPedidoOriginal(),
                           {empresa, pedido})
                         .isValid())
        throw Exception(QStringLiteral("Este pedido não pode ser cancelado pois foi utilizado em troca."));
    // Stock movements are reversed in both modes, while the rows they refer to still exist.
    EstornaMovimentos(empresa, pedido);
    // The exchange order of the sale goes with it.
    const QString troca = Valor(Entidades::Pedido::SqlCodPedidoTrocaDoPedido(),
                                {empresa, pedido})
                              .toString()
                              .trimmed();
    // The exchange order is handled only when its code is set and PedidoUsado accepts it. Its
    // movements are reversed as type "09", the type PGravaTroca writes.
    if (!troca.isEmpty() && PedidoUsado(empresa, troca)) {
        EstornaMovimentos(empresa, troca, QStringLiteral("09"));
        if (marcando) {
            Executa(QStringLiteral("update PEDIDOC set FATURADO = 'X' where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                   "CODPEDIDO = :P"),
                    {empresa, troca});
        } else {
            Executa(Entidades::Pedido::SqlExcluiPedidoIDoPedido(),
                    {empresa, troca});
            Executa(Entidades::Pedido::SqlExcluiPedidoCDoPedido(),
                    {empresa, troca});
        }
    }
    if (marcando) {
        Executa(QStringLiteral("update PEDIDOC set FATURADO = 'X' where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                {empresa, pedido});
    } else {
        // An optional hook, called with the connection and the order before any row of the sale is
        // deleted.
        if (AoExcluirVenda)
            AoExcluirVenda(m_conexao, pedido);
        // The quote key is read before PEDIDOC goes. A blank CODEMPRESAORC falls back to the
        // sale's company, so "" with CODORC "00000012" gives {empresa, "00000012"}. No row gives
        // two empty strings, and the quote update is then skipped.
        const QStringList orc = [&] {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral("select CODEMPRESAORC, CODORC from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = "
                                           "'55' and CODPEDIDO = :P"));
            q.Params().Items(0).SetValue(empresa);
            q.Params().Items(1).SetValue(pedido);
            q.Open();
            if (q.Eof())
                return QStringList{QString(), QString()};
            const QString emp = q.FieldByName(QStringLiteral("CODEMPRESAORC")).AsString().trimmed();
            return QStringList{emp.isEmpty() ? empresa : emp, q.FieldByName(QStringLiteral("CODORC")).AsString().trimmed()};
        }();
        // This runs before the deletes because PRestauraReservas reads CODORC from the sale's
        // PEDIDOC row.
        PRestauraReservas(empresa, pedido);
        PRegistraExclusao(empresa, pedido);
        // The quote the sale came from is free to become a sale again.
        if (!orc[1].isEmpty())
            PAtualizaSituacaoOrc(orc[0], orc[1], QString(), IntegraCancelamento);
        const QVariantList chave = {empresa, pedido};
        // Dependent rows go first (lots, PRDNCAD, kit items, items, complement, ENCEFAT); the
        // PEDIDOC header is deleted last.
        PDeletaLotes(empresa, QString(), pedido);
        Executa(QStringLiteral("delete from PRDNCAD where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"), chave);
        Executa(Entidades::Pedido::SqlExcluiPedidoIkitDoPedido(), chave);
        Executa(Entidades::Pedido::SqlExcluiPedidoIDoPedido(), chave);
        Executa(Entidades::Pedido::SqlExcluiCompPedidoCDoPedido(), chave);
        Executa(QStringLiteral("delete from ENCEFAT where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"), chave);
        Executa(Entidades::Pedido::SqlExcluiPedidoCDoPedido(), chave);
    }
    Passo(QStringLiteral("cancelamento"));
    transacao.Confirma();
}

// Logs a cancellation release on PEDIDOC through FGravaEmTransacaoPropria, with an empty key. The
// user is cut to 10 characters and the note to 500. The date is the server's CURRENT_TIMESTAMP,
// while the hour comes from the client clock.
void TGravaVendaPdv::PRegistraLiberacaoCancelamento(TConexao* conexao, const QString& usuario, const QString& sistema,
                                                    const QString& observacao)
{
    FGravaEmTransacaoPropria(conexao,
                             QStringLiteral("Insert Into MovLog (NomeTab, Chave, Acao, Usuario, Data, Hora, Sistema, "
                                            "Observacao) Values (:PNomeTab, :PChave, :PAcao, :PUsuario, CURRENT_TIMESTAMP, "
                                            ":PHora, :PSistema, :PObservacao)"),
                             {QStringLiteral("PEDIDOC"), QString(), QStringLiteral("Liberacao"), usuario.left(10),
                              QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), sistema, observacao.left(500)});
}

// Always releases the sale's reservations. The quote's reservations are restored only when the
// sale came from a quote and PARATLM.BAIXAESTGRVPDV is "S".
void TGravaVendaPdv::PRestauraReservas(const QString& empresa, const QString& pedido)
{
    TReservasPdv reservas(m_conexao);
    reservas.PLiberaReservaPedido(empresa, pedido);
    const QString orcamento = Valor(QStringLiteral("select CODORC from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                                   "CODPEDIDO = :P"),
                                    {empresa, pedido})
                                  .toString()
                                  .trimmed();
    // With no quote, or with the parameter not "S", only the release above happens.
    if (orcamento.isEmpty() || !SimGravaVendaPdv(Valor(QStringLiteral("select first 1 BAIXAESTGRVPDV from PARATLM"))))
        return;
    // The availability check stays empty unless the stock validation asks for it on restore. When
    // it does, free stock is checked in the login company, not in the sale's empresa.
    TReservasPdv::TEstoqueDisponivel disponivel;
    if (TValidarEstoquePdv::Le(m_conexao).ChecaAoRestaurarReserva()) {
        const QString local = LoginContext().CodEmpresa;
        disponivel = [this, local](const QString& produto, const QString& grade) {
            return FEstoqueLivreDeReservas(m_conexao, local, produto, grade);
        };
    }
    reservas.PRestauraReservaOrcamento(empresa, orcamento, LoginContext().Usuario, disponivel);
}
