#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/station/ConsultasKardex.h"

#include <QDate>
#include <QHash>
#include <QString>

// What the stock card is asked for: the products and movement types, the
// period as typed, products without movements left out, a page per product.
struct TOpcoesKardex {
    TFiltroKardex Filtro;
    QString TextoIni, TextoFim;
    bool SoComMovimento = false, PaginaPorProduto = false;
};

// "Relatório Movimentação dos Produtos": per product and grade, the balance
// before the first listed movement, each listed entry and exit with the stock
// stored with it and who it was with, and the totals.
class TRelatorioKardex
{
public:
    TRelatorioKardex(TConstrucaoRelatorio& relatorio, const TOpcoesKardex& opcoes);

    void PImprime();

private:
    QString FNomeAgente(const QString& tipoAgente, const QString& codigo, const QString& tipoMov,
                        const QString& documento, const QDate& data, const QString& codProd,
                        const QString& codGrade);
    // The grade kind comes with the product list (PRODUTO.GRADE).
    QString FImprimeGrade(const QString& codProd, const QString& codGrade, const QString& tipoGrade);

    TConstrucaoRelatorio& m_r;
    const TOpcoesKardex m_o;
    // Customer and supplier names of one build, by kind and code.
    QHash<QString, QString> m_nomesAgente;
};
