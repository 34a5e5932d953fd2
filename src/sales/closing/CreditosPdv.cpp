/*
 * Finds a customer's credits, works out how much of them a sale uses, and writes that use. Each
 * used credit's VALORAPROVEITADO rises, an 'M' row ties the amount to the order, and the order's
 * credit discount and totals are recomputed. FLocalizaCreditos feeds FValoresUsados, whose
 * per-credit amounts PGravaCredito writes in list order; FValorAplicado and FSaldoTotal give
 * totals over the same list. After each write, PIntegraCredito logs the row when m_integra is set,
 * and PGeraCreditoDoDesconto creates a new credit from an order's discount.
 */
#include "sales/closing/CreditosPdv.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Integracao.h"
#include "core/entidades/Pedido.h"

#include <QDateTime>
#include <cmath>

namespace {
// Binds by position and returns the number of rows changed, which the writers use to tell an
// update that matched from one that did not.
int Executa(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
    return q.RowsAffected();
}
// Two decimals with a comma as separator, for the messages: 12.5 becomes "12,50".
QString Valor2(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
} // namespace

QVector<TCreditoCliente> TCreditosPdv::FLocalizaCreditos(const QString& empresa, const QString& cliente, bool todas)
{
    // Read through the customer's index only: the branch is compared and
    // ordered as an expression ("|| ''"), for on the key the engine would
    // walk every credit of the branch (of every branch, to follow the order)
    // to pick out the customer's few. The order stays the key's.
    TQueryBdeDbExpress q(m_conexao);
    // With todas, every branch except 'ZZ' is read, plus the given branch even if it is 'ZZ'. Both
    // forms keep :PCODEMPRESA before :PCODCLIENTE, so the positional bindings below hold.
    q.SQL().SetText(QStringLiteral("SELECT * FROM CREDITOS WHERE ") +
                    (todas ? QStringLiteral("(CODEMPRESA <> 'ZZ' OR CODEMPRESA = :PCODEMPRESA)")
                           : QStringLiteral("(CODEMPRESA || '' = :PCODEMPRESA)")) +
                    QStringLiteral(" AND (CODCLIENTE = :PCODCLIENTE) AND (TIPOREGISTRO = 'C') ORDER BY CODEMPRESA || '', "
                                   "TIPODOCUMENTO, DOCUMENTO"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(cliente);
    q.Open();
    QVector<TCreditoCliente> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TCreditoCliente c;
        c.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
        c.TipoDocumento = q.FieldByName(QStringLiteral("TIPODOCUMENTO")).AsString().trimmed();
        c.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
        // Untrimmed: the row is found again by its stored key.
        c.TipoDocumentoBaixa = q.FieldByName(QStringLiteral("TIPODOCUMENTOBAIXA")).AsString();
        c.DocumentoBaixa = q.FieldByName(QStringLiteral("DOCUMENTOBAIXA")).AsString();
        c.ValorMovimento = q.FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat();
        c.ValorAproveitado = q.FieldByName(QStringLiteral("VALORAPROVEITADO")).AsFloat();
        r << c;
    }
    return r;
}

double TCreditosPdv::FValorAplicado(const QVector<TCreditoCliente>& creditos, double devido)
{
    double aplicado = 0;
    for (const TCreditoCliente& c : creditos) {
        const double b = c.Saldo();
        // A balance that fits in the debt is added whole; the first one that does not fit raises
        // the total to the debt. Example: balances 30 and 50 against a debt of 60 give 30, then
        // 60. qMin keeps the result at or below the debt.
        if (aplicado + b <= devido)
            aplicado += b;
        else if (b > 0 && aplicado < devido)
            aplicado = devido;
    }
    return qMin(aplicado, devido);
}

double TCreditosPdv::FSaldoTotal(const QVector<TCreditoCliente>& creditos)
{
    double t = 0;
    for (const TCreditoCliente& c : creditos)
        t += c.Saldo();
    return t;
}

QVector<double> TCreditosPdv::FValoresUsados(const QVector<TCreditoCliente>& creditos, double devido)
{
    QVector<double> usados;
    double acumulado = 0;
    for (const TCreditoCliente& c : creditos) {
        const double b = c.Saldo();
        double u = 0;
        // Each credit is used whole while it fits in what is left, otherwise only the remainder;
        // zero balances and credits after the debt is covered get 0. Example: balances 30 and 50
        // against 60 give [30, 30], and a single balance of 100 gives [60]. There is one entry per
        // credit, in the list's order, which PGravaCredito relies on when indexing.
        if (b != 0 && acumulado + b <= devido)
            u = b;
        else if (b > devido && acumulado == 0)
            u = devido;
        else if (devido > acumulado && b > 0)
            u = devido - acumulado;
        usados << u;
        acumulado += u;
    }
    return usados;
}

void TCreditosPdv::PGravaCredito(const QString& empresa, const QString& cliente, bool todas, double devido,
                                 const QString& pedido, const QDate& movimento, double aplicado)
{
    try {
        const QVector<TCreditoCliente> creditos = FLocalizaCreditos(empresa, cliente, todas);
        const QVector<double> usados = FValoresUsados(creditos, devido);
        // The sale's total was lowered by what the offer found; credits used
        // elsewhere since then would leave part of it unpaid.
        double total = 0;
        for (double u : usados)
            total += u;
        // Compared in cents after rounding, so differences under half a cent are ignored, and a
        // negative aplicado skips the check. Example: 59.999 and 60 both become 6000 and pass.
        if (aplicado >= 0 && std::round(total * 100) < std::round(aplicado * 100))
            throw Exception(QStringLiteral("O crédito disponível do cliente ") + cliente + QStringLiteral(" é agora de ") +
                            Valor2(total) + QStringLiteral(", menor que os ") + Valor2(aplicado) +
                            QStringLiteral(" abatidos da venda."));
        for (int i = 0; i < creditos.size(); ++i) {
            // Credits the sale does not draw on are left untouched and get no integration entry.
            if (usados[i] == 0)
                continue;
            const TCreditoCliente& c = creditos[i];
            // Raised on the balance as it stands when written: another
            // terminal's use committed meanwhile leaves no row changed.
            const int alteradas = Executa(
                m_conexao,
                QStringLiteral("update CREDITOS set VALORAPROVEITADO = coalesce(VALORAPROVEITADO, 0) + :U where CODEMPRESA = :E "
                               "and TIPODOCUMENTO = :T and DOCUMENTO = :D and CODCLIENTE = :C and TIPOREGISTRO = 'C' and "
                               "TIPODOCUMENTOBAIXA = :TB and DOCUMENTOBAIXA = :DB and coalesce(VALORMOVIMENTO, 0) - "
                               "coalesce(VALORAPROVEITADO, 0) >= :U2"),
                {usados[i], c.CodEmpresa, c.TipoDocumento, c.Documento, cliente, c.TipoDocumentoBaixa, c.DocumentoBaixa,
                 usados[i] - 0.005});
            // The key includes the untrimmed settling columns read earlier. U2 is the amount less
            // half a cent, so a balance equal to it up to rounding still qualifies. Any count
            // other than one changed row stops the write with an error.
            if (alteradas != 1)
                throw Exception(QStringLiteral("O crédito ") + c.Documento + QStringLiteral(" do cliente ") + cliente +
                                QStringLiteral(" não tem mais saldo de ") + Valor2(usados[i]) + QStringLiteral("."));
            // Logged as an alteration ("A") of the credit row just updated.
            PIntegraCredito(QStringLiteral("A"), c.CodEmpresa, c.TipoDocumento, c.Documento, cliente, QStringLiteral("C"),
                            c.TipoDocumentoBaixa, c.DocumentoBaixa);
            // Two credits of one document (told apart by their settling
            // columns) used by this sale share its "M" row.
            const bool soma =
                Executa(m_conexao,
                        QStringLiteral("update CREDITOS set VALORMOVIMENTO = coalesce(VALORMOVIMENTO, 0) + :V where CODEMPRESA "
                                       "= :E and TIPODOCUMENTO = :T and DOCUMENTO = :D and CODCLIENTE = :C and TIPOREGISTRO = "
                                       "'M' and TIPODOCUMENTOBAIXA = '55' and DOCUMENTOBAIXA = :P"),
                        {usados[i], empresa, c.TipoDocumento, c.Documento, cliente, pedido}) > 0;
            // The 'M' row belongs to the sale's branch (empresa), not the credit's, with settling
            // type '55' and the order number. Only when no such row was updated is one inserted,
            // dated midnight of the movement day, with nothing used.
            if (!soma)
                Executa(m_conexao,
                        QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                                       "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) "
                                       "values (:E, :T, :D, :C, 'M', '55', :P, :DT, :V, 0)"),
                        {empresa, c.TipoDocumento, c.Documento, cliente, pedido, QDateTime(movimento, QTime(0, 0)), usados[i]});
            // The log action follows what happened: "A" after adding to an existing row, "I" after
            // inserting one.
            PIntegraCredito(soma ? QStringLiteral("A") : QStringLiteral("I"), empresa, c.TipoDocumento, c.Documento, cliente,
                            QStringLiteral("M"), QStringLiteral("55"), pedido);
        }
        // DESCCREDITO becomes the sum of every 'M' row of the order, so amounts from earlier calls
        // for the same order are counted too.
        Executa(m_conexao,
                QStringLiteral("update PEDIDOC p set DESCCREDITO = (select coalesce(sum(VALORMOVIMENTO), 0) from CREDITOS m "
                               "where m.CODEMPRESA = p.CODEMPRESA and m.TIPODOCUMENTOBAIXA = p.TIPOPEDIDO and "
                               "m.DOCUMENTOBAIXA = p.CODPEDIDO and m.CODCLIENTE = p.CODCLIENTE and m.TIPOREGISTRO = 'M') "
                               "where p.CODEMPRESA = :E and p.TIPOPEDIDO = '55' and p.CODPEDIDO = :P"),
                {empresa, pedido});
        // The totals procedure is then run with branch, order and customer, in that order.
        Executa(m_conexao, Entidades::Pedido::SqlExecutaPtotalizaPedidoCiCurto(), {empresa, pedido, cliente});
    } catch (const std::exception& e) {
        // Failures derived from std::exception are rethrown with a heading line in front of their
        // message.
        throw Exception(QStringLiteral("Ocorreu um erro durante a gravação dos créditos:\r") + QString::fromUtf8(e.what()));
    }
}

void TCreditosPdv::PGeraCreditoDoDesconto(const QString& empresa, const QString& cliente, const QString& pedido,
                                          double valor, const QDate& movimento)
{
    // Documents are 8 characters long: a short order number is zero-padded ("123" becomes
    // "00000123"), and one of 9 or more characters drops its first two and keeps the next eight
    // ("0100001234" becomes "00001234").
    const QString documento = pedido.size() < 9 ? pedido.rightJustified(8, QLatin1Char('0')) : pedido.mid(2, 8);
    // The new credit is a 'C' row of document type '55' with settling columns '0' and '00000000'
    // and nothing used yet; the same key is passed to the log below.
    Executa(m_conexao,
            QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) values (:E, "
                           "'55', :D, :C, 'C', '0', '00000000', :DT, :V, 0)"),
            {empresa, documento, cliente, QDateTime(movimento, QTime(0, 0)), valor});
    PIntegraCredito(QStringLiteral("I"), empresa, QStringLiteral("55"), documento, cliente, QStringLiteral("C"),
                    QStringLiteral("0"), QStringLiteral("00000000"));
}

