#pragma once

// The grade rows the grade screens hand to the product form, and the
// checks before they are handed over or written.
#include "registers/products/grades/GravaGrades.h"

#include <QStringList>

class TFormProduto;

// Every row's price checked (and rewritten as stored) before anything is
// handed over or written: the warning of the first refused (empty: all
// accepted).
QString FVerificaPrecosGrade(QList<TLinhaGrade>& linhas);
// The rows handed to the product form: the codes chosen
// (GradesSelecionadas) and its grade=bar code and grade=price lists.
void FEntregaGradesAoForm(TFormProduto& form, const QList<TLinhaGrade>& linhas);
// After the rows were handed over: with no grade chosen (GradesSelecionadas)
// on a product that has stored grades, asks `pergunta` and, confirmed,
// deletes them all (a failure shown as an error).
enum class TExclusaoGrades { Nenhuma, Excluidas, Recusada, Falhou };
TExclusaoGrades FExcluiGradesNaoEscolhidas(TConexao* conexao, const QString& codProd, const QString& pergunta);
// The value kept for a grade in a grade=value list (empty when none).
QString FValorDaGrade(const QStringList* lista, const QString& grade);
// A price kept for a grade, as the grids show it.
QString FPrecoMostradoGrade(const QString& texto, const QString& grade);
