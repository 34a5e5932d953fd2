#pragma once

#include <QString>

class TConexao;

// The code of a new supplier, by PARACAD.CodFornecEmp:
//   "M"  typed by the user (Proximo answers empty);
//   "S"  numbered per branch: the branch code and four digits, the branch's
//        last number kept in NFORNECE (written in the caller's transaction);
//   else the highest numeric code plus one, zero-filled to six ("000001"
//        when there is none); lettered codes ("F00001") are passed over.
class TCodigoFornecedor
{
public:
    explicit TCodigoFornecedor(TConexao* conexao) : m_conexao(conexao) {}

    // PARACAD.CodFornecEmp as stored.
    QString Modo() const;
    QString Proximo(const QString& modo, const QString& empresa) const;
    // A code typed by the user, zero-filled to six.
    static QString Normaliza(const QString& digitado);

private:
    QString ProximoDaFilial(const QString& empresa) const;
    TConexao* m_conexao;
};
