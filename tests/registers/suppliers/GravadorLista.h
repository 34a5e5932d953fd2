/*
 * Captures a listing through the TEscritorLista callbacks as plain strings for comparison. Inicia
 * stores the title, the '#'-joined headers and the width in cabecalho. Each Coluna call appends
 * "column:text", and a call with fim set closes the line into linhas.
 */
#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QStringList>

// Records a register listing's lines as "col:text|col:text".
class TGravadorLista : public TEscritorLista
{
public:
    QString cabecalho;
    QStringList linhas;
    QString atual;
    void Inicia(const QString& titulo, const QStringList& cabecalhos, int largura) override
    {
        const QString colunas = cabecalhos.join(QLatin1Char('#'));
        cabecalho = titulo + QLatin1Char('/') + colunas + QLatin1Char('/') + QString::number(largura);
    }
    void Coluna(const QString& texto, int coluna, bool fim) override
    {
        atual += QString::number(coluna) + QLatin1Char(':') + texto + (fim ? QString() : QStringLiteral("|"));
        if (fim) {
            linhas << atual;
            atual.clear();
        }
    }
    void Finaliza() override {}
};
