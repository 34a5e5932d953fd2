#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;

// "Cadastro de Tunos": the station's work shifts (TURNOS), a two-character
// code and a name. A shift that any opening, closing, dip or fiscal coupon
// uses cannot be deleted.
class TCadTurnos : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadTurnos(QWidget* pai = nullptr);

    QLineEdit* CodTurno = nullptr;
    QLineEdit* Descricao = nullptr;

    QString ProximoCod() override;
    bool PodeExcluir() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void AntesGravar() override;
    void IniciaOpcao(TOpcao opcao) override; // Lista asks for the order first
};

extern QPointer<TCadTurnos> CadTurnos;
