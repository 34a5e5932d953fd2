/*
 * Answers whether an NBM code already belongs to a classification, optionally ignoring one
 * classification code.
 */
#include "registers/products/satellites/ConsultasClasFis.h"

#include "core/GravadorRegistro.h"

bool TConsultasClasFis::NbmEmOutraClassificacao(const QString& nbm, const QString* codClasFisAlterada) const
{
    QString sql = QStringLiteral("select 1 from CLASFISC where CODNBM = :P1");
    QVariantList parametros = {nbm};
    // With no code given, every row counts. For example, altering "001" with its own NBM finds
    // only itself, which is excluded, so the answer is false.
    if (codClasFisAlterada) {
        sql += QStringLiteral(" and CODCLASFIS <> :P2");
        parametros << *codClasFisAlterada;
    }
    return FExisteLinha(m_conexao, sql, parametros);
}
