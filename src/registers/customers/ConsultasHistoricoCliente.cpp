/*
 * Reads a customer's orders and receivable movements in every branch into rows of cell texts for
 * the register's history grids. Pedidos writes its own statement, while Movimentos has
 * FMontaSqlMoviRec build one from the customer code and the given order. Both pass the opened
 * query to LinhasHistorico along with the columns to keep, in order.
 */
#include "registers/customers/ConsultasHistoricoCliente.h"

#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"

namespace {

QString TextoCelulaHistorico(TField& f)
{
    // Dates and date-times become dd/MM/yyyy without the time; any other type is trimmed text.
    return f.DataType() == TFieldType::Date || f.DataType() == TFieldType::DateTime
        ? f.AsDate().toString(QStringLiteral("dd/MM/yyyy"))
        : f.AsString().trimmed();
}

QList<QStringList> LinhasHistorico(TQueryBdeDbExpress& q, std::initializer_list<const char*> campos)
{
    QList<QStringList> r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList linha;
        for (const char* campo : campos)
            linha << TextoCelulaHistorico(q.FieldByName(QString::fromLatin1(campo)));
        r << linha;
    }
    return r;
}

} // namespace

QList<QStringList> TConsultasHistoricoCliente::Pedidos(const QString& codCliente) const
{
    TQueryBdeDbExpress p(m_conexao);
    p.SQL().SetText(QStringLiteral("SELECT CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO FROM PEDIDOC WHERE CODCLIENTE = :PCODCLIENTE "
                                   "ORDER BY DATAPEDIDO DESC, CODEMPRESA, CODPEDIDO"));
    p.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    p.Open();
    return LinhasHistorico(p, {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "DATAPEDIDO"});
}

QList<QStringList> TConsultasHistoricoCliente::Movimentos(const QString& codCliente) const
{
    TQueryBdeDbExpress m(m_conexao);
    // When the statement cannot be built, the history shows no movements rather than an error.
    if (!FMontaSqlMoviRec(m, QString(), QString(), QString(), codCliente, QString(), QStringLiteral("CODEMPRESA, CODCLIENTE, DT_MOVIMENTO")))
        return {};
    return LinhasHistorico(m, {"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "TIPOMOV", "DT_MOVIMENTO"});
}
