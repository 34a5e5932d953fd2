#pragma once

#include <QString>

class TConexao;

// One row of the closing-data block: informed, calculated and difference.
struct TLinhaTotalEntProd {
    double Informado = 0;
    double Calculado = 0;
    double Diferenca() const;
};

// Closing data of a purchase invoice, recomputed from its stored header
// and items. Applies the block's roundings itself: every running value is
// rounded to 2 decimals after each product group and the share to 8.
struct TTotaisEntProd {
    TLinhaTotalEntProd TotalNf, Icms, Ipi, Subst;
    bool Encontrou = false;

    static TTotaisEntProd Calcula(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                                  const QString& numeroNf);
    // The first total whose absolute difference is above the tolerance:
    // "da nf", "do icms", "do ipi", "do icms substituição"; empty when none.
    QString PrimeiraDiferenca(double tolerancia) const;
};
