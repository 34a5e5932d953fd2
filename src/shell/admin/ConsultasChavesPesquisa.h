#pragma once

#include <QStringList>

class TConexao;

// The product search keys (PARAPESQ, one row): which of the product code,
// the reference and the manufacturer's reference a typed text is looked up
// by, in order, and whether a reference shared by several products opens a
// chooser. Read by every product look-up.
struct TChavesPesquisa {
    QStringList chaves;   // up to three key names, in order ("" for none)
    bool gradeReferencia = false;

    // The key names the look-ups know.
    static QStringList Nomes();
    static TChavesPesquisa Le(TConexao* conexao);
    // Writes the row (inserted when the table has none), in one transaction.
    void Grava(TConexao* conexao) const;
};
