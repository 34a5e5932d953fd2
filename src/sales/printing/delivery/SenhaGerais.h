#pragma once

// "Autorização": supervisors authorise delivery-control events by login
// and password; each marks the events his delivery profile (PERFILCE)
// allows, and a second supervisor may complete what the first could not.

#include "core/ui/FrmBasico.h"

#include <QStringList>

class QLineEdit;
class QLabel;
class QPushButton;
class QTableWidget;

class TFSenhaGerais : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFSenhaGerais(QWidget* pai = nullptr);

    QLabel* LbUsuario;
    QLineEdit *EdUsuario, *EdSenha;
    QTableWidget* GridEventos;
    QPushButton *BtOk, *BtCancelar;

    // Lists the non-blank events of the 25-entry array (event 15 never), or
    // only the given event.
    void CarregaEventos(const QStringList& eventos, const QString& codigo);

private:
    void PConfirma();
};

// Shows the dialog for the events whose entry in the array (index 0 is
// event 1, 25 entries) is not blank, or for one event code. True when all
// were authorised: each of those entries then holds the authorising login.
bool PedeSenhaEventoCE(QStringList& eventos, const QString& legendaUsuario = QString(), const QString& codigo = QString());
