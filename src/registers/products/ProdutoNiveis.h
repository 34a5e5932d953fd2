#pragma once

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
