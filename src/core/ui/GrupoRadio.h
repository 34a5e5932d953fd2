#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A titled box of radio buttons, one per item, in one button group whose ids
// are the items' positions. The box is named `nome` and its buttons after it
// with the position ("nome0", "nome1", ...). Nothing is checked.
QGroupBox* CriaGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai,
                          QButtonGroup*& botoes, Qt::Orientation orientacao = Qt::Horizontal);

// Checks the button of the id and unchecks the others; an id the group does
// not have (-1) leaves none checked.
void EscolheRadio(QButtonGroup* grupo, int id);
