#pragma once

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;
class TFCadClie;
class TConsultasImportaFornecedor;

// "Importar Fornecedores": copies a registered supplier's identity, address
// and contact data into the customer register's fields.
class TFImportFornec : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFImportFornec(TFCadClie* cadastro, QWidget* pai = nullptr);

    QLineEdit* CodFornec = nullptr;
    QLineEdit* MostraFornec = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FCodFornecExit2();
    void Ok();
    TConsultasImportaFornecedor Consultas() const;
    TFCadClie* m_cadastro;
};
