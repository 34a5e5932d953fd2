/*
 * Reads the ICMS rates an item of the purchase entry defaults to. These are the internal rate of
 * the branch's state, the PARAFAT region whose state list holds a given state, and the product's
 * regional rate, base and margin. The region index only ever picks one of the PRODUTO columns
 * suffixed 00 to 03.
 */
#include "purchases/entry/AliquotasRegiaoEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"

namespace {

QString EstadoFilial(TConexao* conexao, const QString& codEmpresa)
{
    // Trimmed, so a padded state code still compares equal to "MG" and to the entries of the
    // region lists.
    return Entidades::Filial::Estado(conexao, codEmpresa)
        .trimmed();
}

bool FilialExiste(TConexao* conexao, const QString& codEmpresa)
{
    return Entidades::Filial::Existe(conexao, codEmpresa);
}

} // namespace

double FAliqEstadoFilial(TConexao* conexao, const QString& codEmpresa)
{
    return FPrimeiroValor(conexao,
                          Entidades::Filial::SqlAliqIcmEstado(),
                          {codEmpresa})
        .toDouble();
}

int FRegiaoDoEstado(TConexao* conexao, const QString& estado, int primeira)
{
    // An empty state cannot match any list entry, so no query is run.
    if (estado.isEmpty())
        return -1;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 REGIAO00, REGIAO01, REGIAO02, REGIAO03 from PARAFAT"));
    q.Open();
    if (q.IsEmpty())
        return -1;
    // Regions are tried from primeira up to 3, and the first list holding the state wins; a
    // primeira of 4 or more finds nothing.
    for (int r = primeira; r < 4; ++r) {
        // Slashes and commas both separate states, and each entry is trimmed and compared ignoring
        // case. With the list "SP/ rj,MG" and state "RJ", that region matches.
        const QStringList estados = q.FieldByName(QStringLiteral("REGIAO0%1").arg(r))
                                        .AsString()
                                        .replace(QLatin1Char('/'), QLatin1Char(','))
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& e : estados)
            if (e.trimmed().compare(estado, Qt::CaseInsensitive) == 0)
                return r;
    }
    return -1;
}

double FAliqInternaST(TConexao* conexao, const QString& codEmpresa, const QString& codProd)
{
    // A branch state without its ESTADOS row counts at 18.
    const QVariant lida = FPrimeiroValor(conexao,
                                         Entidades::Filial::SqlAliqIcmEstado(),
                                         {codEmpresa});
    // Only an invalid variant, meaning no row was read, takes 18. A row holding 0 keeps 0 and
    // falls through to the regional rate.
    const double estado = lida.isValid() ? lida.toDouble() : 18.0;
    if (estado > 0)
        return estado;
    if (!FilialExiste(conexao, codEmpresa))
        return 0;
    const int regiao = FRegiaoDoEstado(conexao, EstadoFilial(conexao, codEmpresa));
    if (regiao < 0)
        return 0;
    return FPrimeiroValor(conexao,
                          QStringLiteral("select ALIQICMSREG0%1 from PRODUTO where CODPROD = :P1").arg(regiao), {codProd})
        .toDouble();
}

TValoresStForaNf PCarregaAliquotasRegiao(TConexao* conexao, const QString& codEmpresa, const QString& codProd)
{
    TValoresStForaNf v;
    if (!FilialExiste(conexao, codEmpresa))
        return v;
    const QString estado = EstadoFilial(conexao, codEmpresa);
    // MG always uses region 00. Other states search regions 01 to 03 only, so a state listed only
    // in REGIAO00 finds no region here.
    const int regiao = estado == QLatin1String("MG") ? 0 : FRegiaoDoEstado(conexao, estado, 1);
    if (regiao >= 0) {
        // The region number only picks a column of a fixed list.
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select ALIQICMSREG0%1 as ALIQ, BASEICMSREG0%1 as BASE, LUCROSUBSTRIB from "
                                       "PRODUTO where CODPROD = :P1")
                            .arg(regiao));
        q.ParamByName(QStringLiteral("P1")).SetAsString(codProd);
        q.Open();
        if (!q.IsEmpty()) {
            v.AliqSt = q.FieldByName(QStringLiteral("ALIQ")).AsFloat();
            v.BaseSt = q.FieldByName(QStringLiteral("BASE")).AsFloat();
            v.LucroSt = q.FieldByName(QStringLiteral("LUCROSUBSTRIB")).AsFloat();
        }
    }
    // One fallback covers three cases alike: no region, no product row, and a stored rate of zero.
    if (v.AliqSt == 0)
        v.AliqSt = FAliqEstadoFilial(conexao, codEmpresa);
    return v;
}
