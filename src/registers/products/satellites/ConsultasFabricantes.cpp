#include "registers/products/satellites/ConsultasFabricantes.h"

#include "core/db/QueryBdeDbExpress.h"

void TConsultasFabricantes::PreparaTodos(TQueryBdeDbExpress& q)
{
    q.SQL().SetText(QStringLiteral("Select * from CadFabr"));
}

void TConsultasFabricantes::AbrePorDocumento(TQueryBdeDbExpress& q, const QString& cgcCpf)
{
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT * FROM CADFABR\nWHERE (CGCCPF = :PCGCCPF)"));
    q.ParamByName(QStringLiteral("PCGCCPF")).SetAsString(cgcCpf);
    q.Open();
}
