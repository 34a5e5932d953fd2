/*
 * Runs the lookups of the invoicing-cancellation screen against one branch (m_codEmpresa) and
 * writes the delivery log after a cancellation. Single values go through Texto, which trims the
 * text of the first column, and through FPrimeiroValor for counts. Callers read an empty text as
 * "not found" and a count above zero as "found". Multi-column reads open a TQueryBdeDbExpress with
 * Abre and copy trimmed fields into TAutorizacaoNFe or TClienteDocumento, whose Existe stays false
 * when the query returns no row. GravaLogEntrega is the one method here that writes: it first
 * works out which order to log, then inserts the log row and clears that order's delivery fields.
 */
#include "invoicing/cancellation/ConsultasCancFat.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>
#include <QVariantList>

namespace {

// Binds the values by position: p[0] goes to the first parameter, p[1] to the second, and so on.
// Each caller's list must therefore follow the order of :P1, :P2… in its SQL, not the order of the
// method's own arguments.
void Abre(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& p)
{
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
}

// The first column as text, trimmed (CHAR columns come padded).
QString Texto(TConexao* c, const QString& sql, const QVariantList& p)
{
    // CHAR columns come back padded with blanks, so without the trim a comparison such as == "S"
    // would fail on a padded "S ".
    return FPrimeiroTexto(c, sql, p).trimmed();
}

} // namespace

// The series set up for this branch in FILIAIS; empty text when the branch has no row there.
QString TConsultasCancFat::SerieFilial() const
{
    return Texto(m_conexao, QStringLiteral("SELECT SERIEFILIAIS FROM FILIAIS WHERE CODEMPRESA = :P1"), {m_codEmpresa});
}

// Text kept for the user in CADUSUA; what the caller does with it is not decided here.
QString TConsultasCancFat::TiposPedidoCancela(const QString& usuario) const
{
    return Texto(m_conexao, QStringLiteral("SELECT TIPOSPEDIDOCANCELA FROM CADUSUA WHERE USUARIO = :P1"), {usuario});
}

bool TConsultasCancFat::UsaConferenciaCega() const
{
    // Reads the first PARAPDV row. A missing row, an empty value or anything other than "S" gives
    // false.
    return Texto(m_conexao, QStringLiteral("SELECT FIRST 1 USACONFCEGAPDV FROM PARAPDV"), {}) == QLatin1String("S");
}

// True when a service-order closing names this order code, and the order matches the service-order
// header on company, order type and customer.
bool TConsultasCancFat::FaturamentoOS(const QString& tipoPedido, const QString& codPedido) const
{
    return !Texto(m_conexao,
                  QStringLiteral("SELECT FIRST 1 E.CODPEDIDO FROM OS_OSENCERRAMENTO E JOIN OS_OSCABECALHO C ON "
                                 "C.IDOS_OSCABECALHO = E.IDOS_OSCABECALHO JOIN PEDIDOC P ON P.CODEMPRESA = "
                                 "C.CODEMPRESA AND P.TIPOPEDIDO = C.TIPOPEDIDO AND P.CODCLIENTE = C.CODCLIENTE AND "
                                 "P.CODPEDIDO = E.CODPEDIDO WHERE P.CODEMPRESA = :P1 AND P.TIPOPEDIDO = :P2 AND "
                                 "P.CODPEDIDO = :P3"),
                  {m_codEmpresa, tipoPedido, codPedido})
                .isEmpty();
}

QString TConsultasCancFat::TipoOperacaoDoPedido(const QString& tipoPedido, const QString& codPedido) const
{
    // The list is {company, codPedido, tipoPedido} because :P2 filters CODPEDIDO and :P3 filters
    // TIPOPEDIDO. An invoice whose CANCELADO is NULL counts as not cancelled, because of the
    // COALESCE to 'N'.
    return Texto(m_conexao,
                 QStringLiteral("SELECT FIRST 1 O.TPOPERACAO FROM NFSAIDC N JOIN CDOPERC O ON O.CODOPER = N.CODOPER WHERE "
                                "N.CODEMPRESA = :P1 AND N.CODPEDIDO = :P2 AND N.TIPOPEDIDO = :P3 AND COALESCE(N.CANCELADO, 'N') "
                                "<> 'S'"),
                 {m_codEmpresa, codPedido, tipoPedido});
}

