#pragma once

// The report of the requests for unavailable products: the quantity asked
// for summed per product, description, grade and day, with the grade's
// description, in the order the user chose.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;
class TMemTable;

struct TFiltroRelatorioSolicitacoes {
    // Period of the requests, each day taken at midnight.
    QDate Inicio, Fim;
    // Each filter applies when given; the branches only as a pair.
    QString CodVendedor, Filial1, Filial2, CodProd;
    // 0 by day (latest first), 1 by product, 2 by description, 3 by
    // quantity (largest first).
    int Ordem = 3;
    // The filter of the typed fields: the codes padded with zeros, empty
    // ones left out, the branches only when both are typed.
    static TFiltroRelatorioSolicitacoes Digitado(const QDate& inicio, const QDate& fim, const QString& vendedor,
                                                 const QString& filial1, const QString& filial2, const QString& produto,
                                                 int ordem);
};

// Fills `linhas` with the fields CODPROD, DESCRICAO, CODGRADE, GRADE
// (the grade's description, null without one), QTDE_SOL and DATA, one row
// per product, description, grade and day. Rows equal in the chosen order
// come by product, description, grade and day.
void PMontaRelatorioSolicitacoes(TConexao* conexao, const TFiltroRelatorioSolicitacoes& filtro, TMemTable& linhas);

// The requests of a branch and period (days at midnight), of the salesperson,
// customer and product when given (empty: any), one per request: number,
// customer code, name, e-mail and telephone.
QList<QStringList> FPesquisaSolicitacoes(TConexao* conexao, const QString& empresa, const QString& codVendedor,
                                         const QString& codCliente, const QString& codProd, const QDate& inicio,
                                         const QDate& fim);
// The branches, as (name, code).
QList<QPair<QString, QString>> FFiliaisSolicitacoes(TConexao* conexao);
// The names of a grade's two divisions, joined by a space (empty when none).
QString FDivisoesGradeSolicitacoes(TConexao* conexao, const QString& grade);
