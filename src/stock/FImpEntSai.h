#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"
#include "stock/RelatorioEntSai.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TEditData;

// "Relatórios de Produtos Entrada/Saída": the manual movements of the
// branch over a period, by kind or document, as a text report.
class TFImpEntSai : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFImpEntSai(QWidget* pai = nullptr);

    TEditData* Dt_Movimento;
    TEditData* Dt_Movimento2;
    QLineEdit* Documento;
    QLineEdit* TipoMov;
    QComboBox* MostraMovimento;
    QCheckBox* ckTotProd;
    QComboBox* Ordem1;
    QComboBox* Ordem2;
    QProgressBar* BarraProgresso;
    QPushButton *BtOk, *BitBtn2, *btSair;

    bool Imprimindo() const { return m_imprimindo; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool FValidaDataIni();
    bool FValidaDataFim();
    bool FValidaTipoMov();
    void TipoMovChange();
    void BtOkClick();
    void PImprime(const QVector<TLinhaRelEntSai>& linhas);
    void PLimpaCampos();

    QWidget* m_painel;
    bool m_grade = false;
    // Enter on the filter's fields.
    std::unique_ptr<TBarraOpcoes> m_barra;
    bool m_imprimindo = false;
    bool m_abortar = false;
};
