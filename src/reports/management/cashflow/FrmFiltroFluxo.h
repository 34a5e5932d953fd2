#pragma once

#include "core/ui/RelatorioPosto.h"

class QLabel;
class TEditData;

// Filters the cash-flow forms share: the branch range (or the only
// branch's name in single-branch installations), the customer status and
// the period, each checked on leaving it with Enter and all again, in field
// order, at print time. Each form words its own messages.
class TFrmFiltroFluxo : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    struct TMensagens {
        QString EmpresaNaoCadastrada, SegundaEmpresaInferior, DataInicialMaior, DataFinalMenor, DataInvalida;
    };

    TFrmFiltroFluxo(QWidget* pai, const TMensagens& mensagens);

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *CodClasCli = nullptr;
    QComboBox *MostraEmpresa1 = nullptr, *MostraEmpresa2 = nullptr, *MostraStatus = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    QLabel* EditMatriz = nullptr;

    bool FValidaEmpresa1();
    bool FValidaEmpresa2();
    bool FValidaDataIni();
    bool FValidaDataFim();
    bool FValidaData(bool inicial);
    bool FValidaClasCli();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    bool UmaFilial() const { return m_umaFilial; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    // Empty branch codes take the whole range (the lowest code of FILIAIS,
    // or primeira when given, and the highest).
    void CompletaFaixaFiliais(const QString& primeira = QString());

private:
    TMensagens m_msg;
    bool m_umaFilial = false;
};
