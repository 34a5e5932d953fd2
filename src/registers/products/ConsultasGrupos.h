#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class TConexao;
class TDataSet;

// The product groups, and the checks before a group or sub-group is deleted.
class TConsultasGrupos
{
public:
    explicit TConsultasGrupos(TConexao* conexao) : m_conexao(conexao) {}

    bool GrupoSemProdutos(const QString& codGrupo) const;
    bool GrupoSemSubGrupos(const QString& codGrupo) const;
    bool SubGrupoSemProdutos(const QString& codGrupo, const QString& codSubGrupo) const;
    // Why a group (a sub-group of a group) shown as "code - description"
    // cannot be deleted: products, or sub-groups, use it. Empty: it can.
    QString RecusaExclusaoGrupo(const QString& codGrupo, const QString& descricao) const;
    QString RecusaExclusaoSubGrupo(const QString& codGrupo, const QString& codSubGrupo, const QString& descricao) const;
    // Every group (GRUPROD) by code: its code and description.
    QList<QPair<QString, QString>> Grupos() const;

private:
    TConexao* m_conexao;
};

// One text of the sub-group listing: its column and whether it ends the line.
struct TTextoListaSubGrupo {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};
// The texts of the sub-group listing from the rows of SUBGRUP in group order
// (read to the end): the group's code and description (descricaoGrupo)
// before its first sub-group only, then each sub-group's code and description.
QList<TTextoListaSubGrupo> FLinhasListaSubGrupos(TDataSet& subGrupos,
                                                 const std::function<QString(const QString&)>& descricaoGrupo);
