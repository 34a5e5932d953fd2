#pragma once

#include "core/ui/FrmBasico.h"
#include "stock/registers/CaixaCentralizado.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TEditData;
class TEditNumerico;

// "Caixa Centralizado": the one-page cash statement of the day.
class TFCaixaCentr : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCaixaCentr(QWidget* pai = nullptr);

    QPlainTextEdit* Memo;
    QPushButton *BtConfig, *BtAtualiza, *BtImprime, *BtSalvar, *BtSair;
    QStringList Linhas;

    void PMostraCxCentralizado();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void BtSalvarClick();
    void BtImprimeClick();
    bool m_mostrado = false;
};

// "Configuração do Caixa Centralizado": the day's typed values and the
// accounts of each heading, edited on a copy and saved at Ok.
class TFConfigCxaCentr : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfigCxaCentr(QWidget* pai = nullptr);

    TEditData* DataMov;
    TEditNumerico *VlrDinhAbert, *VlrCheqAbert, *VlrDepCredito, *VlrDepDebito, *VlrDinhFech, *VlrCheqFech, *VlrVlFretes;
    QComboBox* CbFuncoes;
    QComboBox* CbConteudo;
    QListWidget* ListaContaCx;
    QPushButton *BtOk, *BtCancelar;

    const QList<TAtribuicaoCxCentr>& Atribuicoes() const { return m_copia; }

private:
    void PMontaConteudo();
    void PMostraContaCx();
    void BtOkClick();
    QList<TAtribuicaoCxCentr> m_copia;
    bool m_montando = false;
};
