#pragma once

// The rows of the products' grid of the NF-e import: each item of the
// invoice with the own product it is tied to (by the supplier's product
// relation, by the map of an earlier attempt, or as typed), its entry unit,
// value, quantity and fiscal type.

#include <QString>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

class TClassNFeImportaXML;
class TConexao;
class TDmImpNfe;
class TMapaProdNFe;

// The fiscal types an item is entered with ("2 - ICMS NÃO INCIDE SOBRE IPI"
// unless the map says otherwise).
const QStringList& FTiposFiscaisNFe();

struct TLinhaProdutoImportadoNFe {
    // The supplier's product code, unit, unit value and quantity as the
    // invoice has them (kept hidden with the row).
    QString CodFornec, UnidFornec, ValorNFe, QtdeNFe;
    // Absent: the cell keeps what it shows.
    std::optional<QString> Codigo, Valor, Quantidade;
    QString Unidade, Referencia, Produto, TipoFiscal, Cfop, Total;
};

// A row of the grid as typed, for the check before the matching is saved:
// the own product's code, the fiscal type, value and quantity (as shown),
// and the invoice's value and quantity of the item.
struct TLinhaDigitadaNFe {
    QString Codigo, TipoFiscal, Valor, Quantidade, ValorNFe, QtdeNFe;
};

// Why the grid is refused: the row and the column to go to, the message,
// and whether the grid is opened for typing.
struct TRecusaGradeNFe {
    int Linha = 0;
    bool NaColunaValor = false; // else the code's or the fiscal type's
    bool NoTipoFiscal = false;
    QString Texto;
    bool Editar = false;
};

class TLinhasProdutosImportadosNFe
{
public:
    // `confirmada`: the matching was saved once; `alteracao`: the grid is
    // being typed in; `fornecedor`: the supplier's code.
    TLinhasProdutosImportadosNFe(TDmImpNfe& dm, TClassNFeImportaXML& leitor, TConexao* conexao,
                                 const TMapaProdNFe& mapa, bool confirmada, bool alteracao, const QString& fornecedor);
    // Item `r`, whose code cell shows `codigoAtual`.
    TLinhaProdutoImportadoNFe Linha(int r, const QString& codigoAtual) const;
    // Value and quantity typed for the item and product in an earlier
    // attempt at the same invoice (empty when none).
    // Every row has a registered product (each once), a fiscal type and
    // value and quantity that give the item's total; the codes checked are
    // zero-filled in `linhas` as they go. The first refusal, if any.
    static std::optional<TRecusaGradeNFe> FConfereGrade(TDmImpNfe& dm, QList<TLinhaDigitadaNFe>& linhas);
    static std::pair<QString, QString> FDigitados(TConexao* conexao, TClassNFeImportaXML& leitor, int r,
                                                  const QString& produto);

private:
    TDmImpNfe& m_dm;
    TClassNFeImportaXML& m_leitor;
    TConexao* m_conexao;
    const TMapaProdNFe& m_mapa;
    bool m_confirmada, m_alteracao;
    QString m_fornecedor;
};
