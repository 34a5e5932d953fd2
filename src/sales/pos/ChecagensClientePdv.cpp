#include "sales/pos/ChecagensClientePdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ParametrosPdv.h"

#include <QDateTime>

namespace {
QVariant Data(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

bool FClienteEmDebitoPdv(TConexao* c, TParametrosPdv& par, const QString& empresa, const QString& cliente,
                         const QDate& mov)
{
    int carencia = FPrimeiroValor(c, QStringLiteral("select CARENCIADEBITOPDV from CLIENTE where CODCLIENTE = :P1"), {cliente})
                       .toInt();
    if (carencia == 0)
        carencia = par.Tlm(QStringLiteral("CARENCIADEBITOPDV")).toInt();
    const bool todas = par.Pdv(QStringLiteral("VERIFICAATRASOTODASFILIAIS")) == QLatin1String("S");
    const QString sql = todas ? QStringLiteral("select first 1 1 from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', "
                                               "'3', '5') and DT_VENCIMENTO < :P2")
                              : QStringLiteral("select first 1 1 from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', "
                                               "'3', '5') and DT_VENCIMENTO < :P2 and CODEMPRESA = :P3");
    QVariantList p = {cliente, Data(mov.addDays(-carencia))};
    if (!todas)
        p << empresa;
    if (FExisteLinha(c, sql, p))
        return true;
    const int dias = par.Pdv(QStringLiteral("DIASSEGURANCABLOQCHEQUE")).toInt();
    if (dias <= 0)
        return false;
    return FExisteLinha(c,
                        QStringLiteral("select first 1 1 from PRETERC where CODCLIENTE = :P1 and CODEMPRESA = :P2 and "
                                       "(CHDEVOLVIDO = 'S' or coalesce(LANCADO, 'N') <> 'S') and DT_ENTRADA < :P3"),
                        {cliente, empresa, Data(mov.addDays(-dias + 1))});
}

bool FVendaSoAVista(TConexao* c, const QString& codTVenda)
{
    if (codTVenda.trimmed().isEmpty())
        return false;
    return FPrimeiroTexto(c, QStringLiteral("select VENDAAVISTA from TIPOVENDA where CODTVENDA = :P1"), {codTVenda.trimmed()})
               .trimmed() == QLatin1String("S");
}

bool FPrazoSemDias(TConexao* c, const QString& codPrazo)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select * from CONDPAG where CODPRAZO = :P"));
    q.Params().Items(0).SetValue(codPrazo.trimmed());
    q.Open();
    if (q.IsEmpty())
        return true;
    int dias = 0;
    for (int i = 1; i <= 13; ++i)
        if (TField* f = q.DataSet()->FindField(QStringLiteral("PRAZO%1").arg(i)))
            dias += f->AsInteger();
    return dias == 0;
}

bool FPrazoPermitidoTipoVenda(TConexao* c, const QString& codTVenda, const QString& codPrazo)
{
    const QString tipo = codTVenda.trimmed();
    if (tipo.isEmpty() || !FExisteLinha(c, QStringLiteral("select first 1 1 from PRAZOSTIPOVENDA where CODTVENDA = :P1"), {tipo}))
        return true;
    return FExisteLinha(c, QStringLiteral("select 1 from PRAZOSTIPOVENDA where CODTVENDA = :P1 and CODPRAZO = :P2"),
                        {tipo, codPrazo.trimmed()});
}

bool FTemChequeBloqueio(TConexao* c, TParametrosPdv& par, const QString& empresa, const QString& cliente, const QDate& mov)
{
    const int dias = par.Pdv(QStringLiteral("DIASSEGURANCABLOQCHEQUE")).toInt();
    if (dias <= 0)
        return false;
    return FExisteLinha(c,
                        QStringLiteral(" Select first 1 1 From Preterc Where (ChDevolvido = 'S' Or Lancado <> 'S' ) And "
                                       "Dt_Entrada < :P1 And CodCliente = :P2 And CodEmpresa = :P3 "),
                        {Data(mov.addDays(-(dias + 1))), cliente, empresa});
}

bool FPrazoComAumento(TConexao* c, const QString& codPrazo)
{
    if (codPrazo.trimmed().isEmpty())
        return false;
    return FPrimeiroValor(c, QStringLiteral(" Select AumentoPreco1 From CondPag Where CodPrazo = :P1"), {codPrazo.trimmed()})
               .toDouble() > 0;
}
