#pragma once

// A date of a report filter's period, checked on leaving its field.

#include "core/FuncoesData.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QRegularExpression>

struct TTextosDataPeriodo {
    QString Invalida, InicialMaior, FinalMenor;
};

// A date field with no digit in it is an empty one (the mask's blanks).
inline bool FDataPeriodoVazia(const TEditData* e)
{
    return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d")));
}

// Empty, the date opens (or closes) the period; otherwise it is completed,
// and refused -- cleared and focused again after the message -- when it is
// no date or crosses the other one. With outraInvalidaRecusa, an other date
// that is no date refuses it too; without, such a date is not compared.
inline bool FConfereDataPeriodo(TEditData* campo, TEditData* outra, bool inicial, bool outraInvalidaRecusa,
                                const TTextosDataPeriodo& textos)
{
    if (!campo->isEnabled())
        return true;
    if (FDataPeriodoVazia(campo)) {
        campo->setText(inicial ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
        return true;
    }
    campo->setText(CompletaData(campo->text()));
    const QDate data = campo->DataValor();
    const bool comOutra = !FDataPeriodoVazia(outra);
    const QDate limite = comOutra ? outra->DataValor() : QDate();
    QString recusa;
    if (!data.isValid() || (outraInvalidaRecusa && comOutra && !limite.isValid()))
        recusa = textos.Invalida;
    else if (limite.isValid() && (inicial ? limite < data : limite > data))
        recusa = inicial ? textos.InicialMaior : textos.FinalMenor;
    if (recusa.isEmpty())
        return true;
    MsgAviso(recusa);
    campo->clear();
    campo->setFocus();
    return false;
}
