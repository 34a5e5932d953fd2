#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Checks of the product register's confirmation that need no database: each
// answers the message to show, empty when the product may go on.

// The conversion factor, while it can be typed, is never zero.
QString FVerificaFatorConversao(bool editavel, double fator);

// The product's grades against the grades of the product it consumes
// (PRODUTO.CODPRODBAIXA): while the relation can be edited every grade must
// be related; a kind "especial" (2) relates all of them to the consumed
// product's one row ("0000"), written into `relacao`.
QString FVerificaGradesBaixar(bool relacaoEditavel, int tipoGrade, const QStringList& grades,
                              QList<QPair<QString, QString>>& relacao);

// A service keeps no grade while the grade control is on.
QString FVerificaServicoSemGrade(bool controleGrade, const QString& tipoProd, int tipoGrade);