QString TConsultasCancFat::TipoOperacaoDaNota(const QString& numNf, const QString& serie) const
{
    // Unlike the per-order lookup, this one does not look at CANCELADO, so a cancelled invoice
    // still gives its operation type.
    return Texto(m_conexao,
                 QStringLiteral("SELECT FIRST 1 O.TPOPERACAO FROM NFSAIDC N JOIN CDOPERC O ON O.CODOPER = N.CODOPER WHERE "
                                "N.CODEMPRESA = :P1 AND N.NUMNF = :P2 AND N.SERIE = :P3"),
                 {m_codEmpresa, numNf, serie});
}

// Only rows with CANCELADO exactly 'N' are matched, so a row with CANCELADO NULL is not found
// here.
bool TConsultasCancFat::NotaDoPedido(const QString& tipoPedido, const QString& codPedido, QString& numNf,
                                     QString& serie) const
{
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("SELECT FIRST 1 NUMNF, SERIE FROM NFSAIDC WHERE CODEMPRESA = :P1 AND TIPOPEDIDO = :P2 AND "
                        "CODPEDIDO = :P3 AND CANCELADO = 'N'"),
         {m_codEmpresa, tipoPedido, codPedido});
    // On false, numNf and serie keep whatever the caller passed in.
    if (q.IsEmpty())
        return false;
    numNf = q.FieldByName(QStringLiteral("NUMNF")).AsString().trimmed();
    serie = q.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
    return true;
}

// Only asks whether COMPLNFE has a row for this invoice. What that row holds is read by
// AutorizacaoNFe.
bool TConsultasCancFat::ExisteNFe(const QString& serie, const QString& numNf) const
{
    return !Texto(m_conexao, QStringLiteral("SELECT NUMNF FROM COMPLNFE WHERE CODEMPRESA = :P1 AND SERIE = :P2 AND NUMNF = :P3"),
                  {m_codEmpresa, serie, numNf})
                .isEmpty();
}

bool TConsultasCancFat::NotaDeVariosPedidos(const QString& numNf, const QString& serie) const
{
    // Counts the NFEPEDI rows of the invoice. One link row is already enough for true.
    return FPrimeiroValor(m_conexao, QStringLiteral("SELECT COUNT(*) FROM NFEPEDI WHERE CODEMPRESA = :P1 AND NUMNF = :P2 AND SERIE = :P3"),
                 {m_codEmpresa, numNf, serie})
               .toInt()
           > 0;
}

bool TConsultasCancFat::PedidoImportadoNoECF(const QString& tipoPedido, const QString& codPedido) const
{
    // Counts invoiced orders of type '56' whose imported-from fields (type, code, company) name
    // this order. The parameter order follows those three columns.
    return FPrimeiroValor(m_conexao,
                 QStringLiteral("SELECT COUNT(*) FROM PEDIDOC WHERE TIPOPEDIDOIMPORTADO = :P1 AND CODPEDIDOIMPORTADO = :P2 AND "
                                "CODEMPRESAIMPORTADO = :P3 AND TIPOPEDIDO = '56' AND FATURADO = 'S'"),
                 {tipoPedido, codPedido, m_codEmpresa})
               .toInt()
           != 0;
}

bool TConsultasCancFat::PedidoComDevolucao(const QString& tipoPedido, const QString& codPedido,
                                           const QString& codCliente) const
{
    // Looks for another order of the same company and customer whose return fields point at this
    // order.
    return !Texto(m_conexao,
                  QStringLiteral("SELECT FIRST 1 CODPEDIDO FROM PEDIDOC WHERE CODPEDIDODEVOLUCAO = :P1 AND "
                                 "TIPOPEDIDODEVOLUCAO = :P2 AND CODEMPRESA = :P3 AND CODCLIENTE = :P4"),
                  {codPedido, tipoPedido, m_codEmpresa, codCliente})
                .isEmpty();
}

TConsultasCancFat::TAutorizacaoNFe TConsultasCancFat::AutorizacaoNFe(const QString& serie, const QString& numNf) const
{
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("SELECT CHAVEACESSO, PROTOCOLO, STATUS FROM COMPLNFE WHERE CODEMPRESA = :P1 AND SERIE = :P2 AND "
                        "NUMNF = :P3"),
         {m_codEmpresa, serie, numNf});
    // A default TAutorizacaoNFe has Existe false and empty strings. FMotivoNFeNaoCancelavel reads
    // that as having neither an access key nor a protocol.
    TAutorizacaoNFe a;
    if (q.IsEmpty())
        return a;
    a.Existe = true;
    a.ChaveAcesso = q.FieldByName(QStringLiteral("CHAVEACESSO")).AsString().trimmed();
    a.Protocolo = q.FieldByName(QStringLiteral("PROTOCOLO")).AsString().trimmed();
    a.Status = q.FieldByName(QStringLiteral("STATUS")).AsString().trimmed();
    return a;
}

