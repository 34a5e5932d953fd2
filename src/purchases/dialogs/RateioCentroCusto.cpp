/*
 * Writes and deletes rows of the apportionment table RATEIOCXACENTROCUSTO through the connection
 * it was given. Every statement is parameterised, and its placeholders :P1, :P2… are bound in list
 * order. PGravaRateio first clears every listed document and then inserts the working set's rows,
 * so a document with no rows left in the set ends with none stored. PExcluiRateio looks up the
 * documents of an order number in the payable or receivable table and deletes their rows. When
 * that lookup finds none, it deletes one document's rows instead.
 */
#include "purchases/dialogs/RateioCentroCusto.h"

#include "core/db/Comando.h"
#include "core/db/MemTable.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace {

// Runs a statement whose result is never read; the query object lives only for this call.
void ExecutaRateioCentroCusto(TConexao* c, const QString& sql, const QVariantList& valores)
{
    std::optional<QSqlQuery> q;
    FExecutaNaConexao(c, sql, valores, q);
}

} // namespace

void TRateioCentroCusto::PGravaRateio(const QVector<TDocumentoRateio>& documentos, TMemTable& valores)
{
    // All deletes come before any insert, so that afterwards the stored rows of these documents
    // are exactly those of the working set.
    for (const TDocumentoRateio& d : documentos)
        ExecutaRateioCentroCusto(m_conexao,
                QStringLiteral("delete from RATEIOCXACENTROCUSTO where CODEMPRESA = :P1 and DOCUMENTO = :P2 and "
                               "TIPODOCTO = :P3 and CODAGENTE = :P4 and TIPOORIGEM = :P5"),
                {d.CodEmpresa, d.Documento, d.TipoDocto, d.CodAgente, d.TipoOrigem});
    // Sorting only changes the order of the inserts; the deletes above do not depend on it.
    valores.SortOn(QStringLiteral("CodEmpresa;Documento;TipoDocto;CodAgente"));
    for (valores.First(); !valores.Eof(); valores.Next()) {
        QVariantList linha;
        // Key and pair fields are bound as text in the insert's column order, and Valor is
        // appended last as a number.
        for (const char* c : {"CodEmpresa", "Documento", "TipoDocto", "CodAgente", "TipoOrigem", "CentroCusto", "ContaCx"})
            linha << valores.FieldByName(QString::fromLatin1(c)).AsString();
        linha << valores.FieldByName(QStringLiteral("Valor")).AsFloat();
        ExecutaRateioCentroCusto(m_conexao,
                QStringLiteral("insert into RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, "
                               "TIPOORIGEM, CENTROCUSTO, CONTACX, VALOR) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
                linha);
    }
}

void TRateioCentroCusto::PExcluiRateio(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                                       const QString& codAgente, const QString& centroCusto, const QString& contaCx,
                                       const QString& tipoOrigem, const QString& numOrd)
{
    // Without an order number nothing is deleted, not even the single document given.
    if (numOrd.trimmed().isEmpty())
        return;
    QStringList codigos;
    {
        // Any origin other than "P" reads the receivable table and matches the agent as customer.
        const bool pagar = tipoOrigem == QLatin1String("P");
        std::optional<QSqlQuery> q;
        QSqlQuery& r = FExecutaNaConexao(
            m_conexao,
            pagar ? QStringLiteral("select CODDOCTO from DOCUPAG where CODEMPRESA = :P1 and TIPODOCTO = :P2 and "
                                   "CODFORNEC = :P3 and NUMORD = :P4")
                  : QStringLiteral("select CODDOCTO from DOCUREC where CODEMPRESA = :P1 and TIPODOCTO = :P2 and "
                                   "CODCLIENTE = :P3 and NUMORD = :P4"),
            {codEmpresa, tipoDocto, codAgente, numOrd.trimmed()}, q);
        while (r.next())
            codigos << r.value(0).toString().trimmed();
    }
    const QString base = QStringLiteral("delete from RATEIOCXACENTROCUSTO where CODEMPRESA = :P1 and DOCUMENTO = :P2 "
                                        "and TIPODOCTO = :P3 and CODAGENTE = :P4 and TIPOORIGEM = :P5");
    for (const QString& c : codigos)
        ExecutaRateioCentroCusto(m_conexao, base, {codEmpresa, c, tipoDocto, codAgente, tipoOrigem});
    // When the order had documents, the document, cost centre and account arguments are ignored.
    if (!codigos.isEmpty())
        return;
    QString sql = base;
    QVariantList valores{codEmpresa, documento, tipoDocto, codAgente, tipoOrigem};
    if (!centroCusto.isEmpty()) {
        sql += QStringLiteral(" and CENTROCUSTO = :P6");
        valores << centroCusto;
    }
    if (!contaCx.isEmpty()) {
        // The placeholder number follows the list size: with a cost centre the account binds :P7,
        // without one it binds :P6.
        sql += QStringLiteral(" and CONTACX = :P%1").arg(valores.size() + 1);
        valores << contaCx;
    }
    ExecutaRateioCentroCusto(m_conexao, sql, valores);
}
