/*
 * Looks up a maker's code by its CGCCPF document and reports no code when no row matches.
 */
#include "registers/products/satellites/ConsultasFabricantes.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

std::optional<QString> TConsultasFabricantes::CodigoPorDocumento(TConexao* conexao, const QString& cgcCpf)
{
    const auto q = FAbreConsulta(conexao, QStringLiteral("SELECT CODFABRIC FROM CADFABR WHERE (CGCCPF = :PCGCCPF)"), {cgcCpf});
    // When several makers share the document, the code of the row the query opens on is returned.
    if (q->IsEmpty())
        return std::nullopt;
    return q->FieldByName(QStringLiteral("CODFABRIC")).AsString();
}