// Empty text unless the order's operation has DEVCMP = 'S' and the order names a return-source
// order.
QString TConsultasCancFat::EntradaDevolvida(const QString& tipoPedido, const QString& codPedido) const
{
    return Texto(m_conexao,
                 QStringLiteral("SELECT P.CODPEDIDODEVOLUCAO FROM PEDIDOC P JOIN CDOPERC O ON O.CODOPER = P.CODOPER WHERE "
                                "P.CODEMPRESA = :P1 AND P.TIPOPEDIDO = :P2 AND P.CODPEDIDO = :P3 AND O.DEVCMP = 'S' AND "
                                "COALESCE(P.CODPEDIDODEVOLUCAO, '') <> ''"),
                 {m_codEmpresa, tipoPedido, codPedido});
}

// The entry invoice's supplier is tied to the customer through FORNECE.CODCLIENTE. True when such
// an entry generated payables and has DESCBOLETA above zero.
bool TConsultasCancFat::EntradaComDescontoForaDaNota(const QString& numeroNf, const QString& codCliente) const
{
    return FPrimeiroValor(m_conexao,
                 QStringLiteral("SELECT COUNT(*) FROM NFENTRC N JOIN FORNECE F ON F.CODFORNEC = N.CODFORNEC JOIN CDOPERC O "
                                "ON O.CODOPER = N.CODOPER WHERE N.CODEMPRESA = :P1 AND N.NUMERONF = :P2 AND F.CODCLIENTE = :P3 "
                                "AND O.GERAPAGAR = 'S' AND N.DESCBOLETA > 0"),
                 {m_codEmpresa, numeroNf, codCliente})
               .toInt()
           != 0;
}

namespace {

// Both callers alias their date column as DATA, so one reader serves the order and the invoice
// queries alike.
TConsultasCancFat::TClienteDocumento LeCliente(TQueryBdeDbExpress& q)
{
    TConsultasCancFat::TClienteDocumento c;
    if (q.IsEmpty())
        return c;
    c.Existe = true;
    c.Nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    c.CodCliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    c.Data = q.FieldByName(QStringLiteral("DATA")).AsDate();
    return c;
}

} // namespace

TConsultasCancFat::TClienteDocumento TConsultasCancFat::ClienteDoPedido(const QString& tipoPedido,
                                                                        const QString& codPedido) const
{
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("SELECT C.NOME, P.DATAPEDIDO AS DATA, P.CODCLIENTE FROM PEDIDOC P JOIN CLIENTE C ON "
                        "C.CODCLIENTE = P.CODCLIENTE WHERE P.CODEMPRESA = :P1 AND P.TIPOPEDIDO = :P2 AND "
                        "P.CODPEDIDO = :P3"),
         {m_codEmpresa, tipoPedido, codPedido});
    return LeCliente(q);
}

TConsultasCancFat::TClienteDocumento TConsultasCancFat::ClienteDaNota(const QString& serie, const QString& numNf) const
{
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("SELECT C.NOME, N.DT_EMISSAO AS DATA, N.CODCLIENTE FROM NFSAIDC N JOIN CLIENTE C ON "
                        "C.CODCLIENTE = N.CODCLIENTE WHERE N.CODEMPRESA = :P1 AND N.SERIE = :P2 AND N.NUMNF = :P3"),
         {m_codEmpresa, serie, numNf});
    return LeCliente(q);
}

// Only type '51' orders are matched, and the code the order was imported from is returned.
QString TConsultasCancFat::PedidoImportadoDo51(const QString& codPedido) const
{
    return Texto(m_conexao,
                 QStringLiteral("SELECT CODPEDIDOIMPORTADO FROM PEDIDOC WHERE CODEMPRESA = :P1 AND "
                                "TIPOPEDIDO = '51' AND CODPEDIDO = :P2"),
                 {m_codEmpresa, codPedido});
}

