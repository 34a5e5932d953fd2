#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Registro das telas por nome de classe. Cada biblioteca registra as suas em
// registerXxxForms(); o menu principal só conhece os nomes.
class FormRegistry
{
public:
    using Fabrica = std::function<QWidget*(QWidget* pai)>;

    void Registra(const QString& nomeClasse, Fabrica fabrica);
    bool Existe(const QString& nomeClasse) const;
    // Cria a tela; nullptr quando o nome não está registrado.
    QWidget* Cria(const QString& nomeClasse, QWidget* pai) const;
    QStringList Nomes() const;

private:
    QMap<QString, Fabrica> m_fabricas;
};
