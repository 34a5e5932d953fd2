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

    void AbreParaFat(TQueryBdeDbExpress& q) const;
    void AbreParaCad(TQueryBdeDbExpress& q) const;
    void AbreGrupos(TQueryBdeDbExpress& q) const;
    void AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const;

private:
    TConexao* m_conexao;
};

// Both settings rows in one transaction; the maps hold the values by the
// statements' parameter names (PRepetirRef..., PCodMoedaDolar...).
void FGravaConfProd(TConexao* conexao, const QVariantMap& paraFat, const QVariantMap& paraCad);
// The service-tax rate of every service, or of a group (and sub-group).
void FAlteraAliquotaIss(TConexao* conexao, double aliquota, const QString& grupo, const QString& subGrupo);
