#pragma once

#include "core/ui/FrmBasico.h"

#include <QDate>
#include <QPointer>

class QTableWidget;
class TConexao;

// "Listagem de Turnos em Aberto...": the branch's open shift openings, one
// line each. Ok, Enter or a double click return the chosen line's shift and
// dates; Cancel or Escape return nothing.
class TFListaTurnos : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFListaTurnos(QWidget* pai = nullptr);

    QTableWidget* GridTurnos = nullptr;

    struct TEscolha {
        QString CodTurno;
        QDate DtMovimento;
        QDate DtTermino;
    };
    // The line chosen by the last use (empty code when none).
    static TEscolha& Escolha();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Escolhe();
};

extern QPointer<TFListaTurnos> FListaTurnos;
