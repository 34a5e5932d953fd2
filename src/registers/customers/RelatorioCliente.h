#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// "Relatório de Cliente": the customer shown by the register as an 80-column
// text report. The register gives the texts as it shows them (an empty
// masked field as empty); the report decides which lines are printed, where
// and with which captions.
struct TDadosRelCliente {
    QString Codigo, Nome, Nascimento, TipoPessoa, Documento, InscEst;
    QString Cadastro, Renovacao, Limite;
    QString Fantasia, Endereco, Cep, Bairro, Cidade, Estado, Fone, Fax;
    QList<QPair<QString, QString>> CamposLivres; // caption and value
    QString Contato;
    // Status, segment, salesperson, carrier, term and account: caption and description.
    QList<QPair<QString, QString>> Descricoes;
    QString EMail, HomePage, Observacao;
    bool FornecedorVisivel = false;
    QString Fornecedor, NomeFornecedor;
    QString EnderecoCob, CepCob, BairroCob, CidadeCob, EstadoCob;
    QString EnderecoEnt, CepEnt, BairroEnt, CidadeEnt, EstadoEnt;
    QStringList Dependentes;
};

// One printed piece: its text, the column it starts at and whether the line
// ends after it.
struct TLinhaRelCliente {
    QString Texto;
    int Coluna = 2;
    bool Fim = true;
    bool operator==(const TLinhaRelCliente&) const = default;
};

QVector<TLinhaRelCliente> FLinhasRelCliente(const TDadosRelCliente& d);
