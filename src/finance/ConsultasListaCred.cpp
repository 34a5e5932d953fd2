/*
 * Reads what the customer-credit listing needs. AbreCreditos builds its SQL from a TFiltro and
 * opens it on the caller's query. SaldoAnterior nets the rows before the start date. PedidoTroca
 * yields the exchange order whose items AbreItensTroca then opens; AbreItensPedido opens the items
 * of the credit's own order. The branch and customer methods check the typed codes and supply the
 * first and last branch codes.
 */
#include "finance/ConsultasListaCred.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Parametros.h"

#include <QDateTime>

QString TConsultasListaCred::SqlFiliais()
{
    return Entidades::Filial::SqlCodigoMostraOrdemNomeEmpresa();
}

bool TConsultasListaCred::AbreListasDeFiliais() const
{
    // The column is checked first, and && stops there when it is missing, so ABRIRCOMBOFILIAIS is
    // never read from a PARACAD that lacks it.
    return FCampoExiste(m_conexao, QStringLiteral("PARACAD"), QStringLiteral("ABRIRCOMBOFILIAIS"))
           && Entidades::ParaCad::AbrirComboFiliais(m_conexao).trimmed()
                  == QLatin1String("S");
}

bool TConsultasListaCred::FilialExiste(const QString& empresa) const
{
    return Entidades::Filial::Existe(m_conexao, empresa);
}

QString TConsultasListaCred::PrimeiraFilial() const
{
    // Lowest branch code by CODEMPRESA; UltimaFilial gives the highest, so the two span every
    // branch in a "between".
    return FPrimeiroTexto(m_conexao, Entidades::Filial::SqlPrimeiroCodEmpresaOrdemCodEmpresa());
}

QString TConsultasListaCred::UltimaFilial() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODEMPRESA from FILIAIS order by CODEMPRESA desc"));
}

bool TConsultasListaCred::ClienteExiste(const QString& cliente) const
{
    return Entidades::Cliente::Existe(m_conexao, cliente);
}

QString TConsultasListaCred::NomeCliente(const QString& cliente) const
{
    return Entidades::Cliente::Nome(m_conexao, cliente);
}

bool TConsultasListaCred::AbreCreditos(TQueryBdeDbExpress& q, const TFiltro& f) const
{
    QString sql;
    // The synthetic form sums per customer and kind of row. The detailed form keeps each row and
    // adds VALORATUAL, its movement minus its used value.
    if (f.Sintetico)
        sql = QStringLiteral("select Cred.CODCLIENTE, Cli.NOME, Cred.TIPOREGISTRO, sum(Cred.VALORMOVIMENTO) as "
                             "VALORMOVIMENTO, sum(Cred.VALORAPROVEITADO) as VALORAPROVEITADO from CREDITOS Cred join "
                             "CLIENTE Cli on Cli.CODCLIENTE = Cred.CODCLIENTE ");
    else
        sql = QStringLiteral("select Cred.CODEMPRESA, Cred.TIPODOCUMENTO, Cred.DOCUMENTO, Cred.CODCLIENTE, "
                             "Cred.TIPOREGISTRO, Cred.TIPODOCUMENTOBAIXA, Cred.DOCUMENTOBAIXA, Cred.DATAMOVIMENTO, "
                             "Cred.VALORMOVIMENTO, Cred.VALORAPROVEITADO, Cli.NOME, sum(Cred.VALORMOVIMENTO - "
                             "Cred.VALORAPROVEITADO) as VALORATUAL from CREDITOS Cred join CLIENTE Cli on "
                             "Cli.CODCLIENTE = Cred.CODCLIENTE ");
    sql += QStringLiteral("where Cred.CODEMPRESA between :PCodempresa1 and :PCodempresa2 and Cred.DATAMOVIMENTO "
                          "between :PDataIni and :PDataFim ");
    const QString cliente = f.Cliente.trimmed();
    // A blank customer means every customer. The same test later decides the binding, so the
    // placeholder and its parameter always appear together.
    if (!cliente.isEmpty())
        sql += QStringLiteral("and Cred.CODCLIENTE = :PCodCliente ");
    // Situacao 0 keeps rows whose matching "C" row (same six key columns) has nothing left, while
    // 1 keeps those with a positive remainder. Any value other than 0 or 2 behaves like 1.
    if (f.Situacao != 2)
        sql += QStringLiteral("and exists (select 1 from CREDITOS C2 where C2.CODEMPRESA = Cred.CODEMPRESA and "
                              "C2.TIPODOCUMENTO = Cred.TIPODOCUMENTO and C2.DOCUMENTO = Cred.DOCUMENTO and "
                              "C2.CODCLIENTE = Cred.CODCLIENTE and C2.TIPODOCUMENTOBAIXA = Cred.TIPODOCUMENTOBAIXA and "
                              "C2.DOCUMENTOBAIXA = Cred.DOCUMENTOBAIXA and C2.TIPOREGISTRO = 'C' and "
                              "C2.VALORMOVIMENTO - C2.VALORAPROVEITADO %1) ")
                   .arg(f.Situacao == 0 ? QStringLiteral("= 0") : QStringLiteral("> 0"));
    if (f.Sintetico) {
        // The synthetic form is always ordered by customer code and ignores Ordem.
        sql += QStringLiteral("group by Cred.CODCLIENTE, Cred.TIPOREGISTRO, Cli.NOME order by Cred.CODCLIENTE");
    } else {
        sql += QStringLiteral("group by Cred.CODEMPRESA, Cred.TIPODOCUMENTO, Cred.DOCUMENTO, Cred.CODCLIENTE, "
                              "Cred.TIPOREGISTRO, Cred.TIPODOCUMENTOBAIXA, Cred.DOCUMENTOBAIXA, Cred.DATAMOVIMENTO, "
                              "Cred.VALORMOVIMENTO, Cred.VALORAPROVEITADO, Cli.NOME ");
        switch (f.Ordem) {
        // On equal dates, TIPOREGISTRO desc puts "M" rows before "C" rows.
        case 0: sql += QStringLiteral("order by Cred.CODCLIENTE, Cred.DATAMOVIMENTO, Cred.TIPOREGISTRO desc"); break;
        case 1: sql += QStringLiteral("order by Cli.NOME, Cred.DATAMOVIMENTO, Cred.TIPOREGISTRO desc"); break;
        case 2: sql += QStringLiteral("order by Cred.DATAMOVIMENTO, Cred.CODCLIENTE, Cred.TIPOREGISTRO desc"); break;
        // Covers Ordem 3 and any value outside 0 to 2.
        default:
            sql += QStringLiteral("order by Cred.CODCLIENTE, Cred.TIPODOCUMENTO, Cred.DOCUMENTO, Cred.TIPOREGISTRO, "
                                  "Cred.TIPODOCUMENTOBAIXA, Cred.DOCUMENTOBAIXA");
        }
    }
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodempresa1")).SetAsString(f.Empresa1);
    q.ParamByName(QStringLiteral("PCodempresa2")).SetAsString(f.Empresa2);
    // The start is taken from 00:00 and the end up to 23:59:59, so the whole last day counts even
    // when DATAMOVIMENTO carries a time. For example, Fim 31/03 includes 31/03 at 18:00.
    q.ParamByName(QStringLiteral("PDataIni")).SetValue(QDateTime(f.Inicio, QTime(0, 0)));
    q.ParamByName(QStringLiteral("PDataFim")).SetValue(QDateTime(f.Fim, QTime(23, 59, 59)));
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(cliente);
    q.Open();
    return !q.IsEmpty();
}

