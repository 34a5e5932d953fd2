#pragma once

// The reads and the stock rule behind the conference of a quote's items
// on its import ("Validação de Ítens do Orçamento").

#include "core/RegrasEstoque.h"

#include <QList>
#include <QString>

class TConexao;

// A line of the quote with its product's reference and description.
struct TItemConferenciaOrcamentoPdv {
    QString CodProd, CodGrade, Referencia, Descricao;
    double Quantidade = 0;
};

// The outcome of the stock check of a reading.
struct TEstoqueConferenciaPdv {
    bool Basta = true;     // the stock covers it, or the product moves none
    bool SemFator = false; // lowered through another product with no conversion factor
};

class TConferenciaItensOrcamentoPdv
{
public:
    // Reads the parameters of the conference.
    TConferenciaItensOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento);

    TValidarEstoquePdv ValidarEstoque; // PARAFAT.ValidarEstoquePDV
    bool Livre = false;     // PARAPDV.FormaConferencia "1"
    int Decimais = 0;       // of PARAFAT.MascQuant

    // The quote's lines; with a reference (not null), only the lines of
    // products with that reference.
    QList<TItemConferenciaOrcamentoPdv> FItens(const QString& referencia = QString()) const;
    // The product with the reference (code and description); false when none.
    bool FProdutoPorReferencia(const QString& referencia, QString& codProd, QString& descricao) const;
    // PRODUTO.Multiplo of the product with the reference; 0 when none.
    double FMultiplo(const QString& referencia) const;
    QString FReferencia(const QString& codProd) const;
    // Whether the current branch's stock covers the quantity of the product
    // and grade (a kit through its components, a product lowered through
    // another through that one after the conversion).
    TEstoqueConferenciaPdv FChecaEstoque(const QString& codProd, const QString& grade, double quantidade) const;

private:
    double FEstoqueProduto(const QString& prod, const QString& grade) const;

    TConexao* m_conexao;
    QString m_empresa, m_orcamento;
};
