#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;

// "Operadoras de Telefonia Celular": the mobile operators, the e-mail
// extension of their numbers and the range of prefixes their numbers start
// with. A user without a level for this window has no operation at all.
class TFCdOpCel : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdOpCel(QWidget* pai = nullptr);

    QLineEdit* CodOpCel = nullptr;
    QLineEdit* Nome = nullptr;
    QLineEdit* ExtensaoEndereco = nullptr;
    QLineEdit* Prefixo = nullptr;
    QLineEdit* PrefixoFim = nullptr;
};

extern QPointer<TFCdOpCel> FCdOpCel;
