#pragma once

#include "core/ui/FrmBasico.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class TEditData;
class TPrintFast;

// "Relatório de Fechamento de Vendas": the point-of-sale orders of a period
// with their amounts, items, serial numbers, payment and exchange, the
// period's totals less its purchases, the payment kinds, the orders still
// unbilled and the sales by product group and by service. One window for
// the program.
class TFRelFechaVd : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFRelFechaVd(QWidget* pai = nullptr);
    ~TFRelFechaVd() override;

    static TFRelFechaVd* Abre(QWidget* pai = nullptr);
    static TFRelFechaVd* Existente();

    TEditData *DataIni, *DataFim;
    QLineEdit *CodEmpresa1, *CodEmpresa2, *Usuario;
    QComboBox *MostraEmpresa1, *MostraEmpresa2;
    QLabel* LbEmpresa;
    QPushButton *BtImprimir, *BtLimpar, *BtSair;
    QStatusBar* BarraStatus;
    QProgressBar* Gauge;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void BtImprimirClick();
    void BtLimparClick();
    bool FValidaDatas();
    bool FValidaEmpresa(QLineEdit* campo, QComboBox* lista, bool primeira);
    void PImprime(TPrintFast& pf);
    QString m_empresaIni, m_empresaFim;
    bool m_umaFilial = false;
};
