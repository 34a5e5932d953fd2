#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

// Words the grid shows for the coded columns of a CFOP ("---" for a value
// out of range or empty).
QString FTextoEntradaSaida(const QVariant& valor);
QString FTextoProcedencia(const QVariant& valor);

// "Cadastro CFOP": the fiscal operation codes (table CFOP), with entry or
// exit, origin, DAPI code and whether receivables and payables count the
// items under the code.
class TFCdCFOP : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdCFOP(QWidget* pai = nullptr);

    QLineEdit* CodCFOP = nullptr;
    QLineEdit* Descricao = nullptr;
    QLineEdit* CodDapi = nullptr;
    QCheckBox* CbReceber = nullptr;
    QGroupBox* EntradaSaida = nullptr;
    QGroupBox* Procedencia = nullptr;

    // PARANF.GeraReceberBaseCfop is "S": the CFOP decides receivables.
    bool GeraReceberPorCfop = false;

    // Chosen item of a radio group (-1 when none) and its choice.
    int ItemEntradaSaida() const;
    int ItemProcedencia() const;
    void DefineEntradaSaida(int item);
    void DefineProcedencia(int item);

    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool NormalizaChave(QString& chave) override;
    void AntesGravar() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

private:
    QButtonGroup* m_entradaSaida = nullptr;
    QButtonGroup* m_procedencia = nullptr;
};

// The screen while it is open.
extern QPointer<TFCdCFOP> FCdCFOP;
