#include "purchases/entry/AbaItensEntProd.h"

TEscolhaAbaItensEntProd FEscolhaAbaItensEntProd(bool abaItens, bool trocandoAba, bool cabecalhoGravado, bool carregada,
                                                bool consulta, bool ociosa)
{
    TEscolhaAbaItensEntProd e;
    if (!abaItens)
        return e;
    e.MostraFicha = cabecalhoGravado || carregada;
    if (trocandoAba)
        return e;
    if (consulta && carregada) {
        e.ConsultaItens = true;
        return e;
    }
    e.Recusa = !cabecalhoGravado;
    e.Avisa = e.Recusa && !ociosa;
    return e;
}

QString MensagemCabecalhoAbertoEntProd()
{
    return QStringLiteral("Atenção!\rPara iniciar a inclusão dos itens desta nota fiscal\ré necessário "
                          "finalizar o cabeçalho.\rFavor verificar os dados do cabeçalho para finalizá-lo.");
}
