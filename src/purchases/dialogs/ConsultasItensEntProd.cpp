/*
 * Loads the items of an entered purchase invoice and of a sale invoice being returned, and turns
 * them into grid text. Itens and ItensDocOrigem run the item queries, while Casas and
 * ConsideraDescontoIpi read the settings. CelulasItens and CelulasDocOrigem combine both and
 * format numbers in the Brazilian Portuguese locale. Each Celulas call reruns the setting queries,
 * so changed settings show on the next call.
 */
#include "purchases/dialogs/ConsultasItensEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/FuncoesNumero.h"
#include "purchases/entry/GravaEntProd.h"
#include "core/entidades/Parametros.h"

#include <QLocale>
#include <QSqlQuery>

#include <optional>

int TConsultasItensEntProd::Casas(const QString& coluna) const
{
    // The column name is spliced into the statement text with arg, not bound as a parameter, so it
    // must be one of the caller's fixed names. A missing or non-numeric value becomes 0 through
    // toInt.
    return FPrimeiroValor(m_conexao, Entidades::ParaFat::SqlPrimeiroCampo().arg(coluna)).toInt();
}

bool TConsultasItensEntProd::ConsideraDescontoIpi() const
{
    // Only a trimmed value equal to "S" counts; anything else, including an empty value, gives
    // false.
    return Entidades::ParaNf::ConsideraDescontoIpi(m_conexao).trimmed() ==
           QLatin1String("S");
}

QList<TLinhaItensEntProd> TConsultasItensEntProd::Itens(const QString& codEmpresa, const QString& codFornec,
                                                        const QString& numeroNf, const QString& ordem) const
{
    std::optional<QSqlQuery> q;
    // ordem is appended as raw text after "order by". Lines with the same typed values and the
    // same SEQUENCIADIGITACAO are merged by the group by, with their quantities summed into result
    // column 11.
    QSqlQuery& r = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select I.CODPROD, I.PRECONF, I.BASEICM, I.DESCVLR, I.ALIQIPI, I.ALIQICM, I.TIPOFISC, "
                       "P.REFERENCIA, P.DESCRICAO, I.LUCROSUBSTRIB, I.DESCPERC, sum(I.QUANTIDADE), "
                       "I.SEQUENCIADIGITACAO from NFENTRI I join PRODUTO P on P.CODPROD = I.CODPROD where "
                       "I.CODEMPRESA = :P1 and I.CODFORNEC = :P2 and I.NUMERONF = :P3 group by I.CODPROD, I.PRECONF, "
                       "I.BASEICM, I.DESCVLR, I.ALIQIPI, I.ALIQICM, I.TIPOFISC, P.REFERENCIA, P.DESCRICAO, "
                       "I.LUCROSUBSTRIB, I.DESCPERC, I.SEQUENCIADIGITACAO order by ") +
            ordem,
        {codEmpresa, codFornec, numeroNf}, q);
    QList<TLinhaItensEntProd> linhas;
    while (r.next()) {
        TLinhaItensEntProd l;
        // Values are read by position, so the indexes must follow the select list; adding a column
        // before the sum would shift index 11.
        l.CodProd = r.value(0).toString().trimmed();
        l.PrecoNf = r.value(1).toDouble();
        l.BaseIcm = r.value(2).toDouble();
        l.DescVlr = r.value(3).toDouble();
        l.AliqIpi = r.value(4).toDouble();
        l.AliqIcm = r.value(5).toDouble();
        l.TipoFisc = r.value(6).toString().trimmed();
        l.Referencia = r.value(7).toString().trimmed();
        l.Descricao = r.value(8).toString().trimmed();
        l.LucroSubstrib = r.value(9).toDouble();
        l.DescPerc = r.value(10).toDouble();
        l.Quantidade = r.value(11).toDouble();
        linhas << l;
    }
    return linhas;
}