void TConsultasCancFat::GravaLogEntrega(const QString& tipoPedido, const QString& codPedido,
                                        const QString& usuario) const
{
    // With an empty order code nothing is written.
    QString codigo = codPedido;
    if (codigo.isEmpty())
        return;
    QString historico = QStringLiteral("Nota fiscal cancelada");
    QString tipoLog = tipoPedido;
    // For a '51' imported from another order, the log and the update move to that order as type
    // "55" and the history stays "Nota fiscal cancelada". For any other type, the history changes
    // when no invoiced order in this company names the code as CODPEDIDOIMPORTADO.
    if (tipoPedido == QLatin1String("51")) {
        const QString importado = PedidoImportadoDo51(codigo);
        if (!importado.isEmpty()) {
            codigo = importado;
            tipoLog = QStringLiteral("55");
        }
    } else if (Texto(m_conexao,
                     QStringLiteral("SELECT FIRST 1 FATURADO FROM PEDIDOC WHERE CODPEDIDOIMPORTADO = :P1 AND CODEMPRESA = :P2 "
                                    "AND FATURADO = 'S'"),
                     {codigo, m_codEmpresa})
                   .isEmpty()) {
        historico = QStringLiteral("Faturamento de pedido cancelado");
    }
    // Looked up with the resolved type and code. With no matching order, the log row gets an empty
    // customer.
    const QString cliente = Texto(m_conexao,
                                  QStringLiteral("SELECT CODCLIENTE FROM PEDIDOC WHERE CODEMPRESA = :P1 AND TIPOPEDIDO = :P2 AND "
                                                 "CODPEDIDO = :P3"),
                                  {m_codEmpresa, tipoLog, codigo});
    TQueryBdeDbExpress q(m_conexao);
    // TIPOPEDIDO, CODSTATUS and DESCSTATUS are literals in the statement, so only seven values are
    // bound, in placeholder order.
    q.SQL().SetText(
        QStringLiteral("INSERT INTO LOGPEDIDOENTREGA (CODEMPRESA, CODPEDIDO, TIPOPEDIDO, CODCLIENTE, CODSTATUS, "
                       "DESCSTATUS, HISTORICO, DATA, HORA, USUARIO) VALUES (:P1, :P2, '55', :P3, '', 'Em separação', :P4, "
                       ":P5, :P6, :P7)"));
    // DATA is today's date at midnight and HORA is text such as "14:05". Both are taken from the
    // local clock when the row is written.
    const QVariantList p = {m_codEmpresa, codigo, cliente, historico, QDateTime(QDate::currentDate(), QTime(0, 0)),
                            QTime::currentTime().toString(QStringLiteral("HH:mm")), usuario};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
    // The same query object is reused: new SQL text, then the three keys are bound by index before
    // the second ExecSQL.
    q.SQL().SetText(QStringLiteral("UPDATE PEDIDOC SET CODCONTENTREGA = '', STATUSPEDIDO = '' WHERE "
                                                     "CODEMPRESA = :P1 AND TIPOPEDIDO = :P2 AND CODPEDIDO = :P3"));
    q.Params().Items(0).SetValue(m_codEmpresa);
    q.Params().Items(1).SetValue(tipoLog);
    q.Params().Items(2).SetValue(codigo);
    q.ExecSQL();
}

QString TConsultasCancFat::FMotivoNFeNaoCancelavel(const TAutorizacaoNFe& nfe)
{
    QString fim;
    // The checks run in this order and the first missing piece picks the reason. With both an
    // access key and a protocol present, the result is empty whatever Status holds.
    if (!nfe.Existe)
        fim = QStringLiteral(", pois não possui chave de acesso e número de protocolo.");
    else if (nfe.ChaveAcesso.isEmpty())
        fim = QStringLiteral(", pois não possui chave de acesso.");
    else if (nfe.Protocolo.isEmpty())
        fim = nfe.Status == QLatin1String("R") ? QStringLiteral(", pois está rejeitada e não possui número de protocolo.")
                                               : QStringLiteral(", pois não possui número de protocolo.");
    // An empty reason stays empty and means the NF-e can be cancelled. Otherwise the fixed prefix
    // is added, e.g. Existe true, empty Protocolo and Status "R" give "Nota fiscal eletrônica não
    // pode ser cancelada, pois está rejeitada e não possui número de protocolo."
    return fim.isEmpty() ? fim : QStringLiteral("Nota fiscal eletrônica não pode ser cancelada") + fim;
}
