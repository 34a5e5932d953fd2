#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QButtonGroup;
class QComboBox;
class TCodigoDescricao;
class QGroupBox;
class QLineEdit;

// "Cadastro de Contas Caixa": the cash accounts of PCONTAS, a three-level
// chart of 2-digit groups, 4-digit subgroups and 7-digit accounts. A new
// subgroup or account needs its parent and keeps the parent's nature; an
// account used by the cash book or holding sub-accounts is never deleted.
class TCadPContas : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadPContas(QWidget* pai = nullptr);

    QLineEdit* ContaCx = nullptr;
    QLineEdit* Descricao = nullptr;
    QLineEdit* ContaRedu = nullptr;
    QComboBox* MostraCContabil = nullptr;  // CONTACT by description: "DESCRICAO  CONTAANAL  CONTAREDU"
    QGroupBox* DC = nullptr;              // DC0 "Débito", DC1 "Crédito"
    QGroupBox* rgTipoDespesa = nullptr;   // rgTipoDespesa0 "Fixo", rgTipoDespesa1 "Variável"
    QGroupBox* ConfiguraRGSC = nullptr;   // ConfiguraRGSC0 "Sim", ConfiguraRGSC1 "Não"

    // "D" or "C" as chosen.
    QString Natureza() const;
    void DefineNatureza(const QString& dc);

    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    bool ValidaChave() override;
    bool NormalizaChave(QString& chave) override;
    bool PodeConfirmar() override;
    bool PodeExcluir() override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CarregaContasContabeis();
    TCodigoDescricao* m_contabil = nullptr;
    QString NaturezaDaConta(const QString& conta) const;
    bool ValidaContaContabil();
    void AtualizaTipoDespesa();

    QButtonGroup* m_dc = nullptr;
    QButtonGroup* m_tipoDespesa = nullptr;
    QButtonGroup* m_relGeral = nullptr;
    QString m_naturezaSuperior;   // nature of the level above the typed code
};

extern QPointer<TCadPContas> CadPContas;
