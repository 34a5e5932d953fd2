#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// Customer statuses (table CLASCLI): a three-digit code and a description.
class TFCdClCli : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdClCli(QWidget* pai = nullptr);
};
extern QPointer<TFCdClCli> FCdClCli;