// Sums each kind of row before the start date across the branch range. "C" totals are added and
// every other kind is subtracted. For example, "C" totals of 500 and "M" totals of 120 give 380. A
// customer with no earlier rows gives 0.
double TConsultasListaCred::SaldoAnterior(const QString& cliente, const QString& empresa1, const QString& empresa2,
                                          const QDate& inicio) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select Creditos.TipoRegistro, Sum(Creditos.ValorMovimento) as SaldoAnt from "
                                   "Creditos where CodCliente = :PCliente and CodEmpresa between :P1 and :P2 and "
                                   "DataMovimento < :PData group by Creditos.TipoRegistro"));
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa1);
    q.ParamByName(QStringLiteral("P2")).SetAsString(empresa2);
    q.ParamByName(QStringLiteral("PData")).SetValue(QDateTime(inicio, QTime(0, 0)));
    q.Open();
    double saldo = 0;
    // Only rows strictly before Inicio at 00:00 count, so the start day itself is left to the
    // listing.
    for (; !q.Eof(); q.Next()) {
        const double v = q.FieldByName(QStringLiteral("SALDOANT")).AsFloat();
        saldo += q.FieldByName(QStringLiteral("TIPOREGISTRO")).AsString().trimmed() == QLatin1String("C") ? v : -v;
    }
    return saldo;
}

void TConsultasListaCred::AbreItensPedido(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipo,
                                          const QString& documento, const QString& cliente) const
{
    // The left join keeps items whose product has no PRODUTO row; their DESCRICAO is then null.
    // This query, unlike AbreItensTroca, also matches the customer.
    q.SQL().SetText(QStringLiteral("select I.CODPROD, P.DESCRICAO, I.PRECOUNIT, I.QUANTIDADE, I.TOTALRATEADO from "
                                   "PEDIDOI I left join PRODUTO P on P.CODPROD = I.CODPROD where I.CODEMPRESA = :P1 and "
                                   "I.TIPOPEDIDO = :P2 and I.CODPEDIDO = :P3 and I.CODCLIENTE = :P4"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("P3")).SetAsString(documento);
    q.ParamByName(QStringLiteral("P4")).SetAsString(cliente);
    q.Open();
}

QString TConsultasListaCred::PedidoTroca(const QString& empresa, const QString& tipo, const QString& documento) const
{
    // The result is trimmed, so an exchange code of blanks reads as empty.
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODEMPRESA = :P1 and "
                                         "TIPOPEDIDO = :P2 and CODPEDIDO = :P3"),
                          {empresa, tipo, documento})
        .trimmed();
}

void TConsultasListaCred::AbreItensTroca(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipo,
                                         const QString& troca) const
{
    // Uses the credit's branch and order type, with the exchange order's code as CODPEDIDO and no
    // customer condition.
    q.SQL().SetText(QStringLiteral("select I.CODPROD, P.DESCRICAO, I.PRECOUNIT, I.QUANTIDADE, I.TOTALRATEADO from "
                                   "PEDIDOI I left join PRODUTO P on P.CODPROD = I.CODPROD where I.CODEMPRESA = :P1 and "
                                   "I.TIPOPEDIDO = :P2 and I.CODPEDIDO = :P3"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("P3")).SetAsString(troca);
    q.Open();
}
