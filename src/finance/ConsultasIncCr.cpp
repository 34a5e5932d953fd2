/*
 * Handles the customer-credit rows in CREDITOS. A credit is a "C" row, keyed by branch, document
 * type, document and customer. Its write-offs are "M" rows with the same key plus the write-off's
 * own type and document. The existence checks feed FRecusaInclusao. TotalBaixas feeds
 * AtualizaAproveitado, which stores the sum of the "M" rows in the credit's VALORAPROVEITADO.
 * Other methods read PARACXA, PARAFAT and PERICXA, or write a cash entry through PGravaMovCaixa.
 */
#include "finance/ConsultasIncCr.h"

#include "core/Escritores.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Movimento.h"

// "first 1" reads a single PARACXA row, and both accounts are trimmed. A PARACXA with no rows
// gives a pair of empty strings.
QPair<QString, QString> TConsultasIncCr::ContasBaixaCredito() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 CONTAINCLUIBAIXACREDITO, CONTAEXCLUIBAIXACREDITO from PARACXA"));
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.FieldByName(QStringLiteral("CONTAINCLUIBAIXACREDITO")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("CONTAEXCLUIBAIXACREDITO")).AsString().trimmed()};
}

bool TConsultasIncCr::PedidoExiste(const QString& empresa, const QString& tipo, const QString& documento,
                                   const QString& cliente) const
{
    // The list order (branch, type, document, customer) matches :P1 to :P4 in the SQL, so the two
    // must change together.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = :P2 and "
                                       "CODPEDIDO = :P3 and CODCLIENTE = :P4"),
                        {empresa, tipo, documento, cliente});
}

bool TConsultasIncCr::LiquidacaoExiste(const QString& empresa, const QString& ordem) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from LIQRECEBERCHEQUEPRE where CODEMPRESA = :P1 and ORDEMLIQRECEBER = :P2"),
                        {empresa, ordem});
}

bool TConsultasIncCr::ClienteExiste(const QString& cliente) const
{
    return Entidades::Cliente::Existe(m_conexao, cliente);
}

QString TConsultasIncCr::NomeCliente(const QString& cliente) const
{
    return Entidades::Cliente::NomeValor(m_conexao, cliente)
        .toString();
}

bool TConsultasIncCr::CreditoExiste(const QString& empresa, const QString& tipo, const QString& documento,
                                    const QString& cliente) const
{
    // Only the "C" row counts here, so the credit's write-offs never make it exist.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from CREDITOS where CODEMPRESA = :P1 and TIPODOCUMENTO = "
                                       ":P2 and DOCUMENTO = :P3 and CODCLIENTE = :P4 and TIPOREGISTRO = 'C'"),
                        {empresa, tipo, documento, cliente});
}

bool TConsultasIncCr::BaixaExiste(const QString& empresa, const QString& tipo, const QString& documento,
                                  const QString& cliente, const QString& tipoBaixa,
                                  const QString& documentoBaixa) const
{
    // A write-off is identified by the credit's key plus its own type and document. The same
    // credit can therefore have several "M" rows, each against a different document.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from CREDITOS where CODEMPRESA = :P1 and TIPODOCUMENTO = :P2 and "
                                       "DOCUMENTO = :P3 and CODCLIENTE = :P4 and TIPOREGISTRO = 'M' and "
                                       "TIPODOCUMENTOBAIXA = :P5 and DOCUMENTOBAIXA = :P6"),
                        {empresa, tipo, documento, cliente, tipoBaixa, documentoBaixa});
}

double TConsultasIncCr::ValorCredito(const QString& empresa, const QString& tipo, const QString& documento,
                                     const QString& cliente) const
{
    // Reads the VALORMOVIMENTO of only the first "C" row of that key.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select first 1 VALORMOVIMENTO from CREDITOS where CODEMPRESA = "
                                         ":P1 and TIPODOCUMENTO = :P2 and DOCUMENTO = :P3 and CODCLIENTE "
                                         "= :P4 and TIPOREGISTRO = 'C'"),
                          {empresa, tipo, documento, cliente})
        .toDouble();
}

