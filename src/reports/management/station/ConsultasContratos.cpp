/*
 * Opens the reads of the fuelling contracts listing and looks up the names shown beside them. The
 * two lookups pass the connection that FLocalizaConexao finds under a fixed name to the customer
 * and payment-term entities. The three queries go through FAbreConsultaPosto, which takes the SQL
 * and a value list whose order follows the placeholders, and hand the caller the open query to
 * own.
 */
#include "reports/management/station/ConsultasContratos.h"

#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"

#include <QDateTime>

namespace ConsultasContratos
{

QVariant FNomeCliente(const QString& codigo)
{
    return Entidades::Cliente::NomeValor(FLocalizaConexao(QStringLiteral("RoDuduriv")), codigo);
}

QVariant FDescricaoPrazo(const QString& codPrazo)
{
    return Entidades::CondicaoPagamento::DescricaoValor(FLocalizaConexao(QStringLiteral("RoDuduriv")), codPrazo);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreContratos(const QDate& ini, const QDate& fim, const QString& cliente,
                                                   bool porNome)
{
    QString sql = QStringLiteral("SELECT CLIENTEAUT.*, CLIENTE.NOME FROM CLIENTEAUT LEFT JOIN CLIENTE ON "
                                 "CLIENTEAUT.CODCLIENTE = CLIENTE.CODCLIENTE WHERE CLIENTEAUT.DATAAUT BETWEEN :PDATAINI "
                                 "AND :PDATAFIM ");
    // The end is bound as the last second of fim, so authorisations stamped at any hour of the
    // final day fall inside BETWEEN; the start goes through FDataParam.
    QVariantList p{FDataParam(ini), QDateTime(fim, QTime(23, 59, 59))};
    // An empty code lists every customer, and the value is appended only when its placeholder is.
    if (!cliente.isEmpty()) {
        sql += QStringLiteral("AND CLIENTEAUT.CODCLIENTE = :PCODCLIENTE ");
        p << cliente;
    }
    sql += porNome ? QStringLiteral("ORDER BY CLIENTE.NOME") : QStringLiteral("ORDER BY CLIENTEAUT.CODCLIENTE");
    return FAbreConsultaPosto(sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> FAbrePlacas(const QString& cliente)
{
    return FAbreConsultaPosto(
        QStringLiteral("SELECT * FROM CLIENTEPLACA WHERE CODCLIENTE = :PCODCLIENTE ORDER BY PLACA"), {cliente});
}

std::unique_ptr<TQueryBdeDbExpress> FAbrePromocoes(const QString& cliente)
{
    return FAbreConsultaPosto(
        QStringLiteral("SELECT CLIENTEPROM.*, PRODUTO.DESCRICAO FROM CLIENTEPROM LEFT JOIN PRODUTO ON "
                       "CLIENTEPROM.CODPROD = PRODUTO.CODPROD WHERE CODCLIENTE = :PCODCLIENTE ORDER BY CODPROD"),
        {cliente});
}

} // namespace ConsultasContratos
