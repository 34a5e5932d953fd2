#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

// A code edit and the drop-down list beside it whose items keep the codes,
// kept in step both ways: the code typed moves the list to its item (none
// when the list has no such code; `chave` turns the text typed into the
// code the items keep, the text trimmed when not given), and an item chosen
// writes its code in the edit. abreComEnter: Enter on the closed list while
// the code is blank drops it down on its first entry, nothing chosen.
void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista, std::function<QString(const QString&)> chave = {},
                     bool abreComEnter = false);
