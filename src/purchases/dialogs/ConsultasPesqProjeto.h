#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;

// The projects found: the columns as the statement names them and each row
// as text (dates "dd/mm/yyyy", other values trimmed).
struct TProjetosPesqProjeto {
    QStringList Colunas;
    QList<QStringList> Linhas;
};

// Reads of the project search of the purchase entry.
class TConsultasPesqProjeto
{
public:
    explicit TConsultasPesqProjeto(TConexao* conexao) : m_conexao(conexao) {}

    // Active salespeople and representatives: code and name (trimmed), by name.
    QList<QPair<QString, QString>> Vendedores() const;
    // The customer's name (null when the customer does not exist).
    QVariant NomeCliente(const QString& codCliente) const;
    // The branch's projects: nickname (upper case), customer and salesperson
    // when given, starting on or after inicio and ending on or before fim.
    TProjetosPesqProjeto Projetos(const QString& codEmpresa, const QString& apelido, const QString& codCliente,
                                  const QString& codVendedor, const QDate& inicio, const QDate& fim) const;

private:
    TConexao* m_conexao;
};
