#pragma once

#include <QString>

class TCadastroPadrao;

// For a register with a deletion routine of its own: made at the start of
// the routine (the key still on the screen) and told when the row went, it
// puts "Registro excluído, código X." on the status bar as the routine ends,
// after the screen went back where it goes. A deletion refused, not
// confirmed or failed leaves the bar empty.
class TAvisoExclusao
{
public:
    explicit TAvisoExclusao(TCadastroPadrao* tela);
    ~TAvisoExclusao();
    TAvisoExclusao(const TAvisoExclusao&) = delete;
    TAvisoExclusao& operator=(const TAvisoExclusao&) = delete;
    void Excluido() { m_excluido = true; }

private:
    TCadastroPadrao* m_tela;
    QString m_chave;
    bool m_excluido = false;
};
