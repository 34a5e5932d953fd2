/*
 * Maps class names to screen factories: Registra replaces any factory already under a name, Cria
 * calls the found one with the parent, and Nomes lists the names in sorted order.
 */
#include "core/ui/FormRegistry.h"

void FormRegistry::Registra(const QString& nomeClasse, Fabrica fabrica)
{
    m_fabricas.insert(nomeClasse, std::move(fabrica));
}

bool FormRegistry::Existe(const QString& nomeClasse) const
{
    return m_fabricas.contains(nomeClasse);
}

QWidget* FormRegistry::Cria(const QString& nomeClasse, QWidget* pai) const
{
    auto it = m_fabricas.constFind(nomeClasse);
    return it == m_fabricas.constEnd() ? nullptr : (*it)(pai);
}

QStringList FormRegistry::Nomes() const
{
    return m_fabricas.keys();
}
