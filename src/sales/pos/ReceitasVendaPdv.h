#pragma once

// The sale's lines as the optical prescriptions and the controlled
// products' prescription numbers take them: what the prescription window
// lists, what the prescriptions must cover before the save, and the items
// whose prescription numbers are asked. No widgets.

#include "sales/items/receituario/ListaReceituarios.h"
#include "sales/pos/VendaPdv.h"

#include <QString>
#include <QVector>

class QObject;
class TColReceitas;
class TMemTable;

// The lines with a description, as the prescription window lists them
// (CodProd, Descricao, Grade and Quantidade as texts); the table is made here.
void PMontaProdutosReceitasPdv(TMemTable& produtos, const QVector<TLinhaPdv>& linhas);

// Every lens line covered by prescriptions and no line with more
// prescriptions than units; empty when the sale passes, else what the user
// is told (the first line with too many prescriptions, or the lines left
// without one).
QString FRecusaReceitasOftalmicasPdv(QObject* conexao, const QVector<TLinhaPdv>& linhas, const TColReceitas& receitas);

// The lines with a product, as the prescription numbers list them.
QVector<TItemReceituario> FItensReceituarioPdv(const QVector<TLinhaPdv>& linhas);
