#pragma once

// The reads of the delivery dialogs (dates, address and route, branch
// choice, the delivery definition and the general password): products,
// cities, states, routes, branches and the user's password and events.

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// A city of a state, as the address dialog lists it.
struct TCidadeEntrega {
    QString Codigo, Cidade, Estado;
};

// A user's stored password and the events of the user's profile.
struct TSenhaEventos {
    bool Encontrado = false;
    QString Senha, Eventos;
};

class TConsultasEntrega
{
public:
    explicit TConsultasEntrega(TConexao* conexao) : m_conexao(conexao) {}

    // PRODUTO.FRACIONADO is "S".
    bool FProdutoFracionado(const QString& codProduto) const;
    // PRODUTO.UNIDADESAIDA, trimmed; empty when there is no such product.
    QString FUnidadeSaida(const QString& codProduto) const;
    QList<TCidadeEntrega> FCidades(const QString& estado) const;
    bool FEstadoCadastrado(const QString& uf) const;
    // The routes (code, name) and a route's name (empty when none).
    QList<QPair<QString, QString>> FRotas() const;
    QString FNomeRota(const QString& codRota) const;
    // The branches (code, name) by name.
    QList<QPair<QString, QString>> FFiliais() const;
    // The user's password (trimmed) and profile events.
    TSenhaEventos FSenhaEventos(const QString& usuario) const;

private:
    TConexao* m_conexao;
};