void TCreditosPdv::PIntegraCredito(const QString& acao, const QString& empresa, const QString& tipoDoc,
                                   const QString& documento, const QString& cliente, const QString& tipoRegistro,
                                   const QString& tipoBaixa, const QString& documentoBaixa)
{
    // With integration off, nothing is read or logged.
    if (!m_integra)
        return;
    // The key parts follow the placeholders P1 to P7 in order; their trimmed values, joined by
    // ';', form the key written to the log.
    const QVariantList chave = {empresa, tipoDoc, documento, cliente, tipoRegistro, tipoBaixa, documentoBaixa};
    TQuery origem;
    origem.SetConnection(m_conexao);
    origem.setObjectName(QStringLiteral("CREDITOS"));
    origem.SQL().SetText(QStringLiteral("select * from CREDITOS where CODEMPRESA = :P1 and TIPODOCUMENTO = :P2 and DOCUMENTO = "
                                        ":P3 and CODCLIENTE = :P4 and TIPOREGISTRO = :P5 and TIPODOCUMENTOBAIXA = :P6 and "
                                        "DOCUMENTOBAIXA = :P7"));
    QStringList partes;
    for (int i = 0; i < chave.size(); ++i) {
        origem.Params().Items(i).SetValue(chave[i]);
        partes << chave[i].toString().trimmed();
    }
    // The row is read back after the caller's write, so the log receives its current values.
    origem.Open();
    TQueryBdeDbExpress insercao(m_conexao);
    insercao.SQL().SetText(Entidades::Integracao::SqlInsereMvInteg());
    GravaMvInteg(QStringLiteral("CREDITOS"), partes.join(QLatin1Char(';')), acao, origem, insercao);
}
