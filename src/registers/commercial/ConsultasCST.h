#pragma once

// The CFOPs allowed with each tax situation code (CST_CFOP), as the CST
// register reads and writes them.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;

class TConsultasCST
{
public:
    explicit TConsultasCST(TConexao* conexao) : m_con(conexao) {}

    // Every CFOP (code trimmed, description), by code.
    QList<QPair<QString, QString>> FCfops() const;
    // The code's CFOPs (trimmed), by CFOP.
    QStringList FCfopsDoCst(const QString& codTribut) const;
    // Replaces the code's CFOPs with the list (run inside the caller's transaction).
    void GravaCfops(const QString& codTribut, const QStringList& cfops) const;
    // Removes the code's CFOPs (run inside the caller's transaction).
    void ExcluiCfops(const QString& codTribut) const;

private:
    TConexao* m_con;
};
