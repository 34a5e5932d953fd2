#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// Items of the grade picker of a product: kind 1 "CODGRADE - DESCRICAO"
// from GRADE; kind 3 "CODGRADE - first second", the two subdivision
// descriptions of SUBGRADE (the bare code without them). Other kinds: none.
// A fuel is kept per tank: with a branch given, every tank of the branch
// that holds the product is one of its kind-1 grades (the tank code without
// its slash), described by the tank, even when its grade link is missing.
QStringList FItensGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codEmpresa = QString());

// Whether the grade code (four characters) is one of the product's grades:
// a PRODGRADE row, or a tank of the branch holding the product.
bool FGradeDoProduto(TConexao* conexao, const QString& codProd, const QString& codGrade,
                     const QString& codEmpresa = QString());

// Text of the grade column for a grade code of a product of that kind:
// "0000 - GRADE PADRÃO" for the default grade, else the picker's item.
QString FTextoGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codGrade,
                    const QString& codEmpresa = QString());
