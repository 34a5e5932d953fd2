/*
 * Finds the product the user typed through the search keys set in ParaPesq, then accepts or
 * refuses it. Localiza opens ParaPesq and lets FLocalizaCodProdutoPorChave position a search query
 * on the match. It then reopens the product by the found code to read its blocked and active
 * flags.
 */
#include "registers/products/settings/ConsultasFrameProduto.h"

#include "core/FuncoesTexto.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/pesquisa/LocalizaProduto.h"

void TConsultasFrameProduto::AbreParaPesq(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(Entidades::ParaPesq::SqlLinhas());
    q.Open();
}

void TConsultasFrameProduto::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(Entidades::Produto::SqlLinhaPorCodProdNomeado());
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

TConsultasFrameProduto::TProduto TConsultasFrameProduto::Localiza(const QString& digitado, bool recusaBloqueado,
                                                                 bool recusaDesativado) const
{
    QString texto = digitado;
    // A short code after an upper-case P or S is zero-filled to five digits, so "P12" becomes
    // "P00012". Text of six or more characters, or with any other start, passes unchanged.
    if ((texto.startsWith(QLatin1Char('P')) || texto.startsWith(QLatin1Char('S'))) && texto.size() < 6)
        texto = texto.left(1) + ZeroEsquerda(texto.mid(1), 5);
    TQueryBdeDbExpress paraPesq(m_conexao);
    AbreParaPesq(paraPesq);
    TQueryBdeDbExpress pesqProd(m_conexao);
    QString chave;
    if (!FLocalizaCodProdutoPorChave(texto, *pesqProd.DataSet(), *paraPesq.DataSet(), chave, kTeclaEnterLocaliza))
        return {{}, {}, QStringLiteral("Produto não cadastrado!")};
    TQueryBdeDbExpress produto(m_conexao);
    AbreProduto(produto, pesqProd.FieldByName(QStringLiteral("CODPROD")).AsString());
    // Each flag is checked only when asked. PRODBLOQUEADO "S" refuses the product as blocked and
    // ATIVO "N" refuses it as deactivated; any other value is accepted.
    if (recusaBloqueado && produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S"))
        return {{}, {}, QStringLiteral("Produto bloqueado!")};
    if (recusaDesativado && produto.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"))
        return {{}, {}, QStringLiteral("Produto desativado!")};
    return {produto.FieldByName(QStringLiteral("CODPROD")).AsString(), produto.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
            QString()};
}
