#pragma once

#include <QString>
#include <memory>

class TConexao;
class TQuery;

// The parameter rows the sales screen keeps open for its whole life. Each
// column is read when needed; a column the table lacks reads as empty (and
// TemColuna tells it apart).
class TParametrosPdv
{
public:
    explicit TParametrosPdv(TConexao* conexao);
    ~TParametrosPdv();

    // Opens every dataset (ParaInt only when the integration log is on).
    void Abre();
    // FormShow: reopens ParaFat and the branch's ParamEcf row.
    void ReabreAoMostrar();

    QString Fat(const QString& coluna) const;
    QString Cad(const QString& coluna) const;
    QString Pdv(const QString& coluna) const;
    QString Tlm(const QString& coluna) const;
    QString MPdv(const QString& coluna) const;
    QString Ecf(const QString& coluna) const;
    QString Pesq(const QString& coluna) const;
    // Empty unless the integration log is on (ParaInt is opened only then).
    QString Int(const QString& coluna) const;

    bool FatTem(const QString& coluna) const;
    bool TlmTem(const QString& coluna) const;
    bool CadTem(const QString& coluna) const;

    TQuery& ParaFat() { return *m_paraFat; }
    TQuery& ParaCad() { return *m_paraCad; }
    TQuery& ParaPdv() { return *m_paraPdv; }
    TQuery& ParaTlm() { return *m_paraTlm; }
    TQuery& Parampdv() { return *m_parampdv; }
    TQuery& ParamEcf() { return *m_paramEcf; }
    TQuery& ParaPesq() { return *m_paraPesq; }
    TQuery& ParaInt() { return *m_paraInt; }

private:
    std::unique_ptr<TQuery> m_paraFat, m_paraCad, m_paraPdv, m_paraTlm, m_parampdv, m_paramEcf, m_paraPesq, m_paraInt;
    TConexao* m_conexao;
};
