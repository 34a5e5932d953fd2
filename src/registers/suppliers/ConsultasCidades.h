#pragma once

// The reads about cities shared by the city register and the city fields of
// the carrier register: states, cities, the registers that point to a city
// and the carriers' document settings. Values are always bound.

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// A city as the lists show it.
struct TCidadeCadastrada {
    QString codigo, nome, estado;
};

class TConsultasCidades
{
public:
    explicit TConsultasCidades(TConexao* conexao) : m_conexao(conexao) {}

    bool EstadoCadastrado(const QString& uf) const;
    // Another city with this name and state (case-sensitive).
    bool CidadeDuplicada(const QString& cidade, const QString& estado) const;
    // Labels of the registers that still point to the city code.
    QStringList RegistrosComCidade(const QString& codigo) const;
    // Every city, by name and code.
    QList<TCidadeCadastrada> Cidades() const;
    // PARACAD.BLOQCGCINVTRN / BLOQIEINVTRN are "S" (false without the row).
    void BloqueiosTransportadora(bool& documento, bool& inscricao) const;

private:
    TConexao* m_conexao;
};
