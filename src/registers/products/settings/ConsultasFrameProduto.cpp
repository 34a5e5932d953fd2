#include "registers/products/settings/ConsultasFrameProduto.h"

#include "core/db/QueryBdeDbExpress.h"

void TConsultasFrameProduto::AbreParaPesq(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("Select * From ParaPesq"));
    q.Open();
}

void TConsultasFrameProduto::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("Select * From Produto Where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}
