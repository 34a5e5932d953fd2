#pragma once

#include "core/ui/FrmBasico.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Arquivo Inciso XII": the branch and its active products in a fixed-width
// text file.
class TFArqIncisoXII : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFArqIncisoXII(QWidget* pai = nullptr);

    QLabel* LbDir = nullptr;
    QPushButton* BtPasta = nullptr;
    QLineEdit *NomeArquivo = nullptr, *InscMunicipal = nullptr, *CodEmpresa1 = nullptr;
    QComboBox* MostraEmpresa1 = nullptr;
    QProgressBar* Barra = nullptr;
    QPushButton *BtImportar = nullptr, *BtSair = nullptr;

    // The file's full name for the folder shown and the name typed.
    QString FCaminhoArquivo() const;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool CodEmpresa1Exit2();
    void BtImportarClick();
    void CarregaFiliais();
};