// The parameters come in the order branch, type, customer, document, unlike CreditoExiste, which
// takes document before customer. The sum covers every "M" row of the credit, whatever document
// each one was written off against.
double TConsultasIncCr::TotalBaixas(const QString& empresa, const QString& tipo, const QString& cliente,
                                    const QString& documento) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select Sum(VALORMOVIMENTO) as TOTAL from CREDITOS where CODEMPRESA = :P1 and "
                                         "TIPODOCUMENTO = :P2 and CODCLIENTE = :P3 and DOCUMENTO = :P4 and "
                                         "TIPOREGISTRO = 'M'"),
                          {empresa, tipo, cliente, documento})
        .toDouble();
}

// Rewrites the used value from scratch instead of adding to it, so it gives the same result
// whether it is called after an insert or after a delete. For example, a credit of 100 with
// write-offs of 30 and 20 gets VALORAPROVEITADO = 50. TotalBaixas runs on the same connection
// before the update, so it sees the caller's uncommitted "M" rows.
void TConsultasIncCr::AtualizaAproveitado(const QString& empresa, const QString& tipo, const QString& cliente,
                                          const QString& documento) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update CREDITOS set VALORAPROVEITADO = :PValorAprov where CODEMPRESA = :PEmpresa "
                                   "and TIPODOCUMENTO = :PTipo and CODCLIENTE = :PCliente and DOCUMENTO = :PDocumento "
                                   "and TIPOREGISTRO = 'C'"));
    q.ParamByName(QStringLiteral("PValorAprov")).SetAsFloat(TotalBaixas(empresa, tipo, cliente, documento));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
    q.ExecSQL();
}

// Both ends of the period are inclusive and only the first PERICXA row of the branch is used. For
// example, with a period from 01/03 to 31/03, the date 31/03 gives true and 01/04 gives false. A
// branch without a period row, or an invalid date, gives false.
bool TConsultasIncCr::PeriodoCaixaValido(const QString& empresa, const QDate& data) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT dataini, datafim FROM pericxa WHERE codempresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.Open();
    if (q.IsEmpty() || !data.isValid())
        return false;
    return q.FieldByName(QStringLiteral("DATAINI")).AsDate() <= data && data <= q.FieldByName(QStringLiteral("DATAFIM")).AsDate();
}

bool TConsultasIncCr::MovimentoCaixaExiste(const QString& empresa, const QString& numOrd,
                                           const QString& referencia) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from MOVIMEN where CODEMPRESA = :P1 and NUMORD = :P2 "
                                       "and NUMDOCORIG = :P3"),
                        {empresa, numOrd, referencia});
}

bool TConsultasIncCr::ImprimeCreditoNaInclusao() const
{
    // The same PARAFAT flag as TConsultasConfCredito::Le, with the same rule: it must be "S" after
    // trimming.
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 IMPRIMECREDITOFAT from PARAFAT"))
               .toString()
               .trimmed()
           == QLatin1String("S");
}

QList<QVariantMap> TConsultasIncCr::PesquisaCreditos(const QString& cliente, const QString& tipo,
                                                     const QString& documento, const QString& tipoBaixa,
                                                     const QString& documentoBaixa, const QString& registro) const
{
    // The SQL grows one "and" per key field that is not blank, so a blank field means "any value".
    QString sql = QStringLiteral("select * from CREDITOS where CODCLIENTE = :PCliente");
    QVariantMap parametros{{QStringLiteral("PCliente"), cliente.trimmed()}};
    const auto filtro = [&](const QString& coluna, const QString& valor) {
        if (valor.trimmed().isEmpty())
            return;
        // The placeholder is named after the column. For example, tipo "NF" adds " and
        // TIPODOCUMENTO = :PTIPODOCUMENTO" and stores "PTIPODOCUMENTO" in the map, so each
        // placeholder in the SQL has exactly one map entry.
        sql += QStringLiteral(" and %1 = :P%1").arg(coluna);
        parametros.insert(QStringLiteral("P") + coluna, valor.trimmed());
    };
    filtro(QStringLiteral("TIPODOCUMENTO"), tipo);
    filtro(QStringLiteral("DOCUMENTO"), documento);
    filtro(QStringLiteral("TIPODOCUMENTOBAIXA"), tipoBaixa);
    filtro(QStringLiteral("DOCUMENTOBAIXA"), documentoBaixa);
    // The kind of row is always filtered, and it is bound untrimmed, unlike the other values.
    sql += QStringLiteral(" and TIPOREGISTRO = :PRegistro order by CODEMPRESA");
    parametros.insert(QStringLiteral("PRegistro"), registro);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    // Every value is bound as a string, taken from the same map that named the placeholders.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).SetAsString(it.value().toString());
    q.Open();
    QList<QVariantMap> linhas;
    // Each row becomes a map from the upper-cased field name to its value, with every column of
    // CREDITOS included.
    for (; !q.Eof(); q.Next()) {
        QVariantMap l;
        for (int i = 0; i < q.DataSet()->FieldCount(); ++i)
            l.insert(q.DataSet()->Fields(i).FieldName().toUpper(), q.DataSet()->Fields(i).Value());
        linhas << l;
    }
    return linhas;
}

