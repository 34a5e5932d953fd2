#pragma once

#include <QString>
#include <QVariantMap>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product settings: the PARAFAT and PARACAD switches, and
// the groups and sub-groups of the service-tax change.
class TConsultasConfProd
{
public:
    explicit TConsultasConfProd(TConexao* conexao) : m_conexao(conexao) {}

    // The switches of both rows, by their column names in upper case.
    QVariantMap Parametros() const;
    void AbreParaFat(TQueryBdeDbExpress& q) const;
    void AbreParaCad(TQueryBdeDbExpress& q) const;
    void AbreGrupos(TQueryBdeDbExpress& q) const;
    void AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const;

private:
    TConexao* m_conexao;
};

// Both settings rows in one transaction; the map holds the values by column
// (RepetirRef..., CodMoedaDolar...), each written to the row that has it;
// the numbers of decimals are written as numbers (empty: 0).
void FGravaConfProd(TConexao* conexao, const QVariantMap& valores);
// The service-tax rate of every service, or of a group (and sub-group).
void FAlteraAliquotaIss(TConexao* conexao, double aliquota, const QString& grupo, const QString& subGrupo);
