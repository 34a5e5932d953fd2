/*
 * Finds the grid row that the search text reaches, by prefix or by ordered comparison, and keeps
 * the text typed so far in the caller's string between calls.
 */
#include "core/ui/BuscaGradeCadastro.h"

int FLinhaBuscaCadastro(QString& texto, const QString& digitado, bool porPrefixo, int linhas,
                        const std::function<QString(int)>& textoDaLinha)
{
    if (porPrefixo) {
        texto += digitado.toUpper();
        for (int i = 0; i < linhas; ++i)
            if (textoDaLinha(i).startsWith(texto))
                return i;
        texto.clear();
        return 0;
    }
    texto += digitado;
    const QString alvo = texto.toUpper();
    for (int i = 0; i < linhas; ++i)
        if (textoDaLinha(i).toUpper() >= alvo)
            return i;
    return 0;
}
