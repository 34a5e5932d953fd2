#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;

// A grade of the product with its description and the branch's stock.
struct TGradeLancaGrade {
    QString Grade, Descricao;
    double Estoque = 0;
};

// Reads of the grade-quantity dialog of the purchase entry, for the login
// branch.
class TConsultasLancaGrade
{
public:
    TConsultasLancaGrade(TConexao* conexao, QString codEmpresa);

    // PARAFAT settings of the dialog.
    int DecimaisQtdeEnt() const;
    int ProdNaoCadOc() const;
    double PercTolQtdeOc() const;
    bool BloqueiaEntQuantMaiorOc() const;
    int ConfGradeEntNf() const;
    // The product's description (trimmed) and grade kind.
    QString DescricaoProduto(const QString& codProd) const;
    int TipoGrade(const QString& codProd) const;

    // The grade's quantity in the purchase order (null when not in it).
    QVariant QuantidadeOc(const QString& codProd, const QString& grade, const QString& numeroOc) const;
    // Whether the invoice records the grade, and its quantity (null when not).
    bool GradeNaNf(const QString& codProd, const QString& grade, const QString& numeroNf) const;
    QVariant QuantidadeNaNf(const QString& codProd, const QString& grade, const QString& numeroNf) const;
    // The product's grades (trimmed), with descriptions and stock.
    QList<TGradeLancaGrade> GradesProduto(const QString& codProd) const;
    QStringList CodigosGrade(const QString& codProd) const;
    bool ProdutoTemGrade(const QString& codProd, const QString& grade) const;
    // Subgrades of a division (1 or 2): code and description, trimmed.
    QList<QPair<QString, QString>> Subgrades(int divisao) const;
    QString DescricaoSubgrade(const QString& codSubgrade, int divisao) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
