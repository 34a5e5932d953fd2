#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class TCadastroPadrao;
class TCodigoDescricao;

// A code typed or chosen in its lookup list, on a register screen: the code's
// edit named `codigo` (at most `tamanho` characters) and the list named
// `lista`, placed with their label, the code kept in `coluna` (none when
// empty) and checked by `valida`. digitos > 0: the code is zero-filled to
// them; contaCaixa: it is typed over the cash account's mask "99.99.999" and
// kept without the dots.
TCodigoDescricao* FCampoComLista(TCadastroPadrao* tela, const QString& rotulo, const char* codigo, const char* lista,
                                 int tamanho, bool novaLinha, QLineEdit*& edit, const QString& coluna,
                                 std::function<bool()> valida, int digitos = 0, bool contaCaixa = false);
