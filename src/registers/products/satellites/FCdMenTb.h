#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Mensagens Tributárias": the tax messages (TABMENS) that products name by
// code. Opened from the menu and from the product form.
class TFCdMenTb : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdMenTb(QWidget* pai = nullptr);

    QLineEdit* CodMensagem = nullptr;
    QLineEdit* Descricao = nullptr;

    bool DescricaoExit2();
    bool PodeIniciarOpcao(TOpcao opcao) override;
};

extern QPointer<TFCdMenTb> FCdMenTb;
