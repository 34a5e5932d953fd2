/*
 * Declares the fiscal classification form, a TCadastroPadrao. Its classification code, NBM, IPI
 * rate, NCM and PIS/COFINS radio group are public pointers that start null. It adds three field
 * checks and overrides the base form's key normalization and validation, enabling, clearing,
 * display, saving, confirmation and printing steps.
 */
#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// "Cadastro de Classificação Fiscal": the fiscal classifications (CLASFISC)
// with their NBM, IPI rate, NCM and PIS/COFINS treatment.
class TFCdClasFi : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdClasFi(QWidget* pai = nullptr);

    QLineEdit* CodClasFis = nullptr;
    QLineEdit* CodNBM = nullptr;
    TEditNumerico* AliqIPI = nullptr;
    QLineEdit* CodigoNCM = nullptr;
    QGroupBox* PisConf = nullptr;
    QButtonGroup* PisConfItens = nullptr;

    bool CodNBMExit2();
    bool FValidaAliqIPI();
    bool FValidaNbmNcm();

    bool NormalizaChave(QString& chave) override;
    bool ValidaChave() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool PodeConfirmar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
};

// A QPointer, so it reads null once the form it points to has been destroyed, and callers must
// check it before use.
extern QPointer<TFCdClasFi> FCdClasFi;
