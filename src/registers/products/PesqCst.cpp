/*
 * Sets up the generic search over the CST table. When a row is chosen, it copies the trimmed code,
 * the trimmed description and the whole row into one shared result.
 */
#include "registers/products/PesqCst.h"

TResultadoPesquisa& ResultadoPesqCst()
{
    // A function-local static gives every CST search one shared result, created on first use.
    static TResultadoPesquisa r;
    return r;
}

TFPesqCst::TFPesqCst(QWidget* pai)
    : TFPesquisaBase(QStringLiteral("FPesqCst"), QStringLiteral("Localiza Código Tributário"), pai)
{
    // Cleared at construction, so an earlier choice does not carry over into this search.
    ResultadoPesqCst().Limpa();
    Configura(QStringLiteral("CST"), QString(), QStringLiteral("CODTRIBUT"), QStringLiteral("DESCRICAO"),
              {{QStringLiteral("CODTRIBUT"), QStringLiteral("Código")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
              {{QStringLiteral("Código"), QStringLiteral("CODTRIBUT")}, {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}});
}

void TFPesqCst::GravaResultado(const QVariantMap& linha)
{
    ResultadoPesqCst().Codigo = linha.value(QStringLiteral("CODTRIBUT")).toString().trimmed();
    ResultadoPesqCst().Descricao = linha.value(QStringLiteral("DESCRICAO")).toString().trimmed();
    ResultadoPesqCst().Campos = linha;
}
