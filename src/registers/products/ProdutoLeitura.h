#pragma once

#include "registers/products/ConsultasCdProd.h"
#include "registers/products/ProdutoValores.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TConexao;

// The branch's stock of a product: the quantities summed over its rows, the
// costs and limits of the last row read.
struct TEstoqueProduto {
    double Estoque = 0;
    double Bloqueada = 0;
    double PrecoMedio = 0;
    double PrecoCusto = 0;
    double EstMaximo = 0;
    double EstMinimo = 0;
};

// A stored product as the register shows it: its row, its detail, the
// branch's stock, its grades, prices and last entries and the descriptions
// of the codes it names.
struct TProdutoLido {
    QVariantMap Produto;   // column -> value of the PRODUTO row
    QVariantMap Detalhe;   // of PRODUTODETALHE; empty when there is none
    TEstoqueProduto Estoque;
    int Grade = 0;
    // Filled only when the product has a grade.
    QStringList Grades;
    QStringList BarrasPorGrade;   // "grade=bar code"
    QStringList PrecosPorGrade;   // "grade=price"
    QList<QPair<QString, QString>> GradesBaixar;
    // Prices 1 to 4, margins, names and promotion (from the branch's row when
    // prices are per branch).
    TValoresProduto Precos;
    QList<TUltimaEntrada> UltimasEntradas;
    QString DescricaoGrupo;
    QString DescricaoProdutoBaixa;
    QString DescricaoLocal;
    QString DescricaoContaCxa;
    QString DescricaoVolume;
    QString DescricaoFabricante;
    QString DescricaoMensagem;
    QString CodTipoServico;

    // A column of the product: text trimmed, number (null is 0), "S" flag.
    QString Texto(const QString& coluna) const;
    QString TextoBruto(const QString& coluna) const;
    double Numero(const QString& coluna) const;
    bool Sim(const QString& coluna) const;
    bool Nulo(const QString& coluna) const;
    // A column of the detail (empty text / 0 when there is none).
    QString TextoDetalhe(const QString& coluna) const;
    double NumeroDetalhe(const QString& coluna) const;
};

// Reads a stored product whole, as TProdutoLido.
class TLeituraProduto
{
public:
    struct TOpcoes {
        bool PrecoPorFilial = false;   // PARAFAT.PRECOPORFILIAL
        bool IpiNasEntradas = false;   // PARACAD.DADOSESTATISTICOSIPINFENT
    };

    TLeituraProduto(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_consultas(conexao, codEmpresa) {}

    // None when the product does not exist.
    std::optional<TProdutoLido> Le(const QString& codProd, const TOpcoes& opcoes) const;

private:
    void LeEstoque(const QString& codProd, TProdutoLido& p) const;
    void LeGrades(const QString& codProd, TProdutoLido& p) const;
    void LePrecos(const QString& codProd, bool porFilial, TProdutoLido& p) const;
    void LeDescricoes(TProdutoLido& p) const;

    TConexao* m_conexao;
    TConsultasCdProd m_consultas;
};
