#pragma once

// The reads and the one write of the imported NF-e screen: payment terms,
// the operation's payable flag, the carrier and the supplier by document,
// the instalments of a note already entered and the supplier's city.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TConexao;

struct TTransportadoraNFe {
    bool Achou = false;
    QString Codigo, Nome, Placa;
};

// An instalment stored in NFENTRC (VLRPARCnn, VENCPARCnn, DOCTOFORNECnn).
struct TParcelaGravadaNFe {
    double Valor = 0;
    QDate Vencimento;
    QString Docto;
};

class TConsultasProdutosImportadosNFe
{
public:
    explicit TConsultasProdutosImportadosNFe(TConexao* conexao) : m_con(conexao) {}

    // The payment terms (code, description trimmed), by description.
    QList<QPair<QString, QString>> FPrazos() const;
    QString FGeraPagar(const QString& codOper) const;
    // The payables accept instalments falling on the same day.
    bool FParcelasDatasIguais() const;
    // The first carrier with the CNPJ/CPF.
    TTransportadoraNFe FTransportadora(const QString& documento) const;
    // The note's instalments up to the first without value (at most 12);
    // none when the note is not entered.
    QList<TParcelaGravadaNFe> FParcelasGravadas(const QString& empresa, const QString& fornec,
                                                const QString& numeroNf) const;
    QString FCidadeDoMunicipio(const QString& codMunicipio) const;
    QString FCidadeFornecedor(const QString& codFornec) const;
    void AlteraCidadeFornecedor(const QString& codFornec, const QString& codCidade) const;
    // The first supplier with the CNPJ/CPF (null when none) and a supplier's name.
    QVariant FFornecedorPorDocumento(const QString& documento) const;
    QString FNomeFornecedor(const QVariant& codFornec) const;

private:
    TConexao* m_con;
};
