#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Cadastro de Localização de Produtos": where products are stored (LOCPROD).
// The code is typed by the user; a code of digits only is zero-filled to 8.
class TCdLocProd : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCdLocProd(QWidget* pai = nullptr);

    QLineEdit* CodLocal = nullptr;
    QLineEdit* Descricao = nullptr;

    bool NormalizaChave(QString& chave) override;
};

extern QPointer<TCdLocProd> CdLocProd;
