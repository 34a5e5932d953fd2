/*
 * Runs the read-only queries of the apportionment dialog over one connection. Each method builds
 * its SQL, executes it through FExecutaNaConexao and copies the rows into Qt lists or the plain
 * structs, trimming every text column. The methods share only m_conexao and keep no state between
 * calls, so they can be called in any order. Only Documentos assembles its filter at run time,
 * numbering its placeholders by how many values have been bound so far.
 */
#include "purchases/dialogs/ConsultasRateio.h"

#include "core/db/Comando.h"
#include "core/entidades/PlanoContas.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>

// The LIKE pattern leaves out every code made of four arbitrary characters followed by "000":
// ABCD000 is dropped, while ABCD010 is kept.
QList<QPair<QString, QString>> TConsultasRateio::CentrosCusto() const
{
    std::optional<QSqlQuery> q1;
    QSqlQuery& cc = FExecutaNaConexao(m_conexao,
                                      QStringLiteral("select CENTROCUSTO, DESCRICAO from CENTROCUSTO where CENTROCUSTO "
                                                     "not like '____000' order by DESCRICAO"),
                                      {}, q1);
    QList<QPair<QString, QString>> r;
    while (cc.next())
        r.append({cc.value(0).toString().trimmed(), cc.value(1).toString().trimmed()});
    return r;
}

// The statement text comes from PlanoContas; its first two columns are read as the pair's code and
// description, in the order that statement gives.
QList<QPair<QString, QString>> TConsultasRateio::ContasCaixa() const
{
    std::optional<QSqlQuery> q2;
    QSqlQuery& cx = FExecutaNaConexao(m_conexao,
                                      Entidades::PlanoContas::SqlContasDebitoOrdemDescricao(),
                                      {}, q2);
    QList<QPair<QString, QString>> r;
    while (cx.next())
        r.append({cx.value(0).toString().trimmed(), cx.value(1).toString().trimmed()});
    return r;
}

QList<TDocumentoPagarRateio> TConsultasRateio::Documentos(const QString& codEmpresa, const QString& tipoDocto,
                                                     const QString& documento, const QString& codFornec,
                                                     const QString& numOrd) const
{
    QString sql = QStringLiteral("select D.CODDOCTO, D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORDESC, D.TIPODOCTO, "
                                 "D.CODFORNEC, D.NUMORD, D.SITUACAO, D.CODEMPRESA, T.DESCTIPO, F.NOME from DOCUPAG D "
                                 "join TIPODOC T on T.TIPODOCTO = D.TIPODOCTO join FORNECE F on F.CODFORNEC = "
                                 "D.CODFORNEC where D.CODEMPRESA = :P1 and D.CODFORNEC = :P2");
    // The first two values always bind :P1 and :P2. Each optional filter appends its value and
    // then names its placeholder after the new list size. For type "NF", document "123" and no
    // order number, the list ends as {empresa, fornecedor, NF, 123} and the clauses use :P3 and
    // :P4.
    QVariantList valores{codEmpresa, codFornec};
    if (!tipoDocto.isEmpty()) {
        valores << tipoDocto;
        sql += QStringLiteral(" and D.TIPODOCTO = :P%1").arg(valores.size());
    }
    // A trimmed order number wins over the document: when both are given, only D.NUMORD is
    // filtered. The type and the document are tested untrimmed, so a value made of blanks still
    // adds its clause.
    if (!numOrd.trimmed().isEmpty()) {
        valores << numOrd.trimmed();
        sql += QStringLiteral(" and D.NUMORD = :P%1").arg(valores.size());
    } else if (!documento.isEmpty()) {
        valores << documento;
        sql += QStringLiteral(" and D.CODDOCTO = :P%1").arg(valores.size());
    }
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_conexao, sql, valores, q);
    QList<TDocumentoPagarRateio> docs;
    while (r.next()) {
        TDocumentoPagarRateio d;
        // Columns are read by position, so these indexes must follow the select list above.
        d.CodDocto = r.value(0).toString().trimmed();
        d.Vencimento = r.value(1).toDate();
        d.ValorDocto = r.value(2).toDouble();
        d.ValorDesc = r.value(3).toDouble();
        d.TipoDocto = r.value(4).toString().trimmed();
        d.CodFornec = r.value(5).toString().trimmed();
        d.NumOrd = r.value(6).toString().trimmed();
        d.Situacao = r.value(7).toString().trimmed();
        d.CodEmpresa = r.value(8).toString().trimmed();
        d.DescTipo = r.value(9).toString().trimmed();
        d.NomeFornec = r.value(10).toString().trimmed();
        docs << d;
    }
    return docs;
}

QList<TValorRateioGravado> TConsultasRateio::ValoresGravados(const QString& codEmpresa, const QString& documento,
                                                             const QString& tipoDocto, const QString& codAgente,
                                                             const QString& tipoOrigem) const
{
    std::optional<QSqlQuery> qr;
    // The inner joins drop stored shares whose cost centre or cash account no longer has a row.
    // Results come sorted by centre, then by account.
    QSqlQuery& s = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select R.CENTROCUSTO, R.CONTACX, R.VALOR from RATEIOCXACENTROCUSTO R join CENTROCUSTO C on "
                       "C.CENTROCUSTO = R.CENTROCUSTO join PCONTAS P on P.CONTACX = R.CONTACX where R.CODEMPRESA = "
                       ":P1 and R.DOCUMENTO = :P2 and R.TIPODOCTO = :P3 and R.CODAGENTE = :P4 and R.TIPOORIGEM = "
                       ":P5 order by R.CENTROCUSTO, R.CONTACX"),
        {codEmpresa, documento, tipoDocto, codAgente, tipoOrigem}, qr);
    QList<TValorRateioGravado> r;
    while (s.next())
        r << TValorRateioGravado{s.value(0).toString().trimmed(), s.value(1).toString().trimmed(), s.value(2).toDouble()};
    return r;
}
