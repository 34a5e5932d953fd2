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

// The address of a postal code in the post-office table CEP: the first row,
// whether more rows share the code (a CEP of several streets) and the code
// of the city of that exact name, in any state (the first one found).
struct TEnderecoDoCep {
    bool achou = false;
    bool varios = false;
    QString rua, bairro, uf, codCidade;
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
    TEnderecoDoCep EnderecoDoCep(const QString& cep) const;

private:
    TConexao* m_conexao;
};
