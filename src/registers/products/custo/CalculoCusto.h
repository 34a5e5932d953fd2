#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

class TConexao;
class TFormProduto;
class TQueryBdeDbExpress;

// The inputs of one cost calculation, as kept in the product's cost row
// (COMPPROD) or, for a product without one, in the product form.
struct TEntradasCusto {
    double PrecoNf = 0;
    double DescontoPerc = 0;
    double DescontoVlr = 0;
    double AliqIPI = 0;
    double OutrasDespesas = 0;
    double OutrasDespesasPerc = 0;
    double FretePerc = 0;
    double FreteVlr = 0;
    double IcmsFretePerc = 0;
    double DifIcms = 0;
    double Financeiro = 0;
    QString Condicoes;
};

// The inputs kept as numbers, each with its COMPPROD column, in the order
// the calculator shows them.
struct TColunaCusto {
    const char* coluna;
    double TEntradasCusto::*valor;
};
extern const TColunaCusto kColunasCusto[11];

// A calculation kept in the product's cost rows, and its date (null: none).
struct TCalculoCustoGuardado {
    TEntradasCusto entradas;
    QDate data;
};

// The COMPPROD columns of a calculation made on the product form, saved
// with the product (dated `data`).
QVariantMap FColunasComposicaoCusto(const TEntradasCusto& e, const QDate& data);

// The new cost before rounding. custoAcumulativo selects the compounded
// formula (PARAFAT.CUSTOACUMULATIVO = "S"), otherwise every percentage is
// charged on the net price.
double FCalculaNovoCusto(const TEntradasCusto& e, bool custoAcumulativo);
// The same rounded to the 3 decimals the new cost is kept with.
double FNovoCusto(const TEntradasCusto& e, bool custoAcumulativo);
// A sale price from the cost and a margin; a margin of zero or less keeps
// the old price.
double FPrecoPorMargem(double custo, double margem, double precoAtual);

// Writes the calculation into the product's cost rows: every row of the
// product in a branch, one per grade, so that the grades of a product never
// end up with different costs; with todasFiliais (PARAFAT.PRECOCUSTOINT =
// "S") every branch where the product has a cost row receives it, otherwise
// only codEmpresa. Every row and the one integration row (when integration
// is on, for the last row written) are written in one transaction, rolled
// back whole on error (the exception passes through). Returns false, writing
// nothing, when the product has no cost row in codEmpresa: the calculation
// then stays with the product form.
// The write is committed at once, when the calculator's Ok is pressed: it is
// not undone when the product form's alteration is then cancelled (the form
// keeps only the cost field it was handed).
class TGravadorCalculoCusto
{
public:
    explicit TGravadorCalculoCusto(TConexao* conexao) : m_conexao(conexao) {}
    virtual ~TGravadorCalculoCusto() = default;

    bool Grava(const QString& codProd, const QString& codEmpresa, const TEntradasCusto& e, double novoCusto,
               const QDate& data, bool todasFiliais);

    // PARAFAT.PRECOCUSTOINT = "S"; a database without the column reads "no".
    static bool FPrecoCustoIntegrado(TConexao* conexao);

protected:
    // Writes one branch's row; overridable so a failure can be simulated.
    virtual void GravaLinha(const QString& codProd, const QString& codEmpresa, const QString& codGrade,
                            const TEntradasCusto& e, double novoCusto, const QDate& data);

private:
    TConexao* m_conexao;
};

// The reads of the cost calculator: the cumulative-cost switch and the
// product's cost rows in a branch.
class TConsultasCalcCust
{
public:
    explicit TConsultasCalcCust(TConexao* conexao) : m_conexao(conexao) {}

    // PARAFAT.CUSTOACUMULATIVO = "S".
    bool CustoAcumulativo() const;
    // The branch's COMPPROD rows of the product, by grade.
    void AbreCustoProduto(TQueryBdeDbExpress& q, const QString& codProd, const QString& codEmpresa) const;
    // The calculation of the first of those rows (none: the product has none).
    std::optional<TCalculoCustoGuardado> CalculoGuardado(const QString& codProd, const QString& codEmpresa) const;

private:
    TConexao* m_conexao;
};

// The calculation the calculator opens with for the product form's product:
// the one stored for the branch (with its date; none: empty), or, for a
// product not yet saved, the one the form keeps.
TCalculoCustoGuardado FCalculoParaMostrar(TConexao* conexao, const TFormProduto* form, const QString& codEmpresa);
