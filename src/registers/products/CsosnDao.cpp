/*
 * Checks whether a CSOSN code exists, reusing one query owned by the object.
 */
#include "registers/products/CsosnDao.h"

#include "core/db/QueryBdeDbExpress.h"

TCSOSNDao::TCSOSNDao(TConexao* conexao) : m_conexao(conexao), m_query(std::make_unique<TQueryBdeDbExpress>(conexao)) {}

TCSOSNDao::~TCSOSNDao() = default;

bool TCSOSNDao::FExisteCsosn(const QString& codigo)
{
    // Closed first because the same query object serves every call.
    m_query->Close();
    m_query->SQL().SetText(QStringLiteral(" select CodCsosn from Csosn \r where csosn.CodCsosn = :PCodCsosn"));
    m_query->ParamByName(QStringLiteral("PCodCsosn")).SetAsString(codigo);
    m_query->Open();
    // Any matching row means the code exists.
    return !m_query->IsEmpty();
}
