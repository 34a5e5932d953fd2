/*
 * Decides, as pure logic over flags the screen passes in, what choosing a page of the purchase
 * entry does, and supplies the warning text for a refused items page.
 */
#include "purchases/entry/AbaItensEntProd.h"

TEscolhaAbaItensEntProd FEscolhaAbaItensEntProd(bool abaItens, bool trocandoAba, bool cabecalhoGravado, bool carregada,
                                                bool consulta, bool ociosa, bool inclusao, bool semNumero)
{
    TEscolhaAbaItensEntProd e;
    if (!abaItens)
        return e;
    // This is set before the early exits, so even a page turn made by the screen itself shows the
    // item fields once the header is saved or the invoice is loaded.
    e.MostraFicha = cabecalhoGravado || carregada;
    if (trocandoAba)
        return e;
    if (consulta && carregada) {
        e.ConsultaItens = true;
        return e;
    }
    e.Recusa = !cabecalhoGravado;
    if (!e.Recusa)
        return e;
    // Idle, the page was turned by the screen itself (after a finalisation).
    if (ociosa)
        return e;
    // Only one warning is chosen, in this order of precedence. A refused page matching none of
    // these flags is refused silently, with Avisa false.
    if (inclusao)
        e.Mensagem = MensagemCabecalhoAbertoEntProd();
    else if (semNumero)
        e.Mensagem = QStringLiteral("Informar primeiro os dados do cabeçalho.");
    else if (carregada)
        e.Mensagem = QStringLiteral("Existem movimentações não finalizadas na aba \"Cabeçalho\", favor finalizá-las "
                                    "antes de acessar a aba \"Itens\".");
    e.Avisa = !e.Mensagem.isEmpty();
    // For example, a loaded invoice with its number typed moves focus to Ok after the warning,
    // while one without a number does not.
    e.FocoOk = inclusao || (carregada && !semNumero);
    return e;
}

QString MensagemCabecalhoAbertoEntProd()
{
    return QStringLiteral("Atenção!\rPara iniciar a inclusão dos itens desta nota fiscal\ré necessário "
                          "finalizar o cabeçalho.\rFavor verificar os dados do cabeçalho para finalizá-lo.");
}
