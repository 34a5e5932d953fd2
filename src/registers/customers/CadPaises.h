#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;

// "Cadastro de Países": the countries of PAISES under the four-digit code of
// the Central Bank's table, which the NF-e needs for foreign addresses.
class TFCadPaises : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCadPaises(QWidget* pai = nullptr);

    QLineEdit* CodPais = nullptr;
    QLineEdit* Descricao = nullptr;

protected:
    void AvisaFalhaGravacao(const QString& erro) override;
};

extern QPointer<TFCadPaises> FCadPaises;
