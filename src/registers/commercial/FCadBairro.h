#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QComboBox;

// Neighbourhoods of the delivery cities with their freight (table BAIRROS),
// read by the point of sale by the customer's city and neighbourhood.
class TFrmCadBairro : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFrmCadBairro(QWidget* pai = nullptr);

    QLineEdit *CodBairro = nullptr, *CodCidade = nullptr, *NomeBairro = nullptr;
    QComboBox* MostraCidade = nullptr;

    bool CodCidadeExit2();
    bool NomeBairroExit2();
    bool FreteExit2();

    void AvisoRecusa(const QString& mensagem) override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    bool PodeIniciarOpcao(TOpcao opcao) override;
    QString ProximoCod() override;
    void PGeraImpressao(TEscritorLista& escritor) override;
};
extern QPointer<TFrmCadBairro> FrmCadBairro;
