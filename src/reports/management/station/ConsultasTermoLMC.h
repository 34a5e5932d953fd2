#pragma once

// The reads and the write of the fuel-book (LMC) terms: the book's order
// number kept in FILIAIS.ORDEMLMC and the branch's data the term prints.

#include <QDate>
#include <QString>

class TConexao;

// What one fuel-book term prints: the typed values and the branch's data.
struct TDadosTermoLMC {
    int OrdemLMC = 0;
    QString CidadeData, NumFolhas, QuantFolhas, Termo, Distribuidora;
    QString NomeEmpresa, Endereco, Bairro, Cep, Cidade, Estado, InscEst, Cgc, InscMunicipal, RegistroJunta,
        SocioPrincipal, CpfPrincipal, NomeContadorPrincipal, CrcPrincipal;
    double Armazenamento = 0;
    int Folha = 0;
};

namespace ConsultasTermoLMC
{
// The branch's last book order number (0 when none).
int FOrdemLMC(TConexao* conexao, const QString& empresa);
// Keeps the branch's book order number, in its own transaction.
void PGravaOrdemLMC(TConexao* conexao, const QString& empresa, int ordem);
// The branch's data and its tanks' storage into d (blank when the branch
// is not registered; storage 0 without tanks).
void PLeDadosFilial(TConexao* conexao, const QString& empresa, TDadosTermoLMC& d);
// The typed values into d (its branch's data read): the date of issue,
// the number of sheets as typed, opening or closing, the order number and
// the distributor.
void PDadosDigitados(TDadosTermoLMC& d, const QDate& emissao, const QString& folhasTexto, bool abertura, int ordem,
                     const QString& distribuidora);
} // namespace ConsultasTermoLMC
