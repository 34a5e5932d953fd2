/*
 * Reads the stored rows of one product on an entry invoice into a TItemGravadoEntProd. Descriptive
 * and tax fields come from the first row returned, while quantity and ST value are summed over
 * every row. The total and IPI are then recomputed by FValorItem and FIpiItem from a temporary
 * TItemEntProd and the header's percentage discount.
 */
#include "purchases/entry/ItemGravadoEntProd.h"

#include "core/db/QueryBdeDbExpress.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/GravaEntProd.h"

bool FLeItemGravadoEntProd(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                           const QString& numeroNf, const QString& codProd, TItemGravadoEntProd& i)
{
    // Every grade row of the product adds its quantity; the other values are
    // the same on each of them.
    TQueryBdeDbExpress q(conexao);
    const TConsultasEntProd consultas(conexao);
    consultas.AbreLinhasProduto(q, codEmpresa, numeroNf, codFornec, codProd);
    // With no row the function returns false and leaves the struct as the caller passed it.
    if (q.IsEmpty())
        return false;
    auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    i.Descricao = texto("DESCRICAO");
    i.Descricao2 = texto("DESCRICAO2");
    i.PrecoNf = valor("PRECONF");
    i.DescVlr = valor("DESCVLR");
    i.AliqIpi = valor("ALIQIPI");
    i.AliqIcm = valor("ALIQICM");
    i.BaseIcm = valor("BASEICM");
    i.TipoFisc = texto("TIPOFISC");
    i.CodTribut = texto("CODTRIBUT");
    i.Cfop = texto("CFOP");
    i.ConsValorItem = valor("CONSVALORITEM") != 0;
    i.AcrescimoCusto = valor("ACRESCIMOCUSTO");
    i.PrecoCustoDigitado = valor("PRECOCUSTODIGITADO");
    i.Substrib = texto("SUBSTRIB") == QLatin1String("S");
    // The ST fields are read only when SUBSTRIB is "S"; otherwise they keep the values the
    // caller's struct already held.
    if (i.Substrib) {
        i.LucroSt = valor("LUCROSUBSTRIB");
        i.BaseSt = valor("BASEST");
        i.AliqSt = valor("ALIQINTERNAST");
    }
    // Quantity and ST are added to what the struct already holds, so the caller must pass a fresh
    // one. For example, two grade rows of 3 and 2 give 5.
    for (; !q.Eof(); q.Next()) {
        i.Quantidade += valor("QUANTIDADE");
        i.ValorSt += valor("VALORSUBSTRIB");
    }
    // The temporary item carries only price, value discount, IPI rate and the summed quantity,
    // which are the inputs handed to FValorItem and FIpiItem.
    TItemEntProd item;
    item.PrecoNf = i.PrecoNf;
    item.DescVlr = i.DescVlr;
    item.AliqIpi = i.AliqIpi;
    item.Quantidade = i.Quantidade;
    const double descPerc = consultas.DescPercNota(codEmpresa, codFornec, numeroNf);
    i.PrecoTotal = FValorItem(item, 0, QString());
    i.ValorIpi = FIpiItem(item, descPerc,
                          TGravaEntProd(conexao).FParametroParaNF(QStringLiteral("CONSIDERADESCONTOIPI")) ==
                              QLatin1String("S"));
    return true;
}