TConsultasIncCr::TRecibo TConsultasIncCr::Recibo(const QString& empresa, const QString& cliente,
                                                 const QString& documento, const QString& tipo) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The left join with coalesce keeps a credit whose customer has no CLIENTE row; its Cliente
    // then reads as "code - ".
    q.SQL().SetText(QStringLiteral(
        "select C.CODCLIENTE || ' - ' || coalesce(L.NOME, '') as CLIENTE, C.DATAMOVIMENTO, C.VALORMOVIMENTO, "
        "C.USUARIOINC, C.DATAHORAINC, C.DOCUMENTO from CREDITOS C left join CLIENTE L on L.CODCLIENTE = C.CODCLIENTE "
        "where C.CODEMPRESA = :PEmpresa and C.CODCLIENTE = :PCliente and C.DOCUMENTO = :PDocumento and "
        "C.TIPODOCUMENTO = :PTipo and C.TIPOREGISTRO = 'C'"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
    q.Open();
    TRecibo r;
    // When no "C" row matches, Achou stays false and every other field keeps its default.
    if (q.IsEmpty())
        return r;
    r.Achou = true;
    r.Cliente = q.FieldByName(QStringLiteral("CLIENTE")).AsString();
    r.Data = q.FieldByName(QStringLiteral("DATAMOVIMENTO")).AsDate();
    r.Valor = q.FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat();
    r.Usuario = q.FieldByName(QStringLiteral("USUARIOINC")).AsString();
    r.DataHora = q.FieldByName(QStringLiteral("DATAHORAINC")).AsDateTime();
    r.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    return r;
}

void TConsultasIncCr::GravaMovimentoCaixa(const QString& empresa, const QDate& data, const QString& conta,
                                          const QString& historico, const QString& numOrd,
                                          const QString& debitoCredito, const QString& referencia,
                                          double valor) const
{
    // Opens MOVIMEN with the entity's SqlVazio text and SALDOST as a table, then hands both to
    // PGravaMovCaixa. No transaction is started here.
    TQuery movimen;
    movimen.SetConnection(m_conexao);
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(Entidades::Movimento::SqlVazio());
    TTable saldost;
    saldost.SetConnection(m_conexao);
    saldost.TableName = QStringLiteral("SALDOST");
    // The date is passed as dd/MM/yyyy text.
    PGravaMovCaixa(empresa, data.toString(QStringLiteral("dd/MM/yyyy")), conta, historico, numOrd, debitoCredito,
                   referencia, QStringLiteral("S"), valor, movimen, saldost, empresa, QStringLiteral("S"), QString());
}

QString TConsultasIncCr::FRecusaInclusao(const QString& empresa, const QString& tipo, const QString& documento,
                                         const QString& cliente, bool baixa, const QString& tipoBaixa,
                                         const QString& documentoBaixa) const
{
    // The credit is looked up in both cases. A write-off is refused when its credit is missing or
    // when that exact write-off already exists. A plain credit is refused only when it already
    // exists.
    const bool credito = CreditoExiste(empresa, tipo, documento, cliente);
    if (baixa) {
        if (!credito)
            return QStringLiteral("Crédito a ser baixado não foi localizado!");
        if (BaixaExiste(empresa, tipo, documento, cliente, tipoBaixa, documentoBaixa))
            return QStringLiteral("Crédito já cadastrado!");
        return QString();
    }
    return credito ? QStringLiteral("Crédito já cadastrado!") : QString();
}
