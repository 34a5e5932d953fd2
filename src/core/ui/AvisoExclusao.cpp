#include "core/ui/AvisoExclusao.h"

#include "core/ui/CadastroPadrao.h"

TAvisoExclusao::TAvisoExclusao(TCadastroPadrao* tela) : m_tela(tela)
{
    // The key as the pattern's own deletion reads it, while it is still on
    // the screen.
    m_chave = tela->ChaveGravada();
    tela->DefineTextoGravacao(QString());
}

TAvisoExclusao::~TAvisoExclusao()
{
    if (m_excluido)
        m_tela->DefineTextoGravacao(m_tela->FTextoGravado(TOpcao::Exclusao, m_chave));
}
