/*
 * Runs the freight bill screen's reads on its connection and returns the rows either as lists of
 * column values or as TConhecimentoGravado records. Each query method builds its SQL, binds :P1,
 * :P2… in the order of its value list and hands it to LinhasConhecimentoNFe, which copies every
 * column of every row. FConhecimentosGravados reads FOutrasNotas' rows by column position, so its
 * indices depend on that SELECT's column order. FListaConhecimentosGravados turns those records
 * into the text shown to the user.
 */
#include "einvoice/import/ConsultasConhecimentoNFe.h"

#include <QLocale>

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/CentroCusto.h"
#include "core/entidades/Cfop.h"
#include "core/entidades/Parametros.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace {

// Collects each row as a QVariantList with the columns in select order; a query with no rows gives
// an empty list.
QList<QVariantList> LinhasConhecimentoNFe(TConexao* c, const QString& sql, const QList<QVariant>& valores)
{
    QList<QVariantList> linhas;
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(c, sql, valores, q);
    while (r.next()) {
        QVariantList linha;
        for (int i = 0; i < r.record().count(); ++i)
            linha << r.value(i);
        linhas << linha;
    }
    return linhas;
}

} // namespace

QString TConsultasConhecimentoNFe::FContasDebCredEntProd() const
{
    // "first 1" keeps a single row, and PARANF is read with no filter.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 CONTASDEBCREDENTPROD from PARANF"));
}

QString TConsultasConhecimentoNFe::FInfCentroCusto() const
{
    return Entidades::ParaPag::InfCentroCusto(m_con);
}

QList<QVariantList> TConsultasConhecimentoNFe::FContas(bool debCred) const
{
    // Keeps only accounts whose trimmed CONTACX has 7 characters. When debCred is false the DC
    // filter goes in before the ORDER BY, so FContas(false) runs "... = 7 and DC = 'D' order by
    // DESCRICAO".
    return LinhasConhecimentoNFe(
        m_con,
        QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where char_length(trim(CONTACX)) = 7") +
            (debCred ? QString() : QStringLiteral(" and DC = 'D'")) + QStringLiteral(" order by DESCRICAO"),
        {});
}

QList<QVariantList> TConsultasConhecimentoNFe::FCentrosCusto() const
{
    return LinhasConhecimentoNFe(m_con, Entidades::CentroCusto::SqlCentroCustoDescricaoOrdemDescricao(),
                                 {});
}

QList<QVariantList> TConsultasConhecimentoNFe::FTransportadora(const QString& codTranspt) const
{
    return LinhasConhecimentoNFe(m_con,
                                 QStringLiteral("select NOME, PLACA, ESTADO, CGCCPF, PESSOA_FJ, INSCEST from TRANSPT "
                                                "where CODTRANSPT = :P1"),
                                 {codTranspt});
}

QList<QVariantList> TConsultasConhecimentoNFe::FOutrasNotas(const QString& codTranspt, const QString& numeroConhec,
                                                            const QString& numeroNf, const QString& codFornec) const
{
    // The current note is left out, but a row still counts as another note when only its number or
    // only its supplier differs, so the same number from another supplier is returned.
    return LinhasConhecimentoNFe(
        m_con,
        QStringLiteral("select NUMERONF, CODFORNEC, TOTALNF, FRETECONHEC, ICMCONHEC, TOTALNFCONHEC, NOPFRETECONHEC, "
                       "BASEICMCONHEC, ALIQICMCONHEC, CIFFOB, SITFRETECONHEC, SERIEFRETECONHEC, VENCFRETE, "
                       "PLACAVEICULO from NFENTRC where CODTRANSPT = :P1 and NUMEROCONHEC = :P2 and (NUMERONF <> :P3 or "
                       "CODFORNEC <> :P4)"),
        {codTranspt, numeroConhec, numeroNf, codFornec});
}

bool TConsultasConhecimentoNFe::FCfopCadastrado(const QString& cfop) const
{
    return Entidades::Cfop::Existe(m_con, cfop);
}

QList<TConhecimentoGravado> TConsultasConhecimentoNFe::FConhecimentosGravados(const QString& codTranspt,
                                                                             const QString& numeroConhec,
                                                                             const QString& numeroNf,
                                                                             const QString& codFornec) const
{
    QList<TConhecimentoGravado> notas;
    // The indices 0 to 13 follow FOutrasNotas' select list, so adding or reordering a column there
    // shifts every index here. Text is trimmed, and numbers read as 0 when they are null.
    for (const QVariantList& r : FOutrasNotas(codTranspt, numeroConhec, numeroNf, codFornec)) {
        TConhecimentoGravado n;
        n.NumeroNF = r.value(0).toString().trimmed();
        n.CodFornec = r.value(1).toString().trimmed();
        n.TotalNF = r.value(2).toDouble();
        n.Frete = r.value(3).toDouble();
        n.Icm = r.value(4).toDouble();
        n.TotalNfConhec = r.value(5).toDouble();
        n.Nop = r.value(6).toString().trimmed();
        n.BaseIcm = r.value(7).toDouble();
        n.AliqIcm = r.value(8).toDouble();
        n.CifFob = r.value(9).toString().trimmed();
        n.SitFrete = r.value(10).toString().trimmed();
        n.Serie = r.value(11).toString().trimmed();
        // A null VENCFRETE leaves Vencimento as a null QDate.
        if (!r.value(12).isNull())
            n.Vencimento = r.value(12).toDate();
        n.Placa = r.value(13).toString().trimmed();
        notas << n;
    }
    return notas;
}

QString FListaConhecimentosGravados(const QList<TConhecimentoGravado>& notas)
{
    // The Brazilian locale writes comma decimals and dot grouping, so a TotalNF of 1234.5 shows as
    // "1.234,50", right-aligned in 11 characters.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString lista;
    for (const TConhecimentoGravado& n : notas)
        lista += QStringLiteral("Nº. NF.: ") + n.NumeroNF.left(8).leftJustified(8) + QStringLiteral(" Cód. Fornecedor: ") +
                 n.CodFornec + QStringLiteral("       Valor da NF..: ") + br.toString(n.TotalNF, 'f', 2).rightJustified(11) +
                 QStringLiteral("\n");
    return lista;
}
