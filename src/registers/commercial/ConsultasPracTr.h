#pragma once

#include <QString>
#include <QStringList>

class TConexao;
class TQueryBdeDbExpress;

// The reads and writes of the sales areas' register (PRACTRA: one row per
// area and city): the look-ups of its keys, the area's description kept
// alike on every row, the cities of an area and the listing. Values are
// always bound.
class TConsultasPracTr
{
public:
    explicit TConsultasPracTr(TConexao* conexao) : m_conexao(conexao) {}

    // The cities of a state, all of them when none is given.
    void AbreCidades(TQueryBdeDbExpress& q, const QString& uf) const;
    QString EstadoDaCidade(const QString& codCidade) const;
    bool PracaExiste(const QString& codPraca) const;
    QString DescricaoPraca(const QString& codPraca) const;
    bool EstadoExiste(const QString& uf) const;
    bool CidadeExiste(const QString& codCidade, const QString& uf) const;
    bool ParExiste(const QString& codPraca, const QString& codCidade) const;
    QStringList CidadesDaPraca(const QString& codPraca) const;

    void AtualizaDescricao(const QString& codPraca, const QString& descricao) const;
    void ExcluiCidade(const QString& codPraca, const QString& codCidade) const;

    // The listing's rows: every area, or one.
    void AbreLista(TQueryBdeDbExpress& q, const QString& codPraca) const;
    QString NomeCidade(const QString& codCidade) const;

private:
    TConexao* m_conexao;
};