QList<TItemDocOrigemEntProd> TConsultasItensEntProd::ItensDocOrigem(const QString& codEmpresa, const QString& numNf) const
{
    std::optional<QSqlQuery> q;
    // The statement has no order clause, so the items come in whatever order the database returns
    // them.
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select I.CODPROD, P.DESCRICAO, I.QUANTIDADE, I.PRECOUNIT from "
                                                    "NFSAIDI I join PRODUTO P on P.CODPROD = I.CODPROD where "
                                                    "I.CODEMPRESA = :P1 and I.NUMNF = :P2"),
                                     {codEmpresa, numNf}, q);
    QList<TItemDocOrigemEntProd> itens;
    while (r.next())
        itens << TItemDocOrigemEntProd{r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                                       r.value(2).toDouble(), r.value(3).toDouble()};
    return itens;
}

namespace {

// Fixed-point text with casas decimals in the pt_BR locale; for example, 1234.5 with 2 gives
// "1.234,50".
QString NumeroItens(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

} // namespace

QList<QStringList> TConsultasItensEntProd::CelulasItens(const QString& codEmpresa, const QString& codFornec,
                                                        const QString& numeroNf, const QString& ordem) const
{
    // The settings are read once per call, not once per line.
    const QList<TLinhaItensEntProd> linhas = Itens(codEmpresa, codFornec, numeroNf, ordem);
    const int casasQtde = Casas(QStringLiteral("DECIMAISQTDEENT"));
    const int casasVlr = Casas(QStringLiteral("DECIMAISVLRENT"));
    const bool descontoIpi = ConsideraDescontoIpi();
    QList<QStringList> celulas;
    for (const TLinhaItensEntProd& linha : linhas) {
        // Copies the line's values into a TItemEntProd so FIpiItem can compute the IPI the same
        // way it does for the entry screen.
        TItemEntProd item;
        item.CodProd = linha.CodProd;
        item.PrecoNf = linha.PrecoNf;
        item.DescVlr = linha.DescVlr;
        item.AliqIpi = linha.AliqIpi;
        item.Quantidade = linha.Quantidade;
        // The same IPI the entry screen gives the item.
        const double ipi = FIpiItem(item, linha.DescPerc, descontoIpi);
        // The total is quantity times unit price before any discount; for example, 3 × 10 shows
        // "30,00". IPI, ICMS rate and ICMS base are shown with 6 decimals, while the IPI rate and
        // ST margin use 2.
        celulas << QStringList{item.CodProd,
                               linha.Referencia,
                               linha.Descricao,
                               NumeroItens(item.Quantidade, casasQtde),
                               NumeroItens(item.PrecoNf, casasVlr),
                               NumeroItens(item.Quantidade * item.PrecoNf, casasVlr),
                               NumeroItens(item.DescVlr, casasVlr),
                               NumeroItens(item.AliqIpi, 2),
                               NumeroItens(ipi, 6),
                               NumeroItens(linha.AliqIcm, 6),
                               NumeroItens(linha.BaseIcm, 6),
                               linha.TipoFisc,
                               NumeroItens(linha.LucroSubstrib, 2)};
    }
    return celulas;
}

QList<QStringList> TConsultasItensEntProd::CelulasDocOrigem(const QString& codEmpresa, const QString& numNf) const
{
    const int casasQtde = Casas(QStringLiteral("DECIMAISQTDEENT"));
    const int casasPreco = Casas(QStringLiteral("DECIMAISPRECODIGNF"));
    QList<QStringList> celulas;
    // Quantity and price are first rounded with ArredondaCasas to the places set in
    // DECIMAISQTDEENT and DECIMAISPRECODIGNF. They are then shown with exactly two decimals, so
    // any places beyond two are rounded again for display.
    for (const TItemDocOrigemEntProd& i : ItensDocOrigem(codEmpresa, numNf))
        celulas << QStringList{i.CodProd, i.Descricao, NumeroItens(ArredondaCasas(casasQtde, i.Quantidade), 2),
                               NumeroItens(ArredondaCasas(casasPreco, i.PrecoUnit), 2)};
    return celulas;
}
