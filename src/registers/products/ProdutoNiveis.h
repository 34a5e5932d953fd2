#pragma once

#include "core/MaquinaOpcao.h"

#include <QStringList>

// What the user's access level (NivelAcesso: "1" consults, "2" edits, "3"
// edits and deletes) opens on the product register.

// The option buttons opened when no product is chosen, and the one that
// takes the focus (empty: none).
struct TBotoesNivelProduto {
    QStringList habilitados;
    QString foco;
};
TBotoesNivelProduto FBotoesOpcaoPorNivel(const QString& nivel);

// The buttons opened over a product shown (after a search or a save).
QStringList FBotoesProdutoMostrado(const QString& nivel);

// How an option starts on the product register: the status panel's texts,
// what happens to the fields and the product chosen, and whether the product
// may be edited.
struct TInicioOpcaoProduto {
    enum TAcao {
        Nenhuma,
        Inclui,             // empty fields open for a new product
        MostraSelecionado,  // the product chosen is shown open for editing
        ExcluiSelecionado,  // the product chosen is deleted at once
        ProcuraCodigo,      // empty fields, the code typed to find a product
    };
    QString status;                    // panel 0
    QString dica;                      // panel 1 (null: left as it is)
    TAcao acao = Nenhuma;
    int permiteEditar = -1;            // 1 or 0 once the option has started; -1: left as it is
    bool reabreProduto = false;        // an edit: the last grade edits are forgotten, the fields follow the kind
    bool esqueceSelecionado = false;   // no product stays chosen
};
TInicioOpcaoProduto FInicioOpcaoProduto(TOpcao opcao, bool produtoSelecionado);
