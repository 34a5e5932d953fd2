#pragma once

// What "Importação de Lista de Vendas" reads and decides: the sales
// settings it formats with, the list and its items, the product found by
// the search keys, the grade of a product and the sale price of the day.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TConexao;

// The price column a list is read with, by the sales screen's price table
// number (1 and 4 Preco, 2 Preco2, 3 Preco3, 5 Preco4, 6 cost, 7 average).
QString FColunaPreco(int tabelaPreco);

// PARAFAT's grade switch and the masks of quantities and prices.
struct TParametrosListaEscolar {
    bool ControleGrade = false;
    QString MascQuant, MascPreco;
    // Formatted with the mask, or with two decimals when there is none.
    QString Preco(double valor) const;
    QString Quantidade(double valor) const;
};

// A product's prices: the promotion price holds inside its period.
struct TPrecoListaEscolar {
    double Preco = 0, PrecoPromo = 0;
    QDate InicioPromo, FimPromo;
    double PrecoVenda(const QDate& hoje) const;
};

// A product as the grid shows it.
struct TProdutoListaEscolar {
    QString CodProd, Descricao, Unidade;
    TPrecoListaEscolar Precos;
};

// One item of a stored list, with its product.
struct TItemListaEscolarLido {
    TProdutoListaEscolar Produto;
    QString CodGrade;
    double Quantidade = 0;
};

// Of the keys given, the row whose key repeats that of linha (an empty key
// never repeats), or -1.
int FLinhaRepetida(const QStringList& chaves, int linha);

class TConsultasImportaListaEscolar
{
public:
    explicit TConsultasImportaListaEscolar(TConexao* conexao) : m_conexao(conexao) {}

    TParametrosListaEscolar FParametros() const;
    bool FExisteLista(int idLista) const;
    // The list's items by product description, priced from the table's
    // column (the branch's COMPPROD row for cost and average).
    QList<TItemListaEscolarLido> FItens(int idLista, const QString& codEmpresa, int tabelaPreco) const;
    // The active product whose code, reference or maker's reference (as
    // the search keys say, in their order) is codigo.
    std::optional<TProdutoListaEscolar> FProduto(const QString& codigo) const;
    // The product's kind of grade; nullopt when the product does not exist.
    std::optional<int> FTipoGrade(const QString& codProd) const;
    // "code - description" of a grade of the product (the sub-grades'
    // descriptions for a composed one, tipo 3); nullopt when the product
    // has no such grade.
    std::optional<QString> FGradeDescrita(const QString& codProd, const QString& grade, int tipo) const;

private:
    QStringList FChavesPesquisa() const;
    TConexao* m_conexao;
};
