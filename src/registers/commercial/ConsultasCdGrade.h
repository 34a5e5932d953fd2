#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// The reads of the common grades' register (GRADE): the group and subgroup
// look-ups and what keeps a grade from being deleted.
class TConsultasCdGrade
{
public:
    explicit TConsultasCdGrade(TConexao* conexao) : m_conexao(conexao) {}

    QString DescricaoGrupo(const QString& codGrupo) const;
    bool GrupoExiste(const QString& codGrupo) const;
    // The subgroups of a group (code and description), by description.
    QList<QPair<QString, QString>> SubGrupos(const QString& codGrupo) const;
    bool SubGrupoExiste(const QString& codGrupo, const QString& codSubGrupo) const;
    // Stock movements of the grade.
    bool TemMovimento(const QString& codGrade) const;
    // Products of the grade.
    bool TemProdutos(const QString& codGrade) const;
    // Graded products (GRADE 3) whose grades hold the part (a subgrade), at
    // the start or at the end of the code as the part divides.
    bool ParteEmUso(const QString& codSubGrade) const;

private:
    TConexao* m_conexao;
};
