/*
 * Answers yes/no questions about the family register on the given connection: whether the optical
 * configuration is on, whether any family exists, and whether a code is already taken.
 */
#include "registers/products/familias/ConsultasFamilias.h"

#include "core/GravadorRegistro.h"
#include "core/entidades/Familia.h"

bool TConsultasFamilias::ConfiguracaoOtica() const
{
    // Both flags have to be set in the same PARACAD row, and any such row turns the configuration
    // on.
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from PARACAD where GRAVARRECEITAS = 'P' and "
                                                  "DADOSOFTALMOLOGICOSCLI = 'S'"));
}

bool TConsultasFamilias::TemFamilias() const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from FAMILIA"));
}

bool TConsultasFamilias::ExisteFamilia(const QString& codigo) const
{
    return Entidades::Familia::Existe(m_conexao, codigo);
}
