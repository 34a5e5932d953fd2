#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The control numbers of an opening (MVTURNO.CONTROLE of its rows) as the
// login context keeps them: each in double quotes, joined by commas with no
// blank ("\"000000000000001\",\"000000000000002\"").
QString FTextoListaControles(const QStringList& controles);
QStringList FControlesDaLista(const QString& texto);

// "(coluna IN (:P<n>, ...))" with the numbers appended to parametros as
// bound values (numbered after those already there); an empty list selects
// nothing ("(1 = 0)").
QString FCondicaoControles(const QString& coluna, const QStringList& controles, QVariantList& parametros);
