#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;

// "Cadastro de Famílias de Produtos": the product families (FAMILIA), a
// two-digit code proposed on inclusion, a description and, in the optical
// configuration, whether sales of the family need a prescription.
class TFormFamiliasProdutos : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFormFamiliasProdutos(QWidget* pai = nullptr);

    QLineEdit* EditCodigo = nullptr;
    QLineEdit* EditDescricao = nullptr;
    QCheckBox* CheckBoxReceitaObr = nullptr;

    QString ProximoCod() override;
    void AbreOpcao() override;
    bool PodeConfirmar() override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void PGeraImpressao(TEscritorLista& escritor) override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Navega(bool proximo);
};

extern QPointer<TFormFamiliasProdutos> FormFamiliasProdutos;
