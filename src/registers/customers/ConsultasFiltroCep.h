#pragma once

// The reads of the post office's address table (CEP) and of the city
// register behind the postal-code filter and the address search by code.
// Values are always bound.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;

// An address picked from the postal-code table.
struct REndereco {
    QString Rua;
    QString Bairro;
    QString CodCidade;
    QString Estado;
    QString Cep;
};

// The address of a postal code (digits only), every text from one CEP row:
// the street with its kind ("AV. X") when the row has one, and the city found
// by name and state. False, with endereco emptied, when the code is unknown.
bool PBuscaEnderecoCep(TConexao* conexao, const QString& cep, REndereco& endereco);

class TConsultasFiltroCep
{
public:
    explicit TConsultasFiltroCep(TConexao* conexao) : m_conexao(conexao) {}

    // The city's code by name and state (both compared in upper case);
    // empty when not registered.
    QString CodCidade(const QString& cidade, const QString& uf) const;

    // The CEP rows whose columns start with the typed texts (pairs of column
    // and text; empty texts left out), ordered by the column of ordem
    // (0 street, 1 district, 2 city, 3 state, 4 postal code). Each row holds
    // RUA, BAIRRO1, CIDADE, UF and CEP in this order.
    QList<QStringList> Pesquisa(const QList<QPair<QString, QString>>& filtros, int ordem) const;

    // The same as PBuscaEnderecoCep.
    bool EnderecoDoCep(const QString& cep, REndereco& endereco) const;

private:
    TConexao* m_conexao;
};
