#pragma once

// The filter ticks of "Lista Totais do PDV" remembered in an ini file,
// section FPDVToDia, each as "S" or "N".

#include <QHash>
#include <QString>

struct TFiltrosSalvosPdvToDia {
    bool Salvar = false;           // "SalvarFiltros": the others are kept
    QHash<QString, bool> Caixas;   // the check boxes, by their keys
    bool Excluidos = false;        // "ImpPDVExcluidos"
    QString Formas;                // "CkFormasPgto": the payment forms ticked, "01/03/"

    // The ticks as stored (a key missing reads unticked).
    static TFiltrosSalvosPdvToDia Le(const QString& arquivo);
    // Writes "SalvarFiltros" and, with it on, the others (the cancelled
    // orders only with `excluidos`); answers the warning of a failed write,
    // empty when written.
    QString Grava(const QString& arquivo, bool excluidos) const;
};
