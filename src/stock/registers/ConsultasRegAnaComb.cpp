/*
 * Answers the fuel-analysis screen's lookups on the stored connection. Products and suppliers go
 * through the shared entity helpers, and carriers use a direct existence query. The two Sql*
 * functions only return list statements for the caller to run. LinhasItens turns analysed items
 * into grid rows, reading each product's description as it goes.
 */
#include "stock/registers/ConsultasRegAnaComb.h"

#include "core/GravadorRegistro.h"
#include "stock/registers/AnaliseComb.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Produto.h"

#include <QLocale>

QVariant TConsultasRegAnaComb::DescricaoProduto(const QString& codProd) const
{
    return Entidades::Produto::DescricaoValor(m_conexao, codProd);
}

bool TConsultasRegAnaComb::ProdutoExiste(const QString& codProd) const
{
    return Entidades::Produto::Existe(m_conexao, codProd);
}

bool TConsultasRegAnaComb::FornecedorExiste(const QString& codFornec) const
{
    return Entidades::Fornecedor::Existe(m_conexao, codFornec);
}

bool TConsultasRegAnaComb::TransportadoraExiste(const QString& codTranspt) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from TRANSPT where CODTRANSPT = :P1"), {codTranspt});
}

QString TConsultasRegAnaComb::SqlFornecedores()
{
    return QStringLiteral("select CODFORNEC as CODIGO, NOME as MOSTRA from FORNECE order by NOME, CODFORNEC");
}

QString TConsultasRegAnaComb::SqlTransportadoras()
{
    return QStringLiteral("select CODTRANSPT as CODIGO, NOME as MOSTRA from TRANSPT order by NOME, CODTRANSPT");
}

QList<QStringList> TConsultasRegAnaComb::LinhasItens(const QVector<TItemAnalise>& itens) const
{
    // The volume is formatted by Brazilian Portuguese locale rules, so its separators follow that
    // locale rather than the C locale.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QList<QStringList> linhas;
    // Each item costs one description query, so a grid of n items runs n lookups. The note,
    // collection and seal columns come from the item's Textos under NFPROD, COLETA and LACRE.
    for (const TItemAnalise& i : itens)
        linhas.append({i.CodProd, DescricaoProduto(i.CodProd).toString(), i.Textos.value(QStringLiteral("NFPROD")),
                       br.toString(i.VolProd), i.Textos.value(QStringLiteral("COLETA")), i.Textos.value(QStringLiteral("LACRE"))});
    return linhas;
}
