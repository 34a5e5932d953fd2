#pragma once

#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// Whether a CSOSN code exists in table CSOSN. The code is compared as given
// (the caller left-fills it to four characters).
class TCSOSNDao
{
public:
    explicit TCSOSNDao(TConexao* conexao);
    ~TCSOSNDao();
    bool FExisteCsosn(const QString& codigo);

private:
    TConexao* m_conexao;
    std::unique_ptr<TQueryBdeDbExpress> m_query;
};
