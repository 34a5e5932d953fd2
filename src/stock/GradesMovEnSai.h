#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// Items of the grade picker of a product: kind 1 "CODGRADE - DESCRICAO"
// from GRADE; kind 3 "CODGRADE - first second", the two subdivision
// descriptions of SUBGRADE (the bare code without them). Other kinds: none.
QStringList FItensGrade(TConexao* conexao, const QString& codProd, int tipoGrade);

// Text of the grade column for a grade code of a product of that kind:
// "0000 - GRADE PADRÃO" for the default grade, else the picker's item.
QString FTextoGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codGrade);
