#pragma once

#include <QString>

// What choosing a page of the purchase entry does.
struct TEscolhaAbaItensEntProd {
    // The items page shows the item fields of the invoice.
    bool MostraFicha = false;
    // A consulted invoice shows its items read-only.
    bool ConsultaItens = false;
    // The items page is refused (back to the header): the header is not saved.
    bool Recusa = false;
    // The refusal is told to the user, with this warning.
    bool Avisa = false;
    QString Mensagem;
    // After the warning the header's Ok takes the focus.
    bool FocoOk = false;
};

// abaItens: the items page was chosen; trocandoAba: the screen itself is
// turning the page; the rest is the state of the entry (inclusao: the header
// is being included; semNumero: no invoice number typed).
TEscolhaAbaItensEntProd FEscolhaAbaItensEntProd(bool abaItens, bool trocandoAba, bool cabecalhoGravado, bool carregada,
                                                bool consulta, bool ociosa, bool inclusao, bool semNumero);

// The warning of a refused items page.
QString MensagemCabecalhoAbertoEntProd();
