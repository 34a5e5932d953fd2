#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class TConexao;
class TMemTable;
class TQueryBdeDbExpress;

// The look-ups of the e-commerce product screen: the group, its sub-groups
// and the maker.
class TConsultasCadProdutoECom
{
public:
    explicit TConsultasCadProdutoECom(TConexao* conexao) : m_conexao(conexao) {}

    void AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const;
    void AbreGrupo(TQueryBdeDbExpress& q, const QString& codGrupo) const;
    void AbreFabricante(TQueryBdeDbExpress& q, const QString& codFabric) const;
    // The descriptions of a group and of a maker (none: no code, or not found).
    std::optional<QString> DescricaoGrupo(const QString& codGrupo) const;
    std::optional<QString> DescricaoFabricante(const QString& codFabric) const;
    // The sub-groups of a group: code and description.
    QList<QPair<QString, QString>> SubGrupos(const QString& codGrupo) const;

private:
    TConexao* m_conexao;
};

// The listing of the products with e-commerce data: the working table's
// columns (made and opened) and its rows, prices as numbers.
void FCriaTabelaListagemECom(TMemTable& tabela);
void FPreencheListagemECom(TMemTable& tabela, const QList<QVariantMap>& linhas);
// A price of the listing (text with either decimal separator).
double FPrecoListagemECom(const QVariant& valor);
