/*
 * Reads and writes the product settings kept in ParaFat and ParaCad, and runs the bulk change of
 * the ISS rate of service products. Parametros opens both tables and merges their columns into one
 * map keyed by upper-case name. FGravaConfProd takes a map keyed by column name as declared, sends
 * each key to the table that owns it and runs both updates in one transaction. The group and
 * sub-group queries fill the look-ups that narrow the ISS change.
 */
#include "registers/products/settings/ConsultasConfProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// Both queries are opened before any reading. Each field of the current record goes in as trimmed
// text, so a column name present in both tables would keep the ParaCad value, which is read last.
QVariantMap TConsultasConfProd::Parametros() const
{
    QVariantMap valores;
    TQueryBdeDbExpress fat(m_conexao), cad(m_conexao);
    AbreParaFat(fat);
    AbreParaCad(cad);
    for (TQueryBdeDbExpress* q : {&fat, &cad}) {
        TQuery* d = q->DataSet();
        for (int i = 0; i < d->FieldCount(); ++i)
            valores.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).AsString().trimmed());
    }
    return valores;
}

void TConsultasConfProd::AbreParaFat(TQueryBdeDbExpress& q) const
{
    // The column list must match the ParaFat update in FGravaConfProd, so that each switch loaded
    // here is also written there.
    q.SQL().SetText(QStringLiteral("Select RepetirRef, RepetirRefFabric, CalcTxLucro, CalcPrecoVenda, "
                                   "UsarICMLucroProduto, MensProd, AceitaCustoZero, DecimaisPrecosProduto, "
                                   "PrecoPorFilial, NomeSegundaMoeda, PrecoProduto1, PrecoProduto2, PrecoProduto3, "
                                   "PrecoProduto4, CustoAcumulativo From ParaFat"));
    q.Open();
}

void TConsultasConfProd::AbreParaCad(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("Select CodMoedaDolar, DecimaisPrecoCusto, TributacaoIcmsEmpresa, CalcPVMedioCusto, "
                                   "dadosestatisticosipinfent From ParaCad"));
    q.Open();
}

void TConsultasConfProd::AbreGrupos(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("Select gruprod.codgrupo, gruprod.descricao from gruprod  Order by gruprod.Descricao"));
    q.Open();
}

void TConsultasConfProd::AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    // There is no Order By, so the sub-groups come in the database's order, unlike the groups.
    q.SQL().SetText(QStringLiteral(" Select subGrup.CodSubGrupo, subgrup.descricao from subgrup   Inner join gruprod on "
                                   "(subgrup.codgrupo = gruprod.codgrupo)  Where  gruprod.codgrupo = :PCodGrupo"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

void FGravaConfProd(TConexao* conexao, const QVariantMap& valores)
{
    // The keys bound for ParaCad, matched case-sensitively, so keys must be spelt exactly as here
    // (for example the lower-case dadosestatisticosipinfent); any other key goes to the ParaFat
    // update.
    static const QStringList colunasParaCad = {QStringLiteral("CodMoedaDolar"), QStringLiteral("DecimaisPrecoCusto"),
                                               QStringLiteral("TributacaoIcmsEmpresa"), QStringLiteral("CalcPVMedioCusto"),
                                               QStringLiteral("dadosestatisticosipinfent")};
    QVariantMap paraFat, paraCad;
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        // Decimal counts are bound as integers: "3" gives 3, and an empty or non-numeric text
        // gives 0. Each key gains the prefix P to match its parameter, so RepetirRef binds
        // :PRepetirRef.
        const QVariant valor = i.key().startsWith(QLatin1String("Decimais")) ? QVariant(i.value().toString().toInt())
                                                                            : i.value();
        (colunasParaCad.contains(i.key()) ? paraCad : paraFat).insert(QStringLiteral("P") + i.key(), valor);
    }
    // Confirma is reached only when both updates return; an exception from either leaves before
    // it.
    TTransacao transacao(conexao);
    // There is no Where clause, so every row of ParaFat is updated, and the same holds for ParaCad
    // below.
    FExecutaComando(conexao,
                    QStringLiteral(
                        "Update ParaFat Set RepetirRef = :PRepetirRef, RepetirRefFabric = :PRepetirRefFabric, CalcTxLucro = "
                        ":PCalcTxLucro, CalcPrecoVenda = :PCalcPrecoVenda, UsarICMLucroProduto = :PUsarICMLucroProduto, "
                        "MensProd = :PMensProd, AceitaCustoZero = :PAceitaCustoZero, DecimaisPrecosProduto = "
                        ":PDecimaisPrecosProduto, PrecoPorFilial = :PPrecoPorFilial, NomeSegundaMoeda = :PNomeSegundaMoeda, "
                        "PrecoProduto1 = :PPrecoProduto1, PrecoProduto2 = :PPrecoProduto2, PrecoProduto3 = :PPrecoProduto3, "
                        "PrecoProduto4 = :PPrecoProduto4, CustoAcumulativo = :PCustoAcumulativo"),
                    paraFat);
    FExecutaComando(conexao,
                    QStringLiteral(
                        "Update ParaCad Set CodMoedaDolar = :PCodMoedaDolar, DecimaisPrecoCusto = :PDecimaisPrecoCusto, "
                        "TributacaoIcmsEmpresa = :PTributacaoIcmsEmpresa, CalcPVMedioCusto = :PCalcPVMedioCusto, "
                        "dadosestatisticosipinfent = :Pdadosestatisticosipinfent"),
                    paraCad);
    transacao.Confirma();
}

void FAlteraAliquotaIss(TConexao* conexao, double aliquota, const QString& grupo, const QString& subGrupo)
{
    // Only services (TipoProd 'S') are changed; with no group, the rate goes to every service.
    QString sql = QStringLiteral("Update produto Set Produto.AliqIss = :pAliquota Where Produto.TipoProd = 'S'");
    QVariantMap valores{{QStringLiteral("pAliquota"), aliquota}};
    if (!grupo.isEmpty()) {
        sql += QStringLiteral(" And produto.codgrupo = :PCodGrupo");
        // The code is zero-filled to three characters before matching, as in the dialog's
        // look-ups.
        valores.insert(QStringLiteral("PCodGrupo"), ZeroEsquerda(grupo, 3));
    }
    // The sub-group narrows the change only together with a group; a sub-group with an empty group
    // is ignored.
    if (!grupo.isEmpty() && !subGrupo.isEmpty()) {
        sql += QStringLiteral(" And produto.codsubgrupo = :PCodSubGrupo");
        valores.insert(QStringLiteral("PCodSubGrupo"), ZeroEsquerda(subGrupo, 3));
    }
    TTransacao transacao(conexao);
    FExecutaComando(conexao, sql, valores);
    transacao.Confirma();
}
