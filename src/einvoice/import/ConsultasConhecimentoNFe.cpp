#include "einvoice/import/ConsultasConhecimentoNFe.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace {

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
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 CONTASDEBCREDENTPROD from PARANF"));
}

QString TConsultasConhecimentoNFe::FInfCentroCusto() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 INFCENTROCUSTO from PARAPAG"));
}

QList<QVariantList> TConsultasConhecimentoNFe::FContas(bool debCred) const
{
    return LinhasConhecimentoNFe(
        m_con,
        QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where char_length(trim(CONTACX)) = 7") +
            (debCred ? QString() : QStringLiteral(" and DC = 'D'")) + QStringLiteral(" order by DESCRICAO"),
        {});
}

QList<QVariantList> TConsultasConhecimentoNFe::FCentrosCusto() const
{
    return LinhasConhecimentoNFe(m_con, QStringLiteral("select CENTROCUSTO, DESCRICAO from CENTROCUSTO order by DESCRICAO"),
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
    return FExisteLinha(m_con, QStringLiteral("select 1 from CFOP where CFOP = :P1"), {cfop});
}
