#pragma once

// The reads of the freight bill screen of an imported NF-e: the parameters
// it obeys, the accounts and cost centres, the carrier, the other notes with
// the same bill and the CFOP check. Rows come as lists of column values, in
// the order of each statement's columns.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class TConexao;

// The carrier's bill as another note entered with it holds it.
struct TConhecimentoGravado {
    QString NumeroNF, CodFornec;
    double TotalNF = 0, Frete = 0, Icm = 0, TotalNfConhec = 0, BaseIcm = 0, AliqIcm = 0;
    QString Nop, CifFob, SitFrete, Serie, Placa;
    QDate Vencimento; // null when the note has none
};
// The notes as the user is told of them: one line each, number, supplier
// and the note's value.
QString FListaConhecimentosGravados(const QList<TConhecimentoGravado>& notas);

class TConsultasConhecimentoNFe
{
public:
    explicit TConsultasConhecimentoNFe(TConexao* conexao) : m_con(conexao) {}

    QString FContasDebCredEntProd() const;
    QString FInfCentroCusto() const;
    // The 7-digit cash accounts (CONTACX, DESCRICAO), debit only unless
    // debCred, by description.
    QList<QVariantList> FContas(bool debCred) const;
    // The cost centres (CENTROCUSTO, DESCRICAO), by description.
    QList<QVariantList> FCentrosCusto() const;
    // NOME, PLACA, ESTADO, CGCCPF, PESSOA_FJ, INSCEST of the carrier.
    QList<QVariantList> FTransportadora(const QString& codTranspt) const;
    // The other notes entered with the carrier's bill number.
    QList<QVariantList> FOutrasNotas(const QString& codTranspt, const QString& numeroConhec, const QString& numeroNf,
                                     const QString& codFornec) const;
    // The same, read into their fields.
    QList<TConhecimentoGravado> FConhecimentosGravados(const QString& codTranspt, const QString& numeroConhec,
                                                       const QString& numeroNf, const QString& codFornec) const;
    bool FCfopCadastrado(const QString& cfop) const;

private:
    TConexao* m_con;
};
