// The station's own upkeep at every update run (called from the last step of
// the run list, which runs every time): each call looks before it acts, so a
// repeated run changes nothing.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"

#include "core/db/DataSet.h"
#include "core/db/Query.h"

using namespace passos;

namespace {

// Stock rows whose branch code is no branch at all (made by a fault of the
// product register that took the character before "0" for the branch's
// first one: "/1" beside "01"). Rows without stock go; rows that hold stock
// stay and are listed, for the station to move their stock by hand.
void PLinhasEstoqueSemFilial(TAtualizaBaseDados& a)
{
    const QString semFilial = QStringLiteral("not exists (select 1 from FILIAIS f where f.CODEMPRESA = COMPPROD.CODEMPRESA)");
    if (!Existe(a, QStringLiteral("select count(*) from COMPPROD where ") + semFilial))
        return;
    ExecutaSilencioso(a, {QStringLiteral("delete from COMPPROD where ") + semFilial +
                          QStringLiteral(" and coalesce(ESTOQUE, 0) = 0 and coalesce(QUANTBLOQUEADA, 0) = 0")});
    const QStringList restantes =
        Coluna(a, QStringLiteral("select trim(CODPROD) || ' grade ' || trim(CODGRADE) || ' filial \"' || CODEMPRESA || "
                                 "'\" estoque ' || "
                                 "replace(cast(cast(coalesce(ESTOQUE, 0) as numeric(15, 3)) as varchar(20)), '.', ',') "
                                 "from COMPPROD where ") +
                      semFilial + QStringLiteral(" order by CODEMPRESA, CODPROD, CODGRADE"));
    if (restantes.isEmpty())
        return;
    a.MostraAviso(QStringLiteral("Há linhas de estoque (COMPPROD) de filiais não cadastradas que ainda têm estoque; "
                                 "transfira o estoque para a filial correta e exclua-as:\r") +
                      restantes.join(QLatin1Char('\r')),
                  QStringLiteral("PLinhasEstoqueSemFilial"));
}

// Every branch has its cash balance row: without one no cash entry of the
// branch is written.
void PSaldoCaixaDasFiliais(TAtualizaBaseDados& a)
{
    ExecutaSilencioso(a, {QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) "
                                         "select f.CODEMPRESA, current_date, 0, 0 from FILIAIS f where not exists "
                                         "(select 1 from SALDOST s where s.CODEMPRESA = f.CODEMPRESA)")});
}

// Every branch has its invoice counter (NUMERNF), at 0 when it had none:
// without one the branch issues no invoice.
void PNumeroNotaDasFiliais(TAtualizaBaseDados& a)
{
    ExecutaSilencioso(a, {QStringLiteral("insert into NUMERNF (CODEMPRESA, NUMNF) "
                                         "select f.CODEMPRESA, '00000000' from FILIAIS f where not exists "
                                         "(select 1 from NUMERNF n where n.CODEMPRESA = f.CODEMPRESA)")});
}

} // namespace

void PassosPosto(TAtualizaBaseDados& a)
{
    // The last sheet printed of the fuel movement book, per branch.
    Campos(a, QStringLiteral("FILIAIS"), QStringLiteral("ULTFOLHALMC INTEIRONULL"));
    PLinhasEstoqueSemFilial(a);
    PSaldoCaixaDasFiliais(a);
    PNumeroNotaDasFiliais(a);
}
