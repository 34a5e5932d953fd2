#include "purchases/dialogs/ConsultasItensEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"

#include <QSqlQuery>

#include <optional>

int TConsultasItensEntProd::Casas(const QString& coluna) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 %1 from PARAFAT").arg(coluna)).toInt();
}

bool TConsultasItensEntProd::ConsideraDescontoIpi() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CONSIDERADESCONTOIPI from PARANF")).trimmed() ==
           QLatin1String("S");
}

QList<TLinhaItensEntProd> TConsultasItensEntProd::Itens(const QString& codEmpresa, const QString& codFornec,
                                                        const QString& numeroNf, const QString& ordem) const
{
    std::optional<QSqlQuery> q;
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
