#pragma once

#include "registers/products/satellites/ConsultasUnidPro.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The product's sale units as the grid shows them, and the checks of what
// is typed in them, without the screen.

// A factor typed with either decimal separator; ok false when not a number.
double FLeFatorUnidade(const QString& texto, bool* ok);
// A stored factor as the grid shows it (decimal comma; null: empty).
QString FTextoFatorUnidade(const QVariant& valor);

// One row of the product's units: the unit, its operation ("M"/"D") and factor, as typed.
struct TLinhaUnidade {
    QString unidade;
    QString operacao;
    QString fator;
};

// The product's stored units as the grid shows them: a unit without an
// operation of its own shows the registered unit's (unregistered: "M", 1).
QList<TLinhaUnidade> FUnidadesDoProduto(TConexao* conexao, const QString& codProd);

// The check of one typed cell: the warning (empty: accepted) and, when the
// cell must show something else, what it shows.
struct TCelulaUnidade {
    QString mensagem;
    std::optional<QString> texto;
};
TCelulaUnidade FVerificaOperacaoUnidade(const QString& texto);
TCelulaUnidade FVerificaFatorUnidade(const QString& texto);

// The rows checked for saving: the units to write (each unit once, rows
// without a unit left out), or the first refused row, the cell (operation
// or factor) and the warning.
struct TUnidadesParaGravar {
    QList<TUnidadeProduto> unidades;
    QString mensagem; // empty: all accepted
    int linha = -1;
    bool naOperacao = false;
};
TUnidadesParaGravar FUnidadesParaGravar(const QList<TLinhaUnidade>& linhas);
