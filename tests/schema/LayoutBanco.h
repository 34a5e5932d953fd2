#pragma once

// The layout of a database as comparable text: one entry per object
// ("COLUNA PEDIDOI.SEQUENCIA", "TRIGGER PEDIDOI_AI0", ...) with its definition.

#include <QMap>
#include <QString>
#include <QStringList>

class TConexao;

using TLayoutBanco = QMap<QString, QString>;

TLayoutBanco LeLayoutBanco(TConexao* conexao);

// The differences of "novo" against "antigo": objects of antigo that are
// missing or defined otherwise in novo ("<objeto>: <antigo> => <novo>").
QStringList DiferencasLayout(const TLayoutBanco& antigo, const TLayoutBanco& novo);
